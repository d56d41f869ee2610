// /api/customers: the company's customer organisations and their contacts.
#include "contacts.h"
#include "families.h"

namespace corvane {

// Only fills in a description; no query runs here. Column names, the child table and the sort text
// must agree with the database schema.
RecordFamily customerFamily()
{
    RecordFamily family{.path = "/api/customers", .table = "customers", .noun = "Customer", .listKey = "customers"};
    family.fields = {
        {.json = "name", .column = "name", .label = "Name", .required = true, .maxChars = 200},
        {.json = "location", .column = "location", .label = "Location", .maxChars = 200},
        {.json = "email", .column = "email", .label = "Email", .maxChars = 254},
        {.json = "phone", .column = "phone", .label = "Phone", .maxChars = 100},
        {.json = "website", .column = "website", .label = "Website", .maxChars = 500},
        {.json = "vat", .column = "vat", .label = "VAT", .maxChars = 100},
        {.json = "description", .column = "description", .label = "Description", .maxChars = 5000},
        {.json = "tenantId", .column = "tenant_id", .label = "Tenant", .type = FieldType::Reference,
         .references = "tenants", .onDelete = OnDelete::Cascade},
        {.json = "createdAt", .column = "created_at", .label = "Created", .type = FieldType::Timestamp,
         .stampOnCreate = true},
    };
    family.children = {contactList("customer_contacts", "customer_id")};
    // These are column names, not JSON names; description is left out of the search.
    family.searchColumns = {"name", "location", "email", "phone", "vat", "website"};
    // The same column that the tenantId field above writes.
    family.tenantColumn = "tenant_id";
    // Raw SQL that relies on the alias r. "Acme" and "ACME" are equal under lower(), so the id
    // settles their order and keeps it stable between requests.
    family.orderBy = "lower(r.name), r.id";
    return family;
}

}  // namespace corvane
