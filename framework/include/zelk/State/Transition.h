#pragma once

#include "zelk/Export.h"
#include "zelk/RefCount.h"
#include "zelk/String.h"
#include "zelk/Value.h"

namespace Zelk::State {

// One change of the job's settings: setting names with their new values, in the order they
// were added. The settings model applies them in that order.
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
    // "Setting=value Setting=value", for transcripts; an empty value shows as Setting="".
    String describe() const;

private:
    Vector<Change> changes;
};

} // namespace Zelk::State
