// Every record family the server keeps, described once: the tables are made
// from these descriptions, the routes registered from them, and deletes
// follow their references.
#pragma once

#include "record_family.h"

#include <vector>

namespace corvane {

RecordFamily customerFamily();
RecordFamily supplierFamily();
RecordFamily tenantFamily();
RecordFamily projectFamily();
RecordFamily maintenanceAssetFamily();
RecordFamily maintenancePlanFamily();
RecordFamily maintenanceJobFamily();
RecordFamily quoteFamily();
RecordFamily workReportFamily();
RecordFamily securityAuditFamily();
RecordFamily featureRequestFamily();
RecordFamily mediaLibraryFamily();
RecordFamily emailTemplateFamily();
RecordFamily notificationLogFamily();

// A person named by a reference, as replies show one: {"id", "name", "email"}.
Embed personEmbed(const std::string& key);

// All of them, built once.
const std::vector<RecordFamily>& recordFamilies();

// Creates the families' tables that are missing and adds the columns that an
// older table lacks (run after the migrations, before anything else).
void ensureRecordTables(Connection& conn);

// The routes of every family that has a path.
void registerRecordFamilies(Routes& routes);

}  // namespace corvane
