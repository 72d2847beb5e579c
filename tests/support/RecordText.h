#pragma once

#include "zelk/Property.h"
#include "zelk/String.h"

#include <string>

namespace Testing {

// One field of a record as the list files store it, for building list documents inline.
inline std::string field(const char* key, const std::string& value) {
    return std::string("<property key=\"") + key + "\" value=\"" + value + "\"/>";
}

// A record of a property tree as one line, its fields in stored order: "label=DRAFT
// colour=#808080 ... transparency.intensity=50 value=2". A field with children shows them
// with its key as a prefix; the invalid node gives "(no record)".
inline std::string describeRecord(const Zelk::Property& record, const std::string& prefix = "") {
    if (!record.isValid())
        return "(no record)";
    std::string line;
    for (const Zelk::Property& field : record) {
        const std::string key = prefix + std::string(field.getKey().data(), field.getKey().size());
        const std::string part = field.getChildCount() > 0
                                     ? describeRecord(field, key + ".")
                                     : key + "=" +
                                           std::string(field.getValue().getText().data(),
                                                       field.getValue().getText().size());
        line += (line.empty() ? "" : " ") + part;
    }
    return line;
}

} // namespace Testing
