#pragma once

#include "zelk/Export.h"
#include "zelk/String.h"
#include "zelk/Value.h"

// The settings model's notification that an option of a feature became enabled or disabled.
class ZELK_DRIVER_API ModelEnableChange {
public:
    ModelEnableChange(Zelk::String feature, Zelk::Value option, bool enabled);

    const Zelk::String& getFeature() const noexcept { return feature; }
    const Zelk::Value& getOption() const noexcept { return option; }
    bool isEnabled() const noexcept { return enabled; }

private:
    Zelk::String feature;
    Zelk::Value option;
    bool enabled;
};
