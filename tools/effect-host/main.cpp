// effect-host: runs a scenario through the headless host and prints what happened
// (docs/scenarios.md).
//
//     effect-host [--state] [--modules FOLDER]... SCENARIO
//
// Exit status: 0 when the scenario ran and every expectation held, 1 when an expectation
// failed or a modal answer was not used, 2 for a scenario that cannot run as written (the
// message names the file and the line) or a bad command line.

#include "Driver/ScenarioRunner.h"
#include "zelk/File.h"

#include <cstring>
#include <iostream>

namespace {

int usage() {
    std::cerr << "usage: effect-host [--state] [--modules FOLDER]... SCENARIO\n";
    return ScenarioRunner::scenarioError;
}

} // namespace

int main(int argc, char** argv) {
    ScenarioRunner::Options options;
    const char* scenario = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--state") == 0) {
            options.showState = true;
        } else if (std::strcmp(argv[i], "--modules") == 0 && i + 1 < argc) {
            options.moduleFolders.push_back(Zelk::File(argv[++i]));
        } else if (argv[i][0] == '-' || scenario) {
            return usage();
        } else {
            scenario = argv[i];
        }
    }
    if (!scenario)
        return usage();
        // The modules that this build makes come after the folders given.
#if defined(EFFECT_PLUGIN_MODULE_DIR)
    options.moduleFolders.push_back(Zelk::File(EFFECT_PLUGIN_MODULE_DIR));
#endif
#if defined(EFFECT_DEMO_MODULE_DIR)
    options.moduleFolders.push_back(Zelk::File(EFFECT_DEMO_MODULE_DIR));
#endif
    return ScenarioRunner(options).runFile(Zelk::File(scenario), std::cout, std::cerr);
}
