/*
 * Describes the project form once for creating and once for editing, and holds the number formats
 * the project screens share. Both descriptions are built on first use and live until the program
 * ends, so callers may keep a reference or pointer to them.
 */
#include "project_fields.h"

#include <cmath>

namespace corvane {

namespace {

// The two variants differ only in the height of the description. Tenant and manager are read
// through functions because their values must first be turned into a QVariant.
RecordFields<Project> buildFields(bool forEdit)
{
    return {QStringLiteral("Project"),
            {
                {text("name", "Name *").required(), &Project::name},
                {multiline("description", "Description", forEdit ? 3 : 6), &Project::description},
                {decimal("budgetHours", "Budget Hours").separator(DecimalSeparator::PointOrComma),
                 &Project::budgetHours},
                {tenant("tenantId", "Tenant *").required().none("Select tenant", PickerLook::Bar).above(),
                 std::function<QVariant(const Project&)>([](const Project& p) { return QVariant(p.tenantId); })},
                {user("managerId", "Project Manager").admins().none("No manager", PickerLook::Bar).above().omitEmptyOnCreate(),
                 std::function<QVariant(const Project&)>([](const Project& p) { return formValue(p.managerId()); })},
            }};
}

}  // namespace

const RecordFields<Project>& projectFields(bool forEdit)
{
    static const RecordFields<Project> create = buildFields(false);
    static const RecordFields<Project> edit = buildFields(true);
    return forEdit ? edit : create;
}

QString wholeHours(double hours)
{
    return QString::number(std::floor(hours + 0.5), 'f', 0) + u'h';
}

// Keeps the zero of a whole number: 8 gives "8.0", and 7.46 is rounded through 75 to "7.5".
QString oneDecimal(double value)
{
    return QString::number(std::round(value * 10) / 10, 'f', 1);
}

}  // namespace corvane
