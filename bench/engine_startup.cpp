// Whole-process start-up: the game executable, headless, from exec to its first presented frame.
// The game logs a line when that frame is shown and then quits; the clock stops at the line, so
// the shutdown that follows (closing the audio device waits for its thread) is not counted.
// Figures only; nothing is asserted.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/app.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
fs::path gameExecutable() {
    // bench_engine_startup lives in <build>/bench/, the game in <build>/.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "blackjack";
}

// Seconds from spawning the game to its first-frame line; nothing when it fails or never says so.
std::optional<double> runOnce(const fs::path& exe, const std::string& documents) {
    std::vector<std::string> args = {exe.string(), "--headless", "--exit-after-first-frame",
                                     "--documents", documents};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    auto start = Clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::optional<double> seconds;
    if (FILE* log = fdopen(pipeEnds[0], "r")) {
        char line[4096];
        while (std::fgets(line, sizeof line, log))
            if (!seconds && std::string(line).starts_with(engine::FIRST_FRAME_LINE))
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::fclose(log);
    } else {
        close(pipeEnds[0]);
    }
    if (spawned != 0) return std::nullopt;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return seconds;
}

void StartupToFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::path exe = gameExecutable();
    if (!fs::exists(exe)) {
        state.SkipWithError(("no game executable at " + exe.string()).c_str());
        return;
    }
    fs::path docs =
        fs::temp_directory_path() / ("bj-bench-startup-" + std::to_string(getpid())) / "Documents";
    // The first run seeds the documents folder; the measured runs start warm, as every later
    // launch of the app does.
    runOnce(exe, docs.string());
    int failures = 0;
    for (auto _ : state) {
        auto seconds = runOnce(exe, docs.string());
        if (!seconds) ++failures;
        state.SetIterationTime(seconds.value_or(0));
    }
    state.counters["failedRuns"] = failures;
    std::error_code ec;
    fs::remove_all(docs.parent_path(), ec);
}
}  // namespace

BENCHMARK(StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK_MAIN();
