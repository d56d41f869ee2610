#include "customers_view_model.h"

#include "record_rows.h"
#include "state/provider_registry.h"

namespace corvane {

CustomerForm::CustomerForm(const AppServices& services, QObject* parent)
    : ContactRecordForm(services, RecordCollection(*services.api, Customer::endpoint()),
                        {"name", "location", "email", "phone", "website", "vat", "description"},
                        QStringLiteral("No tenant"), parent)
{
}

void CustomerForm::open(const Customer* c)
{
    if (!c) {
        begin(std::nullopt, {}, std::nullopt, {});
        return;
    }
    begin(c->id,
          {{"name", c->name}, {"location", formText(c->location)}, {"email", formText(c->email)},
           {"phone", formText(c->phone)}, {"website", formText(c->website)}, {"vat", formText(c->vat)},
           {"description", formText(c->description)}},
          c->tenantId, c->contacts);
}

CustomersViewModel::CustomersViewModel(QObject* parent)
    : CustomersViewModel(AppServices::current(), parent)
{
}

CustomersViewModel::CustomersViewModel(const AppServices& services, QObject* parent)
    : RecordListViewModel(services, parent)
    , m_customerForm(new CustomerForm(services, this))
{
    auto& lists = services.providers->get<RecordLists<Customer>>();
    setUp(recordListAccess<Customer>(lists,
                                     [](const Customer& c) { return record_rows::cardRow(c.name, {c.email, c.location}); }),
          {"name", "initial", "lines"}, m_customerForm);
}

void CustomersViewModel::prepareForm(std::optional<qint64> id)
{
    m_customerForm->open(id ? recordIn<Customer>(currentEntry(), *id) : nullptr);
}

QString CustomersViewModel::deleteQuestion(const QString& name) const
{
    return QStringLiteral("Delete \"") + name + QStringLiteral("\"? This cannot be undone.");
}

}  // namespace corvane
