#pragma once

#include "zelk/Export.h"
#include "zelk/RefCount.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"

#include <string_view>
#include <utility>

namespace Zelk::Dom {

// A node of an XML tree: an element or a text. Names and texts are narrow (UTF-8); attribute
// values are read as wide text.
class ZELK_CORE_API INode : public RefCount {
public:
    // The node kinds, numbered as the W3C DOM numbers them. A parsed document holds only
    // elements and texts (a CDATA section becomes a text); the other numbers are there for
    // code that compares with them.
    enum NodeType {
        ELEMENT_NODE = 1,
        ATTRIBUTE_NODE = 2,
        TEXT_NODE = 3,
        CDATA_SECTION_NODE = 4,
        PROCESSING_INSTRUCTION_NODE = 7,
        COMMENT_NODE = 8,
        DOCUMENT_NODE = 9,
    };

    // An element's qualified name ("psk:PrintTicket"); "#text" for a text.
    virtual String getName() const = 0;
    // A text's text, entities decoded; empty for an element.
    virtual String getValue() const = 0;
    virtual NodeType getType() const = 0;

    virtual int getChildCount() const = 0;
    // The child at `index`, counted from 0; empty for an index before the first child or past
    // the last.
    virtual SmartPtr<INode> getChild(int index) const = 0;

    virtual bool hasAttribute(std::string_view name) const = 0;
    // The attribute's value; empty when the node has no such attribute (hasAttribute tells
    // an empty value from a missing one). A text has no attributes.
    virtual WString getAttribute(std::string_view name) const = 0;
    // Every attribute as its narrow name and wide value, in document order; none for a text.
    virtual Vector<std::pair<String, WString>> getAttributes() const = 0;

protected:
    ~INode() override;
};

} // namespace Zelk::Dom
