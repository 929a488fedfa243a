#include "engine/content_scaling.h"

#include <algorithm>

namespace engine {

void contentSizeFor(int pixelWidth, int pixelHeight, double& contentWidth, double& contentHeight) {
    long long shortSide = std::max(1, std::min(pixelWidth, pixelHeight));
    long long longSide = std::max(1, std::max(pixelWidth, pixelHeight));
    // Integer arithmetic: 4:3 must give exactly 720, not 720.0000001 rounded up to 721.
    long long contentShort, contentLong;
    if (2 * longSide > 3 * shortSide) {
        contentShort = 640;
        contentLong = (640 * longSide + shortSide - 1) / shortSide;
    } else if (2 * longSide == 3 * shortSide) {
        contentShort = 640;
        contentLong = 960;
    } else {
        contentLong = 960;
        contentShort = (960 * shortSide + longSide - 1) / longSide;
    }
    // Landscape: the long side is the width.
    contentWidth = double(contentLong);
    contentHeight = double(contentShort);
}

ContentMetrics computeContentMetrics(int pixelWidth, int pixelHeight, int surfaceWidth,
                                     int surfaceHeight) {
    ContentMetrics m;
    m.pixelWidth = pixelWidth;
    m.pixelHeight = pixelHeight;
    contentSizeFor(pixelWidth, pixelHeight, m.contentWidth, m.contentHeight);
    int sw = std::max(1, surfaceWidth), sh = std::max(1, surfaceHeight);
    m.scale = std::min(sw / m.contentWidth, sh / m.contentHeight);
    m.actualContentWidth = sw / m.scale;
    m.actualContentHeight = sh / m.scale;
    m.viewableContentWidth = std::min(m.contentWidth, m.actualContentWidth);
    m.viewableContentHeight = std::min(m.contentHeight, m.actualContentHeight);
    m.screenOriginX = (m.contentWidth - m.actualContentWidth) / 2;
    m.screenOriginY = (m.contentHeight - m.actualContentHeight) / 2;
    return m;
}

}  // namespace engine
