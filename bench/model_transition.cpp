// The settings model answering transitions, beside a bare std::map taking the same pairs in
// the same run: a transition of seven settings sent and notified to a connected slot per
// setting, and a post queue of 100 such transitions run after the notification that posted
// them. No plug-in and no transcript take part.

#include "TimeKeeper.h"
#include "zelk/SignalTarget.h"
#include "zelk/SmartPtr.h"
#include "zelk/State/Transition.h"
#include "zelk/driver/Model.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using Zelk::SmartPtr;
using Zelk::Value;
using Zelk::State::Transition;

namespace {

const std::array<const char*, 7> settings = {"WatermarkSel", "Watermark",    "FirstPageOnly",
                                             "OverlaySel",   "OverlayImage", "OverlayStatus",
                                             "HSPSel"};
constexpr int queued = 100;

// Two transitions that set every setting to another value, so that each send notifies all
// seven.
std::array<SmartPtr<Transition>, 2> alternatingTransitions() {
    std::array<SmartPtr<Transition>, 2> made;
    for (int which = 0; which < 2; ++which) {
        made[which] = SmartPtr<Transition>(new Transition);
        for (const char* setting : settings)
            made[which]->add(setting, Value(which == 0 ? "WM_5F3A1A2B" : "None"));
    }
    return made;
}

// A slot per setting that reads the value, as a plug-in's handler does; one more setting
// posts the queue when it is notified.
class Listener : public Zelk::SignalTarget {
public:
    explicit Listener(Model& model)
        : model(model) {
        for (const char* setting : settings)
            model.getSelectionSignal(setting).connect(this, &Listener::onSelection);
        model.getSelectionSignal("Trigger").connect(this, &Listener::onTrigger);
    }

    void onSelection(ModelSelectionChange& change) { seen += change.getValue().getText().size(); }
    void onTrigger(ModelSelectionChange&) {
        for (int i = 0; i < queued; ++i)
            model.post(transitions[i % 2]);
    }

    Model& model;
    std::array<SmartPtr<Transition>, 2> transitions = alternatingTransitions();
    std::size_t seen = 0;
};

void BM_BareMapSevenPairs(benchmark::State& state) {
    const auto transitions = alternatingTransitions();
    std::map<std::string, std::string> values;
    int which = 0;
    for (auto _ : state) {
        for (const Transition::Change& change : transitions[which]->getChanges())
            values[std::string(change.setting.c_str())] = change.value.getText().c_str();
        which ^= 1;
        benchmark::DoNotOptimize(values);
    }
}

void BM_SendSevenSettings(benchmark::State& state) {
    SmartPtr<Model> model(new Model);
    Listener listener(*model);
    int which = 0;
    for (auto _ : state) {
        model->send(listener.transitions[which], false, true);
        which ^= 1;
    }
    benchmark::DoNotOptimize(listener.seen);
}

void BM_BareMapHundredTransitions(benchmark::State& state) {
    const auto transitions = alternatingTransitions();
    std::map<std::string, std::string> values;
    for (auto _ : state) {
        for (int i = 0; i < queued; ++i)
            for (const Transition::Change& change : transitions[i % 2]->getChanges())
                values[std::string(change.setting.c_str())] = change.value.getText().c_str();
        benchmark::DoNotOptimize(values);
    }
}

void BM_DrainHundredPosts(benchmark::State& state) {
    SmartPtr<Model> model(new Model);
    Listener listener(*model);
    SmartPtr<Transition> trigger(new Transition);
    trigger->add("Trigger", Value("On"));
    for (auto _ : state)
        model->send(trigger, true, true);
    benchmark::DoNotOptimize(listener.seen);
}

BENCHMARK(BM_BareMapSevenPairs);
BENCHMARK(BM_SendSevenSettings);
BENCHMARK(BM_BareMapHundredTransitions);
BENCHMARK(BM_DrainHundredPosts);

} // namespace

int main(int argc, char** argv) {
    if (!Bench::initialize(argc, argv))
        return 1;
    Bench::TimeKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    const auto line = [&](const char* what, const char* model, const char* bare, int per) {
        const double modelTime = keeper.get(model);
        const double bareTime = keeper.get(bare);
        if (modelTime <= 0 || bareTime <= 0)
            return;
        std::printf("%s: %.0f ns per transition, %.1f times the bare map\n", what, modelTime / per,
                    modelTime / bareTime);
        Bench::figure((std::string("model transition: ") + what + " / bare map").c_str(),
                      modelTime / bareTime);
    };
    line("send of 7 settings, each notified", "BM_SendSevenSettings", "BM_BareMapSevenPairs", 1);
    line("post queue of 100 transitions of 7 settings", "BM_DrainHundredPosts",
         "BM_BareMapHundredTransitions", queued);
    benchmark::Shutdown();
    return 0;
}
