#pragma once

#include "zelk/Export.h"
#include "zelk/RefCount.h"
#include "zelk/Services/Library.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/Visible.h"

namespace Zelk::XUL {

// A file chooser that runs modally over a page: the base of LoadDialog and SaveDialog.
// Headless it is answered by the modal driver of the parent page's GUI, as pages are.
class ZELK_CORE_API FileDialog : public RefCount {
public:
    ~FileDialog() override;

    void setTitle(WString text) { title = std::move(text); }
    const WString& getTitle() const noexcept { return title; }
    // Pairs of a description and a pattern, e.g. "(*.hsp),*.hsp"; kept as given.
    void setFilter(WString text) { filter = std::move(text); }
    const WString& getFilter() const noexcept { return filter; }

    // Runs the chooser and returns when the user chose a file or cancelled. Without a parent
    // on a GUI, or without a modal driver, it ends as cancelled and the error goes to the
    // GUI's error reporter.
    void show();
    // The chosen path as the user gave it; empty after a cancel and before show.
    const WString& getFileName() const noexcept { return fileName; }

    bool isSave() const noexcept { return save; }
    bool isOpen() const noexcept { return open; }
    const SmartPtr<Visible>& getParent() const noexcept { return parent; }
    const SmartPtr<Services::Library>& getLibrary() const noexcept { return library; }

protected:
    FileDialog(SmartPtr<Services::Library> library, SmartPtr<Visible> parent, bool save);

private:
    friend class User;

    // The user's answer; each closes the chooser.
    void choose(WString path);
    void cancel();

    SmartPtr<Services::Library> library;
    SmartPtr<Visible> parent;
    bool save;
    WString title;
    WString filter;
    WString fileName;
    bool open = false;
};

} // namespace Zelk::XUL
