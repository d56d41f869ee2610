/*
 * Reads the contact people nested in a customer or supplier record. listIn walks the record's
 * "contacts" array and has fromJson build each entry, with no field of a contact being required.
 */
#include "contact.h"

namespace corvane {

RecordContact RecordContact::fromJson(const JsonObject& json)
{
    RecordContact c;
    c.id = json.optInt("id");
    c.label = json.optString("label");
    c.name = json.optString("name");
    c.role = json.optString("role");
    c.phone = json.optString("phone");
    c.email = json.optString("email");
    c.notes = json.optString("notes");
    return c;
}

QList<RecordContact> RecordContact::listIn(const JsonObject& record)
{
    // The list helper's result is copied into a QList because that is the type the models hold.
    const auto list = record.listOf<RecordContact>("contacts", [](const JsonObject& o) { return fromJson(o); });
    return QList<RecordContact>(list.begin(), list.end());
}

}  // namespace corvane
