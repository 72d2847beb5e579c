#pragma once

#include "zelk/Export.h"
#include "zelk/RefCount.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"

namespace Zelk::XUL {

class TextBox;

// A proposed change of a text box's text, shared by both text-change signals of one change:
// a cancel in any slot keeps the box's old text.
class ZELK_CORE_API TextChangeEventArg : public RefCount {
public:
    TextChangeEventArg(SmartPtr<TextBox> source, WString proposed, WString current);
    TextChangeEventArg(const TextChangeEventArg&) = delete;
    TextChangeEventArg& operator=(const TextChangeEventArg&) = delete;
    ~TextChangeEventArg() override;

    // The text the box will show unless the change is cancelled.
    const WString& getText() const noexcept { return proposed; }
    // The text the box shows now and keeps when the change is cancelled.
    const WString& getOldText() const noexcept { return current; }
    TextBox* getSource() const noexcept;

    void cancel() noexcept { cancelled = true; }
    bool isCancelled() const noexcept { return cancelled; }

private:
    SmartPtr<TextBox> source;
    WString proposed;
    WString current;
    bool cancelled = false;
};

} // namespace Zelk::XUL
