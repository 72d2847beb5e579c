/*
 * Wraps a headless host for tests, converting between standard strings and the host's own types on
 * the way in and out. A test sets up folders, properties and page answers, loads the module, and
 * then reads the transcript, settings or model values. TearDown closes each test by checking what
 * the host still holds.
 */
#include "support/HostFixture.h"

#include "zelk/File.h"
#include "zelk/Text.h"

#include <utility>

namespace Testing {

HostFixture::HostFixture()
    : headless(std::make_unique<HeadlessHost>()) {
    // Both folders are set during construction, so they are in place before a test body can load
    // the module.
    headless->setUserFolder(userFolder.getFile());
    headless->setOverlayFolder(overlayFolder.getFile());
}

HostFixture::~HostFixture() = default;

// Runs after the test body, so an unused answer or a remaining error fails a test whose own checks
// passed. An override has to call this one, as otherwise both checks are lost.
void HostFixture::TearDown() {
    EXPECT_EQ(user().getPendingCount(), 0u) << "modal answers that no page used";
    const std::vector<std::string> left = errors();
    for (const std::string& error : left)
        ADD_FAILURE() << "error left in the host: " << error;
}

void HostFixture::setChromeRoot(const std::string& root) {
    headless->setChromeRoot(Zelk::File(root.c_str()));
}

void HostFixture::setDeviceProperty(const std::string& key, const std::string& value) {
    headless->setDeviceProperty(Zelk::String(key.c_str()), Zelk::Value(value));
}

void HostFixture::setModelValue(const std::string& setting, const std::string& value) {
    headless->setModelValue(Zelk::String(setting.c_str()), Zelk::Value(value));
}

void HostFixture::setAllowed(const std::string& feature, const std::string& option, bool allowed) {
    headless->setAllowed(Zelk::String(feature.c_str()), Zelk::String(option.c_str()), allowed);
}

void HostFixture::setEnableState(const std::string& feature, const std::string& option,
                                 bool enabled) {
    headless->setEnableState(Zelk::String(feature.c_str()), Zelk::Value(option), enabled);
}

// An exception derived from std::exception becomes a non-fatal failure, so the test body carries
// on after it. A test that expects the load to be refused calls the host's own load instead, where
// the exception can still be caught.
void HostFixture::load(const std::string& modulePath, HeadlessHost::Activation activation) {
    try {
        headless->load(Zelk::File(modulePath.c_str()), activation);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "cannot load " << modulePath << ": " << error.what();
    }
}

void HostFixture::expectPage(const std::string& url, Zelk::XUL::ScriptedUser::Script script) {
    user().expect(wide(url), std::move(script));
}

// The script is only queued here and presses OK when it is run for the page; if that never
// happens, TearDown reports the answer as pending.
void HostFixture::answerOk(const std::string& url) {
    expectPage(url, [](Zelk::XUL::GUI&, Zelk::XUL::User& as) { as.pressOk(); });
}

void HostFixture::answerCancel(const std::string& url) {
    expectPage(url, [](Zelk::XUL::GUI&, Zelk::XUL::User& as) { as.pressCancel(); });
}

std::string HostFixture::transcript() {
    return plain(headless->getTranscript().take());
}

std::vector<std::string> HostFixture::errors() {
    std::vector<std::string> taken;
    for (const Zelk::String& error : headless->takeErrors())
        taken.push_back(plain(error));
    return taken;
}

std::string HostFixture::settings() const {
    return plain(headless->describeSettings());
}

std::string HostFixture::modelValue(const std::string& setting) const {
    Zelk::SmartPtr<Model> model = headless->getModel();
    return plain(model->getValue(Zelk::String(setting.c_str())).getText());
}

Zelk::WString HostFixture::wide(const std::string& text) {
    return Zelk::toWide(std::string_view(text));
}

// Copies by length, so an embedded null character does not cut the text short.
std::string HostFixture::plain(const Zelk::String& text) {
    return std::string(text.data(), text.size());
}

} // namespace Testing
