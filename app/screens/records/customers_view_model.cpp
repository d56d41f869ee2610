#include "customers_view_model.h"

namespace corvane {

const RecordFields<Customer>& customerFields()
{
    static const RecordFields<Customer> fields{
        QStringLiteral("Customer"),
        {
            {text("name", "Name *").required(), &Customer::name},
            {text("location", "Location").card(2), &Customer::location},
            {email("email", "Email").card(1), &Customer::email},
            {phone("phone", "Phone"), &Customer::phone},
            {text("website", "Website"), &Customer::website},
            {text("vat", "VAT"), &Customer::vat},
            {multiline("description", "Description", 4), &Customer::description},
            {tenant("tenantId", "Tenant").none("No tenant"), &Customer::tenantId},
            {field(FieldKind::Contacts, "contacts", ""), &Customer::contacts},
        }};
    return fields;
}

CustomersViewModel::CustomersViewModel(QObject* parent)
    : CustomersViewModel(AppServices::current(), parent)
{
}

CustomersViewModel::CustomersViewModel(const AppServices& services, QObject* parent)
    : RecordListViewModel(services, parent)
{
    addFilter(makeTenantFilter(services, this));
    ListSetup setup;
    setup.key = searchAndTenant;
    setup.deleteTitle = QStringLiteral("Delete Customer");
    setup.deleteQuestion = deleteQuestion(QStringLiteral("\"? This cannot be undone."));
    setUpFamily(customerFields(), std::move(setup));
}

}  // namespace corvane
