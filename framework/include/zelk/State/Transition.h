#pragma once

#include "zelk/Export.h"
#include "zelk/RefCount.h"
#include "zelk/String.h"
#include "zelk/Value.h"

#include <string_view>

namespace Zelk::State {

// One change of the job's settings: setting names with their new values, in the order they
// were added. The settings model applies them in that order; a setting added twice is set
// twice, the later value winning.
class ZELK_DRIVER_API Transition : public RefCount {
public:
    struct Change {
        String setting;
        Value value;
    };

    Transition() = default;

    void add(const String& setting, const Value& value);
    void add(const char* setting, const Value& value);

    const Vector<Change>& getChanges() const noexcept { return changes; }
    bool isEmpty() const noexcept { return changes.empty(); }

    // The pairs as transcripts show them: Setting="value" Setting="value", separated by one
    // blank; an empty transition gives an empty text. Values are quoted with \" \\ \n \r \t
    // escaped, so that a line reads back unambiguously.
    String describe() const;
    static String describe(const Vector<Change>& changes);
    static String describeChange(std::string_view setting, const Value& value);

private:
    Vector<Change> changes;
};

} // namespace Zelk::State
