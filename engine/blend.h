#pragma once
// Engine-internal: pixels with their own alpha laid over others, as SDL's software blitter lays
// them (the same arithmetic, so a frame looks the same whichever drew it), four at a time.

#include <cstdint>

namespace engine {

// Lays w x h pixels of src (ARGB8888) over dst (32-bit pixels with the same colour channels;
// its top byte takes what SDL would write there). Pitches are in bytes. A see-through pixel
// leaves dst as it was, an opaque one replaces it.
void blendPixels(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int w,
                 int h);

}  // namespace engine
