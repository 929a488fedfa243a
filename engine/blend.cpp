#include "engine/blend.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

namespace engine {
namespace {

// Per channel: c = (src * a >> 8) + (dst * (255 - a) >> 8), where the alpha channel takes
// src * 255 in place of src * a; a = 0 keeps dst, a = 255 copies src.
std::uint32_t blendOne(std::uint32_t s, std::uint32_t d) {
    std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        std::uint32_t sc = s >> shift & 0xFF, dc = d >> shift & 0xFF;
        std::uint32_t take = shift == 24 ? 255 : a;
        out |= ((sc * take >> 8) + (dc * (255 - a) >> 8)) << shift;
    }
    return out;
}

// Four pixels, a channel a lane (the compiler's vector types: SSE2 on x86-64, NEON on ARM).
using Pixels = std::uint32_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(16)));
using Lanes = std::uint16_t __attribute__((vector_size(32)));

Pixels blendFour(Pixels s, Pixels d) {
    Lanes ws = __builtin_convertvector(std::bit_cast<Bytes>(s), Lanes);
    Lanes wd = __builtin_convertvector(std::bit_cast<Bytes>(d), Lanes);
    // Each pixel's alpha in its four lanes.
    Pixels alpha = s >> 24;
    Lanes a = __builtin_convertvector(std::bit_cast<Bytes>(alpha * 0x01010101u), Lanes);
    const Lanes alphaLanes = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    Lanes mixed = ((ws * (a | alphaLanes)) >> 8) + ((wd * (a ^ 255)) >> 8);
    Pixels blended = std::bit_cast<Pixels>(__builtin_convertvector(mixed, Bytes));
    Pixels clear = std::bit_cast<Pixels>(alpha == 0), full = std::bit_cast<Pixels>(alpha == 255);
    return (clear & d) | (full & s) | (~(clear | full) & blended);
}

}  // namespace

void blendPixels(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int w,
                 int h) {
    constexpr bool lanesInOrder = std::endian::native == std::endian::little;
    for (int y = 0; y < h; ++y) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(
            reinterpret_cast<const unsigned char*>(src) + std::ptrdiff_t(y) * srcPitch);
        auto* d = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(dst) +
                                                   std::ptrdiff_t(y) * dstPitch);
        int x = 0;
        if (lanesInOrder)
            for (; x + 4 <= w; x += 4) {
                Pixels sv, dv;
                std::memcpy(&sv, s + x, sizeof sv);
                auto alphas = std::bit_cast<std::array<std::uint64_t, 2>>(sv & 0xFF000000u);
                if ((alphas[0] | alphas[1]) == 0) continue;  // all four see-through
                std::memcpy(&dv, d + x, sizeof dv);
                dv = blendFour(sv, dv);
                std::memcpy(d + x, &dv, sizeof dv);
            }
        for (; x < w; ++x) d[x] = blendOne(s[x], d[x]);
    }
}

}  // namespace engine
