#include "zelk/Property.h"

#include "zelk/Allocator.h"
#include "zelk/Text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <new>
#include <utility>

// Sections: nodes and blocks, the index, construction and assignment, look-ups, removal.

namespace Zelk {

namespace {

// Below this many children a straight search beats hashing the key.
constexpr std::size_t indexThreshold = 16;

std::string_view view(const String& text) noexcept {
    return std::string_view(text.data(), text.size());
}

// A few bytes and the length of a key: equal keys have equal prints, and the keys of one
// parent almost never share one, so comparing prints spares nearly every comparison of text.
std::uint64_t printOf(const String& key) noexcept {
    const std::size_t size = key.size();
    if (size == 0)
        return 0;
    const auto byte = [&key](std::size_t at) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(key[at]));
    };
    return size | byte(0) << 32 | byte(size / 2) << 40 | byte(size - 1) << 48;
}

} // namespace

// ---- Nodes and blocks -----------------------------------------------------------------------

// The header of a block; the nodes follow it. A block is freed when its last user goes: the
// nodes living in it and, while it is being filled, the one who opened it.
struct Property::Block {
    std::size_t users;
    std::size_t capacity;
    std::size_t made;

    static constexpr std::size_t headerSize =
        (sizeof(std::size_t) * 3 + alignof(Property) - 1) / alignof(Property) * alignof(Property);

    void* slot(std::size_t index) noexcept {
        return reinterpret_cast<char*>(this) + headerSize + index * sizeof(Property);
    }
    static void release(Block* block) noexcept {
        if (--block->users == 0)
            Allocator<char>().deallocate(reinterpret_cast<char*>(block), 0);
    }
};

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

Property::Block* Property::openBlock(std::size_t count) {
    char* memory = Allocator<char>().allocate(Block::headerSize + count * sizeof(Property));
    return new (memory) Block{1, count, 0};
}

void Property::closeBlock(Block* block) noexcept {
    Block::release(block);
}

Property* Property::createIn(Block& block, std::string_view key) {
    if (block.made == block.capacity)
        return create(key);
    Property* node = new (block.slot(block.made)) Property(key);
    ++block.made;
    ++block.users;
    node->block = &block;
    return node;
}

void Property::destroy(Property* node) noexcept {
    Block* home = node->block;
    node->~Property();
    if (home)
        Block::release(home);
    else
        Allocator<Property>().deallocate(node, 1);
}

void Property::destroyAll(Vector<Property*>& nodes) noexcept {
    for (Property* node : nodes)
        destroy(node);
    nodes.clear();
}

// ---- The index ------------------------------------------------------------------------------

// An open-addressing table of the children, keyed by views into their own keys (which never
// change while a child lives). One allocation for the whole table, at most half full.
struct Property::Index {
    Vector<Property*> slots;
    std::size_t live = 0;
    // Live entries and the marks that removed ones leave behind.
    std::size_t filled = 0;

    // Never a child, so its address marks a removed entry.
    static Property* removed() noexcept { return &Property::invalid(); }
    static std::size_t hashOf(std::string_view key) noexcept {
        return std::hash<std::string_view>()(key);
    }

    void resize(std::size_t count) {
        std::size_t capacity = 32;
        while (capacity < 2 * count)
            capacity *= 2;
        Vector<Property*> fresh(capacity, nullptr);
        for (Property* node : slots)
            if (node && node != removed())
                fresh[emptySlotFor(fresh, view(node->key))] = node;
        slots.swap(fresh);
        filled = live;
    }

    // The empty slot where a probe for `key` ends.
    static std::size_t emptySlotFor(const Vector<Property*>& table, std::string_view key) noexcept {
        const std::size_t mask = table.size() - 1;
        std::size_t at = hashOf(key) & mask;
        while (table[at])
            at = (at + 1) & mask;
        return at;
    }

    Property* find(std::string_view key) const noexcept {
        const std::size_t mask = slots.size() - 1;
        for (std::size_t at = hashOf(key) & mask;; at = (at + 1) & mask) {
            Property* node = slots[at];
            if (!node)
                return nullptr;
            if (node != removed() && view(node->key) == key)
                return node;
        }
    }

    // False, and nothing added, when a node with the same key is there.
    bool insert(Property* node) {
        if (slots.empty() || (filled + 1) * 4 > slots.size() * 3)
            resize(live + 1);
        const std::string_view key = view(node->key);
        const std::size_t mask = slots.size() - 1;
        std::size_t reuse = slots.size();
        for (std::size_t at = hashOf(key) & mask;; at = (at + 1) & mask) {
            Property* there = slots[at];
            if (!there) {
                if (reuse == slots.size()) {
                    reuse = at;
                    ++filled;
                }
                slots[reuse] = node;
                ++live;
                return true;
            }
            if (there == removed()) {
                if (reuse == slots.size())
                    reuse = at;
            } else if (view(there->key) == key) {
                return false;
            }
        }
    }

    void erase(const Property* node) noexcept {
        const std::size_t mask = slots.size() - 1;
        for (std::size_t at = hashOf(view(node->key)) & mask; slots[at]; at = (at + 1) & mask)
            if (slots[at] == node) {
                slots[at] = removed();
                --live;
                return;
            }
    }
};

// ---- Construction and assignment ------------------------------------------------------------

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

Vector<Property*> Property::copyChildren(const Property& source) {
    Vector<Property*> copies;
    if (source.children.empty())
        return copies;
    copies.reserve(source.children.size());
    Block* block = openBlock(source.children.size());
    try {
        for (const Property* child : source.children) {
            Property* copy = createIn(*block, view(child->key));
            // Reserved above, so the push cannot fail and lose the copy.
            copies.push_back(copy);
            copy->value = child->value;
            copy->children = copyChildren(*child);
        }
    } catch (...) {
        destroyAll(copies);
        closeBlock(block);
        throw;
    }
    closeBlock(block);
    return copies;
}

void Property::swapContents(Property& other) noexcept {
    std::swap(value, other.value);
    children.swap(other.children);
    std::swap(index, other.index);
}

void Property::dropIndex() noexcept {
    if (index) {
        index->~Index();
        Allocator<Index>().deallocate(index, 1);
    }
    index = nullptr;
}

// ---- Look-ups -------------------------------------------------------------------------------

Property& Property::operator[](std::string_view childKey) {
    if (!valid)
        return *this;
    if (Property* child = find(childKey))
        return *child;
    return append(childKey);
}

Property& Property::operator[](std::wstring_view childKey) {
    const String narrow = toNarrow(childKey);
    return (*this)[view(narrow)];
}

Property& Property::get(std::string_view childKey) {
    Property* child = find(childKey);
    return child ? *child : invalid();
}

Property& Property::get(std::wstring_view childKey) {
    const String narrow = toNarrow(childKey);
    return get(view(narrow));
}

const Property& Property::get(std::string_view childKey) const {
    const Property* child = find(childKey);
    return child ? *child : invalid();
}

const Property& Property::get(std::wstring_view childKey) const {
    const String narrow = toNarrow(childKey);
    return get(view(narrow));
}

bool Property::exists(std::string_view childKey) const {
    return find(childKey) != nullptr;
}

bool Property::exists(std::wstring_view childKey) const {
    return get(childKey).isValid();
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

Property* Property::find(std::string_view childKey) const {
    if (!index && children.size() > indexThreshold)
        findRepeatedKey();
    if (index)
        return index->find(childKey);
    for (Property* child : children)
        if (view(child->key) == childKey)
            return child;
    return nullptr;
}

const String* Property::findRepeatedKey() const {
    if (index)
        return nullptr;
    if (children.size() <= indexThreshold) {
        // The prints go into a small table, so that a child meets only the few earlier ones
        // with a print like its own; only when two keys may be equal are all pairs compared,
        // which names the same key as ever when several are repeated.
        constexpr std::size_t slotCount = 2 * indexThreshold;
        static_assert(slotCount == 32, "a slot is the top five bits of a print's hash");
        constexpr unsigned char empty = 0xFF;
        std::array<std::uint64_t, indexThreshold> prints;
        std::array<unsigned char, slotCount> slots;
        slots.fill(empty);
        bool alike = false;
        for (std::size_t i = 0; i < children.size() && !alike; ++i) {
            const std::uint64_t print = printOf(children[i]->key);
            prints[i] = print;
            std::size_t slot = (print * 0x9E3779B97F4A7C15u) >> 59;
            for (; slots[slot] != empty; slot = (slot + 1) % slotCount)
                alike = alike || prints[slots[slot]] == print;
            slots[slot] = static_cast<unsigned char>(i);
        }
        if (!alike)
            return nullptr;
        for (std::size_t i = 0; i < children.size(); ++i)
            for (std::size_t k = i + 1; k < children.size(); ++k)
                if (children[i]->key == children[k]->key)
                    return &children[k]->key;
        return nullptr;
    }
    Index* built = new (Allocator<Index>().allocate(1)) Index();
    try {
        built->resize(children.size());
        for (Property* child : children)
            if (!built->insert(child)) {
                built->~Index();
                Allocator<Index>().deallocate(built, 1);
                return &child->key;
            }
    } catch (...) {
        built->~Index();
        Allocator<Index>().deallocate(built, 1);
        throw;
    }
    index = built;
    return nullptr;
}

Property& Property::append(std::string_view childKey) {
    if (children.size() == children.capacity())
        children.reserve(children.empty() ? 4 : 2 * children.size());
    Property* child = create(childKey);
    try {
        if (index)
            index->insert(child);
    } catch (...) {
        destroy(child);
        throw;
    }
    // Reserved above, so the push cannot fail.
    children.push_back(child);
    return *child;
}

// ---- Removal --------------------------------------------------------------------------------

bool Property::remove(std::string_view childKey) {
    Property* child = find(childKey);
    if (!child)
        return false;
    if (index)
        index->erase(child);
    children.erase(std::find(children.begin(), children.end(), child));
    destroy(child);
    return true;
}

bool Property::remove(std::wstring_view childKey) {
    const String narrow = toNarrow(childKey);
    return remove(view(narrow));
}

Property::Taken Property::take(std::string_view childKey) {
    Property* child = find(childKey);
    if (!child)
        return Taken();
    if (index)
        index->erase(child);
    const auto at = std::find(children.begin(), children.end(), child);
    const std::size_t position = static_cast<std::size_t>(at - children.begin());
    // The erase keeps the list's capacity, which is what lets restore never fail.
    children.erase(at);
    return Taken(this, child, position);
}

Property::Taken Property::take(std::wstring_view childKey) {
    const String narrow = toNarrow(childKey);
    return take(view(narrow));
}

bool Property::restore(Taken& taken) noexcept {
    if (!taken.node || taken.parent != this || taken.position > children.size() ||
        children.size() == children.capacity())
        return false;
    // Searched without building an index, which could fail for want of memory.
    const std::string_view childKey = view(taken.node->key);
    if (index ? index->find(childKey) != nullptr
              : std::any_of(children.begin(), children.end(),
                            [&](const Property* child) { return view(child->key) == childKey; }))
        return false;
    if (index) {
        try {
            index->insert(taken.node);
        } catch (...) {
            // Without room for the entry the index goes; the next look-up builds it anew.
            dropIndex();
        }
    }
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(taken.position), taken.node);
    taken.node = nullptr;
    taken.parent = nullptr;
    return true;
}

Property::Taken::Taken(Taken&& other) noexcept
    : parent(other.parent)
    , node(other.node)
    , position(other.position) {
    other.node = nullptr;
    other.parent = nullptr;
}

Property::Taken& Property::Taken::operator=(Taken&& other) noexcept {
    if (this != &other) {
        if (node)
            destroy(node);
        parent = other.parent;
        node = other.node;
        position = other.position;
        other.node = nullptr;
        other.parent = nullptr;
    }
    return *this;
}

Property::Taken::~Taken() {
    if (node)
        destroy(node);
}

} // namespace Zelk
