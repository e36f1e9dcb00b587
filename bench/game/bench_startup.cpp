// Start-up of the game: `tvremote --headless --frames 1` on a fresh data directory each run,
// timed from the moment the process is started to the moment its line "first game frame after
// <ms> ms" reaches the pipe (loading the executable and its libraries included), next to the
// figure the app measures itself from main(). Prints the median, fastest and slowest of N runs
// after one untimed warm-up run; fails (exit 1) when a run exits with an error, prints an error
// line or no first-frame line.
//
//   bench_startup [--runs N] [--tvremote PATH]   (N = 20; PATH = this build's tvremote)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kFirstFrame = "first game frame after ";

struct Run {
    bool ok = false;
    double outsideMs = 0;  // process start to the first-frame line
    double insideMs = 0;   // as the app measured it, from main()
    std::string problem;
};

Run RunOnce(const std::string& tvremote) {
    Run run;
    char dirTemplate[] = "/tmp/bench_startup.XXXXXX";
    const char* dataDir = mkdtemp(dirTemplate);
    if (!dataDir) {
        run.problem = "cannot make a data directory";
        return run;
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        run.problem = "cannot make a pipe";
        return run;
    }
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execl(tvremote.c_str(), tvremote.c_str(), "--headless", "--frames", "1", "--data-dir", dataDir,
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    bool seen = false;
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<size_t>(n));
        if (!seen && output.find(kFirstFrame) != std::string::npos) {
            seen = true;
            run.outsideMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::filesystem::remove_all(dataDir);

    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.problem = "exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    } else if (const size_t at = output.find(kFirstFrame); at == std::string::npos) {
        run.problem = "no first-frame line";
    } else if (output.find("ERROR") != std::string::npos) {
        run.problem = "an error line";
    } else {
        run.insideMs = std::atof(output.c_str() + at + std::strlen(kFirstFrame));
        run.ok = true;
    }
    if (!run.ok) run.problem += ":\n" + output;
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 20;
    std::string tvremote = TVR_TVREMOTE_PATH;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--tvremote") && i + 1 < argc)
            tvremote = argv[++i];
        // other arguments (the benchmark library's flags `make bench` passes on) are not ours
    }
    std::vector<double> outside, inside;
    for (int i = 0; i <= runs; ++i) {  // run 0 warms the file cache and is not counted
        const Run run = RunOnce(tvremote);
        if (!run.ok) {
            std::fprintf(stderr, "bench_startup: %s: %s\n", tvremote.c_str(), run.problem.c_str());
            return 1;
        }
        if (i == 0) continue;
        outside.push_back(run.outsideMs);
        inside.push_back(run.insideMs);
    }
    std::printf("bench_startup: tvremote --headless --frames 1 on a fresh data directory, %d runs\n", runs);
    std::printf(
        "  to the first game frame, from process start  median %.1f ms   fastest %.1f   slowest %.1f\n",
        Median(outside), *std::min_element(outside.begin(), outside.end()),
        *std::max_element(outside.begin(), outside.end()));
    std::printf(
        "  to the first game frame, from main()         median %.1f ms   fastest %.1f   slowest %.1f\n",
        Median(inside), *std::min_element(inside.begin(), inside.end()),
        *std::max_element(inside.begin(), inside.end()));
    return 0;
}
