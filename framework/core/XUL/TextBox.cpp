#include "zelk/XUL/TextBox.h"

#include "XUL/StateText.h"

namespace Zelk::XUL {

TextBox::TextBox(WString id)
    : TextBox("textbox", std::move(id)) {}

TextBox::TextBox(const char* kind, WString id)
    : Visible(kind, std::move(id)) {}

TextBox::~TextBox() = default;

void TextBox::setText(const WString& value) {
    propose(value);
}

void TextBox::configure(int columns, int rows) noexcept {
    width = columns;
    height = rows;
}

void TextBox::propose(WString proposed) {
    SmartPtr<TextBox> self(this);
    SmartPtr<TextChangeEventArg> change =
        makeCounted<TextChangeEventArg>(self, std::move(proposed), text);
    textChangingSignal.raise(change);
    textChangeSignal.raise(change);
    if (!change->isCancelled())
        text = change->getText();
}

void TextBox::userType(const WString& typed) {
    if (maxLength > 0 && typed.size() > static_cast<std::size_t>(maxLength))
        propose(typed.substr(0, static_cast<std::size_t>(maxLength)));
    else
        propose(typed);
}

void TextBox::describeState(String& out) const {
    StateText::appendTextField(out, "text", text);
    if (maxLength > 0)
        StateText::appendField(out, "maxlength", static_cast<long long>(maxLength));
}

} // namespace Zelk::XUL
