#pragma once

#include "Driver/HeadlessHost.h"
#include "XUL/ScriptedUser.h"
#include "support/PageControls.h"
#include "support/TemporaryFolder.h"
#include "zelk/String.h"
#include "zelk/Value.h"
#include "zelk/XUL/GUI.h"
#include "zelk/XUL/Visible.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

// A headless host on a temporary user folder and overlay folder, with the repository's
// chrome root, for tests that load a plug-in module and drive it end to end. The host's
// scripted user answers modal pages; the transcript is read in pieces (transcript takes what
// came since the last call).
//
// At the end of each test the fixture checks that every queued modal answer was used and
// that no error is left: a test that provokes errors takes them with errors().
class HostFixture : public ::testing::Test {
protected:
    HostFixture();
    ~HostFixture() override;
    void TearDown() override;

    HeadlessHost& host() { return *headless; }
    Zelk::XUL::ScriptedUser& user() { return headless->getScriptedUser(); }

    // Configuration; the chrome root only before load.
    void setChromeRoot(const std::string& root);
    void setDeviceProperty(const std::string& key, const std::string& value);
    void setModelValue(const std::string& setting, const std::string& value);
    void setAllowed(const std::string& feature, const std::string& option, bool allowed);
    void setEnableState(const std::string& feature, const std::string& option, bool enabled);

    // Loads the module by path; a failure to load fails the test.
    void load(const std::string& modulePath,
              HeadlessHost::Activation activation = HeadlessHost::Activation::withGUI);

    // Queues the answer for the next modal page, which must have the URL.
    void expectPage(const std::string& url, Zelk::XUL::ScriptedUser::Script script);
    void answerOk(const std::string& url);
    void answerCancel(const std::string& url);

    // The transcript lines since the last call, each ending in a line feed.
    std::string transcript();
    // Every error since the last call (HeadlessHost::takeErrors).
    std::vector<std::string> errors();
    // Setting="value" lines of the model.
    std::string settings() const;
    std::string modelValue(const std::string& setting) const;

    // The control of the tab GUI; a missing control or one of another kind fails the test
    // and gives null.
    template <class Control>
    Control* control(const std::string& id) {
        Zelk::SmartPtr<Zelk::XUL::GUI> gui = headless->getGUI();
        Control* found = gui ? findControlIn<Control>(*gui, wide(id)) : nullptr;
        if (!found)
            ADD_FAILURE() << "the tab GUI has no control \"" << id << "\" of that kind";
        return found;
    }

    static Zelk::WString wide(const std::string& text);
    static std::string plain(const Zelk::String& text);

    TemporaryFolder userFolder;
    TemporaryFolder overlayFolder;

private:
    std::unique_ptr<HeadlessHost> headless;
};

} // namespace Testing
