#pragma once

#include <cstdio>
#include <string>

namespace tvr::testing {

// What a shell command printed on its standard output, and its exit status as pclose gives it
// (-1 when the command could not be started).
struct CommandOutput {
    std::string out;
    int status = -1;
};

inline CommandOutput RunCommand(const std::string& command) {
    CommandOutput result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.out += buffer;
    result.status = ::pclose(pipe);
    return result;
}

}  // namespace tvr::testing
