#pragma once

// The shared ground of the editor benchmarks: a fresh user folder whose record list holds the
// default list's records and more made like its record "1", a bare host whose modal driver
// answers at once, and a fixed list of fonts in place of the machine's, so that neither a
// transcript nor the font folders take part. Also the report that sets an editor's time
// beside the save of its list.

#include "TimeKeeper.h"
#include "plugin/DlgSettings.h"
#include "support/BareHost.h"
#include "zelk/File.h"
#include "zelk/Text.h"
#include "zelk/XUL/GUI.h"
#include "zelk/driver/DriverEnvironment.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace Bench {

struct ListShape {
    const char* folderName; // below the system's temporary folder
    const char* fileName;   // the list file in the user folder
    const wchar_t* defaultUrl;
    const wchar_t* noneLabel; // null: the list's own
    const char* idPrefix;     // made records are "<idPrefix><number>"
    const char* labelPrefix;  // and labelled "<labelPrefix> <number>"
    int firstMade;
    int lastMade;
};

class EditorList {
public:
    explicit EditorList(const ListShape& shape)
        : folder(freshFolder(shape.folderName))
        , host(folder, EFFECT_CHROME_ROOT) {
        ::DriverEnvironment::install(&fonts);
        list = Zelk::SmartPtr<Zelk::XUL::DlgSettings>(new Zelk::XUL::DlgSettings(
            Zelk::SmartPtr<Zelk::XUL::GUI>(),
            Zelk::File(Zelk::toWide((folder / shape.fileName).string())), shape.defaultUrl, &host));
        if (shape.noneLabel)
            list->setNoneLabel(shape.noneLabel);
        Zelk::Property& root = list->getRoot();
        for (int number = shape.firstMade; number <= shape.lastMade; ++number) {
            const Zelk::String id = Zelk::String(shape.idPrefix) + std::to_string(number).c_str();
            Zelk::Property& record = root[std::string_view(id)];
            record = root.get("1");
            record["label"] =
                Zelk::Value(std::string(shape.labelPrefix) + " " + std::to_string(number));
            record["value"] = Zelk::Value(id);
        }
        list->save();
    }
    ~EditorList() {
        ::DriverEnvironment::install(nullptr);
        list = nullptr;
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    Testing::FixedFonts fonts{100};
    Testing::BareHost host;
    Zelk::SmartPtr<Zelk::XUL::DlgSettings> list;

private:
    static std::filesystem::path freshFolder(const char* name) {
        const std::filesystem::path made = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(made);
        std::filesystem::create_directories(made);
        return made;
    }
};

// Prints the editor's OK and Cancel times beside the save of its list, in CPU time: the
// durable save waits for the disk, and that wait is noise here.
inline void reportEditorAgainstSave(const TimeKeeper& keeper, const char* subject,
                                    const char* records, int count) {
    const double editor = keeper.cpu("BM_EditorOpenedAndClosedWithOk");
    const double save = keeper.cpu("BM_SaveListOf20");
    const double cancelled = keeper.cpu("BM_EditorOpenedAndCancelled");
    if (editor > 0 && save > 0)
        std::printf("editor on a list of %d %s, opened and closed with OK: %.0f us, "
                    "%.1f times the save of the list alone (%.0f us)\n",
                    count, records, editor / 1000, editor / save, save / 1000);
    if (cancelled > 0 && save > 0)
        std::printf("the same closed with Cancel, without the save: %.0f us, %.2f times the "
                    "save\n",
                    cancelled / 1000, cancelled / save);
    figure((std::string(subject) + ": editor closed with OK / save of the list (CPU)").c_str(),
           save > 0 ? editor / save : 0);
    figure((std::string(subject) + ": editor cancelled / save of the list (CPU)").c_str(),
           save > 0 ? cancelled / save : 0);
}

} // namespace Bench
