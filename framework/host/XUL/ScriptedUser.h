#pragma once

#include "XUL/User.h"
#include "zelk/Export.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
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
// A close reads "accepted", "cancelled", or "cancelled by the host" after a failure.
class ZELK_HOST_API ScriptedUser : public ModalDriver {
public:
    using Script = std::function<void(GUI& page, User& user)>;

    ScriptedUser();
    ~ScriptedUser() override;

    // Queues the answer for the next page that opens modally.
    void expect(const WString& url, Script script);

    void runModal(SmartPtr<GUI> page) override;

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
    struct Entry {
        WString url;
        Script script;
    };

    // Each returns whether the host had to cancel the page.
    bool answer(GUI& page);
    bool fail(GUI& page, const String& reason);
    void writeLine(const String& line);

    std::deque<Entry> queue;
    Vector<String> failures;
    String log;
    int depth = 0;
};

} // namespace Zelk::XUL
