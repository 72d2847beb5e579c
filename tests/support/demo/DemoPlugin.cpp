/*
 * A small plug-in with a tab page and Print Ticket conversion, built around two settings: a stamp
 * and its confirmation. On the page, user actions do not write the model directly: they send
 * transitions, and the model's selection signals then update the controls and the stamp text.
 * configureUI adds the page and onGUIReady connects the slots once it is ready. The ticket methods
 * work apart from the page, on a settings tree and the shared feature table.
 */
#include "support/demo/DemoPlugin.h"

#include "zelk/Dom/Node.h"
#include "zelk/Exception.h"
#include "zelk/State/Transition.h"
#include "zelk/Text.h"
#include "zelk/Value.h"
#include "zelk/XUL/SubDialog.h"

#include <utility>

using Zelk::SmartPtr;
using Zelk::String;
using Zelk::Value;
using Zelk::WString;
using Zelk::Dom::INode;
using Zelk::Dom::Node;
using Zelk::State::Transition;

namespace Demo {

namespace {

// These names serve both as the model's settings and as the feature names in Print Tickets, so
// changing one changes the tickets too.
const char* const stampSetting = "DemoStamp";
const char* const confirmedSetting = "DemoConfirmed";

// The Print Ticket features: a setting and the options it can take.
struct Feature {
    const char* setting;
    const char* options[2];
};
// Read by getSchema and by both conversions, so a row added here takes part in all three. The page
// does not read it and needs its own slots for a new setting.
const Feature features[] = {
    {stampSetting, {"On", "None"}},
    {confirmedSetting, {"True", "False"}},
};

// Nodes carry the "psk" prefix, which is why convertPTtoPM compares full names such as
// "psk:Feature".
SmartPtr<Node> element(const char* name) {
    return SmartPtr<Node>(new Node(name, "psk"));
}

SmartPtr<Node> option(const char* name) {
    SmartPtr<Node> node = element("Option");
    node->setAttribute("name", String(name));
    return node;
}

SmartPtr<Transition> transition() {
    return SmartPtr<Transition>(new Transition);
}

} // namespace

DemoPlugin::DemoPlugin(Zelk::Host& host, const String& name,
                       const Zelk::PropertyManager& properties,
                       SmartPtr<Zelk::Services::Library> library)
    : UIPlugin(host, name, properties, std::move(library))
    , PTPlugin(host) {}

DemoPlugin::~DemoPlugin() = default;

// Nothing to do at this point: the page's slots are connected in onGUIReady, when its controls can
// be looked up.
void DemoPlugin::create() {}

void DemoPlugin::initialise() {}

void DemoPlugin::configureUI(SmartPtr<Zelk::XUL::GUI> gui) {
    // The page is added in "DocProp" mode when the plug-in is enabled, and in "PDC" mode even when
    // it is not. In any other mode tabGui stays unset and no slot is connected.
    const Value mode = getHost().getProperties()["UIMode"].getValue();
    if (!isEnabled() && !(mode == Value("PDC")))
        return;
    if (!(mode == Value("DocProp")) && !(mode == Value("PDC")))
        return;
    tabGui = gui;
    tabGui->addPage(L"chrome://demo/content/tab_demo.xul");
    // The controls are looked up in the slot for the ready signal and not here, right after the
    // page is added.
    tabGui->getReadySignal().connect(this, &DemoPlugin::onGUIReady);
}

bool DemoPlugin::rootlessActivation() {
    return false;
}

// ---- The page and the sheet

void DemoPlugin::onGUIReady(SmartPtr<Zelk::XUL::GUI>) {
    UIHost& host = getUIHost();
    SmartPtr<Model> model = host.getModel();
    commonLeftBox.attach(host, tabGui, L"demo_common_leftbox");
    featureLeftBox.attach(host, tabGui, L"demo_common_leftbox");
    featureLeftBox.addFeature(stampSetting);
    featureLeftBox.addFeature(confirmedSetting);

    model->getEnableSignal(stampSetting).connect(this, &DemoPlugin::onStampEnable);
    model->getSelectionSignal(stampSetting).connect(this, &DemoPlugin::onStampSelection);
    model->getSelectionSignal(confirmedSetting).connect(this, &DemoPlugin::onConfirmedSelection);

    // The root tab panel holds the pages of other plug-ins too, so its help signal also arrives
    // for pages that are not this one's; onHelp sorts them out.
    if (auto panel = Zelk::checkedCast<Zelk::XUL::TabPanel>(tabGui->getRoot())) {
        panel->getHelpSignal().connect(this, &DemoPlugin::onHelp);
        panel->getPreAcceptSignal().connect(this, &DemoPlugin::onPreAccept);
    }
    // Kept as a member because the selection and enable slots set the check box long after this
    // method has returned.
    stampCheck = Zelk::checkedCast<Zelk::XUL::CheckBox>(tabGui->getElement(L"chk_Stamp"));
    if (stampCheck)
        stampCheck->getToggleSignal().connect(this, &DemoPlugin::onStampToggle);
    if (auto confirm = Zelk::checkedCast<Zelk::XUL::Button>(tabGui->getElement(L"btn_Confirm")))
        confirm->getClickSignal().connect(this, &DemoPlugin::onConfirm);
    statusLabel = Zelk::checkedCast<Zelk::XUL::Label>(tabGui->getElement(L"lbl_Status"));
    if (auto fail = Zelk::checkedCast<Zelk::XUL::Button>(tabGui->getElement(L"btn_Fail")))
        fail->getClickSignal().connect(this, &DemoPlugin::onFail);
    host.getProfileImportSignal().connect(this, &DemoPlugin::onImportProfile);
}

void DemoPlugin::onHelp(Zelk::EventArg<Zelk::XUL::TabPanel> event) {
    const Zelk::XUL::TabPanel& panel = *event.getSource();
    // The index is checked against both ends before it is used, so a panel with no page selected
    // shows no help.
    const int shown = panel.getSelectedIndex();
    // Help asked while another plug-in's page is shown belongs to that page.
    if (shown < 0 || shown >= static_cast<int>(panel.getPanels().size()))
        return;
    if (panel.getPanels()[static_cast<std::size_t>(shown)]->getId() != L"pro_tab_demo")
        return;
    showHelp();
}

void DemoPlugin::onPreAccept(SmartPtr<Zelk::XUL::PreAcceptPanel> panel) {
    SmartPtr<Model> model = getUIHost().getModel();
    // A stamp that is on needs a confirmation. "On" with "False", or with any other value than
    // "True", cancels; "None" passes whatever the confirmation says.
    if (model->getValue(stampSetting) == Value("On") &&
        !(model->getValue(confirmedSetting) == Value("True")))
        panel->cancel();
}

void DemoPlugin::onImportProfile(ImportExportEventArg) {
    SmartPtr<Model> model = getUIHost().getModel();
    // Sends both settings back with the values the model already holds, in one transition, so that
    // they travel together.
    SmartPtr<Transition> resend = transition();
    resend->add(stampSetting, model->getValue(stampSetting));
    resend->add(confirmedSetting, model->getValue(confirmedSetting));
    getUIHost().sendTransition(resend, false, true);
}

// ---- Stamp

void DemoPlugin::onStampToggle(Zelk::EventArg<Zelk::XUL::Toggle> event) {
    // Only asks for the change; the check box and DemoStampText follow in onStampSelection when
    // the model reports the new value.
    sendStamp(event.getSource()->isChecked());
}

void DemoPlugin::onStampSelection(ModelSelectionChange& change) {
    const Value& value = change.getValue();
    // DemoStampText goes along with the setting: "On" writes it and "None" removes it, so it is
    // present only for a stamp that is on.
    Zelk::Property& properties = getUIHost().getModel()->getProperties();
    if (value == Value("On")) {
        stampCheck->setChecked(true);
        properties["DemoStampText"] = Value("CONFIDENTIAL");
        return;
    }
    if (value == Value("None")) {
        stampCheck->setChecked(false);
        properties.remove("DemoStampText");
        return;
    }
    // A value the check box cannot show resets the setting, after this notification.
    SmartPtr<Transition> reset = transition();
    // Until the posted "None" comes back through this slot, the check box and DemoStampText keep
    // their previous state.
    reset->add(stampSetting, Value("None"));
    getUIHost().postTransition(reset);
}

void DemoPlugin::onStampEnable(ModelEnableChange& change) {
    stampCheck->setEnabled(change.isEnabled());
}

// The common way to switch the stamp, for a click on the check box and for a confirmation that has
// just been given.
void DemoPlugin::sendStamp(bool on) {
    SmartPtr<Transition> stamp = transition();
    stamp->add(stampSetting, Value(on ? "On" : "None"));
    getUIHost().sendTransition(stamp, false, true);
}

// ---- Confirmation

void DemoPlugin::onConfirm(Zelk::EventArg<Zelk::XUL::Button>) {
    SmartPtr<Zelk::XUL::GUI> page =
        getHost().getGUI()->openDialog(L"chrome://demo/content/dlg_confirm.xul");
    if (!page)
        return;
    SmartPtr<Zelk::XUL::SubDialog> dialog =
        Zelk::checkedCast<Zelk::XUL::SubDialog>(page->getRoot());
    // The flag is a member and outlives the dialog. Without this reset, an accept from an earlier
    // dialog would make a later cancelled one count as confirmed.
    confirmAccepted = false;
    dialog->getAcceptSignal().connect(this, &DemoPlugin::onConfirmOk);
    dialog->getHelpSignal().connect(this, &DemoPlugin::onConfirmHelp);
    page->showModal();
    // Still false when the dialog ended in any way other than its accept signal; the setting then
    // stays as it was.
    if (!confirmAccepted)
        return;
    SmartPtr<Transition> confirmed = transition();
    confirmed->add(confirmedSetting, Value("True"));
    getUIHost().sendTransition(confirmed, false, true);
}

void DemoPlugin::onConfirmOk(Zelk::XUL::SubDialogEventArg&) {
    // Only notes the answer. onConfirm sends the transition after showModal has returned, not from
    // inside the dialog's signal.
    confirmAccepted = true;
}

void DemoPlugin::onConfirmHelp(Zelk::XUL::SubDialogEventArg&) {
    getHost().showHelp(L"chrome://demo/locale/demo.chm", L"20");
}

void DemoPlugin::onConfirmedSelection(ModelSelectionChange& change) {
    // Any value other than "True" counts as not confirmed, including one outside the feature
    // table.
    const bool confirmed = change.getValue() == Value("True");
    if (statusLabel)
        statusLabel->setLabel(confirmed ? L"Confirmed" : L"Not confirmed");
    // A confirmed stamp is switched on at once, inside this notification.
    if (confirmed && !stampCheck->isChecked())
        sendStamp(true);
}

// ---- The failing button

void DemoPlugin::onFail(Zelk::EventArg<Zelk::XUL::Button>) {
    // Not caught in this class, so the exception leaves the slot and reaches whoever raised the
    // click.
    throw Zelk::Exception("the demo's button fails on purpose");
}

UIHost& DemoPlugin::getUIHost() const {
    // A cast to a reference throws std::bad_cast when the host is no UIHost. The ticket methods
    // below do not call this, so they do not depend on that interface.
    return dynamic_cast<UIHost&>(getHost());
}

// ---- Print Tickets

SmartPtr<INode> DemoPlugin::getSchema() {
    // Builds one Feature per table row with an Option for each allowed value: DemoStamp gets the
    // options On and None.
    SmartPtr<Node> schema = element("PrintSchema");
    for (const Feature& feature : features) {
        SmartPtr<Node> node = element("Feature");
        node->setAttribute("name", String(feature.setting));
        for (const char* name : feature.options)
            node->appendChild(option(name));
        schema->appendChild(node);
    }
    return schema;
}

// A page-level ticket marks the settings and leaves the mark, so that the host's tests see a
// conversion that does not put the settings back.
SmartPtr<INode> DemoPlugin::convertPMtoPT(Zelk::Property& settings, PTLevel level) {
    if (level == PTLevel::Page)
        settings["DemoPageTicket"] = Value("True");
    SmartPtr<Node> ticket = element("PrintTicket");
    for (const Feature& feature : features) {
        // A setting that is missing from the tree is left out of the ticket instead of being given
        // a default.
        if (!settings.exists(feature.setting))
            continue;
        SmartPtr<Node> node = element("Feature");
        node->setAttribute("name", String(feature.setting));
        // The stored text becomes the option's name unchanged and is not compared with the table:
        // DemoStamp="On" gives a Feature named DemoStamp holding an Option named On.
        node->appendChild(option(settings[feature.setting].getValue().getText().c_str()));
        ticket->appendChild(node);
    }
    return ticket;
}

void DemoPlugin::convertPTtoPM(SmartPtr<INode> ticket, Zelk::Property& settings) {
    // A missing ticket and one with another root are refused alike, before any setting is touched.
    if (!ticket || ticket->getName() != "psk:PrintTicket")
        throw Zelk::FormatError("the ticket is no psk:PrintTicket");
    for (int i = 0; i < ticket->getChildCount(); ++i) {
        SmartPtr<INode> node = ticket->getChild(i);
        const String name = Zelk::toNarrow(node->getAttribute("name"));
        bool known = false;
        for (const Feature& feature : features)
            known = known || name == feature.setting;
        // Nodes of other kinds and features outside the table are skipped, so a ticket may carry
        // features meant for others.
        if (node->getName() != "psk:Feature" || !known)
            continue;
        // Only the first child is looked at, and it must have a name. A known feature without one
        // ends the conversion with an error, while features read before it have already been
        // written to the settings.
        SmartPtr<INode> chosen = node->getChild(0);
        if (!chosen || !chosen->hasAttribute("name"))
            throw Zelk::FormatError(("the ticket's feature " + name + " has no option").c_str());
        // Settings whose features the ticket does not mention keep their values. If a feature
        // appears twice, the later one wins.
        settings[std::string_view(name)] = Value(chosen->getAttribute("name"));
    }
}

} // namespace Demo
