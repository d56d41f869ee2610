#pragma once

#include "models/project.h"
#include "screens/records/record_fields.h"

namespace corvane {

// The project family: the create form (description of 6 lines) and the edit form (3 lines).
// "managerId" is left out of a new project without a manager, and always sent on edit, so a
// manager can be removed.
const RecordFields<Project>& projectFields(bool forEdit);

// Texts of the project screens: "13h" for a budget of 12.5 (half up), "7.5" for hours.
QString wholeHours(double hours);
QString oneDecimal(double value);

}  // namespace corvane
