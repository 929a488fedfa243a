#include "engine/display.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/log.h"
#include "engine/renderer.h"

namespace engine {

namespace {
bool isDrawn(const DisplayObject& o) { return o.isVisible && o.alpha > 0; }
}  // namespace

void Group::draw(Renderer& r, const Affine& m, double a) const {
    for (const auto& c : children_) {
        if (!isDrawn(*c)) continue;
        c->draw(r, m * c->localTransform(), a * std::min(c->alpha, 1.0));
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

// What the next frame would show: the background, the letterbox and the stage.
std::uint64_t framePrint() {
    Renderer& r = renderer();
    r.updateViewport(contentMetrics);
    Fingerprint p;
    p.add(background);
    const Affine& m = r.contentToPixel();
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) p.add(v);
    p.add(std::uint64_t(r.outputWidth())), p.add(std::uint64_t(r.outputHeight()));
    if (theStage && isDrawn(*theStage)) theStage->fingerprint(p);
    return p.value();
}

void drawFrame() {
    Renderer& r = renderer();
    r.beginFrame(background, contentMetrics);
    if (theStage && isDrawn(*theStage))
        theStage->draw(r, theStage->localTransform(), std::min(theStage->alpha, 1.0));
}

void present(std::uint64_t print) {
    renderer().present();
    presentedPrint = print;
    ++presented;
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
    std::uint64_t print = framePrint();
    drawFrame();
    present(print);
}

void renderIfChanged() {
    if (!renderer().isOpen()) return;
    std::uint64_t print = framePrint();
    if (print == presentedPrint) return;
    drawFrame();
    present(print);
}

bool hasChanges() { return renderer().isOpen() && framePrint() != presentedPrint; }

void invalidate() { presentedPrint.reset(); }

std::int64_t framesPresented() { return presented; }
void setRenderEveryFrame(bool on) { everyFrame = on; }
bool rendersEveryFrame() { return everyFrame; }

bool captureBounds(const Bounds& b, const std::string& path) {
    Renderer& r = renderer();
    if (!r.isOpen()) return false;
    std::uint64_t print = framePrint();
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
    background = {0, 0, 0, 1};
    theStage = std::make_shared<Group>();
    renderer().updateViewport(m);
}

void resetDisplay() {
    if (theStage) theStage->removeChildren();
    theStage.reset();
    outsidePictures.clear();
    contentMetrics = {};
}

}  // namespace display
}  // namespace engine
