/*
 * Counts an object's references and deletes it at the last release, so it must be created with
 * new.
 */
#include "zelk/RefCount.h"

#include "zelk/Assert.h"

namespace Zelk {

void RefCount::addRef() const noexcept {
    ++count;
}

void RefCount::release() const noexcept {
    ZELK_ASSERT(count > 0, "RefCount::release on an object whose count is already zero");
    if (--count == 0)
        delete this;
}

RefCount::~RefCount() = default;

} // namespace Zelk
