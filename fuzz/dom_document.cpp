// Parses the input as a DOM document. A refused document must leave no element and give a
// reason; an accepted one must be well-formed for a second reader, and serialise into a
// document that parses again and serialises into the same text, in both layouts.

#include "SecondOpinion.h"
#include "Zelk/Xml.h"
#include "zelk/Dom/Document.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what, const Zelk::String& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Zelk::Dom::Document document;
    if (!document.parseText(bytes, "input")) {
        if (document.getDocumentElement())
            fail("a refused document kept an element", document.getError());
        if (document.getError().empty())
            fail("a refused document gave no reason", Zelk::String());
        return 0;
    }
    if (!Fuzz::secondOpinionAccepts(bytes))
        fail("accepted a document that libxml2 finds malformed", Zelk::String());
    for (const auto layout :
         {Zelk::Dom::Node::Layout::Indented, Zelk::Dom::Node::Layout::Compact}) {
        const Zelk::String xml = document.getDocumentElement()->toXml(layout);
        if (xml.size() > Zelk::Xml::Limits().maxBytes)
            continue;
        Zelk::Dom::Document again;
        if (!again.parseText(std::string_view(xml.data(), xml.size()), "written"))
            fail("a written document was refused", again.getError() + "\n" + xml);
        if (again.getDocumentElement()->toXml(layout) != xml)
            fail("a written document changed when read again", xml);
    }
    return 0;
}
