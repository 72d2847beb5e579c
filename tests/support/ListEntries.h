#pragma once

#include "zelk/Text.h"
#include "zelk/XUL/ListData.h"

#include <string>

namespace Testing {

// The entries of a combo box or list box as "label=value" lines, labels raw, hidden entries
// included, so that a test compares a whole list with one string.
inline std::string describeEntries(const Zelk::XUL::ListData& list) {
    std::string entries;
    for (int i = 0; i < list.getCount(); ++i) {
        const Zelk::String label = Zelk::toNarrow(list.getItem(i).getLabel());
        const Zelk::String value = Zelk::toNarrow(list.getItem(i).getValue());
        entries.append(label.data(), label.size()).append("=");
        entries.append(value.data(), value.size()).append("\n");
    }
    return entries;
}

} // namespace Testing
