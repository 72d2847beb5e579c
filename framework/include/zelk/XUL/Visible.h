#pragma once

#include "zelk/EventArg.h"
#include "zelk/Export.h"
#include "zelk/RefCount.h"
#include "zelk/Signal.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"

namespace Zelk::Services {
class StringTable;
}

namespace Zelk::XUL {

class GUI;
class User;

// Base of every control of a page, and itself the plain element of the page format: a box,
// a description, a radio group or a page root. A control owns its children; a child keeps
// no reference to its parent, so a control that the plug-in still holds after its page was
// released simply has no parent any more.
//
// Enabling, disabling, showing and hiding from code raise no signal, and setting the state a
// control already has does nothing. Only the user (the host) raises the focus-lost signal.
class ZELK_CORE_API Visible : public RefCount {
public:
    // `kind` is the element name of the page format ("box", "button", ...); it must be a
    // text that lives as long as the program, such as a literal.
    Visible(const char* kind, WString id);
    ~Visible() override;

    // The element's id; empty when the page gave none.
    const WString& getId() const noexcept { return id; }
    const char* getKind() const noexcept { return kind; }
    // Kept raw: a "$IDS_...;" key stays the key and is translated only when drawn.
    const WString& getLabel() const noexcept { return label; }
    void setLabel(WString text);

    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    void setEnabled(bool enabled);
    bool isEnabled() const noexcept { return enabled; }

    // The control's own flag: a control inside a hidden box stays "visible" here, although
    // the user cannot reach it.
    void setVisible(bool visible);
    void hide() { setVisible(false); }
    bool isVisible() const noexcept { return visible; }

    // Raised when the user leaves the control; never from code.
    Signal<EventArg<Visible>>& getFocusLostSignal() noexcept { return focusLostSignal; }

    // Null for a page root and for a control whose parent is gone.
    Visible* getParent() const noexcept { return parent; }
    const Vector<SmartPtr<Visible>>& getChildren() const noexcept { return children; }
    // Throws Zelk::Exception when the child already has a parent, is this control or is the
    // root of a GUI. GUI::getElement finds only the controls that the page file made.
    void appendChild(SmartPtr<Visible> child);
    // The GUI that holds this control's page; null once that GUI is released.
    GUI* getGUI() const noexcept;

    // One line of the state dump: kind, id, "disabled" and "hidden" when so, then the
    // control's own state as key=value pieces (docs/pages.md gives the format). With a string
    // table, a label that it translates is followed by what it shows.
    String describe(const Services::StringTable* strings = nullptr) const;
    // How the control is named in errors: kind and id, e.g. button "btn_WMAdd".
    String getName() const;

protected:
    // Appends the control's own state as " key=value" pieces.
    virtual void describeState(String& out) const;

private:
    friend class GUI;
    friend class User;

    void raiseFocusLost();

    const char* kind;
    WString id;
    WString label;
    bool enabled = true;
    bool visible = true;
    Visible* parent = nullptr;
    // Set on the root of a page while a GUI holds it.
    GUI* gui = nullptr;
    Vector<SmartPtr<Visible>> children;
    Signal<EventArg<Visible>> focusLostSignal;
};

} // namespace Zelk::XUL
