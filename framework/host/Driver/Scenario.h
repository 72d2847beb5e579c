#pragma once

#include "zelk/Export.h"
#include "zelk/File.h"
#include "zelk/String.h"

#include <string_view>

// A scenario file read into lines of words (docs/scenarios.md). A line is a command and its
// arguments, separated by blanks; an argument in double quotes may hold blanks and the escapes
// \" \\ \n \r \t, and "" is the empty text. Lines whose first character other than a blank is
// "#" are comments. "page URL" opens a block of the commands that answer that modal page; it
// ends at a line "end".
//
// Reading checks only this shape; which commands exist and what they take is the runner's.
class ZELK_HOST_API Scenario {
public:
    struct Command {
        int line = 0;
        Zelk::String name;
        Zelk::Vector<Zelk::String> arguments;
        // The commands of a page block.
        Zelk::Vector<Command> block;
    };

    // Throws ScenarioError "<file>:<line>: <cause>" for a file that cannot be read, an
    // unclosed quote, an unknown escape, a block that is not closed, an "end" without a
    // block and a block inside a block.
    static Scenario read(const Zelk::File& file);
    // `name` names the text in messages; `folder` is where relative paths start.
    static Scenario parse(std::string_view text, const Zelk::String& name,
                          const Zelk::File& folder);

    const Zelk::String& getName() const noexcept { return name; }
    const Zelk::File& getFolder() const noexcept { return folder; }
    const Zelk::Vector<Command>& getCommands() const noexcept { return commands; }

    // "<file>:<line>: ", the start of every message about that line.
    Zelk::String where(int line) const;

private:
    Zelk::String name;
    Zelk::File folder;
    Zelk::Vector<Command> commands;
};
