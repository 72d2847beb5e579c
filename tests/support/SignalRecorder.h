/*
 * Turns the signals a GUI raises into one running text, so that a test can compare what happened,
 * and in what order, with a single string. connectAll or connect attaches the private slots to a
 * control according to its kinds; each slot formats the raise and appends it through line to the
 * shared log, which count searches and take hands over and clears. The veto and cancel members,
 * set before the raise, make the slots also answer the event after writing it.
 */
#pragma once

#include "support/PlainText.h"

#include "zelk/EventArg.h"
#include "zelk/SignalTarget.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/Button.h"
#include "zelk/XUL/ColorPicker.h"
#include "zelk/XUL/ComboBox.h"
#include "zelk/XUL/DragEventArg.h"
#include "zelk/XUL/GUI.h"
#include "zelk/XUL/ListBox.h"
#include "zelk/XUL/PopupMenuDataEventArg.h"
#include "zelk/XUL/PreAcceptPanel.h"
#include "zelk/XUL/ScrollBar.h"
#include "zelk/XUL/StaticImage.h"
#include "zelk/XUL/SubDialog.h"
#include "zelk/XUL/SubDialogEventArg.h"
#include "zelk/XUL/TabPanel.h"
#include "zelk/XUL/TextBox.h"
#include "zelk/XUL/TextChangeEventArg.h"
#include "zelk/XUL/Toggle.h"
#include "zelk/XUL/Visible.h"

#include <string>

namespace Testing {

// Connects to every signal of the controls it is given and writes one line per raise:
//   click ok | select cmb 2 | toggle r1 on | changing box "ab" | change box "ab" | ...
class SignalRecorder : public Zelk::SignalTarget {
public:
    void connectAll(Zelk::XUL::GUI& gui) {
        for (const auto& control : gui.getControls())
            connect(*control);
    }

    // Every signal of the one control.
    void connect(Zelk::XUL::Visible& control) {
        using namespace Zelk::XUL;
        // The casts go through a pointer because a failed dynamic_cast of a pointer gives null,
        // where one of a reference would throw std::bad_cast.
        Visible* element = &control;
        element->getFocusLostSignal().connect(this, &SignalRecorder::onFocusLost);
        // The tests from here on are independent and not an else chain: a control that matches
        // several of these types gets the slots of each one.
        if (auto* button = dynamic_cast<Button*>(element))
            button->getClickSignal().connect(this, &SignalRecorder::onClick);
        if (auto* toggle = dynamic_cast<Toggle*>(element))
            toggle->getToggleSignal().connect(this, &SignalRecorder::onToggle);
        if (auto* combo = dynamic_cast<ComboBox*>(element))
            combo->getSelectSignal().connect(this, &SignalRecorder::onComboSelect);
        if (auto* list = dynamic_cast<ListBox*>(element))
            list->getSelectSignal().connect(this, &SignalRecorder::onListSelect);
        if (auto* box = dynamic_cast<TextBox*>(element)) {
            box->getTextChangingSignal().connect(this, &SignalRecorder::onTextChanging);
            box->getTextChangeSignal().connect(this, &SignalRecorder::onTextChange);
        }
        if (auto* bar = dynamic_cast<ScrollBar*>(element))
            bar->getChangeSignal().connect(this, &SignalRecorder::onScroll);
        if (auto* picker = dynamic_cast<ColorPicker*>(element))
            picker->getPickSignal().connect(this, &SignalRecorder::onPick);
        if (auto* image = dynamic_cast<StaticImage*>(element)) {
            image->getDropSignal().connect(this, &SignalRecorder::onDrop);
            image->getPopupMenuSignal().connect(this, &SignalRecorder::onPopup);
        }
        if (auto* dialog = dynamic_cast<SubDialog*>(element)) {
            dialog->getAcceptSignal().connect(this, &SignalRecorder::onAccept);
            dialog->getCancelSignal().connect(this, &SignalRecorder::onCancel);
            dialog->getHelpSignal().connect(this, &SignalRecorder::onHelp);
        }
        if (auto* panel = dynamic_cast<TabPanel*>(element)) {
            panel->getHelpSignal().connect(this, &SignalRecorder::onTabHelp);
            panel->getPreAcceptSignal().connect(this, &SignalRecorder::onPreAccept);
        }
    }

    // The lines so far of the kind: "accept", or those that begin with "scroll ", "changing "
    // and so on.
    int count(const std::string& kind) const {
        // Counts whole entries of the log, which take empties, so only entries since the last take
        // are seen.
        int found = 0;
        for (std::size_t start = 0; start < log.size();) {
            const std::size_t end = log.find(" | ", start);
            const std::string line = log.substr(start, end - start);
            // The space after the kind keeps kinds with a common beginning apart: "change" counts
            // the entry change box "ab" but not changing box "ab". The equality covers entries
            // without any argument, such as "accept".
            if (line == kind || line.rfind(kind + " ", 0) == 0)
                ++found;
            // Steps over the three characters of the separator. After the last entry this lands on
            // log.size() and ends the loop.
            start = end == std::string::npos ? log.size() : end + 3;
        }
        return found;
    }

    // The transcript so far, then cleared.
    std::string take() {
        std::string text = log;
        log.clear();
        // Each entry is written with a separator after it, so the last three characters are cut:
        // "click ok | select cmb 2 | " is returned as "click ok | select cmb 2". An empty log has
        // nothing to cut and gives an empty string.
        if (text.size() >= 3)
            text.resize(text.size() - 3);
        return text;
    }

    // Set by a test to act on the arguments as a plug-in slot would.
    bool vetoAccept = false;
    bool vetoCancel = false;
    // Makes onPreAccept cancel the panel once it has written "preaccept".
    bool cancelPreAccept = false;
    // While empty, no text change is cancelled.
    std::wstring cancelText; // a proposed text equal to this is cancelled

    // Readable directly by a test that wants to look without clearing; here the separator still
    // follows the last entry.
    std::string log;

private:
    // The separator written here is the one that count splits at and take strips, so the three
    // must change together.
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
    // Shared by the changing and change slots, so cancelText applies to both. The entry is written
    // before this slot cancels: " cancelled" therefore means that the change was already cancelled
    // when it arrived here, not that cancelText matched.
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
    // The position is read from the bar itself, so the entry shows where the bar stands when the
    // slot runs.
    void onScroll(Zelk::EventArg<Zelk::XUL::ScrollBar> event) {
        line("scroll " + id(event.getSource()) + " " +
             std::to_string(event.getSource()->getPosition()));
    }
    void onPick(Zelk::EventArg<Zelk::XUL::ColorPicker> event) {
        line("pick " + id(event.getSource()) + " " +
             plain(event.getSource()->getColour().toString()));
    }
    // A drop entry names no control, only the source index and whether data came along, as in
    // "drop 2 data" or "drop 2 none".
    void onDrop(Zelk::SmartPtr<Zelk::XUL::DragEventArg> drop) {
        line("drop " + std::to_string(drop->getSourceIndex()) +
             (drop->getData() ? " data" : " none"));
    }
    // Writes the chosen index and the value the menu's data holds at that index, so a test sees
    // both the position and its meaning.
    void onPopup(Zelk::XUL::PopupMenuDataEventArg event) {
        line("popup " + id(event.getSource()) + " " + std::to_string(event.getIndex()) + " " +
             plain(event.getData()->getValue(event.getIndex())));
    }
    // The entry comes before the veto, so a refused accept still appears in the transcript;
    // onCancel keeps the same order.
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
