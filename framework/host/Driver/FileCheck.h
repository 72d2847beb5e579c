#pragma once

#include "zelk/Export.h"
#include "zelk/File.h"
#include "zelk/String.h"

#include <optional>
#include <variant>

// What a scenario can say about a file that the plug-in wrote or should have left alone
// (docs/scenarios.md). Each check gives the finding that contradicts the expectation, as the
// text after "found", or nothing when the expectation holds. A file that cannot be read is
// such a finding, never an exception: a failed check is reported and the run goes on.
class ZELK_HOST_API FileCheck {
public:
    // Files a scenario compares are small; a larger one is a finding of its own.
    static constexpr std::size_t maxBytes = 16 * 1024 * 1024;

    // The bytes of the file, or (the second alternative) the finding of why there are none.
    static std::variant<Zelk::String, Zelk::String> bytesOf(const Zelk::File& file);

    static std::optional<Zelk::String> exists(const Zelk::File& file);
    static std::optional<Zelk::String> absent(const Zelk::File& file);
    // The finding names the first line that differs, with its number.
    static std::optional<Zelk::String> sameBytes(const Zelk::File& file,
                                                 const Zelk::File& expected);
    static std::optional<Zelk::String> holds(const Zelk::File& file, const Zelk::String& text);
    // The finding quotes the first line that holds the text.
    static std::optional<Zelk::String> lacks(const Zelk::File& file, const Zelk::String& text);
    // `keys` is a path of record keys joined by "/", from the document's root: "WM_1/label".
    // A record that is not there is found as "no record".
    static std::optional<Zelk::String>
    recordValue(const Zelk::File& document, const Zelk::String& keys, const Zelk::String& value);
    // The record at `keys` is not there; a document that cannot be read is a finding.
    static std::optional<Zelk::String> noRecord(const Zelk::File& document,
                                                const Zelk::String& keys);
};
