#include "zelk/driver/ModelEnableChange.h"

#include <utility>

ModelEnableChange::ModelEnableChange(Zelk::String feature, Zelk::Value option, bool enabled)
    : feature(std::move(feature))
    , option(std::move(option))
    , enabled(enabled) {}
