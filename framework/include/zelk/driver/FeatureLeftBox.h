#pragma once

#include "zelk/Export.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/GUI.h"
#include "zelk/XUL/Visible.h"

class UIHost;

// The part of a tab's left box that lists the tab's features (setting names). While attached
// it is among the host's feature left boxes (UIHost::getFeatureLeftBoxes), so the host can
// tell which features the tab shows.
class ZELK_DRIVER_API FeatureLeftBox {
public:
    FeatureLeftBox();
    // Leaves the host's list.
    ~FeatureLeftBox();
    FeatureLeftBox(const FeatureLeftBox&) = delete;
    FeatureLeftBox& operator=(const FeatureLeftBox&) = delete;

    // Binds the box to the element `id` of the GUI and joins the host's list. Attaching again
    // starts an empty feature list, so a page that is set up anew does not repeat its names.
    void attach(UIHost& host, Zelk::SmartPtr<Zelk::XUL::GUI> gui, const Zelk::WString& id);
    // Kept in the order given, repeats included.
    void addFeature(const Zelk::String& feature);

    const Zelk::Vector<Zelk::String>& getFeatures() const noexcept { return features; }
    // False until attached, and when the GUI has no element of that id.
    bool isAttached() const noexcept { return static_cast<bool>(element); }
    const Zelk::WString& getId() const noexcept { return id; }
    // Null until attached, and once the host is gone.
    UIHost* getHost() const noexcept { return host; }

private:
    friend class UIHost;

    void leaveHost() noexcept;

    UIHost* host = nullptr;
    Zelk::SmartPtr<Zelk::XUL::GUI> gui;
    Zelk::WString id;
    Zelk::SmartPtr<Zelk::XUL::Visible> element;
    Zelk::Vector<Zelk::String> features;
};
