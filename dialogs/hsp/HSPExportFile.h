#pragma once

#include "zelk/Dom/INode.h"
#include "zelk/File.h"
#include "zelk/PropertyManager.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace Zelk::XUL {

// The style file (".hsp") that carries one security-pattern style to another user or
// computer: a small XML text under the root "HSPexp", written and read by other installations
// too, so its bytes are fixed line by line (see write).
//
// The writer takes the editor's values as they stand; the reader gives a record with the
// fields of a stored style, which the editor loads as it loads one from its list. A style
// file comes from outside, so the reader trusts nothing in it: see read.
class HSPExportFile {
public:
    // A style file is a few hundred bytes; anything near this was not written by an editor.
    static constexpr std::size_t maxBytes = 1024 * 1024;
    // The root element counting as one; a style file nests four deep.
    static constexpr std::size_t maxDepth = 32;
    // The editor's typing limits: an imported text is cut to them, as typing cuts it.
    static constexpr std::size_t maxNameLength = 63;
    static constexpr std::size_t maxStringLength = 20;

    // The editor's values at the moment of the export, one for each value line of the file,
    // in the file's order. The indexes are entry indexes of the editor's lists.
    struct Values {
        WString styleName;
        int string1Kind = 0;
        WString string1Text;
        int string2Kind = 0;
        WString string2Text;
        int string3Kind = 0;
        WString string3Text;
        WString fontName;
        int fontSize = 0;
        int position = 0;
        int angle = 0;
        bool repeat = false;
        int pattern = 0;
        int density = 1;
        // The dot-density boxes' texts as shown; "" and "-", which the user is still typing,
        // are written as "0".
        WString visibleDotDensity = L"0";
        WString invisibleDotDensity = L"0";
        bool backgroundEffect = false;
        bool stringOnly = false;
    };

    // The file's bytes: UTF-8 without an encoding in the declaration, every line ended by
    // CR LF, indented by blanks, one element per line in a fixed order. Characters that XML
    // cannot carry (control characters other than tab, line feed and carriage return, lone
    // surrogates, U+FFFE, U+FFFF) are dropped, so that every file reads back.
    static String write(const Values& values);
    // Writes the bytes to a temporary file beside `file` and renames it over `file` once it
    // is whole. Throws Zelk::FileError; the previous file is then whole and no temporary
    // file is left. The path is used as given: no extension is added.
    static void save(const File& file, const Values& values);

    // The record a file's bytes hold, or nothing when the file is refused. Refused are files
    // larger than maxBytes, nested deeper than maxDepth, with a document type declaration, an
    // entity other than the five predefined ones and character references, a reference to a
    // character XML forbids, malformed XML, a root other than "HSPexp" whose first child is
    // "HSPfile" whose first two children are "StyleName" and "Value", and a style name that
    // ends in an unpaired "|". Bytes that are not UTF-8 are read as Windows-1252, as 8-bit
    // installations write them, unless the declaration names an encoding other than UTF-8.
    //
    // The record holds "label" (the decoded style name), then one field for each element
    // child of "Value", named after it, holding its text; a later child replaces an earlier
    // field of the same name, "label" included. "label" is cut to maxNameLength characters
    // and the three string texts to maxStringLength.
    static std::optional<PropertyManager> read(std::string_view bytes);
    // As read, for a file; nothing also when it cannot be read.
    static std::optional<PropertyManager> load(const File& file);

    // The value encoding of the file: the five characters XML marks up become their entities.
    static String escapeXml(const String& text);
    // The texts of the node's text children, joined in child order; empty for a node without
    // them and for an empty pointer.
    static String getNodeText(SmartPtr<Dom::INode> node);
    // Each blank becomes "|s" and each "|" becomes "||", so a name never holds a blank in the
    // file.
    static WString encodeStyleName(const WString& name);
    // Turns "|s" back into a blank and "||" into "|", scanning on after each pair; a "|"
    // before any other character stays. Nothing when a "|" ends the text.
    static std::optional<String> decodeStyleName(const String& text);
};

} // namespace Zelk::XUL
