#pragma once

// Inline pages for the page and control tests: a temporary chrome root that the tests write
// pages into, a library over it, and a recorder that writes every signal it receives into
// one transcript.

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

inline std::string plain(const Zelk::String& text) {
    return std::string(text.data(), text.size());
}

inline std::string plain(const Zelk::WString& text) {
    return plain(Zelk::toNarrow(text));
}

inline Zelk::WString wide(const std::string& text) {
    return Zelk::toWide(std::string_view(text));
}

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

// Connects to every signal of every control of a GUI and writes one line per raise:
//   click ok | select cmb 2 | toggle r1 on | changing box "ab" | change box "ab" | ...
class Recorder : public Zelk::SignalTarget {
public:
    void connectAll(Zelk::XUL::GUI& gui) {
        using namespace Zelk::XUL;
        for (const auto& control : gui.getControls()) {
            Visible* element = control.get();
            element->getFocusLostSignal().connect(this, &Recorder::onFocusLost);
            if (auto* button = dynamic_cast<Button*>(element))
                button->getClickSignal().connect(this, &Recorder::onClick);
            if (auto* toggle = dynamic_cast<Toggle*>(element))
                toggle->getToggleSignal().connect(this, &Recorder::onToggle);
            if (auto* combo = dynamic_cast<ComboBox*>(element))
                combo->getSelectSignal().connect(this, &Recorder::onComboSelect);
            if (auto* list = dynamic_cast<ListBox*>(element))
                list->getSelectSignal().connect(this, &Recorder::onListSelect);
            if (auto* box = dynamic_cast<TextBox*>(element)) {
                box->getTextChangingSignal().connect(this, &Recorder::onTextChanging);
                box->getTextChangeSignal().connect(this, &Recorder::onTextChange);
            }
            if (auto* bar = dynamic_cast<ScrollBar*>(element))
                bar->getChangeSignal().connect(this, &Recorder::onScroll);
            if (auto* picker = dynamic_cast<ColorPicker*>(element))
                picker->getPickSignal().connect(this, &Recorder::onPick);
            if (auto* image = dynamic_cast<StaticImage*>(element)) {
                image->getDropSignal().connect(this, &Recorder::onDrop);
                image->getPopupMenuSignal().connect(this, &Recorder::onPopup);
            }
            if (auto* dialog = dynamic_cast<SubDialog*>(element)) {
                dialog->getAcceptSignal().connect(this, &Recorder::onAccept);
                dialog->getCancelSignal().connect(this, &Recorder::onCancel);
                dialog->getHelpSignal().connect(this, &Recorder::onHelp);
            }
            if (auto* panel = dynamic_cast<TabPanel*>(element)) {
                panel->getHelpSignal().connect(this, &Recorder::onTabHelp);
                panel->getPreAcceptSignal().connect(this, &Recorder::onPreAccept);
            }
        }
    }

    // The transcript so far, then cleared.
    std::string take() {
        std::string text = log;
        log.clear();
        if (text.size() >= 3)
            text.resize(text.size() - 3);
        return text;
    }

    // Set by a test to act on the arguments as a plug-in slot would.
    bool vetoAccept = false;
    bool vetoCancel = false;
    bool cancelPreAccept = false;
    std::wstring cancelText; // a proposed text equal to this is cancelled

    std::string log;

private:
    void line(const std::string& text) { log += text + " | "; }
    static std::string id(const Zelk::XUL::Visible* control) { return plain(control->getId()); }

    void onFocusLost(Zelk::EventArg<Zelk::XUL::Visible> event) {
        line("leave " + id(event.getSource()));
    }
    void onClick(Zelk::EventArg<Zelk::XUL::Button> event) {
        line("click " + id(event.getSource()));
    }
    void onToggle(Zelk::EventArg<Zelk::XUL::Toggle> event) {
        line("toggle " + id(event.getSource()) + (event.getSource()->isChecked() ? " on" : " off"));
    }
    void onComboSelect(Zelk::EventArg<Zelk::XUL::ComboBox> event) {
        line("select " + id(event.getSource()) + " " + std::to_string(event.getIndex()));
    }
    void onListSelect(Zelk::EventArg<Zelk::XUL::ListBox> event) {
        line("select " + id(event.getSource()) + " " + std::to_string(event.getIndex()));
    }
    void text(const char* which, const Zelk::SmartPtr<Zelk::XUL::TextChangeEventArg>& change) {
        line(std::string(which) + " " + id(change->getSource()) + " \"" + plain(change->getText()) +
             "\"" + (change->isCancelled() ? " cancelled" : ""));
        const Zelk::WString& proposed = change->getText();
        if (!cancelText.empty() && std::wstring(proposed.data(), proposed.size()) == cancelText)
            change->cancel();
    }
    void onTextChanging(Zelk::SmartPtr<Zelk::XUL::TextChangeEventArg> change) {
        text("changing", change);
    }
    void onTextChange(Zelk::SmartPtr<Zelk::XUL::TextChangeEventArg> change) {
        text("change", change);
    }
    void onScroll(Zelk::EventArg<Zelk::XUL::ScrollBar> event) {
        line("scroll " + id(event.getSource()) + " " +
             std::to_string(event.getSource()->getPosition()));
    }
    void onPick(Zelk::EventArg<Zelk::XUL::ColorPicker> event) {
        line("pick " + id(event.getSource()) + " " +
             plain(event.getSource()->getColour().toString()));
    }
    void onDrop(Zelk::SmartPtr<Zelk::XUL::DragEventArg> drop) {
        line("drop " + std::to_string(drop->getSourceIndex()) +
             (drop->getData() ? " data" : " none"));
    }
    void onPopup(Zelk::XUL::PopupMenuDataEventArg event) {
        line("popup " + id(event.getSource()) + " " + std::to_string(event.getIndex()) + " " +
             plain(event.getData()->getValue(event.getIndex())));
    }
    void onAccept(Zelk::XUL::SubDialogEventArg& event) {
        line("accept");
        if (vetoAccept)
            event.veto();
    }
    void onCancel(Zelk::XUL::SubDialogEventArg& event) {
        line("cancel");
        if (vetoCancel)
            event.veto();
    }
    void onHelp(Zelk::XUL::SubDialogEventArg&) { line("help"); }
    void onTabHelp(Zelk::EventArg<Zelk::XUL::TabPanel>) { line("tabhelp"); }
    void onPreAccept(Zelk::SmartPtr<Zelk::XUL::PreAcceptPanel> panel) {
        line("preaccept");
        if (cancelPreAccept)
            panel->cancel();
    }
};

} // namespace Testing
