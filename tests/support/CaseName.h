#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace Testing {

// Names a row of a parameterised table after its `name` field, in the letters, digits and
// underscores that test names allow, so that a row reads as what it is in the test output.
template <class Row>
std::string caseName(const ::testing::TestParamInfo<Row>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

} // namespace Testing
