#pragma once
// Runs a parsed script against a game session, restarting it on the same save store when asked.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/game_session.hpp"
#include "app/script.hpp"

namespace app {

class ScriptRunner {
public:
    using SessionFactory = std::function<std::unique_ptr<GameSession>()>;

    ScriptRunner(SessionFactory factory, std::string file, std::ostream& out, std::ostream& err);

    // Exit status: 0 done, 1 an expectation failed, 2 a command could not be carried out.
    int run(const std::vector<ScriptLine>& lines);
    GameSession& session() { return *session_; }

private:
    void execute(const ScriptLine& line);
    void frames(int count);
    void expect(const ScriptLine& line);
    void setValue(const std::string& what, float value);

    SessionFactory factory_;
    std::string file_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<GameSession> session_;
    float dt_ = 1.0f / 60.0f;
    bool quit_ = false;
    bool expectFailed_ = false;
};

} // namespace app
