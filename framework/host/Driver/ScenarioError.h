#pragma once

#include "zelk/Exception.h"
#include "zelk/Export.h"
#include "zelk/String.h"

// A scenario that cannot be run as written. The text reads "<file>:<line>: <cause>".
class ZELK_HOST_API ScenarioError : public Zelk::Exception {
public:
    explicit ScenarioError(const Zelk::String& message)
        : Zelk::Exception(message.c_str()) {}
};
