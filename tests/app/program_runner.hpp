#pragma once
// Runs the real program (RIFFHOUSE_BINARY) with arguments and collects what it prints.

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace testing_support {

struct ProgramRun {
    int status = -1;
    std::string out; // stdout and stderr together
};

inline ProgramRun runProgram(const std::string& args) {
    const std::string command = std::string("'") + RIFFHOUSE_BINARY + "' " + args + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        run.out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

} // namespace testing_support
