// The headless host.
//
// Sections: set-up and configuration; loading; user actions; host actions; results; what
// the plug-in asks of its host; calls into the plug-in.

#include "Driver/HeadlessHost.h"

#include "Driver/HostError.h"
#include "XUL/StateText.h"
#include "XUL/UserActionError.h"
#include "zelk/Dom/Document.h"
#include "zelk/Dom/Node.h"
#include "zelk/Exception.h"
#include "zelk/Memory.h"
#include "zelk/Services/FileBackingStoreIO.h"
#include "zelk/Text.h"
#include "zelk/XUL/ErrorReporter.h"
#include "zelk/XUL/TabPanel.h"
#include "zelk/driver/FeatureLeftBox.h"

#include <string>
#include <utility>

using Zelk::File;
using Zelk::makeCounted;
using Zelk::Property;
using Zelk::SmartPtr;
using Zelk::String;
using Zelk::Value;
using Zelk::Vector;
using Zelk::WString;
using Zelk::State::Transition;
using Zelk::XUL::ScriptedUser;
using Zelk::XUL::User;

namespace {

String inQuotes(std::wstring_view text) {
    String out;
    Zelk::XUL::StateText::appendQuoted(out, text);
    return out;
}

String inQuotes(std::string_view text) {
    String out;
    Zelk::XUL::StateText::appendQuoted(out, text);
    return out;
}

String narrow(const WString& text) {
    return Zelk::toNarrow(text);
}

String number(int value) {
    return String(std::to_string(value).c_str());
}

const char* word(bool flag) {
    return flag ? "true" : "false";
}

const char* levelWord(PTLevel level) {
    switch (level) {
    case PTLevel::Job:
        return "job";
    case PTLevel::Document:
        return "document";
    case PTLevel::Page:
        return "page";
    }
    // A value outside the enumerators is written as a job.
    return "job";
}

// Writes each child ahead of its own children, two spaces further in per level. The node passed in
// is not written itself, so a call with depth 0 puts its children at the left edge.
void describeTree(const Property& node, int depth, String& out) {
    for (const Property& child : node) {
        out.append(static_cast<std::size_t>(depth) * 2, ' ');
        out += Transition::describeChange(child.getKey(), child.getValue());
        out.push_back('\n');
        describeTree(child, depth + 1, out);
    }
}

// The settings of `after` that differ from `before` or are new, in their order, then those it
// lacks; "unchanged" when there are none.
String describeDifferences(const Property& before, const Property& after) {
    String out;
    for (const Property& setting : after) {
        // A setting that is new in `after` comes back as an invalid node, so validity is tested
        // before the values. From a=1 b=2 to a=3 c=4 the text names a and c with their new values,
        // then "b removed". Only direct children are compared.
        const Property& old = before.get(std::string_view(setting.getKey()));
        if (old.isValid() && old.getValue() == setting.getValue())
            continue;
        out += (out.empty() ? "" : " ") +
               Transition::describeChange(setting.getKey(), setting.getValue());
    }
    for (const Property& setting : before)
        if (!after.exists(std::string_view(setting.getKey())))
            out += (out.empty() ? "" : " ") + setting.getKey() + " removed";
    return out.empty() ? String("unchanged") : out;
}

} // namespace

// Page errors of the tab GUI and of every dialog opened from it.
class HeadlessHost::PageErrors : public Zelk::XUL::ErrorReporter {
public:
    explicit PageErrors(HeadlessHost& host)
        : host(&host) {}

    void report(const String& message) override {
        if (host)
            host->recordPageError(message);
    }
    // A dialog GUI that the plug-in keeps may report after the host is gone.
    void forget() noexcept { host = nullptr; }

private:
    // Not owned. Null once the host has started to go, and reports are then dropped.
    HeadlessHost* host;
};

// ---- Set-up and configuration

HeadlessHost::HeadlessHost()
    : chromeRoot(EFFECT_DEFAULT_CHROME_ROOT)
    , model(makeCounted<Model>())
    , scriptedUser(makeCounted<ScriptedUser>())
    , pageErrors(makeCounted<PageErrors>(*this)) {
    // What a notification handler sends stands under the notification.
    model->setObserver(
        [this](const String& line) { transcript.write(line, model->getNotifyingDepth()); });
    transcript.follow(scriptedUser);
    environment.activate();
    // Fills in the default mode and user folder, so that a plug-in finds both properties even if
    // no setter was called.
    updateProperties();
}

HeadlessHost::~HeadlessHost() {
    // The plug-in goes first, while the GUI, library, model and environment that it may still use
    // are in place.
    plugin = nullptr;
    gui = nullptr;
    library = nullptr;
    pageErrors->forget();
    // The observer captures this host. It is taken off before the reference is dropped, because
    // another holder may keep the model alive.
    model->setObserver(nullptr);
    model = nullptr;
    environment.deactivate();
    // Last, and the latest first: nothing made by a module's code may outlive it.
    while (!modules.empty())
        modules.pop_back();
}

void HeadlessHost::setUIMode(const String& mode) {
    uiMode = mode;
    updateProperties();
}

void HeadlessHost::setPluginEnabled(bool enabled) {
    pluginEnabled = enabled;
}

void HeadlessHost::setPluginName(const String& name) {
    requireUnloaded("the plug-in name");
    pluginName = name;
}

void HeadlessHost::setUserFolder(const File& folder) {
    requireUnloaded("the user folder");
    userFolder = folder;
    updateProperties();
}

void HeadlessHost::setOverlayFolder(const File& folder) {
    requireUnloaded("the overlay folder");
    overlayFolder = folder;
}

void HeadlessHost::setChromeRoot(const File& root) {
    requireUnloaded("the chrome root");
    chromeRoot = root;
    // A load that gave no plug-in made them on the old root.
    gui = nullptr;
    library = nullptr;
}

void HeadlessHost::setDeviceProperty(const String& key, const Value& value) {
    deviceProperties[std::string_view(key)] = value;
}

void HeadlessHost::setModelValue(const String& setting, const Value& value) {
    model->setValue(setting, value);
}

void HeadlessHost::setAllowed(const String& feature, const String& option, bool allowed) {
    model->setAllowed(feature, option, allowed);
}

void HeadlessHost::setEnableState(const String& feature, const Value& option, bool enabled) {
    model->setEnableState(feature, option, enabled);
}

void HeadlessHost::setPrinterStatus(PrinterStatus status) {
    printerStatus = status;
}

void HeadlessHost::addHostPage(const WString& url) {
    // Before a load the page is only queued, and startPlugin adds it behind the plug-in's own
    // pages. Once loadedOnce is set, load has made the GUI, so `gui` needs no test below.
    hostPages.push_back(url);
    if (!loadedOnce)
        return;
    gui->addPage(url);
    sync();
}

void HeadlessHost::setAnnounceOnReady(bool announce) {
    announceOnReady = announce;
}

// The properties hold values written here and do not follow the fields, so each setter that
// changes the mode or the user folder has to call this again.
void HeadlessHost::updateProperties() {
    Property& root = hostProperties.getRoot();
    root["UIMode"] = Value(uiMode);
    root["zelkframe.user.path"] = Value(userFolder.getNarrowPath());
}

// ---- Loading

void HeadlessHost::load(const File& path, Activation activation) {
    transcript.write("> load " + inQuotes(narrow(path.getName())) +
                     (activation == Activation::rootless ? " rootless" : ""));
    // Everything written from here on, a refusal included, stands one level below the heading.
    const Transcript::Nest nest(transcript);
    // The flag is set only once createPlugin has given a plug-in, so a load that failed earlier
    // may be tried again on the same host.
    if (loadedOnce)
        refuse("a plug-in was loaded into this host already");
    std::unique_ptr<PluginModule> loaded;
    try {
        loaded = std::make_unique<PluginModule>(path);
    } catch (const HostError& error) {
        refuse(error.what());
    }
    const CreatePluginFunction createPlugin = loaded->getCreatePlugin();
    // From here on the module stays loaded whatever createPlugin does: it may have left
    // objects of its own behind.
    modules.push_back(std::move(loaded));
    // The library is an argument of createPlugin, so it has to exist before that call.
    makeGUI();
    Zelk::IPlugin* created = nullptr;
    // guard has recorded what was thrown, and recordError left its text in lastError for the
    // refusal.
    if (!guard("createPlugin", [&] {
            created = createPlugin(*this, hostProperties, pluginName, nullptr, library);
        }))
        refuse("createPlugin of \"" + path.getNarrowPath() + "\" failed: " + lastError);
    if (!created)
        refuse("createPlugin of \"" + path.getNarrowPath() + "\" gave no plug-in for the name " +
               inQuotes(pluginName));
    plugin = SmartPtr<Zelk::IPlugin>(created);
    // Set before the start-up calls, so that a plug-in whose create or initialise fails still
    // counts as loaded. destroyPlugin does not clear it: a host takes one plug-in in its life.
    loadedOnce = true;
    startPlugin(activation);
    sync();
}

void HeadlessHost::makeGUI() {
    // A load that gave no plug-in leaves these behind, and the next one uses them again unless
    // setChromeRoot dropped them.
    if (gui)
        return;
    library = makeCounted<Zelk::Services::Library>(chromeRoot);
    gui = makeCounted<Zelk::XUL::GUI>(library);
    gui->setModalDriver(scriptedUser);
    gui->setErrorReporter(pageErrors);
}

void HeadlessHost::startPlugin(Activation activation) {
    // Each call is guarded on its own, so an exception recorded from create does not keep
    // initialise from running.
    guard("create", [&] { plugin->create(); });
    guard("initialise", [&] { plugin->initialise(); });
    // A rootless start ends here: no pages are configured, queued host pages are not added, and
    // ready is not raised.
    if (activation == Activation::rootless) {
        bool wanted = false;
        if (guard("rootlessActivation", [&] { wanted = plugin->rootlessActivation(); }))
            transcript.write(String("rootless: ") + word(wanted));
        return;
    }
    // Page errors come in through the reporter and not as exceptions, so only the count shows
    // them: 2 before and 3 after means that a page failed. The size of `errors` would not do, as
    // it also takes errors of other kinds.
    const std::size_t errorsBefore = pageErrorCount;
    const bool configured = guard("configureUI", [&] { plugin->configureUI(gui); });
    // Taken before the host's pages are added, so that a failure in one of those does not hold
    // back ready.
    const bool pageFailed = pageErrorCount != errorsBefore;
    for (const WString& url : hostPages)
        gui->addPage(url);
    if (!configured) {
        transcript.write("ready not raised: configureUI did not return");
        return;
    }
    // The plug-in would set up controls that are not there.
    if (pageFailed) {
        transcript.write("ready not raised: a page did not load");
        return;
    }
    transcript.write("ready");
    // Set ahead of the signal, so that it already holds while the handlers run.
    ready = true;
    {
        const Transcript::Nest nest(transcript);
        guard("ready", [&] { gui->getReadySignal().raise(gui); });
    }
    if (!announceOnReady)
        return;
    transcript.write("announce");
    const Transcript::Nest nest(transcript);
    // Reached also when a ready handler threw and guard recorded it.
    guard("announce", [&] { model->announce(); });
}

void HeadlessHost::destroyPlugin() {
    transcript.write("> destroy");
    const Transcript::Nest nest(transcript);
    // Gives up the host's reference only. The GUI stays, so user actions still find their pages,
    // while Print Ticket requests are refused from now on.
    plugin = nullptr;
    sync();
}

// ---- User actions

void HeadlessHost::click(const WString& id) {
    // requireUser runs inside the guarded call, so its refusal is written beneath the heading of
    // the action. The other user actions work the same way.
    perform("click " + narrow(id), [&] { requireUser().click(id); });
}

void HeadlessHost::choose(const WString& id, int index) {
    perform("choose " + narrow(id) + " " + number(index), [&] { requireUser().choose(id, index); });
}

void HeadlessHost::chooseValue(const WString& id, const WString& value) {
    // Free text is quoted in the heading, so that spaces in it cannot be taken for the gaps
    // between arguments.
    perform("choose-value " + narrow(id) + " " + inQuotes(value),
            [&] { requireUser().chooseValue(id, value); });
}

void HeadlessHost::type(const WString& id, const WString& text) {
    perform("type " + narrow(id) + " " + inQuotes(text), [&] { requireUser().type(id, text); });
}

void HeadlessHost::leave(const WString& id) {
    perform("leave " + narrow(id), [&] { requireUser().leave(id); });
}

void HeadlessHost::toggle(const WString& id) {
    perform("toggle " + narrow(id), [&] { requireUser().toggle(id); });
}

void HeadlessHost::move(const WString& id, int position) {
    perform("move " + narrow(id) + " " + number(position),
            [&] { requireUser().move(id, position); });
}

void HeadlessHost::pick(const WString& id, const Zelk::Colour& colour) {
    perform("pick " + narrow(id) + " " + colour.toString(),
            [&] { requireUser().pick(id, colour); });
}

void HeadlessHost::drop(const WString& listId, int index, const WString& imageId) {
    perform("drop " + narrow(listId) + " " + number(index) + " " + narrow(imageId),
            [&] { requireUser().drop(listId, index, imageId); });
}

void HeadlessHost::choosePopupEntry(const WString& imageId, int index) {
    perform("popup " + narrow(imageId) + " " + number(index),
            [&] { requireUser().choosePopupEntry(imageId, index); });
}

void HeadlessHost::choosePopupValue(const WString& imageId, const WString& value) {
    perform("popup-value " + narrow(imageId) + " " + inQuotes(value),
            [&] { requireUser().choosePopupValue(imageId, value); });
}

// ---- Host actions

void HeadlessHost::help() {
    perform("help", [&] { User::pressHelp(requirePanel()); });
}

bool HeadlessHost::accept() {
    // Stays false when the plug-in threw and guard recorded it. A refusal leaves as an exception,
    // so no result line follows it.
    bool accepted = false;
    perform("accept", [&] { accepted = User::pressOk(requirePanel()); });
    // The nest of perform has closed by now, so depth 1 puts the result back under the heading.
    transcript.write(accepted ? "accepted" : "not accepted", 1);
    return accepted;
}

void HeadlessHost::selectPage(int index) {
    perform("select-page " + number(index), [&] { User::selectPanel(requirePanel(), index); });
}

void HeadlessHost::importProfile(const File& profile) {
    transcript.write("> import-profile " + inQuotes(narrow(profile.getName())));
    const Transcript::Nest nest(transcript);
    // The profile is loaded into a tree of its own first, so a file that cannot be read leaves the
    // model untouched.
    Zelk::PropertyManager settings;
    try {
        settings.load(makeCounted<Zelk::Services::FileBackingStoreIO>(profile, true));
    } catch (const Zelk::Exception& error) {
        transcript.write(String("refused: ") + error.what());
        // The caller gets the loader's own exception here, not a HostError as from refuse.
        throw;
    }
    for (const Property& setting : settings.getRoot()) {
        model->setValue(setting.getKey(), setting.getValue());
        transcript.write("set " + Transition::describeChange(setting.getKey(), setting.getValue()));
    }
    // Raised after all values are in the model, so that a handler sees the imported settings
    // together. What a handler throws is recorded, and the values stay set.
    guard("import-profile", [&] { getProfileImportSignal().raise(ImportExportEventArg(profile)); });
    sync();
}

bool HeadlessHost::activateRootless() {
    bool wanted = false;
    const bool returned = perform("rootless", [&] {
        if (!plugin)
            refuse("no plug-in is loaded");
        wanted = plugin->rootlessActivation();
    });
    // Without this test a call that threw would read as an answer of false. The return value alone
    // does not tell the two apart.
    if (returned)
        transcript.write(String("rootless: ") + word(wanted), 1);
    return wanted;
}

void HeadlessHost::announce() {
    perform("announce", [&] { model->announce(); });
}

namespace {

// Only the framework's own element can be written out as text.
String xmlOf(const SmartPtr<Zelk::Dom::INode>& node) {
    // The cast of a null pointer gives null, so a conversion that threw or gave nothing ends as an
    // empty text, just like an element of another class.
    const auto* element = dynamic_cast<const Zelk::Dom::Node*>(node.get());
    return element ? element->toXml(Zelk::Dom::Node::Layout::Indented) : String();
}

} // namespace

String HeadlessHost::getPrintTicketSchema() {
    transcript.write("> ticket-schema");
    const Transcript::Nest nest(transcript);
    // Asked for after the heading is written, so that a refusal stands below it. It throws when
    // there is no such plug-in, so the reference is good from here on.
    PTPlugin& printTicket = requirePrintTicketPlugin();
    SmartPtr<Zelk::Dom::INode> schema;
    guard("ticket-schema", [&] { schema = printTicket.getSchema(); });
    sync();
    return xmlOf(schema);
}

String HeadlessHost::convertToPrintTicket(PTLevel level) {
    transcript.write(String("> ticket-out ") + levelWord(level));
    const Transcript::Nest nest(transcript);
    PTPlugin& printTicket = requirePrintTicketPlugin();
    // A separate set of settings, so that what the plug-in changes does not reach the model, which
    // stays the measure for the comparison below.
    Property settings(model->getSettings());
    SmartPtr<Zelk::Dom::INode> ticket;
    guard("ticket-out", [&] { ticket = printTicket.convertPMtoPT(settings, level); });
    // The plug-in gets the settings by reference and may change them for the conversion; what
    // it leaves behind shows whether it put them back, also when the conversion threw.
    transcript.write("settings as left: " + describeDifferences(model->getSettings(), settings));
    sync();
    return xmlOf(ticket);
}

void HeadlessHost::convertFromPrintTicket(const File& ticket) {
    transcript.write("> ticket-in " + inQuotes(narrow(ticket.getName())));
    const Transcript::Nest nest(transcript);
    PTPlugin& printTicket = requirePrintTicketPlugin();
    Zelk::Dom::Document document;
    if (!document.parse(ticket))
        refuse(document.getError());
    // Starting from the model's settings, whatever the ticket does not mention keeps its value and
    // makes no change below.
    Property settings(model->getSettings());
    if (!guard("ticket-in",
               [&] { printTicket.convertPTtoPM(document.getDocumentElement(), settings); })) {
        // Settings from a conversion that broke off are dropped, and the model keeps its own.
        sync();
        return;
    }
    SmartPtr<Transition> changes = makeCounted<Transition>();
    for (const Property& setting : settings) {
        // Asked separately from the value, so that a new setting is sent even if its value equals
        // what the model gives for an unknown one. With a=1 b=2 in the model and a=1 b=3 c=4 from
        // the ticket, b and c are sent. Settings that the plug-in removed are not.
        const bool known = model->getSettings().exists(std::string_view(setting.getKey()));
        if (!known || !(model->getValue(setting.getKey()) == setting.getValue()))
            changes->add(setting.getKey(), setting.getValue());
    }
    // An empty transition is not sent at all. Others go out with notifyAll false and notify true,
    // in one piece.
    if (!changes->isEmpty())
        guard("ticket-in", [&] { model->send(changes, false, true); });
    sync();
}

// ---- Results

const Vector<String>& HeadlessHost::getErrors() {
    // Picks up failures of the scripted user that no action has collected yet. The reference
    // returned is to the live list, which later errors extend and takeErrors empties.
    sync();
    return errors;
}

Vector<String> HeadlessHost::takeErrors() {
    sync();
    // Only the list is emptied. failuresSeen stays, so modal failures already handed out are not
    // reported again.
    return std::exchange(errors, Vector<String>());
}

String HeadlessHost::describeSettings() const {
    String out;
    // Lists the top level only, one setting to a line, whereas describeProperties goes down the
    // whole tree.
    for (const Property& setting : model->getSettings()) {
        out += Transition::describeChange(setting.getKey(), setting.getValue());
        out.push_back('\n');
    }
    return out;
}

String HeadlessHost::describeProperties() const {
    String out;
    describeTree(model->getProperties(), 0, out);
    return out;
}

Vector<String> HeadlessHost::getFeatures() const {
    Vector<String> features;
    // Features follow the order of the boxes, and one that stands in two boxes is listed twice.
    for (const FeatureLeftBox* box : getFeatureLeftBoxes())
        features.insert(features.end(), box->getFeatures().begin(), box->getFeatures().end());
    return features;
}

String HeadlessHost::describePages() const {
    // Empty until a load has made the GUI.
    return gui ? gui->describe(Zelk::XUL::GUI::Dump::full) : String();
}

// ---- What the plug-in asks of its host

Property& HeadlessHost::getProperties() {
    return hostProperties.getRoot();
}

void HeadlessHost::showHelp(const WString& file, const WString& topic) {
    transcript.write("help file=" + inQuotes(file) + " topic=" + inQuotes(topic));
}

bool HeadlessHost::isPluginEnabled(const String&) {
    // One switch answers for every name.
    return pluginEnabled;
}

void HeadlessHost::showPluginHelp(const String& name) {
    transcript.write("help plugin " + inQuotes(name));
}

void HeadlessHost::sendTransition(SmartPtr<Transition> transition, bool notifyAll, bool notify) {
    model->send(std::move(transition), notifyAll, notify);
}

void HeadlessHost::postTransition(SmartPtr<Transition> transition) {
    model->post(std::move(transition));
}

// Asking the printer goes over the network on a real host, so each request is written down.
SmartPtr<Zelk::MFPStatus> HeadlessHost::getMFPStatus() {
    switch (printerStatus) {
    case PrinterStatus::valid:
        transcript.write("printer status: valid");
        return makeCounted<Zelk::MFPStatus>(true);
    case PrinterStatus::invalid:
        transcript.write("printer status: invalid");
        return makeCounted<Zelk::MFPStatus>(false);
    case PrinterStatus::none:
        break;
    }
    transcript.write("printer status: none");
    // No status is a null pointer, which a plug-in can tell from a status object that says it is
    // invalid.
    return SmartPtr<Zelk::MFPStatus>();
}

// ---- Calls into the plug-in

bool HeadlessHost::perform(const String& action, const std::function<void()>& call) {
    // Written before the nest opens, so the heading keeps the outer level and what the call writes
    // goes below it.
    transcript.write("> " + action);
    const Transcript::Nest nest(transcript);
    const bool returned = guard(action, call);
    // Runs also after a recorded error. A refusal passes through as an exception and skips it, and
    // its modal failures wait for the next sync.
    sync();
    return returned;
}

void HeadlessHost::failAllocationsInNextCall(std::size_t count, std::size_t after) {
    // Turned round into the order failAllocationsAfter takes: count 2 and after 3 are kept as (3,
    // 2), three allocations granted and then two refused. The next guard uses the pair up,
    // whatever call it runs.
    allocationFailures = std::make_pair(after, count);
}

void HeadlessHost::refuseAllocationInCalls(std::size_t granted) {
    // One refusal after `granted` allocations, counted over as many outermost calls as it takes.
    // Calling this again starts a new count.
    callRefusal = CallRefusal{granted, false};
}

// Runs a call into the plug-in and tells whether it returned. Refused user actions and HostError
// go on to the caller, other exceptions are recorded and give false. The two named handlers have
// to stay ahead of the general ones, which would otherwise record a refusal as a plug-in error.
// Guards can nest, as when a call made under one leads to another.
bool HeadlessHost::guard(const String& where, const std::function<void()>& call) {
    // Armed while the outermost call into the plug-in runs, and counted on across calls.
    struct CallRefusalScope {
        // The depth is raised first in the condition, so nested and unarmed calls count too,
        // matching the destructor, which lowers it every time.
        CallRefusalScope(std::optional<CallRefusal>& refusal, int& depth)
            : refusal(refusal)
            , depth(depth)
            , outermost(depth++ == 0 && refusal && !refusal->spent) {
            if (outermost)
                Zelk::failAllocationsAfter(refusal->granted, 1);
        }
        ~CallRefusalScope() {
            --depth;
            if (!outermost || !refusal)
                return;
            // Carries the rest over to the next outermost call. With 5 granted and 3 allocations
            // made, 2 remain and the refusal is still due; the third allocation of the next call
            // is then refused and `spent` becomes true. Both numbers are read before the switch is
            // put off.
            refusal->spent = Zelk::pendingAllocationFailures() == 0;
            refusal->granted = Zelk::pendingAllocationSuccesses();
            Zelk::failNextAllocations(0);
        }
        CallRefusalScope(const CallRefusalScope&) = delete;
        CallRefusalScope& operator=(const CallRefusalScope&) = delete;
        std::optional<CallRefusal>& refusal;
        int& depth;
        bool outermost;
    };
    // Armed for this call only; the switch goes off as the call ends, also when it throws.
    struct RefusalSwitch {
        explicit RefusalSwitch(std::optional<std::pair<std::size_t, std::size_t>> failures)
            : on(failures.has_value()) {
            if (on)
                Zelk::failAllocationsAfter(failures->first, failures->second);
        }
        ~RefusalSwitch() {
            if (on)
                Zelk::failNextAllocations(0);
        }
        RefusalSwitch(const RefusalSwitch&) = delete;
        RefusalSwitch& operator=(const RefusalSwitch&) = delete;
        bool on;
    };
    try {
        // Both switches live inside the try block, so unwinding puts them off before a handler
        // runs. The handlers build strings and would otherwise meet the refusals themselves.
        const CallRefusalScope callRefusals(callRefusal, guardDepth);
        const RefusalSwitch refusals(std::exchange(allocationFailures, std::nullopt));
        call();
        return true;
    } catch (const Zelk::XUL::UserActionError& refusal) {
        // Nothing happened: the user could not take the action.
        transcript.write(String("refused: ") + refusal.what());
        throw;
    } catch (const HostError&) {
        // Nothing is written here, because refuse has put its line into the transcript before
        // throwing.
        throw;
    } catch (const std::exception& error) {
        recordError(where, error.what());
    } catch (...) {
        recordError(where, "an exception that is no std::exception");
    }
    return false;
}

void HeadlessHost::recordError(const String& where, const String& what) {
    // Kept apart from the list, so that load can name the reason in its refusal.
    lastError = what;
    errors.push_back(where + ": " + what);
    transcript.write("error " + where + ": " + what);
}

void HeadlessHost::recordPageError(const String& message) {
    // Counted separately for startPlugin, which compares the count before and after configureUI.
    // lastError is left alone.
    ++pageErrorCount;
    errors.push_back("page: " + message);
    transcript.write("page error: " + message);
}

void HeadlessHost::sync() {
    transcript.sync();
    const Vector<String>& failures = scriptedUser->getFailures();
    // A list shorter than the count has been started afresh, so the count begins again. With 2
    // seen and 3 in the list, one error is added; if the list then restarts with 1 entry, that
    // entry is added too.
    if (failures.size() < failuresSeen)
        failuresSeen = 0;
    for (; failuresSeen < failures.size(); ++failuresSeen)
        errors.push_back("modal: " + failures[failuresSeen]);
}

// Never returns, so callers can use what they tested for without a branch of their own.
void HeadlessHost::refuse(const String& message) {
    transcript.write("refused: " + message);
    throw HostError(message);
}

void HeadlessHost::requireUnloaded(const char* what) {
    // These values go into createPlugin or the GUI during a load, so a later change would not
    // reach the plug-in the way the first value did.
    if (loadedOnce)
        refuse(String(what) + " cannot change once a plug-in is loaded");
}

User HeadlessHost::requireUser() {
    // Asks for the GUI and not the plug-in, so pages can still be acted on after destroyPlugin.
    if (!gui)
        refuse("no plug-in is loaded: there is no page to act on");
    return User(gui);
}

Zelk::XUL::TabPanel& HeadlessHost::requirePanel() {
    // A missing GUI and a root of another type both end as null and give the same refusal.
    auto* panel = gui ? dynamic_cast<Zelk::XUL::TabPanel*>(gui->getRoot().get()) : nullptr;
    if (!panel)
        refuse("no plug-in is loaded: there is no property sheet");
    return *panel;
}

PTPlugin& HeadlessHost::requirePrintTicketPlugin() {
    if (!plugin)
        refuse("no plug-in is loaded");
    // Print Ticket support is optional for a plug-in, and the cast gives null where it is not
    // there.
    auto* printTicket = dynamic_cast<PTPlugin*>(plugin.get());
    if (!printTicket)
        refuse("the plug-in answers no Print Ticket requests");
    return *printTicket;
}
