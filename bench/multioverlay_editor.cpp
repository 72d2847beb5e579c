// The multiple-overlay editor opened from the tab's Details button on a stored set of all
// eight slots, with 20 stored overlays to offer, and closed with OK: the page opened and
// wired, the source list's 20 thumbnails and the slots' 8 loaded, the description read, the
// modal run and the transition sent. Beside it, in the same run, the 28 bare thumbnail loads
// through the library that the opening includes, and the read of the description alone.
// Prints the editor's time and its ratio to the thumbnail loads.

#include "Driver/HeadlessHost.h"
#include "Driver/PluginModule.h"
#include "TimeKeeper.h"
#include "XUL/User.h"
#include "dialogs/multioverlay/OvlDetails.h"
#include "zelk/File.h"
#include "zelk/Services/Library.h"
#include "zelk/Text.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#if defined(_WIN32)
#include <process.h>
// One name for the process id on either platform; Setting puts it into the folder's name, so that
// runs at the same time keep apart.
#define currentProcess _getpid
#else
#include <unistd.h>
#define currentProcess getpid
#endif

using Zelk::WString;
using Zelk::XUL::OvlDetails;

namespace {

// Must not fall below 8, since the description in Setting names overlays 1 to 8 and each needs its
// files.
constexpr int storedOverlays = 20;
const wchar_t* const editorPage = L"chrome://effect/content/dlg_multipleoverlay.xul";

// The name shared by an overlay's file and its thumbnail: 7 gives "OVL00007". The buffer has room
// for the digits of any int.
std::string stem(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "OVL%05d", number);
    return name;
}

// The files on disk and the stored set, made once and only read by the benchmarks through a const
// reference.
struct Setting {
    std::filesystem::path root;
    std::filesystem::path userFolder;
    std::filesystem::path overlayFolder;
    std::string description;

    Setting() {
        root = std::filesystem::temp_directory_path() /
               ("zelk-multioverlay-bench-" + std::to_string(currentProcess()));
        userFolder = root / "user";
        overlayFolder = root / "overlays";
        std::filesystem::create_directories(userFolder);
        std::filesystem::create_directories(overlayFolder);
        // One bitmap from the chrome folder stands for every overlay's thumbnail, so each load
        // handles the same amount of image data.
        const std::filesystem::path thumbnail =
            std::filesystem::path(EFFECT_CHROME_ROOT) / "effect/content/bitmaps/xx02_NOI.bmp";
        std::string index = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<properties>\n";
        for (int number = 1; number <= storedOverlays; ++number) {
            // Entry 3 maps "Form 3" to "OVL00003.opa".
            index += "  <property key=\"Form " + std::to_string(number) + "\" value=\"" +
                     stem(number) + ".opa\"/>\n";
            std::ofstream(overlayFolder / (stem(number) + ".opa"), std::ios::binary) << "overlay";
            // The thumbnail lies beside its overlay under the same stem. Overwriting lets the copy
            // succeed even if a folder with the same process id was left behind.
            std::filesystem::copy_file(thumbnail, overlayFolder / (stem(number) + ".bmp"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        std::ofstream(overlayFolder / "overlays.xml", std::ios::binary)
            << index << "</properties>\n";
        // Each record is a file name, a semicolon, its pages and a closing "$". The first two use
        // Even and Odd; slot 3 becomes "OVL00003.opa;1,3-5,30$" and slot 8 ends in 80, which makes
        // eight in all.
        description = stem(1) + ".opa;Even$" + stem(2) + ".opa;Odd$";
        for (int slot = 3; slot <= 8; ++slot)
            description += stem(slot) + ".opa;1,3-5," + std::to_string(slot * 10) + "$";
    }
    ~Setting() {
        // With an error code the removal does not throw on a file system error, which in a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

const Setting& setting() {
    static const Setting made;
    return made;
}

void BM_EditorOnAFullSetClosedWithOk(benchmark::State& state) {
    const Zelk::File module(EFFECT_MODULE_PATH);
    // Declared before the host and so destroyed after it.
    PluginModule keep(module);
    HeadlessHost host;
    host.setUserFolder(Zelk::File(setting().userFolder.string().c_str()));
    host.setOverlayFolder(Zelk::File(setting().overlayFolder.string().c_str()));
    // Set before the load, so that the tab comes up with the multiple form chosen and its eight
    // slots described.
    host.setModelValue("OverlaySel", Zelk::Value("Multiple"));
    host.setModelValue("MultipleOverlayDetails", Zelk::Value(setting().description));
    host.load(module);
    if (!host.isReady()) {
        state.SkipWithError("the tab was not set up");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The answer is arranged before each click, since the click opens the page and has to find
        // a user ready to press OK. Paused timing keeps this preparation out of the result.
        host.getScriptedUser().expect(editorPage,
                                      [](Zelk::XUL::GUI&, Zelk::XUL::User& as) { as.pressOk(); });
        // Taken and dropped in each iteration while the clock stands still.
        host.getTranscript().take();
        state.ResumeTiming();
        host.click(L"but_EffDet");
    }
    // Looked at once after the loop: an error in any click marks the whole benchmark as failed.
    if (!host.getErrors().empty())
        state.SkipWithError("the editor reported an error");
}

void BM_BareThumbnailLoadsOf28(benchmark::State& state) {
    Zelk::Services::Library library(Zelk::File(EFFECT_CHROME_ROOT));
    const Zelk::File folder(setting().overlayFolder.string().c_str());
    for (auto _ : state) {
        // 28 is the 20 thumbnails of the source list and the 8 of the slots.
        for (int load = 0; load < 28; ++load) {
            // Loads 0 to 19 take overlays 1 to 20, and loads 20 to 27 start over with 1 to 8, the
            // very ones the description puts into the slots.
            const int number = load % storedOverlays + 1;
            benchmark::DoNotOptimize(
                library.loadImage((folder / Zelk::toWide(stem(number) + ".bmp")).getPath()));
        }
    }
}

void BM_DescriptionReadOf8(benchmark::State& state) {
    const WString description = Zelk::toWide(setting().description);
    // Accepts every name, so the time is that of reading the text, with no look at the folder.
    const OvlDetails::IsAvailable anyName = [](const WString&) { return true; };
    for (auto _ : state)
        benchmark::DoNotOptimize(OvlDetails::read(description, anyName));
}

BENCHMARK(BM_EditorOnAFullSetClosedWithOk);
BENCHMARK(BM_BareThumbnailLoadsOf28);
BENCHMARK(BM_DescriptionReadOf8);

} // namespace

int main(int argc, char** argv) {
    if (!Bench::initialize(argc, argv))
        return 1;
    Bench::TimeKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // CPU time: the durable save waits for the disk, and that wait is noise here.
    const double editor = reporter.cpu("BM_EditorOnAFullSetClosedWithOk");
    const double loads = reporter.cpu("BM_BareThumbnailLoadsOf28");
    const double read = reporter.cpu("BM_DescriptionReadOf8");
    // The line needs all three times, but the figure below does without the description's and is
    // still given when that benchmark is filtered out.
    if (editor > 0 && loads > 0 && read > 0)
        std::printf("editor on a full set, closed with OK: %.1f us; 28 bare thumbnail loads: "
                    "%.1f us; ratio %.2f; reading the description alone: %.2f us\n",
                    editor / 1000, loads / 1000, editor / loads, read / 1000);
    // Passing zero when the loads were not run avoids a division by zero and makes figure print
    // "not measured".
    Bench::figure("multioverlay editor: full set closed with OK / 28 bare thumbnail loads (CPU)",
                  loads > 0 ? editor / loads : 0);
    benchmark::Shutdown();
    return 0;
}
