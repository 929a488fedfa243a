#pragma once
// Device profiles: what the platform answers about itself (platform name, model, environment,
// screen size). The machine's own answers by default; command-line flags and the test harness
// can pretend to be another device so every platform's behaviour can be tried here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files.h"

namespace engine {

struct DeviceProfile {
    std::string id;  // "linux", "android-phone", ...
    SystemInfo info;
    bool hasAccelerometer = false;
    bool isDesktop = false;  // windowed, mouse and keyboard
};

// The profile of the machine this runs on.
DeviceProfile nativeProfile();
// Built-in profiles: "linux", "windows", "mac", "android-phone", "android-tablet", "iphone",
// "ipad", "winphone", "simulator" (an iPhone in the simulator).
std::optional<DeviceProfile> profileNamed(std::string_view id);
std::vector<std::string> profileNames();

}  // namespace engine
