/*
 * Connects the form's rules to the dialog, the stored draft and the ticket and user providers.
 * begin() builds the form, watches the directories if the user is an admin and restores the draft;
 * after that each setter changes the form and calls publish(), which compares snapshots and emits
 * only the signals whose values differ. Title, description and priority also go to the draft store
 * on each accepted change. submit() validates, sends and removes the draft on success; a failure
 * leaves form and draft ready for another try.
 */
#include "screens/tickets/create_ticket_view_model.h"

#include "drafts/draft_store.h"
#include "state/option_list_model.h"

#include "providers/auth_provider.h"
#include "providers/ticket_providers.h"
#include "providers/user_providers.h"

namespace corvane {

namespace {

const QString kAllUsers;  // the directory is the user list of the empty search
const QString kTitle = QStringLiteral("title");
const QString kDescription = QStringLiteral("description");
const QString kPriority = QStringLiteral("priority");

}  // namespace

CreateTicketViewModel::CreateTicketViewModel(QObject* parent)
    : CreateTicketViewModel(AppServices::current(), parent)
{
}

CreateTicketViewModel::CreateTicketViewModel(const AppServices& services, QObject* parent)
    : QObject(parent)
    , m_auth(services.auth)
    , m_drafts(services.drafts)
    , m_tickets(services.tickets)
    , m_users(services.users)
    , m_tenantsState(new AsyncState(this))
    , m_usersState(new AsyncState(this))
{
    // Gives publish() a true starting point. A default Shown has an empty priority while
    // priority() says "MEDIUM" without a form, so the first publish() would announce a change that
    // never took place.
    m_published = current();
    if (m_drafts) {
        // The file may still be read when the dialog opens: what the user typed meanwhile wins.
        connect(m_drafts, &DraftStore::readyChanged, this, [this] {
            if (hasDraft())
                keepDraft();
            else
                restoreDraft();
        });
        // After a clear the form takes over what the store then holds, so the dialog does not go
        // on showing the old texts. Before begin() there is no form and restoreDraft() returns at
        // once.
        connect(m_drafts, &DraftStore::cleared, this, &CreateTicketViewModel::restoreDraft);
    }
}

CreateTicketViewModel::~CreateTicketViewModel() = default;

void CreateTicketViewModel::open(bool isAdmin)
{
    std::optional<User> user;
    // Without a loaded sign-in the form starts with no user, and an admin then has to choose the
    // opener by hand.
    if (m_auth && m_auth->value().hasValue())
        user = m_auth->value().value().user;
    begin(isAdmin, user);
}

// The order matters: watchProviders() asks the new form whether this is an admin, and
// restoreDraft() comes last because it ends with the publish() that announces everything set here.
void CreateTicketViewModel::begin(bool isAdmin, std::optional<User> currentUser)
{
    m_form = std::make_unique<CreateTicketForm>(isAdmin, std::move(currentUser));
    m_submitting = false;
    m_error.clear();
    watchProviders();
    restoreDraft();
}

void CreateTicketViewModel::restoreDraft()
{
    if (!m_form)
        return;
    const DraftStore::Fields draft = m_drafts ? m_drafts->draft(QString::fromLatin1(kDraftKey)) : DraftStore::Fields();
    m_form->title = draft.value(kTitle);
    m_form->description = draft.value(kDescription);
    const QString priority = draft.value(kPriority);
    // A missing or unknown stored priority falls back to the default, so the form only ever takes
    // a listed value from the draft.
    m_form->priority = ticket_values::priorities.contains(priority) ? priority : QStringLiteral("MEDIUM");
    publish();
}

void CreateTicketViewModel::keepDraft()
{
    if (!m_drafts || !m_form)
        return;
    // The priority alone is no draft.
    DraftStore::Fields fields;
    // Once both texts are blank an empty set of fields is put, so the texts typed earlier are not
    // written again.
    if (hasDraft())
        fields = {{kTitle, m_form->title}, {kDescription, m_form->description}, {kPriority, m_form->priority}};
    m_drafts->put(QString::fromLatin1(kDraftKey), fields);
}

bool CreateTicketViewModel::hasDraft() const
{
    return m_form && !(m_form->title.trimmed().isEmpty() && m_form->description.trimmed().isEmpty());
}

void CreateTicketViewModel::discard()
{
    // Refused during a submission, so the form being sent stays in place until its result arrives.
    if (!m_form || m_submitting)
        return;
    // The new form is built from the old one's role and user before the old one is destroyed.
    // Tenant, opener and assignee start over too, not just the drafted fields.
    m_form = std::make_unique<CreateTicketForm>(m_form->isAdmin(), m_form->currentUser());
    m_error.clear();
    if (m_drafts)
        m_drafts->remove(QString::fromLatin1(kDraftKey));
    watchProviders();
    publish();
}

CreateTicketViewModel::Shown CreateTicketViewModel::current() const
{
    // Filled by position: the values must stay in the order of the members of Shown, or publish()
    // compares the wrong things.
    return {isAdmin(),     m_tenantOptions,  title(),           description(),   priority(),
            tenantIndex(), pickersEnabled(), openedByLabel(),   assigneeLabel(), assigneeEnabled(),
            assignToMe(),  m_submitting,     m_error,           hasDraft()};
}

// Every event that may change what is shown ends here, so setters need not work out which signals
// depend on them. Choosing a tenant, for example, can change the index, the pickers and both
// people labels, and gives one tenantChanged and one peopleChanged.
void CreateTicketViewModel::publish()
{
    // The new snapshot is stored before the first signal, so a slot that leads back into publish()
    // compares with the current state and does not announce the same change endlessly.
    const Shown was = std::exchange(m_published, current());
    const Shown& now = m_published;
    if (was.isAdmin != now.isAdmin || was.tenantOptions != now.tenantOptions)
        emit modeChanged();
    if (was.title != now.title)
        emit titleChanged();
    if (was.description != now.description)
        emit descriptionChanged();
    if (was.priority != now.priority)
        emit priorityChanged();
    if (was.tenantIndex != now.tenantIndex || was.pickersEnabled != now.pickersEnabled)
        emit tenantChanged();
    // openedByChosen and assigneeChosen are derived from the labels, so comparing the labels
    // covers them as well.
    if (was.openedByLabel != now.openedByLabel || was.assigneeLabel != now.assigneeLabel
        || was.assigneeEnabled != now.assigneeEnabled || was.assignToMe != now.assignToMe)
        emit peopleChanged();
    if (was.submitting != now.submitting)
        emit submittingChanged();
    if (was.error != now.error)
        emit errorChanged();
    if (was.hasDraft != now.hasDraft)
        emit draftChanged();
}

void CreateTicketViewModel::watchProviders()
{
    m_tenantsState->bind(nullptr);
    m_usersState->bind(nullptr);
    // Without an active watch users() returns an empty list, so a customer's form never asks for
    // the directory.
    m_userWatch.reset();
    if (!isAdmin()) {
        // Later: the tenant drop-down lets go of it when it sees the change.
        if (m_tenantOptions)
            m_tenantOptions->deleteLater();
        // Cleared at once, so the next publish() sees the pointer change and emits modeChanged
        // while the old model still exists.
        m_tenantOptions = nullptr;
        return;
    }
    // Kept across openings: a drop-down handed a new model while its old one is deleted under
    // it crashes.
    if (!m_tenantOptions) {
        m_tenantOptions = new TenantOptionsModel(m_tickets->tenants, QStringLiteral("Select tenant"), this);
        // Reloaded tenants can move the chosen one to another row, which publish() notices through
        // tenantIndex().
        connect(m_tenantOptions, &QAbstractItemModel::modelReset, this, &CreateTicketViewModel::publish);
    }
    m_tenantsState->setKeepsErrorWhileReloading(false);
    m_tenantsState->bind(&m_tickets->tenants);
    // The people labels are looked up in this list, so its arrival can turn a placeholder into a
    // name. The watch, the state and users() must all use the same key to reach the same provider.
    m_userWatch = m_users->users(kAllUsers).watch([this] { publish(); });
    m_usersState->bind(&m_users->users(kAllUsers));
}

void CreateTicketViewModel::setTitle(const QString& text)
{
    if (m_form && m_form->title != text) {
        m_form->title = text;
        keepDraft();
        publish();
    }
}

void CreateTicketViewModel::setDescription(const QString& text)
{
    if (m_form && m_form->description != text) {
        m_form->description = text;
        keepDraft();
        publish();
    }
}

void CreateTicketViewModel::setPriority(const QString& priority)
{
    // A value outside the known priorities is ignored. Setting the same one again does no harm, as
    // publish() then finds nothing to emit.
    if (m_form && ticket_values::priorities.contains(priority)) {
        m_form->priority = priority;
        keepDraft();
        publish();
    }
}

QAbstractItemModel* CreateTicketViewModel::tenantOptions() const
{
    return m_tenantOptions;
}

QStringList CreateTicketViewModel::tenantEntries() const
{
    // The first entry repeats the placeholder given to the options model, which keeps these
    // positions in step with the drop-down's.
    QStringList entries{QStringLiteral("Select tenant")};
    if (m_tenantOptions)
        for (const auto& option : m_tenantOptions->options())
            entries << option.label;
    return entries;
}

int CreateTicketViewModel::tenantIndex() const
{
    if (!m_form || !m_tenantOptions)
        return 0;
    // A tenant missing from the list, for instance while it is still loading, gives a negative
    // index and is shown as the placeholder at 0.
    return std::max(0, m_tenantOptions->indexOf(m_form->tenantId()));
}

void CreateTicketViewModel::chooseTenant(int entry)
{
    if (!m_form)
        return;
    // Choosing the same tenant again also resets the opener and the assignee. An entry without an
    // id clears the tenant, which disables the pickers.
    m_form->setTenant(m_tenantOptions ? m_tenantOptions->idAt(entry) : std::nullopt);
    publish();
}

QList<User> CreateTicketViewModel::users() const
{
    if (!m_userWatch.active())
        return {};
    const auto* list = m_users->users(kAllUsers).value().valueOrNull();
    // While no directory value is there the list is empty, and the labels show their placeholders.
    return list ? *list : QList<User>();
}

QString CreateTicketViewModel::openedByLabel() const
{
    return create_ticket::labelFor(m_form ? m_form->openedById() : std::nullopt, users(),
                                   QStringLiteral("Select who opened the ticket"));
}

bool CreateTicketViewModel::openedByChosen() const
{
    // Tells whether a name is shown, not whether an id is set: the opener is preset to the current
    // user, yet this stays false until the directory lists that user. The text must match the
    // placeholder in openedByLabel().
    return openedByLabel() != u"Select who opened the ticket";
}

QString CreateTicketViewModel::assigneeLabel() const
{
    return create_ticket::labelFor(m_form ? m_form->effectiveAssignee() : std::nullopt, users(),
                                   QStringLiteral("Select an assignee"));
}

bool CreateTicketViewModel::assigneeChosen() const
{
    return assigneeLabel() != u"Select an assignee";
}

void CreateTicketViewModel::setAssignToMe(bool on)
{
    if (!m_form)
        return;
    m_form->setAssignToMe(on);
    publish();
}

QVariantList CreateTicketViewModel::searchRows(const QString& picker, const QString& query) const
{
    QVariantList rows;
    if (!m_form)
        return rows;
    // Any picker name other than "assignee" means the opener, here and in pick(). With nobody
    // chosen, current equals no user's id and no row is marked.
    const std::optional<qint64> current =
        picker == u"assignee" ? m_form->effectiveAssignee() : m_form->openedById();
    const QList<User> offered = create_ticket::candidates(users(), m_form->tenantId());
    for (const User& u : create_ticket::search(offered, query))
        rows.append(QVariantMap{{QStringLiteral("id"), u.id},
                                {QStringLiteral("title"), create_ticket::searchRowTitle(u)},
                                {QStringLiteral("email"), u.email},
                                {QStringLiteral("current"), current == u.id}});
    return rows;
}

void CreateTicketViewModel::pick(const QString& picker, qint64 userId)
{
    if (!m_form)
        return;
    if (picker == u"assignee")
        m_form->setAssignee(userId);
    else
        m_form->setOpenedBy(userId);
    publish();
}

void CreateTicketViewModel::submit()
{
    if (!m_form || m_submitting)
        return;
    if (const auto error = m_form->validationError()) {
        // The message stays while the user corrects the form; the next valid submit(), discard()
        // or begin() clears it.
        m_error = *error;
        publish();
        return;
    }
    // Set before the request starts, so a second submit() returns at the guard above.
    m_submitting = true;
    m_error.clear();
    publish();
    // The request holds its own copies, so edits made while it is under way do not alter what is
    // sent.
    NewTicket ticket = m_form->request();
    m_tickets->repository.createTicket(std::move(ticket))
        .start(
            this,
            [this](Ticket) {
                // The form keeps its texts after success; only the stored draft goes, so the next
                // begin() finds nothing to restore. created() comes last, when the dialog's state
                // is already up to date.
                m_submitting = false;
                if (m_drafts)
                    m_drafts->remove(QString::fromLatin1(kDraftKey));
                publish();
                emit created();
            },
            [this](std::exception_ptr e) {
                m_submitting = false;
                // The namespace is needed because the member errorText() hides the free function
                // of that name.
                m_error = create_ticket::failureText(corvane::errorText(e));
                publish();
            });
}

}  // namespace corvane
