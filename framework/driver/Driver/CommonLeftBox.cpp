#include "zelk/driver/CommonLeftBox.h"

#include <utility>

CommonLeftBox::CommonLeftBox() = default;

CommonLeftBox::~CommonLeftBox() = default;

void CommonLeftBox::attach(UIHost& host, Zelk::SmartPtr<Zelk::XUL::GUI> gui,
                           const Zelk::WString& id) {
    this->host = &host;
    this->id = id;
    element = gui ? gui->getElement(id) : Zelk::SmartPtr<Zelk::XUL::Visible>();
    this->gui = std::move(gui);
}
