// Loading a page into controls, beside a bare pugixml parse of the same bytes and a bare read
// of the pictures the page names (the loader reads them too) in the same run. The page is the
// largest one under chrome/; while chrome/ holds none, a generated tab page of the tab's size
// stands in. Target: loading takes at most three times the bare work.

#include "TimeKeeper.h"
#include "XUL/PageLoader.h"
#include "zelk/File.h"
#include "zelk/Services/Library.h"
#include "zelk/Text.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace Zelk;

namespace {

// Everything the four benchmarks work on, filled in once by pickSubject and only read afterwards,
// so that both sides of each ratio handle the same page and the same pictures. The in-memory pair
// parses bytes, the other pair reads the page from disk, and root is what both loaders hand to
// their library.
struct Subject {
    std::string url;
    std::string bytes;
    // The chrome root the page lies under, and the file itself.
    std::filesystem::path root;
    std::filesystem::path file;
    // The files behind the chrome URLs of the page's pictures, each once, as the loader reads
    // them.
    std::vector<std::filesystem::path> pictures;
    bool generated = false;
};

// A tab page like the Effect tab: about sixty controls, the combo boxes with 25 entries each.
std::string generatedPage() {
    std::ostringstream page;
    page << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<page id=\"pro_tab_generated\" label=\"$IDS_TAB_EFFECT;\">\n";
    // Each group holds ten controls besides its box and radiogroup: a label, a combo box, three
    // buttons, a checkbox, a text box, a scroll bar and two radios. Six groups make the sixty.
    for (int group = 0; group < 6; ++group) {
        page << "  <box id=\"box_Group" << group << "\">\n"
             << "    <label id=\"lbl_Group" << group << "\" label=\"$IDS_GROUP_" << group
             << ";\"/>\n"
             << "    <combobox id=\"cmb_Group" << group << "\">\n";
        // Group and entry are written without a separator, so group 2, entry 13 has the value
        // WM_5F3A213_1A2B_3C4D. The values stay distinct because the group is a single digit.
        // Entry 0 alone is marked as selected.
        for (int entry = 0; entry < 25; ++entry)
            page << "      <entry label=\"$IDS_ENTRY_" << group << "_" << entry
                 << ";\" value=\"WM_5F3A" << group << entry << "_1A2B_3C4D\""
                 << (entry == 0 ? " selected=\"true\"" : "") << "/>\n";
        page << "    </combobox>\n";
        // The group number at the end keeps the ids apart (btn_Add0, btn_Add1), while the label is
        // the same in each group.
        for (const char* button : {"Add", "Edit", "Del"})
            page << "    <button id=\"btn_" << button << group << "\" label=\"$IDS_" << button
                 << ";\"/>\n";
        page << "    <checkbox id=\"chk_Group" << group << "\" label=\"$IDS_CHECK_" << group
             << ";\" checked=\"false\"/>\n"
             << "    <textbox id=\"txt_Group" << group << "\" value=\"100\" maxlength=\"63\"/>\n"
             << "    <scrollbar id=\"scr_Group" << group
             << "\" min=\"0\" max=\"360\" position=\"180\"/>\n"
             << "    <radiogroup id=\"rg_Group" << group << "\">\n"
             << "      <radio id=\"rad_A" << group << "\" label=\"$IDS_A;\" checked=\"true\"/>\n"
             << "      <radio id=\"rad_B" << group << "\" label=\"$IDS_B;\"/>\n"
             << "    </radiogroup>\n"
             << "  </box>\n";
    }
    page << "</page>\n";
    return page.str();
}

// Takes the largest .xul file under the chrome root, or else the generated page, and then lists
// the picture files the chosen page names. The url, root and file must be set together, since the
// loader finds the page by its URL under that root.
Subject pickSubject() {
    Subject subject;
    const std::filesystem::path root(EFFECT_CHROME_ROOT);
    std::uintmax_t largest = 0;
    // The directory iterator throws on a folder that does not exist, hence the test before it.
    if (std::filesystem::exists(root)) {
        for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
            if (!item.is_regular_file() || item.path().extension() != ".xul")
                continue;
            // With largest starting at 0, an empty file is never taken, and of two pages of equal
            // size the first one met stays.
            if (item.file_size() <= largest)
                continue;
            largest = item.file_size();
            subject.url =
                "chrome://" + std::filesystem::relative(item.path(), root).generic_string();
            subject.root = root;
            subject.file = item.path();
            std::ifstream file(item.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << file.rdbuf();
            subject.bytes = bytes.str();
        }
    }
    // The test is on the bytes, so the generated page also steps in when the page that was found
    // gave no content.
    if (subject.bytes.empty()) {
        // Written to a chrome root of its own, so that the page can also be loaded as a file.
        subject.url = "chrome://generated/content/tab.xul";
        subject.bytes = generatedPage();
        subject.generated = true;
        subject.root = std::filesystem::temp_directory_path() / "zelk-page-load-bench";
        subject.file = subject.root / "generated" / "content" / "tab.xul";
        std::filesystem::create_directories(subject.file.parent_path());
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a benchmark opens it.
        std::ofstream(subject.file, std::ios::binary) << subject.bytes;
    }
    pugi::xml_document page;
    page.load_buffer(subject.bytes.data(), subject.bytes.size());
    // The set drops duplicates: a picture named by ten buttons is read once.
    std::set<std::string> urls;
    for (pugi::xpath_node found : page.select_nodes("//@src | //@image"))
        urls.insert(found.attribute().value());
    const std::string scheme = "chrome://";
    for (const std::string& url : urls)
        if (url.compare(0, scheme.size(), scheme) == 0)
            subject.pictures.push_back(subject.root / url.substr(scheme.size()));
    return subject;
}

// Reads the pictures to their end and throws the content away, so the bare side pays for the file
// access but not for any decoding.
void readPicturesOf(const Subject& chosen) {
    char buffer[65536];
    for (const std::filesystem::path& picture : chosen.pictures) {
        std::FILE* file = std::fopen(picture.c_str(), "rb");
        // A picture that cannot be opened is passed over and costs no more than the attempt.
        if (!file)
            continue;
        // A block that is not full ends the loop. A file of 150,000 bytes takes two full reads and
        // a third of 18,928 bytes.
        while (std::fread(buffer, 1, sizeof buffer, file) == sizeof buffer)
            ;
        std::fclose(file);
        benchmark::DoNotOptimize(buffer);
    }
}

// The first call makes the choice and later calls return the same object. That first call comes
// from the printf in main, which keeps the directory walk and the writing of the generated page
// out of the timings.
const Subject& subject() {
    static const Subject chosen = pickSubject();
    return chosen;
}

void BM_BarePugixmlParse(benchmark::State& state) {
    const std::string& bytes = subject().bytes;
    for (auto _ : state) {
        pugi::xml_document document;
        // load_buffer parses a copy of its own, so the shared bytes are unchanged for the next
        // iteration.
        benchmark::DoNotOptimize(document.load_buffer(bytes.data(), bytes.size(),
                                                      pugi::parse_default, pugi::encoding_utf8));
        readPicturesOf(subject());
    }
    // Only the page's bytes are counted, not those of the pictures, here and in
    // BM_LoadIntoControls, so the two throughputs can be compared.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_LoadIntoControls(benchmark::State& state) {
    // The library and the wide URL are made ahead of the loop and serve all iterations. The index
    // and the control tree belong to one iteration, so letting go of them is timed, as is the
    // destruction of the pugixml document on the bare side.
    SmartPtr<Services::Library> library(
        new Services::Library(File(subject().root.string().c_str())));
    const WString url = toWide(subject().url.c_str());
    const std::string& bytes = subject().bytes;
    for (auto _ : state) {
        XUL::PageLoader::IdIndex ids;
        SmartPtr<XUL::Visible> root =
            XUL::PageLoader(*library, url)
                .parse(std::string_view(bytes), XUL::PageLoader::Root::any, ids);
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The same two from the file: the page's URL through the library against pugixml's own file
// reading.
void BM_BarePugixmlLoadFile(benchmark::State& state) {
    const std::string path = subject().file.string();
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_file(path.c_str()));
        readPicturesOf(subject());
    }
}

void BM_LoadPageFile(benchmark::State& state) {
    SmartPtr<Services::Library> library(
        new Services::Library(File(subject().root.string().c_str())));
    const WString url = toWide(subject().url.c_str());
    for (auto _ : state) {
        XUL::PageLoader::IdIndex ids;
        SmartPtr<XUL::Visible> root =
            XUL::PageLoader(*library, url).load(XUL::PageLoader::Root::any, ids);
        // Using the result keeps the compiler from treating the load as work without effect.
        benchmark::DoNotOptimize(root.get());
    }
}

BENCHMARK(BM_BarePugixmlParse);
BENCHMARK(BM_LoadIntoControls);
BENCHMARK(BM_BarePugixmlLoadFile);
BENCHMARK(BM_LoadPageFile);

} // namespace

int main(int argc, char** argv) {
    if (!Bench::initialize(argc, argv))
        return 1;
    std::printf("page: %s (%zu bytes, %zu pictures)%s\n", subject().url.c_str(),
                subject().bytes.size(), subject().pictures.size(),
                subject().generated ? " -- generated: chrome/ holds no page yet" : "");
    Bench::TimeKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&](const char* what, const char* load, const char* bare) {
        // The times exist only after the run. A bare time of 0 gives the ratio 0 instead of a
        // division by zero; 600 against 250 gives 2.4.
        const double base = reporter.get(bare);
        Bench::figure(
            (std::string("page load ") + what + ": into controls / bare parse and picture reads")
                .c_str(),
            base > 0 ? reporter.get(load) / base : 0, 3);
    };
    // The names are those under which BENCHMARK registered the functions, so renaming a function
    // means changing its string here too.
    ratio("from memory", "BM_LoadIntoControls", "BM_BarePugixmlParse");
    ratio("from the file", "BM_LoadPageFile", "BM_BarePugixmlLoadFile");
    benchmark::Shutdown();
    return 0;
}
