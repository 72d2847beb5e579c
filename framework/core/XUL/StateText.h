#pragma once

// Pieces of the state dump's lines. Texts are quoted so that a line reads back unambiguously:
// a quote, a backslash and a line break inside them are escaped.

#include "zelk/String.h"

#include <string_view>

namespace Zelk::XUL::StateText {

void appendQuoted(String& out, std::wstring_view text);
void appendQuoted(String& out, std::string_view text);

// " key=value", the value as it stands (numbers, words).
void appendField(String& out, std::string_view key, std::string_view value);
void appendField(String& out, std::string_view key, long long value);
void appendField(String& out, std::string_view key, double value);
// " key=\"text\"".
void appendTextField(String& out, std::string_view key, std::wstring_view text);
void appendTextField(String& out, std::string_view key, std::string_view text);
// " key=true" / " key=false".
void appendFlag(String& out, std::string_view key, bool value);

} // namespace Zelk::XUL::StateText
