// The overlay group: the tab's set-up, from createPlugin to the end of the GUI's ready
// signal, with an overlay index of 20 entries whose files are all in the folder and with an
// empty overlay folder, beside a bare pugixml parse of that index in the same run; and the source
// check of a multiple form of 8 records, once with every file in place and once with every file
// moved into the overlay folder, beside 8 bare existence tests of the same files.

#include "Driver/HeadlessHost.h"
#include "Driver/PluginModule.h"
#include "TimeKeeper.h"
#include "common/OverlaySource.h"
#include "zelk/File.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#if defined(_WIN32)
#include <process.h>
// Names the process id call for both platforms; the id goes into the root folder's name, so that
// two runs at once don't remove each other's files.
#define currentProcess _getpid
#else
#include <unistd.h>
#define currentProcess getpid
#endif

namespace {

// Number 7 gives "OVL00007.opa". The buffer holds 15 characters and the end mark, enough for
// numbers of up to eight digits; a longer name would be cut off.
std::string fileName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "OVL%05d.opa", number);
    return name;
}

// Everything lies below one root, so the destructor has a single folder to remove. The two source
// strings name the same eight files, in the folder where they are and in one where they are not.
struct Setting {
    std::filesystem::path root;
    std::filesystem::path userFolder;
    std::filesystem::path overlayFolder;
    std::filesystem::path emptyFolder;
    std::string folderText;
    std::string sourceInPlace;
    std::string sourceMoved;

    Setting() {
        root = std::filesystem::temp_directory_path() /
               ("zelk-overlay-bench-" + std::to_string(currentProcess()));
        userFolder = root / "user";
        overlayFolder = root / "overlays";
        emptyFolder = root / "no overlays";
        // Stays without files and without an index; BM_TabSetUpWithoutOverlays takes it as the
        // overlay folder.
        std::filesystem::create_directories(emptyFolder);
        std::filesystem::create_directories(userFolder);
        std::filesystem::create_directories(overlayFolder);
        std::string index = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<properties>\n";
        for (int number = 1; number <= 20; ++number) {
            index += "  <property key=\"Form " + std::to_string(number) + "\" value=\"" +
                     fileName(number) + "\"/>\n";
            // The content is a mere word: the index entries need files that exist, and the
            // existence tests don't read them.
            std::ofstream(overlayFolder / fileName(number), std::ios::binary) << "overlay";
        }
        std::ofstream(overlayFolder / "overlays.xml", std::ios::binary)
            << index << "</properties>\n";
        // The folder as Zelk::File spells it. The same text goes into the records and into
        // repairOverlaySource as the folder, so the two agree in spelling.
        folderText = Zelk::File(overlayFolder.string().c_str()).getNarrowPath().c_str();
        for (int number = 1; number <= 8; ++number) {
            // Each record is a full path, a semicolon, the page choice and a closing "$", as in
            // "<folder>\OVL00001.opa;PerPage$".
            sourceInPlace += folderText + "\\" + fileName(number) + ";PerPage$";
            // The same file names under another folder, so that each record's file is to be found
            // in the overlay folder by its name.
            sourceMoved += "D:\\Old forms\\" + fileName(number) + ";PerPage$";
        }
    }
    ~Setting() {
        // The overload with an error code reports a failed removal without throwing, and a file
        // still held open then does not end the program here.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

const Setting& setting() {
    static const Setting made;
    return made;
}

void BM_BareIndexParse(benchmark::State& state) {
    const std::filesystem::path index = setting().overlayFolder / "overlays.xml";
    for (auto _ : state) {
        // A new document in each iteration, so making and freeing its tree counts in the time, as
        // it would for any reader of the index.
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_file(index.c_str()));
    }
}

// The host is made and destroyed outside the timing.
void runTabSetUp(benchmark::State& state, const std::filesystem::path& overlayFolder) {
    const Zelk::File module(EFFECT_MODULE_PATH);
    // Lives outside the loop and so outlasts every host made in it.
    PluginModule keep(module);
    for (auto _ : state) {
        state.PauseTiming();
        // A new host for each iteration, since a set-up can be measured only on one that has not
        // loaded the module yet.
        auto host = std::make_unique<HeadlessHost>();
        host->setUserFolder(Zelk::File(setting().userFolder.string().c_str()));
        host->setOverlayFolder(Zelk::File(overlayFolder.string().c_str()));
        host->setAnnounceOnReady(false);
        state.ResumeTiming();
        host->load(module);
        benchmark::DoNotOptimize(host->isReady());
        state.PauseTiming();
        // Checked with the clock stopped; a set-up that failed early would otherwise pass for a
        // fast one.
        if (!host->isReady())
            state.SkipWithError("the tab was not set up");
        // Destroyed here by hand: left to the end of the scope, the host would go after
        // ResumeTiming and its tear-down would count as set-up.
        host.reset();
        state.ResumeTiming();
    }
}

void BM_TabSetUpWithIndexOf20(benchmark::State& state) {
    runTabSetUp(state, setting().overlayFolder);
}

// The base cost of the tab. Subtracting it from the set-up with 20 entries leaves what the
// overlays add.
void BM_TabSetUpWithoutOverlays(benchmark::State& state) {
    runTabSetUp(state, setting().emptyFolder);
}

// Tests the files that the source strings name. Joining the path is part of the time.
void BM_BareExistenceOf8(benchmark::State& state) {
    for (auto _ : state) {
        for (int number = 1; number <= 8; ++number)
            benchmark::DoNotOptimize(
                std::filesystem::is_regular_file(setting().overlayFolder / fileName(number)));
    }
}

// The strings are converted before the loop, so the time holds the check alone. This and the moved
// case differ only in the folder their records name.
void BM_SourceCheckOf8InPlace(benchmark::State& state) {
    const Zelk::String source(setting().sourceInPlace.c_str());
    const Zelk::String folder(setting().folderText.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(repairOverlaySource(source, folder, OverlaySourceForm::multiple));
}

void BM_SourceCheckOf8Moved(benchmark::State& state) {
    const Zelk::String source(setting().sourceMoved.c_str());
    const Zelk::String folder(setting().folderText.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(repairOverlaySource(source, folder, OverlaySourceForm::multiple));
}

BENCHMARK(BM_BareIndexParse);
BENCHMARK(BM_TabSetUpWithIndexOf20);
BENCHMARK(BM_TabSetUpWithoutOverlays);
BENCHMARK(BM_BareExistenceOf8);
BENCHMARK(BM_SourceCheckOf8InPlace);
BENCHMARK(BM_SourceCheckOf8Moved);

} // namespace

int main(int argc, char** argv) {
    if (!Bench::initialize(argc, argv))
        return 1;
    Bench::TimeKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Wall-clock time in nanoseconds, zero for a benchmark that a filter left out.
    const double setUp = reporter.get("BM_TabSetUpWithIndexOf20");
    const double parse = reporter.get("BM_BareIndexParse");
    const double empty = reporter.get("BM_TabSetUpWithoutOverlays");
    if (setUp > 0 && parse > 0 && empty > 0)
        std::printf("tab set-up with an index of 20: %.1f us; bare parse of the index: %.1f us; "
                    "ratio %.1f; the overlays' share of the set-up (against an empty folder, "
                    "%.1f us) / bare parse: %.1f\n",
                    setUp / 1000, parse / 1000, setUp / parse, empty / 1000,
                    (setUp - empty) / parse);
    // The base cost is taken off before dividing: a set-up of 900 us, 600 us with the empty folder
    // and a parse of 100 us give 3.00, where the plain ratio is 9. If noise or a filter makes the
    // difference zero or negative, figure prints "not measured".
    Bench::figure("overlay group: tab set-up with an index of 20, overlays' share / bare parse",
                  parse > 0 && empty > 0 ? (setUp - empty) / parse : 0);
    const double exists = reporter.get("BM_BareExistenceOf8");
    // These names serve as keys into the kept times and as labels of the output. They must match
    // the registered functions, because an unknown name reads as zero and its figure comes out as
    // "not measured".
    for (const char* name : {"BM_SourceCheckOf8InPlace", "BM_SourceCheckOf8Moved"}) {
        const double check = reporter.get(name);
        if (check > 0 && exists > 0)
            std::printf("%s: %.1f us; 8 bare existence tests: %.1f us; ratio %.2f\n", name,
                        check / 1000, exists / 1000, check / exists);
        Bench::figure((std::string("overlay group: ") + name + " / 8 bare existence tests").c_str(),
                      exists > 0 ? check / exists : 0);
    }
    benchmark::Shutdown();
    return 0;
}
