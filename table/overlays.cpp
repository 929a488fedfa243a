/*
 * Opens the table's overlays and holds, in one shared slot, the round and closing callback they
 * read.
 */
#include "table/overlays.h"

#include "app/scene_ids.h"
#include "engine/scene.h"

namespace bj {

namespace {
TableOverlaySubject subject;

void show(engine::SceneId id, RoundEngine& round, std::function<void()> onClosed) {
    // Filled before the overlay opens, so its screen finds this round; only the round's address is
    // kept.
    subject = {&round, std::move(onClosed)};
    engine::scene::showOverlay(id, {.effect = ANIM_FADE, .time = 300});
}
}  // namespace

void showStrategyChart(RoundEngine& round, std::function<void()> onClosed) {
    show(SCENE_BS_CHART, round, std::move(onClosed));
}

void showCountingState(RoundEngine& round, std::function<void()> onClosed) {
    show(SCENE_COUNTING_STATE, round, std::move(onClosed));
}

const TableOverlaySubject& tableOverlaySubject() { return subject; }

}  // namespace bj
