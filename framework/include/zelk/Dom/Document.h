#pragma once

#include "zelk/Dom/Node.h"
#include "zelk/Export.h"
#include "zelk/File.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"

#include <string_view>

namespace Zelk::Dom {

// A parsed XML document. Parsing never throws for a bad document: it returns false, keeps the
// reason and leaves the document without an element, so that a reader can fail silently.
//
// The tree holds the elements and texts of the document: entities are decoded, text that is
// only white space between elements is dropped, comments and processing instructions are
// skipped. Documents that the framework refuses everywhere are refused here too: a document
// type declaration, an unknown entity, a character XML forbids, invalid UTF-8, nesting or a
// size beyond the caps.
class ZELK_CORE_API Document {
public:
    Document() = default;

    // True when the file was read and parsed; false, with the reason, when it was not.
    bool parse(const File& file);
    // The same for a document in memory; `sourceName` names it in the reason.
    bool parseText(std::string_view bytes, std::string_view sourceName);

    // The root element; empty before a parse and after one that failed.
    SmartPtr<Node> getDocumentElement() const { return documentElement; }
    // Why the last parse failed, naming the file; empty after one that succeeded.
    const String& getError() const noexcept { return error; }

private:
    // Turns the parser's tree into nodes; nested so that it may build them directly.
    class Builder;

    SmartPtr<Node> documentElement;
    String error;
};

} // namespace Zelk::Dom
