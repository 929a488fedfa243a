// Shuffling an eight-deck shoe, as the table does at entry and at every reshuffle.
#include <benchmark/benchmark.h>

#include "app/records.h"
#include "common/deck.h"

namespace {

void BM_ShuffleFreshShoe(benchmark::State& state) {
    bj::makeDeck(0);
    for (auto _ : state) {
        // 416 cards are eight packs of 52. The result is handed to DoNotOptimize and memory is
        // clobbered after it, so the compiler has to keep the shuffle's writes.
        benchmark::DoNotOptimize(bj::shuffle(false, bj::SHUFFLE_INIT_PRNG, 416));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 416);
}
BENCHMARK(BM_ShuffleFreshShoe);

void BM_ReshuffleWithoutTens(benchmark::State& state) {
    bj::makeDeck(0);
    // One untimed shuffle passes SHUFFLE_INIT_PRNG; the timed ones pass SHUFFLE_INIT_NONE, so that
    // first step stays out of the figure.
    bj::shuffle(true, bj::SHUFFLE_INIT_PRNG, 416);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bj::shuffle(true, bj::SHUFFLE_INIT_NONE, 416));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 416);
}
BENCHMARK(BM_ReshuffleWithoutTens);

void BM_MakeDeck(benchmark::State& state) {
    for (auto _ : state) {
        bj::makeDeck(0);
        benchmark::DoNotOptimize(bj::card.count());
    }
}
BENCHMARK(BM_MakeDeck);

}  // namespace

BENCHMARK_MAIN();
