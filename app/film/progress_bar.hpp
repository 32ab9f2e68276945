#pragma once
// A bar that fills on one terminal line while a long job runs; on anything but a terminal (a
// log, a pipe) it stays silent and only the closing line is printed.

#include <iosfwd>
#include <string>

namespace app {

class ProgressBar {
public:
    ProgressBar(std::ostream& out, bool terminal, int total, std::string unit);
    // `done` of the total; redrawn only when what it shows changes.
    void update(int done);
    // Ends the bar's line with a closing message.
    void finish(const std::string& message);

private:
    std::ostream& out_;
    bool terminal_;
    int total_;
    std::string unit_;
    std::string shown_;
};

} // namespace app
