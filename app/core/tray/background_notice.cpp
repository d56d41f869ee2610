#include "background_notice.h"

namespace corvane {

const QString BackgroundNotice::kTitle = QStringLiteral("Corvane è ancora in esecuzione");
const QString BackgroundNotice::kBody = QStringLiteral(
    "La finestra è nascosta, ma Corvane continua a funzionare. Per riaprirla usa l'icona di Corvane "
    "nell'area di notifica oppure avvia di nuovo Corvane; per chiuderlo scegli \"Esci\" dal menu dell'icona.");

BackgroundNotice::BackgroundNotice(WindowManager& windows, Post post, QObject* parent)
    : QObject(parent)
    , m_post(std::move(post))
{
    connect(&windows, &WindowManager::hidden, this, [this] {
        if (m_told)
            return;
        m_told = true;
        if (m_post)
            m_post(kTitle, kBody);
    });
}

}  // namespace corvane
