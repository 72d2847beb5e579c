// Reads the input as the user's list of security-pattern styles and opens the editor on each
// of its first styles, pressing OK at once. Whatever a style holds, the editor must load it
// without failing, save only values it can show again, and delete no file but a pattern file
// of the pattern folder.

#include "dialogs/hsp/HSPDlg.h"
#include "plugin/DlgSettings.h"
#include "support/BareHost.h"

#include "common/Conversions.h"
#include "zelk/File.h"
#include "zelk/Text.h"
#include "zelk/Value.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using Zelk::SmartPtr;
using Zelk::WString;
using Zelk::XUL::DlgSettings;

namespace {

constexpr std::size_t maxInput = 64 * 1024;
// Caps how often one input opens the editor: of a list with a hundred records, only the first four
// are tried.
constexpr int stylesOpened = 4;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Members are built in the order of their declaration, so folder is ready when the host's
// initialiser empties and recreates it; the comma expression then hands it on as the path. fonts
// comes before host and so also outlives it.
struct Setting {
    Setting()
        : folder(std::filesystem::temp_directory_path() / "zelk-hsp-style-fuzz")
        , host((std::filesystem::remove_all(folder), std::filesystem::create_directories(folder),
                folder),
               EFFECT_CHROME_ROOT) {
        DriverEnvironment::install(&fonts);
        host.getModel()->setValue("ModelSelection", Zelk::Value(Zelk::String("ZT-CORBINA")));
    }

    // Files a style may name but the editor must never delete.
    void plantBystanders() const {
        // Creates "patterns" on the way as well, which the streams below need, since they create
        // no folders.
        std::filesystem::create_directories(folder / "patterns" / "deep");
        // One name beside the pattern folder, one in a folder below it and one inside it without
        // the ".ops" ending. bystandersKept must look for the same three.
        for (const char* name : {"outside.ops", "patterns/deep/inner.ops", "patterns/kept.xml"})
            std::ofstream(folder / name) << "keep";
    }
    bool bystandersKept() const {
        for (const char* name : {"outside.ops", "patterns/deep/inner.ops", "patterns/kept.xml"})
            if (!std::filesystem::exists(folder / name))
                return false;
        return true;
    }

    std::filesystem::path folder;
    Testing::FixedFonts fonts{3};
    Testing::BareHost host;
};

// Built on the first input that gets past the size check and kept for later ones, so the host and
// the folder carry over between inputs.
Setting& setting() {
    static Setting made;
    return made;
}

bool isInRange(const WString& text, int low, int high) {
    // Going back to text catches what the number alone hides: "048" may read as 48, but 48 is
    // written "48", so the text is refused. So is an empty one, whatever toInt makes of it.
    const int value = toInt(text);
    return value >= low && value <= high && toWideString(value) == text;
}

void checkSaved(const Zelk::Property& record) {
    auto field = [&](const char* name) { return WString(record.get(name).getValue()); };
    if (!isInRange(field("FontSize"), 48, 300))
        fail("a font size that cannot be printed was saved");
    if (!isInRange(field("Angle"), -180, 180))
        fail("an angle out of range was saved");
    for (const char* name : {"VisibleDotDensity", "InvisibleDotDensity"})
        if (!isInRange(field(name), -3, 3))
            fail("a dot density out of range was saved");
    if (!field("opsfile").empty())
        fail("a saved style still names its old pattern file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput)
        return 0;
    Setting& fuzz = setting();
    fuzz.plantBystanders();
    // The stream is a temporary that closes at the end of this statement, so the input is written
    // out before the list is built on the file.
    std::ofstream(fuzz.folder / "qDkhsp.xml", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    SmartPtr<DlgSettings> list(new DlgSettings(
        SmartPtr<Zelk::XUL::GUI>(), Zelk::File(Zelk::toWide((fuzz.folder / "qDkhsp.xml").string())),
        L"chrome://effect/content/hsp.xml", &fuzz.host));
    list->setNoneLabel(L"$IDS_HSPSTR_STYLE0;");
    std::vector<WString> labels;
    // The labels are copied out first because each dialog below gets this same list and may change
    // its records, which no loop should be walking at that time.
    for (const Zelk::Property& record : list->getRoot()) {
        if (labels.size() == stylesOpened)
            break;
        labels.push_back(list->translateLabel(record.get("label").getValue()));
    }
    for (const WString& label : labels) {
        Zelk::XUL::HSPDlg dialog(&fuzz.host, list, label);
        if (!dialog.isAccepted())
            continue;
        const Zelk::String id = Zelk::toNarrow(dialog.getStyleValue());
        if (id.empty())
            fail("an accepted style has no value");
        for (const Zelk::Property& record : list->getRoot())
            if (record.get("value").getValue() == Zelk::Value(dialog.getStyleValue()))
                checkSaved(record);
    }
    if (!fuzz.bystandersKept())
        fail("the editor deleted a file that is not a pattern file of the pattern folder");
    return 0;
}
