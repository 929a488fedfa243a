#pragma once
// Diagnostics to the console. Tests can take the lines instead (setLogHook) to assert that an
// error was reported.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

void logMessage(std::string_view line);

// Replaces the console sink; an empty hook restores it. Returns the previous hook.
using LogHook = std::function<void(const std::string& line)>;
LogHook setLogHook(LogHook hook);

}  // namespace engine
