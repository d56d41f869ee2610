/*
 * Describes the supplier form as one table that pairs each field with the Supplier member behind
 * it, and hands that table to the shared list base class. The default constructor delegates to the
 * one taking services, which adds the tenant filter and then sets up the family.
 */
#include "suppliers_view_model.h"

namespace corvane {

const RecordFields<Supplier>& supplierFields()
{
    // Built on the first call and then shared, so the reference stays valid.
    static const RecordFields<Supplier> fields{
        QStringLiteral("Supplier"),
        {
            {text("name", "Name *").required(), &Supplier::name},
            {text("category", "Category").card(2), &Supplier::category},
            {email("email", "Email").card(1), &Supplier::email},
            {phone("phone", "Phone"), &Supplier::phone},
            {text("website", "Website"), &Supplier::website},
            {text("vat", "VAT"), &Supplier::vat},
            {tenant("tenantId", "Tenant").none("None", PickerLook::Spinner), &Supplier::tenantId},
            {field(FieldKind::Contacts, "contacts", "")
                 .extra("emptyText", "No contacts yet")
                 .extra("removeTooltip", "")
                 .extra("notesLines", 1),
             &Supplier::contacts},
        }};
    return fields;
}

SuppliersViewModel::SuppliersViewModel(QObject* parent)
    : SuppliersViewModel(AppServices::current(), parent)
{
}

SuppliersViewModel::SuppliersViewModel(const AppServices& services, QObject* parent)
    : RecordListViewModel(services, parent)
{
    addFilter(makeTenantFilter(services, this));
    ListSetup setup;
    setup.key = searchAndTenant;
    setup.deleteTitle = QStringLiteral("Delete Supplier");
    setup.deleteQuestion = deleteQuestion(QStringLiteral("\"?"));
    // setup is moved from here, so options must be set before this call.
    setUpFamily(supplierFields(), std::move(setup));
}

}  // namespace corvane
