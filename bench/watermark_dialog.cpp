// The watermark editor opened on a record of a list of 20 watermarks and closed with OK: the
// page opened, its controls wired, the record loaded into them, the modal run and the save of
// the list. Beside it, in the same run, the save of the same list alone, which OK includes.
// Prints the editor's time and its ratio to the save. The host here is a bare UIHost whose
// modal driver presses OK at once, and the machine's fonts are replaced by a fixed list of 100
// names, so that neither a transcript nor the font folders take part.

#include "EditorList.h"
#include "TimeKeeper.h"
#include "XUL/User.h"
#include "dialogs/watermark/WatermarkDlg.h"
#include "plugin/DlgSettings.h"
#include "support/BareHost.h"
#include "zelk/File.h"
#include "zelk/PropertyManager.h"
#include "zelk/Services/Library.h"
#include "zelk/Text.h"
#include "zelk/XUL/GUI.h"
#include "zelk/XUL/ModalDriver.h"
#include "zelk/driver/DriverEnvironment.h"
#include "zelk/driver/Model.h"
#include "zelk/driver/UIHost.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

using Zelk::File;
using Zelk::SmartPtr;
using Zelk::String;
using Zelk::WString;
using Zelk::XUL::DlgSettings;
using Zelk::XUL::GUI;

namespace {

constexpr int watermarks = 20;
const wchar_t* const editedId = L"WM_BENCH_10";

// The template record and 20 watermarks: the five built-in ones of the default list and 15
// more made like the first of them.
struct Setting : Bench::EditorList {
    Setting()
        : EditorList({"zelk-watermark-dialog-bench", "qDeffect.xml",
                      L"chrome://effect/content/effect.xml", nullptr, "WM_BENCH_", "Watermark", 6,
                      watermarks}) {
        host.getModel()->setAllowed("Watermark-Color", "Black", true);
        host.getModel()->setAllowed("Watermark-Color", "Non-Black", true);
    }
};

Setting& setting() {
    static Setting made;
    return made;
}

void BM_SaveListOf20(benchmark::State& state) {
    Setting& bench = setting();
    for (auto _ : state)
        bench.list->save();
}

void BM_EditorOpenedAndClosedWithOk(benchmark::State& state) {
    Setting& bench = setting();
    for (auto _ : state) {
        Zelk::XUL::WatermarkDlg dialog(&bench.host, bench.list, editedId);
        if (!dialog.isAccepted()) {
            state.SkipWithError("the editor was not accepted");
            break;
        }
    }
}

// The same without the save: what the editor itself costs.
void BM_EditorOpenedAndCancelled(benchmark::State& state) {
    Setting& bench = setting();
    bench.host.getAnswer().cancelling = true;
    for (auto _ : state) {
        Zelk::XUL::WatermarkDlg dialog(&bench.host, bench.list, editedId);
        benchmark::DoNotOptimize(dialog.isAccepted());
    }
    bench.host.getAnswer().cancelling = false;
}

BENCHMARK(BM_SaveListOf20);
BENCHMARK(BM_EditorOpenedAndClosedWithOk);
BENCHMARK(BM_EditorOpenedAndCancelled);

} // namespace

int main(int argc, char** argv) {
    if (!Bench::initialize(argc, argv))
        return 1;
    Bench::TimeKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    Bench::reportEditorAgainstSave(keeper, "watermark dialog", "watermarks", watermarks);
    benchmark::Shutdown();
    return 0;
}
