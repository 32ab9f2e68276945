// The shipped tuning meets its pacing targets (docs/balance.md): the balance simulator plays
// each player model with a fixed seed, all four at once, and the targets are checked on their
// summaries.

#include "tests/app/child_process.hpp"
#include "tests/support/temp_dir.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using testing_support::Child;
using testing_support::readFile;
using testing_support::TempDir;

constexpr double kMinute = 60;
constexpr double kHour = 3600;
// The first three hours are what the targets of the active and ads players speak of.
constexpr double kTargetWindow = 3 * kHour;

struct Model {
    const char* name;
    const char* hours;
};
// Long enough for every venue of the active and ads players and for all the ads player can
// buy, three hours for the casual player's returns, half an hour for the idle player's second
// venue.
constexpr std::array<Model, 4> kModels{{
    {"active", "4"},
    {"ads", "4"},
    {"idle", "0.5"},
    {"casual", "3"},
}};

std::string clock(double seconds) {
    const auto s = static_cast<long>(seconds);
    return std::to_string(s / 60) + ":" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60);
}

// The four simulations at once, each a child process; their summaries by model.
std::map<std::string, nlohmann::json> simulateAll(const TempDir& dir) {
    std::vector<std::unique_ptr<Child>> runs;
    for (const Model& m : kModels)
        runs.push_back(std::make_unique<Child>(
            std::vector<std::string>{RIFFHOUSE_BINARY, "--simulate", m.hours, "--player", m.name,
                                     "--seed", "1", "--report", (dir / m.name).string()}));
    std::map<std::string, nlohmann::json> summaries;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        runs[i]->read(Child::Clock::now() + std::chrono::minutes(15));
        const int status = runs[i]->wait();
        EXPECT_EQ(status, 0) << kModels[i].name << ": " << runs[i]->err();
        if (status == 0)
            summaries[kModels[i].name] =
                nlohmann::json::parse(readFile(dir / kModels[i].name / "summary.json"));
    }
    return summaries;
}

// When the player reached each venue, in order, after the one it starts in.
std::vector<std::pair<std::string, double>> venues(const nlohmann::json& summary) {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& m : summary["milestones"])
        if (m["kind"] == "venue") out.emplace_back(m["what"], m["time"]);
    return out;
}

double longestWithNothingAffordable(const nlohmann::json& summary, double until) {
    double longest = 0;
    for (const auto& s : summary["nothingAffordable"])
        if (s["from"].get<double>() < until)
            longest =
                std::max(longest, std::min(s["to"].get<double>(), until) - s["from"].get<double>());
    return longest;
}

// One test for all targets: the simulations are the cost, run once.
TEST(Pacing, TheShippedTuningMeetsItsTargets) {
    TempDir dir;
    const auto summaries = simulateAll(dir);
    ASSERT_EQ(summaries.size(), kModels.size());
    const auto& active = summaries.at("active");
    const auto& ads = summaries.at("ads");
    const auto& idle = summaries.at("idle");
    const auto& casual = summaries.at("casual");

    for (const auto& [model, summary] : summaries) {
        EXPECT_EQ(summary["refusedPresses"], 0) << model << " plays through the controls only";
        EXPECT_GT(summary["purchases"].get<int>(), 10) << model;
    }

    {
        SCOPED_TRACE("active: three hours to the last venue, always something ahead");
        const auto reached = venues(active);
        EXPECT_GE(reached.size(), 3u);
        if (static_cast<int>(reached.size()) == active["venueCount"].get<int>() - 1) {
            EXPECT_GE(reached.back().second, kTargetWindow)
                << "the last venue, " << reached.back().first << ", came at "
                << clock(reached.back().second);
        }
        EXPECT_LE(longestWithNothingAffordable(active, kTargetWindow), 3 * kMinute);
        const auto& between = active["longestBetweenMilestones"];
        EXPECT_LE(between["seconds"].get<double>(), 10 * kMinute)
            << "no new member, venue or item stage from " << clock(between["from"]) << " to "
            << clock(between["to"]);
    }
    {
        SCOPED_TRACE("ads: at most half as fast again to every venue, always something to buy");
        const auto slower = venues(active);
        const auto faster = venues(ads);
        ASSERT_LE(faster.size(), slower.size()) << "the ads player reached a venue the active "
                                                   "player did not reach in the same time";
        for (std::size_t i = 0; i < faster.size(); ++i)
            EXPECT_GE(faster[i].second * 1.5, slower[i].second)
                << faster[i].first << ": ads player at " << clock(faster[i].second)
                << ", active player at " << clock(slower[i].second);
        // Until everything is bought; after that no player has anything left to buy.
        EXPECT_EQ(ads["purchasesLeft"], 0) << "the ads player bought everything in four hours";
        EXPECT_LE(longestWithNothingAffordable(ads, ads["lastPurchase"].get<double>()),
                  3 * kMinute);
    }
    {
        SCOPED_TRACE("idle: the second venue within 25 minutes");
        const auto reached = venues(idle);
        ASSERT_FALSE(reached.empty()) << "no second venue in half an hour";
        EXPECT_LE(reached.front().second, 25 * kMinute) << reached.front().first;
    }
    {
        SCOPED_TRACE("every instrument stage shortens the recordings noticeably");
        const auto& steps = active["instrumentSteps"];
        EXPECT_FALSE(steps.empty());
        for (const auto& step : steps) {
            const double before = step["secondsBefore"];
            const double after = step["secondsAfter"];
            EXPECT_LE(after, before * 0.97)
                << step["item"] << " at " << clock(step["time"]) << ": song " << step["song"]
                << " from " << before << " s to " << after << " s";
        }
    }
    {
        SCOPED_TRACE("casual: paid on every return, and getting on with it");
        ASSERT_EQ(casual["awayEarnings"].size(), 2u) << "two returns in three hours";
        for (const auto& earned : casual["awayEarnings"])
            EXPECT_GT(earned.get<double>(), 0);
        // Every session buys something, and the second venue comes in the second session.
        for (std::size_t session = 0; session < 3; ++session)
            EXPECT_GT(casual["purchasesPerTenMinutes"][session * 6].get<int>(), 0)
                << "session " << session;
        const auto reached = venues(casual);
        ASSERT_FALSE(reached.empty());
        EXPECT_LE(reached.front().second, 70 * kMinute) << reached.front().first;
    }
}

} // namespace
