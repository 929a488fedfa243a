/*
 * Sorts the running platform into flags by a chain of early returns; loadDevice stores the outcome
 * in the shared record that isMacLikeDesktop reads.
 */
#include "app/device.h"

namespace bj {

DeviceRecord classifyDevice(const engine::SystemInfo& info) {
    DeviceRecord d;
    d.isSimulator = info.environment == "simulator";
    // A simulator reporting "Win" or "Mac OS X" skips these desktop tests and ends with
    // isSimulator plus one phone flag.
    if (info.environment == "device") {
        if (info.platformName == "Win") {
            d.isWindows = d.isDesktop = true;
            return d;
        }
        if (info.platformName == "Mac OS X") {
            d.isMac = d.isDesktop = true;
            return d;
        }
        if (info.platformName == "Linux") {
            d.isLinux = d.isDesktop = true;
            return d;
        }
    }
    if (info.platformName == "WinPhone") {
        d.isWindowsPhone = true;
        return d;
    }
    if (info.model.starts_with("iP")) {
        d.isApple = true;
    } else {
        d.isAndroid = true;
    }
    return d;
}

void loadDevice() { device = classifyDevice(engine::systemInfo()); }

}  // namespace bj
