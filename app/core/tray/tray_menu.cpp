#include "tray_menu.h"

namespace corvane {

QList<TrayMenuItem> trayMenu(bool paused)
{
    const TrayMenuItem separator{{}, {}, true, true};
    return {
        // Information only: tells whether tracking runs.
        {QStringLiteral("status"),
         paused ? QStringLiteral("Stato: in pausa") : QStringLiteral("Stato: tracciamento attivo"), false, false},
        separator,
        {QStringLiteral("show"), QStringLiteral("Mostra attività")},
        {QStringLiteral("toggle"), paused ? QStringLiteral("Riprendi tracciamento") : QStringLiteral("Pausa tracciamento")},
        {QStringLiteral("sync"), QStringLiteral("Sincronizza ora")},
        {QStringLiteral("launch"), QStringLiteral("Avvia ActivityWatch")},
        {QStringLiteral("update"), QStringLiteral("Controlla aggiornamenti")},
        separator,
        {QStringLiteral("quit"), QStringLiteral("Esci")},
    };
}

}  // namespace corvane
