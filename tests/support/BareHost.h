#pragma once

// A bare host for the editor benchmarks and fuzz targets: a UIHost over a chrome root whose
// modal driver answers every page at once, and a fixed font list in place of the machine's,
// so that neither a transcript nor the font folders take part.

#include "XUL/User.h"
#include "zelk/File.h"
#include "zelk/PropertyManager.h"
#include "zelk/Services/Library.h"
#include "zelk/Text.h"
#include "zelk/XUL/GUI.h"
#include "zelk/XUL/ModalDriver.h"
#include "zelk/XUL/SubDialog.h"
#include "zelk/driver/DriverEnvironment.h"
#include "zelk/driver/Model.h"
#include "zelk/driver/UIHost.h"

#include <filesystem>
#include <string>

namespace Testing {

// Answers every page at once with OK, or with Cancel while `cancelling` is set, while OK
// cannot be pressed, or when the page refused OK.
class Answer : public Zelk::XUL::ModalDriver {
public:
    void runModal(Zelk::SmartPtr<Zelk::XUL::GUI> page) override {
        Zelk::XUL::User user(page);
        Zelk::SmartPtr<Zelk::XUL::SubDialog> root =
            Zelk::checkedCast<Zelk::XUL::SubDialog>(page->getRoot());
        const bool okUsable = root && root->getOkButton() && root->getOkButton()->isEnabled();
        if (cancelling || !okUsable || !user.pressOk())
            user.pressCancel();
    }

    bool cancelling = false;
};

// "Font 0" .. "Font N-1" and "Arial".
class FixedFonts : public DriverEnvironment {
public:
    explicit FixedFonts(int count)
        : count(count) {}

    bool getInstalledFonts(Zelk::Map<Zelk::WString, Zelk::WString>& fonts) override {
        for (int number = 0; number < count; ++number)
            fonts[L"Font " + Zelk::toWide(std::to_string(number))] = L"Regular";
        fonts[L"Arial"] = L"Regular";
        return true;
    }

private:
    int count;
};

class BareHost : public UIHost {
public:
    BareHost(const std::filesystem::path& userFolder, const char* chromeRoot)
        : library(new Zelk::Services::Library(Zelk::File(chromeRoot)))
        , gui(new Zelk::XUL::GUI(library))
        , model(new Model)
        , answer(new Answer) {
        gui->setModalDriver(answer);
        properties.getRoot()["zelkframe.user.path"] = Zelk::Value(userFolder.string());
    }

    Zelk::Property& getProperties() override { return properties.getRoot(); }
    Zelk::SmartPtr<Zelk::XUL::GUI> getGUI() override { return gui; }
    Zelk::SmartPtr<Zelk::Services::Library> getLibrary() override { return library; }
    void showHelp(const Zelk::WString&, const Zelk::WString&) override {}
    bool isPluginEnabled(const Zelk::String&) override { return true; }
    void showPluginHelp(const Zelk::String&) override {}

    Zelk::SmartPtr<Model> getModel() override { return model; }
    void sendTransition(Zelk::SmartPtr<Zelk::State::Transition> transition, bool notifyAll,
                        bool notify) override {
        model->send(transition, notifyAll, notify);
    }
    void postTransition(Zelk::SmartPtr<Zelk::State::Transition> transition) override {
        model->post(transition);
    }
    Zelk::Property& getDeviceProperties() override { return deviceProperties; }
    Zelk::SmartPtr<Zelk::MFPStatus> getMFPStatus() override {
        return Zelk::SmartPtr<Zelk::MFPStatus>();
    }
    Zelk::WString getOverlayFolderPath() override { return Zelk::WString(); }

    Answer& getAnswer() { return *answer; }

private:
    Zelk::PropertyManager properties;
    Zelk::Property deviceProperties;
    Zelk::SmartPtr<Zelk::Services::Library> library;
    Zelk::SmartPtr<Zelk::XUL::GUI> gui;
    Zelk::SmartPtr<Model> model;
    Zelk::SmartPtr<Answer> answer;
};

} // namespace Testing
