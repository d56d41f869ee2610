// Record tables come from the families' descriptions: a data folder left by
// an older server gets the tables and columns it lacks, and keeps its rows.
#include "db_file.h"
#include "server_process.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace testing_server;

TEST(RecordTables, AnOlderDataFolderGainsWhatItLacks)
{
    std::string dir;
    std::string token;
    long long version = 0;
    {
        ServerProcess first;
        token = first.signIn(kAdmin);
        dir = first.dataDir() + "-older";
        ASSERT_EQ(first.stop(), 0) << first.log();
        std::filesystem::copy(first.dataDir(), dir, std::filesystem::copy_options::recursive);
    }
    {
        // As a server from before budgets, billable jobs and maintenance plans left it.
        DbFile db(dir);
        version = db.rows("PRAGMA user_version")[0]["user_version"];
        db.exec("ALTER TABLE projects DROP COLUMN budget_hours; ALTER TABLE maintenance_jobs DROP COLUMN billable;"
                "DROP TABLE maintenance_plans;");
    }
    ServerProcess second({}, dir);
    const Reply project = second.get("/api/projects/1", token);
    ASSERT_EQ(project.status, 200) << project.raw << second.log();
    EXPECT_EQ(project.body["name"], "Website relaunch") << "the rows stay";
    EXPECT_TRUE(project.body["budgetHours"].is_null());
    EXPECT_FALSE(project.body["workLogs"].empty());

    const Reply budget = second.patch("/api/projects/1", token, Json{{"budgetHours", 7.25}});
    ASSERT_EQ(budget.status, 200) << budget.raw;
    EXPECT_EQ(budget.body["budgetHours"], 7.25);
    const Reply job = second.patch("/api/maintenance/jobs/1", token, Json{{"billable", true}});
    ASSERT_EQ(job.status, 200) << job.raw;
    EXPECT_EQ(job.body["billable"], true);
    for (const auto& asset : second.get("/api/maintenance/assets", token).body)
        EXPECT_EQ(asset["_count"]["plans"], 0) << asset["name"];

    DbFile db(dir);
    EXPECT_EQ(db.rows("PRAGMA user_version")[0]["user_version"], version) << "no migration step for families";
    EXPECT_EQ(db.rows("SELECT COUNT(*) AS n FROM maintenance_plans")[0]["n"], 0);
    EXPECT_EQ(second.stop(), 0);
    std::filesystem::remove_all(dir);
}
