#pragma once
// The whole app booted headless on the manual clock for the sharing and promotion tests, with
// the phone's popups scripted and every address the app opens recorded (the browser, the mail
// and SMS composers).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/records.h"
#include "engine/native.h"
#include "engine/network.h"
#include "engine/scene.h"
#include "engine/sdk.h"
#include "start/entry.h"
#include "store/db.h"
#include "store/stored_tables.h"
#include "support/harness.h"
#include "support/popups_fake.h"

namespace bj::test {

class PromotionTest : public ::testing::Test {
protected:
    void boot(const std::string& profile, int width = 0, int height = 0) {
        h.reset();
        h = std::make_unique<harness::Harness>(harness::HarnessOptions{
            .profile = profile, .width = width, .height = height, .start = [] {
                resetAppState();
                startApp();
            }});
        h->settle();
        h->advance(50);
        popups = std::make_shared<ScriptedPopups>();
        engine::native::setPhonePopups(popups);
        engine::native::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return opens;
        });
        engine::forceNetworkStatus(true);
    }
    void TearDown() override {
        h.reset();
        closeDB();
        engine::forceNetworkStatus(std::nullopt);
        engine::sdk::uninstallAll();
    }
    // Moves to a screen and lets its transition end.
    void go(engine::SceneId id) {
        engine::scene::gotoScene(id);
        h->advance(400);
    }

    std::unique_ptr<harness::Harness> h;
    std::shared_ptr<ScriptedPopups> popups;
    std::vector<std::string> opened;
    bool opens = true;  // what the browser port answers
};

}  // namespace bj::test
