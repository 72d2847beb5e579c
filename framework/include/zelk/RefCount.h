#pragma once

#include "zelk/Base.h"
#include "zelk/Export.h"

namespace Zelk {

// Intrusive reference count. The count of a new object is zero; the first SmartPtr that takes
// the object makes it one. `release` destroys the object through its virtual destructor when
// the count reaches zero, so a counted object must come from `new` (the framework heap) and is
// never deleted directly.
//
// Derive virtually when an object reaches RefCount through more than one base: it then has
// exactly one count.
class ZELK_CORE_API RefCount : public virtual Base {
public:
    void addRef() const noexcept;
    void release() const noexcept;
    int getRefCount() const noexcept { return count; }

protected:
    RefCount() noexcept = default;
    // A copy is a new object: it starts with a count of its own instead of the source's.
    RefCount(const RefCount&) noexcept
        : Base() {}
    RefCount& operator=(const RefCount&) noexcept { return *this; }
    ~RefCount() override;

private:
    mutable int count = 0;
};

} // namespace Zelk
