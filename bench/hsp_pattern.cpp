// The security-pattern step of a print run without the tab, on a style list of 20 styles:
// the plug-in reads the base string table and the list again, saves the list and has the
// missing pattern file of the chosen style written where the job expects it. Beside it, in
// the same run, the pattern file written alone from the same record, which the step includes.
// Prints the step's time and its ratio to the file alone.

#include "Driver/HeadlessHost.h"
#include "TimeKeeper.h"
#include "zelk/File.h"
#include "zelk/PropertyManager.h"
#include "zelk/Services/FileBackingStoreIO.h"
#include "zelk/driver/DriverServices.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Also the number in the printed line, so the text and the list in the folder can't drift apart.
constexpr int styles = 20;
// Must name a record that styleRecord makes, so its number has to stay within 1 to styles. The
// host gets it as HSPSel and BM_PatternFileAlone looks it up directly, which keeps both timings on
// the same record.
const char* const chosen = "STY_10";

// Builds the XML text of one record by plain joining: number 10 gives the key and value "STY_10"
// and the label "Style 10". Nothing is escaped, so a field text with a quote, an ampersand or an
// angle bracket would break the list file.
std::string styleRecord(int number) {
    const std::string id = "STY_" + std::to_string(number);
    std::string record = "  <property key=\"" + id + "\">\n    <property key=\"value\" value=\"" +
                         id + "\"/>\n    <property key=\"label\" value=\"Style " +
                         std::to_string(number) + "\"/>\n";
    // The same for every number, so the records differ in id and label alone and the choice of
    // style does not change the amount of work.
    const char* const fields[][2] = {
        {"String1Edit", "CONFIDENTIAL"},
        {"String1", "1"},
        {"String2", "2"},
        {"String3", "5"},
        {"FontName", "Arial"},
        {"FontSize", "100"},
        {"Angle", "45"},
        {"Repeat", "true"},
        {"PatternName", "1"},
        {"Density", "1"},
        {"Effect", "1"},
        {"opsfile", "0"},
    };
    for (const auto& field : fields)
        record += "    <property key=\"" + std::string(field[0]) + "\" value=\"" +
                  std::string(field[1]) + "\"/>\n";
    return record + "  </property>\n";
}

// One folder serves as user folder and overlay folder: the list file lies at its top and the
// pattern file goes into "patterns" below it.
struct Setting {
    Setting()
        : folder(std::filesystem::temp_directory_path() / "zelk-hsp-pattern-bench") {
        // Clears what an interrupted run may have left. The folder's name is fixed, so two runs at
        // the same time would delete each other's files.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "patterns");
        std::string list = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<properties>\n"
                           "  <property key=\"0\">\n"
                           "    <property key=\"value\" value=\"0\"/>\n"
                           "    <property key=\"label\" value=\"$IDS_HSPSTR_STYLE0;\"/>\n"
                           "  </property>\n";
        for (int number = 1; number <= styles; ++number)
            list += styleRecord(number);
        // The stream is a temporary, closed at the end of this statement, so the whole list is on
        // disk before the host or styleList reads it.
        std::ofstream(folder / "qDkhsp.xml", std::ios::binary) << list + "</properties>\n";
        pattern = folder / "patterns" / "job.ops";

        host = std::make_unique<HeadlessHost>();
        // The folders and the model values are all set before the load, so that the module finds
        // them from its start.
        host->setUserFolder(Zelk::File(folder.string().c_str()));
        host->setOverlayFolder(Zelk::File(folder.string().c_str()));
        host->setModelValue("OverlayImage", Zelk::Value("HSP"));
        host->setModelValue("HSPSel", Zelk::Value(chosen));
        host->setModelValue("OverlaySourceFileName",
                            Zelk::Value(Zelk::File(pattern.string().c_str()).getPath()));
        host->load(Zelk::File(EFFECT_MODULE_PATH), HeadlessHost::Activation::rootless);

        // The benchmark's own reading of the list, from which BM_PatternFileAlone takes its record
        // without going through the plug-in's list.
        styleList.load(Zelk::SmartPtr<Zelk::Services::FileBackingStoreIO>(
            new Zelk::Services::FileBackingStoreIO(
                Zelk::File((folder / "qDkhsp.xml").string().c_str()), true)));
    }
    ~Setting() {
        // The host has to go while its folder still exists; left to the member's own destruction,
        // it would go after the removal.
        host.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::filesystem::path pattern;
    std::unique_ptr<HeadlessHost> host;
    Zelk::PropertyManager styleList;
};

// Built at the first call, which each benchmark makes before its loop, so the set-up is in no
// timing.
Setting& setting() {
    static Setting made;
    return made;
}

void BM_PatternFileAlone(benchmark::State& state) {
    Setting& bench = setting();
    const Zelk::WString path = Zelk::File(bench.pattern.string().c_str()).getPath();
    for (auto _ : state) {
        // Looked up anew in each iteration, so the lookup counts in the time. Nothing removes the
        // file between iterations here, unlike in BM_RunWithoutTheTab.
        Zelk::Property record = bench.styleList.getRoot().get(chosen);
        if (createOPSFile(*bench.host, record, true, path).empty()) {
            state.SkipWithError("the pattern file was not written");
            break;
        }
    }
}

// The file is removed outside the timing, so that each run finds it missing.
void BM_RunWithoutTheTab(benchmark::State& state) {
    Setting& bench = setting();
    for (auto _ : state) {
        state.PauseTiming();
        // Removing a file that is not there is no error, so this also holds for an iteration that
        // starts without one.
        std::filesystem::remove(bench.pattern);
        state.ResumeTiming();
        benchmark::DoNotOptimize(bench.host->activateRootless());
        state.PauseTiming();
        // The file was removed just before the run, so its presence now shows that this very run
        // wrote it.
        if (!std::filesystem::exists(bench.pattern))
            state.SkipWithError("the pattern file was not recreated");
        state.ResumeTiming();
    }
}

BENCHMARK(BM_PatternFileAlone);
BENCHMARK(BM_RunWithoutTheTab);

} // namespace

int main(int argc, char** argv) {
    if (!Bench::initialize(argc, argv))
        return 1;
    Bench::TimeKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    // Wall-clock time, so waiting for the disk counts in both numbers.
    const double run = keeper.get("BM_RunWithoutTheTab");
    const double alone = keeper.get("BM_PatternFileAlone");
    if (run > 0 && alone > 0)
        std::printf("pattern step of a run without the tab, list of %d styles: %.0f us, %.1f "
                    "times the pattern file alone (%.0f us)\n",
                    styles, run / 1000, run / alone, alone / 1000);
    // A zero, passed when the file-alone benchmark was filtered out, makes figure print "not
    // measured". With 3000 us for the run and 1500 us for the file it prints 2.00.
    Bench::figure("hsp pattern: run without the tab / pattern file alone",
                  alone > 0 ? run / alone : 0);
    benchmark::Shutdown();
    return 0;
}
