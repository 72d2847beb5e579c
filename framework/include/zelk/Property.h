#pragma once

#include "zelk/Export.h"
#include "zelk/String.h"
#include "zelk/Value.h"

#include <cstddef>
#include <iterator>
#include <string_view>

namespace Zelk {

class PropertyManager;

// A node of a property tree: a key, a value and children in stored order. No two children
// of a node share a key. Keys are any text, compared as UTF-8 bytes; a wide key is made
// narrow first.
//
// Look-ups. operator[] on a node yields the child with the key, creating it empty at the end
// when there is none. get, exists and operator[] on a const node never create: when the child
// is missing, get yields the invalid node. A look-up costs the same on a node with thousands
// of children as on one with ten.
//
// The invalid node (isValid false) stands for "no record". Reading it gives the defaults: an
// empty key and value and no children; a look-up on it yields the invalid node again. Every
// write to it is refused: setValue and remove return false, assignments and operator[]
// change nothing. A copy of it is invalid as well.
//
// Ownership. A node owns its children. A reference to a child stays valid while other
// children are added or removed, until the child itself is removed or replaced by an
// assignment to its parent or an ancestor; then the child and everything below it are
// destroyed at once, and references into them dangle, as with an erased element of a
// std::map. Iterators are positions: adding a child keeps them valid, removing one does not.
class ZELK_CORE_API Property {
public:
    template <class Node>
    class Iterator;
    class Taken;
    using iterator = Iterator<Property>;
    using const_iterator = Iterator<const Property>;

    // A valid node with an empty key and value and no children, as the root of a tree.
    Property();
    // A deep copy of `other`, with its key; a copy of the invalid node is invalid.
    Property(const Property& other);
    // Takes the value and the children of `other`, which keeps its key and is left empty.
    Property(Property&& other);
    ~Property();

    // Copies the value and all children of `other`, deeply, into this node, which keeps its
    // own key. The copy is made before anything is replaced, so `other` may be this node, an
    // ancestor or a descendant; when copying fails (no memory), this node is unchanged.
    // Copying the invalid node empties this node. Refused on the invalid node.
    Property& operator=(const Property& other);
    // Sets the value; refused on the invalid node.
    Property& operator=(const Value& value);

    bool isValid() const noexcept { return valid; }
    const String& getKey() const noexcept { return key; }
    const Value& getValue() const noexcept { return value; }
    // False, and nothing set, on the invalid node.
    bool setValue(const Value& value);

    // The child with `key`, created empty at the end when missing. On the invalid node: the
    // invalid node.
    Property& operator[](std::string_view key);
    Property& operator[](std::wstring_view key);
    // The same as get: a const node creates nothing.
    const Property& operator[](std::string_view key) const { return get(key); }
    const Property& operator[](std::wstring_view key) const { return get(key); }

    // The child with `key`, or the invalid node when there is none.
    Property& get(std::string_view key);
    Property& get(std::wstring_view key);
    const Property& get(std::string_view key) const;
    const Property& get(std::wstring_view key) const;

    bool exists(std::string_view key) const;
    bool exists(std::wstring_view key) const;

    // Removes and destroys the child with `key` and everything below it; false when there
    // is no such child (always on the invalid node).
    bool remove(std::string_view key);
    bool remove(std::wstring_view key);
    // Takes the child with `key` out of the list and keeps it, with its place, in the result,
    // so that a change that must be undone (a save that fails) can put back just that child
    // rather than a copy of the whole list. An empty result when there is no such child.
    Taken take(std::string_view key);
    Taken take(std::wstring_view key);
    // Puts a taken child back at its place; it never fails, since the list keeps the room
    // the child left. A taken child from another node, or an empty one, is refused (false).
    bool restore(Taken& taken) noexcept;

    std::size_t getChildCount() const noexcept { return children.size(); }
    iterator begin() noexcept;
    iterator end() noexcept;
    const_iterator begin() const noexcept;
    const_iterator end() const noexcept;

    // The shared invalid node that failed look-ups yield.
    static Property& invalid() noexcept;

    // Visits the children in stored order; yields Property& (const Property& for a const
    // node).
    template <class Node>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Property;
        using difference_type = std::ptrdiff_t;
        using pointer = Node*;
        using reference = Node&;

        Iterator() = default;
        Node& operator*() const { return *owner->children[position]; }
        Node* operator->() const { return owner->children[position]; }
        Iterator& operator++() {
            ++position;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++position;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) {
            return a.owner == b.owner && a.position == b.position;
        }

    private:
        friend class Property;
        Iterator(const Property* owner, std::size_t position)
            : owner(owner)
            , position(position) {}

        const Property* owner = nullptr;
        std::size_t position = 0;
    };

    // A child taken out of its parent: destroyed with this object unless it is restored.
    class ZELK_CORE_API Taken {
    public:
        Taken() = default;
        Taken(Taken&& other) noexcept;
        Taken& operator=(Taken&& other) noexcept;
        Taken(const Taken&) = delete;
        Taken& operator=(const Taken&) = delete;
        ~Taken();

        explicit operator bool() const noexcept { return node != nullptr; }
        // The taken child, read-only; null when nothing was taken.
        const Property* get() const noexcept { return node; }

    private:
        friend class Property;
        Taken(const Property* parent, Property* node, std::size_t position) noexcept
            : parent(parent)
            , node(node)
            , position(position) {}

        const Property* parent = nullptr;
        Property* node = nullptr;
        std::size_t position = 0;
    };

private:
    friend class PropertyManager;
    struct Block;
    struct Index;
    struct InvalidTag {};

    explicit Property(InvalidTag) noexcept;
    explicit Property(std::string_view key);

    // Nodes live on their own or, when a whole list of children is made at once (by a load or
    // a copy), side by side in one block that is freed with the last of them.
    static Property* create(std::string_view key);
    // A block with room for `count` nodes, held until closeBlock; the nodes made in it keep it
    // from then on. createIn makes a node on its own once the block is full.
    static Block* openBlock(std::size_t count);
    static void closeBlock(Block* block) noexcept;
    static Property* createIn(Block& block, std::string_view key);
    static void destroy(Property* node) noexcept;
    static void destroyAll(Vector<Property*>& nodes) noexcept;
    static Vector<Property*> copyChildren(const Property& source);

    Property* find(std::string_view key) const;
    Property& append(std::string_view key);
    // The first key that two children share; null when every key is unique. Builds the
    // index of a long list on the way.
    const String* findRepeatedKey() const;
    // Exchanges the values and children, not the keys.
    void swapContents(Property& other) noexcept;
    void dropIndex() noexcept;

    String key;
    Value value;
    Vector<Property*> children;
    // Key to child, built on the first look-up in a long list of children and kept up to
    // date from then on; short lists are searched directly.
    mutable Index* index = nullptr;
    Block* block = nullptr;
    bool valid = true;
};

} // namespace Zelk
