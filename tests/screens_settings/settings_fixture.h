#pragma once
// The real app headless on a fresh store, opened straight on a screen: what the screen shows,
// what it stored in the working file, and the texts of the message box.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "common/msg_box.h"
#include "engine/bitmap_text.h"
#include "engine/display.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "start/entry.h"
#include "store/db.h"
#include "support/harness.h"

namespace bj::testkit {

// Every text under an object, joined by "|".
inline std::string textsIn(const engine::ObjectPtr& object) {
    std::string text;
    std::function<void(const engine::ObjectPtr&)> walk = [&](const engine::ObjectPtr& o) {
        if (auto t = std::dynamic_pointer_cast<engine::Text>(o)) text += t->text() + "|";
        if (auto b = std::dynamic_pointer_cast<engine::BitmapText>(o)) text += b->text() + "|";
        if (auto g = std::dynamic_pointer_cast<engine::Group>(o))
            for (const auto& child : g->children()) walk(child);
    };
    if (object) walk(object);
    return text;
}

// A value of the working file's SETTINGS table.
inline double storedSetting(int group, int id) {
    sql::Statement select(db, "SELECT Value FROM SETTINGS WHERE GroupID = ?1 AND ID = ?2");
    select.bind(1, group).bind(2, id);
    return select.step() ? select.number(0) : -1;
}

struct AppOptions {
    std::string profile = "linux";
    BuildSwitches build{};
};

class AppTest : public ::testing::Test {
protected:
    void boot(AppOptions options = {}) {
        h = std::make_unique<harness::Harness>(harness::HarnessOptions{
            .profile = options.profile, .start = [build = options.build] { start(build); }});
        ASSERT_TRUE(h->updateUntil(100, [] { return !engine::scene::isChanging(); }));
        h->advance(16);  // the first frame, and what start-up leaves until after it
    }
    void show(engine::SceneId id) {
        engine::scene::gotoScene(id);
        h->advance(50);
        ASSERT_EQ(engine::scene::currentScene(), id);
    }
    void tapAndSettle(const std::string& name, engine::TimeMs ms = 100) {
        ASSERT_TRUE(h->tap(name)) << name;
        h->advance(ms);
    }
    void back() {
        ASSERT_TRUE(h->tap(BUTTON_BACK));
        h->advance(400);
        ASSERT_EQ(engine::scene::currentScene(), SCENE_MAIN_MENU);
    }
    bool savingShown() const {
        return textsIn(engine::display::stage()).find("SAVING") != std::string::npos;
    }
    std::string messageBox() const { return textsIn(h->find(MSGBOX)); }
    void closeMessageBox() {
        closeConfirm();
        h->advance(600);
    }
    std::unique_ptr<harness::Harness> h;
};

}  // namespace bj::testkit
