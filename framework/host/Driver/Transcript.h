#pragma once

#include "XUL/ScriptedUser.h"
#include "zelk/Export.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"

#include <cstddef>

// The host's record of what happened, one text line per event, in order (docs/host.md gives
// the lines). Lines written while modal pages run are indented by two blanks per page, as the
// scripted user indents its own log, which the transcript takes in at every write.
class ZELK_HOST_API Transcript {
public:
    Transcript() = default;
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    // The scripted user whose log of modal pages joins the transcript.
    void follow(Zelk::SmartPtr<Zelk::XUL::ScriptedUser> user);

    void write(const Zelk::String& line);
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
    Zelk::Vector<Zelk::String> lines;
    std::size_t taken = 0;
};
