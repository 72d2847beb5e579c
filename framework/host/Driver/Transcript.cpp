#include "Driver/Transcript.h"

#include <utility>

namespace {

Zelk::String joined(const Zelk::Vector<Zelk::String>& lines, std::size_t from) {
    Zelk::String text;
    for (std::size_t i = from; i < lines.size(); ++i) {
        text += lines[i];
        text.push_back('\n');
    }
    return text;
}

} // namespace

void Transcript::follow(Zelk::SmartPtr<Zelk::XUL::ScriptedUser> user) {
    sync();
    this->user = std::move(user);
    logRead = this->user ? this->user->getLog().size() : 0;
}

Transcript::Nest::Nest(Transcript& transcript)
    : transcript(transcript) {
    // The user's lines so far were logged at the old level.
    transcript.sync();
    ++transcript.nesting;
}

Transcript::Nest::~Nest() {
    // Losing a line of the log is better than ending the program in an unwinding.
    try {
        transcript.sync();
    } catch (...) {
    }
    --transcript.nesting;
}

void Transcript::write(const Zelk::String& line, int deeper) {
    sync();
    const int depth = (user ? user->getDepth() : 0) + nesting + deeper;
    Zelk::String indented(static_cast<std::size_t>(depth) * 2, ' ');
    indented += line;
    lines.push_back(std::move(indented));
}

void Transcript::sync() {
    if (!user)
        return;
    const Zelk::String& log = user->getLog();
    // A reset of the user empties its log.
    if (log.size() < logRead)
        logRead = 0;
    while (logRead < log.size()) {
        std::size_t end = log.find('\n', logRead);
        if (end == Zelk::String::npos)
            end = log.size();
        // The log indents by page; the transcript adds the actions' levels.
        Zelk::String indented(static_cast<std::size_t>(nesting) * 2, ' ');
        indented += log.substr(logRead, end - logRead);
        lines.push_back(std::move(indented));
        logRead = end + 1;
    }
}

const Zelk::Vector<Zelk::String>& Transcript::getLines() {
    sync();
    return lines;
}

Zelk::String Transcript::take() {
    sync();
    Zelk::String text = joined(lines, taken);
    taken = lines.size();
    return text;
}

Zelk::String Transcript::getText() {
    sync();
    return joined(lines, 0);
}
