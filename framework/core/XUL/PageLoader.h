#pragma once

// Reads a page file of the page format (docs/pages.md) into controls. The loader is strict:
// a page that is malformed, has an element or attribute the format does not know, a
// duplicate id or a bad attribute value is refused as a whole with a FormatError that names
// the page, the line and the element.

#include "zelk/Export.h"
#include "zelk/Services/Library.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/Visible.h"

#include <string_view>
#include <utility>

namespace Zelk::XUL {

// Exported for the tests and the benchmark, which load pages without a GUI.
class ZELK_CORE_API PageLoader {
public:
    enum class Root { page, dialog, any };
    // The page's controls by id, sorted by id (the same type as the GUI's index). The keys
    // are the controls' own ids, which never change.
    using IdIndex = Vector<std::pair<std::wstring_view, Visible*>>;

    PageLoader(Services::Library& library, WString url);

    // Opens the URL through the library's resource loader and builds the page; `ids` gets
    // every control that has an id. Throws FileError when the page (or its string table)
    // cannot be read, FormatError when it is not a valid page or its root is not the one
    // expected. The page's string table is added to the library's only when the page is
    // valid.
    SmartPtr<Visible> load(Root expected, IdIndex& ids);
    // The same from bytes already read.
    SmartPtr<Visible> parse(std::string_view bytes, Root expected, IdIndex& ids);

    // The control with the id; null when the index has none.
    static Visible* find(const IdIndex& ids, std::wstring_view id) noexcept;

private:
    class Builder;

    Services::Library& library;
    WString url;
};

} // namespace Zelk::XUL
