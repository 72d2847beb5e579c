#pragma once

#include "zelk/Export.h"
#include "zelk/IPlugin.h"
#include "zelk/PropertyManager.h"
#include "zelk/Services/Library.h"
#include "zelk/SignalTarget.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"

// Base of a plug-in with pages: it keeps what the host gave at creation.
class ZELK_DRIVER_API UIPlugin : public Zelk::IPlugin, public Zelk::SignalTarget {
public:
    UIPlugin(Zelk::Host& host, const Zelk::String& name, const Zelk::PropertyManager& properties,
             Zelk::SmartPtr<Zelk::Services::Library> library);
    ~UIPlugin() override;

    const Zelk::String& getName() const override { return name; }
    Zelk::Property& getPluginProperties() override { return properties.getRoot(); }
    Zelk::SmartPtr<Zelk::Services::Library> getPluginLibrary() const override { return library; }

private:
    Zelk::String name;
    Zelk::PropertyManager properties;
    Zelk::SmartPtr<Zelk::Services::Library> library;
};
