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

void Transcript::write(const Zelk::String& line) {
    sync();
    Zelk::String indented(static_cast<std::size_t>(user ? user->getDepth() : 0) * 2, ' ');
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
        lines.push_back(log.substr(logRead, end - logRead));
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
