#pragma once
// The content area from the screen's pixel size, and the letterbox that fits it on the screen.
// In portrait terms the ratio r = long side / short side decides: above 1.5 the short side is
// 640 and the long side 640 r rounded up; exactly 1.5 gives 640 x 960; below 1.5 the long side
// is 960 and the short side 960 / r rounded up. The app runs in landscape, so the content width
// is the long side. Scaling is letterbox: the whole content area is visible, centred, and any
// remainder of the screen is margin.

namespace engine {

struct ContentMetrics {
    int pixelWidth = 0, pixelHeight = 0;  // the screen as held (landscape)
    double contentWidth = 0, contentHeight = 0;
    double scale = 1;  // pixels per content unit
    // The whole screen in content units, margins included.
    double actualContentWidth = 0, actualContentHeight = 0;
    // The visible part of the content area (the whole of it, under letterbox scaling).
    double viewableContentWidth = 0, viewableContentHeight = 0;
    // Content coordinates of the screen's top-left corner (<= 0: minus the margin).
    double screenOriginX = 0, screenOriginY = 0;

    // Width of the margin left and right of (above and below) the content area, in content units.
    double marginX() const { return (viewableContentWidth - 2 * screenOriginX - contentWidth) / 2; }
    double marginY() const {
        return (viewableContentHeight - 2 * screenOriginY - contentHeight) / 2;
    }
};

// The content size for a screen of pixelWidth x pixelHeight (either orientation).
void contentSizeFor(int pixelWidth, int pixelHeight, double& contentWidth, double& contentHeight);

// The content area for the screen the app was configured for, letterboxed on a surface of
// surfaceWidth x surfaceHeight pixels (a window can differ from the screen it stands for).
ContentMetrics computeContentMetrics(int pixelWidth, int pixelHeight, int surfaceWidth,
                                     int surfaceHeight);

}  // namespace engine
