/*
 * Stands in for the host view and turns the transitions it is given into text that a test can
 * compare with an expected string. Sending and posting meet in one private formatter, which
 * appends to a public transcript; neither applies the changes to a property or notifies a
 * listener. The host hands out the same library that its GUI was built on.
 */
#pragma once

// A host view for the driver services' tests: the properties, GUI and library the services
// ask for, and a transcript of every transition they send or post, one line each:
//     send(false,true) OverlayImageName="Letterhead"
// It has no settings model; the services under test never read one.

#include "zelk/Property.h"
#include "zelk/Services/Library.h"
#include "zelk/SmartPtr.h"
#include "zelk/State/Transition.h"
#include "zelk/Text.h"
#include "zelk/XUL/GUI.h"
#include "zelk/driver/UIHost.h"

#include <string>

namespace Testing {

class RecordingHost : public UIHost {
public:
    // Inside the initializers the name library means the parameter, so the GUI gets a filled
    // pointer whatever order the members are declared in.
    explicit RecordingHost(Zelk::SmartPtr<Zelk::Services::Library> library)
        : library(library)
        , gui(new Zelk::XUL::GUI(library)) {}

    Zelk::Property& getProperties() override { return properties; }
    Zelk::SmartPtr<Zelk::XUL::GUI> getGUI() override { return gui; }
    Zelk::SmartPtr<Zelk::Services::Library> getLibrary() override { return library; }
    void showHelp(const Zelk::WString&, const Zelk::WString&) override {}
    bool isPluginEnabled(const Zelk::String&) override { return true; }
    void showPluginHelp(const Zelk::String&) override {}

    // The pointer is empty, so a service that used the model without testing it first could not
    // run on this host.
    Zelk::SmartPtr<Model> getModel() override { return Zelk::SmartPtr<Model>(); }
    void sendTransition(Zelk::SmartPtr<Zelk::State::Transition> transition, bool notifyAll,
                        bool notify) override {
        record(std::string("send(") + (notifyAll ? "true" : "false") + "," +
                   (notify ? "true" : "false") + ")",
               *transition);
    }
    void postTransition(Zelk::SmartPtr<Zelk::State::Transition> transition) override {
        record("post", *transition);
    }
    Zelk::Property& getDeviceProperties() override { return deviceProperties; }
    Zelk::SmartPtr<Zelk::MFPStatus> getMFPStatus() override {
        return Zelk::SmartPtr<Zelk::MFPStatus>();
    }
    Zelk::WString getOverlayFolderPath() override { return overlayFolder; }

    Zelk::SmartPtr<Zelk::Services::Library> library;
    Zelk::SmartPtr<Zelk::XUL::GUI> gui;
    Zelk::Property properties;
    Zelk::Property deviceProperties;
    Zelk::WString overlayFolder;
    // Grows for the host's whole life; a test that wants just the later lines has to clear it
    // itself.
    std::string transcript;

private:
    // A transition without changes still leaves a line: posting one gives "post" and the line end.
    // Values are copied by length and are not escaped, so a quote inside a value appears as it is.
    void record(const std::string& how, const Zelk::State::Transition& transition) {
        transcript += how;
        for (const auto& change : transition.getChanges()) {
            const Zelk::String& value = change.value.getText();
            transcript += " " + std::string(change.setting.c_str()) + "=\"" +
                          std::string(value.data(), value.size()) + "\"";
        }
        transcript += "\n";
    }
};

} // namespace Testing
