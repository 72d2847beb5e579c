/*
 * Turns a parsed schema document into the lookup tables that the ticket reader and writer work
 * from. PrintSchema::compile() makes an empty schema and lets a short-lived Compiler fill it in
 * two passes over the root's children, namespaces first and settings second, checking each entry
 * against those stored before it. A fault throws, so the caller gets either a complete schema or
 * none. Afterwards the find functions search the lists in order and return pointers into them, or
 * null when nothing matches.
 */
#include "Driver/PrintSchema.h"

#include "Driver/PrintTicketMessage.h"
#include "zelk/Dom/Node.h"
#include "zelk/Exception.h"
#include "zelk/Text.h"

#include <algorithm>
#include <string>

using PrintTicketMessage::quoted;
using PrintTicketMessage::view;
using Zelk::FormatError;
using Zelk::SmartPtr;
using Zelk::String;
using Zelk::Dom::INode;

namespace {

// The DOM refuses every name that XML does not allow, so it is asked instead of a second
// copy of the rules.
bool isXmlName(std::string_view localName, std::string_view prefix) {
    try {
        Zelk::Dom::Node probe{String(localName), String(prefix)};
        return true;
    } catch (const FormatError&) {
        return false;
    }
}

} // namespace

// Checks the document element by element and fills the schema; the first fault ends it.
class PrintSchema::Compiler {
public:
    Compiler(PrintSchema& schema, std::string_view source)
        : schema(schema)
        , source(source) {}

    void compile(const INode& root) {
        if (root.getType() != INode::ELEMENT_NODE || root.getName() != "printSchema")
            fail("the root element is not printSchema");
        // Namespaces first, so that a setting may stand before the namespace it uses.
        forEachChild(root, [this](const INode& child) {
            if (child.getName() == "namespace")
                addNamespace(child);
        });
        // The reader and the writer dereference what findNamespace() returns for "psf" and "psk"
        // without a null test, and the writer puts "xsi" and "xsd" into its attributes, so a
        // schema lacking one of the four must not get past this point.
        for (std::string_view prefix :
             {frameworkPrefix, keywordPrefix, instancePrefix, typesPrefix})
            if (!schema.findNamespace(prefix))
                fail("the prefix " + quoted(prefix) + " is not declared");
        // The second pass meets the namespace elements again; they are let through because the
        // first pass has dealt with them, and any other unknown name is a fault.
        forEachChild(root, [this](const INode& child) {
            const String name = child.getName();
            if (name == "feature")
                addSetting(child, Kind::Feature);
            else if (name == "parameter")
                addSetting(child, Kind::Parameter);
            else if (name != "namespace")
                fail("unknown element " + quoted(view(name)));
        });
    }

private:
    template <class Visit>
    void forEachChild(const INode& node, Visit visit) {
        for (int i = 0; i < node.getChildCount(); ++i) {
            const SmartPtr<INode> child = node.getChild(i);
            if (child->getType() != INode::ELEMENT_NODE)
                fail("text beside the elements of " + quoted(view(node.getName())));
            visit(*child);
        }
    }

    void addNamespace(const INode& node) {
        if (node.getChildCount() != 0)
            fail("a namespace holds something");
        Namespace declared{required(node, "prefix", "a namespace"),
                           required(node, "uri", "a namespace")};
        const std::string_view prefix = view(declared.prefix);
        // The prefix is tried as a local name of its own. XML reserves "xml" and "xmlns", and the
        // reader answers "xml" without looking at declarations.
        if (!isXmlName(prefix, std::string_view()) || prefix == "xml" || prefix == "xmlns")
            fail("the prefix " + quoted(prefix) + " cannot be declared");
        // Only the prefix must be new: two prefixes may share one uri, and names written with
        // either then compare equal.
        if (schema.findNamespace(prefix))
            fail("the prefix " + quoted(prefix) + " is declared twice");
        schema.namespaces.push_back(std::move(declared));
    }

    void addSetting(const INode& node, Kind kind) {
        const char* const what = kind == Kind::Feature ? "a feature" : "a parameter";
        Setting setting{required(node, "setting", what), kind, PTLevel::Job, String(), Name(), {}};
        const std::string context =
            (kind == Kind::Feature ? "feature " : "parameter ") + quoted(view(setting.name)) + ": ";
        if (std::any_of(schema.settings.begin(), schema.settings.end(),
                        [&](const Setting& other) { return other.name == setting.name; }))
            fail(context + "the setting is listed twice");
        setting.level = level(node, context);
        setting.keyword = required(node, "keyword", what);
        setting.resolvedKeyword = resolve(setting.keyword, context + "keyword ");
        // The comparison is on the resolved name: with "a" and "b" declared for one uri, "a:Size"
        // and "b:Size" clash although their texts differ.
        if (schema.findKeyword(setting.resolvedKeyword))
            fail(context + "the keyword " + quoted(view(setting.keyword)) +
                 " belongs to another setting");
        if (kind == Kind::Parameter) {
            if (node.getChildCount() != 0)
                fail(context + "a parameter has no options");
        } else {
            forEachChild(node, [&](const INode& child) { addOption(setting, child, context); });
            if (setting.options.empty())
                fail(context + "the feature has no option");
        }
        // Stored last, so the two uniqueness searches above never meet the setting itself.
        schema.settings.push_back(std::move(setting));
    }

    void addOption(Setting& setting, const INode& node, const std::string& context) {
        if (node.getName() != "option")
            fail(context + "unknown element " + quoted(view(node.getName())));
        if (node.getChildCount() != 0)
            fail(context + "an option holds something");
        Option option{required(node, "value", "an option"), required(node, "name", "an option"),
                      Name()};
        option.resolved = resolve(option.name, context + "option ");
        // A value may have only one option, since the writer goes from value to option with
        // findValue(); a name may appear only once, since the reader goes back with findOption().
        if (setting.findValue(view(option.value)))
            fail(context + "the value " + quoted(view(option.value)) + " has two options");
        if (setting.findOption(option.resolved))
            fail(context + "the option " + quoted(view(option.name)) + " is listed twice");
        setting.options.push_back(std::move(option));
    }

    PTLevel level(const INode& node, const std::string& context) {
        const String text = required(node, "level", "a setting");
        if (text == "Job")
            return PTLevel::Job;
        if (text == "Document")
            return PTLevel::Document;
        if (text == "Page")
            return PTLevel::Page;
        fail(context + "the level " + quoted(view(text)) +
             " is none of \"Job\", \"Document\", \"Page\"");
    }

    Name resolve(const String& qualified, const std::string& what) {
        std::string_view prefix, localName;
        // For "psk:On" the split gives "psk" and "On". A bare "On" splits well too, with an empty
        // prefix, and is refused by the second test: names in a schema cannot rely on a default
        // namespace.
        if (!splitQualifiedName(view(qualified), prefix, localName) || prefix.empty() ||
            !isXmlName(localName, prefix))
            fail(what + quoted(view(qualified)) + " is not a name with a prefix");
        const String* uri = schema.findNamespace(prefix);
        if (!uri)
            fail(what + quoted(view(qualified)) + " uses an undeclared prefix");
        return Name{*uri, String(localName)};
    }

    // The attribute's value; it must be there and not be empty.
    String required(const INode& node, std::string_view attribute, const char* what) {
        String value = Zelk::toNarrow(node.getAttribute(attribute));
        if (value.empty())
            fail(std::string(what) + " has no " + std::string(attribute));
        return value;
    }

    [[noreturn]] void fail(const std::string& reason) {
        throw FormatError(std::string(source) + ": " + reason);
    }

    PrintSchema& schema;
    // Borrowed from the caller of PrintSchema::compile(), where the Compiler lives for a single
    // statement; it must not be kept longer.
    std::string_view source;
};

SmartPtr<PrintSchema> PrintSchema::compile(const INode& root, std::string_view source) {
    SmartPtr<PrintSchema> schema = Zelk::makeCounted<PrintSchema>();
    Compiler(*schema, source).compile(root);
    return schema;
}

// The pointer leads into the settings list, so it holds only while the schema lives and that list
// does not change. The reader's assignments carry such pointers.
const PrintSchema::Setting* PrintSchema::findKeyword(const Name& keyword) const {
    for (const Setting& setting : settings)
        if (setting.resolvedKeyword == keyword)
            return &setting;
    return nullptr;
}

const String* PrintSchema::findNamespace(std::string_view prefix) const {
    for (const Namespace& declared : namespaces)
        if (view(declared.prefix) == prefix)
            return &declared.uri;
    return nullptr;
}

bool PrintSchema::splitQualifiedName(std::string_view name, std::string_view& prefix,
                                     std::string_view& localName) {
    // Only the first colon counts: "a:b:c" gives "a" and "b:c". "psk:" fails for its empty local
    // part, ":On" because a colon was found with nothing before it, and "On" passes with an empty
    // prefix. Both results are views into the name, which must outlive them.
    const std::size_t colon = name.find(':');
    prefix = colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
    localName = colon == std::string_view::npos ? name : name.substr(colon + 1);
    return !localName.empty() && (colon == std::string_view::npos || !prefix.empty());
}

const PrintSchema::Option* PrintSchema::Setting::findValue(std::string_view value) const {
    for (const Option& option : options)
        if (view(option.value) == value)
            return &option;
    return nullptr;
}

const PrintSchema::Option* PrintSchema::Setting::findOption(const Name& option) const {
    for (const Option& candidate : options)
        if (candidate.resolved == option)
            return &candidate;
    return nullptr;
}
