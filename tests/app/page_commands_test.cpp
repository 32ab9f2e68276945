// The page's script commands and its address, played as the page plays them: lines start
// before a frame, the page's frames count for them, a request is answered once, whole.

#include "app/page_commands.hpp"
#include "app/page_query.hpp"
#include "app/script_runner.hpp"
#include "core/tuning_loader.hpp"
#include "platform/analytics/recording_analytics.hpp"

#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

// Drives the page's command queue and its address parser without a browser. Text goes in through
// add(), frame() plays one page frame, and the answers land in `answered` by request id, with
// `order` keeping the sequence they came in. A frame takes its lines before the session advances
// and is counted afterwards. The runner writes to the stream of `commands` and its sessions borrow
// the store, analytics and tuning, so those members must stay declared before it. The query test
// needs no Page and calls the parser directly.
struct Page {
    std::unique_ptr<platform::SqliteSaveStore> store =
        platform::SqliteSaveStore::open(":memory:", nullptr);
    platform::RecordingAnalytics analytics;
    core::Tuning tuning = core::loadTuning(std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json");
    std::map<int, std::string> answered;
    std::vector<int> order;
    app::PageCommands commands{[this](int id, const std::string& answers) {
        answered[id] = answers;
        order.push_back(id);
    }};
    std::ostringstream err;
    app::ScriptRunner runner{[this] {
                                 return std::make_unique<app::GameSession>(
                                     tuning, app::SessionServices{*store, analytics}, 1);
                             },
                             "-", commands.out(), err};

    // One frame of the page; false once a line said quit.
    bool frame() {
        // On false the session does not move and frameDone() is not called, so whatever a quit
        // still has to answer must be answered inside take().
        if (!commands.take(runner)) return false;
        runner.session().frame(1.0f / 60.0f);
        commands.frameDone(runner);
        return true;
    }
};

TEST(PageCommands, ARequestIsAnsweredOnceAllItsLinesAreDoneInOrder) {
    Page page;
    page.commands.add(1, "frames 3\ndump\nfly away");
    page.commands.add(2, "frames 1");
    for (int i = 0; i < 2; ++i)
        page.frame();
    EXPECT_TRUE(page.answered.empty()) << "answered before its frames ran";
    page.frame(); // the third frame ends `frames 3`; the rest of the request needs none
    page.frame(); // the second request's frame
    ASSERT_EQ(page.order, (std::vector<int>{1, 2}));
    std::istringstream lines(page.answered[1]);
    std::string line;
    std::vector<std::string> got;
    while (std::getline(lines, line))
        got.push_back(line);
    // Three commands give four lines: ok for `frames 3`, the dump's JSON followed by its own ok,
    // then the error of `fly away`, where 3 is the line's number within the request.
    ASSERT_EQ(got.size(), 4u) << page.answered[1];
    EXPECT_EQ(got[0], "ok");
    EXPECT_EQ(got[1].front(), '{');
    EXPECT_EQ(got[2], "ok");
    EXPECT_EQ(got[3].rfind("error: 3: ", 0), 0u) << got[3];
    EXPECT_EQ(page.answered[2], "ok\n");
}

TEST(PageCommands, ALastLineBreakEndsTheLastLineAndAnEmptyRequestIsOneBlankLine) {
    // A line break ends a line and opens no further one, so "\n\n" is two blank lines with two
    // answers, while the empty text still counts as one. Blank lines and comments are answered
    // with ok.
    const std::pair<std::string, std::string> cases[] = {
        {"set cash 10\n", "ok\n"}, {"", "ok\n"}, {"\n\n", "ok\nok\n"}, {"# a comment", "ok\n"}};
    for (const auto& [text, answers] : cases) {
        SCOPED_TRACE(text);
        Page page;
        page.commands.add(7, text);
        page.frame();
        EXPECT_EQ(page.answered[7], answers);
    }
}

TEST(PageCommands, QuitIsAnsweredAndEndsThePage) {
    Page page;
    page.commands.add(1, "quit\ndump");
    page.commands.add(2, "dump");
    EXPECT_FALSE(page.frame());
    // One ok for two lines: the dump after the quit in the same request is not run and adds
    // nothing to the answer.
    EXPECT_EQ(page.answered[1], "ok\n");
    EXPECT_EQ(page.answered.count(2), 1u) << "a request after the quit waits for ever";
}

TEST(PageQuery, TakesTheFlagsAndTellsWhatItCannotUse) {
    struct Case {
        std::string query;
        bool skipTutorial;
        std::uint32_t seed;
        std::string problem; // part of the told line; empty: nothing told
    };
    // 4294967295 is the largest 32-bit seed; one more is refused and the seed stays 1. A part that
    // cannot be used does not stop the others: `level=9` is told, yet `seed=2` counts.
    const Case cases[] = {
        {"", false, 1, ""},
        {"?skip-tutorial", true, 1, ""},
        {"?seed=7&skip-tutorial", true, 7, ""},
        {"?seed=4294967295", false, 4294967295u, ""},
        {"?seed=4294967296", false, 1, "got \"4294967296\""},
        {"?seed=-1", false, 1, "got \"-1\""},
        {"?seed=", false, 1, "got \"\""},
        {"?seed=7x", false, 1, "got \"7x\""},
        {"?skip-tutorial=no", false, 1, "not \"skip-tutorial=no\""},
        {"?level=9&seed=2", false, 2, "not \"level=9\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        std::string problems;
        const app::PageOptions options = app::parsePageQuery(c.query, problems);
        EXPECT_EQ(options.skipTutorial, c.skipTutorial);
        EXPECT_EQ(options.seed, c.seed);
        if (c.problem.empty())
            EXPECT_EQ(problems, "");
        else
            EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
    }
}

} // namespace
