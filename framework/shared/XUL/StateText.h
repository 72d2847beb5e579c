#pragma once

// Pieces of the state dump's lines. Texts are quoted so that a line reads back unambiguously:
// a quote, a backslash and a line break inside them are escaped. Shared by the framework's
// libraries only: the controls, the transitions and the host write the same dump lines, and
// the plug-in has no business with them.

#include "zelk/Export.h"
#include "zelk/String.h"

namespace Zelk::Services {
class StringTable;
}

#include <string_view>

namespace Zelk::XUL::StateText {

ZELK_CORE_API void appendQuoted(String& out, std::wstring_view text);
ZELK_CORE_API void appendQuoted(String& out, std::string_view text);

// " key=value", the value as it stands (numbers, words).
ZELK_CORE_API void appendField(String& out, std::string_view key, std::string_view value);
ZELK_CORE_API void appendField(String& out, std::string_view key, long long value);
ZELK_CORE_API void appendField(String& out, std::string_view key, double value);
// " key=\"text\"".
ZELK_CORE_API void appendTextField(String& out, std::string_view key, std::wstring_view text);
ZELK_CORE_API void appendTextField(String& out, std::string_view key, std::string_view text);
// " key=true" / " key=false".
ZELK_CORE_API void appendFlag(String& out, std::string_view key, bool value);
// " shown=\"text\"": what a label shows, when `strings` translates it to another text.
ZELK_CORE_API void appendShown(String& out, const WString& label,
                               const Services::StringTable* strings);

} // namespace Zelk::XUL::StateText
