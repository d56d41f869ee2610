/*
 * Holds the notice texts and posts one of them the first time the window hides. Which body fits is
 * asked at that moment, as the tray icon may have come or gone since construction.
 */
#include "background_notice.h"

namespace corvane {

const QString BackgroundNotice::kTitle = QStringLiteral("Corvane è ancora in esecuzione");
const QString BackgroundNotice::kBody = QStringLiteral(
    "La finestra è nascosta, ma Corvane continua a funzionare. Per riaprirla usa l'icona di Corvane "
    "nell'area di notifica oppure avvia di nuovo Corvane; per chiuderlo scegli \"Esci\" dal menu dell'icona.");

const QString BackgroundNotice::kBodyWithoutTray = QStringLiteral(
    "La finestra è nascosta, ma Corvane continua a funzionare. Per riaprirla avvia di nuovo Corvane; "
    "per chiuderlo, nella finestra premi Ctrl+Q o scegli \"Quit\" in fondo alla barra laterale.");

BackgroundNotice::BackgroundNotice(WindowManager& windows, Post post, std::function<bool()> trayShown, QObject* parent)
    : QObject(parent)
    , m_post(std::move(post))
    , m_trayShown(std::move(trayShown))
{
    connect(&windows, &WindowManager::hidden, this, [this] {
        if (m_told)
            return;
        // Set before posting, so a hide signal raised while m_post runs posts nothing more.
        // Without an m_trayShown callback the body that doesn't mention the icon is used.
        m_told = true;
        if (m_post)
            m_post(kTitle, m_trayShown && m_trayShown() ? kBody : kBodyWithoutTray);
    });
}

}  // namespace corvane
