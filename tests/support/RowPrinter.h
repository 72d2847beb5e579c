#pragma once

#include <ostream>

namespace Testing {

// A row of a parameterised table prints as its name in GoogleTest's messages instead of as
// raw bytes. The rows live in each test's own namespace, where GoogleTest looks for a
// printer, so a test brings this one in there with `using Testing::PrintTo;`.
template <class Row>
requires requires(const Row& row, std::ostream& out) {
    out << row.name;
}
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

} // namespace Testing
