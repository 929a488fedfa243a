// Opening a help page at 1138 x 640 on the software renderer: reading and parsing the page and its
// style sheet, the layout, and the first frame that shows it; then one frame scrolled by a drag
// step (the painted page moved), and one frame with nothing changed. Figures only.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/display.h"
#include "engine/html_view.h"
#include "support/harness.h"

using namespace engine;

namespace {
const char* const PAGES[] = {"html/helpen_mac.html", "html/counting.html",
                             "html/cce/holeCard.html"};

HtmlViewOptions viewOptions() {
    return {.x = display::contentCenterX(),
            .y = display::contentCenterY() + 50,
            .width = display::contentWidth(),
            .height = display::contentHeight() - 100};
}

void OpenPage(benchmark::State& state) {
    harness::Harness h({.width = 1138, .height = 640});
    display::setBackground(0.05, 0.35, 0.15);
    const std::string page = PAGES[state.range(0)];
    for (auto _ : state) {
        HtmlViewPtr view = newHtmlView(nullptr, viewOptions());
        view->open(page);
        display::render();
        state.PauseTiming();
        view->removeSelf();
        state.ResumeTiming();
    }
    state.SetLabel(page);
}

// Argument: 0 drawn as the loop draws it (only what changed), 1 drawn whole.
void ScrolledFrame(benchmark::State& state) {
    harness::Harness h({.width = 1138, .height = 640});
    HtmlViewPtr view = newHtmlView(nullptr, viewOptions());
    view->open("html/helpen_mac.html");
    display::render();
    double step = 8;
    for (auto _ : state) {
        if (view->scrollY() + step > view->maxScrollY() || view->scrollY() + step < 0) step = -step;
        view->setScrollY(view->scrollY() + step);
        if (state.range(0))
            display::render();
        else
            display::renderIfChanged();
    }
    state.SetLabel(state.range(0) ? "drawn whole" : "as the loop draws it (goal: under 1.5 ms)");
}

void StillFrame(benchmark::State& state) {
    harness::Harness h({.width = 1138, .height = 640});
    HtmlViewPtr view = newHtmlView(nullptr, viewOptions());
    view->open("html/helpen_mac.html");
    display::render();
    for (auto _ : state) display::render();
}
}  // namespace

BENCHMARK(OpenPage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrolledFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StillFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
