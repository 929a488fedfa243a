#include "engine/bitmap_text.h"

#include <cmath>
#include <sstream>

#include "engine/app.h"
#include "engine/display.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/transition.h"
#include "engine/utf8.h"

namespace engine {

namespace {

// key=value fields of one descriptor line; quoted values keep their spaces.
std::map<std::string, std::string> fieldsOf(const std::string& line, std::string& tag) {
    std::map<std::string, std::string> out;
    std::size_t i = line.find(' ');
    tag = line.substr(0, i);
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        std::string value;
        std::size_t j = eq + 1;
        if (j < line.size() && line[j] == '"') {
            ++j;
            while (j < line.size() && line[j] != '"') {
                if (line[j] == '\\' && j + 1 < line.size()) ++j;
                value += line[j++];
            }
            ++j;
        } else {
            while (j < line.size() && line[j] != ' ') value += line[j++];
        }
        out[key] = value;
        i = j;
    }
    return out;
}

bool intField(const std::map<std::string, std::string>& f, const char* key, int& out) {
    auto it = f.find(key);
    if (it == f.end()) return false;
    try {
        std::size_t used = 0;
        out = std::stoi(it->second, &used);
        return used == it->second.size();
    } catch (...) {
        return false;
    }
}

bool withinSheet(int v) { return v >= -MAX_SHEET_SIDE && v <= MAX_SHEET_SIDE; }

// The first glyph whose cell does not lie inside a page of that size.
const BitmapGlyph* glyphOutside(const BMFont& font, int pageWidth, int pageHeight) {
    for (const BitmapGlyph& g : font.glyphs)
        if (!liesInside(g.cell, pageWidth, pageHeight)) return &g;
    return nullptr;
}

std::map<std::string, std::shared_ptr<Charset>>& registry() {
    static std::map<std::string, std::shared_ptr<Charset>> charsets;
    return charsets;
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// A small deterministic generator: the wobble only needs variety, not quality.
double nextUnit(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return double(state >> 8) / double(1u << 24) * 2 - 1;  // -1..1
}

// Starts character i's part of a movement; the last character's end is the movement's end.
void moveCharacter(const GroupPtr& slot, TransitionParams p, const CharMovement& m, std::size_t i,
                   bool last) {
    p.time = m.time;
    p.delay = m.delay + TimeMs(i) * m.charDelay;
    p.easing = m.easing;
    if (last && m.onComplete) {
        auto done = m.onComplete;
        p.onComplete = [done](DisplayObject&) { done(); };
    }
    transition::to(slot, p);
}

}  // namespace

std::optional<BMFont> parseBMFont(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<BMFont> {
        if (error) *error = why;
        return std::nullopt;
    };
    BMFont font;
    bool haveCommon = false, havePage = false;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::string tag;
        auto f = fieldsOf(line, tag);
        if (tag == "info") {
            font.face = f["face"];
            intField(f, "size", font.size);
        } else if (tag == "common") {
            if (!intField(f, "lineHeight", font.lineHeight) || !intField(f, "base", font.base) ||
                !intField(f, "scaleW", font.pageWidth) || !intField(f, "scaleH", font.pageHeight))
                return fail("line " + std::to_string(lineNo) + ": bad common line");
            if (font.pageWidth <= 0 || font.pageHeight <= 0 || font.pageWidth > MAX_SHEET_SIDE ||
                font.pageHeight > MAX_SHEET_SIDE)
                return fail("line " + std::to_string(lineNo) + ": a page of " +
                            std::to_string(font.pageWidth) + " x " +
                            std::to_string(font.pageHeight) + " pixels");
            haveCommon = true;
        } else if (tag == "page") {
            int id = -1;
            if (!intField(f, "id", id) || f["file"].empty()) return fail("bad page line");
            if (id == 0) font.pageFile = f["file"], havePage = true;
        } else if (tag == "char") {
            BitmapGlyph g;
            int id = 0;
            if (!intField(f, "id", id) || id < 0 || !intField(f, "x", g.cell.x) ||
                !intField(f, "y", g.cell.y) || !intField(f, "width", g.cell.width) ||
                !intField(f, "height", g.cell.height) || !intField(f, "xoffset", g.xoffset) ||
                !intField(f, "yoffset", g.yoffset) || !intField(f, "xadvance", g.xadvance))
                return fail("line " + std::to_string(lineNo) + ": bad char line");
            if (g.cell.width < 0 || g.cell.height < 0) return fail("negative glyph size");
            // The offsets are added to in whole numbers (the charset's extra offsets).
            if (!withinSheet(g.xoffset) || !withinSheet(g.yoffset) || !withinSheet(g.xadvance))
                return fail("glyph " + std::to_string(id) + " is placed or advances beyond " +
                            std::to_string(MAX_SHEET_SIDE) + " pixels");
            g.id = std::uint32_t(id);
            font.glyphs.push_back(g);
        } else if (tag == "kerning") {
            int a = 0, b = 0, amount = 0;
            if (!intField(f, "first", a) || !intField(f, "second", b) ||
                !intField(f, "amount", amount))
                return fail("line " + std::to_string(lineNo) + ": bad kerning line");
            font.kerning[{std::uint32_t(a), std::uint32_t(b)}] = amount;
        }
    }
    if (!haveCommon) return fail("no common line");
    if (!havePage) return fail("no page 0");
    if (const BitmapGlyph* g = glyphOutside(font, font.pageWidth, font.pageHeight))
        return fail("glyph " + std::to_string(g->id) + " lies outside its page");
    return font;
}

Charset::Charset(std::string name, BMFont font, ImageSheetPtr sheet, const CharsetOptions& options)
    : name_(std::move(name)),
      font_(std::move(font)),
      sheet_(std::move(sheet)),
      scale_(options.scale) {
    for (BitmapGlyph& g : font_.glyphs) {
        auto extra = options.yOffsets.find(g.id);
        if (extra != options.yOffsets.end()) g.yoffset += extra->second;
        byId_[g.id] = g;
    }
}

const BitmapGlyph* Charset::glyph(std::uint32_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &it->second;
}

int Charset::kerning(std::uint32_t first, std::uint32_t second) const {
    auto it = font_.kerning.find({first, second});
    return it == font_.kerning.end() ? 0 : it->second;
}

namespace bitmap_text {

bool loadCharset(const std::string& name, const std::string& descriptorPath,
                 const CharsetOptions& options) {
    // Charsets hold sheets of one run of the engine.
    if (registry().empty()) onShutdown(unloadCharsets);
    std::optional<std::string> path = pathFor(Folder::Resource, descriptorPath);
    std::optional<std::string> text = path ? readFile(*path) : std::nullopt;
    if (!text) {
        logMessage("bitmap text: cannot read " + descriptorPath);
        return false;
    }
    std::string why;
    std::optional<BMFont> font = parseBMFont(*text, &why);
    if (!font) {
        logMessage("bitmap text: " + descriptorPath + ": " + why);
        return false;
    }
    SheetOptions sheetOptions;
    for (BitmapGlyph& g : font->glyphs) {
        if (g.cell.width == 0 || g.cell.height == 0) continue;
        sheetOptions.frames.push_back(g.cell);
        g.frame = int(sheetOptions.frames.size());
    }
    ImageSheetPtr sheet =
        display::newImageSheet(folderOf(descriptorPath) + font->pageFile, sheetOptions);
    // The page image itself may be smaller than the descriptor says.
    const BitmapGlyph* off =
        sheet->width() > 0 ? glyphOutside(*font, sheet->width(), sheet->height()) : nullptr;
    if (off) {
        logMessage("bitmap text: " + descriptorPath + ": glyph " + std::to_string(off->id) +
                   " lies outside its page " + font->pageFile);
        return false;
    }
    registry()[name] = std::make_shared<Charset>(name, std::move(*font), sheet, options);
    return true;
}

const Charset* charset(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second.get();
}

void unloadCharsets() { registry().clear(); }

}  // namespace bitmap_text

std::vector<std::uint32_t> decodeText(const std::string& text) {
    std::u32string cps = utf8::decode(text);
    return {cps.begin(), cps.end()};
}

BitmapText::BitmapText(const Charset& charset, double spacing)
    : charsetName_(charset.name()), spacing_(spacing) {}

const Charset* BitmapText::charset() const { return bitmap_text::charset(charsetName_); }

void BitmapText::setText(const std::string& text) {
    text_ = text;
    build();
}

void BitmapText::setSpacing(double spacing) {
    spacing_ = spacing;
    build();
}

void BitmapText::setTint(double r, double g, double b) {
    tint_ = Color{r, g, b, 1};
    for (const GroupPtr& slot : slots_)
        if (ObjectPtr img = slot->child(0)) img->fill = *tint_;
}

void BitmapText::clearTint() {
    tint_.reset();
    for (const GroupPtr& slot : slots_)
        if (ObjectPtr img = slot->child(0)) img->fill = Color{};
}

void BitmapText::build() {
    for (const GroupPtr& slot : slots_) slot->removeSelf();
    slots_.clear();
    places_.clear();
    const Charset* cs = charset();
    if (!cs) return;
    double k = cs->scale();
    const BMFont& font = cs->font();
    lineHeight_ = font.lineHeight * k;
    double pen = 0;
    std::uint32_t prev = 0;
    bool any = false;
    for (std::uint32_t cp : utf8::decode(text_)) {
        const BitmapGlyph* g = cs->glyph(cp);
        if (!g && cp == ' ') {
            // Charsets without a space still keep words apart.
            pen += (any ? spacing_ : 0) * k + font.lineHeight * 0.3 * k;
            continue;
        }
        if (!g) continue;
        if (any) pen += (spacing_ + cs->kerning(prev, cp)) * k;
        if (g->frame > 0) {
            GroupPtr slot = display::newGroup(std::static_pointer_cast<Group>(ptr()));
            ImagePtr img = display::newImageRect(slot, cs->sheet(), g->frame, g->cell.width * k,
                                                 g->cell.height * k);
            if (tint_) img->fill = *tint_;
            slot->x = pen + (g->xoffset + g->cell.width / 2.0) * k;
            slot->y = (g->yoffset + g->cell.height / 2.0 - font.lineHeight / 2.0) * k;
            slots_.push_back(slot);
            places_.push_back({slot->x, slot->y});
        }
        pen += g->xadvance * k;
        prev = cp;
        any = true;
    }
    textWidth_ = pen;
    relayout();
}

Point BitmapText::placeShift() const {
    return {-anchorX * textWidth_, (0.5 - anchorY) * lineHeight_};
}

void BitmapText::relayout() {
    // Places are kept relative to the line's left end; the anchor shifts them all.
    Point at = placeShift();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i]->x = places_[i].x + at.x;
        slots_[i]->y = places_[i].y + at.y;
    }
    width = textWidth_;
    height = lineHeight_;
}

void BitmapText::animateIn(const CharMovement& m) {
    relayout();
    if (slots_.empty()) {
        if (m.onComplete) timer::performWithDelay(m.delay + m.time, ptr(), m.onComplete);
        return;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const GroupPtr& slot = slots_[i];
        double px = slot->x, py = slot->y + (i % 2 ? m.zigzag : -m.zigzag);
        transition::cancel(*slot);
        slot->x = px + m.dx;
        slot->y = py + m.dy;
        slot->xScale = slot->yScale = m.scale.value_or(1);
        slot->alpha = m.alpha.value_or(1);
        slot->rotation = m.rotation;
        TransitionParams p;
        p.x = px, p.y = py, p.xScale = 1, p.yScale = 1, p.rotation = 0, p.alpha = 1;
        moveCharacter(slot, p, m, i, i + 1 == slots_.size());
    }
}

void BitmapText::animateOut(const CharMovement& m) {
    if (slots_.empty()) {
        if (m.onComplete) timer::performWithDelay(m.delay + m.time, ptr(), m.onComplete);
        return;
    }
    // An out movement may be asked for while the in movement still runs (a later delay): it
    // leaves that one alone and heads for the characters' places plus its offsets.
    Point at = placeShift();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const GroupPtr& slot = slots_[i];
        TransitionParams p;
        p.x = places_[i].x + at.x + m.dx, p.y = places_[i].y + at.y + m.dy;
        if (m.scale) p.xScale = *m.scale, p.yScale = *m.scale;
        if (m.alpha) p.alpha = *m.alpha;
        if (m.rotation != 0) p.rotation = m.rotation;
        moveCharacter(slot, p, m, i, i + 1 == slots_.size());
    }
}

void BitmapText::wobble(const Wobble& w) {
    stopWobble();
    wobble_ = w;
    wobbleSeed_ = std::uint32_t(reinterpret_cast<std::uintptr_t>(this) >> 4) | 1u;
    wobbleStep();
    auto self = std::weak_ptr<DisplayObject>(ptr());
    wobbleTimer_ = timer::performWithDelay(
        std::max<TimeMs>(w.period, 16), ptr(),
        [self] {
            if (auto s = self.lock()) static_cast<BitmapText&>(*s).wobbleStep();
        },
        timer::FOREVER);
}

void BitmapText::wobbleStep() {
    for (const GroupPtr& slot : slots_) {
        ObjectPtr img = slot->child(0);
        if (!img) continue;
        double s = 1 + wobble_.scale * nextUnit(wobbleSeed_);
        TransitionParams p;
        p.xScale = s, p.yScale = s;
        p.rotation = wobble_.rotation * nextUnit(wobbleSeed_);
        p.y = wobble_.shift * nextUnit(wobbleSeed_);
        p.time = std::max<TimeMs>(wobble_.period, 16);
        p.easing = easing::inOutQuad;
        transition::to(img, p);
    }
}

void BitmapText::stopWobble() {
    if (wobbleTimer_) timer::cancel(wobbleTimer_);
    wobbleTimer_ = {};
}

void BitmapText::markRemoved() {
    stopWobble();
    Group::markRemoved();
}

BitmapTextPtr newBitmapText(const GroupPtr& parent, const std::string& charsetName,
                            const std::string& text, double x, double y, double spacing) {
    const Charset* cs = bitmap_text::charset(charsetName);
    if (!cs) {
        logMessage("bitmap text: no charset " + charsetName);
        return nullptr;
    }
    auto t = std::make_shared<BitmapText>(*cs, spacing);
    t->x = x;
    t->y = y;
    (parent ? parent : display::stage())->insert(t);
    t->setText(text);
    return t;
}

void deleteBitmapText(const BitmapTextPtr& text) {
    if (!text || text->isRemoved()) return;
    text->stopWobble();
    text->removeSelf();
}

}  // namespace engine
