// Themes: the parts of the widget sheet, cut into their nine pieces, and the icon sheet, read from
// a theme folder's theme.json.
#include <cstdint>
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

// A whole number from lowest (0 or more) to MAX_SHEET_SIDE, or nothing. It is compared before
// any narrowing to int; an unsigned number too large for int64 comes out negative and is refused.
std::optional<int> sheetNumber(const nlohmann::json& v, int lowest) {
    if (!v.is_number_integer()) return std::nullopt;
    std::int64_t n = v.get<std::int64_t>();
    if (n < lowest || n > MAX_SHEET_SIDE) return std::nullopt;
    return int(n);
}

// A part from its frame and slice insets on a sheet of that size (0 x 0: its size is unknown);
// nothing, and a log line, when it is malformed or does not lie inside the sheet.
std::optional<ThemePart> partOf(const nlohmann::json& p, int sheetWidth, int sheetHeight,
                                const std::string& name) {
    auto refuse = [&](const std::string& why) -> std::optional<ThemePart> {
        logMessage("widget: theme part " + name + " left out: " + why);
        return std::nullopt;
    };
    int fr[4], sl[4];
    auto four = [&](const char* key, int out[4]) {
        auto it = p.find(key);
        if (it == p.end() || !it->is_array() || it->size() != 4) return false;
        const nlohmann::json& a = *it;
        for (std::size_t i = 0; i < 4; ++i) {
            std::optional<int> n = sheetNumber(a[i], 0);
            if (!n) return false;
            out[i] = *n;
        }
        return true;
    };
    if (!p.is_object() || !four("frame", fr) || !four("slice", sl))
        return refuse("it needs a frame and a slice of four whole numbers each, from 0 to " +
                      std::to_string(MAX_SHEET_SIDE));
    if (sl[0] + sl[2] > fr[2] || sl[1] + sl[3] > fr[3])
        return refuse("its slice insets are wider or taller than its frame");
    ThemePart part;
    part.frame = {fr[0], fr[1], fr[2], fr[3]};
    part.left = sl[0], part.top = sl[1], part.right = sl[2], part.bottom = sl[3];
    if (sheetWidth > 0 && !liesInside(part.frame, sheetWidth, sheetHeight))
        return refuse("its frame lies outside the " + std::to_string(sheetWidth) + " x " +
                      std::to_string(sheetHeight) + " sheet");
    return part;
}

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
    // The sheet's size first: every part must lie inside it (when it cannot be read, nothing of
    // it is drawn anyway).
    ImageSheetPtr plain =
        display::newImageSheet(def.folder + "/" + j["widgets"].get<std::string>(), {});
    SheetOptions sheet;
    for (auto& [name, p] : j["parts"].items()) {
        std::optional<ThemePart> part = partOf(p, plain->width(), plain->height(), name);
        if (!part) continue;  // widgets that need it draw without it
        const FrameRect& f = part->frame;
        int xs[4] = {0, part->left, f.width - part->right, f.width};
        int ys[4] = {0, part->top, f.height - part->bottom, f.height};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                int w = xs[c + 1] - xs[c], h = ys[r + 1] - ys[r];
                if (w <= 0 || h <= 0) continue;
                sheet.frames.push_back({f.x + xs[c], f.y + ys[r], w, h});
                part->frames[r * 3 + c] = int(sheet.frames.size());
            }
        theme->parts[name] = *part;
    }
    theme->widgets =
        std::make_shared<ImageSheet>(plain->path(), sheet, plain->width(), plain->height());
    if (j["icons"].is_string()) {
        std::optional<int> cell = sheetNumber(j["iconCell"], 1),
                           count = sheetNumber(j["iconCount"], 0);
        if (cell && count) {
            SheetOptions icons;
            icons.frameWidth = icons.frameHeight = *cell;
            icons.numFrames = theme->iconCount = *count;
            theme->icons =
                display::newImageSheet(def.folder + "/" + j["icons"].get<std::string>(), icons);
        } else {
            logMessage("widget: theme icons of " + def.folder + " left out: iconCell (1 to " +
                       std::to_string(MAX_SHEET_SIDE) + ") and iconCount (0 to " +
                       std::to_string(MAX_SHEET_SIDE) + ") must be whole numbers");
        }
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
