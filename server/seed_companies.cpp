/*
 * Inserts eight demo customers and five demo suppliers, each followed by its contact persons, from
 * two tables built into the code. A company goes in before its contacts, because its new id is the
 * parent they refer to. Both loops draw on one day counter, so the records are dated a day apart,
 * customers before suppliers. Values missing from the tables are null pointers and reach the
 * database as NULL. The order of the customers matters beyond this code: the seeding of quotes,
 * reports and audits reads them back by id and picks them by position.
 */
#include "seed_companies.h"

#include "db.h"

#include <optional>
#include <string>

namespace corvane {

namespace {

// The type has to be 64 bits wide: the 45 days taken off for the first customer are 3,888,000,000
// ms, more than a signed 32-bit number holds.
constexpr std::int64_t kDay = 24LL * 3600 * 1000;

// Any field may be null, as in the billing contact that has only a label and an e-mail.
struct Contact {
    const char* label;
    const char* name;
    const char* role;
    const char* phone;
    const char* email;
    const char* notes;
};

// One shape serves customers and suppliers. The name must be set, since it is bound as it stands;
// the other strings go through text() and may be null.
struct Company {
    const char* name;
    const char* place;  // customers: location; suppliers: category
    const char* email;
    const char* phone;
    const char* website;
    const char* vat;
    // The rows use -1 to 2, so the caller has to pass at least three tenants; a new row with a
    // higher index raises that number.
    int tenant;  // index into the tenants, -1 for none
    std::vector<Contact> contacts;
};

const std::vector<Company>& demoCustomers()
{
    static const std::vector<Company> rows = {
        {"Rossi Costruzioni Srl", "Milano", "info@rossicostruzioni.example", "+39 02 5550 1234",
         "https://rossicostruzioni.example", "IT01234567890", 0,
         {{"Main office", "Marta Rossi", "Office manager", "+39 02 5550 1234", "marta@rossicostruzioni.example",
           nullptr},
          {"IT", "Giorgio Pini", "IT lead", "+39 333 555 0101", "it@rossicostruzioni.example",
           "Call before 10:00 for urgent issues."}}},
        {"Bianchi Logistica SpA", "Bologna", "contatti@bianchilogistica.example", "+39 051 555 0199", nullptr,
         "IT09876543210", 0, {{"Warehouse", "Paolo Bianchi", "Operations", "+39 051 555 0177", nullptr, nullptr}}},
        {"Studio Legale Verdi", "Torino", "segreteria@studioverdi.example", nullptr, "https://studioverdi.example",
         nullptr, 1,
         {{nullptr, "Avv. Chiara Verdi", "Partner", nullptr, "chiara@studioverdi.example", nullptr},
          {"Reception", "Luisa Neri", nullptr, "+39 011 555 0142", nullptr, "Mornings only."}}},
        {"Ferretti Alimentari", "Parma", "ordini@ferretti.example", "+39 0521 555 010", nullptr, "IT05554443332", 1,
         {}},
        {"Galli Design", "Firenze", "hello@gallidesign.example", nullptr, "https://gallidesign.example", nullptr, 2,
         {{"Studio", "Irene Galli", "Founder", "+39 055 555 0123", "irene@gallidesign.example", nullptr}}},
        {"Hotel Lago Blu", "Como", "booking@lagoblu.example", "+39 031 555 0666", "https://lagoblu.example",
         "IT07778889990", 2,
         {{"Front desk", "Reception", nullptr, "+39 031 555 0666", "booking@lagoblu.example", "Open 24/7."},
          {"Management", "Stefano Conte", "General manager", nullptr, "s.conte@lagoblu.example", nullptr},
          {"Maintenance", "Aldo Fontana", "Technician", "+39 347 555 0188", nullptr, nullptr}}},
        {"Marino Trasporti", "Genova", nullptr, "+39 010 555 0170", nullptr, nullptr, -1,
         {{nullptr, "Franco Marino", "Owner", "+39 348 555 0112", nullptr, nullptr}}},
        {"Farmacia Orsini", "Roma", "farmacia.orsini@example.org", "+39 06 555 0155", nullptr, "IT03332221110", -1, {}},
    };
    return rows;
}

const std::vector<Company>& demoSuppliers()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Company> rows = {
        {"Dell Technologies Italia", "Hardware", "orders@dell-italia.example", "+39 02 5550 9000",
         "https://dell-italia.example", "IT11122233344", -1,
         {{"Account", "Valeria Sala", "Account manager", "+39 335 555 0190", "v.sala@dell-italia.example", nullptr}}},
        {"Fastweb Business", "Connectivity", "business@fastweb.example", "+39 02 5550 4500", nullptr, nullptr, -1,
         {{"Support", "NOC", nullptr, "+39 02 5550 4599", "noc@fastweb.example", "Ticket number required."},
          {"Sales", "Roberto Greco", "Sales", nullptr, "r.greco@fastweb.example", nullptr}}},
        {"Ufficio Più", "Office supplies", "ordini@ufficiopiu.example", nullptr, "https://ufficiopiu.example", nullptr,
         0, {}},
        {"Aruba Cloud", "Hosting", "cloud@aruba.example", nullptr, "https://cloud.aruba.example", "IT01573850516", -1,
         {{"Billing", nullptr, nullptr, nullptr, "billing@aruba.example", nullptr}}},
        {"Elettro Service Snc", "Electrical work", "info@elettroservice.example", "+39 011 555 0133", nullptr, nullptr,
         1, {{nullptr, "Mario Russo", "Electrician", "+39 349 555 0144", nullptr, "Available on Saturdays."}}},
    };
    return rows;
}

std::optional<std::string> text(const char* value)
{
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// The table and column names are joined into the SQL because a placeholder can stand for a value
// but not for a name; both callers pass literals. With no contacts nothing is inserted.
void seedContacts(Connection& conn, const std::string& table, const std::string& parentColumn, std::int64_t parent,
                  const std::vector<Contact>& contacts)
{
    Statement st(conn, "INSERT INTO " + table + " (" + parentColumn
                           + ", position, label, name, role, phone, email, notes) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // Starts again at 0 for each company: three contacts get positions 0, 1 and 2.
    std::int64_t position = 0;
    for (const auto& c : contacts) {
        st.reset();
        st.bind(1, parent).bind(2, position++).bind(3, text(c.label)).bind(4, text(c.name)).bind(5, text(c.role));
        st.bind(6, text(c.phone)).bind(7, text(c.email)).bind(8, text(c.notes)).run();
    }
}

}  // namespace

void seedCompanies(Connection& conn, const std::vector<std::int64_t>& tenants, std::int64_t now)
{
    // A negative index means no tenant and gives NULL. Testing it first keeps -1 from being cast
    // to a huge unsigned index.
    const auto tenantOf = [&](int index) {
        return index < 0 ? std::nullopt : std::optional<std::int64_t>(tenants[static_cast<std::size_t>(index)]);
    };
    // Days before NOW, counted down through both loops: the customers get 45 to 38, the suppliers
    // 37 to 33.
    std::int64_t age = 45;
    for (const auto& c : demoCustomers()) {
        Statement st(conn, "INSERT INTO customers (name, location, email, phone, website, vat, description, "
                           "tenant_id, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        st.bind(1, c.name).bind(2, text(c.place)).bind(3, text(c.email)).bind(4, text(c.phone));
        st.bind(5, text(c.website)).bind(6, text(c.vat));
        st.bind(7, std::string("Customer since ") + (c.vat ? "the first contract." : "last year."));
        st.bind(8, tenantOf(c.tenant)).bind(9, now - (age--) * kDay).run();
        // The id is read before seedContacts inserts anything; after that, the last insert would
        // be a contact.
        seedContacts(conn, "customer_contacts", "customer_id", conn.lastInsertId(), c.contacts);
    }
    for (const auto& c : demoSuppliers()) {
        Statement st(conn, "INSERT INTO suppliers (name, category, email, phone, website, vat, tenant_id, created_at) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        st.bind(1, c.name).bind(2, text(c.place)).bind(3, text(c.email)).bind(4, text(c.phone));
        st.bind(5, text(c.website)).bind(6, text(c.vat)).bind(7, tenantOf(c.tenant)).bind(8, now - (age--) * kDay).run();
        seedContacts(conn, "supplier_contacts", "supplier_id", conn.lastInsertId(), c.contacts);
    }
}

}  // namespace corvane
