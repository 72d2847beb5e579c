#include "XUL/Message.h"

#include "XUL/StateText.h"

namespace Zelk::XUL::Message {

std::string quoted(std::wstring_view text) {
    String out;
    StateText::appendQuoted(out, text);
    return plain(out);
}

std::string quoted(std::string_view text) {
    String out;
    StateText::appendQuoted(out, text);
    return plain(out);
}

} // namespace Zelk::XUL::Message
