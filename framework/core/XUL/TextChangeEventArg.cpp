#include "zelk/XUL/TextChangeEventArg.h"

#include "zelk/XUL/TextBox.h"

namespace Zelk::XUL {

TextChangeEventArg::TextChangeEventArg(SmartPtr<TextBox> source, WString proposed, WString current)
    : source(std::move(source))
    , proposed(std::move(proposed))
    , current(std::move(current)) {}

TextChangeEventArg::~TextChangeEventArg() = default;

TextBox* TextChangeEventArg::getSource() const noexcept {
    return source.get();
}

} // namespace Zelk::XUL
