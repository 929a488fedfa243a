// Start-up on a documents folder the player's disk or a hand edit has spoiled: a settings file
// that cannot be read is logged and ignored, a store that takes no writes is told once, and in
// both the main menu opens and the game goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/settings.h"
#include "app/texts.h"
#include "engine/files.h"
#include "engine/scene.h"
#include "screens/game.h"
#include "start/entry.h"
#include "support/harness.h"
#include "support/read_only.h"
#include "support/shown.h"
#include "table/round.h"

namespace bj {
namespace {

namespace fs = std::filesystem;

class SpoiledDocuments : public ::testing::Test {
protected:
    // Boots the app after prepare(documents folder) has run, as a start on that folder finds it.
    void boot(const std::function<void(const fs::path&)>& prepare) {
        app_.reset();
        harness::HarnessOptions options;
        options.start = [prepare] {
            prepare(engine::folderPath(engine::Folder::Documents));
            reloadSettings();
            resetAppState();
            start();
        };
        app_ = std::make_unique<harness::Harness>(options);
        app_->settle();
        app_->advance(50);
    }
    bool menuShown() {
        return app_->updateUntil(300,
                                 [] { return engine::scene::currentScene() == SCENE_MAIN_MENU; });
    }
    void TearDown() override {
        readOnly_.release();
        app_.reset();
        reloadSettings();
    }

    std::unique_ptr<harness::Harness> app_;
    test::ReadOnly readOnly_;
};

TEST_F(SpoiledDocuments, ASettingsFileThatCannotBeReadIsLoggedAndTheMenuOpens) {
    struct Case {
        const char* what;
        std::string content;  // none for the folder
        std::string said;
    };
    const std::string tooLarge = "holds a number too large to read; ignored";
    const Case cases[] = {
        {"an address past a double", R"({"GAME_SERVER_URL": 1e999})", tooLarge},
        {"nothing but such a number", "1e999", tooLarge},
        {"one deep inside", R"({"A": [1, {"b": -1e400}]})", tooLarge},
        {"four hundred digits", "{\"KEY\": " + std::string(400, '9') + "}", tooLarge},
        {"not JSON", R"({"GAME_SERVER_URL": )", "is not valid JSON (at byte 21); ignored"},
        {"a list", "[1, 2]", "is not a JSON object; ignored"},
        {"Latin-1", "{\"A\": \"Zo\xEB\"}", "is not valid UTF-8; ignored"},
        {"a folder", "", "is a folder; ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boot([&c](const fs::path& documents) {
            if (std::string(c.what) == "a folder")
                fs::create_directories(documents / SETTINGS_FILE);
            else
                std::ofstream(documents / SETTINGS_FILE, std::ios::binary) << c.content;
        });
        ASSERT_TRUE(menuShown());
        const std::string file = (fs::path(app_->documentsDir()) / SETTINGS_FILE).string();
        EXPECT_TRUE(app_->logContains("settings: " + file + " " + c.said));
        // The resource file's defaults stand; the store was made and read.
        EXPECT_NE(setting(GAME_SERVER_URL).find("127.0.0.1"), std::string::npos);
        EXPECT_EQ(info[INFO_BANKROLL], 1000);
        EXPECT_TRUE(fs::exists(fs::path(app_->documentsDir()) / DB_NAME));
        EXPECT_TRUE(test::takeAlerts(*app_).empty());
    }
}

// A store that takes no writes: the player is told once, in the app's words, that progress cannot
// be saved, and the game goes on; later saves that fail say nothing more.
TEST_F(SpoiledDocuments, AStoreThatTakesNoWritesIsToldOnceAndPlayGoesOn) {
    struct Case {
        const char* what;
        std::function<bool(const fs::path&)> spoil;  // false: this machine cannot do it
    };
    const auto copySeed = [](const fs::path& documents) {
        fs::copy_file(*engine::pathFor(engine::Folder::Resource, DB_INIT), documents / DB_NAME);
    };
    const Case cases[] = {
        {"a folder in the store's place",
         [](const fs::path& documents) { return fs::create_directories(documents / DB_NAME); }},
        {"a read-only store",
         [&](const fs::path& documents) {
             copySeed(documents);
             return readOnly_.make(documents / DB_NAME);
         }},
        {"a read-only folder",
         [&](const fs::path& documents) {
             copySeed(documents);
             return readOnly_.make(documents);
         }},
    };
    bool captured = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool spoiled = false;
        boot([&](const fs::path& documents) { spoiled = c.spoil(documents); });
        if (!spoiled) {
            std::cout << "skipped here, nothing makes a file refuse root's writes: " << c.what
                      << "\n";
            readOnly_.release();
            continue;
        }
        ASSERT_TRUE(menuShown());
        app_->advance(8000);  // the menu's intro is over
        if (!captured) {
            ASSERT_FALSE(app_->capture("store_cannot_save.png").empty());
            captured = true;
        }
        EXPECT_EQ(test::takeAlerts(*app_),
                  (std::vector<test::Shown>{{CANNOT_SAVE_TITLE, CANNOT_SAVE}}));
        EXPECT_EQ(info[INFO_BANKROLL], 1000);

        // More saves that fail: the leave and the return of the app, a changed setting.
        app_->suspend();
        app_->advance(100);
        app_->resume();
        app_->advance(500);
        EXPECT_TRUE(test::takeAlerts(*app_).empty());
        EXPECT_EQ(engine::scene::currentScene(), SCENE_MAIN_MENU);
        EXPECT_TRUE(app_->logContains("the store cannot be written; progress is not saved"));

        // The table opens on the rules read and plays; leaving it saves nothing and says nothing.
        engine::scene::gotoScene(SCENE_GAME);
        ASSERT_TRUE(app_->updateUntil(200, [] { return Game::current() != nullptr; }));
        app_->advance(2000);
        EXPECT_EQ(Game::current()->round().state().minBet, 10);
        EXPECT_EQ(Game::current()->round().state().bankroll, 1000);
        engine::scene::gotoScene(SCENE_MAIN_MENU);
        ASSERT_TRUE(app_->updateUntil(300, [] { return Game::current() == nullptr; }));
        app_->advance(1000);
        EXPECT_TRUE(test::takeAlerts(*app_).empty());
        readOnly_.release();
    }
}

}  // namespace
}  // namespace bj
