#pragma once

#include "Driver/HostEnvironment.h"
#include "Driver/PluginModule.h"
#include "Driver/Transcript.h"
#include "XUL/ScriptedUser.h"
#include "XUL/User.h"
#include "zelk/Colour.h"
#include "zelk/Export.h"
#include "zelk/File.h"
#include "zelk/IPlugin.h"
#include "zelk/Property.h"
#include "zelk/PropertyManager.h"
#include "zelk/Services/Library.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/GUI.h"
#include "zelk/driver/Model.h"
#include "zelk/driver/PTPlugin.h"
#include "zelk/driver/UIHost.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Zelk::XUL {
class TabPanel;
}

// The printer driver's property-sheet host without a screen: it loads a plug-in module by
// path and drives the plug-in as the real host does, answering from its configuration, and
// writes a transcript of everything that passes between them (docs/host.md).
//
// Loading: createPlugin with the plug-in name ("effect"), create, initialise, configureUI
// with the tab GUI, then the GUI's ready signal once configureUI has returned and no page
// it asked for failed to load, then (unless switched off) Model::announce, so that the
// plug-in hears the configured values and enable states.
//
// Calls into the plug-in. An exception that escapes the plug-in at any of the host's calls
// (createPlugin, its virtual operations, a user action, a host action, a notification the
// host raises) is caught, written to the transcript and kept in getErrors, and the host goes
// on. A user action that the user could not take throws Zelk::XUL::UserActionError before
// anything happens; a request the host cannot serve throws HostError.
//
// Modal pages run through the scripted user (getScriptedUser): queue the answers before the
// action that opens the pages. Its failures join getErrors.
//
// Destroying the host releases the plug-in before the GUI and the library, and unloads the
// module last.
class ZELK_HOST_API HeadlessHost : public UIHost {
public:
    enum class PrinterStatus { none, valid, invalid };
    enum class Activation { withGUI, rootless };

    // UI mode "DocProp", enabled, plug-in name "effect", the repository's chrome root, no
    // printer status, the machine's fonts and texts. The user and overlay folders are empty
    // until set: a plug-in would write into the working folder.
    HeadlessHost();
    ~HeadlessHost() override;

    // ---- Configuration. The folders, the chrome root and the plug-in name only before load.
    void setUIMode(const Zelk::String& mode);
    void setPluginEnabled(bool enabled);
    void setPluginName(const Zelk::String& name);
    void setUserFolder(const Zelk::File& folder);
    void setOverlayFolder(const Zelk::File& folder);
    void setChromeRoot(const Zelk::File& root);
    void setDeviceProperty(const Zelk::String& key, const Zelk::Value& value);
    // Without a notification (Model::setValue): announce tells the plug-in.
    void setModelValue(const Zelk::String& setting, const Zelk::Value& value);
    void setAllowed(const Zelk::String& feature, const Zelk::String& option, bool allowed);
    // Without a notification (Model::setEnableState): announce tells the plug-in.
    void setEnableState(const Zelk::String& feature, const Zelk::Value& option, bool enabled);
    void setPrinterStatus(PrinterStatus status);
    // Fonts, time and network texts.
    HostEnvironment& getEnvironment() noexcept { return environment; }
    // A page of another plug-in on the sheet, added after the plug-in's own.
    void addHostPage(const Zelk::WString& url);
    void setAnnounceOnReady(bool announce);

    // ---- The plug-in
    // Throws HostError, written to the transcript too, when there is no plug-in to drive:
    // the module is missing or lacks createPlugin, createPlugin throws or gives null, or a
    // plug-in was loaded before. With `rootless` the GUI is not given to the plug-in: it gets
    // rootlessActivation instead of configureUI.
    void load(const Zelk::File& module, Activation activation = Activation::withGUI);
    bool isLoaded() const noexcept { return static_cast<bool>(plugin); }
    Zelk::SmartPtr<Zelk::IPlugin> getPlugin() const { return plugin; }
    // Releases the host's reference; the pages stay.
    void destroyPlugin();

    // ---- User actions on the tab GUI (Zelk::XUL::User)
    void click(const Zelk::WString& id);
    void choose(const Zelk::WString& id, int index);
    void chooseValue(const Zelk::WString& id, const Zelk::WString& value);
    void type(const Zelk::WString& id, const Zelk::WString& text);
    void leave(const Zelk::WString& id);
    void toggle(const Zelk::WString& id);
    void move(const Zelk::WString& id, int position);
    void pick(const Zelk::WString& id, const Zelk::Colour& colour);
    void drop(const Zelk::WString& listId, int index, const Zelk::WString& imageId);
    void choosePopupEntry(const Zelk::WString& imageId, int index);
    void choosePopupValue(const Zelk::WString& imageId, const Zelk::WString& value);
    Zelk::XUL::ScriptedUser& getScriptedUser() noexcept { return *scriptedUser; }
    // Any other action, as the ones above run theirs: writes "> action", runs the call and
    // keeps what escapes the plug-in; gives whether the call returned.
    bool perform(const Zelk::String& action, const std::function<void()>& call);
    // The framework heap's refusal switch for the next call into the plug-in (an action, a
    // host action, a notification the host raises): `after` allocations go through, the
    // `count` after them are refused. Switched off when that call returns, before the host
    // records what escaped.
    void failAllocationsInNextCall(std::size_t count, std::size_t after = 0);
    // Tests only: counts the allocations made inside calls into the plug-in, across every
    // call from now on, and refuses the one after `granted` of them; the host's own work
    // between the calls is never refused. Ends once that allocation was refused.
    void refuseAllocationInCalls(std::size_t granted);
    // True once the allocation armed by refuseAllocationInCalls was refused.
    bool isCallRefusalSpent() const noexcept { return !callRefusal || callRefusal->spent; }
    void stopRefusingInCalls() noexcept { callRefusal.reset(); }

    // ---- Host actions
    // The sheet's help (the tab panel's help signal).
    void help();
    // The sheet's OK: the pre-accept signal. True when no slot refused; an exception counts
    // as a refusal.
    bool accept();
    void selectPage(int index);
    // A profile is a property document of settings: each top-level record sets one setting
    // without a notification, then the profile-import signal is raised. Throws the file's
    // error (FileError, FormatError) before anything changes.
    void importProfile(const Zelk::File& profile);
    // The plug-in's answer; false when it threw.
    bool activateRootless();
    // Model::announce.
    void announce();
    // Print Ticket requests, as XML text; empty when the plug-in threw or gave nothing.
    // Throw HostError when the plug-in answers no Print Ticket requests.
    Zelk::String getPrintTicketSchema();
    // The model's settings (a copy, so the plug-in cannot leave them changed) as a ticket.
    // Writes "settings as left: ..." with what the plug-in left changed in the copy.
    Zelk::String convertToPrintTicket(PTLevel level = PTLevel::Job);
    // Reads a ticket file into a copy of the model's settings and sends the settings that
    // differ as one transition (false, true). Throws HostError for a file that is not XML.
    void convertFromPrintTicket(const Zelk::File& ticket);

    // ---- Results
    Transcript& getTranscript() noexcept { return transcript; }
    // One text per problem: "<where>: <what>" for an exception caught at the host's calls,
    // "page: <message>" for a page error, "modal: <failure>" for a failure of the scripted
    // user.
    const Zelk::Vector<Zelk::String>& getErrors();
    Zelk::Vector<Zelk::String> takeErrors();
    // Setting="value", one line each, in stored order.
    Zelk::String describeSettings() const;
    // The model's property tree, Key="value" one line each, children indented by two blanks.
    Zelk::String describeProperties() const;
    // The features that the attached feature left boxes hold, in order.
    Zelk::Vector<Zelk::String> getFeatures() const;
    // The state dump of the tab GUI (Zelk::XUL::GUI::describe); empty before load.
    Zelk::String describePages() const;
    bool isReady() const noexcept { return ready; }

    // ---- Zelk::Host
    Zelk::Property& getProperties() override;
    Zelk::SmartPtr<Zelk::XUL::GUI> getGUI() override { return gui; }
    Zelk::SmartPtr<Zelk::Services::Library> getLibrary() override { return library; }
    // Recorded: help file="..." topic="...".
    void showHelp(const Zelk::WString& file, const Zelk::WString& topic) override;
    bool isPluginEnabled(const Zelk::String& name) override;
    // Recorded: help plugin "name".
    void showPluginHelp(const Zelk::String& name) override;

    // ---- UIHost
    Zelk::SmartPtr<Model> getModel() override { return model; }
    void sendTransition(Zelk::SmartPtr<Zelk::State::Transition> transition, bool notifyAll,
                        bool notify) override;
    void postTransition(Zelk::SmartPtr<Zelk::State::Transition> transition) override;
    Zelk::Property& getDeviceProperties() override { return deviceProperties; }
    // Recorded: printer status: valid|invalid|none.
    Zelk::SmartPtr<Zelk::MFPStatus> getMFPStatus() override;
    Zelk::WString getOverlayFolderPath() override { return overlayFolder.getPath(); }

private:
    class PageErrors;

    bool guard(const Zelk::String& where, const std::function<void()>& call);
    void recordError(const Zelk::String& where, const Zelk::String& what);
    void recordPageError(const Zelk::String& message);
    // Takes in the scripted user's new log lines and failures.
    void sync();
    // Each writes "refused: <message>" and throws HostError.
    [[noreturn]] void refuse(const Zelk::String& message);
    void requireUnloaded(const char* what);
    Zelk::XUL::User requireUser();
    Zelk::XUL::TabPanel& requirePanel();
    PTPlugin& requirePrintTicketPlugin();
    void makeGUI();
    void startPlugin(Activation activation);
    void updateProperties();

    // Configuration
    Zelk::String uiMode = "DocProp";
    bool pluginEnabled = true;
    Zelk::String pluginName = "effect";
    Zelk::File userFolder;
    Zelk::File overlayFolder;
    Zelk::File chromeRoot;
    Zelk::PropertyManager hostProperties;
    Zelk::Property deviceProperties;
    PrinterStatus printerStatus = PrinterStatus::none;
    HostEnvironment environment;
    Zelk::Vector<Zelk::WString> hostPages;
    bool announceOnReady = true;

    // The world the plug-in sees, in the order it is released.
    Zelk::SmartPtr<Model> model;
    Zelk::SmartPtr<Zelk::XUL::ScriptedUser> scriptedUser;
    Transcript transcript;
    Zelk::Vector<Zelk::String> errors;
    std::size_t failuresSeen = 0;
    std::size_t pageErrorCount = 0;
    // The text of the last exception caught at the host's calls.
    Zelk::String lastError;
    Zelk::SmartPtr<PageErrors> pageErrors;
    Zelk::SmartPtr<Zelk::Services::Library> library;
    Zelk::SmartPtr<Zelk::XUL::GUI> gui;
    std::vector<std::unique_ptr<PluginModule>> modules;
    Zelk::SmartPtr<Zelk::IPlugin> plugin;
    bool loadedOnce = false;
    bool ready = false;
    // Refused allocations waiting for the next call into the plug-in: after, count.
    std::optional<std::pair<std::size_t, std::size_t>> allocationFailures;
    struct CallRefusal {
        // Allocations inside calls still to go through before the refused one.
        std::size_t granted = 0;
        bool spent = false;
    };
    std::optional<CallRefusal> callRefusal;
    int guardDepth = 0;
};
