#pragma once

#include "zelk/RefCount.h"

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Zelk {

// Intrusive reference-counted pointer to an object derived from RefCount (directly, later
// in the base list or virtually). Each non-empty SmartPtr owns one reference.
//
// The count, line by line:
//
//     Page* raw = new Page;          // count 0: nobody owns the page yet
//     SmartPtr<Page> a(raw);         // count 1
//     SmartPtr<Page> b = a;          // count 2
//     a = nullptr;                   // count 1: a released its reference
//     b = b;                         // count 1: adds one, then releases one
//     b = SmartPtr<Page>();          // count 0: the page is destroyed here
//
// Assignment runs three steps in this order: add a reference to the new pointee, release the
// old pointee, take the new pointer. The first step makes self-assignment safe. Between the
// second and third step the pointer still holds the old pointee, so a destructor that runs
// from the release and reads the pointer sees the old object, never a dangling new one.
template <class T>
class SmartPtr {
public:
    using element_type = T;

    SmartPtr() noexcept = default;
    SmartPtr(std::nullptr_t) noexcept {}
    SmartPtr(T* object) noexcept
        : pointer(object) {
        retain(pointer);
    }
    SmartPtr(const SmartPtr& other) noexcept
        : pointer(other.pointer) {
        retain(pointer);
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    SmartPtr(const SmartPtr<U>& other) noexcept
        : pointer(other.get()) {
        retain(pointer);
    }
    // Moving hands the reference over; the count does not change and the source is empty.
    SmartPtr(SmartPtr&& other) noexcept
        : pointer(std::exchange(other.pointer, nullptr)) {}

    ~SmartPtr() { drop(pointer); }

    SmartPtr& operator=(const SmartPtr& other) noexcept {
        assign(other.pointer);
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    SmartPtr& operator=(const SmartPtr<U>& other) noexcept {
        assign(other.get());
        return *this;
    }
    SmartPtr& operator=(SmartPtr&& other) noexcept {
        if (this != &other) {
            T* incoming = std::exchange(other.pointer, nullptr);
            drop(pointer);
            pointer = incoming;
        }
        return *this;
    }
    SmartPtr& operator=(T* object) noexcept {
        assign(object);
        return *this;
    }
    SmartPtr& operator=(std::nullptr_t) noexcept {
        assign(nullptr);
        return *this;
    }

    T* get() const noexcept { return pointer; }
    T* operator->() const noexcept { return pointer; }
    T& operator*() const noexcept { return *pointer; }
    explicit operator bool() const noexcept { return pointer != nullptr; }

private:
    // Called through T, not through RefCount, so that a test double can log the calls by
    // hiding addRef and release; everything else ends in the one RefCount part.
    static void retain(T* object) noexcept {
        if (object)
            object->addRef();
    }
    static void drop(T* object) noexcept {
        if (object)
            object->release();
    }
    void assign(T* object) noexcept {
        retain(object);
        drop(pointer);
        pointer = object;
    }

    T* pointer = nullptr;
};

template <class T, class U>
bool operator==(const SmartPtr<T>& a, const SmartPtr<U>& b) noexcept {
    return a.get() == b.get();
}
template <class T>
bool operator==(const SmartPtr<T>& a, std::nullptr_t) noexcept {
    return a.get() == nullptr;
}
template <class T>
bool operator==(const SmartPtr<T>& a, const T* b) noexcept {
    return a.get() == b;
}

// Checked down-cast: the result holds the same object, with a reference of its own, when the
// object is a Target; it is empty when the object is of another kind or the source is empty.
// The source is taken by value, so its reference is released on both paths.
template <class Target, class Source>
SmartPtr<Target> checkedCast(SmartPtr<Source> source) noexcept {
    return SmartPtr<Target>(dynamic_cast<Target*>(source.get()));
}

// The one way to make a counted framework object: the result holds the new object with its
// first reference. The framework heap answers a refusal with null instead of throwing, so
// this turns it into std::bad_alloc and no caller ever goes on with an empty pointer in place
// of the object it asked for. A class whose constructor is private names this template its
// friend.
template <class T, class... Args>
SmartPtr<T> makeCounted(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    if (!object)
        throw std::bad_alloc();
    return SmartPtr<T>(object);
}

} // namespace Zelk
