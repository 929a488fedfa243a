// The app's random function: the multiply-with-carry sequence, the platform's
// calling convention and its ranges, and replacing the source for tests.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/random.h"

namespace {

// A source that plays back fixed 32-bit values.
class Scripted final : public engine::RandomSource {
public:
    explicit Scripted(std::vector<std::uint32_t> values) : values_(std::move(values)) {}
    std::uint32_t next() override { return values_[i_++ % values_.size()]; }

private:
    std::vector<std::uint32_t> values_;
    std::size_t i_ = 0;
};

TEST(MultiplyWithCarry, FollowsMarsagliasRecurrenceFromTheDefaultState) {
    // Reference values computed independently from z = 36969 (z & 65535) + (z >> 16),
    // w = 18000 (w & 65535) + (w >> 16), result (z << 16) + w, modulo 2^32.
    engine::MultiplyWithCarry g;
    EXPECT_EQ(g.next(), 820856226u);
    EXPECT_EQ(g.next(), 2331188998u);
    EXPECT_EQ(g.next(), 4033440000u);
}

TEST(MultiplyWithCarry, ClockSeedSetsOnlyW) {
    engine::ScopedRandomSource keep(nullptr);
    engine::seedMultiplyWithCarry(1700000000);
    auto g = std::dynamic_pointer_cast<engine::MultiplyWithCarry>(engine::randomSource());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->z(), engine::MultiplyWithCarry::DEFAULT_Z);
    EXPECT_EQ(g->w(), 1700000000u);
    EXPECT_EQ(g->next(), 1656272211u);
    EXPECT_EQ(g->next(), 2845875745u);

    // The same second gives the same sequence; another second another one.
    engine::seedMultiplyWithCarry(1700000000);
    const double a = engine::random();
    engine::seedMultiplyWithCarry(1700000000);
    EXPECT_EQ(engine::random(), a);
    engine::seedMultiplyWithCarry(1700000001);
    EXPECT_NE(engine::random(), a);
}

TEST(RandomConvention, ExtremeDrawsStayInsideTheRanges) {
    // The smallest and the largest 32-bit draws map to the ends of every range.
    engine::ScopedRandomSource keep(
        std::make_shared<Scripted>(std::vector<std::uint32_t>{0u, 0xFFFFFFFFu}));
    EXPECT_EQ(engine::random(), 0.0);
    EXPECT_LT(engine::random(), 1.0);
    EXPECT_EQ(engine::random(6), 1);
    EXPECT_EQ(engine::random(6), 6);
    EXPECT_EQ(engine::random(-3, 3), -3);
    EXPECT_EQ(engine::random(-3, 3), 3);
    EXPECT_EQ(engine::random(5, 5), 5);
    EXPECT_EQ(engine::random(5, 5), 5);
    EXPECT_EQ(engine::random(1), 1);
}

TEST(RandomConvention, EveryValueOfARangeTurnsUpEvenly) {
    engine::ScopedRandomSource keep(std::make_shared<engine::MultiplyWithCarry>(12345u));
    std::map<int, int> seen;
    for (int i = 0; i < 60000; ++i) {
        const int v = engine::random(2, 7);
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 7);
        ++seen[v];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [v, n] : seen) EXPECT_NEAR(n, 10000, 600) << v;
}

TEST(RandomConvention, EmptyRangesAreRefused) {
    EXPECT_THROW(engine::random(0), std::invalid_argument);
    EXPECT_THROW(engine::random(4, 3), std::invalid_argument);
}

TEST(RandomSource, NullRestoresThePlatformGenerator) {
    engine::ScopedRandomSource keep(std::make_shared<engine::MultiplyWithCarry>());
    engine::setRandomSource(nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<engine::PlatformRandom>(engine::randomSource()), nullptr);
}

}  // namespace
