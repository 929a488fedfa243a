// The loopback game server as a program: game_server --port N --db FILE [--grant-coins ID N].
// It listens on 127.0.0.1 only and runs until interrupted (Ctrl-C).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "server/game_server.h"

namespace {

// Exit code 2 marks a malformed command line, while failures at run time exit with 1.
int usage() {
    std::fprintf(stderr,
                 "usage: game_server --port N --db FILE   (N 0: any free port)\n"
                 "       game_server --db FILE --grant-coins PLAYER_ID COINS\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string database, grantTo;
    int port = -1;
    long long coins = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option given last, without its value, matches no branch below and ends in usage.
        bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            port = std::atoi(argv[++i]);
        } else if (arg == "--db" && hasValue) {
            database = argv[++i];
        } else if (arg == "--grant-coins" && i + 2 < argc) {
            grantTo = argv[++i];
            coins = std::atoll(argv[++i]);
        } else {
            return usage();
        }
    }
    // A port left at -1 means --port was not given, which is accepted only for a grant: --db F
    // --grant-coins P 50 passes, --db F alone does not.
    if (database.empty() || (grantTo.empty() && (port < 0 || port > 65535))) return usage();

    try {
        bj::server::GameServer server(database);
        if (!grantTo.empty()) {
            if (!server.grantCoins(grantTo, coins)) {
                std::fprintf(stderr, "game_server: no player %s, or coins not 1 to 1000000000\n",
                             grantTo.c_str());
                return 1;
            }
            std::printf("game_server: %lld promo coins granted to %s\n", coins, grantTo.c_str());
            return 0;
        }
        // Ctrl-C and SIGTERM are taken by this thread; the server runs on its own.
        sigset_t stopSignals;
        // Block the signals before start(), because a new thread inherits its creator's mask. With
        // them unblocked in the server's thread, Ctrl-C would end the process by default action
        // and stop() would not run.
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
        if (server.bind(port) < 0) {
            std::fprintf(stderr, "game_server: port %d on 127.0.0.1 is taken\n", port);
            return 1;
        }
        server.start();
        // With --port 0 the number is known only after bind, so it is read back from the server.
        std::printf("game_server: listening on http://127.0.0.1:%d/ (database %s)\n", server.port(),
                    database.c_str());
        // Stdout into a pipe or file is buffered, and the wait below would hold the line back
        // until exit.
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
        std::printf("game_server: stopped\n");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "game_server: %s\n", error.what());
        return 1;
    }
    return 0;
}
