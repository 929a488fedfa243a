#pragma once
// The app's random function with the platform's calling convention:
//   random()      a real in [0, 1)
//   random(n)     an integer in 1..n
//   random(m, n)  an integer in m..n
// It draws from one replaceable source: the platform's own generator by
// default, the multiply-with-carry generator where the app installs it, or a
// scripted source in tests.
#include <cstdint>
#include <memory>
#include <random>

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform 32-bit value.
    virtual std::uint32_t next() = 0;
};

// Marsaglia's multiply-with-carry: two 16-bit lag-1 generators combined.
class MultiplyWithCarry final : public RandomSource {
public:
    static constexpr std::uint32_t DEFAULT_Z = 362436069u;
    static constexpr std::uint32_t DEFAULT_W = 521288629u;

    explicit MultiplyWithCarry(std::uint32_t w = DEFAULT_W, std::uint32_t z = DEFAULT_Z);
    // Inline: a shuffle draws once per card.
    std::uint32_t next() override {
        z_ = 36969u * (z_ & 65535u) + (z_ >> 16);
        w_ = 18000u * (w_ & 65535u) + (w_ >> 16);
        return (z_ << 16) + w_;
    }

    std::uint32_t z() const { return z_; }
    std::uint32_t w() const { return w_; }

private:
    std::uint32_t z_;
    std::uint32_t w_;
};

// The platform's own generator (the default source).
class PlatformRandom final : public RandomSource {
public:
    PlatformRandom();
    explicit PlatformRandom(std::uint32_t seed);
    std::uint32_t next() override;

private:
    std::mt19937 gen_;
};

// The current source. Never null: setting null restores a fresh PlatformRandom.
void setRandomSource(std::shared_ptr<RandomSource> source);
std::shared_ptr<RandomSource> randomSource();

// Installs a new multiply-with-carry generator whose w state is the clock in
// whole seconds (z at its default): the app's reseed at every start and resume.
void seedMultiplyWithCarry(std::int64_t clockSeconds);
// Installs the platform's own generator seeded with the clock in whole seconds:
// the same reseed where the multiply-with-carry generator is not used.
void seedPlatformRandom(std::int64_t clockSeconds);

double random();
int random(int n);         // throws std::invalid_argument when n < 1
int random(int m, int n);  // throws std::invalid_argument when m > n

// Swaps a source in for the lifetime of the guard (tests).
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(std::shared_ptr<RandomSource> source);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    std::shared_ptr<RandomSource> previous_;
};

}  // namespace engine
