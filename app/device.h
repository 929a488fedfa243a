#pragma once
// Module `device`: classifies the platform once, when the module loads, from
// the engine's system information. The classification is fixed from then on.
#include "app/records.h"
#include "engine/files.h"

namespace bj {

// The classification of one platform, in the order the checks run: the
// simulator is never a desktop; a desktop stops the checks; then Windows Phone;
// then Apple by model name ("iP..."), anything else Android.
DeviceRecord classifyDevice(const engine::SystemInfo& info);

// Module load: sets `device` from the engine's system information.
void loadDevice();

// A desktop that behaves as the Mac desktop does: macOS and Linux.
inline bool isMacLikeDesktop() { return device.isMac || device.isLinux; }

}  // namespace bj
