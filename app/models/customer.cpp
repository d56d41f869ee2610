/*
 * Turns one customer object of a list reply into a Customer, with its contacts read by
 * RecordContact, and names the endpoint such records belong to. Only the id, the name and a
 * readable creation date are required. The other plain fields stay unset when they are missing.
 */
#include "customer.h"

#include "net/record_collection.h"
#include "support/timestamp.h"

namespace corvane {

Customer Customer::fromJson(const JsonObject& json)
{
    Customer c;
    c.id = json.requireInt("id");
    c.name = json.requireString("name");
    c.location = json.optString("location");
    c.email = json.optString("email");
    c.phone = json.optString("phone");
    c.website = json.optString("website");
    c.vat = json.optString("vat");
    c.description = json.optString("description");
    c.tenantId = json.optInt("tenantId");
    c.contacts = RecordContact::listIn(json);
    (void)json.requireTimestamp("createdAt");
    return c;
}

const RecordEndpoint& Customer::endpoint()
{
    return endpoints::customers();
}

}  // namespace corvane
