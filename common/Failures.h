#pragma once

// The one way the plug-in tells the user what a handler could not do.

#include "zelk/Exception.h"
#include "zelk/SmartPtr.h"
#include "zelk/String.h"
#include "zelk/XUL/ErrorReporter.h"
#include "zelk/XUL/GUI.h"

#include <new>

// Through the GUI's error reporter; nothing for an empty message, an empty GUI (a run
// without the tab) or a GUI without a reporter.
inline void reportFailure(const Zelk::SmartPtr<Zelk::XUL::GUI>& gui, const Zelk::String& message) {
    if (!gui || message.empty())
        return;
    Zelk::SmartPtr<Zelk::XUL::ErrorReporter> reporter = gui->getErrorReporter();
    if (reporter)
        reporter->report(message);
}

// The cause of a handler's failure as the user reads it after the handler's own words.
inline Zelk::String describeFailure(const Zelk::Exception& error) {
    return Zelk::String(error.what());
}

inline Zelk::String describeFailure(const std::bad_alloc&) {
    return "not enough memory";
}
