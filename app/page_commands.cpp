/*
 * Queues requests of script lines and feeds them to the runner one at a time. `take` starts lines
 * until the runner is busy, and `frameDone` lets the line in hand move on. Both pass through
 * `collect`, which moves the shared output stream into the front request, so answers stay in
 * request order.
 */
#include "app/page_commands.hpp"

namespace app {

void PageCommands::add(int id, std::string_view text) {
    Request request{id, {}, {}};
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        request.lines.emplace_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    // An empty text still becomes one empty line, while "a\n" gives just "a".
    if (request.lines.empty()) request.lines.emplace_back();
    requests_.push_back(std::move(request));
}

bool PageCommands::take(ScriptRunner& runner) {
    while (!runner.busy() && !requests_.empty()) {
        Request& request = requests_.front();
        if (!request.lines.empty()) {
            const std::string line = std::move(request.lines.front());
            request.lines.pop_front();
            if (!runner.feed(line)) {
                // `quit`: the rest goes unread, as after a quit on the standard input, and
                // every request is answered with what it got.
                requests_.front().answers += out_.str();
                out_.str({});
                while (!requests_.empty()) {
                    const Request left = std::move(requests_.front());
                    requests_.pop_front();
                    answer_(left.id, left.answers);
                }
                return false;
            }
            collect(runner);
        } else {
            // With no lines left and the runner idle, this removes the request; otherwise the loop
            // would not end.
            collect(runner);
        }
    }
    return true;
}

void PageCommands::frameDone(ScriptRunner& runner) {
    runner.frameDone();
    collect(runner);
}

void PageCommands::collect(const ScriptRunner& runner) {
    if (requests_.empty()) return;
    Request& request = requests_.front();
    request.answers += out_.str();
    out_.str({});
    if (runner.busy() || !request.lines.empty()) return;
    // Taken off the queue before the callback runs, so the callback already finds the next request
    // in front.
    const Request done = std::move(request);
    requests_.pop_front();
    answer_(done.id, done.answers);
}

} // namespace app
