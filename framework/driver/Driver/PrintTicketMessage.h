#pragma once

// The pieces of the error texts that the schema, the ticket writer and the ticket reader
// share.

#include "zelk/Exception.h"
#include "zelk/String.h"

#include <string>
#include <string_view>

namespace PrintTicketMessage {

inline std::string_view view(const Zelk::String& text) {
    return std::string_view(text.data(), text.size());
}

inline std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Throws Zelk::FormatError "Print Ticket: <reason>".
[[noreturn]] inline void fail(const std::string& reason) {
    throw Zelk::FormatError("Print Ticket: " + reason);
}

} // namespace PrintTicketMessage
