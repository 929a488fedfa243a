// The real game in a real X server: Xvfb on a display of its own, the game's window clicked with
// xdotool as a player's mouse would. Where the buttons lie is learnt first from the same game run
// headless at the same screen size; then the window is clicked through the menu to the table, a
// chip is bet, dealt and stood on, and the table is left: the game's log must say that the
// bankroll of one played hand was stored. It runs when BJ_X11_SMOKE is set (`./do smoke`), and
// is skipped where Xvfb or xdotool is missing or no X server starts.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/strings.h"
#include "common/msg_box.h"
#include "engine/content_scaling.h"
#include "engine/display.h"
#include "engine/scene.h"
#include "screens/game.h"
#include "screens/main_menu.h"
#include "start/entry.h"
#include "support/harness.h"
#include "table/table_view.h"

extern char** environ;

using namespace bj;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr int SCREEN_W = 1138, SCREEN_H = 640;

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

// A child process that is always ended: SIGTERM, a bounded wait, then SIGKILL.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(); }
    bool start(const std::vector<std::string>& args, const std::vector<std::string>& env,
               const std::string& logFile) {
        std::vector<std::string> args_ = args;
        std::vector<char*> argv, envp;
        for (auto& a : args_) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envs = env;
        for (char** e = environ; *e; ++e) envs.emplace_back(*e);
        for (auto& e : envs) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!logFile.empty()) {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        }
        const int rc = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) pid_ = 0;
        return pid_ > 0;
    }
    bool running() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = 0;
            return false;
        }
        return true;
    }
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 50; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return;
            }
            std::this_thread::sleep_for(20ms);
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
};

// A command's standard output (the commands are built from numbers only).
std::string output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

// One click of the script: at a content point, then a wait for what it starts to play out.
struct ScriptClick {
    std::string what;
    engine::Point at;
    int waitMs;
};

engine::Point centre(harness::Harness& h, const std::string& name) {
    auto o = h.find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? harness::Harness::centreOf(*o) : engine::Point{};
}

// The script, learnt from the game run headless on a fresh documents folder at the same size:
// the places of the buttons and how long the game takes to show each of them, with room to spare
// for a real clock and a software-drawn window.
std::vector<ScriptClick> learnScript() {
    harness::Harness h({.width = SCREEN_W, .height = SCREEN_H, .start = startApp});
    std::vector<ScriptClick> script;
    // Until the object is shown and has come to rest (buttons fly in): the time it took.
    auto waitShown = [&](const std::string& name) {
        const auto from = h.now();
        engine::Point last{-1e9, -1e9};
        int still = 0;
        EXPECT_TRUE(h.updateUntil(2000, [&] {
            auto o = h.find(name);
            if (!o || !h.isShown(name)) return false;
            const engine::Point c = harness::Harness::centreOf(*o);
            still = c.x == last.x && c.y == last.y ? still + 1 : 0;
            last = c;
            return still >= 10;
        })) << name;
        return static_cast<int>(h.now() - from);
    };
    const int toMenu = waitShown("mainMenu.button1");
    script.push_back({"startup", {}, toMenu + 4000});
    script.push_back({"PLAY", centre(h, "mainMenu.button1"), 0});
    h.tap("mainMenu.button1");
    const auto tapped = h.now();
    EXPECT_TRUE(h.updateUntil(300, [&] {
        auto b = h.findAs<MenuButton>("mainMenu.button1");
        return b && b->menuID == "111";
    }));
    waitShown("mainMenu.button1");
    script.back().waitMs = static_cast<int>(h.now() - tapped) + 1500;
    script.push_back({"QUICK GAME", centre(h, "mainMenu.button1"), 0});
    h.tap("mainMenu.button1");
    EXPECT_TRUE(h.updateUntil(500, [] { return Game::current() != nullptr; }));
    // A new player's first visit opens the welcome page over the table.
    script.back().waitMs = waitShown(BUTTON_BACK) + 2500;
    h.advance(1000);
    script.push_back({"close the welcome", centre(h, BUTTON_BACK), 2000});
    h.tap(BUTTON_BACK);
    h.advance(1500);
    script.push_back({"table PLAY", centre(h, "game.play"), 2000});
    h.tap("game.play");
    h.advance(1500);
    script.push_back({"chip 25", centre(h, "game.chip.25"), 1200});
    h.tap("game.chip.25");
    h.advance(800);
    script.push_back({"DEAL", centre(h, "game.deal"), 0});
    h.tap("game.deal");
    // The slide and the four cards' flights, with room for a busy machine.
    const auto dealt = h.now();
    EXPECT_TRUE(h.updateUntil(1000, [] {
        TableView& v = Game::current()->tableView();
        // A decision, the round over at once, or a dealer's ace asking about insurance.
        return v.buttonShown("stand") || v.buttonShown("deal") || isMsgBoxOpen();
    }));
    script.back().waitMs = static_cast<int>(h.now() - dealt) + 4000;
    // A dealer's ace asks about insurance: No. Without a question the click lands on bare felt.
    msgBox("?", "?", [](int) {});
    h.advance(600);
    script.push_back({"no insurance", centre(h, "msgBox.button2"), 1500});
    const engine::Point yes = centre(h, "msgBox.button1");
    closeConfirm();
    h.advance(600);
    script.push_back({"STAND", centre(h, "game.stand"), 7000});
    script.push_back({"menu", centre(h, "game.menu"), 1500});
    h.tap("game.menu");
    h.advance(800);
    script.push_back({"leave", centre(h, "game.menu.1"), 2000});
    // Money still on the table asks whether to leave: Yes.
    script.push_back({"leave anyway", yes, 2000});
    return script;
}

}  // namespace

TEST(RealWindow, MenuToTableBetDealStandAndTheBankrollIsStored) {
    // Its clicks follow timed waits, which a loaded machine can outrun: it runs on request.
    if (!std::getenv("BJ_X11_SMOKE")) GTEST_SKIP() << "runs with BJ_X11_SMOKE=1 (./do smoke)";
    if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "no Xvfb or xdotool here";
    const fs::path game =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "blackjack";
    ASSERT_TRUE(fs::exists(game)) << game;
    const std::vector<ScriptClick> script = learnScript();
    if (HasFailure()) return;

    // The X server picks a free display and writes its number to the pipe.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    Child xvfb;
    const bool started = xvfb.start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     "1280x800x24", "-nolisten", "tcp"},
                                    {}, "/dev/null");  // the pipe's end is inherited
    close(fds[1]);
    std::string display;
    if (started) {
        pollfd p{fds[0], POLLIN, 0};
        for (int waited = 0; waited < 10000 && display.find('\n') == std::string::npos;) {
            if (poll(&p, 1, 200) > 0) {
                char c[16];
                const ssize_t n = read(fds[0], c, sizeof c);
                if (n <= 0) break;
                display.append(c, static_cast<std::size_t>(n));
            } else {
                waited += 200;
            }
        }
    }
    close(fds[0]);
    if (display.empty() || display.find('\n') == std::string::npos)
        GTEST_SKIP() << "no X server could be started";
    display = ":" + display.substr(0, display.find('\n'));

    const fs::path dir = fs::temp_directory_path() / ("bj-x11-smoke-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Documents");
    const std::string log = (dir / "game.log").string();
    Child app;
    ASSERT_TRUE(app.start({game.string(), "--documents", (dir / "Documents").string(), "--size",
                           std::to_string(SCREEN_W) + "x" + std::to_string(SCREEN_H)},
                          {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"},
                          log));
    const std::string xdo = "DISPLAY=" + display + " xdotool ";

    // The game's window, mapped.
    long window = 0;
    for (int i = 0; i < 150 && !window; ++i) {
        std::this_thread::sleep_for(100ms);
        const std::string ids = output(xdo + "search --onlyvisible --name Blackjack 2>/dev/null");
        if (!ids.empty()) window = std::stol(ids);
    }
    ASSERT_NE(window, 0) << "no game window on " << display;
    const std::string geometry =
        output(xdo + "getwindowgeometry --shell " + std::to_string(window));
    std::smatch m;
    int width = 0, height = 0;
    if (std::regex_search(geometry, m, std::regex("WIDTH=(\\d+)"))) width = std::stoi(m[1]);
    if (std::regex_search(geometry, m, std::regex("HEIGHT=(\\d+)"))) height = std::stoi(m[1]);
    ASSERT_GT(width, 0) << geometry;
    ASSERT_GT(height, 0) << geometry;
    // Content units to the window's pixels: the letterboxed content area scaled into it.
    const engine::ContentMetrics metrics =
        engine::computeContentMetrics(SCREEN_W, SCREEN_H, width, height);

    for (const ScriptClick& c : script) {
        ASSERT_TRUE(app.running()) << "the game ended before " << c.what;
        if (c.what != "startup") {
            const int x = static_cast<int>((c.at.x - metrics.screenOriginX) * metrics.scale);
            const int y = static_cast<int>((c.at.y - metrics.screenOriginY) * metrics.scale);
            output(xdo + "mousemove --window " + std::to_string(window) + " " + std::to_string(x) +
                   " " + std::to_string(y) + " click 1");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(c.waitMs));
    }
    app.stop();
    xvfb.stop();

    std::ifstream in(log);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    ASSERT_TRUE(std::regex_search(
        text, m, std::regex("table: bankroll ([0-9.,]+) stored after ([0-9]+) hands")))
        << text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
    EXPECT_EQ(m[2], "1") << "one hand played";
    const double bankroll = std::stod(m[1]);
    EXPECT_GE(bankroll, 950);  // 25 lost, and a rebet left on the box lost with it
    EXPECT_LE(bankroll, 1050);
    fs::remove_all(dir);
}
