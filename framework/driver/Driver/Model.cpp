#include "zelk/driver/Model.h"

#include "zelk/Exception.h"

#include <deque>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

using Zelk::Exception;
using Zelk::Property;
using Zelk::Signal;
using Zelk::SmartPtr;
using Zelk::String;
using Zelk::Value;
using Zelk::Vector;
using Zelk::State::Transition;

namespace {

using Changes = Vector<Transition::Change>;

// Counts one running activity for as long as it lives, whichever way it ends.
class Count {
public:
    explicit Count(int& counter) noexcept
        : counter(counter) {
        ++counter;
    }
    ~Count() { --counter; }
    Count(const Count&) = delete;
    Count& operator=(const Count&) = delete;

private:
    int& counter;
};

const char* word(bool flag) {
    return flag ? "true" : "false";
}

// "what A=\"1\" B=\"2\"", or the word alone for an empty transition.
String line(const char* what, const Changes& changes) {
    String text(what);
    if (!changes.empty())
        text += " " + Transition::describe(changes);
    return text;
}

String line(const String& what, const SmartPtr<Transition>& transition) {
    if (!transition)
        return what + " (no transition)";
    return line(what.c_str(), transition->getChanges());
}

// A setting that a send names: its value before the send and whether it still had to be
// notified then.
struct Named {
    String setting;
    Value before;
    bool unannounced;
};

// Raises the signal of `key`, if anyone asked for it, counting a notification meanwhile.
template <class Signals, class Change>
void raiseIn(Signals& signals, const String& key, Change& change, int& notifying) {
    const auto found = signals.find(key);
    if (found == signals.end())
        return;
    // The map may grow while the signal runs; the signal itself stays where it is.
    auto* signal = found->second.get();
    Count counting(notifying);
    signal->raise(change);
}

bool names(const Vector<Named>& named, const String& setting) {
    for (const Named& entry : named)
        if (entry.setting == setting)
            return true;
    return false;
}

} // namespace

struct Model::State {
    struct EnableState {
        String feature;
        Value option;
        bool enabled;
        bool announced;
    };

    Property settings;
    std::unordered_set<String> unannounced;
    std::unordered_map<String, std::unique_ptr<Signal<ModelSelectionChange&>>> selectionSignals;
    std::unordered_map<String, std::unique_ptr<Signal<ModelEnableChange&>>> enableSignals;
    std::map<std::pair<String, String>, bool> allowed;
    Vector<EnableState> enableStates;
    Property properties;
    std::deque<Changes> queue;
    // Sends, notifications and announcements under way.
    int active = 0;
    int notifying = 0;
    int nesting = 0;
    bool draining = false;
    Observer observer;

    // Most sends come after everything was heard: then there is nothing to look up.
    bool isUnannounced(const String& setting) const {
        return !unannounced.empty() && unannounced.count(setting) != 0;
    }

    EnableState* findEnableState(const String& feature, const Value& option) {
        for (EnableState& entry : enableStates)
            if (entry.feature == feature && entry.option == option)
                return &entry;
        return nullptr;
    }
};

Model::Model()
    : state(std::make_unique<State>()) {}

Model::~Model() = default;

// The line is made only when someone listens.
template <class Line>
void Model::report(Line&& line) const {
    if (state->observer)
        state->observer(line());
}

// ---- What the plug-in reads

Value Model::getValue(const String& setting) const {
    return state->settings.get(std::string_view(setting)).getValue();
}

bool Model::isAllowed(const String& feature, const String& option) const {
    const auto found = state->allowed.find(std::make_pair(feature, option));
    return found != state->allowed.end() && found->second;
}

Signal<ModelEnableChange&>& Model::getEnableSignal(const String& feature) {
    auto& signal = state->enableSignals[feature];
    if (!signal)
        signal = std::make_unique<Signal<ModelEnableChange&>>();
    return *signal;
}

Signal<ModelSelectionChange&>& Model::getSelectionSignal(const String& feature) {
    auto& signal = state->selectionSignals[feature];
    if (!signal)
        signal = std::make_unique<Signal<ModelSelectionChange&>>();
    return *signal;
}

Property& Model::getProperties() {
    return state->properties;
}

// ---- Sends and posts

void Model::send(SmartPtr<Transition> transition, bool notifyAll, bool notify) {
    report([&] {
        return line(String("send(") + word(notifyAll) + ", " + word(notify) + ")", transition);
    });
    if (!transition)
        return;
    runActivity([&] { apply(transition->getChanges(), notifyAll, notify); });
}

void Model::post(SmartPtr<Transition> transition) {
    report([&] { return line("post", transition); });
    if (!transition)
        return;
    state->queue.push_back(transition->getChanges());
    if (!isBusy())
        runQueue();
}

bool Model::isBusy() const noexcept {
    return state->active > 0 || state->draining;
}

bool Model::isNotifying() const noexcept {
    return state->notifying > 0;
}

int Model::getNotifyingDepth() const noexcept {
    return state->notifying;
}

std::size_t Model::getPendingCount() const noexcept {
    return state->queue.size();
}

template <class Action>
void Model::runActivity(Action&& action) {
    {
        Count running(state->active);
        try {
            action();
        } catch (...) {
            if (state->active == 1 && !state->draining)
                dropQueue();
            throw;
        }
    }
    if (!isBusy())
        runQueue();
}

void Model::apply(const Changes& changes, bool notifyAll, bool notify) {
    if (state->nesting >= maxNesting)
        throw Exception("a transition was sent inside " + std::to_string(maxNesting) +
                        " nested notifications: a notification handler keeps answering its own "
                        "notifications");
    Count nested(state->nesting);

    // The names are copied: a handler may change the transition while it is notified.
    Vector<Named> named;
    named.reserve(changes.size());
    for (const Transition::Change& change : changes) {
        if (!names(named, change.setting))
            named.push_back(Named{change.setting, getValue(change.setting),
                                  state->isUnannounced(change.setting)});
        state->settings[std::string_view(change.setting)] = change.value;
    }
    if (!notify) {
        for (const Named& entry : named)
            state->unannounced.insert(entry.setting);
        return;
    }
    Vector<const String*> changed;
    changed.reserve(named.size());
    for (const Named& entry : named)
        if (notifyAll || entry.unannounced || !(getValue(entry.setting) == entry.before))
            changed.push_back(&entry.setting);
    for (const String* setting : changed) {
        if (!state->unannounced.empty())
            state->unannounced.erase(*setting);
        raiseSelection(*setting);
    }
}

void Model::runQueue() {
    if (state->queue.empty())
        return;
    state->draining = true;
    try {
        for (int run = 1; !state->queue.empty(); ++run) {
            if (run > maxQueueRun)
                throw Exception("more than " + std::to_string(maxQueueRun) +
                                " posted transitions ran in a row: notification handlers keep "
                                "posting");
            const Changes changes = std::move(state->queue.front());
            state->queue.pop_front();
            report([&] { return line("run", changes); });
            Count running(state->active);
            apply(changes, false, true);
        }
    } catch (...) {
        state->draining = false;
        dropQueue();
        throw;
    }
    state->draining = false;
}

void Model::dropQueue() {
    while (!state->queue.empty()) {
        const Changes changes = std::move(state->queue.front());
        state->queue.pop_front();
        report([&] { return line("drop", changes); });
    }
}

// ---- Notifications

void Model::raiseSelection(const String& setting) {
    ModelSelectionChange change(setting, getValue(setting));
    report([&] {
        return "notify selection " + Transition::describeChange(setting, change.getValue());
    });
    raiseIn(state->selectionSignals, setting, change, state->notifying);
}

void Model::raiseEnable(const String& feature, const Value& option, bool enabled) {
    ModelEnableChange change(feature, option, enabled);
    report([&] {
        return "notify enable " + feature + " " + Transition::describeChange("option", option) +
               " enabled=" + word(enabled);
    });
    raiseIn(state->enableSignals, feature, change, state->notifying);
}

void Model::announce() {
    runActivity([&] {
        Vector<String> settings;
        for (const Property& child : state->settings)
            if (state->unannounced.count(child.getKey()))
                settings.push_back(child.getKey());
        for (const String& setting : settings) {
            // A handler of an earlier one may have notified it already.
            if (state->unannounced.erase(setting) == 0)
                continue;
            raiseSelection(setting);
        }
        // By index: a handler may add enable states while they are raised.
        for (std::size_t i = 0; i < state->enableStates.size(); ++i) {
            State::EnableState& entry = state->enableStates[i];
            if (entry.announced)
                continue;
            entry.announced = true;
            const State::EnableState copy = entry;
            raiseEnable(copy.feature, copy.option, copy.enabled);
        }
    });
}

void Model::setEnabled(const String& feature, const Value& option, bool enabled) {
    setEnableState(feature, option, enabled);
    state->findEnableState(feature, option)->announced = true;
    runActivity([&] { raiseEnable(feature, option, enabled); });
}

// ---- Configuration

void Model::setValue(const String& setting, const Value& value) {
    state->settings[std::string_view(setting)] = value;
    state->unannounced.insert(setting);
}

const Property& Model::getSettings() const noexcept {
    return state->settings;
}

void Model::setAllowed(const String& feature, const String& option, bool allowed) {
    state->allowed[std::make_pair(feature, option)] = allowed;
}

void Model::setEnableState(const String& feature, const Value& option, bool enabled) {
    if (State::EnableState* entry = state->findEnableState(feature, option)) {
        entry->enabled = enabled;
        entry->announced = false;
        return;
    }
    state->enableStates.push_back(State::EnableState{feature, option, enabled, false});
}

bool Model::isEnabled(const String& feature, const Value& option) const {
    const State::EnableState* entry = state->findEnableState(feature, option);
    return !entry || entry->enabled;
}

void Model::setObserver(Observer observer) {
    state->observer = std::move(observer);
}
