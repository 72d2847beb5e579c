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

// Runs a handler's body at the handler's boundary: a framework exception or a refused
// allocation is told to the user after `what` and goes no further. False when the body
// failed. A report that itself runs out of memory is dropped, never thrown.
template <class Body>
bool containFailure(const Zelk::SmartPtr<Zelk::XUL::GUI>& gui, const char* what, Body&& body) {
    const auto tell = [&](const auto& error) {
        try {
            reportFailure(gui, Zelk::String(what) + ": " + describeFailure(error));
        } catch (const std::bad_alloc&) {
        }
    };
    try {
        body();
        return true;
    } catch (const Zelk::Exception& error) {
        tell(error);
    } catch (const std::bad_alloc& error) {
        tell(error);
    }
    return false;
}
