#include "engine/display.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/log.h"
#include "engine/renderer.h"

namespace engine {

namespace {
bool isDrawn(const DisplayObject& o) { return o.isVisible && o.alpha > 0; }
}  // namespace

namespace display {
namespace {
// Drawing only what changed. Before a frame that has changes, the objects that draw pixels of
// their own (every one but groups) are measured in drawing order: each one's print (its own
// fingerprint, where it lands, its alpha and its clip) and the output pixels it covers. An
// object whose print is the one the screen shows keeps its pixels without being asked; the
// others are drawn in measuring mode, which only collects the pixels they would touch and what
// they would draw there. A picture whose draw is the one the screen shows (it moved, grew or
// turned by less than a pixel shows) keeps its pixels too. What changed is then the pixels of
// every object that appeared, went or changed, before and after.
struct Leaf {
    std::uint64_t serial, print;
    SDL_Rect box;
    std::uint64_t drawn;  // what it draws, as SDL draws it
};
bool measuringLeaves = false;
std::vector<Leaf> shownLeaves, measuredLeaves;  // what the screen shows / the frame to come
std::unordered_map<std::uint64_t, std::size_t> shownIndex;  // serial -> index in shownLeaves
std::vector<char> matched;                                  // of shownLeaves, met again
std::vector<SDL_Rect> damage;
std::size_t nextShown = 0;  // where the next leaf is expected in shownLeaves
std::ptrdiff_t lastMatched = -1;
bool reordered = false;
bool shownValid = false;

void measureLeaf(Renderer& r, const DisplayObject& o, const Affine& m, double a) {
    Fingerprint p;
    o.fingerprint(p);
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty, a}) p.add(v);
    SDL_Rect clip{0, 0, 0, 0};
    if (SDL_RenderIsClipEnabled(r.sdl())) SDL_RenderGetClipRect(r.sdl(), &clip);
    Fingerprint clipPrint;
    for (int v : {clip.x, clip.y, clip.w, clip.h}) {
        p.add(std::uint64_t(std::uint32_t(v)));
        clipPrint.add(std::uint64_t(std::uint32_t(v)));
    }
    std::uint64_t print = p.value();
    std::ptrdiff_t at = -1;
    if (nextShown < shownLeaves.size() && shownLeaves[nextShown].serial == o.serial()) {
        at = std::ptrdiff_t(nextShown);
    } else if (auto it = shownIndex.find(o.serial()); it != shownIndex.end()) {
        at = std::ptrdiff_t(it->second);
    }
    if (at >= 0) {
        matched[std::size_t(at)] = 1;
        if (at < lastMatched) reordered = true;
        lastMatched = at;
        nextShown = std::size_t(at) + 1;
        const Leaf& before = shownLeaves[std::size_t(at)];
        if (before.print == print) {
            measuredLeaves.push_back(before);
            return;
        }
    }
    r.resetMeasured();
    o.draw(r, m, a);
    clipPrint.add(r.drawnPrint());
    Leaf now{o.serial(), print, r.measured(), clipPrint.value()};
    // A picture's pixels follow from its draw alone (its texture is its own while it shows it).
    if (at >= 0 && shownLeaves[std::size_t(at)].drawn == now.drawn &&
        dynamic_cast<const Image*>(&o)) {
        measuredLeaves.push_back(now);
        return;
    }
    if (at >= 0) damage.push_back(shownLeaves[std::size_t(at)].box);
    measuredLeaves.push_back(now);
    damage.push_back(now.box);
}
}  // namespace
}  // namespace display

void Group::draw(Renderer& r, const Affine& m, double a) const {
    for (const auto& c : children_) {
        if (!isDrawn(*c)) continue;
        Affine cm = m * c->localTransform();
        double ca = a * std::min(c->alpha, 1.0);
        if (display::measuringLeaves && !c->isGroup())
            display::measureLeaf(r, *c, cm, ca);
        else
            c->draw(r, cm, ca);
    }
}

void Group::fingerprint(Fingerprint& p) const {
    DisplayObject::fingerprint(p);
    p.add(std::uint64_t(children_.size()));
    for (const auto& c : children_) {
        if (isDrawn(*c))
            c->fingerprint(p);
        else
            p.add(std::uint64_t(0));  // hidden: only its place counts
    }
}

namespace display {
namespace {
ContentMetrics contentMetrics;
GroupPtr theStage;
Color background{0, 0, 0, 1};
std::int64_t presented = 0;
double presentedShare = 1;
bool everyFrame = true;
std::optional<std::uint64_t> presentedPrint;  // none: the screen needs drawing

// A name inside the base folder, or an absolute path that already lies inside one of the app's
// folders; anything else is refused, so a name from outside can never pick another file.
std::string resolve(const std::string& file, Folder base) {
    if (!file.empty() && file.front() == '/') {
        std::string clean = std::filesystem::path(file).lexically_normal().string();
        for (Folder f : {Folder::Documents, Folder::Temporary, Folder::Resource}) {
            const std::string& dir = folderPath(f);
            if (!dir.empty() && clean.size() > dir.size() &&
                clean.compare(0, dir.size(), dir) == 0 && clean[dir.size()] == '/')
                return clean;
        }
    } else if (auto p = pathFor(base, file)) {
        return *p;
    }
    logMessage("refused image path: " + file);
    return "";
}

bool isShipped(const std::string& path) {
    const std::string& resources = folderPath(Folder::Resource);
    return path.size() > resources.size() && path.compare(0, resources.size(), resources) == 0 &&
           path[resources.size()] == '/';
}

// The texture of a resolved path, kept until the renderer closes (the app's resources, and image
// sheets). A picture from outside the app's resources is checked before it is decoded: a refused
// one stays a placeholder that draws nothing.
const CachedTexture* textureOf(const std::string& path) {
    if (path.empty()) return nullptr;
    std::string why;
    if (!isShipped(path) && !checkPicture(path, &why)) {
        logMessage("refused picture " + path + ": " + why);
        return nullptr;
    }
    return renderer().texture(path);
}

// Pictures from outside the app's resources (downloads in the documents or temporary folder):
// checked before they are decoded, decoded once per version of the file (a download may write a
// file again), and held by the images that show them. The cache keeps the ones not shown within
// OUTSIDE_PICTURE_BUDGET, so a server cannot fill the memory with pictures that come and go.
struct OutsidePicture {
    std::shared_ptr<SDL_Texture> texture;
    int width = 0, height = 0;
    std::filesystem::file_time_type written;
    std::uintmax_t fileSize = 0;
    std::uint64_t lastUse = 0;
};
std::map<std::string, OutsidePicture> outsidePictures;
std::uint64_t outsideUses = 0;

std::size_t pixelBytes(const OutsidePicture& p) {
    return std::size_t(p.width) * std::size_t(p.height) * 4;
}

// Drops the least recently used pictures the cache alone keeps, until it fits its budget.
void trimOutsidePictures() {
    for (;;) {
        std::size_t kept = 0;
        auto oldest = outsidePictures.end();
        for (auto it = outsidePictures.begin(); it != outsidePictures.end(); ++it) {
            if (it->second.texture.use_count() > 1) continue;  // shown: the stage pays for it
            kept += pixelBytes(it->second);
            if (oldest == outsidePictures.end() || it->second.lastUse < oldest->second.lastUse)
                oldest = it;
        }
        if (kept <= OUTSIDE_PICTURE_BUDGET || oldest == outsidePictures.end()) return;
        outsidePictures.erase(oldest);
    }
}

const OutsidePicture* outsidePicture(const std::string& path, int maxSide) {
    std::error_code error;
    std::filesystem::file_time_type written = std::filesystem::last_write_time(path, error);
    std::uintmax_t fileSize = error ? 0 : std::filesystem::file_size(path, error);
    auto it = outsidePictures.find(path);
    if (it != outsidePictures.end() &&
        (error || it->second.written != written || it->second.fileSize != fileSize)) {
        outsidePictures.erase(it);
        it = outsidePictures.end();
    }
    if (error) {
        logMessage("cannot load image " + path + ": the file cannot be read");
        return nullptr;
    }
    if (it == outsidePictures.end()) {
        std::string why;
        if (!checkPicture(path, &why, maxSide)) {
            logMessage("refused picture " + path + ": " + why);
            return nullptr;
        }
        SDL_Surface* surface = IMG_Load(path.c_str());
        SDL_Texture* texture = surface ? renderer().makeTexture(surface) : nullptr;
        OutsidePicture p{
            nullptr, surface ? surface->w : 0, surface ? surface->h : 0, written, fileSize, 0};
        if (surface) SDL_FreeSurface(surface);
        if (!texture) {
            logMessage("cannot load image " + path + ": " + IMG_GetError());
            return nullptr;
        }
        p.texture.reset(texture, [](SDL_Texture* t) { renderer().destroyTexture(t); });
        it = outsidePictures.emplace(path, std::move(p)).first;
    }
    it->second.lastUse = ++outsideUses;
    if (it->second.width > maxSide || it->second.height > maxSide) {
        logMessage("refused picture " + path + ": " + std::to_string(it->second.width) + " x " +
                   std::to_string(it->second.height) + " pixels is beyond " +
                   std::to_string(maxSide) + " x " + std::to_string(maxSide));
        return nullptr;
    }
    return &it->second;
}

template <class T>
std::shared_ptr<T> place(const GroupPtr& parent, std::shared_ptr<T> obj) {
    (parent ? parent : stage())->insert(obj);
    return obj;
}

ImagePtr makeImage(const GroupPtr& parent, const std::string& file, Folder base,
                   int maxSide = MAX_PICTURE_SIDE) {
    auto img = std::make_shared<Image>();
    std::string path = resolve(file, base);
    if (!path.empty() && !isShipped(path)) {
        const OutsidePicture* p = outsidePicture(path, maxSide);
        if (p) {
            img->setSource(path, p->texture.get(), {0, 0, p->width, p->height}, p->texture);
        } else {
            img->setSource(path, nullptr, {});
        }
        trimOutsidePictures();
    } else {
        const CachedTexture* t = textureOf(path);
        img->setSource(path, t ? t->texture : nullptr, {0, 0, t ? t->width : 0, t ? t->height : 0});
    }
    img->width = img->naturalWidth();
    img->height = img->naturalHeight();
    return place(parent, img);
}

void collectHits(const Group& g, double x, double y, bool visible, std::vector<ObjectPtr>& out) {
    const auto& kids = g.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const ObjectPtr& c = *it;
        bool vis = visible && c->isVisible && c->alpha > 0;
        if (auto* sub = dynamic_cast<const Group*>(c.get())) {
            std::size_t before = out.size();
            collectHits(*sub, x, y, vis, out);
            if (out.size() > before) out.push_back(c);
            continue;
        }
        if ((vis || c->isHitTestable) && c->hits(x, y)) out.push_back(c);
    }
}

// What every pixel of a frame depends on: the background, the letterbox and the output's size.
std::uint64_t screenPrint() {
    Renderer& r = renderer();
    r.updateViewport(contentMetrics);
    Fingerprint p;
    p.add(background);
    const Affine& m = r.contentToPixel();
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) p.add(v);
    p.add(std::uint64_t(r.outputWidth())), p.add(std::uint64_t(r.outputHeight()));
    return p.value();
}
std::uint64_t shownScreenPrint = 0;

// What the next frame would show: the screen and the stage.
std::uint64_t framePrint() {
    Fingerprint p;
    p.add(screenPrint());
    if (theStage && isDrawn(*theStage)) theStage->fingerprint(p);
    return p.value();
}

void drawStage(Renderer& r) {
    if (theStage && isDrawn(*theStage))
        theStage->draw(r, theStage->localTransform(), std::min(theStage->alpha, 1.0));
}

void drawFrame() {
    Renderer& r = renderer();
    r.beginFrame(background, contentMetrics);
    drawStage(r);
    r.endFrame();
}

// Rectangles closer than this are drawn as one: a pass over the stage costs more than the few
// pixels between them.
constexpr int MERGE_GAP = 16;
constexpr std::size_t MAX_RECTS = 12;

bool near(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x - MERGE_GAP < b.x + b.w && b.x - MERGE_GAP < a.x + a.w &&
           a.y - MERGE_GAP < b.y + b.h && b.y - MERGE_GAP < a.y + a.h;
}

long long area(const SDL_Rect& r) { return (long long)r.w * r.h; }

// Few rectangles that cover every one given.
std::vector<SDL_Rect> merged(std::vector<SDL_Rect> rects) {
    std::erase_if(rects, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size();) {
                if (near(rects[i], rects[j])) {
                    SDL_UnionRect(&rects[i], &rects[j], &rects[i]);
                    rects[j] = rects.back();
                    rects.pop_back();
                    again = true;
                } else {
                    ++j;
                }
            }
    }
    while (rects.size() > MAX_RECTS) {
        // The pair whose union adds the fewest pixels.
        std::size_t bi = 0, bj = 1;
        long long best = -1;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                SDL_Rect u;
                SDL_UnionRect(&rects[i], &rects[j], &u);
                long long grow = area(u) - area(rects[i]) - area(rects[j]);
                if (best < 0 || grow < best) best = grow, bi = i, bj = j;
            }
        SDL_UnionRect(&rects[bi], &rects[bj], &rects[bi]);
        rects[bj] = rects.back();
        rects.pop_back();
    }
    return rects;
}

// Measures the stage against what the screen shows (see Leaf) and takes the measure as what the
// screen will show. The rectangles of the output that changed; nothing when the whole screen is
// to be drawn.
std::optional<std::vector<SDL_Rect>> measureChanges() {
    Renderer& r = renderer();
    std::uint64_t screen = screenPrint();
    bool whole = !shownValid || screen != shownScreenPrint;
    shownScreenPrint = screen;
    shownIndex.clear();
    for (std::size_t i = 0; i < shownLeaves.size(); ++i) shownIndex[shownLeaves[i].serial] = i;
    matched.assign(shownLeaves.size(), 0);
    measuredLeaves.clear();
    damage.clear();
    nextShown = 0;
    lastMatched = -1;
    reordered = false;
    measuringLeaves = true;
    r.setMeasuring(true);
    r.setClip(nullptr);
    drawStage(r);
    r.setMeasuring(false);
    measuringLeaves = false;
    r.endFrame();
    for (std::size_t i = 0; i < shownLeaves.size(); ++i)
        if (!matched[i]) damage.push_back(shownLeaves[i].box);
    std::swap(shownLeaves, measuredLeaves);
    shownValid = true;
    // A change of drawing order can show through anywhere two objects overlap.
    if (whole || reordered || !r.keepsPixels()) return std::nullopt;
    std::vector<SDL_Rect> rects = merged(damage);
    long long total = 0;
    for (const SDL_Rect& rect : rects) total += area(rect);
    if (total * 10 > 6LL * r.outputWidth() * r.outputHeight()) return std::nullopt;
    return rects;
}

void present(std::uint64_t print) {
    renderer().present();
    presentedPrint = print;
    presentedShare = 1;
    ++presented;
}

// Draws the whole screen, the measure of what it shows kept in step.
void drawWhole(std::uint64_t print) {
    measureChanges();
    drawFrame();
    present(print);
}

bool save(SDL_Surface* s, const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char ch) { return std::tolower(ch); });
    int rc = -1;
    if (ext == ".png")
        rc = IMG_SavePNG(s, path.c_str());
    else if (ext == ".jpg" || ext == ".jpeg")
        rc = IMG_SaveJPG(s, path.c_str(), 90);
    else
        logMessage("capture: unknown image type " + path);
    if (rc != 0 && (ext == ".png" || ext == ".jpg" || ext == ".jpeg"))
        logMessage("capture: cannot write " + path + ": " + IMG_GetError());
    return rc == 0;
}
}  // namespace

GroupPtr stage() {
    if (!theStage) theStage = std::make_shared<Group>();
    return theStage;
}

const ContentMetrics& metrics() { return contentMetrics; }
double contentWidth() { return contentMetrics.contentWidth; }
double contentHeight() { return contentMetrics.contentHeight; }
double contentCenterX() { return contentMetrics.contentWidth / 2; }
double contentCenterY() { return contentMetrics.contentHeight / 2; }
double viewableContentWidth() { return contentMetrics.viewableContentWidth; }
double viewableContentHeight() { return contentMetrics.viewableContentHeight; }
double actualContentWidth() { return contentMetrics.actualContentWidth; }
double actualContentHeight() { return contentMetrics.actualContentHeight; }
double screenOriginX() { return contentMetrics.screenOriginX; }
double screenOriginY() { return contentMetrics.screenOriginY; }
int pixelWidth() { return contentMetrics.pixelWidth; }
int pixelHeight() { return contentMetrics.pixelHeight; }
Bounds screenBounds() {
    return {contentMetrics.screenOriginX, contentMetrics.screenOriginY,
            contentMetrics.screenOriginX + contentMetrics.actualContentWidth,
            contentMetrics.screenOriginY + contentMetrics.actualContentHeight};
}

GroupPtr newGroup(const GroupPtr& parent) { return place(parent, std::make_shared<Group>()); }

RectPtr newRect(const GroupPtr& parent, double x, double y, double w, double h) {
    auto r = std::make_shared<Rect>();
    r->x = x, r->y = y, r->width = w, r->height = h;
    return place(parent, r);
}

RoundedRectPtr newRoundedRect(const GroupPtr& parent, double x, double y, double w, double h,
                              double radius) {
    auto r = std::make_shared<RoundedRect>();
    r->x = x, r->y = y, r->width = w, r->height = h, r->cornerRadius = radius;
    return place(parent, r);
}

CirclePtr newCircle(const GroupPtr& parent, double x, double y, double radius) {
    auto c = std::make_shared<Circle>();
    c->x = x, c->y = y, c->radius = radius, c->width = c->height = 2 * radius;
    return place(parent, c);
}

LinePtr newLine(const GroupPtr& parent, const std::vector<Point>& points) {
    auto l = std::make_shared<Line>();
    if (!points.empty()) {
        l->x = points[0].x;
        l->y = points[0].y;
        for (auto& p : points) l->append(p.x - l->x, p.y - l->y);
    }
    l->stroke = {1, 1, 1, 1};
    l->strokeWidth = 1;
    return place(parent, l);
}

ImagePtr newImage(const GroupPtr& parent, const std::string& file, double x, double y,
                  Folder base) {
    auto img = makeImage(parent, file, base);
    img->x = x, img->y = y;
    return img;
}

ImagePtr newImageRect(const GroupPtr& parent, const std::string& file, double w, double h,
                      Folder base) {
    auto img = makeImage(parent, file, base);
    img->width = w, img->height = h;
    return img;
}

ImagePtr newPictureRect(const GroupPtr& parent, const std::string& file, double w, double h,
                        int maxSide, Folder base) {
    auto img = makeImage(parent, file, base, maxSide);
    img->width = w, img->height = h;
    return img;
}

std::size_t keptOutsidePictureBytes() {
    trimOutsidePictures();
    std::size_t kept = 0;
    for (const auto& [path, p] : outsidePictures)
        if (p.texture.use_count() == 1) kept += pixelBytes(p);
    return kept;
}

ImageSheetPtr newImageSheet(const std::string& file, const SheetOptions& options, Folder base) {
    std::string path = resolve(file, base);
    const CachedTexture* t = textureOf(path);
    return std::make_shared<ImageSheet>(path, options, t ? t->width : 0, t ? t->height : 0);
}

ImagePtr newImage(const GroupPtr& parent, const ImageSheetPtr& sheet, int frame) {
    auto img = std::make_shared<Image>();
    const CachedTexture* t = sheet ? textureOf(sheet->path()) : nullptr;
    img->setSource(sheet ? sheet->path() : "", t ? t->texture : nullptr, {});
    if (sheet) img->setSheet(sheet, frame);
    img->width = img->naturalWidth();
    img->height = img->naturalHeight();
    return place(parent, img);
}

ImagePtr newImageRect(const GroupPtr& parent, const ImageSheetPtr& sheet, int frame, double w,
                      double h) {
    auto img = newImage(parent, sheet, frame);
    img->width = w, img->height = h;
    return img;
}

TextPtr newText(const GroupPtr& parent, const TextOptions& options) {
    return place(parent, std::make_shared<Text>(options));
}

ObjectPtr findByName(std::string_view name) { return stage()->findByName(name); }

std::vector<ObjectPtr> objectsAt(double x, double y) {
    std::vector<ObjectPtr> out;
    auto s = stage();
    collectHits(*s, x, y, s->isVisible && s->alpha > 0, out);
    return out;
}

void setBackground(double r, double g, double b) { background = {r, g, b, 1}; }

void render() {
    if (!renderer().isOpen()) return;
    drawWhole(framePrint());
}

void renderIfChanged() {
    Renderer& r = renderer();
    if (!r.isOpen()) return;
    std::uint64_t print = framePrint();
    if (print == presentedPrint) return;
    std::optional<std::vector<SDL_Rect>> rects = measureChanges();
    if (!rects) {
        drawFrame();
        present(print);
        return;
    }
    presentedPrint = print;
    if (rects->empty()) return;  // what changed draws nothing
    r.beginPartialFrame(contentMetrics);
    for (const SDL_Rect& rect : *rects) {
        r.clearRect(rect, background);
        r.setClip(&rect);
        drawStage(r);
    }
    r.presentRects(*rects);
    long long drawn = 0;
    for (const SDL_Rect& rect : *rects) drawn += area(rect);
    presentedShare = double(drawn) / (double(r.outputWidth()) * r.outputHeight());
    ++presented;
}

bool hasChanges() { return renderer().isOpen() && framePrint() != presentedPrint; }

void invalidate() {
    presentedPrint.reset();
    shownValid = false;
}

std::int64_t framesPresented() { return presented; }
double lastFrameShare() { return presentedShare; }
void setRenderEveryFrame(bool on) { everyFrame = on; }
bool rendersEveryFrame() { return everyFrame; }

bool captureBounds(const Bounds& b, const std::string& path) {
    Renderer& r = renderer();
    if (!r.isOpen()) return false;
    std::uint64_t print = framePrint();
    measureChanges();
    drawFrame();
    Point p0 = r.contentToPixel().apply(b.xMin, b.yMin),
          p1 = r.contentToPixel().apply(b.xMax, b.yMax);
    int x0 = std::max(0, int(std::floor(p0.x))), y0 = std::max(0, int(std::floor(p0.y)));
    int x1 = std::min(r.outputWidth(), int(std::ceil(p1.x))),
        y1 = std::min(r.outputHeight(), int(std::ceil(p1.y)));
    bool ok = false;
    if (x1 > x0 && y1 > y0) {
        if (SDL_Surface* s = r.readPixels({x0, y0, x1 - x0, y1 - y0})) {
            ok = save(s, path);
            SDL_FreeSurface(s);
        }
    } else {
        logMessage("capture: nothing of that area is on the screen");
    }
    present(print);
    return ok;
}

bool captureScreen(const std::string& path) { return captureBounds(screenBounds(), path); }

bool captureObject(const DisplayObject& object, const std::string& path) {
    return captureBounds(object.contentBounds(), path);
}

void initDisplay(const ContentMetrics& m, bool renderEveryFrame) {
    contentMetrics = m;
    everyFrame = renderEveryFrame;
    presented = 0;
    presentedPrint.reset();
    shownValid = false;
    shownLeaves.clear();
    background = {0, 0, 0, 1};
    theStage = std::make_shared<Group>();
    renderer().updateViewport(m);
}

void resetDisplay() {
    shownValid = false;
    shownLeaves.clear();
    if (theStage) theStage->removeChildren();
    theStage.reset();
    outsidePictures.clear();
    contentMetrics = {};
}

}  // namespace display
}  // namespace engine
