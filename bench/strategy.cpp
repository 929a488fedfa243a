// The chart rebuilt for a rule set at every table entry (target under 20 us), and one
// visible card counted in all fifteen systems (target under 100 ns).
#include <benchmark/benchmark.h>

#include "table/counting.h"
#include "table/strategy.h"

namespace {

using namespace bj;

void BM_createBasicStrategy(benchmark::State& state) {
    // One deck with every rule that changes cells: the longest build.
    ChartRules rules;
    rules.decks = 1;
    rules.h17 = true;
    rules.dDownSplit = false;
    rules.peekRule = 3;
    rules.surrenderRule = 4;
    rules.dDown = 2;
    rules.charlie = 2;
    rules.hsa = true;
    for (auto _ : state) {
        StrategyChart b = createBasicStrategy(rules);
        benchmark::DoNotOptimize(b);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_createBasicStrategy);

void BM_countCardInFifteenSystems(benchmark::State& state) {
    CountTable countRun, countTrue;
    resetCounts(countRun, countTrue, 6);
    int value = 2;
    int used = 0;
    for (auto _ : state) {
        addCardToCounts(countRun, countTrue, value, 6, used);
        value = value == 14 ? 2 : value + 1;
        used = used == 300 ? 0 : used + 1;
        benchmark::DoNotOptimize(countTrue);
    }
}
BENCHMARK(BM_countCardInFifteenSystems);

}  // namespace

BENCHMARK_MAIN();
