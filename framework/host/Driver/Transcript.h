#pragma once

#include "XUL/ScriptedUser.h"
#include "zelk/Export.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"

#include <cstddef>

// The host's record of what happened, one text line per event, in order (docs/host.md gives
// the lines). What an action causes stands under its line, indented by two blanks per level:
// a line written while a Nest lives is one level deeper, and so is every line written while
// modal pages run, by page, as the scripted user indents its own log, which the transcript
// takes in at every write.
class ZELK_HOST_API Transcript {
public:
    // While it lives, lines are one level deeper: those of the action (or step) whose line
    // was written just before it was made.
    class ZELK_HOST_API Nest {
    public:
        explicit Nest(Transcript& transcript);
        ~Nest();
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;

    private:
        Transcript& transcript;
    };

    Transcript() = default;
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    // The scripted user whose log of modal pages joins the transcript.
    void follow(Zelk::SmartPtr<Zelk::XUL::ScriptedUser> user);

    // `deeper` adds levels for this line only (a send inside a notification, say).
    void write(const Zelk::String& line, int deeper = 0);
    // Takes in what the scripted user logged since the last write.
    void sync();

    const Zelk::Vector<Zelk::String>& getLines();
    // The lines since the last take, each ending in a line feed; the transcript keeps them.
    Zelk::String take();
    // Every line, each ending in a line feed.
    Zelk::String getText();

private:
    Zelk::SmartPtr<Zelk::XUL::ScriptedUser> user;
    // How much of the user's log is in already.
    std::size_t logRead = 0;
    // Nests alive.
    int nesting = 0;
    Zelk::Vector<Zelk::String> lines;
    std::size_t taken = 0;
};
