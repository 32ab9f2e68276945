// The shipped tuning meets its pacing targets (docs/balance.md): the balance simulator plays
// each player model with a fixed seed, all at once, and the targets are checked on their
// summaries and timelines.

#include "tests/app/child_process.hpp"
#include "tests/support/temp_dir.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::Child;
using testing_support::readFile;
using testing_support::TempDir;

constexpr double kMinute = 60;
constexpr double kHour = 3600;
// The first three hours are what the waiting targets speak of.
constexpr double kTargetWindow = 3 * kHour;

struct Model {
    const char* name;
    const char* hours;
    const char* frameSeconds = nullptr; // the simulator's 60 frames a second
};
// Long enough for what each is checked on: the active player's Stadium (its time bounds the
// ads player's), all the ads player can buy; for the others the hours before which the
// Stadium must not come, and the casual player's first returns.
constexpr std::array<Model, 6> kModels{{
    {"active", "4.5"},
    {"ads", "4"},
    {"saver", "3"},
    {"typical", "2.5"},
    {"idle", "3"},
    {"casual", "3"},
}};

std::string clock(double seconds) {
    const auto s = static_cast<long>(seconds);
    std::string out =
        std::to_string(s / 60) + ":" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60);
    return s >= 3600 ? std::to_string(s / 3600) + "h " + out : out;
}

struct Run {
    nlohmann::json summary;
    std::string timeline;
};

// The simulations at once, each a child process; their summaries and timelines by model.
std::map<std::string, Run> simulateAll(const TempDir& dir,
                                       std::span<const Model> models = kModels) {
    std::vector<std::unique_ptr<Child>> runs;
    for (const Model& m : models) {
        std::vector<std::string> args{
            RIFFHOUSE_BINARY, "--simulate",           m.hours, "--player", m.name, "--seed", "1",
            "--report",       (dir / m.name).string()};
        if (m.frameSeconds) args.insert(args.end(), {"--frame-seconds", m.frameSeconds});
        runs.push_back(std::make_unique<Child>(args));
    }
    std::map<std::string, Run> out;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        runs[i]->read(Child::Clock::now() + std::chrono::minutes(15));
        const int status = runs[i]->wait();
        EXPECT_EQ(status, 0) << models[i].name << ": " << runs[i]->err();
        if (status == 0)
            out[models[i].name] = {
                nlohmann::json::parse(readFile(dir / models[i].name / "summary.json")),
                readFile(dir / models[i].name / "timeline.csv")};
    }
    return out;
}

// When the player reached each venue of the first tour, in order, after the one it starts in.
std::vector<std::pair<std::string, double>> venues(const nlohmann::json& summary) {
    std::vector<std::pair<std::string, double>> out;
    for (const auto& m : summary["milestones"]) {
        if (m["kind"] == "tour") break;
        if (m["kind"] == "venue") out.emplace_back(m["what"], m["time"]);
    }
    return out;
}

// The last venue, if the player got there.
std::optional<double> lastVenue(const nlohmann::json& summary) {
    const auto reached = venues(summary);
    if (static_cast<int>(reached.size()) < summary["venueCount"].get<int>() - 1)
        return std::nullopt;
    return reached.back().second;
}

double longestWithNothingAffordable(const nlohmann::json& summary, double until) {
    double longest = 0;
    for (const auto& s : summary["nothingAffordable"])
        if (s["from"].get<double>() < until)
            longest =
                std::max(longest, std::min(s["to"].get<double>(), until) - s["from"].get<double>());
    return longest;
}

// The timeline's rows of one kind of event, split into their fields.
std::vector<std::vector<std::string>> rows(const std::string& timeline, const std::string& event) {
    std::vector<std::vector<std::string>> out;
    std::istringstream lines(timeline);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');)
            fields.push_back(cell);
        if (fields.size() > 1 && fields[1] == event) out.push_back(fields);
    }
    return out;
}

// One test for all targets: the simulations are the cost, run once.
TEST(Pacing, TheShippedTuningMeetsItsTargets) {
    TempDir dir;
    const auto runs = simulateAll(dir);
    ASSERT_EQ(runs.size(), kModels.size());
    const auto& active = runs.at("active").summary;
    const auto& ads = runs.at("ads").summary;
    const auto& idle = runs.at("idle").summary;
    const auto& casual = runs.at("casual").summary;

    for (const auto& [model, run] : runs) {
        SCOPED_TRACE(model);
        const nlohmann::json& summary = run.summary;
        EXPECT_EQ(summary["refusedPresses"], 0) << "plays through the controls only";
        EXPECT_GT(summary["purchases"].get<int>(), 10);
        for (const auto& p : summary["worthlessPurchases"])
            ADD_FAILURE() << p["what"] << " (" << p["kind"] << ") at " << clock(p["time"])
                          << " changed neither the income, the fans a song brings nor the "
                             "recording time";
        // Fans, income and songs still grow in the last ten minutes played.
        const auto samples = rows(run.timeline, "sample");
        ASSERT_GT(samples.size(), 60u);
        const auto& last = samples.back();
        const auto& before = samples[samples.size() - 61];
        EXPECT_GT(std::stoll(last[6]), std::stoll(before[6])) << "fans";
        EXPECT_GT(std::stod(last[7]), std::stod(before[7])) << "cash per second";
        const auto songs = rows(run.timeline, "song");
        ASSERT_FALSE(songs.empty());
        EXPECT_GT(std::stod(songs.back()[0]), std::stod(before[0])) << "songs";
    }

    {
        SCOPED_TRACE("the Stadium comes no sooner than its hours");
        for (const auto& [model, hours] :
             {std::pair{"active", 3.0}, {"saver", 3.0}, {"idle", 3.0}, {"typical", 2.5}}) {
            const auto reached = lastVenue(runs.at(model).summary);
            EXPECT_GE(reached.value_or(hours * kHour), hours * kHour)
                << model << " at " << clock(*reached);
        }
        ASSERT_TRUE(lastVenue(active)) << "the active player's time bounds the ads player's";
    }
    {
        SCOPED_TRACE("never long with nothing affordable in the first three hours");
        EXPECT_LE(longestWithNothingAffordable(active, kTargetWindow), 3 * kMinute);
        EXPECT_LE(longestWithNothingAffordable(runs.at("saver").summary, kTargetWindow),
                  5 * kMinute);
        const auto& between = active["longestBetweenMilestones"];
        EXPECT_LE(between["seconds"].get<double>(), 10 * kMinute)
            << "active: no new member, venue or item stage from " << clock(between["from"])
            << " to " << clock(between["to"]);
    }
    {
        SCOPED_TRACE("ads: at most half as fast again to every venue, 20 ads an hour at most");
        const auto slower = venues(active);
        const auto faster = venues(ads);
        ASSERT_LE(faster.size(), slower.size()) << "the ads player reached a venue the active "
                                                   "player did not reach in the same time";
        for (std::size_t i = 0; i < faster.size(); ++i)
            EXPECT_GE(faster[i].second * 1.5, slower[i].second)
                << faster[i].first << ": ads player at " << clock(faster[i].second)
                << ", active player at " << clock(slower[i].second);
        // Over the tour: up to the Stadium, or all it played.
        const double until = lastVenue(ads).value_or(ads["horizon"].get<double>());
        const auto watched = rows(runs.at("ads").timeline, "ad");
        const auto inTour = std::count_if(watched.begin(), watched.end(), [&](const auto& row) {
            return std::stod(row[0]) <= until;
        });
        EXPECT_LE(static_cast<double>(inTour) / (until / kHour), 20)
            << inTour << " ads in " << clock(until);
        // Until it sets out on the next world tour, once it has played the last venue.
        ASSERT_GE(ads["tours"].size(), 2u) << "the ads player set out again in four hours";
        EXPECT_LE(longestWithNothingAffordable(ads, ads["tours"][1]["start"].get<double>()),
                  3 * kMinute);
    }
    {
        SCOPED_TRACE("idle: the second venue within 25 minutes");
        const auto reached = venues(idle);
        ASSERT_FALSE(reached.empty()) << "no second venue in three hours";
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

// Long enough for three tours to reach the last venue (seed 1: active 8:07, ads 6:07, saver
// 6:36, typical 5:27).
constexpr std::array<Model, 4> kTourModels{{
    {"active", "8.5"},
    {"ads", "6.5"},
    {"saver", "7"},
    {"typical", "6"},
}};

// Each world tour leaves a bonus: the second reaches the last venue in 40 to 70 % of the first
// tour's time, and the third sooner again.
TEST(Pacing, LaterToursReachTheLastVenueSooner) {
    TempDir dir;
    const auto runs = simulateAll(dir, kTourModels);
    ASSERT_EQ(runs.size(), kTourModels.size());
    for (const auto& [model, run] : runs) {
        SCOPED_TRACE(model);
        const auto& tours = run.summary["tours"];
        ASSERT_GE(tours.size(), 3u) << "three tours begun";
        std::array<double, 3> took{};
        for (std::size_t i = 0; i < took.size(); ++i) {
            took[i] = tours[i]["toLastVenue"];
            ASSERT_GT(took[i], 0) << "tour " << i + 1 << " reached the last venue";
        }
        EXPECT_GE(took[1], 0.4 * took[0]) << clock(took[1]) << " after " << clock(took[0]);
        EXPECT_LE(took[1], 0.7 * took[0]) << clock(took[1]) << " after " << clock(took[0]);
        EXPECT_LT(took[2], took[1]) << clock(took[2]) << " after " << clock(took[1]);
    }
}

// Thirty days of a player who plays five minutes an hour: a new member, venue or world tour
// comes at least once in every 24 hours of the calendar. Played at 10 frames a second, which
// takes a third of the time (seed 1: the longest wait 11.1 hours, 9.0 at 60 frames a second).
TEST(Pacing, TheCasualPlayerReachesAMilestoneEveryDay) {
    TempDir dir;
    constexpr std::array<Model, 1> kMonth{{{"casual", "720", "0.1"}}};
    const auto runs = simulateAll(dir, kMonth);
    ASSERT_EQ(runs.size(), 1u);
    const auto& summary = runs.at("casual").summary;
    double previous = 0;
    for (const auto& m : summary["milestones"]) {
        const std::string kind = m["kind"];
        if (kind != "member" && kind != "venue" && kind != "tour") continue;
        const double t = m["time"];
        EXPECT_LE(t - previous, 24 * kHour)
            << "nothing new from " << clock(previous) << " to " << m["what"] << " at " << clock(t);
        previous = t;
    }
    EXPECT_LE(summary["horizon"].get<double>() - previous, 24 * kHour)
        << "nothing new after " << clock(previous);
}

} // namespace
