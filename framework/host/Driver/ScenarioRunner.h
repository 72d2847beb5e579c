#pragma once

#include "Driver/Scenario.h"
#include "zelk/Export.h"
#include "zelk/File.h"
#include "zelk/String.h"

#include <iosfwd>

// Runs a scenario on a fresh headless host and reports what happened (docs/scenarios.md):
// every command is checked before the first one runs, then they run in order. A user or
// overlay folder that the scenario does not give is a temporary folder, removed afterwards.
//
// The report has the sections transcript, settings, properties, features and errors, and with
// `showState` the state of every control of the tab's pages. Paths of the folders in it read
// <user-folder>, <overlay-folder> and <scenario-folder>, so that a report is the same on every
// machine.
class ZELK_HOST_API ScenarioRunner {
public:
    enum Status { passed = 0, failedChecks = 1, scenarioError = 2 };

    struct Options {
        bool showState = false;
        // Where "load NAME" looks for NAME plus the module suffix, in this order.
        Zelk::Vector<Zelk::File> moduleFolders;
    };

    explicit ScenarioRunner(Options options);

    // Writes the report to `out` (also after a scenario error, as far as the run went) and
    // each message to `messages`: "<file>:<line>: <cause>" for the error that stopped the
    // run, one line per failed expectation and per modal answer that no page used.
    int run(const Scenario& scenario, std::ostream& out, std::ostream& messages) const;
    // Reads the file first; a file that cannot be read or parsed is a scenario error.
    int runFile(const Zelk::File& file, std::ostream& out, std::ostream& messages) const;

private:
    Options options;
};
