#pragma once
// The display configuration's metrics as the app's screens read them: the
// engine fixes the content area (640 or 960 on one side, the screen's ratio on
// the other, letterboxed); this copies it into Global once at start.
#include "app/records.h"
#include "engine/content_scaling.h"

namespace bj {

// The design width every layout is drawn for; sc scales it to the content width.
inline constexpr double DESIGN_WIDTH = 960;

// Fills the screen fields of a Global record from the content area.
void setScreenMetrics(GlobalRecord& global, const engine::ContentMetrics& metrics);

// Global's screen fields from the engine's current content area.
void readDisplayMetrics();

}  // namespace bj
