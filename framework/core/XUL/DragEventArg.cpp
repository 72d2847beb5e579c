#include "zelk/XUL/DragEventArg.h"

namespace Zelk::XUL {

DragEventArg::DragEventArg(SmartPtr<RefCount> data, int sourceIndex)
    : data(std::move(data))
    , sourceIndex(sourceIndex) {}

DragEventArg::~DragEventArg() = default;

} // namespace Zelk::XUL
