// The security-pattern editor opened on a style of a list of 20 styles and closed with OK: the
// page opened, its controls wired, the style loaded into them with its preview bitmap, the
// modal run and the save of the list. Beside it, in the same run, the save of the same list
// alone, which OK includes. Prints the editor's time and its ratio to the save. The host is a
// bare UIHost whose modal driver presses OK at once, with a fixed list of 100 fonts.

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
constexpr int installedFonts = 100;
const wchar_t* const editedLabel = L"Style 10";

std::filesystem::path freshFolder() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "zelk-hsp-dialog-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A fresh user folder whose list holds the built-in style and 20 styles: the one of the
// default list and 19 more made like it.
struct Setting {
    Setting()
        : folder(freshFolder())
        , host(folder, EFFECT_CHROME_ROOT) {
        DriverEnvironment::install(&fonts);
        host.getModel()->setValue("ModelSelection", Zelk::Value(String("ZT-CORBINA")));
        list = SmartPtr<DlgSettings>(
            new DlgSettings(SmartPtr<GUI>(), File(Zelk::toWide((folder / "qDkhsp.xml").string())),
                            L"chrome://effect/content/hsp.xml", &host));
        list->setNoneLabel(L"$IDS_HSPSTR_STYLE0;");
        Zelk::Property& root = list->getRoot();
        for (int number = 2; number <= styles; ++number) {
            const String id = Zelk::toNarrow(L"STY_" + Zelk::toWide(std::to_string(number)));
            Zelk::Property& record = root[std::string_view(id)];
            record = root.get("1");
            record["label"] = Zelk::Value("Style " + std::to_string(number));
            record["value"] = Zelk::Value(id);
        }
        list->save();
    }
    ~Setting() {
        DriverEnvironment::install(nullptr);
        list = nullptr;
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    Testing::FixedFonts fonts{installedFonts};
    Testing::BareHost host;
    SmartPtr<DlgSettings> list;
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
    // CPU time: the durable save waits for the disk, and that wait is noise here.
    const double editor = keeper.cpu("BM_EditorOpenedAndClosedWithOk");
    const double save = keeper.cpu("BM_SaveListOf20");
    if (editor > 0 && save > 0)
        std::printf("editor on a list of %d styles, opened and closed with OK: %.0f us, "
                    "%.1f times the save of the list alone (%.0f us)\n",
                    styles, editor / 1000, editor / save, save / 1000);
    const double cancelled = keeper.cpu("BM_EditorOpenedAndCancelled");
    if (cancelled > 0 && save > 0)
        std::printf("the same closed with Cancel, without the save: %.0f us, %.2f times the "
                    "save\n",
                    cancelled / 1000, cancelled / save);
    Bench::figure("hsp dialog: editor closed with OK / save of the list (CPU)",
                  save > 0 ? editor / save : 0);
    Bench::figure("hsp dialog: editor cancelled / save of the list (CPU)",
                  save > 0 ? cancelled / save : 0);
    benchmark::Shutdown();
    return 0;
}
