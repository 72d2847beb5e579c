#pragma once

#include "zelk/Dom/INode.h"
#include "zelk/EventArg.h"
#include "zelk/Host.h"
#include "zelk/Property.h"
#include "zelk/PropertyManager.h"
#include "zelk/Services/Library.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/Button.h"
#include "zelk/XUL/CheckBox.h"
#include "zelk/XUL/GUI.h"
#include "zelk/XUL/Label.h"
#include "zelk/XUL/PreAcceptPanel.h"
#include "zelk/XUL/SubDialogEventArg.h"
#include "zelk/XUL/TabPanel.h"
#include "zelk/XUL/Toggle.h"
#include "zelk/driver/CommonLeftBox.h"
#include "zelk/driver/FeatureLeftBox.h"
#include "zelk/driver/ImportExportEventArg.h"
#include "zelk/driver/ModelEnableChange.h"
#include "zelk/driver/ModelSelectionChange.h"
#include "zelk/driver/PTPlugin.h"
#include "zelk/driver/UIHost.h"
#include "zelk/driver/UIPlugin.h"

namespace Demo {

// A small plug-in that shows the headless host at work, built the way the Effect tab is: a
// page of its own with a check box ("DemoStamp") and a button that asks for a confirmation
// ("DemoConfirmed") in a dialog; transitions sent on user actions, notifications mirrored
// into the controls, a reset posted from inside a notification, help, a pre-accept check, a
// profile import, Print Tickets of its two settings, and a button that fails on purpose.
class DemoPlugin : public UIPlugin, public PTPlugin {
public:
    DemoPlugin(Zelk::Host& host, const Zelk::String& name, const Zelk::PropertyManager& properties,
               Zelk::SmartPtr<Zelk::Services::Library> library);
    ~DemoPlugin() override;

    void create() override;
    void initialise() override;
    // "DocProp" and "PDC" add the page; "PDC" even when the plug-in is not enabled.
    void configureUI(Zelk::SmartPtr<Zelk::XUL::GUI> gui) override;
    bool rootlessActivation() override;

    // Features of the two settings, each with its options.
    Zelk::SmartPtr<Zelk::Dom::INode> getSchema() override;
    Zelk::SmartPtr<Zelk::Dom::INode> convertPMtoPT(Zelk::Property& settings,
                                                   PTLevel level) override;
    // Features it does not know are left out; a feature without an option throws
    // Zelk::FormatError.
    void convertPTtoPM(Zelk::SmartPtr<Zelk::Dom::INode> ticket, Zelk::Property& settings) override;

private:
    // The page and the sheet
    void onGUIReady(Zelk::SmartPtr<Zelk::XUL::GUI> gui);
    void onHelp(Zelk::EventArg<Zelk::XUL::TabPanel> event);
    void onPreAccept(Zelk::SmartPtr<Zelk::XUL::PreAcceptPanel> panel);
    void onImportProfile(ImportExportEventArg event);

    // Stamp: the check box and its setting
    void onStampToggle(Zelk::EventArg<Zelk::XUL::Toggle> event);
    void onStampSelection(ModelSelectionChange& change);
    void onStampEnable(ModelEnableChange& change);

    // Confirmation: the button, its dialog and its setting
    void onConfirm(Zelk::EventArg<Zelk::XUL::Button> event);
    void onConfirmOk(Zelk::XUL::SubDialogEventArg& event);
    void onConfirmHelp(Zelk::XUL::SubDialogEventArg& event);
    void onConfirmedSelection(ModelSelectionChange& change);

    // The failing button
    void onFail(Zelk::EventArg<Zelk::XUL::Button> event);

    void sendStamp(bool on);
    UIHost& getUIHost() const;

    Zelk::SmartPtr<Zelk::XUL::GUI> tabGui;
    Zelk::SmartPtr<Zelk::XUL::CheckBox> stampCheck;
    Zelk::SmartPtr<Zelk::XUL::Label> statusLabel;
    bool confirmAccepted = false;
    CommonLeftBox commonLeftBox;
    FeatureLeftBox featureLeftBox;
};

} // namespace Demo
