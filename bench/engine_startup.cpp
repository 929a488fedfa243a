// Whole-process start-up: the game executable, headless, from exec to its first presented frame
// (it exits right after that frame). Figures only; nothing is asserted.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {
fs::path gameExecutable() {
    // bench_engine_startup lives in <build>/bench/, the game in <build>/.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "blackjack";
}

int runOnce(const fs::path& exe, const std::string& documents) {
    std::vector<std::string> args = {exe.string(), "--headless", "--exit-after-first-frame", "--documents", documents};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void StartupToFirstFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::path exe = gameExecutable();
    if (!fs::exists(exe)) {
        state.SkipWithError(("no game executable at " + exe.string()).c_str());
        return;
    }
    fs::path docs = fs::temp_directory_path() / ("bj-bench-startup-" + std::to_string(getpid())) / "Documents";
    // The first run seeds the documents folder; the measured runs start warm, as every later
    // launch of the app does.
    runOnce(exe, docs.string());
    int failures = 0;
    for (auto _ : state)
        if (runOnce(exe, docs.string()) != 0) ++failures;
    state.counters["failedRuns"] = failures;
    std::error_code ec;
    fs::remove_all(docs.parent_path(), ec);
}
}  // namespace

BENCHMARK(StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK_MAIN();
