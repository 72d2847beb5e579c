// The Effect tab's set-up, from createPlugin to the end of the GUI's ready signal, with a
// watermark list and a style list of 20 records each in the user folder, beside a bare
// pugixml parse of the files the set-up reads (the tab page, the two lists and the string
// table) in the same run. Target: the set-up takes at most three times the bare parse.

#include "Driver/HeadlessHost.h"
#include "Driver/PluginModule.h"
#include "TimeKeeper.h"
#include "zelk/File.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Builds one record of the watermark list. The id serves both as the record's key and as its value
// property, and the number makes it unique: 7 gives an id starting with WM_5F3A1B7.
std::string watermarkRecord(int number) {
    std::ostringstream record;
    const std::string id = "WM_5F3A1B" + std::to_string(number) + "_1A2B_3C4D_5E6F_1A2B3C4D5E6F";
    record << "  <property key=\"" << id << "\">\n"
           << "    <property key=\"label\" value=\"Watermark " << number << "\"/>\n"
           << "    <property key=\"colour\" value=\"#808080\"/>\n"
           << "    <property key=\"fontname\" value=\"Arial\"/>\n"
           << "    <property key=\"fontstyle\" value=\"Bold\"/>\n"
           << "    <property key=\"fontsize\" value=\"72\"/>\n"
           << "    <property key=\"angle\" value=\"45\"/>\n"
           << "    <property key=\"positionX\" value=\"C\"/>\n"
           << "    <property key=\"positionY\" value=\"C\"/>\n"
           << "    <property key=\"printStyle\" value=\"Transparency\"/>\n"
           << "    <property key=\"transparency\">\n"
           << "      <property key=\"intensity\" value=\"50\"/>\n"
           << "    </property>\n"
           << "    <property key=\"value\" value=\"" << id << "\"/>\n"
           << "  </property>\n";
    return record.str();
}

// The same form for the style list. Its ids start with WM_5F3A2C, so they never match those of the
// watermark list.
std::string styleRecord(int number) {
    std::ostringstream record;
    const std::string id = "WM_5F3A2C" + std::to_string(number) + "_1A2B_3C4D_5E6F_1A2B3C4D5E6F";
    record << "  <property key=\"" << id << "\">\n"
           << "    <property key=\"value\" value=\"" << id << "\"/>\n"
           << "    <property key=\"label\" value=\"Style " << number << "\"/>\n";
    for (const char* field : {"String1Edit", "String2Edit", "String3Edit"})
        record << "    <property key=\"" << field << "\" value=\"COPY\"/>\n";
    // The names and values are written as plain text in this order; the last one, opsfile, is
    // written with an empty value.
    const char* const fields[][2] = {
        {"String1", "1"},
        {"String2", "0"},
        {"String3", "0"},
        {"FontName", "Arial"},
        {"FontSize", "100"},
        {"Position", "0"},
        {"Angle", "45"},
        {"Repeat", "true"},
        {"StringOnly", "false"},
        {"PatternName", "0"},
        {"Density", "1"},
        {"Effect", "1"},
        {"VisibleDotDensity", "0"},
        {"InvisibleDotDensity", "0"},
        {"opsfile", ""},
    };
    for (const auto& field : fields)
        record << "    <property key=\"" << field[0] << "\" value=\"" << field[1] << "\"/>\n";
    record << "  </property>\n";
    return record.str();
}

// Wraps the records of either list in the same frame; the caller passes the function that builds
// one record. A record with key and value 0 and the given label comes first, followed by numbers 1
// to 20, which makes 21 entries at the top level.
std::string listOf(std::string (*record)(int), const char* noneLabel) {
    std::string list = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<properties>\n"
                       "  <property key=\"0\">\n"
                       "    <property key=\"label\" value=\"" +
                       std::string(noneLabel) +
                       "\"/>\n"
                       "    <property key=\"value\" value=\"0\"/>\n"
                       "  </property>\n";
    for (int number = 1; number <= 20; ++number)
        list += record(number);
    return list + "</properties>\n";
}

// The folders given to the host and the files given to the bare parse. xmlFiles and stringTable
// have to name what the set-up really reads, or the ratio compares different work.
struct Setting {
    std::filesystem::path userFolder;
    std::filesystem::path overlayFolder;
    std::vector<std::filesystem::path> xmlFiles;
    std::filesystem::path stringTable;

    Setting() {
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / "zelk-plugin-setup-bench";
        userFolder = root / "user";
        overlayFolder = root / "overlays";
        // The folders must exist before the lists are written, because an output stream does not
        // create them. Folders left by an earlier run are no error, and the lists in them are
        // overwritten.
        std::filesystem::create_directories(userFolder);
        std::filesystem::create_directories(overlayFolder);
        std::ofstream(userFolder / "qDeffect.xml", std::ios::binary)
            << listOf(watermarkRecord, "$IDS_NONE;");
        std::ofstream(userFolder / "qDkhsp.xml", std::ios::binary)
            << listOf(styleRecord, "$IDS_HSPSTR_STYLE0;");
        const std::filesystem::path chrome(EFFECT_CHROME_ROOT);
        // The tab page and the string table come from the chrome root, whereas the two lists are
        // the ones just written.
        xmlFiles = {chrome / "effect/content/tab_effect.xul", userFolder / "qDeffect.xml",
                    userFolder / "qDkhsp.xml"};
        stringTable = chrome / "base/locale/strings.dtd";
    }
};

// The object is built by the first call and kept to the end of the run, so the lists are written
// once and both benchmarks see the same files.
const Setting& setting() {
    static const Setting made;
    return made;
}

// Returns the bytes exactly as stored, without line-end conversion; a file that cannot be opened
// gives an empty string.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The string table is a list of entity declarations; pugixml reads it as the internal subset
// of a document type.
void BM_BareParse(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::filesystem::path& path : setting().xmlFiles) {
            pugi::xml_document document;
            benchmark::DoNotOptimize(document.load_file(path.c_str()));
        }
        // The declarations go between the brackets of a document type. The empty strings element
        // follows because pugixml reports an error for a document without a root element. The
        // table is read from disk in each iteration, just as load_file reads the other files.
        const std::string table =
            "<!DOCTYPE strings [\n" + readAll(setting().stringTable) + "]>\n<strings/>\n";
        pugi::xml_document document;
        // The default flags skip a document type; parse_doctype makes pugixml keep it as a node
        // with its text.
        benchmark::DoNotOptimize(document.load_buffer(table.data(), table.size(),
                                                      pugi::parse_default | pugi::parse_doctype));
    }
}

// The host is made and destroyed outside the timing: only createPlugin, configureUI with the
// page it adds, and the ready signal are timed.
void BM_TabSetUp(benchmark::State& state) {
    const Zelk::File module(EFFECT_MODULE_PATH);
    // Keeps the module mapped from one host to the next.
    PluginModule keep(module);
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<HeadlessHost>();
        // The folders are set before load, since the set-up that load starts reads its lists from
        // the user folder.
        host->setUserFolder(Zelk::File(setting().userFolder.string().c_str()));
        host->setOverlayFolder(Zelk::File(setting().overlayFolder.string().c_str()));
        host->setAnnounceOnReady(false);
        state.ResumeTiming();
        host->load(module);
        benchmark::DoNotOptimize(host->isReady());
        state.PauseTiming();
        if (!host->isReady())
            state.SkipWithError("the tab was not set up");
        // The host is destroyed here, while the clock is stopped. Left to the end of the scope, it
        // would go after ResumeTiming and its teardown would count as set-up time.
        host.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_BareParse);
BENCHMARK(BM_TabSetUp);

} // namespace

int main(int argc, char** argv) {
    if (!Bench::initialize(argc, argv))
        return 1;
    Bench::TimeKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double setUp = reporter.get("BM_TabSetUp");
    const double bare = reporter.get("BM_BareParse");
    // The line is printed only when both benchmarks have a time. The times are in nanoseconds, so
    // dividing by 1000 gives microseconds: 240,000 and 100,000 print as 240.0 us, 100.0 us and a
    // ratio of 2.40.
    if (setUp > 0 && bare > 0)
        std::printf("tab set-up: %.1f us; bare parse of its files: %.1f us; set-up / bare parse "
                    "= %.2f (target: at most 3)\n",
                    setUp / 1000, bare / 1000, setUp / bare);
    // Unlike the line above, the figure is reported in any case, with 0 standing for a ratio that
    // could not be formed.
    Bench::figure("plugin setup: createPlugin to ready / bare parse of its files",
                  bare > 0 ? setUp / bare : 0, 3);
    benchmark::Shutdown();
    return 0;
}
