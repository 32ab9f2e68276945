/*
 * Checks two analytics sinks: LocalAnalytics, which appends one JSON line per event to a file, and
 * RecordingAnalytics, which keeps what it was told in memory. The tests activate a sink, report
 * events and send the buffer, then parse the file back or read the recorded lists. The fixture's
 * clock is a plain number set by the test, so visits and time-outs are checked without waiting.
 * Captured stderr shows what is warned about and that the key does not appear there.
 */
#include "platform/analytics/local_analytics.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "tests/support/temp_dir.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::HasSubstr;
using testing::Not;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// The stderr checks search for the last four characters of this value as a literal; change both
// together, or those checks pass without testing anything.
constexpr const char* kApiKey = "8c2f4e1a-7b3d-4c5e-9f60-1a2b3c4d5e6f";

// A line that is not valid JSON, an empty one included, makes json::parse throw, so a damaged file
// fails the test instead of being skipped over.
std::vector<json> readLines(const fs::path& path) {
    std::vector<json> lines;
    std::istringstream in(readFile(path));
    for (std::string line; std::getline(in, line);)
        lines.push_back(json::parse(line));
    return lines;
}

class LocalAnalyticsTest : public testing::Test {
protected:
    // Declaration order matters: file is derived from dir, and analytics takes file and reads now.
    // Destruction runs the other way, so analytics goes before the directory it writes to.
    TempDir dir;
    fs::path file = dir / "analytics.jsonl";
    double now = 0;
    LocalAnalytics analytics{file, [this] { return now; }};

    // The clock is set before reporting so that the event carries this time; sending right away
    // makes the file current when the call returns.
    void reportAt(double seconds, const std::string& name, const AnalyticsParams& params = {}) {
        now = seconds;
        analytics.reportEvent(name, params);
        analytics.sendEventsBuffer();
    }
};

TEST_F(LocalAnalyticsTest, AppendsOneLinePerEventKeepingEachValueKind) {
    // An existing line shows that the sink appends and does not truncate.
    writeFile(file, "{\"event\":\"from an earlier run\"}\n");
    testing::internal::CaptureStderr();
    analytics.activate({kApiKey, 300});
    reportAt(12.5, "new_member",
             {{"member_id", EnumValue{"MemberKind", "drummer", 3}},
              {"member_name", std::string("Rita")},
              {"total_members ", int32_t{4}},
              {"ratio", 2.5f}});
    now = 13;
    analytics.reportEvent("tutorial_is_over");
    analytics.sendEventsBuffer();
    EXPECT_THAT(testing::internal::GetCapturedStderr(), Not(HasSubstr("5e6f")));

    const std::vector<json> lines = readLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], json({{"event", "from an earlier run"}}));
    EXPECT_EQ(lines[1], json::parse(R"({"event":"new_member","visit":1,"time":12.5,"params":{
                  "member_id":{"enum":"MemberKind","name":"drummer","value":3},
                  "member_name":"Rita","total_members ":4,"ratio":2.5}})"));
    // JSON equality treats 4 and 4.0 as the same number, so the kinds are checked separately here.
    // The trailing space in the key is part of the name and must survive.
    EXPECT_TRUE(lines[1]["params"]["total_members "].is_number_integer());
    EXPECT_TRUE(lines[1]["params"]["ratio"].is_number_float());
    // An event without parameters still gets an empty params object.
    EXPECT_EQ(lines[2],
              json::parse(R"({"event":"tutorial_is_over","visit":1,"time":13,"params":{}})"));
    EXPECT_THAT(readFile(file), Not(HasSubstr(kApiKey)));
}

// The gap is measured from the previous event, not from the visit's start: 400 is 300 after 100
// and stays in visit 1, although the visit began at 0. From 400 to 700.5 is 300.5, which opens
// visit 2, and the long gap before 5000 opens visit 3.
TEST_F(LocalAnalyticsTest, VisitStartsAnewAfterTheInactivityTimeout) {
    analytics.activate({kApiKey, 300});
    // A gap of exactly the time-out still belongs to the visit.
    const std::vector<std::pair<double, int>> timesAndVisits{{0, 1},     {100, 1}, {400, 1},
                                                             {700.5, 2}, {701, 2}, {5000, 3}};
    for (const auto& [time, visit] : timesAndVisits)
        reportAt(time, "new_song");

    const std::vector<json> lines = readLines(file);
    ASSERT_EQ(lines.size(), timesAndVisits.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["visit"], timesAndVisits[i].second) << "at " << lines[i]["time"];
    }
}

// A gap of 61 exceeds 60 and opens visit 2; with the 300 used elsewhere it would still be visit 1.
TEST_F(LocalAnalyticsTest, UsesTheConfiguredTimeout) {
    analytics.activate({kApiKey, 60});
    reportAt(0, "new_song");
    reportAt(61, "new_song");
    const std::vector<json> lines = readLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["visit"], 2);
}

TEST_F(LocalAnalyticsTest, EventsBeforeActivationWaitForIt) {
    reportAt(1, "tutorial_step", {{"step_number", int32_t{0}}});
    // A send before activation writes nothing and keeps the event in the buffer; the first send
    // after activation writes it ahead of newer ones.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(analytics.bufferedEvents(), 1u);

    analytics.activate({kApiKey, 300});
    reportAt(2, "tutorial_step", {{"step_number", int32_t{1}}});
    const std::vector<json> lines = readLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["params"]["step_number"], 0);
    EXPECT_EQ(lines[1]["params"]["step_number"], 1);
}

TEST(LocalAnalytics, EventsAreKeptWhileTheFileCannotBeWritten) {
    const TempDir dir;
    const fs::path folder = dir / "missing";
    // The parent folder does not exist yet, so the file cannot be opened for writing.
    LocalAnalytics analytics(folder / "analytics.jsonl", [] { return 0.0; });
    analytics.activate({kApiKey, 300});

    testing::internal::CaptureStderr();
    for (const char* name : {"new_song", "location_changed"}) {
        EXPECT_NO_THROW(analytics.reportEvent(name));
        EXPECT_NO_THROW(analytics.sendEventsBuffer());
    }
    const std::string warning = testing::internal::GetCapturedStderr();
    // Two sends failed but a single line was printed, so repeated failures do not flood the
    // console.
    EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;
    EXPECT_THAT(warning, HasSubstr((folder / "analytics.jsonl").string()));
    EXPECT_THAT(warning, Not(HasSubstr("5e6f")));
    EXPECT_EQ(analytics.bufferedEvents(), 2u);

    // Once the folder exists, the next send succeeds without a new activation and writes the two
    // held events before the third.
    fs::create_directory(folder);
    analytics.reportEvent("new_member");
    analytics.sendEventsBuffer();
    const std::vector<json> lines = readLines(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "new_song");
    EXPECT_EQ(lines[1]["event"], "location_changed");
    EXPECT_EQ(lines[2]["event"], "new_member");
    EXPECT_EQ(analytics.bufferedEvents(), 0u);
}

TEST_F(LocalAnalyticsTest, BrokenTextIsWrittenWithAReplacementCharacter) {
    analytics.activate({kApiKey, 300});
    // The byte 0xff cannot occur in UTF-8, and the JSON library throws on such text by default.
    // The expected bytes ef bf bd are U+FFFD, the replacement character.
    EXPECT_NO_THROW(reportAt(1, "new_member", {{"member_name", std::string("Ri\xfft")}}));
    const std::vector<json> lines = readLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"]["member_name"], "Ri\xef\xbf\xbdt");
}

TEST(RecordingAnalytics, TellsWhichEventsWereNotFollowedByASend) {
    RecordingAnalytics analytics;
    analytics.activate({kApiKey, 300});
    analytics.reportEvent("tutorial_step", {{"step", EnumValue{"TutorialStep", "tap", 0}}});
    analytics.sendEventsBuffer();
    analytics.reportEvent("tutorial_is_over");

    ASSERT_EQ(analytics.activations().size(), 1u);
    EXPECT_EQ(analytics.activations()[0].apiKey, kApiKey);
    EXPECT_EQ(analytics.sends(), 1);
    EXPECT_EQ(analytics.allEvents(),
              (std::vector<RecordedEvent>{
                  {"tutorial_step", {{"step", EnumValue{"TutorialStep", "tap", 0}}}},
                  {"tutorial_is_over", {}}}));
    // A send only moves the mark: allEvents still holds both events, while this list holds those
    // reported after the last send.
    EXPECT_EQ(analytics.eventsSinceLastSend(),
              (std::vector<RecordedEvent>{{"tutorial_is_over", {}}}));
    analytics.sendEventsBuffer();
    EXPECT_TRUE(analytics.eventsSinceLastSend().empty());
}

} // namespace
} // namespace platform
