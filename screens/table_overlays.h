#pragma once
// The two overlays the table opens (table/overlays.h): the strategy chart under SCENE_BS_CHART
// and the counting state under SCENE_COUNTING_STATE. registerScreens() registers both.

namespace bj {

void registerChartOverlay();
void registerCountingOverlay();

}  // namespace bj
