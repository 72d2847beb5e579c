#include "zelk/Property.h"

#include "zelk/Allocator.h"
#include "zelk/Text.h"

#include <algorithm>
#include <functional>
#include <new>
#include <unordered_map>
#include <utility>

namespace Zelk {

namespace {

// Below this many children a straight search beats hashing the key.
constexpr std::size_t indexThreshold = 16;

} // namespace

// The keys are views into the children's own keys, which never change while a child lives.
struct Property::Index {
    std::unordered_map<std::string_view, Property*, std::hash<std::string_view>,
                       std::equal_to<std::string_view>,
                       Allocator<std::pair<const std::string_view, Property*>>>
        children;
};

namespace {

template <class T>
void destroyOnHeap(T* object) noexcept {
    object->~T();
    Allocator<T>().deallocate(object, 1);
}

} // namespace

Property::Property() = default;

Property::Property(InvalidTag) noexcept
    : valid(false) {}

Property::Property(std::string_view key)
    : key(key) {}

Property::Property(const Property& other)
    : key(other.key)
    , value(other.value)
    , children(copyChildren(other))
    , valid(other.valid) {}

Property::Property(Property&& other)
    : key(other.key)
    , valid(other.valid) {
    if (other.valid)
        swapContents(other);
}

Property::~Property() {
    dropIndex();
    destroyAll(children);
}

Property& Property::operator=(const Property& other) {
    if (!valid || this == &other)
        return *this;
    Value newValue = other.value;
    Vector<Property*> newChildren = copyChildren(other);
    // Nothing below can fail, and `other` is not read again: it may have been one of the
    // children that go now.
    value = std::move(newValue);
    dropIndex();
    children.swap(newChildren);
    destroyAll(newChildren);
    return *this;
}

Property& Property::operator=(const Value& newValue) {
    setValue(newValue);
    return *this;
}

bool Property::setValue(const Value& newValue) {
    if (!valid)
        return false;
    value = newValue;
    return true;
}

Property& Property::operator[](std::string_view childKey) {
    if (!valid)
        return *this;
    if (Property* child = find(childKey))
        return *child;
    return append(childKey);
}

Property& Property::operator[](std::wstring_view childKey) {
    const String narrow = toNarrow(childKey);
    return (*this)[std::string_view(narrow.data(), narrow.size())];
}

Property& Property::get(std::string_view childKey) {
    Property* child = find(childKey);
    return child ? *child : invalid();
}

Property& Property::get(std::wstring_view childKey) {
    const String narrow = toNarrow(childKey);
    return get(std::string_view(narrow.data(), narrow.size()));
}

const Property& Property::get(std::string_view childKey) const {
    const Property* child = find(childKey);
    return child ? *child : invalid();
}

const Property& Property::get(std::wstring_view childKey) const {
    const String narrow = toNarrow(childKey);
    return get(std::string_view(narrow.data(), narrow.size()));
}

bool Property::exists(std::string_view childKey) const {
    return find(childKey) != nullptr;
}

bool Property::exists(std::wstring_view childKey) const {
    return get(childKey).isValid();
}

bool Property::remove(std::string_view childKey) {
    Property* child = find(childKey);
    if (!child)
        return false;
    if (index)
        index->children.erase(std::string_view(child->key.data(), child->key.size()));
    children.erase(children.begin() + static_cast<std::ptrdiff_t>(positionOf(child)));
    destroy(child);
    return true;
}

bool Property::remove(std::wstring_view childKey) {
    const String narrow = toNarrow(childKey);
    return remove(std::string_view(narrow.data(), narrow.size()));
}

Property::iterator Property::begin() noexcept {
    return iterator(this, 0);
}

Property::iterator Property::end() noexcept {
    return iterator(this, children.size());
}

Property::const_iterator Property::begin() const noexcept {
    return const_iterator(this, 0);
}

Property::const_iterator Property::end() const noexcept {
    return const_iterator(this, children.size());
}

Property& Property::invalid() noexcept {
    static Property node{InvalidTag()};
    return node;
}

Property* Property::create(std::string_view key) {
    Allocator<Property> allocator;
    Property* memory = allocator.allocate(1);
    try {
        return new (memory) Property(key);
    } catch (...) {
        allocator.deallocate(memory, 1);
        throw;
    }
}

void Property::destroy(Property* node) noexcept {
    destroyOnHeap(node);
}

void Property::destroyAll(Vector<Property*>& nodes) noexcept {
    for (Property* node : nodes)
        destroy(node);
    nodes.clear();
}

Vector<Property*> Property::copyChildren(const Property& source) {
    Vector<Property*> copies;
    copies.reserve(source.children.size());
    try {
        for (const Property* child : source.children) {
            Property* copy = create(child->key);
            // Reserved above, so the push cannot fail and lose the copy.
            copies.push_back(copy);
            copy->value = child->value;
            copy->children = copyChildren(*child);
        }
    } catch (...) {
        destroyAll(copies);
        throw;
    }
    return copies;
}

Property* Property::find(std::string_view childKey) const {
    if (!index && children.size() > indexThreshold) {
        // An empty map allocates nothing, so only the allocation itself can fail here.
        Index* built = new (Allocator<Index>().allocate(1)) Index();
        try {
            built->children.reserve(children.size());
            for (Property* child : children)
                built->children.emplace(std::string_view(child->key.data(), child->key.size()),
                                        child);
        } catch (...) {
            destroyOnHeap(built);
            throw;
        }
        index = built;
    }
    if (index) {
        const auto found = index->children.find(childKey);
        return found == index->children.end() ? nullptr : found->second;
    }
    for (Property* child : children)
        if (std::string_view(child->key.data(), child->key.size()) == childKey)
            return child;
    return nullptr;
}

std::size_t Property::positionOf(const Property* child) const noexcept {
    return static_cast<std::size_t>(std::find(children.begin(), children.end(), child) -
                                    children.begin());
}

Property* Property::appendUnique(std::string_view childKey) {
    if (find(childKey))
        return nullptr;
    return &append(childKey);
}

Property& Property::append(std::string_view childKey) {
    Property* child = create(childKey);
    try {
        children.push_back(child);
        if (index)
            index->children.emplace(std::string_view(child->key.data(), child->key.size()), child);
    } catch (...) {
        if (!children.empty() && children.back() == child)
            children.pop_back();
        destroy(child);
        throw;
    }
    return *child;
}

void Property::swapContents(Property& other) noexcept {
    std::swap(value, other.value);
    children.swap(other.children);
    std::swap(index, other.index);
}

void Property::dropIndex() noexcept {
    if (index)
        destroyOnHeap(index);
    index = nullptr;
}

} // namespace Zelk
