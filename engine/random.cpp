/*
 * Turns 32-bit draws from one shared source into reals and integers in a range. The draws go
 * through current(), so replacing the source redirects all later calls. Each valid call of random
 * takes exactly one draw, which keeps a seeded or scripted sequence in step with the calls.
 */
#include "engine/random.h"

#include <stdexcept>
#include <utility>

namespace engine {

MultiplyWithCarry::MultiplyWithCarry(std::uint32_t w, std::uint32_t z) : z_(z), w_(w) {}

PlatformRandom::PlatformRandom() : gen_(std::random_device{}()) {}
PlatformRandom::PlatformRandom(std::uint32_t seed) : gen_(seed) {}

std::uint32_t PlatformRandom::next() { return static_cast<std::uint32_t>(gen_()); }

namespace {
std::shared_ptr<RandomSource>& current() {
    static std::shared_ptr<RandomSource> source = std::make_shared<PlatformRandom>();
    return source;
}

// floor(u * count) for u = next / 2^32, in exact integer arithmetic.
std::int64_t below(std::uint64_t count) {
    // A draw of 0x80000000 with count 6 gives 3. Counts up to 2^32 work, as the product still fits
    // in 64 bits.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(current()->next()) * count) >> 32);
}
}  // namespace

void setRandomSource(std::shared_ptr<RandomSource> source) {
    current() = source ? std::move(source) : std::make_shared<PlatformRandom>();
}

std::shared_ptr<RandomSource> randomSource() { return current(); }

void seedMultiplyWithCarry(std::int64_t clockSeconds) {
    setRandomSource(std::make_shared<MultiplyWithCarry>(static_cast<std::uint32_t>(clockSeconds)));
}

void seedPlatformRandom(std::int64_t clockSeconds) {
    setRandomSource(std::make_shared<PlatformRandom>(static_cast<std::uint32_t>(clockSeconds)));
}

double random() { return static_cast<double>(current()->next()) / 4294967296.0; }

int random(int n) {
    if (n < 1) throw std::invalid_argument("random(n) needs n >= 1");
    return 1 + static_cast<int>(below(static_cast<std::uint64_t>(n)));
}

int random(int m, int n) {
    if (m > n) throw std::invalid_argument("random(m, n) needs m <= n");
    // Widened before subtracting: the full int range spans 2^32 values, which int cannot hold.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(n) - m + 1);
    return static_cast<int>(m + below(span));
}

ScopedRandomSource::ScopedRandomSource(std::shared_ptr<RandomSource> source)
    : previous_(current()) {
    // previous_ already holds the old source here; nested guards must end in reverse order to
    // restore it.
    setRandomSource(std::move(source));
}

ScopedRandomSource::~ScopedRandomSource() { setRandomSource(std::move(previous_)); }

}  // namespace engine
