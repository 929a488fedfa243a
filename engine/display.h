#pragma once
// The stage, the content area, display-object constructors, lookup by name, hit testing, drawing
// and screen capture.
//
// Constructors insert the new object on top of the given parent, or of the stage when the parent
// is null; shapes, images and texts are centred on (x, y) (anchors 0.5).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content_scaling.h"
#include "engine/display_object.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/shapes.h"
#include "engine/text.h"

namespace engine::display {

GroupPtr stage();

// ---- the content area (fixed at init) ----
const ContentMetrics& metrics();
double contentWidth();
double contentHeight();
double contentCenterX();
double contentCenterY();
double viewableContentWidth();
double viewableContentHeight();
double actualContentWidth();
double actualContentHeight();
double screenOriginX();
double screenOriginY();
int pixelWidth();
int pixelHeight();
// The whole screen, margins included, in content coordinates.
Bounds screenBounds();

// ---- constructors ----
GroupPtr newGroup(const GroupPtr& parent = nullptr);
RectPtr newRect(const GroupPtr& parent, double x, double y, double width, double height);
RoundedRectPtr newRoundedRect(const GroupPtr& parent, double x, double y, double width,
                              double height, double cornerRadius);
CirclePtr newCircle(const GroupPtr& parent, double x, double y, double radius);
// Points in content coordinates of the parent; the line's (x, y) is the first point.
LinePtr newLine(const GroupPtr& parent, const std::vector<Point>& points);
// At the file's own size (one content unit per pixel).
ImagePtr newImage(const GroupPtr& parent, const std::string& file, double x = 0, double y = 0,
                  Folder base = Folder::Resource);
// At the given display size.
ImagePtr newImageRect(const GroupPtr& parent, const std::string& file, double width, double height,
                      Folder base = Folder::Resource);
// A picture from outside the app (a download) at the given display size, refused (an image that
// draws nothing) when either side of the file is beyond maxSide pixels: a picture fit for its
// place costs little, a huge one nothing at all.
ImagePtr newPictureRect(const GroupPtr& parent, const std::string& file, double width,
                        double height, int maxSide, Folder base = Folder::Documents);
// The pixels of pictures from outside the app that are kept though no image shows them (at most
// OUTSIDE_PICTURE_BUDGET).
std::size_t keptOutsidePictureBytes();
ImageSheetPtr newImageSheet(const std::string& file, const SheetOptions& options,
                            Folder base = Folder::Resource);
ImagePtr newImage(const GroupPtr& parent, const ImageSheetPtr& sheet, int frame);
ImagePtr newImageRect(const GroupPtr& parent, const ImageSheetPtr& sheet, int frame, double width,
                      double height);
TextPtr newText(const GroupPtr& parent, const TextOptions& options);

// ---- lookup ----
ObjectPtr findByName(std::string_view name);  // on the whole stage
template <class T>
std::shared_ptr<T> findAs(std::string_view name) {
    return std::dynamic_pointer_cast<T>(findByName(name));
}

// ---- hit testing ----
// Every object at the content point that can be hit, top first: a visible object with alpha
// above 0 (or hit-testable), inside visible groups, whose shape contains the point. Groups come
// after their children (bubbling order).
std::vector<ObjectPtr> objectsAt(double x, double y);

// ---- drawing ----
// The colour of the content area; the letterbox margins are black.
void setBackground(double r, double g, double b);
// Draws the stage and presents the frame, whether or not anything changed.
void render();
// What each frame of the loop does: draws and presents only when what the display shows changed
// since the last frame presented (or the window needs its pixels again).
void renderIfChanged();
// Whether renderIfChanged would draw.
bool hasChanges();
// The window lost its pixels (exposed, resized): the next frame draws whatever changed.
void invalidate();
std::int64_t framesPresented();
// The share of the output the last presented frame drew: 1 for a whole frame, less for one
// drawn only where something changed (software renderers, which keep their pixels).
double lastFrameShare();
// Whether frames are drawn. Headless on the manual clock frames are not drawn (captures draw
// on demand); everywhere else they are, when something changed.
void setRenderEveryFrame(bool on);
bool rendersEveryFrame();

// ---- capture ----
// Draws the current state and saves it; the format follows the extension (.png, .jpg or .jpeg).
// Returns false (and logs) when it cannot be written.
bool captureScreen(const std::string& path);
// The part of the screen inside the content bounds, at full pixel resolution.
bool captureBounds(const Bounds& bounds, const std::string& path);
bool captureObject(const DisplayObject& object, const std::string& path);

// Engine-internal: set up at init for the configured screen / drop the stage at shutdown.
void initDisplay(const ContentMetrics& metrics, bool renderEveryFrame);
void resetDisplay();

}  // namespace engine::display
