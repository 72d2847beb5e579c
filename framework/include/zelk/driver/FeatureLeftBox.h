#pragma once

#include "zelk/Export.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/GUI.h"

class UIHost;

// The part of a tab's left box that lists the tab's features (setting names).
class ZELK_DRIVER_API FeatureLeftBox {
public:
    FeatureLeftBox();
    ~FeatureLeftBox();

    void attach(UIHost& host, Zelk::SmartPtr<Zelk::XUL::GUI> gui, const Zelk::WString& id);
    void addFeature(const Zelk::String& feature);
    const Zelk::Vector<Zelk::String>& getFeatures() const noexcept { return features; }

private:
    UIHost* host = nullptr;
    Zelk::SmartPtr<Zelk::XUL::GUI> gui;
    Zelk::WString id;
    Zelk::Vector<Zelk::String> features;
};
