#pragma once

#include "XUL/User.h"
#include "zelk/Export.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/FileDialog.h"
#include "zelk/XUL/GUI.h"
#include "zelk/XUL/ModalDriver.h"

#include <deque>
#include <functional>

namespace Zelk::XUL {

// The modal driver of tests and scripts: each page that opens modally is answered by the
// next entry of a queue of (expected page URL, script). The script acts on the page as the
// user; the run ends when the page closes (an accept no slot vetoed, a cancel no slot
// vetoed); help leaves it open. Runs nest: a page opened by a handler while a script acts
// takes the next entry, runs to its end, and the outer script goes on.
//
// Failures never hang and never throw out of the run; each is recorded and the page is
// cancelled by the host (its cancel signal raised, the page closed whatever the slots say):
// - a page opens while no entry waits;
// - a page opens whose URL is not the one the next entry expects (the entry is used up);
// - a script throws (a refused action, an error from a handler);
// - a script returns while its page is still open.
//
// The log has one line for each page that opens and closes, indented by nesting depth:
//     open chrome://base/content/dlg_overwrite.xul
//     close chrome://base/content/dlg_overwrite.xul: accepted
// A close reads "accepted", "cancelled", or "cancelled by the host" after a failure. A file
// chooser logs "file dialog save \"<title>\"" and then "chose <path>" or "cancelled"; its
// failures (no entry, a page entry waiting, a script that throws or leaves it open) are
// recorded as "save dialog \"<title>\": <reason>" and leave it cancelled.
class ZELK_HOST_API ScriptedUser : public ModalDriver {
public:
    using Script = std::function<void(GUI& page, User& user)>;
    // Answers a file chooser with User::chooseFile or User::cancelFile.
    using FileScript = std::function<void(FileDialog& dialog)>;

    ScriptedUser();
    ~ScriptedUser() override;

    // Queues the answer for the next page that opens modally.
    void expect(const WString& url, Script script);
    // Queues the answer for the next file chooser; it takes its turn in the same queue.
    void expectFileDialog(FileScript script);

    void runModal(SmartPtr<GUI> page) override;
    void runFileDialog(SmartPtr<FileDialog> dialog) override;

    // One text per failure, naming the page.
    const Vector<String>& getFailures() const noexcept { return failures; }
    const String& getLog() const noexcept { return log; }
    // Entries that no page has used yet.
    std::size_t getPendingCount() const noexcept { return queue.size(); }
    // How many modal runs are going on now.
    int getDepth() const noexcept { return depth; }
    // Forgets failures, log and pending entries.
    void reset();

private:
    // A page entry has a script; a file chooser entry a file script.
    struct Entry {
        WString url;
        Script script;
        FileScript fileScript;
    };

    // Each returns whether the host had to cancel the page.
    bool answer(GUI& page);
    void answer(FileDialog& dialog);
    bool fail(GUI& page, const String& reason);
    void writeLine(const String& line);

    std::deque<Entry> queue;
    Vector<String> failures;
    String log;
    int depth = 0;
};

} // namespace Zelk::XUL
