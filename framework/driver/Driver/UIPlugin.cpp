/*
 * Hands the host to the base class, keeps the name and properties, and moves the library pointer
 * into place.
 */
#include "zelk/driver/UIPlugin.h"

#include <utility>

UIPlugin::UIPlugin(Zelk::Host& host, const Zelk::String& name,
                   const Zelk::PropertyManager& properties,
                   Zelk::SmartPtr<Zelk::Services::Library> library)
    : IPlugin(host)
    , name(name)
    , properties(properties)
    , library(std::move(library)) {}

UIPlugin::~UIPlugin() = default;
