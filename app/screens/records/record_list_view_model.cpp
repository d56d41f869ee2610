#include "record_list_view_model.h"

#include "record_form_view_model.h"
#include "providers/ticket_providers.h"
#include "state/keyed_rows_model.h"
#include "state/option_list_model.h"
#include "ui/change.h"
#include "ui/messages.h"
#include "ui/question_bridge.h"

namespace corvane {

namespace {
const QString kAllTenants = QStringLiteral("All tenants");
}

RecordListViewModel::RecordListViewModel(const AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_state(new AsyncState(this))
    , m_questions(new QuestionBridge(this))
{
    // From the value itself: QML reads the status before this object's own handlers sync the rows.
    m_state->setEmptyTest([this] { return m_entry && m_entry->hasValue() && m_access.rows(m_entry).isEmpty(); });
    if (m_services.tickets) {
        m_tenantOptions = new TenantOptionsModel(m_services.tickets->tenants, kAllTenants, this);
        connect(m_tenantOptions, &QAbstractItemModel::modelReset, this, &RecordListViewModel::tenantsChanged);
        connect(m_tenantOptions, &OptionListModel::stateChanged, this, &RecordListViewModel::tenantsChanged);
    }
}

RecordListViewModel::~RecordListViewModel() = default;

void RecordListViewModel::setUp(RecordListAccess access, QByteArrayList rowFields, RecordFormViewModel* form)
{
    m_access = std::move(access);
    m_rows = new KeyedRowsModel(std::move(rowFields), this);
    m_form = form;
    // A save counts, also when its form was dismissed while it ran: the record exists now.
    connect(m_form, &RecordFormViewModel::saved, this, &RecordListViewModel::reloadCurrent);
    connect(m_state, &AsyncState::changed, this, [this] {
        syncRows();
        emit listChanged();
    });
    rebind();
}

void RecordListViewModel::setSearch(const QString& text)
{
    if (text == m_key.search)
        return;
    m_key.search = text;
    rebind();
}

QString RecordListViewModel::tenantLabel() const
{
    const int index = tenantIndex();
    return index > 0 ? m_tenantOptions->labelAt(index) : kAllTenants;
}

int RecordListViewModel::tenantIndex() const
{
    if (!m_tenantOptions || !m_key.tenantId)
        return 0;
    return std::max(0, m_tenantOptions->indexOf(m_key.tenantId));
}

bool RecordListViewModel::tenantsReady() const
{
    return m_tenantOptions && !m_tenantOptions->loading() && !m_tenantOptions->failed();
}

QAbstractItemModel* RecordListViewModel::tenantOptions() const
{
    return m_tenantOptions;
}

void RecordListViewModel::chooseTenant(int entry)
{
    const std::optional<qint64> id = m_tenantOptions ? m_tenantOptions->idAt(entry) : std::nullopt;
    if (id == m_key.tenantId)
        return;
    m_key.tenantId = id;
    rebind();
}

QString RecordListViewModel::errorText() const
{
    return m_state->hasError() ? QStringLiteral("Error: ") + m_state->error() : QString();
}

QAbstractItemModel* RecordListViewModel::rowModel() const
{
    return m_rows;
}

void RecordListViewModel::rebind()
{
    ProviderEntryBase* entry = m_access.entry(m_key);
    if (entry != m_entry) {
        m_entry = entry;
        m_state->bind(entry);  // watched while bound: a key's first use loads it
        syncRows();
        emit listChanged();
    }
    emit keyChanged();
    emit tenantsChanged();
}

void RecordListViewModel::syncRows()
{
    if (m_rows && m_entry && m_entry->hasValue())
        m_rows->sync(m_access.rows(m_entry));
    else if (m_rows)
        m_rows->sync({});
}

void RecordListViewModel::refresh()
{
    if (m_entry)
        m_entry->invalidate();
}

void RecordListViewModel::reloadCurrent()
{
    // The key current when the change ends, which may not be the one it started on.
    m_access.entry(m_key)->invalidate();
}

void RecordListViewModel::openForm(std::optional<qint64> id)
{
    if (id && !m_rows->find(*id))
        return;
    prepareForm(id);
    emit formOpened();
}

void RecordListViewModel::requestDelete(qint64 id)
{
    const KeyedRowsModel::Row* row = m_rows->find(id);
    if (!row)
        return;
    deleteRecord(id, row->values.value(QStringLiteral("name")).toString()).withOwner(this).start();
}

Task<> RecordListViewModel::deleteRecord(qint64 id, QString name)
{
    const QString kind = QStringLiteral("deleteRecord");
    const QVariantMap question{{QStringLiteral("title"), deleteTitle()},
                               {QStringLiteral("message"), deleteQuestion(name)}};
    const QVariant answer = co_await m_questions->ask(kind, question);
    if (!answer.toBool())
        co_return;
    const ChangeTexts texts{{}, QStringLiteral("Error: ")};
    const MessageSink sink = [this](const QString& text, bool) {
        if (m_services.messages)
            m_services.messages->show(text);
    };
    const std::function<void()> reload = [this] { reloadCurrent(); };
    co_await applyChange(m_access.remove(id), texts, sink, reload);
}

}  // namespace corvane
