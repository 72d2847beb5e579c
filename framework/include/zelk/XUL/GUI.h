#pragma once

#include "zelk/Exception.h"
#include "zelk/Export.h"
#include "zelk/RefCount.h"
#include "zelk/Services/Library.h"
#include "zelk/Signal.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/ErrorReporter.h"
#include "zelk/XUL/ModalDriver.h"
#include "zelk/XUL/Visible.h"

#include <string_view>
#include <utility>

namespace Zelk::XUL {

// A set of pages and their controls. A tab GUI has a TabPanel as its root and gets its pages
// from addPage; a dialog GUI comes from openDialog and has the dialog's SubDialog as its
// root. Pages are files of the page format under the chrome root (docs/pages.md).
//
// Errors that the caller never sees (a page that cannot be loaded, a modal run that cannot
// be driven) go to the error reporter, and the last one is kept (getLastError).
class ZELK_CORE_API GUI : public RefCount {
public:
    // A tab GUI with an empty tab panel.
    explicit GUI(SmartPtr<Services::Library> library);
    ~GUI() override;

    // Loads a tab page (root element "page") and appends it to the tab panel; returns the
    // page's root element. Empty when the page cannot be loaded or when this is a dialog GUI.
    // The ready signal is not raised here: the host raises it.
    SmartPtr<Visible> addPage(const WString& url);
    // The control with this id, searched on every page in the order they were added; empty
    // for an id that no page has.
    SmartPtr<Visible> getElement(const WString& id) const;
    // The TabPanel of a tab GUI, the SubDialog of a dialog GUI.
    SmartPtr<Visible> getRoot() const { return root; }
    // Loads a dialog page (root element "dialog") into a new GUI: a fresh page object on
    // every call. Empty when the page cannot be opened. The new GUI inherits this one's
    // library, modal driver and error reporter.
    SmartPtr<GUI> openDialog(const WString& url);
    // Runs the page modally through the modal driver and returns when it has closed; the
    // page's handlers run inside this call. With no driver installed the page is cancelled
    // (its cancel signal raised) and the error reported; a page that is already in a modal
    // run is not run again.
    void showModal();
    // Raised by the host when the GUI's pages are loaded; never by addPage.
    Signal<SmartPtr<GUI>>& getReadySignal() noexcept { return readySignal; }

    // For the host and the tests.
    SmartPtr<Services::Library> getLibrary() const { return library; }
    // The first page's URL; empty while a tab GUI has no page.
    WString getUrl() const;
    Vector<WString> getPageUrls() const;
    // Every control of every page, depth first, each parent before its children; the root
    // comes first.
    Vector<SmartPtr<Visible>> getControls() const;
    // How much the state dump shows. `full`, for the host's reports, adds what each label
    // that is a string-table key shows (shown="...") and, under each combo box and list
    // box, a line per entry: its index, value, label, and whether it is selected, hidden
    // and has an image.
    enum class Dump { controls, full };
    // The state dump: one line per control (Visible::describe) in getControls order, indented
    // by two blanks per level below the root, each line ending in a line feed.
    String describe(Dump dump = Dump::controls) const;
    bool isModalOpen() const noexcept { return state == State::open; }
    // True once the page was closed (accepted or cancelled) and until it is shown again; the
    // user can no longer act on a closed page.
    bool isClosed() const noexcept { return state == State::closed; }
    // Whether the page last closed through an accept.
    bool isAccepted() const noexcept { return accepted; }

    void setModalDriver(SmartPtr<ModalDriver> driver) { modalDriver = std::move(driver); }
    SmartPtr<ModalDriver> getModalDriver() const { return modalDriver; }
    void setErrorReporter(SmartPtr<ErrorReporter> reporter) { errorReporter = std::move(reporter); }
    SmartPtr<ErrorReporter> getErrorReporter() const { return errorReporter; }
    // The last error this GUI reported; empty when there was none.
    const String& getLastError() const noexcept { return lastError; }

private:
    friend class FileDialog;
    friend class SubDialog;
    friend class User;
    template <class T, class... Args>
    friend SmartPtr<T> Zelk::makeCounted(Args&&... args);

    // Sorted by id; the keys are the controls' own ids, which never change.
    using IdIndex = Vector<std::pair<std::wstring_view, Visible*>>;
    struct Page {
        WString url;
        SmartPtr<Visible> root;
        IdIndex ids;
    };
    enum class State { idle, open, closed };

    GUI(SmartPtr<Services::Library> library, SmartPtr<Visible> root);

    void adoptRoot(SmartPtr<Visible> element);
    // The host closes the page: a dialog's cancel signal is raised and the page closes
    // whatever the slots say.
    void closeByHost();
    void endModal(bool accepted);
    void report(const String& message);
    void report(const std::exception& error);

    SmartPtr<Services::Library> library;
    SmartPtr<Visible> root;
    Vector<Page> pages;
    SmartPtr<ModalDriver> modalDriver;
    SmartPtr<ErrorReporter> errorReporter;
    String lastError;
    State state = State::idle;
    bool accepted = false;
    Signal<SmartPtr<GUI>> readySignal;
};

} // namespace Zelk::XUL
