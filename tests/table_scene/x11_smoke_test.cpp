// The real game in a real X server: Xvfb on a display of its own, the game's window clicked with
// xdotool as a player's mouse would. The same game run headless at the same screen size first
// learns where each button lies and how it looks at rest; the real window is then clicked only once
// it shows that button as learnt (read back with XGetImage), so a slow machine only makes the run
// slower. It runs when BJ_X11_SMOKE is set (`./do smoke`). Through the menu to the table, a chip is
// bet, dealt and stood on, and the table is left: the game's log must say that the bankroll of one
// played hand was stored. Skipped where Xvfb or xdotool is missing or no X server starts.
// With BJ_IDLE_SECONDS set (bench/idle_cpu.sh), the table left alone between rounds is measured
// on the way: the game's CPU time over that many seconds, threads included, is printed.

#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/names.h"
#include "common/msg_box.h"
#include "engine/display.h"
#include "engine/scene.h"
#include "screens/game.h"
#include "screens/main_menu.h"
#include "start/entry.h"
#include "support/harness.h"
#include "table/table_view.h"

// Last: Xlib defines macros (None, Bool, Status) that the headers above must not see.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

using namespace bj;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The window is opened at the screen size, so content units are the window's pixels.
constexpr int SCREEN_W = 1138, SCREEN_H = 640;
// How long one state may take to show; a loaded machine draws slowly, a stuck one fails here.
constexpr auto STATE_TIMEOUT = 20s;
constexpr auto POLL = 100ms;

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
    pid_t pid() const { return pid_; }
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
        for (int i = 0; i < 25; ++i) {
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

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// A rectangle of pixels, RGB.
struct Picture {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<unsigned char> rgb;
};

// The share of pixels that differ clearly (any channel by more than 48) between the picture and
// the same-sized rectangle at (dx, dy) inside a larger one. Renderers blend edges a little
// differently; a moved, faded or relabelled button differs a lot.
double difference(const Picture& wide, int dx, int dy, const Picture& p) {
    std::size_t off = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const unsigned char* a = &p.rgb[std::size_t((y * p.w + x) * 3)];
            const unsigned char* b = &wide.rgb[std::size_t(((y + dy) * wide.w + x + dx) * 3)];
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(a[c]) - int(b[c])) > 48) {
                    ++off;
                    break;
                }
        }
    return double(off) / double(p.w * p.h);
}
// A button can rest a pixel or two off where the headless run put it.
constexpr int SLACK = 3;
constexpr double SAME = 0.12;

void writePpm(const Picture& p, const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << p.w << " " << p.h << "\n255\n";
    out.write(reinterpret_cast<const char*>(p.rgb.data()), std::streamsize(p.rgb.size()));
}

// What one click waits for: a button at rest, as the headless run showed it.
struct Look {
    std::string what;
    engine::Point at;  // where to click, in window pixels
    Picture picture;   // the button's rectangle as it should look
};

// The headless screen as drawn now.
std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> screenShot(harness::Harness& h,
                                                                const fs::path& dir) {
    const std::string file = h.capture((dir / "headless.png").string());
    SDL_Surface* loaded = file.empty() ? nullptr : IMG_Load(file.c_str());
    SDL_Surface* rgb =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    return {rgb, SDL_FreeSurface};
}

// The middle of the object's rectangle on the headless screen: its caption, clear of edges that
// differ from run to run (a chip's stripes turn, the felt around it shows through).
Look lookOf(harness::Harness& h, const fs::path& dir, const std::string& name,
            const std::string& what) {
    Look look{what, {}, {}};
    auto o = h.find(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return look;
    look.at = harness::Harness::centreOf(*o);
    const engine::Bounds b = o->contentBounds();
    Picture& p = look.picture;
    p.x = std::max(SLACK, int(b.xMin + b.width() / 4));
    p.y = std::max(SLACK, int(b.yMin + b.height() / 4));
    p.w = std::min(SCREEN_W - SLACK, int(b.xMax - b.width() / 4)) - p.x;
    p.h = std::min(SCREEN_H - SLACK, int(b.yMax - b.height() / 4)) - p.y;
    auto shot = screenShot(h, dir);
    EXPECT_TRUE(shot && shot->w == SCREEN_W && shot->h == SCREEN_H && p.w > 0 && p.h > 0)
        << name << " " << (shot ? shot->w : -1) << "x" << (shot ? shot->h : -1) << " " << p.x << ","
        << p.y << " " << p.w << "x" << p.h;
    if (!shot || shot->w != SCREEN_W || shot->h != SCREEN_H || p.w <= 0 || p.h <= 0) return look;
    const auto* px = static_cast<const unsigned char*>(shot->pixels);
    for (int y = p.y; y < p.y + p.h; ++y)
        p.rgb.insert(p.rgb.end(), px + y * shot->pitch + p.x * 3,
                     px + y * shot->pitch + (p.x + p.w) * 3);
    return look;
}

// Until the object is shown on the screen and has come to rest (buttons fly in and fade).
void waitAtRest(harness::Harness& h, const std::string& name) {
    engine::Point last{-1e9, -1e9};
    int still = 0;
    EXPECT_TRUE(h.updateUntil(2000, [&] {
        auto o = h.find(name);
        if (!o || !h.isShown(name)) return false;
        const engine::Bounds b = o->contentBounds();  // some wait off the screen to fly in
        if (b.xMin < 0 || b.yMin < 0 || b.xMax > SCREEN_W || b.yMax > SCREEN_H) return false;
        const engine::Point c = harness::Harness::centreOf(*o);
        still = c.x == last.x && c.y == last.y ? still + 1 : 0;
        last = c;
        return still >= 30;
    })) << name;
}

// The buttons of the run, learnt from the game run headless on a fresh documents folder.
struct Script {
    Look play, quickGame, closeWelcome, tablePlay, chip, deal, no, stand, dealAgain, menu, leave,
        yes;
};

Script learnScript(const fs::path& dir) {
    harness::Harness h({.width = SCREEN_W, .height = SCREEN_H, .start = startApp});
    Script s;
    auto at = [&](const std::string& name, const std::string& what) {
        waitAtRest(h, name);
        return lookOf(h, dir, name, what);
    };
    // Taps until the tap takes: a button can be at rest before the game takes taps again (for
    // half a second after a page or question closes).
    auto tapUntil = [&](const std::string& name, const std::function<bool()>& taken) {
        bool ok = false;
        for (int i = 0; i < 5 && !ok; ++i) {
            h.tap(name);
            ok = h.updateUntil(100, taken);
        }
        EXPECT_TRUE(ok) << name;
    };
    auto table = [] { return &Game::current()->tableView(); };
    s.play = at("mainMenu.button1", "PLAY");
    h.tap("mainMenu.button1");
    EXPECT_TRUE(h.updateUntil(300, [&] {
        auto b = h.findAs<MenuButton>("mainMenu.button1");
        return b && b->menuID == "111";
    }));
    s.quickGame = at("mainMenu.button1", "QUICK GAME");
    h.tap("mainMenu.button1");
    EXPECT_TRUE(h.updateUntil(500, [] { return Game::current() != nullptr; }));
    // A new player's first visit opens the welcome page over the table.
    s.closeWelcome = at(BUTTON_BACK, "close the welcome");
    tapUntil(BUTTON_BACK, [&] { return !h.isShown(BUTTON_BACK); });
    s.tablePlay = at("game.play", "table PLAY");
    tapUntil("game.play", [&] { return !table()->buttonShown("play"); });
    s.chip = at("game.chip.25", "chip 25");
    tapUntil("game.chip.25", [&] { return table()->buttonShown("deal"); });
    s.deal = at("game.deal", "DEAL");
    // A dealer's ace asks about insurance; every question has its buttons in the same places.
    msgBox("?", "?", [](int) {});
    s.no = at("msgBox.button2", "no insurance");
    // Money still on the table asks whether to leave: Yes.
    s.yes = lookOf(h, dir, "msgBox.button1", "leave anyway");
    closeConfirm();
    // Deals until a hand waits for a decision (a blackjack ends the round at once).
    for (int round = 0; round < 20 && s.stand.picture.rgb.empty(); ++round) {
        tapUntil("game.deal", [&] { return !table()->buttonShown("deal"); });
        EXPECT_TRUE(h.updateUntil(2000, [&] {
            return table()->buttonShown("stand") || table()->buttonShown("deal") || isMsgBoxOpen();
        }));
        if (isMsgBoxOpen()) {
            tapUntil("msgBox.button2", [] { return !isMsgBoxOpen(); });
            --round;
            continue;
        }
        if (table()->buttonShown("stand")) s.stand = at("game.stand", "STAND");
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_FALSE(s.stand.picture.rgb.empty()) << "no hand to stand on";
    tapUntil("game.stand", [&] { return !table()->buttonShown("stand"); });
    EXPECT_TRUE(h.updateUntil(2000, [&] { return table()->buttonShown("deal"); }));
    // Over, the round offers DEAL again, in the corner.
    s.dealAgain = at("game.deal", "DEAL again");
    s.menu = at("game.menu", "menu");
    tapUntil("game.menu", [&] { return h.isShown("game.menu.1"); });
    s.leave = at("game.menu.1", "leave");
    tapUntil("game.menu.1", [&] { return isMsgBoxOpen() || h.logContains("stored after"); });
    return s;
}

// The game's window on an X display, read back and clicked.
class GameWindow {
public:
    GameWindow(Display* x, long id, std::string xdotool)
        : x_(x), id_(id), xdo_(std::move(xdotool)) {}

    Picture read(const Picture& like) const {
        Picture p{like.x, like.y, like.w, like.h, {}};
        XImage* img = XGetImage(x_, Drawable(id_), like.x, like.y, unsigned(like.w),
                                unsigned(like.h), AllPlanes, ZPixmap);
        if (!img) return p;
        p.rgb.reserve(std::size_t(like.w * like.h * 3));
        auto channel = [](unsigned long px, unsigned long mask) {
            if (!mask) return (unsigned char)0;
            int shift = 0;
            while (!((mask >> shift) & 1)) ++shift;
            const unsigned long v = (px & mask) >> shift, max = mask >> shift;
            return (unsigned char)(v * 255 / max);
        };
        for (int y = 0; y < like.h; ++y)
            for (int x = 0; x < like.w; ++x) {
                const unsigned long px = XGetPixel(img, x, y);
                p.rgb.push_back(channel(px, img->red_mask));
                p.rgb.push_back(channel(px, img->green_mask));
                p.rgb.push_back(channel(px, img->blue_mask));
            }
        XDestroyImage(img);
        return p;
    }
    // Whether the picture shows within a few pixels of its place.
    bool shows(const Look& l) const {
        const Picture& p = l.picture;
        const Picture wide = read({p.x - SLACK, p.y - SLACK, p.w + 2 * SLACK, p.h + 2 * SLACK, {}});
        if (wide.rgb.size() != std::size_t(wide.w * wide.h * 3) || p.rgb.empty()) return false;
        for (int dy = 0; dy <= 2 * SLACK; ++dy)
            for (int dx = 0; dx <= 2 * SLACK; ++dx)
                if (difference(wide, dx, dy, p) < SAME) return true;
        return false;
    }
    void click(const Look& l) const {
        output(xdo_ + "mousemove --window " + std::to_string(id_) + " " +
               std::to_string(int(l.at.x)) + " " + std::to_string(int(l.at.y)) + " click 1");
    }

private:
    Display* x_;
    long id_;
    std::string xdo_;
};

}  // namespace

TEST(RealWindow, MenuToTableBetDealStandAndTheBankrollIsStored) {
    // Not yet proven steady on a loaded machine: it runs on request.
    if (!std::getenv("BJ_X11_SMOKE")) GTEST_SKIP() << "runs with BJ_X11_SMOKE=1 (./do smoke)";
    if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "no Xvfb or xdotool here";
    const fs::path game =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "blackjack";
    ASSERT_TRUE(fs::exists(game)) << game;
    const fs::path dir = fs::temp_directory_path() / ("bj-x11-smoke-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Documents");
    const Script script = learnScript(dir);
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
    std::unique_ptr<Display, int (*)(Display*)> x(XOpenDisplay(display.c_str()), XCloseDisplay);
    if (!x) GTEST_SKIP() << "no X server could be opened on " << display;

    const std::string log = (dir / "game.log").string();
    Child app;
    ASSERT_TRUE(app.start({game.string(), "--documents", (dir / "Documents").string(), "--size",
                           std::to_string(SCREEN_W) + "x" + std::to_string(SCREEN_H)},
                          {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"},
                          log));
    const std::string xdo = "DISPLAY=" + display + " xdotool ";

    // The game's window, mapped.
    long id = 0;
    for (int i = 0; i < 200 && !id; ++i) {
        std::this_thread::sleep_for(POLL);
        const std::string ids = output(xdo + "search --onlyvisible --name Blackjack 2>/dev/null");
        if (!ids.empty()) id = std::stol(ids);
    }
    ASSERT_NE(id, 0) << "no game window on " << display;
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(x.get(), Window(id), &attributes));
    ASSERT_EQ(attributes.width, SCREEN_W);
    ASSERT_EQ(attributes.height, SCREEN_H);
    const GameWindow window(x.get(), id, xdo);

    // Polls until one of the looks shows (its index), or the game ends or the time runs out (-1).
    auto waitFor = [&](std::initializer_list<const Look*> looks,
                       const std::function<bool()>& orElse = {}) -> int {
        const auto until = std::chrono::steady_clock::now() + STATE_TIMEOUT;
        while (std::chrono::steady_clock::now() < until && app.running()) {
            int i = 0;
            for (const Look* l : looks) {
                if (window.shows(*l)) return i;
                ++i;
            }
            if (orElse && orElse()) return i;
            std::this_thread::sleep_for(POLL);
        }
        writePpm(window.read({0, 0, SCREEN_W, SCREEN_H, {}}), dir / "window.ppm");
        for (const Look* l : looks) {
            writePpm(l->picture, dir / (l->what + ".expected.ppm"));
            writePpm(window.read(l->picture), dir / (l->what + ".window.ppm"));
        }
        return -1;
    };
    auto gone = [&](const Look& l) { return [&window, p = &l] { return !window.shows(*p); }; };
    // The share of a core the game takes while left alone (a figure for the bench, not a check).
    auto measureIdle = [&](const char* what) {
        const char* seconds = std::getenv("BJ_IDLE_SECONDS");
        if (!seconds || std::atoi(seconds) <= 0) return;
        auto ticks = [&] {
            std::ifstream stat("/proc/" + std::to_string(app.pid()) + "/stat");
            std::string line;
            std::getline(stat, line);
            // Past the command's closing parenthesis: state is field 3, utime and stime 14, 15.
            std::istringstream fields(line.substr(line.rfind(')') + 2));
            std::string f;
            long total = 0;
            for (int i = 3; i <= 15 && fields >> f; ++i)
                if (i >= 14) total += std::stol(f);
            return total;
        };
        std::this_thread::sleep_for(3s);  // the result's movements in place
        const long t0 = ticks();
        std::this_thread::sleep_for(std::chrono::seconds(std::atoi(seconds)));
        const long t1 = ticks();
        std::printf("window     %s idle CPU %6.2f %% of a core (%ld ticks in %d s)\n", what,
                    100.0 * double(t1 - t0) / double(sysconf(_SC_CLK_TCK)) / std::atoi(seconds),
                    t1 - t0, std::atoi(seconds));
        std::fflush(stdout);
    };
    // Clicks once the look shows; again if it still shows after a while (a tap the game ignored,
    // as it does for half a second after a question closes), until done.
    auto step = [&](const Look& l, const std::function<bool()>& done) {
        if (waitFor({&l}) != 0) return false;
        const auto until = std::chrono::steady_clock::now() + STATE_TIMEOUT;
        while (std::chrono::steady_clock::now() < until && app.running()) {
            window.click(l);
            for (int i = 0; i < 25; ++i) {
                if (done()) return true;
                std::this_thread::sleep_for(POLL);
            }
            if (!window.shows(l)) break;
        }
        return done() || waitFor({}, done) == 0;
    };
    const std::string text = [&] {
        auto failed = [&](const std::string& what) {
            ADD_FAILURE() << "the window did not show " << what << " (pictures in " << dir << ")";
            return fileText(log);
        };
        // The menu's cards land at random slants and their captions sway: the game's log says
        // when a level's cards have landed.
        const auto levels = [&](std::size_t n) {
            return [&, n] {
                const std::string text = fileText(log);
                std::size_t count = 0;
                for (auto at = text.find("main menu: level "); at != std::string::npos;
                     at = text.find("main menu: level ", at + 1))
                    ++count;
                return count >= n;
            };
        };
        auto menuStep = [&](const Look& l, std::size_t level, const std::function<bool()>& done) {
            if (waitFor({}, levels(level)) != 0) return false;
            window.click(l);
            return waitFor({}, done) == 0;
        };
        if (!menuStep(script.play, 1, levels(2))) return failed("PLAY");
        if (!menuStep(script.quickGame, 2, [&] { return window.shows(script.closeWelcome); }))
            return failed("QUICK GAME");
        if (!step(script.closeWelcome, gone(script.closeWelcome))) return failed("the welcome");
        if (!step(script.tablePlay, gone(script.tablePlay))) return failed("table PLAY");
        // The chip stays where it is: done once DEAL shows.
        if (waitFor({&script.chip}) != 0) return failed("chip 25");
        window.click(script.chip);
        if (!step(script.deal, gone(script.deal))) return failed("DEAL");
        // The deal ends at a decision, at the insurance question or with the round over.
        for (;;) {
            const int shown = waitFor({&script.stand, &script.no, &script.dealAgain});
            if (shown < 0) return failed("STAND, insurance or DEAL after the deal");
            if (shown == 0) {
                if (!step(script.stand, gone(script.stand))) return failed("STAND");
                if (waitFor({&script.dealAgain}) != 0) return failed("DEAL after the round");
                break;
            }
            if (shown == 1 && !step(script.no, gone(script.no))) return failed("insurance");
            if (shown == 2) break;
        }
        measureIdle("table between rounds");
        if (!step(script.menu, [&] { return window.shows(script.leave); }))
            return failed("the in-game menu");
        const auto stored = [&] { return fileText(log).find("stored after") != std::string::npos; };
        if (!step(script.leave, [&] { return window.shows(script.yes) || stored(); }))
            return failed("leave");
        if (!stored() && !step(script.yes, stored)) return failed("the leave question");
        return fileText(log);
    }();
    app.stop();
    x.reset();  // before its server goes: Xlib ends the process on a lost connection
    xvfb.stop();
    if (HasFailure()) {
        ADD_FAILURE() << text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
        return;
    }

    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        text, m, std::regex("table: bankroll ([0-9.,]+) stored after ([0-9]+) hands")))
        << text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
    EXPECT_EQ(m[2], "1") << "one hand played";
    const double bankroll = std::stod(m[1]);
    // The table opens with 10 on the box; with the chip 35 is lost, or won up to 3 to 2.
    EXPECT_GE(bankroll, 1000 - 35);
    EXPECT_LE(bankroll, 1000 + 35 * 1.5);
    fs::remove_all(dir);
}
