/*
 * Answers modal pages and file choosers from one shared queue of scripts. Both run methods write
 * an open line, answer one level deeper, then write the close line at the outer level. The answer
 * takes the front entry, checks that it is of the right kind and runs it. A mismatch, a standard
 * exception or a window left open becomes a recorded failure, and the window is cancelled if it is
 * still open.
 */
#include "XUL/ScriptedUser.h"

#include "zelk/Exception.h"
#include "zelk/Text.h"

namespace Zelk::XUL {

namespace {

// Lines written while a page runs are indented one step deeper.
class Nesting {
public:
    explicit Nesting(int& depth)
        : depth(depth) {
        ++depth;
    }
    ~Nesting() { --depth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    int& depth;
};

} // namespace

ScriptedUser::ScriptedUser() = default;

ScriptedUser::~ScriptedUser() = default;

void ScriptedUser::expect(const WString& url, Script script) {
    // The empty file script goes with a page entry; answer() tells the kinds apart by which
    // function is set, so `script` must not be empty.
    queue.push_back(Entry{url, std::move(script), FileScript()});
}

void ScriptedUser::expectFileDialog(FileScript script) {
    queue.push_back(Entry{WString(), Script(), std::move(script)});
}

// Leaves `depth` alone: a run still going on lowers it itself when its Nesting ends.
void ScriptedUser::reset() {
    queue.clear();
    failures.clear();
    log.clear();
}

void ScriptedUser::runModal(SmartPtr<GUI> page) {
    const String url = toNarrow(page->getUrl());
    writeLine("open " + url);
    bool forced = false;
    {
        // The block ends before the close line is written, so that line stands at the level of its
        // open line.
        Nesting nested(depth);
        forced = answer(*page);
    }
    const char* how = page->isAccepted() ? "accepted"
                      : forced           ? "cancelled by the host"
                                         : "cancelled";
    writeLine("close " + url + ": " + how);
}

bool ScriptedUser::answer(GUI& page) {
    if (queue.empty())
        return fail(page, "opened while no script was waiting");
    // Taken off the queue before the script runs, since a nested page must find the next entry at
    // the front and the script may itself change the queue.
    Entry entry = std::move(queue.front());
    queue.pop_front();
    if (!entry.script)
        return fail(page, "opened while the next script waits for a file dialog");
    if (entry.url != page.getUrl())
        return fail(page, "opened while the next script waits for " + toNarrow(entry.url));
    try {
        User user{SmartPtr<GUI>(&page)};
        entry.script(page, user);
    } catch (const std::exception& error) {
        return fail(page, String("its script stopped: ") + error.what());
    }
    if (page.isModalOpen())
        return fail(page, "its script returned with the page still open");
    return false;
}

void ScriptedUser::runFileDialog(SmartPtr<FileDialog> dialog) {
    const String what = String("file dialog ") + (dialog->isSave() ? "save" : "load") + " \"" +
                        toNarrow(dialog->getTitle()) + "\"";
    writeLine("open " + what);
    {
        Nesting nested(depth);
        answer(*dialog);
    }
    // The outcome is read from the file name alone: an empty one counts as cancelled.
    writeLine("close " + what + ": " +
              (dialog->getFileName().empty() ? String("cancelled")
                                             : "chose " + toNarrow(dialog->getFileName())));
}

void ScriptedUser::answer(FileDialog& dialog) {
    const String what = String(dialog.isSave() ? "save" : "load") + " dialog \"" +
                        toNarrow(dialog.getTitle()) + "\": ";
    auto failure = [&](const String& reason) {
        failures.push_back(what + reason);
        writeLine("failure: " + reason);
        if (dialog.isOpen())
            User::cancelFile(dialog);
    };
    if (queue.empty())
        return failure("opened while no script was waiting");
    Entry entry = std::move(queue.front());
    queue.pop_front();
    if (!entry.fileScript)
        return failure("opened while the next script waits for " + toNarrow(entry.url));
    try {
        entry.fileScript(dialog);
    } catch (const std::exception& error) {
        return failure(String("its script stopped: ") + error.what());
    }
    if (dialog.isOpen())
        failure("its script returned with the dialog still open");
}

bool ScriptedUser::fail(GUI& page, const String& reason) {
    failures.push_back(toNarrow(page.getUrl()) + ": " + reason);
    writeLine("failure: " + reason);
    // A script that closed its page and then threw still counts as a failure, but nothing is left
    // to cancel, so the close line gives the page's own result.
    if (!page.isModalOpen())
        return false;
    try {
        User::forceCancel(page);
    } catch (const std::exception& error) {
        // The page is closed all the same; only its cancel handler failed.
        failures.push_back(toNarrow(page.getUrl()) +
                           ": its cancel handler stopped: " + error.what());
    }
    return true;
}

void ScriptedUser::writeLine(const String& line) {
    // Two blanks per running level: a page opened from another page's script logs its open line at
    // depth 1, after two blanks.
    log.append(static_cast<std::size_t>(depth) * 2, ' ');
    log += line;
    log.push_back('\n');
}

} // namespace Zelk::XUL
