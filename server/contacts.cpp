/*
 * Describes a contact list as data, the same six fields for whichever parent table and column the
 * caller names.
 */
#include "contacts.h"

namespace corvane {

ChildList contactList(const std::string& table, const std::string& parentColumn)
{
    ChildList contacts{.json = "contacts", .table = table, .parentColumn = parentColumn, .label = "Contacts"};
    // Column names are fixed here, so a field added to this list needs a column in the table of
    // every caller.
    contacts.fields = {
        {.json = "label", .column = "label", .label = "Contact label", .maxChars = 100},
        {.json = "name", .column = "name", .label = "Contact name", .maxChars = 200},
        {.json = "role", .column = "role", .label = "Contact role", .maxChars = 200},
        {.json = "phone", .column = "phone", .label = "Contact phone", .maxChars = 100},
        {.json = "email", .column = "email", .label = "Contact email", .maxChars = 254},
        {.json = "notes", .column = "notes", .label = "Contact notes", .maxChars = 2000},
    };
    return contacts;
}

}  // namespace corvane
