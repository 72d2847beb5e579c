// The scenario runner.
//
// Sections: the commands (one table: where each may stand, what it takes, what runs it);
// checking; configuration; loading; actions; host actions; expectations; the report.

#include "Driver/ScenarioRunner.h"

#include "Driver/FileCheck.h"
#include "Driver/HeadlessHost.h"
#include "Driver/HostError.h"
#include "Driver/PluginModule.h"
#include "Driver/ScenarioError.h"
#include "XUL/StateText.h"
#include "XUL/User.h"
#include "Zelk/FileSystem.h"
#include "zelk/Colour.h"
#include "zelk/Memory.h"
#include "zelk/Services/Library.h"
#include "zelk/Text.h"
#include "zelk/XUL/ListControl.h"
#include "zelk/XUL/ListItem.h"
#include "zelk/XUL/TextBox.h"
#include "zelk/XUL/Toggle.h"
#include "zelk/XUL/Visible.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>

using Zelk::File;
using Zelk::SmartPtr;
using Zelk::String;
using Zelk::Value;
using Zelk::Vector;
using Zelk::WString;
using Zelk::XUL::GUI;
using Zelk::XUL::User;
using Command = Scenario::Command;

namespace {

// Writes the file of a scenario's folder, making the folders it needs; false when it cannot.
bool writeBytes(const File& target, const String& bytes) {
    // The file is written with the standard library instead of the framework's file calls.
    // nativePath() turns the framework's path into one that the standard library takes.
    const std::filesystem::path native = Zelk::FileSystem::nativePath(target);
    // A failure to make the folders is not tested on its own: the stream then cannot open the
    // file, and the stream's state reports that at the end.
    std::error_code error;
    std::filesystem::create_directories(native.parent_path(), error);
    // Binary mode keeps every byte as given, so that a later comparison of bytes holds on Windows
    // too, and trunc drops what an older file held.
    std::ofstream out(native, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a disk error that shows up only now still sets the stream's
    // state. Testing the state before the close would miss it.
    out.close();
    return static_cast<bool>(out);
}

WString wide(const String& text) {
    return Zelk::toWide(text);
}

String inQuotes(const String& text) {
    String out;
    Zelk::XUL::StateText::appendQuoted(out, std::string_view(text.data(), text.size()));
    return out;
}

// Expectations compare quoted texts: the expected side often comes from the narrow overload and
// the found side from this one. Both go through appendQuoted, and the same characters must give
// the same quoted text in both, or equal values would be reported as different.
String inQuotes(const WString& text) {
    String out;
    Zelk::XUL::StateText::appendQuoted(out, std::wstring_view(text.data(), text.size()));
    return out;
}

// The whole text must be a number that fits an int. "12" and "-1" pass. "12px" stops before the
// end, a leading "+" or space is no number to from_chars, and a number too large for int sets an
// error code; these give nothing.
std::optional<int> toNumber(const String& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

// Takes exactly seven characters, such as #1A2b3C, with digits in either case. The short form #abc
// is refused.
bool isColour(const String& text) {
    if (text.size() != 7 || text[0] != '#')
        return false;
    // isxdigit takes values of unsigned char or EOF only, so a negative char, as from a UTF-8
    // byte, has to be converted first.
    return std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// Splits at line feeds and gives no empty line for a final one: "a\n\nb\n" becomes "a", "" and
// "b". An empty text gives no lines at all, which section() reports as "(none)".
Vector<String> linesOf(const String& text) {
    Vector<String> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == String::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

void replaceAll(String& text, const String& from, const String& to) {
    // An empty text is found at every position, so without this test the loop would insert without
    // end.
    if (from.empty())
        return;
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (std::size_t at = text.find(from); at != String::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Where a command may stand.
enum class Place { top, page, both };

// What one run knows: the host, the folders, and how the run goes.
class Run;

// The GUI that actions and expectations of a command act on: the tab GUI at the top, the
// page in a page block.
struct Context {
    // Null at the top of the scenario. Handlers test this to choose between going through the
    // host, which sees to its own top-level actions, and acting directly on the modal page that is
    // open.
    GUI* page = nullptr;
};

// One row of the command table. check() tests a command against its row before the run starts, and
// runCommand() finds the same row again to call the handler. Handlers rely on what the row
// promised and do not test the count or the form of their arguments again.
struct Syntax {
    // "expect model" for the expectation "expect model ...".
    const char* name;
    // "top" commands are refused in a page block and "page" commands outside one. A handler of a
    // page-only command can therefore use the page of its context without a test.
    Place place;
    // One letter per argument: t text, i id, n whole number, f true or false, c colour
    // #RRGGBB, l ticket level, s printer status, p path, u URL, r the word "rootless", w a
    // folder (user, overlay or scenario), o a path inside that folder. A "?"
    // after the last letter makes it optional, a "+" lets it repeat (once or more), a "*"
    // (zero or more).
    const char* arguments;
    // Added to the message when the number or the form of the arguments is wrong.
    const char* usage;
    // Several rows may share one handler, which then tells them apart by the command's name or,
    // for expectations, by the first argument.
    void (Run::*handler)(const Command&, Context&);
};

class Run {
public:
    // The scenario, the options and the stream are kept as references and must outlive the run.
    // Queued page answers also point into the scenario's commands.
    Run(const Scenario& scenario, const ScenarioRunner::Options& options, std::ostream& messages);
    ~Run();
    // The answers queued with the host's scripted user capture this object's address, so a copy
    // would share neither its host nor its callbacks. The destructor also deletes the temporary
    // folders, which must happen for one owner only.
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    int go(std::ostream& out);

    // ---- Configuration
    void mode(const Command& command, Context&);
    void enabled(const Command& command, Context&);
    void pluginName(const Command& command, Context&);
    void userFolderCommand(const Command& command, Context&);
    void overlayFolderCommand(const Command& command, Context&);
    void chromeRoot(const Command& command, Context&);
    void device(const Command& command, Context&);
    void model(const Command& command, Context&);
    void allow(const Command& command, Context&);
    void enable(const Command& command, Context&);
    void printerStatus(const Command& command, Context&);
    void fonts(const Command& command, Context&);
    void text(const Command& command, Context&);
    void hostPage(const Command& command, Context&);
    void announceOnReady(const Command& command, Context&);

    // ---- The plug-in and the answers for its modal pages
    void load(const Command& command, Context&);
    void destroy(const Command& command, Context&);
    void page(const Command& command, Context&);
    void file(const Command& command, Context&);
    void fileCancel(const Command& command, Context&);
    void put(const Command& command, Context&);

    // ---- Actions, on the tab GUI or on the page of the block
    void action(const Command& command, Context& context);
    void dialogButton(const Command& command, Context& context);
    void state(const Command& command, Context& context);

    // ---- Host actions
    void help(const Command& command, Context& context);
    void accept(const Command& command, Context&);
    void selectPage(const Command& command, Context&);
    void importProfile(const Command& command, Context&);
    void rootless(const Command& command, Context&);
    void announce(const Command& command, Context&);
    void ticketSchema(const Command& command, Context&);
    void ticketOut(const Command& command, Context&);
    void ticketIn(const Command& command, Context&);

    // ---- Faults and changes of the world while the plug-in runs
    void failSaves(const Command& command, Context&);
    void readOnly(const Command& command, Context&);
    void failAllocations(const Command& command, Context& context);
    void writeFile(const Command& command, Context&);
    void removeFile(const Command& command, Context&);

    // ---- Expectations
    void expectModel(const Command& command, Context&);
    void expectProperty(const Command& command, Context&);
    void expectControl(const Command& command, Context& context);
    void expectTranscript(const Command& command, Context&);
    void expectErrors(const Command& command, Context&);
    void expectFeatures(const Command& command, Context&);
    void expectFile(const Command& command, Context&);
    void expectSilent(const Command& command, Context&);
    void expectLastAction(const Command& command, Context&);
    void expectRefused(const Command& command, Context&);

private:
    void check(const Vector<Command>& commands, bool inPage) const;
    void runCommand(const Command& command, Context& context);
    void runAction(const Command& command, Context& context, const Syntax& syntax);
    // Does not return for a name that the table lacks: it ends in fail(), so callers get a valid
    // row or an exception.
    const Syntax& syntaxOf(const Command& command) const;
    // The arguments, without the expectation's own name.
    static Vector<String> tail(const Command& command);

    // Ends the command with a ScenarioError and so stops the run, unlike a failed expectation,
    // which is counted while the run goes on. As it never returns, code after a test that calls it
    // can use the tested pointer or value.
    [[noreturn]] void fail(const Command& command, const String& cause) const;
    // Both sides arrive as finished text and are compared as text, so callers must render them in
    // the same way: both quoted, or both as true, false or a number.
    void expect(const Command& command, const String& what, const String& expected,
                const String& found);
    // `finding` is what contradicts "expected WHAT"; nothing when the expectation holds.
    void expectFinding(const Command& command, const String& what,
                       const std::optional<String>& finding);
    // FOLDER PATH of a file expectation: the file, and how messages name it.
    File fileIn(const Command& command, const String& folder, const String& path) const;
    const File& folderOf(const Command& command, const String& folder) const;
    // Runs a user action on a modal page with the allocation failures a page block asked for.
    void withPageFaults(const std::function<void()>& call);
    // The transcript lines of the last action, from its "> ..." line; none before the first.
    Vector<String> lastActionLines() const;
    File resolve(const String& path) const;
    File temporary(const char* name);
    // The temporary user and overlay folders, for those that the scenario did not give.
    void makeFolders();
    // The text with `<user-folder>` and `<overlay-folder>` replaced by the folders' paths.
    String withFolders(String value);
    GUI& guiOf(const Command& command, Context& context);
    // The label as the page shows it: translated through the library's string table.
    static WString shownLabel(const Zelk::XUL::Visible& control);
    Zelk::XUL::Visible& controlOf(const Command& command, Context& context, const String& id);
    void writeLines(const String& text);
    String substituted(String line) const;
    void section(std::ostream& out, const char* name, const Vector<String>& lines) const;

    const Scenario& scenario;
    const ScenarioRunner::Options& options;
    std::ostream& messages;
    std::unique_ptr<HeadlessHost> host;
    // Empty until the first temporary folder is needed. The destructor deletes this folder with
    // all it holds, so it must only ever name a folder that this run has made itself.
    std::filesystem::path temporaryRoot;
    // Empty until a command names the folder or makeFolders() makes one. The host is told the same
    // folder whenever this changes, and the file commands and the report read it from here.
    File userFolder;
    File overlayFolder;
    // The line of every queued modal answer, in the order they were queued.
    Vector<int> answerLines;
    // Where the last action's lines start in the transcript.
    std::optional<std::size_t> lastAction;
    // Where the lines of each command that is running start, the innermost last.
    Vector<std::size_t> running;
    // "expect refused TEXT" waiting for the command after it.
    std::optional<std::pair<const Command*, String>> refusal;
    // "fail-allocations" in a page block, for the page's next action: count, after.
    std::optional<std::pair<std::size_t, std::size_t>> pageAllocationFailures;
    // The message that ended the run, with its file and line. A page block sets it as well as
    // go(), because an exception from within a modal page may not get out to go().
    std::optional<String> stopped;
    // Counts failed expectations and unused modal answers. Neither stops the run, but any of them
    // changes the result that go() returns.
    int failedChecks = 0;
};

// The first row whose name matches is taken. A new row that uses a shared handler such as
// action(), text() or expectControl() also needs its own branch there, since the last branch of
// those handlers takes each name that is not tested before it.
const Syntax syntaxes[] = {
    {"mode", Place::top, "t", "mode UI-MODE", &Run::mode},
    {"enabled", Place::top, "f", "enabled true|false", &Run::enabled},
    {"plugin-name", Place::top, "t", "plugin-name NAME", &Run::pluginName},
    {"user-folder", Place::top, "p", "user-folder PATH", &Run::userFolderCommand},
    {"overlay-folder", Place::top, "p", "overlay-folder PATH", &Run::overlayFolderCommand},
    {"chrome-root", Place::top, "p", "chrome-root PATH", &Run::chromeRoot},
    {"device", Place::top, "tt", "device KEY VALUE", &Run::device},
    {"model", Place::top, "tt", "model SETTING VALUE", &Run::model},
    {"allow", Place::top, "ttf", "allow FEATURE OPTION true|false", &Run::allow},
    {"enable", Place::top, "ttf", "enable FEATURE OPTION true|false", &Run::enable},
    {"printer-status", Place::top, "s", "printer-status valid|invalid|none", &Run::printerStatus},
    {"fonts", Place::top, "t+", "fonts machine|none|NAME...", &Run::fonts},
    {"time", Place::top, "t", "time TEXT", &Run::text},
    {"date-time", Place::top, "t", "date-time TEXT", &Run::text},
    {"ip-address", Place::top, "t", "ip-address TEXT", &Run::text},
    {"domain", Place::top, "t", "domain TEXT", &Run::text},
    {"user-name", Place::top, "t", "user-name TEXT", &Run::text},
    {"host-page", Place::top, "u", "host-page URL", &Run::hostPage},
    {"announce-on-ready", Place::top, "f", "announce-on-ready true|false", &Run::announceOnReady},

    {"load", Place::top, "pr?", "load MODULE [rootless]", &Run::load},
    {"destroy", Place::top, "", "destroy", &Run::destroy},
    {"page", Place::top, "u", "page URL ... end", &Run::page},
    {"file", Place::top, "p", "file PATH", &Run::file},
    {"file-cancel", Place::top, "", "file-cancel", &Run::fileCancel},
    {"put", Place::top, "wop", "put user|overlay PATH FILE", &Run::put},

    {"click", Place::both, "i", "click ID", &Run::action},
    {"choose", Place::both, "in", "choose ID INDEX", &Run::action},
    {"choose-value", Place::both, "it", "choose-value ID VALUE", &Run::action},
    {"type", Place::both, "it", "type ID TEXT", &Run::action},
    {"leave", Place::both, "i", "leave ID", &Run::action},
    {"toggle", Place::both, "i", "toggle ID", &Run::action},
    {"move", Place::both, "in", "move ID POSITION", &Run::action},
    {"pick", Place::both, "ic", "pick ID #RRGGBB", &Run::action},
    {"drop", Place::both, "ini", "drop LIST-ID INDEX IMAGE-ID", &Run::action},
    {"popup", Place::both, "in", "popup IMAGE-ID INDEX", &Run::action},
    {"popup-value", Place::both, "it", "popup-value IMAGE-ID VALUE", &Run::action},
    {"ok", Place::page, "", "ok", &Run::dialogButton},
    {"cancel", Place::page, "", "cancel", &Run::dialogButton},
    {"close", Place::page, "", "close", &Run::dialogButton},
    {"help", Place::both, "", "help", &Run::help},
    {"state", Place::both, "", "state", &Run::state},

    {"accept", Place::top, "", "accept", &Run::accept},
    {"select-page", Place::top, "n", "select-page INDEX", &Run::selectPage},
    {"import-profile", Place::top, "p", "import-profile PATH", &Run::importProfile},
    {"rootless", Place::top, "", "rootless", &Run::rootless},
    {"announce", Place::top, "", "announce", &Run::announce},
    {"ticket-schema", Place::top, "", "ticket-schema", &Run::ticketSchema},
    {"ticket-out", Place::top, "l?", "ticket-out [job|document|page]", &Run::ticketOut},
    {"ticket-in", Place::top, "p", "ticket-in PATH", &Run::ticketIn},

    {"fail-saves", Place::both, "wn", "fail-saves user|overlay|scenario COUNT", &Run::failSaves},
    {"read-only", Place::both, "wf", "read-only user|overlay|scenario true|false", &Run::readOnly},
    {"fail-allocations", Place::both, "nn?", "fail-allocations COUNT [AFTER]",
     &Run::failAllocations},
    {"write-file", Place::both, "wop", "write-file user|overlay|scenario PATH FILE",
     &Run::writeFile},
    {"write-text", Place::both, "wot", "write-text user|overlay|scenario PATH TEXT",
     &Run::writeFile},
    {"remove-file", Place::both, "wo", "remove-file user|overlay|scenario PATH", &Run::removeFile},

    {"expect model", Place::both, "tt", "expect model SETTING VALUE", &Run::expectModel},
    {"expect property", Place::both, "tt", "expect property KEY VALUE", &Run::expectProperty},
    {"expect checked", Place::both, "if", "expect checked ID true|false", &Run::expectControl},
    {"expect enabled", Place::both, "if", "expect enabled ID true|false", &Run::expectControl},
    {"expect visible", Place::both, "if", "expect visible ID true|false", &Run::expectControl},
    {"expect selected", Place::both, "in", "expect selected ID INDEX", &Run::expectControl},
    {"expect value", Place::both, "it", "expect value ID VALUE", &Run::expectControl},
    {"expect text", Place::both, "it", "expect text ID TEXT", &Run::expectControl},
    {"expect label", Place::both, "it", "expect label ID TEXT", &Run::expectControl},
    {"expect shown", Place::both, "it", "expect shown ID TEXT", &Run::expectControl},
    {"expect entries", Place::both, "in", "expect entries ID COUNT", &Run::expectControl},
    {"expect transcript-contains", Place::both, "t", "expect transcript-contains TEXT",
     &Run::expectTranscript},
    {"expect errors", Place::top, "n", "expect errors COUNT", &Run::expectErrors},
    {"expect features", Place::top, "t*", "expect features NAME...", &Run::expectFeatures},
    {"expect file-exists", Place::both, "wo", "expect file-exists user|overlay|scenario PATH",
     &Run::expectFile},
    {"expect file-absent", Place::both, "wo", "expect file-absent user|overlay|scenario PATH",
     &Run::expectFile},
    {"expect file-equals", Place::both, "wop", "expect file-equals user|overlay|scenario PATH FILE",
     &Run::expectFile},
    {"expect file-contains", Place::both, "wot",
     "expect file-contains user|overlay|scenario PATH TEXT", &Run::expectFile},
    {"expect file-lacks", Place::both, "wot", "expect file-lacks user|overlay|scenario PATH TEXT",
     &Run::expectFile},
    {"expect record", Place::both, "wott", "expect record user|overlay|scenario PATH KEY/... VALUE",
     &Run::expectFile},
    {"expect no-record", Place::both, "wot", "expect no-record user|overlay|scenario PATH KEY/...",
     &Run::expectFile},
    {"expect refused", Place::both, "t", "expect refused TEXT", &Run::expectRefused},
    {"expect silent", Place::both, "", "expect silent", &Run::expectSilent},
    {"expect last-action-contains", Place::both, "t", "expect last-action-contains TEXT",
     &Run::expectLastAction},
    {"expect last-action-lacks", Place::both, "t", "expect last-action-lacks TEXT",
     &Run::expectLastAction},
};

// ---- Checking

const char* nameOfKind(char kind) {
    // The letters are those of fits() and need to be kept in step with it. The default covers i, p
    // and u, which are refused only when empty; t accepts everything and so never needs a name
    // here.
    switch (kind) {
    case 'n':
        return "a whole number";
    case 'f':
        return "true or false";
    case 'c':
        return "a colour #RRGGBB";
    case 'l':
        return "job, document or page";
    case 's':
        return "valid, invalid or none";
    case 'r':
        return "the word rootless";
    case 'w':
        return "user, overlay or scenario";
    case 'o':
        return "a relative path that stays inside its folder";
    default:
        return "a text";
    }
}

// A path relative to a folder that names nothing outside it: not absolute and without "..".
bool staysInside(const String& path) {
    // Refuses an empty path, a leading separator of either kind and a drive such as "C:x", which
    // would replace the folder instead of extending it. An empty path would name the folder
    // itself.
    if (path.empty() || path.front() == '/' || path.front() == '\\' ||
        (path.size() > 1 && path[1] == ':'))
        return false;
    std::size_t at = 0;
    // Looks at one part between separators at a time. "styles/.." is split into "styles" and, from
    // position 7, "..", which is refused. "a..b" is one part and passes. "a/../b" is refused
    // although it would end inside the folder. A trailing separator leaves an empty last part,
    // which does no harm.
    while (at <= path.size()) {
        const std::size_t end = std::min(path.find_first_of("/\\", at), path.size());
        if (path.compare(at, end - at, "..") == 0)
            return false;
        at = end + 1;
    }
    return true;
}

bool isActionLine(const String& line) {
    // Leading spaces are skipped, so an action line that is indented because it was written within
    // another action counts too. A line of spaces only has no first character and is no action.
    const std::size_t first = line.find_first_not_of(' ');
    return first != String::npos && line.compare(first, 2, "> ") == 0;
}

// Tests one argument against one letter of a row. Handlers depend on it: resolve() reads the first
// character of a path, which p and o make sure is there, and the number handlers unwrap toNumber()
// without a test, which n makes possible.
bool fits(char kind, const String& argument) {
    switch (kind) {
    case 'i':
    case 'p':
    case 'u':
        return !argument.empty();
    case 'n':
        return toNumber(argument).has_value();
    case 'f':
        return argument == "true" || argument == "false";
    case 'c':
        return isColour(argument);
    case 'l':
        return argument == "job" || argument == "document" || argument == "page";
    case 's':
        return argument == "valid" || argument == "invalid" || argument == "none";
    case 'r':
        return argument == "rootless";
    case 'w':
        return argument == "user" || argument == "overlay" || argument == "scenario";
    case 'o':
        return staysInside(argument);
    default:
        return true;
    }
}

Run::Run(const Scenario& scenario, const ScenarioRunner::Options& options, std::ostream& messages)
    : scenario(scenario)
    , options(options)
    , messages(messages)
    , host(std::make_unique<HeadlessHost>()) {}

Run::~Run() {
    // The host goes before its temporary folders are deleted, and while the fields that its queued
    // callbacks refer to still exist.
    host.reset();
    // The faults are the framework's, for the whole process: the next run starts clean.
    Zelk::FileSystem::clearInjectedFailures();
    if (temporaryRoot.empty())
        return;
    // The error code keeps remove_all from throwing out of a destructor. A folder that cannot be
    // deleted is left behind without a message.
    std::error_code ignored;
    std::filesystem::remove_all(temporaryRoot, ignored);
}

// For "expect value ID VALUE" the command's arguments are value, ID and VALUE, while the row's
// letters describe only the last two. Only check() uses this shortened list: expectation handlers
// get the full one and so count their own arguments from index 1.
Vector<String> Run::tail(const Command& command) {
    if (command.name != "expect" || command.arguments.empty())
        return command.arguments;
    return Vector<String>(command.arguments.begin() + 1, command.arguments.end());
}

const Syntax& Run::syntaxOf(const Command& command) const {
    // An expectation is looked up by two words: the command "expect" with the first argument
    // "value" becomes "expect value", as the table writes it.
    String name = command.name;
    if (name == "expect") {
        if (command.arguments.empty()) {
            String kinds;
            for (const Syntax& syntax : syntaxes) {
                const std::string_view what(syntax.name);
                // The list of possible expectations is taken from the table itself, so a new row
                // appears in the message at once. The 7 is the length of "expect " with its space.
                if (what.starts_with("expect "))
                    kinds += (kinds.empty() ? "" : ", ") + String(what.substr(7));
            }
            fail(command, "expect: missing what to expect (" + kinds + ")");
        }
        name += " " + command.arguments.front();
    }
    for (const Syntax& syntax : syntaxes)
        if (name == syntax.name)
            return syntax;
    fail(command, command.name == "expect" ? "unknown expectation " + inQuotes(name)
                                           : "unknown command " + inQuotes(name));
}

// Goes through all commands before one of them runs, so a typing error in the last line is found
// before the plug-in is loaded or a file is touched. It stops at the first error. What depends on
// the run, such as whether a control exists, is left to the handlers.
void Run::check(const Vector<Command>& commands, bool inPage) const {
    for (const Command& command : commands) {
        const Syntax& syntax = syntaxOf(command);
        if (inPage && syntax.place == Place::top)
            fail(command, String(syntax.name) + " cannot stand in a page block");
        if (!inPage && syntax.place == Place::page)
            fail(command, String(syntax.name) + " belongs in a page block");
        const Vector<String> arguments = tail(command);
        const String usage = String(" (usage: ") + syntax.usage + ")";
        const std::string_view kinds(syntax.arguments);
        const char last = kinds.empty() ? '\0' : kinds.back();
        const bool repeats = last == '+' || last == '*';
        // The mark at the end is not an argument, so it is taken off the count. "pr?" gives fixed
        // 2 and required 1, so one or two arguments; "t+" gives 1 and 1, so one or more; "t*"
        // gives 1 and 0, so any number; "wn" gives 2 and 2, so exactly two.
        const std::size_t fixed = kinds.size() - ((last == '?' || repeats) ? 1 : 0);
        const std::size_t required = fixed - ((last == '?' || last == '*') ? 1 : 0);
        if (arguments.size() < required)
            fail(command, String(syntax.name) + ": missing an argument" + usage);
        if (!repeats && arguments.size() > fixed)
            fail(command, String(syntax.name) + ": too many arguments" + usage);
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            // Repeated arguments beyond the letters use the last letter: with "t+", three
            // arguments all take index 0. For a row without letters fixed is 0, but then the tests
            // above have let no argument through and the loop does not run.
            const char kind = kinds[std::min(i, fixed - 1)];
            if (!fits(kind, arguments[i]))
                fail(command, String(syntax.name) + ": " + inQuotes(arguments[i]) + " is not " +
                                  nameOfKind(kind) + usage);
        }
        // The block is checked with the rules for pages. As "page" itself may stand only at the
        // top, blocks go one level deep.
        if (command.name == "page")
            check(command.block, true);
        // The command to be refused must follow in the same list, so that runCommand() always uses
        // up the waiting refusal before the list ends. Another expectation cannot be that command.
        if (syntax.handler == &Run::expectRefused) {
            const bool last = &command == &commands.back();
            // The test for the last command must come first: the next element is read only when
            // there is one. This needs the commands to lie side by side in memory, as they do in
            // the vector.
            if (last || (&command)[1].name == "expect")
                fail(command, "expect refused: the command that must be refused comes next, "
                              "on the following line");
        }
    }
}

void Run::fail(const Command& command, const String& cause) const {
    throw ScenarioError(scenario.where(command.line) + cause);
}

// ---- Running

int Run::go(std::ostream& out) {
    // A scenario that fails the check has no effect and gives no report: just the message and the
    // result for a scenario error.
    try {
        check(scenario.getCommands(), false);
    } catch (const ScenarioError& error) {
        messages << error.what() << '\n';
        return ScenarioRunner::scenarioError;
    }
    Context top;
    for (const Command& command : scenario.getCommands()) {
        // The text of a ScenarioError already starts with the file and line, which may be those of
        // a command within a block. Other exceptions know nothing of the scenario, so the line of
        // the command that ran is put in front.
        try {
            runCommand(command, top);
        } catch (const ScenarioError& error) {
            stopped = error.what();
        } catch (const std::exception& error) {
            stopped = scenario.where(command.line) + error.what();
        }
        // Tested after every command and not only in the handlers above, since a page block may
        // have set it while the command itself returned normally.
        if (stopped)
            break;
    }
    // Unused answers are counted only for a run that came to its end. A stopped run leaves answers
    // over simply because later commands did not run.
    if (!stopped) {
        // The answers are used in the order they were queued, so the unused ones are the last.
        const std::size_t pending = host->getScriptedUser().getPendingCount();
        for (std::size_t i = answerLines.size() - std::min(pending, answerLines.size());
             i < answerLines.size(); ++i) {
            messages << scenario.where(answerLines[i]) << "no page used this answer\n";
            ++failedChecks;
        }
    }
    // The report is written for a stopped run too, so it shows how far the run came. It goes to
    // its own stream, apart from the messages about what failed.
    section(out, "transcript", host->getTranscript().getLines());
    section(out, "settings", linesOf(host->describeSettings()));
    section(out, "properties", linesOf(host->describeProperties()));
    section(out, "features", host->getFeatures());
    section(out, "errors", host->getErrors());
    if (options.showState)
        section(out, "state", linesOf(host->describePages()));
    // A stop outranks failed expectations in the result, though their messages have already been
    // written.
    if (stopped) {
        messages << *stopped << '\n';
        return ScenarioRunner::scenarioError;
    }
    return failedChecks ? ScenarioRunner::failedChecks : ScenarioRunner::passed;
}

// Runs one command, at the top or from a page block. When an "expect refused" is waiting, this
// command must fail with an exception whose text contains the given one. A wrong or missing
// refusal counts as a failed check, reported at the line of the expectation, and the run goes on.
void Run::runCommand(const Command& command, Context& context) {
    const Syntax& syntax = syntaxOf(command);
    if (refusal && syntax.handler != &Run::expectRefused) {
        // The waiting refusal is taken away before the command runs. The command may open a modal
        // page whose block comes through here as well, and the first command of that block would
        // otherwise take the refusal meant for the outer one.
        const auto [expectation, text] = *std::exchange(refusal, std::nullopt);
        try {
            runAction(command, context, syntax);
        } catch (const ScenarioError&) {
            // An error in the scenario itself, such as an unknown control, is not the refusal that
            // was asked for and still stops the run.
            throw;
        } catch (const std::exception& error) {
            // Folder paths are replaced first, so the expected text can say <user-folder> where
            // the real path differs from run to run.
            const String message = substituted(error.what());
            if (message.find(text) == String::npos)
                expectFinding(*expectation, "a refusal with " + inQuotes(text), inQuotes(message));
            return;
        }
        return expectFinding(*expectation, "a refusal with " + inQuotes(text),
                             String("none: the command ran"));
    }
    runAction(command, context, syntax);
}

void Run::runAction(const Command& command, Context& context, const Syntax& syntax) {
    // The index that the next transcript line will get. If 12 lines exist and the command writes
    // "> click save", that line has index 12 and becomes the start of the last action.
    const std::size_t before = host->getTranscript().getLines().size();
    // An action is a command that writes its "> ..." line first; "state" only looks. Nested
    // actions of its modal pages move the mark, and the outer action takes it back when it
    // returns, also when it stops the run.
    const auto mark = [&] {
        const Vector<String>& lines = host->getTranscript().getLines();
        // Commands that write nothing, such as expectations, fail the size test and leave the mark
        // on the action before them, which is what the expectations want to look at.
        if (command.name != "state" && lines.size() > before && isActionLine(lines[before]))
            lastAction = before;
    };
    // Kept as a stack because commands nest: a click may open a page whose block runs further
    // commands. page() reads the innermost entry to find the action that opened it.
    running.push_back(before);
    try {
        (this->*syntax.handler)(command, context);
    } catch (...) {
        running.pop_back();
        mark();
        throw;
    }
    running.pop_back();
    mark();
}

File Run::resolve(const String& path) const {
    // The path must not be empty, which the argument letters p and o see to. Absolute means a
    // leading separator of either kind or a drive letter, on every platform.
    const bool absolute =
        path.front() == '/' || path.front() == '\\' || (path.size() > 1 && path[1] == ':');
    // A relative path belongs to the scenario's own folder, so a scenario works from any current
    // folder. Without such a folder the path is passed on as it is.
    if (absolute || scenario.getFolder().isEmpty())
        return File(path);
    return scenario.getFolder() / path;
}

File Run::temporary(const char* name) {
    // The root is made once and shared, so the user and the overlay folder of a run lie side by
    // side in it and are deleted together.
    if (temporaryRoot.empty()) {
        std::mt19937_64 random{std::random_device{}()};
        const auto base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100 && temporaryRoot.empty(); ++attempt) {
            auto candidate = base / ("effect-host-" + std::to_string(random()));
            // create_directory returns true only if this call made the folder. A name that exists
            // already is skipped and a new random one is tried, so a folder of another run is
            // never taken over, nor deleted at the end. After 100 names the run gives up.
            if (std::filesystem::create_directory(candidate))
                temporaryRoot = candidate;
        }
        if (temporaryRoot.empty())
            throw HostError("cannot make a temporary folder under " + base.string());
    }
    const std::filesystem::path folder = temporaryRoot / name;
    std::filesystem::create_directories(folder);
    // u8string() gives UTF-8 on every platform, while string() would use the native narrow
    // encoding, which on Windows may not hold all characters. The bytes are copied one by one
    // because its character type differs from that of String.
    const std::u8string text = folder.u8string();
    return File(String(text.begin(), text.end()));
}

// Each line becomes a transcript entry of its own, since expectations search the transcript line
// by line.
void Run::writeLines(const String& text) {
    for (const String& line : linesOf(text))
        host->getTranscript().write("  " + line);
}

// ---- Configuration

void Run::mode(const Command& command, Context&) {
    host->setUIMode(command.arguments[0]);
}

void Run::enabled(const Command& command, Context&) {
    host->setPluginEnabled(command.arguments[0] == "true");
}

void Run::pluginName(const Command& command, Context&) {
    host->setPluginName(command.arguments[0]);
}

void Run::userFolderCommand(const Command& command, Context&) {
    // The field is set along with the host's folder: a filled field tells makeFolders() not to
    // make a temporary folder in its place.
    userFolder = resolve(command.arguments[0]);
    host->setUserFolder(userFolder);
}

void Run::overlayFolderCommand(const Command& command, Context&) {
    overlayFolder = resolve(command.arguments[0]);
    host->setOverlayFolder(overlayFolder);
}

void Run::chromeRoot(const Command& command, Context&) {
    host->setChromeRoot(resolve(command.arguments[0]));
}

void Run::device(const Command& command, Context&) {
    host->setDeviceProperty(command.arguments[0], Value(command.arguments[1]));
}

// A setting or a chosen file that names a file of the user or overlay folder (a pattern
// file, an overlay source, an exported style) needs the folder's path, which is made afresh
// on every run.
String Run::withFolders(String value) {
    // Pointers and not copies, because the folders may still be empty here and are filled by
    // makeFolders() in the loop below. Only the values of "model" and "file" are passed through
    // this method.
    const std::pair<File*, const char*> folders[] = {
        {&userFolder, "<user-folder>"},
        {&overlayFolder, "<overlay-folder>"},
    };
    for (const auto& [folder, name] : folders) {
        // Folders are made only for a value that names one, so a plain setting leaves the disk
        // alone. A value replaced here keeps its path even if a later command chooses another
        // folder.
        if (value.find(name) == String::npos)
            continue;
        makeFolders();
        replaceAll(value, name, folder->getNarrowPath());
    }
    return value;
}

void Run::model(const Command& command, Context&) {
    host->setModelValue(command.arguments[0], Value(withFolders(command.arguments[1])));
}

void Run::allow(const Command& command, Context&) {
    host->setAllowed(command.arguments[0], command.arguments[1], command.arguments[2] == "true");
}

void Run::enable(const Command& command, Context&) {
    host->setEnableState(command.arguments[0], Value(command.arguments[1]),
                         command.arguments[2] == "true");
}

void Run::printerStatus(const Command& command, Context&) {
    const String& status = command.arguments[0];
    // The argument check lets only three words through, so whatever is neither valid nor invalid
    // is none.
    host->setPrinterStatus(status == "valid"     ? HeadlessHost::PrinterStatus::valid
                           : status == "invalid" ? HeadlessHost::PrinterStatus::invalid
                                                 : HeadlessHost::PrinterStatus::none);
}

void Run::fonts(const Command& command, Context&) {
    HostEnvironment& environment = host->getEnvironment();
    const String& first = command.arguments[0];
    // "machine" and "none" choose a source only when they stand alone. In "fonts none Sans" there
    // are two arguments, so both are added as font names.
    if (command.arguments.size() == 1 && (first == "machine" || first == "none")) {
        environment.setFontSource(first == "machine" ? HostEnvironment::FontSource::machine
                                                     : HostEnvironment::FontSource::none);
        return;
    }
    for (const String& name : command.arguments)
        environment.addFont(wide(name));
}

// Serves five commands that differ only in the value they set. The last branch is user-name.
void Run::text(const Command& command, Context&) {
    HostEnvironment& environment = host->getEnvironment();
    const WString value = wide(command.arguments[0]);
    if (command.name == "time")
        environment.setTime(value);
    else if (command.name == "date-time")
        environment.setDateTime(value);
    else if (command.name == "ip-address")
        environment.setIPAddress(value);
    else if (command.name == "domain")
        environment.setDomainName(value);
    else
        environment.setUserName(value);
}

void Run::hostPage(const Command& command, Context&) {
    host->addHostPage(wide(command.arguments[0]));
}

void Run::announceOnReady(const Command& command, Context&) {
    host->setAnnounceOnReady(command.arguments[0] == "true");
}

// ---- The plug-in and the answers for its modal pages

void Run::load(const Command& command, Context&) {
    const String& name = command.arguments[0];
    File module;
    // A name without separators and without a dot is searched for in the module folders. With a
    // dot, as in "effect.dll", it is a path and is resolved against the scenario's folder.
    const bool plainName = name.find_first_of("/\\.") == String::npos;
    if (!plainName) {
        module = resolve(name);
    } else {
        for (const File& folder : options.moduleFolders) {
            // The platform's module suffix is added here, so a scenario can name a module in the
            // same way everywhere. The folders are tried in the given order and the first hit
            // wins.
            const File candidate = folder / (name + PluginModule::getSuffix());
            if (candidate.exists()) {
                module = candidate;
                break;
            }
        }
        if (module.isEmpty()) {
            String searched;
            for (const File& folder : options.moduleFolders)
                searched += (searched.empty() ? "" : ", ") + folder.getNativePath();
            fail(command, "no module " + inQuotes(name) + " in the module folders (" +
                              (searched.empty() ? String("none") : searched) +
                              "); give its path or a folder with --modules");
        }
    }
    // The folders have to be known to the host before the plug-in starts. This comes after the
    // search, so a module that is not found leaves no new folders behind.
    makeFolders();
    // The only second argument that the check lets through is "rootless", so its presence is
    // enough to decide.
    host->load(module, command.arguments.size() > 1 ? HeadlessHost::Activation::rootless
                                                    : HeadlessHost::Activation::withGUI);
}

// Can be called any number of times: load(), put() and withFolders() each call it, and only a
// folder that is still empty is made. If the scenario gives one of the two, only the other becomes
// temporary.
void Run::makeFolders() {
    if (userFolder.isEmpty()) {
        userFolder = temporary("user");
        host->setUserFolder(userFolder);
    }
    if (overlayFolder.isEmpty()) {
        overlayFolder = temporary("overlays");
        host->setOverlayFolder(overlayFolder);
    }
}

// Files that the plug-in finds in its folders when it starts, such as stored overlays. The
// scenario's own folder is never written.
void Run::put(const Command& command, Context&) {
    const String& folder = command.arguments[0];
    // The argument letter w also allows "scenario", which other commands accept, so this command
    // has to refuse it itself, while it runs.
    if (folder == "scenario")
        fail(command, "put writes into the user or the overlay folder only");
    // Must come before fileIn(), which stops the run when the chosen folder is not known yet.
    makeFolders();
    const File target = fileIn(command, folder, command.arguments[1]);
    // Read and written rather than copied: the file copy of mingw's C++ library takes every
    // existing target for the source itself (file ids are all zero there) and refuses it.
    const auto found = FileCheck::bytesOf(resolve(command.arguments[2]));
    // The second alternative of the result is the reason why the file could not be read, the first
    // its bytes.
    if (found.index() == 1)
        fail(command, "cannot put " + inQuotes(command.arguments[2]) + ": " + std::get<1>(found));
    if (!writeBytes(target, std::get<0>(found)))
        fail(command, "cannot put " + inQuotes(command.arguments[2]) + ": the file " + folder +
                          " " + inQuotes(command.arguments[1]) + " cannot be written");
}

void Run::destroy(const Command&, Context&) {
    host->destroyPlugin();
}

void Run::page(const Command& command, Context&) {
    // Nothing in the block runs now. It is queued as the answer to a modal page that a later
    // action opens, so the command "page" must stand before that action. The pointer stays valid
    // because the scenario outlives the run and its host.
    const Vector<Command>* block = &command.block;
    // Every answer that is queued, for a page or a file dialog, needs exactly one entry here, in
    // the same order. go() finds the lines of unused answers by counting back from the end.
    answerLines.push_back(command.line);
    host->getScriptedUser().expect(wide(command.arguments[0]), [this, block](GUI& page, User&) {
        Context context{&page};
        // Until the page's own actions, the last action is the one that opened it.
        if (!running.empty())
            lastAction = running.back();
        for (const Command& inner : *block) {
            // The message is recorded before the exception goes on, because the scripted user
            // keeps what escapes from a page. Here the line of the inner command is known, while
            // go() knows only the outer one.
            try {
                runCommand(inner, context);
            } catch (const ScenarioError& error) {
                stopped = error.what();
                throw;
            } catch (const Zelk::XUL::UserActionError& error) {
                stopped = scenario.where(inner.line) + error.what();
                throw;
            }
        }
    });
}

void Run::file(const Command& command, Context&) {
    // The path is worked out when the answer is queued, and the callback holds its own copy. The
    // command and the folders may have moved on by the time the dialog opens.
    const WString path = resolve(withFolders(command.arguments[0])).getPath();
    answerLines.push_back(command.line);
    host->getScriptedUser().expectFileDialog(
        [path](Zelk::XUL::FileDialog& dialog) { User::chooseFile(dialog, path); });
}

void Run::fileCancel(const Command& command, Context&) {
    // A cancelled dialog uses up an answer just as a chosen file does, so it needs its line too.
    answerLines.push_back(command.line);
    host->getScriptedUser().expectFileDialog(
        [](Zelk::XUL::FileDialog& dialog) { User::cancelFile(dialog); });
}

// ---- Actions

void Run::action(const Command& command, Context& context) {
    const String& name = command.name;
    const Vector<String>& arguments = command.arguments;
    // The line the host writes for its own actions.
    String line = name + " " + arguments[0];
    for (std::size_t i = 1; i < arguments.size(); ++i)
        line += " " + (name == "choose-value" || name == "type" || name == "popup-value"
                           ? inQuotes(arguments[i])
                           : arguments[i]);
    // The same steps serve both routes below: at the top the host runs them, in a page block they
    // run directly.
    const auto take = [&](User& user) {
        const WString id = wide(arguments[0]);
        // check() has tested the arguments of letter n with this same function, so there is a
        // value to unwrap.
        const auto number = [&](std::size_t i) { return *toNumber(arguments[i]); };
        if (name == "click")
            user.click(id);
        else if (name == "choose")
            user.choose(id, number(1));
        else if (name == "choose-value")
            user.chooseValue(id, wide(arguments[1]));
        else if (name == "type")
            user.type(id, wide(arguments[1]));
        else if (name == "leave")
            user.leave(id);
        else if (name == "toggle")
            user.toggle(id);
        else if (name == "move")
            user.move(id, number(1));
        else if (name == "pick")
            user.pick(id, Zelk::Colour(arguments[1]));
        else if (name == "drop")
            user.drop(id, number(1), wide(arguments[2]));
        else if (name == "popup")
            user.choosePopupEntry(id, number(1));
        else
            user.choosePopupValue(id, wide(arguments[1]));
    };
    // guiOf() stops the run when no plug-in is loaded, before a line of the action gets into the
    // transcript.
    User user{SmartPtr<GUI>(&guiOf(command, context))};
    if (!context.page) {
        // At the top the host is given the line along with the action, so it is not written here
        // as well. In a page block nobody else writes it, hence the call below.
        host->perform(line, [&] { take(user); });
        return;
    }
    // Inside a modal run the scripted user keeps what escapes.
    host->getTranscript().write("> " + line);
    // The action's own line is written before the nesting starts, so what the action causes is set
    // below it until this object goes out of scope.
    const Transcript::Nest nest(host->getTranscript());
    withPageFaults([&] { take(user); });
}

void Run::dialogButton(const Command& command, Context& context) {
    // The three buttons may stand only in a page block, so the context has a page here. The
    // remaining branch is "close".
    host->getTranscript().write("> " + command.name);
    const Transcript::Nest nest(host->getTranscript());
    User user{SmartPtr<GUI>(context.page)};
    withPageFaults([&] {
        if (command.name == "ok")
            user.pressOk();
        else if (command.name == "cancel")
            user.pressCancel();
        else
            user.closeDialog();
    });
}

void Run::help(const Command& command, Context& context) {
    // At the top the host has its own call for help. In a page the button is pressed on the page,
    // with its line, its nesting and its allocation faults handled here as for other page actions.
    if (!context.page) {
        host->help();
        return;
    }
    host->getTranscript().write("> " + command.name);
    const Transcript::Nest nest(host->getTranscript());
    withPageFaults([&] { User{SmartPtr<GUI>(context.page)}.pressHelp(); });
}

void Run::state(const Command& command, Context& context) {
    // Written in the form of an action line so that a reader can see where the dump starts. It
    // still leaves the last action as it was, so a "state" between an action and its expectations
    // does not disturb them.
    host->getTranscript().write("> state");
    writeLines(guiOf(command, context).describe(GUI::Dump::full));
}

// ---- Host actions

void Run::accept(const Command&, Context&) {
    host->accept();
}

void Run::selectPage(const Command& command, Context&) {
    host->selectPage(*toNumber(command.arguments[0]));
}

void Run::importProfile(const Command& command, Context&) {
    host->importProfile(resolve(command.arguments[0]));
}

void Run::rootless(const Command&, Context&) {
    host->activateRootless();
}

void Run::announce(const Command&, Context&) {
    host->announce();
}

void Run::ticketSchema(const Command&, Context&) {
    writeLines(host->getPrintTicketSchema());
}

void Run::ticketOut(const Command& command, Context&) {
    // Without an argument the level is job. The argument check allows only the three names, so the
    // last branch below stands for job alone.
    const String level = command.arguments.empty() ? String("job") : command.arguments[0];
    writeLines(host->convertToPrintTicket(level == "page"       ? PTLevel::Page
                                          : level == "document" ? PTLevel::Document
                                                                : PTLevel::Job));
}

void Run::ticketIn(const Command& command, Context&) {
    host->convertFromPrintTicket(resolve(command.arguments[0]));
}

// ---- Faults and changes of the world

void Run::failSaves(const Command& command, Context&) {
    // The folder must be known already, by its own command or because the plug-in is loaded;
    // folderOf() stops the run otherwise. The fault lives in the framework, not in the host, and
    // lasts until it is used up or the run is destroyed.
    Zelk::FileSystem::failNextWritesUnder(
        folderOf(command, command.arguments[0]),
        static_cast<std::size_t>(*toNumber(command.arguments[1])));
}

void Run::readOnly(const Command& command, Context&) {
    Zelk::FileSystem::setReadOnlyFolder(folderOf(command, command.arguments[0]),
                                        command.arguments[1] == "true");
}

void Run::failAllocations(const Command& command, Context& context) {
    const auto count = static_cast<std::size_t>(*toNumber(command.arguments[0]));
    const auto after = static_cast<std::size_t>(
        command.arguments.size() > 1 ? *toNumber(command.arguments[1]) : 0);
    // In a page the numbers wait for the next action, so expectations in between do not set off
    // the fault. At the top the host keeps them for its next call. A second command before that
    // action replaces the waiting numbers.
    if (context.page)
        pageAllocationFailures = std::make_pair(count, after);
    else
        host->failAllocationsInNextCall(count, after);
}

void Run::withPageFaults(const std::function<void()>& call) {
    // Taking the numbers out limits the fault to one action and leaves none for actions that run
    // inside it, on a further page.
    const auto failures = std::exchange(pageAllocationFailures, std::nullopt);
    if (!failures)
        return call();
    // The pair holds count and after, while this call takes them the other way round:
    // "fail-allocations 1 3" becomes failAllocationsAfter(3, 1).
    Zelk::failAllocationsAfter(failures->second, failures->first);
    try {
        call();
    } catch (...) {
        // Failures that the action did not use up are switched off on both ways out. Otherwise
        // they would hit the runner's own allocations, such as those for the next transcript line
        // or message.
        Zelk::failNextAllocations(0);
        throw;
    }
    Zelk::failNextAllocations(0);
}

// Another program changes the folders: the host's own file calls would obey the faults that
// the scenario injected for the plug-in.
void Run::writeFile(const Command& command, Context&) {
    const File target = fileIn(command, command.arguments[0], command.arguments[1]);
    // For "write-text" the argument is the content itself, and an empty one writes an empty file.
    // For "write-file" it is the path of a file whose bytes replace it below.
    String bytes = command.arguments[2];
    if (command.name == "write-file") {
        const auto found = FileCheck::bytesOf(resolve(command.arguments[2]));
        if (found.index() == 1)
            fail(command,
                 "write-file: " + inQuotes(command.arguments[2]) + " is " + std::get<1>(found));
        bytes = std::get<0>(found);
    }
    if (!writeBytes(target, bytes))
        fail(command, command.name + ": cannot write the file " + command.arguments[0] + " " +
                          inQuotes(command.arguments[1]));
}

void Run::removeFile(const Command& command, Context&) {
    const File target = fileIn(command, command.arguments[0], command.arguments[1]);
    std::error_code error;
    // With an error code the call does not throw. It returns false when there was nothing to
    // delete and when deleting failed, and either stops the run.
    if (!std::filesystem::remove(Zelk::FileSystem::nativePath(target), error))
        fail(command, "remove-file: there is no file " + command.arguments[0] + " " +
                          inQuotes(command.arguments[1]));
}

// ---- Expectations

void Run::expectRefused(const Command& command, Context&) {
    // The address of the command is kept so that a failure is reported at the line of the
    // expectation. Index 0 holds the word "refused", so the text is at 1.
    refusal = std::make_pair(&command, command.arguments[1]);
}

void Run::expect(const Command& command, const String& what, const String& expected,
                 const String& found) {
    if (expected == found)
        return;
    ++failedChecks;
    messages << scenario.where(command.line) << "expected " << what << " " << expected << ", found "
             << found << '\n';
}

// This is the difference between "expect label" and "expect shown": the first compares the label
// as the control holds it, the second its translation. Without a GUI, a library or a string table
// the label is used unchanged.
WString Run::shownLabel(const Zelk::XUL::Visible& control) {
    const GUI* gui = control.getGUI();
    const auto library = gui ? gui->getLibrary() : SmartPtr<Zelk::Services::Library>();
    const auto strings = library ? library->getStringTable() : nullptr;
    return strings ? strings->translate(control.getLabel()) : control.getLabel();
}

GUI& Run::guiOf(const Command& command, Context& context) {
    // In a block the commands act on the modal page, even though the plug-in's tab GUI still
    // exists behind it.
    if (context.page)
        return *context.page;
    SmartPtr<GUI> gui = host->getGUI();
    if (!gui)
        fail(command, "no plug-in is loaded: there is no page");
    return *gui;
}

Zelk::XUL::Visible& Run::controlOf(const Command& command, Context& context, const String& id) {
    GUI& gui = guiOf(command, context);
    SmartPtr<Zelk::XUL::Visible> control = gui.getElement(wide(id));
    if (!control)
        fail(command, "the page has no control " + inQuotes(id));
    // The GUI keeps the control for as long as the command runs.
    return *control;
}

void Run::expectModel(const Command& command, Context&) {
    const String& setting = command.arguments[1];
    // The model is asked at this moment, so the value is the one that the commands before this one
    // have left.
    expect(command, "model " + setting, inQuotes(command.arguments[2]),
           inQuotes(host->getModel()->getValue(setting).getText()));
}

void Run::expectProperty(const Command& command, Context&) {
    const String& key = command.arguments[1];
    const Zelk::Property& property = host->getModel()->getProperties().get(std::string_view(key));
    // "no property" is left without quotes, so a missing property is told apart from one whose
    // value happens to be that text, and never equals the quoted expectation.
    expect(command, "property " + key, inQuotes(command.arguments[2]),
           property.isValid() ? inQuotes(property.getValue().getText()) : String("no property"));
}

void Run::expectControl(const Command& command, Context& context) {
    const String& what = command.arguments[0];
    const String& id = command.arguments[1];
    const String& expected = command.arguments[2];
    // Stops the run when the page has no such control: a wrong id is an error of the scenario, not
    // a failed check.
    Zelk::XUL::Visible& control = controlOf(command, context, id);
    const String subject = what + " " + id;
    const auto flag = [](bool value) { return String(value ? "true" : "false"); };
    // The first four kinds work for every control. The later ones need a control of a certain
    // class and stop the run if it is another one.
    if (what == "enabled")
        return expect(command, subject, expected, flag(control.isEnabled()));
    if (what == "visible")
        return expect(command, subject, expected, flag(control.isVisible()));
    if (what == "label")
        return expect(command, subject, inQuotes(expected), inQuotes(control.getLabel()));
    if (what == "shown")
        return expect(command, subject, inQuotes(expected), inQuotes(shownLabel(control)));
    if (what == "checked") {
        const auto* toggle = dynamic_cast<const Zelk::XUL::Toggle*>(&control);
        if (!toggle)
            fail(command, "the control " + inQuotes(id) + " is no check box or radio");
        return expect(command, subject, expected, flag(toggle->isChecked()));
    }
    if (what == "text") {
        const auto* box = dynamic_cast<const Zelk::XUL::TextBox*>(&control);
        if (!box)
            fail(command, "the control " + inQuotes(id) + " is no text box");
        return expect(command, subject, inQuotes(expected), inQuotes(box->getText()));
    }
    const auto* list = dynamic_cast<const Zelk::XUL::ListControl*>(&control);
    if (!list)
        fail(command, "the control " + inQuotes(id) + " is no combo box or list box");
    // Three kinds share the list from here on: "entries", "selected" and, as the last branch,
    // "value".
    const Zelk::XUL::ListData& data = *list->getListData();
    // Numbers are compared as text: with three entries "3" matches and "03" does not.
    if (what == "entries")
        return expect(command, subject, expected, String(std::to_string(data.getCount()).c_str()));
    const int selected = data.getSelectedIndex();
    if (what == "selected")
        return expect(command, subject, expected, String(std::to_string(selected).c_str()));
    // An index outside the list, such as a negative one, counts as an empty value, so the item is
    // not read.
    const WString value =
        selected >= 0 && selected < data.getCount() ? data.getItem(selected).getValue() : WString();
    expect(command, subject, inQuotes(expected), inQuotes(value));
}

void Run::expectTranscript(const Command& command, Context&) {
    const String& text = command.arguments[1];
    // Searches the whole transcript so far, from the first command on. A text that runs over two
    // lines is not found, as each line is searched alone.
    for (const String& line : host->getTranscript().getLines())
        if (substituted(line).find(text) != String::npos)
            return;
    // Reached only if no line matched. The found side is a bare "none", which differs from the
    // quoted text, so this records the failure.
    expect(command, "a transcript line with", inQuotes(text), String("none"));
}

void Run::expectFinding(const Command& command, const String& what,
                        const std::optional<String>& finding) {
    // The functions of FileCheck give back what is wrong, or nothing. An empty result therefore
    // means that the expectation holds.
    if (!finding)
        return;
    ++failedChecks;
    messages << scenario.where(command.line) << "expected " << what << ", found "
             << substituted(*finding) << '\n';
}

const File& Run::folderOf(const Command& command, const String& folder) const {
    if (folder == "scenario") {
        if (scenario.getFolder().isEmpty())
            fail(command, "the scenario has no folder of its own");
        return scenario.getFolder();
    }
    // The argument check leaves only user and overlay here. Both stay empty until a command names
    // them or makeFolders() has run, and an empty folder must not be used: a path joined to it
    // would no longer lie under a folder of the run.
    const File& root = folder == "user" ? userFolder : overlayFolder;
    if (root.isEmpty())
        fail(command, "there is no " + folder + " folder yet: give " + folder +
                          "-folder or load the plug-in first");
    return root;
}

File Run::fileIn(const Command& command, const String& folder, const String& path) const {
    // Goes through resolve(), so a scenario without a folder of its own has the path taken as it
    // is, where folderOf() would stop the run.
    if (folder == "scenario")
        return resolve(path);
    return folderOf(command, folder) / path;
}

void Run::expectFile(const Command& command, Context&) {
    const String& what = command.arguments[0];
    const String& folder = command.arguments[1];
    const String& path = command.arguments[2];
    const File file = fileIn(command, folder, path);
    const String subject = "file " + folder + " " + inQuotes(path);
    if (what == "file-exists")
        return expectFinding(command, subject + " to exist", FileCheck::exists(file));
    if (what == "file-absent")
        return expectFinding(command, subject + " to be absent", FileCheck::absent(file));
    // Must stay below the two kinds above: "file-exists" and "file-absent" end with the path at
    // index 2, so there is no argument 3 to read for them.
    const String& expected = command.arguments[3];
    if (what == "file-equals")
        return expectFinding(command, subject + " to hold the bytes of " + inQuotes(expected),
                             FileCheck::sameBytes(file, resolve(expected)));
    if (what == "file-contains")
        return expectFinding(command, subject + " to contain " + inQuotes(expected),
                             FileCheck::holds(file, expected));
    if (what == "file-lacks")
        return expectFinding(command, subject + " to lack " + inQuotes(expected),
                             FileCheck::lacks(file, expected));
    if (what == "no-record")
        return expectFinding(command, "no record " + expected + " in " + subject,
                             FileCheck::noRecord(file, expected));
    // Only "record" has a fifth argument, so all other kinds must have returned before this line.
    const String& value = command.arguments[4];
    expectFinding(command, "record " + expected + " of " + subject + " " + inQuotes(value),
                  FileCheck::recordValue(file, expected, value));
}

Vector<String> Run::lastActionLines() const {
    const Vector<String>& lines = host->getTranscript().getLines();
    if (!lastAction)
        return Vector<String>();
    // Reaches to the end of the transcript, not to the end of the action, so lines that a later
    // "state" has written belong to it as well.
    return Vector<String>(lines.begin() + static_cast<std::ptrdiff_t>(*lastAction), lines.end());
}

void Run::expectSilent(const Command& command, Context&) {
    if (!lastAction)
        return expectFinding(command, "the last action to send nothing", String("no action yet"));
    const Vector<String> lines = lastActionLines();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const String& line = lines[i];
        // Indentation is taken off so that the test looks at how the entry starts. A value that
        // merely contains "run " further along does not count.
        const std::string_view text = std::string_view(line).substr(line.find_first_not_of(' '));
        for (const char* loud : {"send(", "post ", "run ", "notify "})
            if (text.starts_with(loud))
                return expectFinding(command, "the last action to send nothing",
                                     inQuotes(String(text)));
    }
}

void Run::expectLastAction(const Command& command, Context&) {
    const String& text = command.arguments[1];
    const bool wanted = command.arguments[0] == "last-action-contains";
    // Unlike the test for silence, this includes the action's own line. The first line with the
    // text decides: it fulfils "contains" and breaks "lacks".
    for (const String& line : lastActionLines()) {
        if (substituted(line).find(text) == String::npos)
            continue;
        if (wanted)
            return;
        return expectFinding(command, "no line of the last action with " + inQuotes(text),
                             inQuotes(substituted(line)));
    }
    // Gets here only when no line had the text. For "lacks" that is success, also when there has
    // been no action yet; for "contains" it is a failure.
    if (wanted)
        expectFinding(command, "a line of the last action with " + inQuotes(text),
                      String(lastAction ? "none" : "no action yet"));
}

void Run::expectErrors(const Command& command, Context&) {
    expect(command, "errors", command.arguments[1],
           String(std::to_string(host->getErrors().size()).c_str()));
}

void Run::expectFeatures(const Command& command, Context&) {
    // Makes one text of each list, so that order and number count: "a b" gives [a b], which
    // differs from [b a]. No names give [], so "expect features" alone demands that there are
    // none.
    const auto joined = [](auto begin, auto end) {
        String text;
        for (auto i = begin; i != end; ++i)
            text += (text.empty() ? "" : " ") + String(*i);
        return "[" + text + "]";
    };
    const Vector<String> features = host->getFeatures();
    expect(command, "features", joined(command.arguments.begin() + 1, command.arguments.end()),
           joined(features.begin(), features.end()));
}

// ---- The report

String Run::substituted(String line) const {
    // Makes output the same from run to run, although temporary folders have random names. The
    // scenario's folder comes last: a user folder given inside it would otherwise lose its
    // beginning to <scenario-folder> and no longer be recognised.
    const std::pair<const File*, const char*> folders[] = {
        {&userFolder, "<user-folder>"},
        {&overlayFolder, "<overlay-folder>"},
        {&scenario.getFolder(), "<scenario-folder>"},
    };
    for (const auto& [folder, name] : folders) {
        // A folder that is not known yet has no path to look for.
        if (folder->isEmpty())
            continue;
        // The transcript writes each "\" of a value as "\\", so a path that a setting
        // carries in the framework's text form appears with its separators doubled.
        String escaped;
        for (const char c : folder->getNarrowPath())
            escaped += c == '\\' ? String("\\\\") : String(1, c);
        // Three spellings of each folder are replaced: with doubled backslashes, in the
        // framework's own form and in the platform's form. A path without backslashes is the same
        // in the first two, and the second search then finds nothing more.
        replaceAll(line, escaped, name);
        replaceAll(line, folder->getNarrowPath(), name);
        replaceAll(line, folder->getNativePath(), name);
    }
    return line;
}

void Run::section(std::ostream& out, const char* name, const Vector<String>& lines) const {
    // An empty section still gets its heading and "(none)", so every report has the same sections
    // in the same order.
    out << name << ":\n";
    if (lines.empty())
        out << "  (none)\n";
    for (const String& line : lines) {
        const String text = substituted(line);
        out << "  ";
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out << '\n';
    }
}

} // namespace

ScenarioRunner::ScenarioRunner(Options options)
    : options(std::move(options)) {}

int ScenarioRunner::run(const Scenario& scenario, std::ostream& out, std::ostream& messages) const {
    // Each call gets a new Run with its own host, folders and counters, so one runner can run
    // several scenarios and nothing is carried over. The destructor cleans up after the result is
    // known.
    Run run(scenario, options, messages);
    return run.go(out);
}

int ScenarioRunner::runFile(const File& file, std::ostream& out, std::ostream& messages) const {
    // A file that cannot be read as a scenario ends like one that fails the check: one message and
    // the same result. Errors while the scenario runs are already turned into a result by go().
    try {
        const Scenario scenario = Scenario::read(file);
        return run(scenario, out, messages);
    } catch (const ScenarioError& error) {
        messages << error.what() << '\n';
        return scenarioError;
    }
}
