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
#include "zelk/String.h"
#include "zelk/Text.h"

#include <iostream>

namespace {

int usage() {
    std::cerr << "usage: effect-host [--state] [--modules FOLDER]... SCENARIO\n";
    return ScenarioRunner::scenarioError;
}

// The arguments as UTF-8, without the program's name.
int run(const Zelk::Vector<Zelk::String>& args) {
    ScenarioRunner::Options options;
    const Zelk::String* scenario = nullptr;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--state") {
            options.showState = true;
        } else if (args[i] == "--modules" && i + 1 < args.size()) {
            options.moduleFolders.push_back(Zelk::File(args[++i]));
        } else if (args[i].starts_with('-') || scenario) {
            return usage();
        } else {
            scenario = &args[i];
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
    return ScenarioRunner(options).runFile(Zelk::File(*scenario), std::cout, std::cerr);
}

} // namespace

#if defined(_WIN32)
// Windows hands narrow arguments over in the ANSI code page, which cannot hold every name; the
// wide ones hold them all.
int wmain(int argc, wchar_t** argv) {
    Zelk::Vector<Zelk::String> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(Zelk::toNarrow(argv[i]));
    return run(args);
}
#else
int main(int argc, char** argv) {
    Zelk::Vector<Zelk::String> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(Zelk::String(argv[i]));
    return run(args);
}
#endif
