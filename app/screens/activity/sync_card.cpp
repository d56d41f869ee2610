#include "screens/activity/sync_card.h"

#include "screens/activity/activity_format.h"

namespace corvane::activity {

const QString InstallHint::command = QStringLiteral("unzip activitywatch-*-linux-x86_64.zip -d ~ && ~/activitywatch/aw-qt &");
const QString InstallHint::afterwards = QStringLiteral(
    "Lancialo dalla cartella in cui hai scaricato lo zip per Linux: ActivityWatch parte e resta in background su "
    "localhost:5600.");
const QString InstallHint::downloadPage = QStringLiteral("https://activitywatch.net/downloads/");

SyncCard syncCard(const ActivitySyncState& state)
{
    using Tone = SyncCard::Tone;
    using Action = SyncCard::Action;
    SyncCard card;
    if (state.paused) {
        card.title = QStringLiteral("Tracciamento in pausa");
        card.subtitle = QStringLiteral("Riprendi per registrare di nuovo l'attività");
        card.tone = Tone::Grey;
    } else if (state.syncing) {
        card.title = QStringLiteral("Sincronizzazione in corso...");
        card.subtitle = QStringLiteral("Lettura eventi da ActivityWatch");
        card.tone = Tone::Primary;
    } else if (state.available) {
        card.title = QStringLiteral("Tracciamento attivo");
        card.subtitle = state.lastSyncAt ? QStringLiteral("Ultimo sync: ") + clockText(state.lastSyncAt->toDateTime()) +
                                               QStringLiteral(" · ") + QString::number(state.lastSynced) +
                                               QStringLiteral(" eventi")
                                         : QStringLiteral("In attesa del primo sync");
        card.tone = Tone::Green;
    } else {
        card.title = QStringLiteral("ActivityWatch non attivo");
        card.subtitle = QStringLiteral("Installa/avvia ActivityWatch (localhost:5600) per tracciare l'attività");
        card.tone = Tone::Amber;
    }
    if (state.lastError && !state.syncing && !state.paused)
        card.subtitle = *state.lastError;

    const SyncCard::Button sync{Action::Sync, state.syncing ? QStringLiteral("Sync...") : QStringLiteral("Sync ora"),
                                false, !state.syncing};
    if (state.paused) {
        card.buttons = {{Action::Resume, QStringLiteral("Riprendi"), true, true}};
    } else if (state.available) {
        SyncCard::Button emphasisedSync = sync;
        emphasisedSync.emphasised = true;
        card.buttons = {{Action::Pause, QStringLiteral("Pausa"), false, true}, emphasisedSync};
    } else {
        card.buttons = {{Action::Launch, state.launching ? QStringLiteral("Avvio...") : QStringLiteral("Avvia ActivityWatch"),
                         true, !state.launching},
                        sync};
    }
    card.installHint = !state.available && !state.paused && !state.syncing;
    return card;
}

}  // namespace corvane::activity
