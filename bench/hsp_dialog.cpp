// The security-pattern editor opened on a style of a list of 20 styles and closed with OK: the
// page opened, its controls wired, the style loaded into them with its preview bitmap, the
// modal run and the save of the list. Beside it, in the same run, the save of the same list
// alone, which OK includes. Prints the editor's time and its ratio to the save. The host is a
// bare UIHost whose modal driver presses OK at once, with a fixed list of 100 fonts.

#include "EditorList.h"
#include "TimeKeeper.h"
#include "dialogs/hsp/HSPDlg.h"
#include "plugin/DlgSettings.h"
#include "support/BareHost.h"
#include "zelk/File.h"
#include "zelk/Text.h"
#include "zelk/XUL/GUI.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

using Zelk::File;
using Zelk::SmartPtr;
using Zelk::String;
using Zelk::XUL::DlgSettings;
using Zelk::XUL::GUI;

namespace {

constexpr int styles = 20;
const wchar_t* const editedLabel = L"Style 10";

// The built-in style and 20 styles: the one of the default list and 19 more made like it.
struct Setting : Bench::EditorList {
    Setting()
        : EditorList({"zelk-hsp-dialog-bench", "qDkhsp.xml", L"chrome://effect/content/hsp.xml",
                      L"$IDS_HSPSTR_STYLE0;", "STY_", "Style", 2, styles}) {
        host.getModel()->setValue("ModelSelection", Zelk::Value(String("ZT-CORBINA")));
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
        Zelk::XUL::HSPDlg dialog(&bench.host, bench.list, editedLabel);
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
        Zelk::XUL::HSPDlg dialog(&bench.host, bench.list, editedLabel);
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
    Bench::reportEditorAgainstSave(keeper, "hsp dialog", "styles", styles);
    benchmark::Shutdown();
    return 0;
}
