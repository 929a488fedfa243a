// The settings file: the resource file's defaults, the documents file over it,
// environment variables over both, and values that never reach the log.
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/names.h"
#include "app/setting_ids.h"
#include "app/settings.h"
#include "engine/files.h"
#include "engine/log.h"
#include "wire/operations.h"

namespace bj {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary root with a docs and a res folder, and the engine's folders
// point there, so a settings.json can be written on either side. The tests write the files, call
// reloadSettings(), then read through setting(), findSetting() or serverUrl(). Settings, folders
// and environment variables belong to the whole process, so TearDown puts them back.
class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, the counter the tests
        // within one: bj_settings_4711_0, then bj_settings_4711_1.
        static std::atomic<int> n{0};
        root_ = fs::path(::testing::TempDir()) /
                ("bj_settings_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        // Process ids come round again, so a folder left by an aborted run may bear this name.
        fs::remove_all(root_);
        fs::create_directories(root_ / "docs");
        fs::create_directories(root_ / "res");
        engine::files::configureFolders({(root_ / "docs").string(), "", (root_ / "res").string()});
    }
    // The order matters: variables and folders are reset before the reload, so that it picks up
    // nothing of this test, and the files go last.
    void TearDown() override {
        ::unsetenv("BJ_KEY_A");
        ::unsetenv("BJ_GAME_SERVER_URL");
        engine::files::configureFolders({});
        reloadSettings();
        fs::remove_all(root_);
    }
    // Replaces the folder's settings file. The temporary stream closes at the end of the
    // statement, so the text is written out before a reload follows.
    void write(const char* folder, const std::string& text) {
        std::ofstream(root_ / folder / "settings.json") << text;
    }

    fs::path root_;
};

TEST_F(SettingsFiles, LaterSourcesWin) {
    // KEY_A stands in every source, KEY_B in both files and KEY_C in one, so each expectation
    // below proves one step of the precedence. KEY_N is a JSON number and is read back as text.
    write("res", R"({"KEY_A": "resource", "KEY_B": "resource", "KEY_C": "resource", "KEY_N": 42})");
    write("docs", R"({"KEY_A": "documents", "KEY_B": "documents"})");
    ::setenv("BJ_KEY_A", "environment", 1);
    reloadSettings();
    EXPECT_EQ(setting("KEY_A"), "environment");
    EXPECT_EQ(setting("KEY_B"), "documents");
    EXPECT_EQ(setting("KEY_C"), "resource");
    EXPECT_EQ(setting("KEY_N"), "42");
    EXPECT_EQ(setting("MISSING"), "");
    EXPECT_FALSE(findSetting("MISSING").has_value());

    // An override outranks even the environment variable, which is still set.
    overrideSetting("KEY_A", "override");
    EXPECT_EQ(setting("KEY_A"), "override");
    // A reload reads the files again and forgets the overrides.
    reloadSettings();
    EXPECT_EQ(setting("KEY_A"), "environment");
}

TEST_F(SettingsFiles, ABrokenDocumentsFileLeavesTheDefaults) {
    write("res", R"({"KEY_A": "resource", "KEY_B": {"nested": 1}})");
    write("docs", "{ this is not json");
    reloadSettings();
    EXPECT_EQ(setting("KEY_A"), "resource");
    // A value that is no text or number is skipped.
    EXPECT_FALSE(findSetting("KEY_B").has_value());
}

TEST_F(SettingsFiles, ValuesNeverReachTheLog) {
    // Both values contain "secret-value", so one search catches either of them in a line.
    write("res", R"({"MASTER_KEY": "resource-secret-value"})");
    write("docs", R"({"MASTER_KEY": "documents-secret-value", "BROKEN": ["x"]})");
    std::vector<std::string> lines;
    // The hook refers to the local list, so the previous one must be back before the test ends.
    auto previous = engine::setLogHook([&](const std::string& line) { lines.push_back(line); });
    reloadSettings();
    EXPECT_EQ(setting(MASTER_KEY), "documents-secret-value");
    engine::setLogHook(previous);
    // With no line captured, the loop below would pass without checking anything.
    ASSERT_FALSE(lines.empty());
    for (const std::string& l : lines) EXPECT_EQ(l.find("secret-value"), std::string::npos) << l;
}

// A settings file that cannot be used is ignored with a line that says what is wrong with it,
// and still no value of it reaches the log.
TEST_F(SettingsFiles, AnUnusableFileIsLoggedForWhatIsWrong) {
    struct Case {
        const char* what;
        std::string content;  // ignored for the folder
        std::string said;
    };
    // Byte positions count from 1: in the "not JSON" case the s of secret is byte 12. 1e999 and
    // the 400 digits are valid JSON grammar but exceed a double's largest value, about 1.8e308,
    // hence a message of their own. The broken sequence is the first two bytes of a three-byte
    // character.
    const std::vector<Case> cases = {
        {"empty", "", "is empty"},
        {"only blanks", " \n\t\n", "is empty"},
        {"Latin-1 text", "{\"KEY_A\": \"secret Zo\xEB\"}", "is not valid UTF-8"},
        {"a broken sequence", "{\"KEY_A\": \"secret \xE2\x82\"}", "is not valid UTF-8"},
        {"a folder", "", "is a folder"},
        {"not JSON", "{ \"KEY_A\": secret", "is not valid JSON (at byte 12)"},
        {"an array", "[\"secret\"]", "is not a JSON object"},
        {"a number past a double", "{\"GAME_SERVER_URL\": 1e999}",
         "holds a number too large to read"},
        {"only such a number", "1e999", "holds a number too large to read"},
        {"a long row of digits", "{\"KEY_A\": -" + std::string(400, '9') + "}",
         "holds a number too large to read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left a file or a folder here; remove_all takes either, and a
        // folder would keep write() from opening its file.
        fs::remove_all(root_ / "docs" / "settings.json");
        if (std::string(c.what) == "a folder")
            fs::create_directories(root_ / "docs" / "settings.json");
        else
            write("docs", c.content);
        std::vector<std::string> lines;
        // Only lines naming the documents folder count, so anything logged about the resource
        // folder, which has no file here, cannot upset the expected single line.
        auto previous = engine::setLogHook([&](const std::string& line) {
            if (line.find("docs") != std::string::npos) lines.push_back(line);
        });
        reloadSettings();
        // Looked up while the hook is in place: a line logged by the lookup would also break the
        // count.
        setting("KEY_A");
        engine::setLogHook(previous);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("settings.json " + c.said + "; ignored"), std::string::npos)
            << lines[0];
        EXPECT_EQ(lines[0].find("secret"), std::string::npos) << lines[0];
    }
}

TEST_F(SettingsFiles, EndpointsJoinTheGameServerAddress) {
    // The server address has no closing slash, and only one of the two paths has a leading one;
    // both must join with exactly one. An entry that is a full address is returned unchanged.
    write(
        "res",
        R"({"GAME_SERVER_URL": "http://127.0.0.1:9000/game", "PHP_URL_GET_PARAMS": "getParams.php",
                     "PHP_URL_SCORE_GAME": "/scoreGame.php", "PHP_URL_ELO": "http://127.0.0.1:9001/elo.php"})");
    reloadSettings();
    EXPECT_EQ(serverUrl(PHP_URL_GET_PARAMS), "http://127.0.0.1:9000/game/getParams.php");
    EXPECT_EQ(serverUrl(PHP_URL_SCORE_GAME), "http://127.0.0.1:9000/game/scoreGame.php");
    EXPECT_EQ(serverUrl(PHP_URL_ELO), "http://127.0.0.1:9001/elo.php");
    // An operation without an entry gives empty text, not the bare server address.
    EXPECT_EQ(serverUrl(PHP_URL_DISCO_GAME), "");
    EXPECT_EQ(storePage(STORE_APPLE), "");
    EXPECT_EQ(storePage(99), "");
    // A test points the app at its own server through the environment.
    ::setenv("BJ_GAME_SERVER_URL", "http://127.0.0.1:9100/", 1);
    // The variable counts without a reload, and its closing slash is not doubled.
    EXPECT_EQ(serverUrl(PHP_URL_GET_PARAMS), "http://127.0.0.1:9100/getParams.php");
}

// The shipped defaults: every address is on this machine, and every key the
// app reads is present.
TEST(ShippedSettings, AddressesStayOnLoopbackAndKeysArePresent) {
    // Parsed straight from the source tree, past the settings loader, so environment variables and
    // overrides cannot colour the result.
    std::ifstream in(std::string(BJ_SOURCE_DIR) + "/settings.json");
    ASSERT_TRUE(in);
    const auto doc = nlohmann::json::parse(in);
    ASSERT_TRUE(doc.is_object());
    for (const auto& [key, value] : doc.items()) {
        ASSERT_TRUE(value.is_string()) << key;
        const std::string v = value.get<std::string>();
        // Plain paths are let through here; they are joined to the server address.
        if (v.starts_with("http")) {
            EXPECT_TRUE(v.starts_with("http://127.0.0.1")) << key << " " << v;
        }
    }
    const std::vector<std::string> keys{std::string(GAME_SERVER_URL),
                                        PHP_URL_GET_PARAMS,
                                        PHP_URL_SCORE_GAME,
                                        PHP_URL_DISCO_GAME,
                                        HTML_URL,
                                        ORVANE_URL,
                                        PRODUCT_PAGE_URL,
                                        MASTER_KEY,
                                        FB_ID_KEY,
                                        std::string(RANDOM_SEQUENCE_URL),
                                        std::string(REACHABILITY_URL),
                                        std::string(ANALYTICS_KEY),
                                        std::string(PARSE_APP_ID),
                                        std::string(PARSE_REST_KEY),
                                        std::string(APPLE_APP_ID)};
    for (const std::string& key : keys) {
        // Must come first: indexing a const JSON object with a missing key is undefined behaviour.
        ASSERT_TRUE(doc.contains(key)) << key;
        EXPECT_FALSE(doc[key].get<std::string>().empty()) << key;
    }
    // Each game-server operation's address is its own path on the game server.
    wire::forEachOperation([&](auto op) {
        // The argument serves only for its type, which carries the endpoint. A failed ASSERT
        // leaves just this call of the lambda, so the remaining operations are still checked.
        const wire::Endpoint& endpoint = decltype(op)::endpoint;
        const std::string key(endpoint.addressKey);
        ASSERT_TRUE(doc.contains(key)) << key;
        EXPECT_EQ(doc[key].get<std::string>(), endpoint.path) << key;
    });
    const std::string analytics = doc["ANALYTICS_KEY"];
    EXPECT_EQ(analytics.size(), 20u);
    // The casts matter because isupper and isdigit are undefined for negative char values.
    for (char c : analytics)
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)) ||
                    std::isdigit(static_cast<unsigned char>(c)));
}

}  // namespace
}  // namespace bj
