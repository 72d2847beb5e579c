#include "zelk/driver/ModelSelectionChange.h"

#include <utility>

ModelSelectionChange::ModelSelectionChange(Zelk::String feature, Zelk::Value value)
    : feature(std::move(feature))
    , value(std::move(value)) {}
