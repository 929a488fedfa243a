/*
 * Turns a concrete settings screen's row table into a form, adds the scroll hint on entry and
 * saves on back. Subclasses supply rows() and may react in changed(), which the form calls with
 * the row's name.
 */
#include "common/overlays.h"
#include "screens/settings_screens.h"

namespace bj {

SettingsScreen::SettingsScreen(SettingsSpec spec)
    : Screen({.title = spec.title,
              .help = spec.help,
              .backdrop = Backdrop::Tiles,
              .parent = {SCENE_MAIN_MENU, ANIM_FADE, spec.fadeBack}}),
      settings_(std::move(spec)) {}

void SettingsScreen::build() {
    // rows() is virtual, so it is called here and not in the constructor, where the subclass's
    // override is not yet reachable.
    std::vector<SettingsRow> table = rows();
    Form& f = addForm({.rows = int(table.size()),
                       .store = settings_.store,
                       .event = settings_.event,
                       .onChange = [this](const std::string& row) { changed(row); }});
    // visit selects the form's add overload for the type each row really holds.
    for (const SettingsRow& row : table) std::visit([&f](const auto& r) { f.add(r); }, row);
}

// The hint lies in the view: it goes with the screen.
void SettingsScreen::entered() { printScroll(0, "SCROLL FOR MORE", 0.65, view()); }

void SettingsScreen::onBack() {
    form().saveIfChanged();
    leave();
}

}  // namespace bj
