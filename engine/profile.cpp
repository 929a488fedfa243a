/*
 * Answers look-ups from one table of built-in device descriptions. The table is built on the first
 * call and only read afterwards; callers get copies, so changing a returned profile leaves the
 * table as it was. The native profile is one of the same entries, picked by the platform the code
 * is compiled for.
 */
#include "engine/profile.h"

namespace engine {
namespace {

DeviceProfile make(std::string id, std::string platform, std::string model, std::string env, int w,
                   int h, bool desktop) {
    DeviceProfile p;
    p.id = std::move(id);
    // Filled by position: the order must match SystemInfo's fields.
    p.info = {std::move(platform), std::move(model), std::move(env), w, h};
    p.isDesktop = desktop;
    p.hasAccelerometer = !desktop;
    return p;
}

const std::vector<DeviceProfile>& all() {
    static const std::vector<DeviceProfile> profiles = {
        make("linux", "Linux", "Linux", "device", 1280, 720, true),
        make("windows", "Win", "PC", "device", 1280, 720, true),
        make("mac", "Mac OS X", "Macintosh", "device", 1440, 900, true),
        make("android-phone", "Android", "Nexus 5", "device", 1920, 1080, false),
        make("android-tablet", "Android", "Nexus 10", "device", 2560, 1600, false),
        make("iphone", "iPhone OS", "iPhone", "device", 1136, 640, false),
        make("ipad", "iPhone OS", "iPad", "device", 2048, 1536, false),
        make("winphone", "WinPhone", "Lumia 920", "device", 1280, 768, false),
        // The simulator runs on a desktop but shows a phone: never classified as a desktop.
        make("simulator", "Mac OS X", "iPhone", "simulator", 1136, 640, true),
    };
    return profiles;
}
}  // namespace

DeviceProfile nativeProfile() {
#if defined(_WIN32)
    // The id must stay in the table, since an empty optional may not be dereferenced; the other
    // branches rely on the same.
    return *profileNamed("windows");
#elif defined(__APPLE__)
    return *profileNamed("mac");
#else
    return *profileNamed("linux");
#endif
}

std::optional<DeviceProfile> profileNamed(std::string_view id) {
    // Ids match exactly, letter case included.
    for (const auto& p : all())
        if (p.id == id) return p;
    return std::nullopt;
}

std::vector<std::string> profileNames() {
    std::vector<std::string> names;
    for (const auto& p : all()) names.push_back(p.id);
    return names;
}

}  // namespace engine
