/*
 * Hands each line to the installed hook, else to stderr.
 */
#include "engine/log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {
LogHook& hook() {
    static LogHook h;
    return h;
}
}  // namespace

void logMessage(std::string_view line) {
    if (auto& h = hook()) {
        h(std::string(line));
        return;
    }
    // The precision bounds the read, since a string_view need not end in a null.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogHook setLogHook(LogHook h) { return std::exchange(hook(), std::move(h)); }

}  // namespace engine
