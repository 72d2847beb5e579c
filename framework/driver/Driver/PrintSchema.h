#pragma once

#include "zelk/Dom/INode.h"
#include "zelk/RefCount.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/driver/PTPlugin.h"

#include <string_view>

// The settings of a schema document, checked once and kept for the ticket writer and reader.
//
// The document:
//
//     <printSchema>
//       <namespace prefix="psk" uri="..."/>               one per prefix the names use
//       <feature setting="Watermark" keyword="psk:PageWatermark" level="Page">
//         <option value="None" name="psk:None"/>          one per value of the setting
//         <option value="Watermark" name="psk:On"/>
//       </feature>
//       <parameter setting="WatermarkSel" keyword="psk:PageWatermarkSelection" level="Page"/>
//     </printSchema>
//
// The prefixes "psf" (the ticket's elements), "psk" (the ticket's root and keywords), "xsi"
// and "xsd" (the type of a parameter's value) must be declared. Settings, keywords, and
// within a feature values and option names, are unique.
class PrintSchema : public Zelk::RefCount {
public:
    enum class Kind { Feature, Parameter };

    // A qualified name with its prefix resolved: two names with different prefixes for one
    // namespace are the same name.
    struct Name {
        Zelk::String uri;
        Zelk::String localName;
        friend bool operator==(const Name&, const Name&) = default;
    };

    struct Option {
        // The setting's value that the option stands for.
        Zelk::String value;
        // The option's qualified name as the writer puts it in a ticket.
        Zelk::String name;
        Name resolved;
    };

    struct Setting {
        Zelk::String name;
        Kind kind;
        PTLevel level;
        Zelk::String keyword;
        Name resolvedKeyword;
        // Empty for a parameter.
        Zelk::Vector<Option> options;

        // Null when no option stands for the value or has the name.
        const Option* findValue(std::string_view value) const;
        const Option* findOption(const Name& option) const;
    };

    struct Namespace {
        Zelk::String prefix;
        Zelk::String uri;
    };

    static constexpr std::string_view frameworkPrefix = "psf";
    static constexpr std::string_view keywordPrefix = "psk";
    static constexpr std::string_view instancePrefix = "xsi";
    static constexpr std::string_view typesPrefix = "xsd";

    // Throws Zelk::FormatError "<source>: <reason>" for a document that is no schema.
    static Zelk::SmartPtr<PrintSchema> compile(const Zelk::Dom::INode& root,
                                               std::string_view source);

    // In the document's order.
    const Zelk::Vector<Setting>& getSettings() const noexcept { return settings; }
    const Zelk::Vector<Namespace>& getNamespaces() const noexcept { return namespaces; }
    // Null for a keyword that no setting has.
    const Setting* findKeyword(const Name& keyword) const;
    // Null for a prefix the schema does not declare.
    const Zelk::String* findNamespace(std::string_view prefix) const;

    // Splits "prefix:local" at its first colon; a name without one has an empty prefix. False
    // for an empty name and for one with nothing before or after its colon.
    static bool splitQualifiedName(std::string_view name, std::string_view& prefix,
                                   std::string_view& localName);

private:
    class Compiler;
    template <class T, class... Args>
    friend Zelk::SmartPtr<T> Zelk::makeCounted(Args&&... args);

    PrintSchema() = default;

    Zelk::Vector<Namespace> namespaces;
    Zelk::Vector<Setting> settings;
};
