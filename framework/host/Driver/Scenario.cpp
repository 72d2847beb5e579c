#include "Driver/Scenario.h"

#include "Driver/ScenarioError.h"
#include "zelk/Exception.h"
#include "zelk/Services/FileBackingStoreIO.h"

#include <string>

using Zelk::String;
using Zelk::Vector;

namespace {

// Scenario files are small; a larger file is a mistake.
constexpr std::size_t maxBytes = 4 * 1024 * 1024;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

class LineReader {
public:
    LineReader(const Scenario& scenario, int line)
        : scenario(scenario)
        , line(line) {}

    Vector<String> words(std::string_view text) const {
        Vector<String> found;
        std::size_t at = 0;
        for (;;) {
            while (at < text.size() && isBlank(text[at]))
                ++at;
            if (at == text.size())
                return found;
            if (text[at] == '"') {
                found.push_back(quoted(text, at));
                continue;
            }
            const std::size_t start = at;
            while (at < text.size() && !isBlank(text[at]) && text[at] != '"')
                ++at;
            if (at < text.size() && text[at] == '"')
                fail("a quote inside a word; put the whole argument in quotes");
            found.push_back(String(text.substr(start, at - start)));
        }
    }

private:
    String quoted(std::string_view text, std::size_t& at) const {
        String word;
        ++at;
        while (at < text.size() && text[at] != '"') {
            if (text[at] != '\\') {
                word.push_back(text[at++]);
                continue;
            }
            if (++at == text.size())
                break;
            switch (text[at++]) {
            case '"':
                word.push_back('"');
                break;
            case '\\':
                word.push_back('\\');
                break;
            case 'n':
                word.push_back('\n');
                break;
            case 'r':
                word.push_back('\r');
                break;
            case 't':
                word.push_back('\t');
                break;
            default:
                fail(String("the escape \\") + text[at - 1] +
                     " is unknown (\\\" \\\\ \\n \\r \\t)");
            }
        }
        if (at == text.size())
            fail("the quote is not closed");
        ++at;
        if (at < text.size() && !isBlank(text[at]))
            fail("a quoted argument must be followed by a blank");
        return word;
    }

    [[noreturn]] void fail(const String& cause) const {
        throw ScenarioError(scenario.where(line) + cause);
    }

    const Scenario& scenario;
    int line;
};

} // namespace

Scenario Scenario::read(const Zelk::File& file) {
    // Named as the system spells the path, which is how it was given.
    const String name = file.getNativePath();
    if (!file.exists())
        throw ScenarioError(name + ": there is no such file");
    String text;
    try {
        text = Zelk::Services::FileBackingStoreIO(file, true).read(maxBytes);
    } catch (const Zelk::Exception& error) {
        throw ScenarioError(name + ": " + error.what());
    }
    return parse(std::string_view(text.data(), text.size()), name, file.getParent());
}

Scenario Scenario::parse(std::string_view text, const String& name, const Zelk::File& folder) {
    Scenario scenario;
    scenario.name = name;
    scenario.folder = folder;
    Command* block = nullptr;
    int line = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        ++line;
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view content = text.substr(at, end - at);
        at = end + 1;
        const std::size_t first = content.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || content[first] == '#')
            continue;
        Vector<String> words = LineReader(scenario, line).words(content);
        Command command;
        command.line = line;
        command.name = words.front();
        command.arguments.assign(words.begin() + 1, words.end());
        if (command.name == "end") {
            if (!block)
                throw ScenarioError(scenario.where(line) + "\"end\" without a page block");
            if (!command.arguments.empty())
                throw ScenarioError(scenario.where(line) + "\"end\" takes no argument");
            block = nullptr;
            continue;
        }
        if (command.name == "page" && block)
            throw ScenarioError(scenario.where(line) +
                                "a page block inside the page block of line " +
                                String(std::to_string(block->line).c_str()) +
                                " (queue the answers one after the other instead)");
        Vector<Command>& into = block ? block->block : scenario.commands;
        into.push_back(std::move(command));
        if (into.back().name == "page")
            block = &into.back();
    }
    if (block)
        throw ScenarioError(scenario.where(block->line) + "the page block has no \"end\"");
    return scenario;
}

String Scenario::where(int line) const {
    return name + ":" + std::to_string(line).c_str() + ": ";
}
