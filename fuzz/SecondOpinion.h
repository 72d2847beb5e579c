#pragma once

// A second reader for the fuzz targets, so that a fuzzer finds a wrong acceptance and not only a
// crash: libxml2, a conforming XML parser, must find well-formed whatever the framework's
// reader accepts. It loads nothing from outside (the framework refuses document types anyway).
// A document that declares another version than 1.0 gets no second opinion: libxml2 reads it
// by XML 1.1's rules, which the framework's reader does not follow. Nor does one with a name
// that is not a qualified name: libxml2 reads names by the namespace rules, which the
// framework's reader does not apply either.

#include "Zelk/Xml.h"
#include "zelk/Exception.h"

#include <libxml/parser.h>

#include <string_view>

namespace Fuzz {

// A name with at most one colon, between two names.
inline bool isQualifiedName(std::string_view name) {
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos)
        return Zelk::Xml::isName(name);
    const std::string_view local = name.substr(colon + 1);
    return Zelk::Xml::isName(name.substr(0, colon)) && local.find(':') == std::string_view::npos &&
           Zelk::Xml::isName(local);
}

inline bool hasOnlyQualifiedNames(std::string_view bytes) {
    pugi::xml_document document;
    try {
        Zelk::Xml::parse(bytes, "input", document);
    } catch (const Zelk::Exception&) {
        return false;
    }
    struct Walker : pugi::xml_tree_walker {
        bool for_each(pugi::xml_node& node) override {
            if (node.type() != pugi::node_element)
                return true;
            qualified = qualified && isQualifiedName(node.name());
            for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
                qualified = qualified && isQualifiedName(a.name());
            return qualified;
        }
        bool qualified = true;
    } walker;
    document.traverse(walker);
    return walker.qualified;
}

inline bool declaresVersionOtherThan10(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    if (bytes.substr(0, 5) != "<?xml")
        return false;
    const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    const std::size_t version = declaration.find("version");
    if (version == std::string_view::npos)
        return false;
    const std::size_t quote = declaration.find_first_of("\"'", version);
    return quote == std::string_view::npos || declaration.substr(quote + 1, 4) != "1.0" ||
           declaration.substr(quote + 4, 1) != declaration.substr(quote, 1);
}

// Whether libxml2 finds `bytes` well-formed; true when it cannot tell (no memory, a version
// or a name it would read by other rules).
inline bool secondOpinionAccepts(std::string_view bytes) {
    if (declaresVersionOtherThan10(bytes) || !hasOnlyQualifiedNames(bytes))
        return true;
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context)
        return true;
    xmlDocPtr document = xmlCtxtReadMemory(
        context, bytes.data(), static_cast<int>(bytes.size()), "input", nullptr,
        XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    const bool wellFormed = document && context->wellFormed;
    xmlFreeDoc(document);
    xmlFreeParserCtxt(context);
    return wellFormed;
}

} // namespace Fuzz
