// Themes: the parts of the widget sheet, cut into their nine pieces, and the icon sheet, read from
// a theme folder's theme.json.
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/display.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/widget.h"
#include "engine/widget_kit.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<Theme>>& themes() {
    static std::map<std::string, std::shared_ptr<Theme>> all;
    return all;
}
std::shared_ptr<Theme> lastTheme;

}  // namespace

const ThemePart* Theme::part(const std::string& name) const {
    auto it = parts.find(name);
    return it == parts.end() ? nullptr : &it->second;
}

namespace widget_kit {

void forgetThemes() {
    themes().clear();
    lastTheme.reset();
}

}  // namespace widget_kit

namespace widget {

bool loadTheme(const ThemeDefinition& def) {
    widget_kit::forgetAtShutdown();
    std::optional<std::string> path = pathFor(Folder::Resource, def.folder + "/theme.json");
    std::optional<std::string> text = path ? readFile(*path) : std::nullopt;
    if (!text) {
        logMessage("widget: cannot read theme " + def.folder);
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j["parts"].is_object() || !j["widgets"].is_string()) {
        logMessage("widget: bad theme file " + def.folder);
        return false;
    }
    auto theme = std::make_shared<Theme>();
    theme->def = def;
    SheetOptions sheet;
    for (auto& [name, p] : j["parts"].items()) {
        auto four = [&](const char* key, int out[4]) {
            const nlohmann::json& a = p[key];
            if (!a.is_array() || a.size() != 4) return false;
            for (int i = 0; i < 4; ++i) {
                if (!a[std::size_t(i)].is_number_integer() || a[std::size_t(i)].get<int>() < 0)
                    return false;
                out[i] = a[std::size_t(i)].get<int>();
            }
            return true;
        };
        int fr[4], sl[4];
        // A malformed part is left out: widgets that need it draw without it.
        if (!p.is_object() || !four("frame", fr) || !four("slice", sl) || sl[0] + sl[2] > fr[2] ||
            sl[1] + sl[3] > fr[3])
            continue;
        ThemePart part;
        part.frame = {fr[0], fr[1], fr[2], fr[3]};
        part.left = sl[0], part.top = sl[1], part.right = sl[2], part.bottom = sl[3];
        const FrameRect& f = part.frame;
        int xs[4] = {0, part.left, f.width - part.right, f.width};
        int ys[4] = {0, part.top, f.height - part.bottom, f.height};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                int w = xs[c + 1] - xs[c], h = ys[r + 1] - ys[r];
                if (w <= 0 || h <= 0) continue;
                sheet.frames.push_back({f.x + xs[c], f.y + ys[r], w, h});
                part.frames[r * 3 + c] = int(sheet.frames.size());
            }
        theme->parts[name] = part;
    }
    theme->widgets =
        display::newImageSheet(def.folder + "/" + j["widgets"].get<std::string>(), sheet);
    if (j["icons"].is_string() && j["iconCell"].is_number_integer() &&
        j["iconCount"].is_number_integer()) {
        SheetOptions icons;
        icons.frameWidth = icons.frameHeight = j["iconCell"].get<int>();
        icons.numFrames = theme->iconCount = j["iconCount"].get<int>();
        theme->icons =
            display::newImageSheet(def.folder + "/" + j["icons"].get<std::string>(), icons);
    }
    themes()[def.name] = theme;
    lastTheme = theme;
    return true;
}

const Theme* theme(const std::string& name) {
    auto it = themes().find(name);
    return it == themes().end() ? nullptr : it->second.get();
}

const Theme* defaultTheme() { return lastTheme.get(); }

}  // namespace widget
}  // namespace engine
