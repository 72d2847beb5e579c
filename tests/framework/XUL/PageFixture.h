#pragma once

// Inline pages for the page and control tests: a temporary chrome root that the tests write
// pages into and a library over it; the signal recorder comes with it.

#include "support/PlainText.h"
#include "support/SignalRecorder.h"

#include "zelk/File.h"
#include "zelk/Services/Library.h"
#include "zelk/SignalTarget.h"
#include "zelk/SmartPtr.h"
#include "zelk/Text.h"
#include "zelk/XUL/Button.h"
#include "zelk/XUL/ColorPicker.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/ErrorReporter.h"
#include "zelk/XUL/GUI.h"
#include "zelk/XUL/ListBox.h"
#include "zelk/XUL/ScrollBar.h"
#include "zelk/XUL/StaticImage.h"
#include "zelk/XUL/SubDialog.h"
#include "zelk/XUL/TabPanel.h"
#include "zelk/XUL/TextBox.h"
#include "zelk/XUL/Toggle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace Testing {

// Texts one per line, each ending in a line feed.
inline std::string lines(const Zelk::Vector<Zelk::String>& texts) {
    std::string out;
    for (const Zelk::String& text : texts)
        out += plain(text) + "\n";
    return out;
}

// A chrome root of its own in the temporary folder, removed with the object.
class TempChrome {
public:
    TempChrome() {
        static std::atomic<int> counter{0};
        static const unsigned run = std::random_device{}();
        root = std::filesystem::temp_directory_path() /
               ("zelk-xul-" + std::to_string(run) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root);
        library = Zelk::SmartPtr<Zelk::Services::Library>(
            new Zelk::Services::Library(Zelk::File(root.string().c_str())));
    }
    ~TempChrome() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TempChrome(const TempChrome&) = delete;
    TempChrome& operator=(const TempChrome&) = delete;

    // Writes chrome://PKG/PART/PATH; `path` is "PKG/PART/PATH". Returns the URL.
    Zelk::WString write(const std::string& path, const std::string& text) const {
        const std::filesystem::path file = root / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return wide("chrome://" + path);
    }

    // A GUI with the page (root "page") as its one tab page.
    Zelk::SmartPtr<Zelk::XUL::GUI> tab(const std::string& page,
                                       const std::string& path = "test/content/tab.xul") const {
        Zelk::SmartPtr<Zelk::XUL::GUI> gui(new Zelk::XUL::GUI(library));
        EXPECT_TRUE(gui->addPage(write(path, page))) << plain(gui->getLastError());
        return gui;
    }

    // The dialog page opened from a fresh tab GUI.
    Zelk::SmartPtr<Zelk::XUL::GUI> dialog(const std::string& page,
                                          const std::string& path = "test/content/dlg.xul") const {
        Zelk::SmartPtr<Zelk::XUL::GUI> host(new Zelk::XUL::GUI(library));
        Zelk::SmartPtr<Zelk::XUL::GUI> gui = host->openDialog(write(path, page));
        EXPECT_TRUE(gui) << plain(host->getLastError());
        return gui;
    }

    std::filesystem::path root;
    Zelk::SmartPtr<Zelk::Services::Library> library;
};

// Keeps every reported error.
class ErrorLog : public Zelk::XUL::ErrorReporter {
public:
    void report(const Zelk::String& message) override { messages.push_back(plain(message)); }
    std::vector<std::string> messages;
};

} // namespace Testing
