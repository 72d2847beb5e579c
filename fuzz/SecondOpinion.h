#pragma once

// A second reader for the fuzz targets, so that a fuzzer finds a wrong acceptance and not only a
// crash: libxml2, a conforming XML parser, must find well-formed whatever the framework's
// reader accepts. It loads nothing from outside (the framework refuses document types anyway).
// A document that declares another version than 1.0 gets no second opinion: libxml2 reads it
// by XML 1.1's rules, which the framework's reader does not follow.

#include <libxml/parser.h>

#include <string_view>

namespace Fuzz {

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

// Whether libxml2 finds `bytes` well-formed; true when it cannot tell (no memory, no version it
// would read as the framework does).
inline bool secondOpinionAccepts(std::string_view bytes) {
    if (declaresVersionOtherThan10(bytes))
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
