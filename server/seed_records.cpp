/*
 * Inserts quotes with their items, work reports, security audits and feature requests for the demo
 * tenants. Customers and projects are read back from the database in id order, so they must be
 * seeded first. Rows of the built-in tables meet tenants and customers by position, with a modulo
 * where there may be fewer partners than rows. In each part a serial number runs on across the
 * tenants and spreads the dates, and in most parts the staff as well. The list of administrators
 * must not be empty, because it is indexed modulo its size.
 */
#include "seed_records.h"

#include "clock.h"
#include "db.h"
#include "http_util.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

namespace {

constexpr std::int64_t kDay = 24LL * 3600 * 1000;

// Keeps an absent value apart from an empty one: null becomes NULL, while "" would be stored as an
// empty string.
std::optional<std::string> text(const char* value)
{
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// A calendar day as the client sends one: local midnight, no zone.
std::string localDay(std::int64_t ms)
{
    // The remainder of the division by a day is the time since midnight UTC, so 100,000,000
    // becomes 86,400,000. The first ten characters of the ISO text are the date; the fixed ending
    // carries no zone, so a reader takes it as local time and the calendar day does not shift.
    return formatIso(ms - ms % kDay).substr(0, 10) + "T00:00:00.000";
}

// The customer details that get copied into a record. An empty place means the customer has no
// location.
struct Company {
    std::int64_t id;
    std::string name;
    std::string place;
};

// The tenant's customers in the order they were seeded.
std::vector<Company> customersOf(Connection& conn, std::int64_t tenant)
{
    // The order by id is what makes the picks by position repeatable. IFNULL turns a missing
    // location into an empty string, which the callers turn back into NULL.
    Statement st(conn, "SELECT id, name, IFNULL(location, '') FROM customers WHERE tenant_id = ? ORDER BY id");
    st.bind(1, tenant);
    std::vector<Company> out;
    while (st.step())
        out.push_back({st.getInt(0), st.getText(1), st.getText(2)});
    return out;
}

std::vector<std::int64_t> projectsOf(Connection& conn, std::int64_t tenant)
{
    // Ordered by id for the same reason: feature requests choose their project by position.
    Statement st(conn, "SELECT id FROM projects WHERE tenant_id = ? ORDER BY id");
    st.bind(1, tenant);
    std::vector<std::int64_t> out;
    while (st.step())
        out.push_back(st.getInt(0));
    return out;
}

// Money and quantities in the units the exact columns keep: hundredths
// (quantities: thousandths).
struct Item {
    const char* title;
    const char* description;
    // 1000 is one unit: 80000 stands for 80 hours and 40000000 for 40,000 pages.
    std::int64_t quantityMilli;
    // Together with the quantity, 80000 at 5550 reads as 80 hours at 55.50, or 4,440.00 before the
    // item's discount.
    std::int64_t unitPriceCents;
    // A percentage, not an amount, despite the name: 500 is 5 %, which takes those 4,440.00 to
    // 4,218.00.
    std::int64_t discountCents;  // percent × 100
    const char* kind;
    const char* unit;
    // Words shown for a price still open, null for a normal item. The rows that use it have a unit
    // price of 0.
    const char* priceTbd;
};

// A quote without its number, dates and customer, which seedQuotes works out from the row's place
// in the table.
struct QuoteRow {
    const char* title;
    const char* type;
    const char* language;
    const char* status;
    int version;
    const char* currency;
    // A percentage off the whole quote, in the same scale as the items: 1000 is 10 %. Without a
    // value the column is NULL, which is not the same as a discount of 0.
    std::optional<std::int64_t> discountCents;
    // An amount in the quote's currency: 150000 is 1,500.00.
    std::optional<std::int64_t> depositCents;
    const char* clientName;
    const char* intro;
    std::vector<Item> items;
};

// The first index is the tenant's position and the second the quote's. The inner position has
// effects of its own in seedQuotes: it selects the customer, decides whether payment notes are
// added and leaves the fourth quote without an end of validity. Moving a row therefore changes
// more than the order.
const std::array<std::array<QuoteRow, 4>, 3>& demoQuotes()
{
    static const std::array<std::array<QuoteRow, 4>, 3> rows = {{
        {{{"Corporate website redesign", "WEB_DEVELOPMENT", "IT", "SENT", 1, "EUR", 1000, 150000, "Marta Rossi",
           "Following our meeting, here is our proposal for the new corporate site.",
           {{"Design and UX", "Wireframes, visual design, two review rounds", 1000, 240000, 0, "ONE_SHOT", "lump sum",
             nullptr},
            {"Development", "Templates, catalogue and contact form", 80000, 5550, 500, "ONE_SHOT", "hours", nullptr},
            {"Managed hosting", nullptr, 12000, 2990, 0, "RECURRING_MONTHLY", "months", nullptr},
            {"SEO audit", "After go-live", 1000, 0, 0, "ONE_SHOT", nullptr, "To be agreed after launch"}}},
          {"Warehouse Wi-Fi coverage", "SYSTEM_ADMINISTRATION", "EN", "DRAFT", 1, "EUR", std::nullopt,
           std::nullopt, "Paolo Bianchi", nullptr,
           {{"Site survey", nullptr, 1000, 45000, 0, "ONE_SHOT", "visit", nullptr},
            {"Access points", "Ceiling mounted, PoE", 6000, 18990, 1000, "ONE_SHOT", "pieces", nullptr}}},
          {"Managed backup service", "SYSTEM_ADMINISTRATION", "IT", "ACCEPTED", 1, "EUR", std::nullopt, 30000,
           "Giorgio Pini", "Nightly backups with a monthly restore test.",
           {{"Set-up", nullptr, 1000, 60000, 0, "ONE_SHOT", nullptr, nullptr},
            {"Backup service", nullptr, 1000, 9900, 0, "RECURRING_MONTHLY", "month", nullptr}}},
          {"Delivery tracking app", "MIXED", "EN", "REJECTED", 2, "EUR", 500, std::nullopt, nullptr, nullptr,
           {{"App development", nullptr, 160000, 6000, 0, "ONE_SHOT", "hours", nullptr}}}}},
        {{{"Document archive with search", "WEB_DEVELOPMENT", "IT", "SENT", 1, "EUR", std::nullopt, 100000,
           "Avv. Chiara Verdi", "Proposal for the scanned archive of the firm.",
           {{"Archive portal", nullptr, 1000, 420000, 0, "ONE_SHOT", "lump sum", nullptr},
            {"OCR of existing files", "About 40,000 pages", 40000000, 2, 0, "ONE_SHOT", "pages", nullptr},
            {"Storage", nullptr, 12000, 4500, 0, "RECURRING_MONTHLY", "months", nullptr}}},
          {"Office network refresh", "SYSTEM_ADMINISTRATION", "IT", "DRAFT", 1, "EUR", 250, std::nullopt, nullptr,
           nullptr, {{"Switches", nullptr, 3000, 38900, 0, "ONE_SHOT", "pieces", nullptr}}},
          {"Shop integration", "MIXED", "EN", "ACCEPTED", 3, "CHF", std::nullopt, 50000, "Ferretti Alimentari",
           nullptr,
           {{"ERP connector", nullptr, 1000, 310000, 1000, "ONE_SHOT", nullptr, nullptr},
            {"Support plan", nullptr, 1000, 120000, 0, "RECURRING_YEARLY", "year", nullptr}}},
          {"Printer fleet contract", "SYSTEM_ADMINISTRATION", "IT", "SENT", 1, "EUR", std::nullopt, std::nullopt,
           nullptr, nullptr, {{"Fleet management", nullptr, 12000, 15000, 0, "RECURRING_MONTHLY", "months", nullptr}}}}},
        {{{"Portfolio site", "WEB_DEVELOPMENT", "EN", "DRAFT", 1, "GBP", std::nullopt, std::nullopt, "Irene Galli",
           nullptr,
           {{"Design", nullptr, 1000, 180000, 0, "ONE_SHOT", nullptr, nullptr},
            {"Photo gallery", nullptr, 1000, 0, 0, "ONE_SHOT", nullptr, "Depends on the number of galleries"}}},
          {"Booking engine for the hotel", "WEB_DEVELOPMENT", "IT", "SENT", 2, "EUR", 1500, 200000, "Stefano Conte",
           "Second version, with the channel manager included.",
           {{"Booking engine", nullptr, 1000, 550000, 0, "ONE_SHOT", nullptr, nullptr},
            {"Channel manager", nullptr, 1000, 150000, 0, "ONE_SHOT", nullptr, nullptr},
            {"Licence", nullptr, 1000, 4900, 0, "RECURRING_MONTHLY", "month", nullptr}}},
          {"Render farm upkeep", "SYSTEM_ADMINISTRATION", "EN", "ACCEPTED", 1, "EUR", std::nullopt, std::nullopt,
           nullptr, nullptr, {{"Quarterly check", nullptr, 4000, 35000, 0, "RECURRING_YEARLY", "visits", nullptr}}},
          {"Studio VPN", "SYSTEM_ADMINISTRATION", "IT", "REJECTED", 1, "EUR", std::nullopt, std::nullopt, nullptr,
           nullptr, {{"VPN appliance", nullptr, 1000, 89000, 0, "ONE_SHOT", nullptr, nullptr}}}}},
    }};
    return rows;
}

// Writes each quote and then its items, four quotes per tenant. Names and addresses are copied
// from the customer into the quote besides the link by id, so the quote keeps its own text.
void seedQuotes(Connection& conn, const std::vector<std::int64_t>& tenants, const std::vector<std::int64_t>& admins,
                std::int64_t now)
{
    // The year comes from NOW and not from the quote's own date, so all the numbers of one run
    // share a prefix even when some quotes are dated in the year before.
    const std::string prefix = "Q-" + formatIso(now).substr(0, 4) + "-";
    int serial = 0;
    // Stops at the shorter of the two lists: extra tenants get no quotes, and with fewer tenants
    // the remaining rows are not used.
    for (std::size_t t = 0; t < tenants.size() && t < demoQuotes().size(); ++t) {
        const auto customers = customersOf(conn, tenants[t]);
        for (std::size_t q = 0; q < demoQuotes()[t].size(); ++q) {
            const QuoteRow& row = demoQuotes()[t][q];
            ++serial;
            std::string number = std::to_string(serial);
            // Pads to four digits, so 7 becomes 0007 and 12 becomes 0012. The serial must stay
            // below 10000, because the unsigned subtraction would wrap for a longer number; the
            // table yields at most 12.
            number.insert(0, 4 - number.size(), '0');
            // Higher numbers get later dates: quote 1 is 37 days old and quote 12 is 4 days old.
            // The update two days later then still lies in the past; a table with more rows would
            // need a larger start than 40.
            const std::int64_t created = now - (40 - serial * 3) * kDay;
            // Wraps round when there are fewer customers than quotes: with two, quotes 0 and 2 go
            // to the first and 1 and 3 to the second. Without customers the pointer is null and
            // the company, address and link are stored as NULL. It points into the vector, which
            // must not change while the pointer is in use.
            const Company* customer = customers.empty() ? nullptr : &customers[q % customers.size()];
            Statement st(conn, "INSERT INTO quotes (title, quote_number, client_name, client_company, client_address, "
                               "intro_text, economic_notes, status, quote_type, language, version, currency, "
                               "global_discount_pct, deposit_amount, valid_until, created_at, updated_at, customer_id, "
                               "created_by_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            st.bind(1, row.title).bind(2, prefix + number).bind(3, text(row.clientName));
            st.bind(4, customer ? std::optional<std::string>(customer->name) : std::nullopt);
            st.bind(5, customer && !customer->place.empty() ? std::optional<std::string>(customer->place) : std::nullopt);
            st.bind(6, text(row.intro));
            // Only the first and third quote of each tenant get payment notes, so both cases occur
            // in the data.
            st.bind(7, q % 2 == 0 ? std::optional<std::string>("Prices excluding VAT. Payment 30 days from invoice.")
                                  : std::nullopt);
            st.bind(8, row.status).bind(9, row.type).bind(10, row.language).bind(11, row.version);
            st.bind(12, row.currency).bind(13, row.discountCents).bind(14, row.depositCents);
            // Valid for 45 days from creation, so quote 1, created 37 days ago, runs for 8 more.
            // The fourth quote of each tenant has no end date.
            st.bind(15, q == 3 ? std::nullopt : std::optional<std::string>(localDay(created + 45 * kDay)));
            st.bind(16, created).bind(17, created + 2 * kDay);
            st.bind(18, customer ? std::optional<std::int64_t>(customer->id) : std::nullopt);
            st.bind(19, admins[static_cast<std::size_t>(serial) % admins.size()]).run();
            // Must be read before the items go in, since each of their inserts changes the last
            // id.
            const std::int64_t quote = conn.lastInsertId();

            std::int64_t position = 0;
            for (const Item& item : row.items) {
                Statement it(conn, "INSERT INTO quote_items (quote_id, position, title, description, quantity, "
                                   "unit_price, discount_pct, kind, unit, price_tbd_text, sort_order) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
                it.bind(1, quote).bind(2, position).bind(3, item.title).bind(4, text(item.description));
                it.bind(5, item.quantityMilli).bind(6, item.unitPriceCents).bind(7, item.discountCents);
                it.bind(8, item.kind).bind(9, text(item.unit)).bind(10, text(item.priceTbd));
                // Positions run 0, 1, 2 while the sort order runs 10, 20, 30, which leaves gaps
                // between neighbours.
                it.bind(11, (position + 1) * 10).run();
                ++position;
            }
        }
    }
}

// The signature fields may be null: a report without a signer has neither name nor role, and a
// signer may have no role.
struct ReportRow {
    const char* title;
    const char* description;
    // Hundredths of an hour, not minutes: 250 is two and a half hours and 425 is four hours and a
    // quarter.
    std::int64_t hoursCents;
    const char* signatureName;
    const char* signatureRole;
};

// Indexed by tenant and then by report. The signer is fixed in the row, while the customer is
// chosen by position in seedWorkReports, so the two are independent of each other.
const std::array<std::array<ReportRow, 3>, 3> kReports = {{
    {{{"Server room inspection", "Checked the UPS, replaced two fans, cleaned the filters.", 250, "Marta Rossi",
       "Office manager"},
      {"Laptop roll-out", "Set up and handed over eight laptops with the standard image.", 600, "Giorgio Pini",
       "IT lead"},
      {"Warehouse scanners", "Paired the handheld scanners with the new access points.", 150, "Paolo Bianchi",
       "Operations"}}},
    {{{"Archive scanner set-up", "Installed the scanner drivers and the OCR watch folder.", 300, "Avv. Chiara Verdi",
       "Partner"},
      {"Mail migration", "Moved the mailboxes to the new provider; DNS records updated.", 425, "Luisa Neri",
       nullptr},
      {"Cash register network", "Moved the registers to their own VLAN.", 100, nullptr, nullptr}}},
    {{{"Render node repair", "Replaced the power supply of node 3.", 175, "Irene Galli", "Founder"},
      {"Front desk PCs", "Reinstalled the booking client on both front desk PCs.", 200, "Stefano Conte",
       "General manager"},
      {"Guest Wi-Fi portal", "Configured the captive portal and the daily voucher.", 350, "Aldo Fontana",
       "Technician"}}},
}};

// Writes up to three reports per tenant, with the customer's name and location copied into the
// row. Unlike a quote, a report also stores its tenant directly.
void seedWorkReports(Connection& conn, const std::vector<std::int64_t>& tenants,
                     const std::vector<std::int64_t>& admins, std::int64_t now)
{
    // Field technicians sign reports by name; they have no account here.
    const std::array<const char*, 2> technicians = {"Andrea Costa", "Federica Lodi"};
    // Not reset between tenants, so that technicians, creators and dates keep rotating over the
    // whole set.
    int serial = 0;
    for (std::size_t t = 0; t < tenants.size() && t < kReports.size(); ++t) {
        const auto customers = customersOf(conn, tenants[t]);
        for (std::size_t r = 0; r < kReports[t].size(); ++r, ++serial) {
            const ReportRow& row = kReports[t][r];
            const Company* customer = customers.empty() ? nullptr : &customers[r % customers.size()];
            // Reports go back in time as the serial grows: the first is 3 days old, the ninth 3 +
            // 8 x 4 = 35.
            const std::int64_t day = now - (3 + serial * 4) * kDay;
            Statement st(conn, "INSERT INTO work_reports (title, client_name, client_location, technician_name, "
                               "description_text, total_hours, report_date, tenant_id, signature_name, "
                               "signature_role, signature_email, customer_id, created_by_id, created_at) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            st.bind(1, row.title);
            st.bind(2, customer ? std::optional<std::string>(customer->name) : std::nullopt);
            st.bind(3, customer && !customer->place.empty() ? std::optional<std::string>(customer->place) : std::nullopt);
            st.bind(4, technicians[static_cast<std::size_t>(serial) % technicians.size()]).bind(5, row.description);
            st.bind(6, row.hoursCents).bind(7, localDay(day)).bind(8, tenants[t]);
            // The demo rows hold no address for the signer, so the e-mail column is set to NULL
            // explicitly.
            st.bind(9, text(row.signatureName)).bind(10, text(row.signatureRole)).bindNull(11);
            st.bind(12, customer ? std::optional<std::int64_t>(customer->id) : std::nullopt);
            // The report date is cut to midnight, but day itself still has the time of NOW. Adding
            // 18 hours to it keeps even the newest report in the past, 2 days and 6 hours old.
            st.bind(13, admins[static_cast<std::size_t>(serial) % admins.size()]).bind(14, day + 18 * 3600 * 1000).run();
        }
    }
}

// A null e-mail is stored as NULL. The client's name is not held here, as it comes from the
// tenant's customers.
struct AuditRow {
    const char* title;
    const char* clientEmail;
    const char* data;  // the findings as the auditing tool wrote them
};

// The documents share no fixed layout: the score is inside the summary in some and at the top in
// others, and only the findings list occurs in all six, once empty. They are raw string literals,
// which end at the first closing parenthesis followed by a quote, so that pair must not occur
// inside the JSON.
const std::array<std::array<AuditRow, 2>, 3> kAudits = {{
    {{{"Perimeter audit", "it@rossicostruzioni.example",
       R"({
  "summary": {
    "riskLevel": "medium",
    "score": 6.5,
    "checkedHosts": 14
  },
  "scope": [
    "203.0.113.10",
    "203.0.113.11"
  ],
  "openPorts": [
    {
      "port": 443,
      "service": "https",
      "tls_version": "TLS 1.3"
    },
    {
      "port": 3389,
      "service": "rdp",
      "exposed": true
    }
  ],
  "findings": [
    {
      "severity": "HIGH",
      "title": "Remote desktop reachable from the internet",
      "recommendation": "Close the port and use the VPN."
    },
    {
      "severity": "LOW",
      "title": "Banner shows the firmware version"
    }
  ],
  "nextReview": "in 6 months"
})"},
      {"Mail security review", nullptr,
       R"({
  "domain": "rossicostruzioni.example",
  "spf": true,
  "dkim": true,
  "dmarc": {
    "policy": "none",
    "reports": false
  },
  "findings": [
    {
      "severity": "MEDIUM",
      "title": "DMARC policy does not reject"
    }
  ],
  "score": 7.0
})"}}},
    {{{"Workstation hardening check", "segreteria@studioverdi.example",
       R"({
  "summary": {
    "riskLevel": "low",
    "score": 8.0
  },
  "workstations": 12,
  "diskEncryption": {
    "enabled": 11,
    "missing": [
      "PC-RECEPTION"
    ]
  },
  "localAdmins": [],
  "findings": [
    {
      "severity": "MEDIUM",
      "title": "One workstation without disk encryption"
    }
  ]
})"},
      {"Backup and recovery audit", "ordini@ferretti.example",
       R"({
  "backups": {
    "lastSuccess": "2 days ago",
    "offsite": false,
    "retentionDays": 14
  },
  "restoreTest": null,
  "findings": [
    {
      "severity": "HIGH",
      "title": "No off-site copy"
    },
    {
      "severity": "MEDIUM",
      "title": "Restore never tested"
    }
  ],
  "score": 4.5
})"}}},
    {{{"Website security scan", "hello@gallidesign.example",
       R"({
  "url": "https://cobalto.example",
  "cms": {
    "name": "WordPress",
    "upToDate": false,
    "plugins": [
      {
        "name": "gallery",
        "outdated": true
      },
      {
        "name": "forms",
        "outdated": false
      }
    ]
  },
  "headers": {
    "hsts": false,
    "csp": false
  },
  "findings": [
    {
      "severity": "HIGH",
      "title": "Outdated gallery plug-in"
    },
    {
      "severity": "LOW",
      "title": "Missing security headers"
    }
  ],
  "score": 5.0
})"},
      {"Guest network separation", "booking@lagoblu.example",
       R"({
  "vlans": [
    {
      "id": 10,
      "name": "staff"
    },
    {
      "id": 20,
      "name": "guests",
      "isolated": true
    }
  ],
  "clientIsolation": true,
  "findings": [],
  "score": 9.0
})"}}},
}};

void seedAudits(Connection& conn, const std::vector<std::int64_t>& tenants, const std::vector<std::int64_t>& admins,
                std::int64_t now)
{
    int serial = 0;
    for (std::size_t t = 0; t < tenants.size() && t < kAudits.size(); ++t) {
        const auto customers = customersOf(conn, tenants[t]);
        for (std::size_t a = 0; a < kAudits[t].size(); ++a, ++serial) {
            const AuditRow& row = kAudits[t][a];
            // The first audit is 10 days old and each further one 9 days older, up to 55 for the
            // sixth.
            const std::int64_t day = now - (10 + serial * 9) * kDay;
            Statement st(conn, "INSERT INTO security_audits (title, client_name, client_email, audit_date, audit_data, "
                               "signature_name, signature_role, signature_email, tenant_id, created_by_id, created_at, "
                               "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            st.bind(1, row.title);
            // The name comes from the customer at the same position, while the e-mail is written
            // in the row. The order of the rows therefore has to follow the order in which the
            // customers were seeded.
            st.bind(2, customers.empty() ? std::nullopt : std::optional<std::string>(customers[a % customers.size()].name));
            st.bind(3, text(row.clientEmail)).bind(4, localDay(day));
            // Kept as the compact text of the document, members in the order written.
            st.bind(5, dumpJson(Json::parse(row.data)));
            st.bind(6, "Andrea Costa").bind(7, "Security lead").bind(8, "security@corvane.it");
            // Creation and last update are both set to the day after the audit. All audits belong
            // to the first administrator, without the rotation used for quotes and reports.
            st.bind(9, tenants[t]).bind(10, admins[0]).bind(11, day + kDay).bind(12, day + kDay).run();
        }
    }
}

// The title and status must be set; the description, priority and section may be null and are then
// stored as NULL.
struct RequestRow {
    const char* title;
    const char* description;
    const char* status;
    const char* priority;
    const char* section;
};

const std::array<RequestRow, 8> kRequests = {{
    {"Export tickets to CSV", "We would like to export the ticket list with its filters applied.", "BACKLOG",
     "MEDIUM", "Tickets"},
    {"Dark mode for the portal", nullptr, "IN_PROGRESS", "LOW", "Appearance"},
    {"Two-factor sign-in", "An authenticator app as a second factor for administrators.", "REVIEW", "HIGH",
     "Security"},
    {"Attach files to comments", "Drag and drop screenshots straight into a comment.", "DONE", "MEDIUM", "Tickets"},
    {"Monthly hours report", "A PDF with the hours logged per project each month.", "BACKLOG", "HIGH", "Projects"},
    {"Notify me when a job is completed", nullptr, "IN_PROGRESS", nullptr, "Maintenance"},
    {"Search in attachments", "Full-text search inside the PDFs attached to tickets.", "BACKLOG", "LOW", nullptr},
    {"Italian translation of the e-mails", "The sign-in e-mail is still in English.", "DONE", "MEDIUM",
     "Notifications"},
}};

// Gives every tenant four requests, however many tenants there are, because the table of eight is
// reused from the start when it runs out. PEOPLE holds one list of user ids per tenant, in the
// order of TENANTS.
void seedFeatureRequests(Connection& conn, const std::vector<std::int64_t>& tenants,
                         const std::vector<std::int64_t>& admins, const std::vector<std::vector<std::int64_t>>& people,
                         std::int64_t now)
{
    int serial = 0;
    for (std::size_t t = 0; t < tenants.size(); ++t) {
        const auto projects = projectsOf(conn, tenants[t]);
        for (int r = 0; r < 4; ++r, ++serial) {
            // With three tenants the serial reaches 11, so the third tenant gets the first four
            // requests again.
            const RequestRow& row = kRequests[static_cast<std::size_t>(serial) % kRequests.size()];
            // Most come from the customer's people, some from staff.
            std::int64_t author = admins[static_cast<std::size_t>(serial) % admins.size()];
            // The fourth request stays with a staff member. So do the others when the tenant has
            // no list or an empty one, and those checks come first because the index is taken
            // modulo the list's size.
            if (r != 3 && t < people.size() && !people[t].empty())
                author = people[t][static_cast<std::size_t>(r) % people[t].size()];
            // The first request is 30 days old and each next one 2 days younger, so the twelfth is
            // 8 days old. Together with the update, 0 to 2 days later, no date passes NOW for up
            // to four tenants.
            const std::int64_t created = now - (30 - serial * 2) * kDay;
            Statement st(conn, "INSERT INTO feature_requests (title, description, status, priority, section_title, "
                               "project_id, tenant_id, created_by_id, created_at, updated_at) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            st.bind(1, row.title).bind(2, text(row.description)).bind(3, row.status).bind(4, text(row.priority));
            st.bind(5, text(row.section));
            // The third request of each tenant is tied to no project. The test for an empty list
            // also guards the modulo, which is evaluated only when there is a project to choose.
            st.bind(6, projects.empty() || r == 2 ? std::nullopt
                                                  : std::optional<std::int64_t>(projects[static_cast<std::size_t>(r) % projects.size()]));
            st.bind(7, tenants[t]).bind(8, author).bind(9, created).bind(10, created + (serial % 3) * kDay).run();
        }
    }
}

}  // namespace

// The four parts do not depend on each other's rows, but they share the same preconditions:
// tenants, administrators, customers and projects already stored. None of them looks for existing
// rows, so a second call would try to insert the whole set again.
void seedRecords(Connection& conn, const std::vector<std::int64_t>& tenants, const std::vector<std::int64_t>& admins,
                 const std::vector<std::vector<std::int64_t>>& people, std::int64_t now)
{
    seedQuotes(conn, tenants, admins, now);
    seedWorkReports(conn, tenants, admins, now);
    seedAudits(conn, tenants, admins, now);
    seedFeatureRequests(conn, tenants, admins, people, now);
}

}  // namespace corvane
