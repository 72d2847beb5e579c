#include "zelk/Dom/INode.h"

namespace Zelk::Dom {

INode::~INode() = default;

} // namespace Zelk::Dom
