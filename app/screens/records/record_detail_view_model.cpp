/*
 * Keeps a record page bound to one cached entry at a time. setUp() and setRecordId() both lead to
 * rebind(), which fetches the entry for the id and binds m_state to it; a change of that state
 * then updates the page. Refreshing, a save in the edit form and a successful change() all
 * invalidate the entry. Deletes and changes run as tasks that report through the message service,
 * if there is one.
 */
#include "record_detail_view_model.h"

#include "routing/router.h"
#include "ui/change.h"
#include "ui/messages.h"

namespace corvane {

RecordDetailViewModel::RecordDetailViewModel(const AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_state(new AsyncState(this))
    , m_questions(new QuestionBridge(this))
{
    connect(m_state, &AsyncState::changed, this, [this] {
        // Runs before the signal, so bindings that read again on recordChanged find what the
        // family's class has rebuilt.
        updateRecord();
        emit recordChanged();
    });
    if (m_services.router)
        connect(m_services.router, &Router::changed, this, &RecordDetailViewModel::navigationChanged);
}

bool RecordDetailViewModel::canGoBack() const
{
    return m_services.router && m_services.router->canGoBack();
}

void RecordDetailViewModel::back()
{
    if (canGoBack())
        m_services.router->back();
}

RecordDetailViewModel::~RecordDetailViewModel() = default;

void RecordDetailViewModel::setUp(DetailSetup setup)
{
    m_setup = std::move(setup);
    // A save counts, also when its dialog was dismissed while it ran: the record has changed.
    if (m_setup.form)
        connect(m_setup.form, &RecordForm::saved, this, [this] { refresh(); });
    rebind();
}

void RecordDetailViewModel::setRecordId(int id)
{
    if (id == m_id)
        return;
    m_id = id;
    emit recordIdChanged();
    rebind();
}

void RecordDetailViewModel::rebind()
{
    // Before setUp() an id is only stored; the rebind() at the end of setUp() then picks it up.
    if (!m_setup.entry)
        return;
    // Ids start at 1: a route whose id does not read as one shows the error, not a request.
    ProviderEntryBase* entry = m_id > 0 ? m_setup.entry(m_id) : nullptr;
    // Also covers going from one unusable id to another, such as 0 to -1: both give null and
    // nothing is bound again.
    if (entry == m_entry)
        return;
    m_entry = entry;
    m_state->bind(entry);
    // An entry without a value has nothing old to replace, so it is not invalidated.
    if (m_setup.freshOnOpen && entry && entry->hasValue())
        entry->invalidate();
}

QString RecordDetailViewModel::title() const
{
    return loaded() && m_setup.title ? m_setup.title(m_entry) : m_setup.placeholderTitle;
}

void RecordDetailViewModel::refresh()
{
    if (m_entry)
        m_entry->invalidate();
}

void RecordDetailViewModel::edit()
{
    if (loaded() && m_setup.fill)
        m_setup.fill(m_entry);
}

void RecordDetailViewModel::requestDelete()
{
    if (!loaded() || !m_setup.deleteQuestion)
        return;
    deleteRecord(title()).withOwner(this).start();
}

Task<> RecordDetailViewModel::deleteRecord(QString title)
{
    Task<bool> confirm = confirmDelete(*m_questions, m_setup.deleteTitle, m_setup.deleteQuestion(title));
    const bool confirmed = co_await std::move(confirm);
    if (!confirmed)
        co_return;
    const ChangeTexts texts{{}, QStringLiteral("Error: ")};
    const MessageSink sink = [this](const QString& text, bool) {
        if (m_services.messages)
            m_services.messages->show(text);
    };
    const bool done = co_await applyChange(m_setup.remove(m_id), texts, sink);
    // A page opened directly may have nothing under it; it then stays where it is.
    if (done && m_services.router && m_services.router->canGoBack())
        m_services.router->back();
}

Task<bool> RecordDetailViewModel::change(Task<> task)
{
    const ChangeTexts texts{{}, QStringLiteral("Error: ")};
    const MessageSink sink = [this](const QString& text, bool) {
        if (m_services.messages)
            m_services.messages->show(text);
    };
    // Handed over here but not in deleteRecord(), where no record is left to load.
    const std::function<void()> reload = [this] { refresh(); };
    co_return co_await applyChange(std::move(task), texts, sink, reload);
}

void RecordDetailViewModel::showError(const QString& reason) const
{
    if (m_services.messages)
        m_services.messages->show(QStringLiteral("Error: ") + reason);
}

}  // namespace corvane
