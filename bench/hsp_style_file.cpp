// The security-pattern style file: writing one style, reading it back, and reading the largest
// file the reader takes (just under its 1 MiB cap, one long field), which is the most a hostile
// file can make an import cost. Prints the capped read's time and its ratio to a style file's.

#include "TimeKeeper.h"
#include "dialogs/hsp/HSPExportFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using Zelk::XUL::HSPExportFile;

namespace {

// A style with all three strings in use. The texts hold a bar, angle brackets, an ampersand and
// quotes, so that characters with a meaning in markup take part in the timings of both writing and
// reading.
HSPExportFile::Values styleValues() {
    HSPExportFile::Values values;
    values.styleName = L"Office copy | draft";
    values.string1Kind = 1;
    values.string1Text = L"<DRAFT> & \"COPY\"";
    values.string2Kind = 2;
    values.string2Text = L"10:30 2027-01-01";
    values.string3Kind = 5;
    values.string3Text = L"alice";
    values.fontName = L"Courier New";
    values.fontSize = 72;
    values.angle = -30;
    values.repeat = true;
    values.pattern = 6;
    values.visibleDotDensity = L"-2";
    return values;
}

// Made once by the writer itself, so BM_ReadStyleFile reads just what BM_WriteStyleFile produces.
// Being static, the bytes outlive the view taken of them there.
const Zelk::String& styleFile() {
    static const Zelk::String bytes = HSPExportFile::write(styleValues());
    return bytes;
}

// Fills one field until the whole text is exactly maxBytes long. The head takes 55 bytes and the
// tail 35, so a cap of 1,048,576 leaves 1,048,486 for the filler. A cap below 90 would make the
// subtraction wrap around.
const std::string& cappedFile() {
    static const std::string bytes = [] {
        const std::string head = "<HSPexp><HSPfile><StyleName>n</StyleName><Value><Other>";
        const std::string tail = "</Other></Value></HSPfile></HSPexp>";
        return head + std::string(HSPExportFile::maxBytes - head.size() - tail.size(), 'x') + tail;
    }();
    return bytes;
}

void BM_WriteStyleFile(benchmark::State& state) {
    const HSPExportFile::Values values = styleValues();
    for (auto _ : state)
        benchmark::DoNotOptimize(HSPExportFile::write(values));
}

void BM_ReadStyleFile(benchmark::State& state) {
    const std::string_view bytes(styleFile().data(), styleFile().size());
    for (auto _ : state) {
        auto record = HSPExportFile::read(bytes);
        // A refusal ends the benchmark with an error, so that the quick way out of the reader is
        // never reported as a reading time.
        if (!record) {
            state.SkipWithError("the style file was refused");
            break;
        }
        benchmark::DoNotOptimize(record);
    }
}

void BM_ReadAtTheCap(benchmark::State& state) {
    for (auto _ : state) {
        auto record = HSPExportFile::read(cappedFile());
        // Guards the size computed in cappedFile: if the reader refused that length, the ratio
        // printed in main would mean nothing.
        if (!record) {
            state.SkipWithError("the file at the cap was refused");
            break;
        }
        benchmark::DoNotOptimize(record);
    }
}

BENCHMARK(BM_WriteStyleFile);
BENCHMARK(BM_ReadStyleFile);
BENCHMARK(BM_ReadAtTheCap);

} // namespace

int main(int argc, char** argv) {
    if (!Bench::initialize(argc, argv))
        return 1;
    Bench::TimeKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    // Both are wall-clock nanoseconds per iteration, or zero for a benchmark left out by a filter;
    // the printed line needs both, while the figure line then says "not measured".
    const double capped = keeper.get("BM_ReadAtTheCap");
    const double style = keeper.get("BM_ReadStyleFile");
    if (capped > 0 && style > 0)
        std::printf("reading a style file at the 1 MiB cap: %.0f us, %.0f times a style file of "
                    "%zu bytes (%.1f us)\n",
                    capped / 1000, capped / style, styleFile().size(), style / 1000);
    Bench::figure("hsp style file: read at the 1 MiB cap / read of a style file",
                  style > 0 ? capped / style : 0);
    benchmark::Shutdown();
    return 0;
}
