// The contact persons that customers and suppliers keep: one shape, a table each.
#pragma once

#include "record_family.h"

namespace corvane {

// TABLE has the columns id, PARENT_COLUMN, position, label, name, role, phone,
// email and notes.
ChildList contactList(const std::string& table, const std::string& parentColumn);

}  // namespace corvane
