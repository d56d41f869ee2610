// /api/feature-requests: wishes for the product, filed against a project and
// moved through BACKLOG, IN_PROGRESS, REVIEW and DONE. The list changes a
// status with PATCH on the collection, the request named by "id" in the body.
#include "families.h"

namespace corvane {

// Builds the description from which the feature_requests table and its routes are made. Each field
// pairs a JSON key with a column, while the search, tenant and order settings after them name
// columns, so renaming a column means changing it in both places. Deleting a tenant deletes its
// requests; deleting a project or a user only clears the reference to it.
RecordFamily featureRequestFamily()
{
    RecordFamily family{.path = "/api/feature-requests", .table = "feature_requests", .noun = "Feature request",
                        .listKey = "featureRequests"};
    const Embed named{.columns = {{"name", "name"}}, .keepId = true};
    Embed project = named;
    project.key = "project";
    Embed tenant = named;
    tenant.key = "tenant";
    // Limits, allowed values and defaults do not reach the table: columnSql() writes no CHECK or
    // DEFAULT. In a new table status is NOT NULL, so an insert has to supply "BACKLOG" itself.
    family.fields = {
        {.json = "title", .column = "title", .label = "Title", .required = true, .maxChars = 200},
        {.json = "description", .column = "description", .label = "Description", .maxChars = 20000},
        {.json = "status", .column = "status", .label = "Status", .type = FieldType::Enum, .required = true,
         .values = {"BACKLOG", "IN_PROGRESS", "REVIEW", "DONE"}, .defaultValue = std::string("BACKLOG")},
        {.json = "priority", .column = "priority", .label = "Priority", .type = FieldType::Enum,
         .values = {"LOW", "MEDIUM", "HIGH"}},
        {.json = "sectionTitle", .column = "section_title", .label = "Section", .maxChars = 200},
        {.json = "projectId", .column = "project_id", .label = "Project", .type = FieldType::Reference,
         .references = "projects", .onDelete = OnDelete::SetNull, .embed = project},
        {.json = "tenantId", .column = "tenant_id", .label = "Tenant", .type = FieldType::Reference,
         .references = "tenants", .onDelete = OnDelete::Cascade, .embed = tenant},
        {.json = "createdById", .column = "created_by_id", .label = "Author", .type = FieldType::Reference,
         .references = "users", .onDelete = OnDelete::SetNull, .embed = personEmbed("createdBy"),
         .callerByDefault = true},
        {.json = "createdAt", .column = "created_at", .label = "Created", .type = FieldType::Timestamp,
         .stampOnCreate = true},
        {.json = "updatedAt", .column = "updated_at", .label = "Updated", .type = FieldType::Timestamp,
         .stampOnWrite = true},
    };
    family.searchColumns = {"title", "description", "section_title"};
    // tenantId is not required, so the column admits NULL, which no "=" comparison in SQL matches.
    family.tenantColumn = "tenant_id";
    family.filters = {"status"};
    // The id settles the order of requests created at the same time, which SQLite would otherwise
    // leave open.
    family.orderBy = "r.created_at DESC, r.id DESC";
    family.patchByBodyKey = "id";
    return family;
}

}  // namespace corvane
