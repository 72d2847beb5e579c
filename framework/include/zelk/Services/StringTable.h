#pragma once

#include "zelk/Export.h"
#include "zelk/RefCount.h"
#include "zelk/Services/Resource.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"

#include <memory>
#include <unordered_map>

namespace Zelk::Services {

// The texts behind "$IDS_NAME;" keys, read from DTD files of <!ENTITY IDS_NAME "text">
// declarations.
class ZELK_CORE_API StringTable : public RefCount {
public:
    StringTable() = default;

    // A whole text of the form "$NAME;" whose NAME is defined gives its text; every other
    // text, unknown keys included, comes back unchanged.
    WString translate(const WString& text) const;

    // Adds the declarations of a DTD resource; a later definition of a name replaces the
    // earlier one. Only entity declarations with a quoted text and comments are accepted: a
    // parameter entity, an external entity, markup or "%" in a text, an unknown entity, an
    // unterminated declaration, invalid UTF-8 or a control character throws FormatError
    // naming the resource and the line, and nothing of that file is added then. A resource
    // that was not found throws FileError. A file of the same URL and bytes is read once per
    // process: every table that adds it again shares the definitions read the first time.
    void addDefinitions(SmartPtr<Resource> resource);

    bool hasDefinition(const WString& name) const;
    // True once the definitions of the resource at `url` were added; pages that share a
    // string table need not read it again.
    bool hasDefinitionsFrom(const String& url) const;

private:
    using Texts = std::unordered_map<WString, WString>;

    // The definitions of each file added, searched from the last one added, so that a later
    // definition of a name wins; the maps are shared, never changed.
    Vector<std::shared_ptr<const Texts>> layers;
    Vector<String> sources;
};

} // namespace Zelk::Services
