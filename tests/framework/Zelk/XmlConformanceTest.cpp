// The guarded XML reader against the W3C XML conformance suite, which the build fetches at a
// pinned version. Every malformed document must be refused; every well-formed one must be read
// as the suite reads it, unless a rule of the reader refuses it on purpose, and then it must be
// refused for that rule. The rules are stated here once and apply to every document, so that no
// list of files can drift from what the reader does.

#include "Zelk/Xml.h"
#include "zelk/Exception.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string suiteRoot = EFFECT_XMLCONF_ROOT;

struct SuiteTest {
    std::string id;
    std::string type;
    std::string path;
    // The suite's canonical form of the document, empty when it gives none.
    std::string output;
};

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool contains(const std::string& list, const std::string& word) {
    std::istringstream words(list);
    std::string w;
    while (words >> w)
        if (w == word)
            return true;
    return false;
}

// The reader is a processor of XML 1.0, fifth edition, without namespaces: tests written for
// XML 1.1, for the namespace rules or for earlier editions' name rules do not apply, nor do
// the errors a processor may choose not to report.
bool applies(const pugi::xml_node& test) {
    const std::string recommendation = test.attribute("RECOMMENDATION").as_string("XML1.0");
    const std::string version = test.attribute("VERSION").as_string();
    const std::string editions = test.attribute("EDITION").as_string();
    const std::string type = test.attribute("TYPE").as_string();
    // The namespace tests' documents are well-formed XML 1.0 all the same; their malformed ones
    // break only the namespace rules.
    const bool namespaces = recommendation.rfind("NS1.0", 0) == 0;
    if (recommendation.rfind("XML1.0", 0) != 0 && !(namespaces && type != "not-wf"))
        return false;
    if (!version.empty() && !contains(version, "1.0"))
        return false;
    if (!editions.empty() && !contains(editions, "5"))
        return false;
    return type != "error";
}

// The catalogue with every test in one file; each test's URI is relative to the xml:base of
// the test cases around it.
std::vector<SuiteTest> loadCatalogue() {
    const std::string path = suiteRoot + "/cleaned/xmlconf-flattened.xml";
    pugi::xml_document catalogue;
    const pugi::xml_parse_result result = catalogue.load_file(path.c_str());
    if (!result)
        throw std::runtime_error(path + ": " + result.description());
    struct Collector : pugi::xml_tree_walker {
        bool for_each(pugi::xml_node& test) override {
            if (std::string(test.name()) != "TEST" || !applies(test))
                return true;
            std::string base;
            for (pugi::xml_node up = test.parent(); up; up = up.parent())
                base = up.attribute("xml:base").as_string() + base;
            const std::string folder = suiteRoot + "/xmlconf/" + base;
            const std::string output = test.attribute("OUTPUT").as_string();
            tests.push_back({test.attribute("ID").as_string(), test.attribute("TYPE").as_string(),
                             folder + test.attribute("URI").as_string(),
                             output.empty() ? std::string() : folder + output});
            return true;
        }
        std::vector<SuiteTest> tests;
    } collector;
    catalogue.traverse(collector);
    return collector.tests;
}

const std::vector<SuiteTest>& catalogue() {
    static const std::vector<SuiteTest> tests = loadCatalogue();
    return tests;
}

// ---- The reader's rules ---------------------------------------------------------------------

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The encoding a document declares, empty when it declares none.
std::string declaredEncoding(const std::string& bytes) {
    const std::size_t start = bytes.rfind("<?xml", 3);
    if (start == std::string::npos)
        return std::string();
    const std::size_t end = bytes.find("?>", start);
    const std::string declaration = bytes.substr(start, end - start);
    const std::size_t at = declaration.find("encoding");
    if (at == std::string::npos)
        return std::string();
    const std::size_t open = declaration.find_first_of("\"'", at);
    if (open == std::string::npos)
        return std::string();
    const std::size_t close = declaration.find(declaration[open], open + 1);
    return declaration.substr(open + 1, close - open - 1);
}

// Why the reader refuses a well-formed document on purpose, as the part of its message that
// says so; empty when it must read the document.
std::string ruleRefusing(const std::string& bytes) {
    // A document type declaration may define entities, which the reader never expands. It
    // stands in the prolog, among comments, instructions and blanks.
    std::size_t at = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    for (;;) {
        at = bytes.find_first_not_of(" \t\r\n", at);
        if (at == std::string::npos)
            break;
        const std::string close = bytes.compare(at, 4, "<!--") == 0 ? "-->"
                                  : bytes.compare(at, 2, "<?") == 0 ? "?>"
                                                                    : "";
        if (close.empty())
            break;
        at = bytes.find(close, at + 2);
        if (at == std::string::npos)
            break;
        at += close.size();
    }
    if (at != std::string::npos && bytes.compare(at, 9, "<!DOCTYPE") == 0)
        return "document type";
    // Only UTF-8 and the two single-byte encodings of Western European text are read.
    const bool sixteenBits =
        bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0' ||
                              bytes.rfind("\xFE\xFF", 0) == 0 || bytes.rfind("\xFF\xFE", 0) == 0);
    const std::string encoding = lower(declaredEncoding(bytes));
    if (sixteenBits || (!encoding.empty() && encoding != "utf-8" && encoding != "iso-8859-1" &&
                        encoding != "windows-1252"))
        return "encoding";
    return std::string();
}

// ---- Canonical forms ------------------------------------------------------------------------

// Writes a document in the suite's canonical form: no declaration, attributes sorted, texts and
// values with the canonical escapes.
class CanonicalWriter {
public:
    void open(const std::string& name,
              std::vector<std::pair<std::string, std::string>> attributes) {
        flush();
        std::sort(attributes.begin(), attributes.end());
        out += "<" + name;
        for (const auto& [attribute, value] : attributes)
            out += " " + attribute + "=\"" + escape(value) + "\"";
        out += ">";
    }
    void close(const std::string& name) {
        flush();
        out += "</" + name + ">";
    }
    void text(const std::string& value) { pending += value; }

    std::string result() {
        flush();
        return out;
    }

private:
    void flush() {
        out += escape(pending);
        pending.clear();
    }

    static std::string escape(const std::string& text) {
        std::string escaped;
        for (char c : text) {
            switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\t':
                escaped += "&#9;";
                break;
            case '\n':
                escaped += "&#10;";
                break;
            case '\r':
                escaped += "&#13;";
                break;
            default:
                escaped += c;
            }
        }
        return escaped;
    }

    std::string out;
    std::string pending;
};

// The canonical form of what the reader hands its users, taken from the walk they see.
class CanonicalVisitor : public Zelk::Xml::Visitor {
public:
    void enterElement(const pugi::xml_node& element, std::size_t,
                      const Zelk::Vector<Zelk::Xml::Attribute>& attributes) override {
        std::vector<std::pair<std::string, std::string>> list;
        for (const Zelk::Xml::Attribute& a : attributes)
            list.emplace_back(std::string(a.name), std::string(a.value));
        writer.open(element.name(), std::move(list));
    }
    void leaveElement(const pugi::xml_node& element) override { writer.close(element.name()); }
    void text(const pugi::xml_node& text) override { writer.text(text.value()); }

    CanonicalWriter writer;
};

// ---- The verdicts ---------------------------------------------------------------------------

// What the reader made of a document: refused with a message, or read into a canonical form.
struct Reading {
    bool refused = false;
    std::string message;
    std::string canonical;
};

Reading read(const std::string& bytes, const std::string& source) {
    Reading reading;
    pugi::xml_document document;
    CanonicalVisitor visitor;
    try {
        Zelk::Xml::parse(bytes, source, document, Zelk::Xml::Limits(), &visitor);
        reading.canonical = visitor.writer.result();
    } catch (const Zelk::FormatError& error) {
        reading.refused = true;
        reading.message = error.what();
    }
    return reading;
}

std::string report(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults)
        text += "\n  " + fault;
    return text;
}

TEST(XmlConformance, RefusesEveryMalformedDocument) {
    std::vector<std::string> faults;
    std::size_t documents = 0;
    for (const SuiteTest& test : catalogue()) {
        if (test.type != "not-wf")
            continue;
        ++documents;
        const std::optional<std::string> bytes = readFile(test.path);
        if (!bytes) {
            faults.push_back(test.id + ": cannot read " + test.path);
            continue;
        }
        if (!read(*bytes, test.id).refused)
            faults.push_back(test.id + ": accepted " + test.path);
    }
    EXPECT_GT(documents, 0u) << "the catalogue lists no malformed document";
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << documents << report(faults);
}

TEST(XmlConformance, ReadsEveryWellFormedDocumentOrRefusesItByRule) {
    std::vector<std::string> faults;
    std::size_t read_ = 0;
    std::size_t refusedByRule = 0;
    for (const SuiteTest& test : catalogue()) {
        if (test.type != "valid" && test.type != "invalid")
            continue;
        const std::optional<std::string> bytes = readFile(test.path);
        if (!bytes) {
            faults.push_back(test.id + ": cannot read " + test.path);
            continue;
        }
        const Reading reading = read(*bytes, test.id);
        const std::string rule = ruleRefusing(*bytes);
        if (!rule.empty()) {
            ++refusedByRule;
            if (!reading.refused)
                faults.push_back(test.id + ": accepted, though its " + rule + " is refused");
            else if (reading.message.find(rule) == std::string::npos)
                faults.push_back(test.id + ": refused for another reason than its " + rule + ": " +
                                 reading.message);
            continue;
        }
        ++read_;
        if (reading.refused)
            faults.push_back(test.id + ": refused: " + reading.message);
    }
    EXPECT_GT(read_, 0u) << "the catalogue lists no document the reader may read";
    EXPECT_GT(refusedByRule, 0u) << "the catalogue lists no document refused by rule";
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << read_ + refusedByRule
                                << report(faults);
}

// A document in canonical form as the reader gives it: without its processing instructions,
// and without the blanks that stand alone between two tags (canonical form writes every other
// blank but the space as a reference).
std::string asTheReaderGivesIt(std::string text) {
    for (std::size_t at = text.find("<?"); at != std::string::npos; at = text.find("<?", at))
        text.erase(at, text.find("?>", at) + 2 - at);
    std::string given;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        const std::string before = text.substr(at, open - at);
        if (at == 0 || before.find_first_not_of(' ') != std::string::npos)
            given += before;
        if (open == std::string::npos)
            break;
        const std::size_t close = text.find('>', open);
        given += text.substr(open, close + 1 - open);
        at = close + 1;
    }
    return given;
}

// The suite's expected outputs are documents in canonical form, which reads back into itself:
// so every text, value and reference of them is read as written.
TEST(XmlConformance, ReadsEveryCanonicalOutputOfTheSuiteIntoItself) {
    std::vector<std::string> faults;
    std::size_t outputs = 0;
    for (const SuiteTest& test : catalogue()) {
        if (test.output.empty())
            continue;
        ++outputs;
        const std::optional<std::string> bytes = readFile(test.output);
        if (!bytes) {
            faults.push_back(test.id + ": cannot read " + test.output);
            continue;
        }
        const Reading reading = read(*bytes, test.output);
        const std::string rule = ruleRefusing(*bytes);
        if (!rule.empty()) {
            if (!reading.refused || reading.message.find(rule) == std::string::npos)
                faults.push_back(test.id + ": its output was not refused for its " + rule);
            continue;
        }
        const std::string expected = asTheReaderGivesIt(*bytes);
        if (reading.refused)
            faults.push_back(test.id + ": refused its output: " + reading.message);
        else if (reading.canonical != expected)
            faults.push_back(test.id + ": read its output\n    " + expected + "\n  as\n    " +
                             reading.canonical);
    }
    EXPECT_GT(outputs, 0u) << "the catalogue gives no expected output";
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << outputs << report(faults);
}

} // namespace
