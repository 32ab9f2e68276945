#pragma once
// Script commands from the page (`window.riffhouse.run(text)`), played as `--script -
// --window` plays them: each line starts when the one before it is done, before a frame of the
// game, and the frames it needs are the page's own. A request's answers (`ok`, `error: ...`,
// the `dump` line) go back to the page together once its last line is done.

#include "app/script_runner.hpp"

#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace app {

class PageCommands {
public:
    // Called with a request's id and all its answers, one a line.
    using Answer = std::function<void(int id, const std::string& answers)>;
    explicit PageCommands(Answer answer) : answer_(std::move(answer)) {}

    // A request of one or more lines; a last line break ends the last line, not another one.
    void add(int id, std::string_view text);
    // Before a frame of the game: starts lines while the runner has none in hand. False once a
    // line said `quit`: then every request is answered with what it got.
    bool take(ScriptRunner& runner);
    // After a frame of the game, which the runner is told of.
    void frameDone(ScriptRunner& runner);
    // Where the runner answers.
    std::ostream& out() { return out_; }

private:
    struct Request {
        int id = 0;
        std::deque<std::string> lines;
        std::string answers;
    };
    // Hands the runner's output to the request in hand, and answers it once it is done.
    void collect(const ScriptRunner& runner);

    Answer answer_;
    std::deque<Request> requests_;
    std::ostringstream out_;
};

} // namespace app
