#include "zelk/driver/FeatureLeftBox.h"

#include "zelk/driver/UIHost.h"

#include <algorithm>
#include <utility>

FeatureLeftBox::FeatureLeftBox() = default;

FeatureLeftBox::~FeatureLeftBox() {
    leaveHost();
}

void FeatureLeftBox::attach(UIHost& host, Zelk::SmartPtr<Zelk::XUL::GUI> gui,
                            const Zelk::WString& id) {
    if (this->host != &host) {
        leaveHost();
        host.featureLeftBoxes.push_back(this);
        this->host = &host;
    }
    this->id = id;
    element = gui ? gui->getElement(id) : Zelk::SmartPtr<Zelk::XUL::Visible>();
    this->gui = std::move(gui);
    features.clear();
}

void FeatureLeftBox::addFeature(const Zelk::String& feature) {
    features.push_back(feature);
}

void FeatureLeftBox::leaveHost() noexcept {
    if (!host)
        return;
    auto& boxes = host->featureLeftBoxes;
    boxes.erase(std::remove(boxes.begin(), boxes.end(), this), boxes.end());
    host = nullptr;
}
