#pragma once

#include "zelk/Export.h"
#include "zelk/Signal.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/TextChangeEventArg.h"
#include "zelk/XUL/Visible.h"

namespace Zelk::XUL {

// A one-line text field. Every change of its text, typed or set from code, is first proposed
// to two text-change signals: the changing signal, then the change signal, both with the
// same argument. The text is applied after both have run, unless a slot cancelled the change;
// a cancelled change keeps the old text.
class ZELK_CORE_API TextBox : public Visible {
public:
    explicit TextBox(WString id);
    ~TextBox() override;

    // Proposes the text as typing does: both signals run, then the text is applied unless
    // cancelled. Setting the text the box already shows proposes it all the same. Text set
    // from code is not cut at the maximum length; only typing is.
    void setText(const WString& text);
    const WString& getText() const noexcept { return text; }

    // The most characters the user can type; 0 (or less) means no limit. The current text is
    // left as it is.
    void setMaxLength(int length) noexcept { maxLength = length < 0 ? 0 : length; }
    int getMaxLength() const noexcept { return maxLength; }
    // The field's visible width and height in characters; kept for drawing, no effect
    // headless.
    void configure(int width, int height) noexcept;
    int getConfiguredWidth() const noexcept { return width; }
    int getConfiguredHeight() const noexcept { return height; }

    // Raised first for every proposed change.
    Signal<SmartPtr<TextChangeEventArg>>& getTextChangingSignal() noexcept {
        return textChangingSignal;
    }
    // Raised second, with the same argument, before the text is applied.
    Signal<SmartPtr<TextChangeEventArg>>& getTextChangeSignal() noexcept {
        return textChangeSignal;
    }

protected:
    TextBox(const char* kind, WString id);

    void describeState(String& out) const override;

private:
    friend class PageLoader;
    friend class User;

    void propose(WString proposed);
    // The user types `typed` in place of the whole text: cut at the maximum length, then
    // proposed.
    void userType(const WString& typed);
    // The page's initial text, applied without proposing it.
    void storeText(WString initial) { text = std::move(initial); }

    WString text;
    int maxLength = 0;
    int width = 0;
    int height = 0;
    Signal<SmartPtr<TextChangeEventArg>> textChangingSignal;
    Signal<SmartPtr<TextChangeEventArg>> textChangeSignal;
};

} // namespace Zelk::XUL
