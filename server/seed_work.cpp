/*
 * Fills a demo database with projects and maintenance records taken from fixed tables. The first
 * index of each nested table is the tenant's position, so a tenant past the third gets nothing
 * here. Running counters, not random numbers, choose hours, notes, priorities and staff, so equal
 * arguments give equal values. Dates are counted from the time passed in, which keeps the data
 * recent whenever it is seeded. Each parent row goes in first, because its new id is needed by the
 * members, logs, plans and jobs below it.
 */
#include "seed_work.h"

#include "clock.h"
#include "db.h"

#include <array>
#include <optional>
#include <string>

namespace corvane {

namespace {

constexpr std::int64_t kDay = 24LL * 3600 * 1000;

// A calendar day as the client sends one: local midnight, no zone.
std::string localDay(std::int64_t ms)
{
    return formatIso(ms - ms % kDay).substr(0, 10) + "T00:00:00.000";
}

// A null description or an absent budget is stored as SQL NULL, so the tables also cover projects
// with gaps.
struct ProjectRow {
    const char* name;
    const char* description;
    std::optional<double> budget;
};

const std::array<std::array<ProjectRow, 2>, 3> kProjects = {{
    {{{"Website relaunch", "New corporate site with a product catalogue and a contact form.", 120.0},
      {"Office network upgrade", "Replace the switches and split the guest Wi-Fi.", 40.0}}},
    {{{"Document archive", "Scanned archive with full-text search for the legal team.", 80.5},
      {"Backup strategy", nullptr, std::nullopt}}},
    {{{"Booking app", "Mobile app for room bookings, iOS and Android.", 200.0},
      {"Studio workstations", "Set-up and hardening of six design workstations.", 24.0}}},
}};

// The null entry yields work logs without a note.
const std::array<const char*, 6> kNotes = {
    "Kick-off meeting and requirements", "Implementation", nullptr, "Review with the customer", "Bug fixing",
    "Deployment and hand-over",
};

struct AssetRow {
    const char* name;
    const char* type;
    const char* url;
    const char* repoUrl;
    const char* notes;
};

// An asset's place in its row matters: it sets how many plans the asset gets and which two
// statuses its jobs take.
const std::array<std::array<AssetRow, 3>, 3> kAssets = {{
    {{{"Acme corporate site", "WORDPRESS", "https://acme.example", nullptr, "Managed WordPress, weekly updates."},
      {"Acme shop API", "BACKEND_API", "https://api.acme.example", "https://git.example/acme/shop-api", nullptr},
      {"Acme office firewall", "INFRASTRUCTURE", nullptr, nullptr, "Rack 2, firmware 7.x"}}},
    {{{"Borealis portal", "NEXTJS", "https://portal.borealis.example", "https://git.example/borealis/portal", nullptr},
      {"Borealis file server", "INFRASTRUCTURE", nullptr, nullptr, "Nightly snapshots to the NAS."},
      {"Borealis intranet", "GENERIC_WEB", "https://intranet.borealis.example", nullptr, nullptr}}},
    {{{"Cobalto booking app", "MOBILE_APP", nullptr, "https://git.example/cobalto/booking", "iOS and Android builds."},
      {"Cobalto portfolio", "WORDPRESS", "https://cobalto.example", nullptr, nullptr},
      {"Cobalto render farm", "OTHER", nullptr, nullptr, "Four nodes in the studio basement."}}},
}};

const std::array<const char*, 8> kJobTitles = {
    "Core and plug-in updates", "Renew TLS certificate", "Restore test from backup", "Performance review",
    "Security patches",         "Uptime monitoring set-up", "Database clean-up", "Firmware upgrade",
};

// The order counts, since the asset at index a takes entries 2a and 2a + 1. Three assets per
// tenant use up exactly these six, so a fourth asset would read past the end.
const std::array<const char*, 6> kStatuses = {"PLANNED", "SCHEDULED", "IN_PROGRESS", "ON_HOLD", "COMPLETED", "CANCELED"};
const std::array<const char*, 3> kPriorities = {"LOW", "MEDIUM", "HIGH"};
const std::array<const char*, 3> kFrequencies = {"MONTHLY", "QUARTERLY", "YEARLY"};

void seedProjects(Connection& conn, const std::vector<std::int64_t>& tenants, const std::vector<std::int64_t>& admins,
                  const std::vector<std::vector<std::int64_t>>& people, std::int64_t now)
{
    // Runs on across tenants, from 0 to 5 for three of them, so that projects in the same position
    // differ between tenants.
    int serial = 0;
    for (std::size_t t = 0; t < tenants.size() && t < kProjects.size(); ++t) {
        for (std::size_t p = 0; p < kProjects[t].size(); ++p, ++serial) {
            const ProjectRow& row = kProjects[t][p];
            // ADMINS must not be empty, as its size is the divisor here.
            const std::int64_t manager = admins[static_cast<std::size_t>(serial) % admins.size()];
            Statement project(conn, "INSERT INTO projects (name, description, budget_hours, tenant_id, created_at, "
                                    "manager_id) VALUES (?, ?, ?, ?, ?, ?)");
            project.bind(1, row.name).bind(2, row.description ? std::optional<std::string>(row.description) : std::nullopt);
            if (row.budget)
                project.bind(3, static_cast<std::int64_t>(*row.budget * 100));
            else
                project.bindNull(3);
            // The first project is 45 days old and the sixth 30. The oldest log below lies at most
            // 28 days back, so no work is dated before its project existed.
            project.bind(4, tenants[t]).bind(5, now - (45 - serial * 3) * kDay);
            // The last project of all has no manager.
            if (t + 1 == tenants.size() && p + 1 == kProjects[t].size())
                project.bindNull(6);
            else
                project.bind(6, manager);
            project.run();
            // Read at once, before another insert on this connection replaces the value.
            const std::int64_t id = conn.lastInsertId();

            // The conflict clause lets the same person be offered many times. The manager has to
            // go in first: the later MEMBER rows for that user are then ignored and the MANAGER
            // role stays.
            Statement member(conn, "INSERT INTO project_members (project_id, user_id, role) VALUES (?, ?, ?) "
                                   "ON CONFLICT (project_id, user_id) DO NOTHING");
            if (!(t + 1 == tenants.size() && p + 1 == kProjects[t].size()))
                member.bind(1, id).bind(2, manager).bind(3, "MANAGER").run();
            // A contact person of the customer follows the project too.
            if (t < people.size() && !people[t].empty()) {
                // One statement serves all the members of a project, so it is reset before new
                // values are bound.
                member.reset();
                member.bind(1, id).bind(2, people[t][p % people[t].size()]).bind(3, "MEMBER").run();
            }

            // Four weeks of logs by both administrators; the older ones are paid.
            for (int d = 0; d < 28; d += 2 + (serial + d) % 3) {
                const std::int64_t who = admins[static_cast<std::size_t>(d / 2 + serial) % admins.size()];
                // Gives 0.5 to 7.5 hours in half-hour steps: d = 2 with serial 0 leaves 14, hence
                // 7.5 hours.
                const double hours = 0.5 + ((d * 7 + serial * 3) % 15) * 0.5;
                Statement log(conn, "INSERT INTO project_work_logs (project_id, hours, note, work_date, paid, user_id) "
                                    "VALUES (?, ?, ?, ?, ?, ?)");
                const char* note = kNotes[static_cast<std::size_t>(d + serial) % kNotes.size()];
                log.bind(1, id).bind(2, hours).bind(3, note ? std::optional<std::string>(note) : std::nullopt);
                // Day 0 is logged as yesterday, so no work lies in the future, and logs count as
                // paid from 15 days back.
                log.bind(4, localDay(now - (d + 1) * kDay)).bind(5, d >= 14 ? 1 : 0).bind(6, who).run();
                // Whoever logs time also becomes a member; repeats fall under the conflict clause.
                member.reset();
                member.bind(1, id).bind(2, who).bind(3, "MEMBER").run();
            }
        }
    }
}

void seedMaintenance(Connection& conn, const std::vector<std::int64_t>& tenants,
                     const std::vector<std::int64_t>& admins, std::int64_t now)
{
    // Counts jobs here, not assets, and reaches 17 with three tenants.
    int serial = 0;
    for (std::size_t t = 0; t < tenants.size() && t < kAssets.size(); ++t) {
        for (std::size_t a = 0; a < kAssets[t].size(); ++a) {
            const AssetRow& row = kAssets[t][a];
            const auto text = [](const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; };
            Statement asset(conn, "INSERT INTO maintenance_assets (name, type, url, repo_url, notes, tenant_id, "
                                  "created_at) VALUES (?, ?, ?, ?, ?, ?, ?)");
            asset.bind(1, row.name).bind(2, row.type).bind(3, text(row.url)).bind(4, text(row.repoUrl));
            // Assets are 40 to 38 days old, plans 30 and jobs at most 20, so nothing is older than
            // the asset it belongs to.
            asset.bind(5, text(row.notes)).bind(6, tenants[t]).bind(7, now - (40 - static_cast<int>(a)) * kDay).run();
            const std::int64_t id = conn.lastInsertId();

            // The first asset gets no plan, the second one and the third two.
            for (std::size_t p = 0; p < a; ++p) {
                Statement plan(conn, "INSERT INTO maintenance_plans (name, frequency, next_due_at, asset_id, created_at) "
                                     "VALUES (?, ?, ?, ?, ?)");
                plan.bind(1, p == 0 ? "Routine check" : "Full review").bind(2, kFrequencies[(a + p) % kFrequencies.size()]);
                // The first plan falls due in 10 days, the second in 30.
                plan.bind(3, localDay(now + (10 + 20 * static_cast<std::int64_t>(p)) * kDay)).bind(4, id);
                plan.bind(5, now - 30 * kDay).run();
            }

            // Every status turns up for each tenant: two jobs per asset, six per tenant.
            for (int j = 0; j < 2; ++j, ++serial) {
                const std::string status = kStatuses[static_cast<std::size_t>(a * 2 + static_cast<std::size_t>(j))];
                // Jobs are 20 to 11 days old, so the start and completion times set below, two and
                // three days later, are still in the past.
                const std::int64_t created = now - (20 - serial % 10) * kDay;
                Statement job(conn, "INSERT INTO maintenance_jobs (title, description, status, priority, scheduled_for, "
                                    "started_at, completed_at, billable, tenant_id, created_at, asset_id, assignee_id, "
                                    "requested_by_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
                job.bind(1, kJobTitles[static_cast<std::size_t>(serial) % kJobTitles.size()]);
                job.bind(2, serial % 3 == 0 ? std::optional<std::string>("Agreed with the customer's IT contact.")
                                            : std::nullopt);
                job.bind(3, status).bind(4, kPriorities[static_cast<std::size_t>(serial) % kPriorities.size()]);
                // PLANNED is the first job of each tenant, with serial 0, 6 or 12, so these jobs
                // have no date.
                if (status == "PLANNED" && serial % 2 == 0)
                    job.bindNull(5);
                else
                    job.bind(5, localDay(now + (serial % 7 - 3) * kDay));
                // A completed job must have a start as well, so it counts as started here.
                const bool started = status == "IN_PROGRESS" || status == "ON_HOLD" || status == "COMPLETED";
                job.bind(6, started ? std::optional<std::int64_t>(created + 2 * kDay) : std::nullopt);
                job.bind(7, status == "COMPLETED" ? std::optional<std::int64_t>(created + 3 * kDay) : std::nullopt);
                job.bind(8, serial % 2).bind(9, tenants[t]).bind(10, created).bind(11, id);
                // Every fourth job (serial 3, 7, 11, 15) stays unassigned.
                job.bind(12, serial % 4 == 3 ? std::nullopt
                                             : std::optional<std::int64_t>(admins[static_cast<std::size_t>(serial) % admins.size()]));
                job.bind(13, admins[0]).run();
            }
        }
    }
}

}  // namespace

// ADMINS needs at least one id. PEOPLE may be shorter than TENANTS or hold empty lists; such a
// tenant's projects just get no customer as a member.
void seedWork(Connection& conn, const std::vector<std::int64_t>& tenants, const std::vector<std::int64_t>& admins,
              const std::vector<std::vector<std::int64_t>>& people, std::int64_t now)
{
    seedProjects(conn, tenants, admins, people, now);
    seedMaintenance(conn, tenants, admins, now);
}

}  // namespace corvane
