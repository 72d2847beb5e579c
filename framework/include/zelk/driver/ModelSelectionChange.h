#pragma once

#include "zelk/Export.h"
#include "zelk/String.h"
#include "zelk/Value.h"

// The settings model's notification that a setting's selected value changed (or, after a
// send whose first flag is true, that it was set again).
class ZELK_DRIVER_API ModelSelectionChange {
public:
    ModelSelectionChange(Zelk::String feature, Zelk::Value value);

    const Zelk::String& getFeature() const noexcept { return feature; }
    const Zelk::Value& getValue() const noexcept { return value; }

private:
    Zelk::String feature;
    Zelk::Value value;
};
