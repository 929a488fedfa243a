#include "app/settings.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/setting_ids.h"
#include "engine/files.h"
#include "engine/log.h"

namespace bj {

namespace {

using Values = std::map<std::string, std::string, std::less<>>;

struct Store {
    bool loaded = false;
    Values files;      // resource file, then documents file on top
    Values overrides;  // overrideSetting, above everything
};

Store& store() {
    static Store s;
    return s;
}

// The file's members, or nothing with what is wrong with it. The parser's own message is never
// passed on: it quotes the text it read, which may be a key.
std::optional<nlohmann::json> readObject(const std::string& text, std::string& wrong) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        wrong = "is empty";
        return std::nullopt;
    }
    try {
        nlohmann::json doc = nlohmann::json::parse(text);
        if (doc.is_object()) return doc;
        wrong = "is not a JSON object";
    } catch (const nlohmann::json::parse_error& e) {
        if (std::string_view(e.what()).find("ill-formed UTF-8") != std::string_view::npos)
            wrong = "is not valid UTF-8";
        else
            wrong = "is not valid JSON (at byte " + std::to_string(e.byte) + ")";
    } catch (const nlohmann::json::out_of_range&) {
        wrong = "holds a number too large to read";
    } catch (const nlohmann::json::exception&) {
        wrong = "cannot be read as JSON";
    }
    return std::nullopt;
}

// Adds the string and number members of one file; anything else is skipped. A missing file is
// no news; one that cannot be used is logged with what is wrong. Only the file name, the count
// and the keys of skipped members reach the log, never a value.
void mergeFile(engine::Folder folder, Values& into) {
    const auto path = engine::pathFor(folder, SETTINGS_FILE);
    if (!path) return;
    std::error_code ec;
    if (!std::filesystem::exists(*path, ec)) return;
    std::string wrong;
    const std::optional<std::string> text = engine::readFile(*path, &wrong);
    const std::optional<nlohmann::json> doc =
        text ? readObject(*text, wrong) : std::optional<nlohmann::json>();
    if (!doc) {
        engine::logMessage("settings: " + *path + " " + wrong + "; ignored");
        return;
    }
    int taken = 0;
    for (const auto& [key, value] : doc->items()) {
        if (value.is_string()) {
            into[key] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            into[key] = value.dump();
        } else {
            engine::logMessage("settings: " + *path + ": key " + key + " is not a text; ignored");
            continue;
        }
        ++taken;
    }
    engine::logMessage("settings: " + std::to_string(taken) + " values from " + *path);
}

void load() {
    Store& s = store();
    s.files.clear();
    s.overrides.clear();
    mergeFile(engine::Folder::Resource, s.files);
    mergeFile(engine::Folder::Documents, s.files);
    s.loaded = true;
}

std::optional<std::string> fromEnvironment(std::string_view key) {
    const std::string name = std::string(SETTINGS_ENV_PREFIX) + std::string(key);
    if (const char* v = std::getenv(name.c_str())) return std::string(v);
    return std::nullopt;
}

bool isAbsoluteUrl(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

std::optional<std::string> findSetting(std::string_view key) {
    Store& s = store();
    if (!s.loaded) load();
    if (auto it = s.overrides.find(key); it != s.overrides.end()) return it->second;
    if (auto env = fromEnvironment(key)) return env;
    if (auto it = s.files.find(key); it != s.files.end()) return it->second;
    return std::nullopt;
}

std::string setting(std::string_view key) { return findSetting(key).value_or(std::string()); }

std::string serverUrl(std::string_view endpointKey) {
    const std::string endpoint = setting(endpointKey);
    if (endpoint.empty() || isAbsoluteUrl(endpoint)) return endpoint;
    std::string base = setting(GAME_SERVER_URL);
    if (!base.empty() && base.back() != '/') base += '/';
    return base + (endpoint.front() == '/' ? endpoint.substr(1) : endpoint);
}

std::string storePage(int storeCode) {
    static const std::map<int, std::string_view> keys{
        {STORE_GOOGLE_PLAY, "STORE_PAGE_GOOGLE_PLAY"}, {STORE_SLIDE_ME, "STORE_PAGE_SLIDE_ME"},
        {STORE_TSTORE, "STORE_PAGE_TSTORE"},           {STORE_APPLE, "STORE_PAGE_APPLE"},
        {STORE_BLACKBERRY, "STORE_PAGE_BLACKBERRY"},   {STORE_NABI, "STORE_PAGE_NABI"},
        {STORE_AMAZON, "STORE_PAGE_AMAZON"},           {STORE_SAMSUNG, "STORE_PAGE_SAMSUNG"}};
    const auto it = keys.find(storeCode);
    return it == keys.end() ? std::string() : setting(it->second);
}

void reloadSettings() { load(); }

void overrideSetting(std::string_view key, std::string value) {
    Store& s = store();
    if (!s.loaded) load();
    s.overrides.insert_or_assign(std::string(key), std::move(value));
}

}  // namespace bj
