#pragma once

#include "zelk/Export.h"
#include "zelk/Property.h"
#include "zelk/Services/BackingStoreIO.h"
#include "zelk/SmartPtr.h"

namespace Zelk {

// A property tree that loads from and saves to a document in a backing store. Copies are
// deep: a copy shares no node with its source.
//
// The document is XML: a root element "properties" holding "property" elements, each with
// a "key" attribute, a "value" attribute when its value is not empty, and its children in
// stored order. It is saved in UTF-8 with two blanks of indentation per level, line feeds
// and a final line feed, so that saving a loaded document gives the same bytes.
class ZELK_CORE_API PropertyManager {
public:
    PropertyManager() = default;

    Property& getRoot() noexcept { return root; }
    const Property& getRoot() const noexcept { return root; }

    // Replaces the tree by the store's document. Throws FileError when there is no store or
    // it cannot be read, and FormatError when the document is malformed, too large, too
    // deep, or holds anything but the elements and attributes above, or one key twice under
    // the same node; both name the store and the reason. The tree is then unchanged.
    void load(SmartPtr<Services::BackingStoreIO> store);

    // Writes the tree to the store in one step. Throws FormatError and writes nothing when
    // the tree holds what the document cannot carry or load would refuse: a character XML
    // forbids (a control character, say) in a key or value, a value on the root, nesting
    // or a size beyond the limits. Throws FileError when there is no store or it cannot be
    // written; the old document is then whole.
    void save(SmartPtr<Services::BackingStoreIO> store) const;

private:
    // Defined beside load and save; nested so that they may build nodes directly.
    class DocumentReader;
    class DocumentWriter;

    Property root;
};

} // namespace Zelk
