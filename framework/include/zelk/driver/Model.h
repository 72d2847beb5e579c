#pragma once

#include "zelk/Export.h"
#include "zelk/Property.h"
#include "zelk/RefCount.h"
#include "zelk/Signal.h"
#include "zelk/SmartPtr.h"
#include "zelk/State/Transition.h"
#include "zelk/String.h"
#include "zelk/Value.h"
#include "zelk/driver/ModelEnableChange.h"
#include "zelk/driver/ModelSelectionChange.h"

#include <cstddef>
#include <functional>
#include <memory>

// The job's settings model: setting values, the options the printer allows, the enabled
// state of each feature's options, a property tree the plug-in writes for the host, and the
// notifications that tell the plug-in about changes.
//
// A send applies its pairs in order, then raises the selection signal of each setting it
// names whose value changed, once per setting, in the order of the setting's first pair; with
// `notifyAll` true every setting it names is notified, changed or not. A value that reached
// the model without a notification (setValue, a send with `notify` false) counts as changed
// until it has been notified. A notification carries the value the model holds when it is
// raised, so a handler never sees a value that a nested send has already replaced.
//
// A send made inside a notification is applied and notified at once, before the notification
// that made it returns. A post is queued while the model is busy (a send, a notification or
// the queue is running) and runs at once otherwise. The queue runs in the order of posting
// when the outermost send or notification returns; each queued transition is applied as a
// send with the flags (false, true), and posts made while it is notified join the end of the
// queue.
//
// An exception from a handler ends the notifications of that send and passes to the sender.
// When it leaves the outermost send, the queued posts are dropped (the observer hears of each)
// so that they never run into a later, unrelated action. Sends nested deeper than maxNesting
// and more than maxQueueRun posts run in one go throw Zelk::Exception: a handler that keeps
// answering its own notifications would otherwise never stop.
class ZELK_DRIVER_API Model : public Zelk::RefCount {
public:
    // One line per event, for the host's transcript:
    //   send(false, true) WatermarkSel="1" Watermark="Watermark"
    //   post OverlaySel="None"          run OverlaySel="None"          drop OverlaySel="None"
    //   notify selection WatermarkSel="1"
    //   notify enable HSP option="HSP" enabled=false
    // A send or post of a null transition shows "(no transition)" for its pairs.
    using Observer = std::function<void(const Zelk::String& line)>;

    static constexpr int maxNesting = 64;
    static constexpr int maxQueueRun = 10000;

    Model();
    ~Model() override;

    // An empty value for a setting the model does not hold.
    Zelk::Value getValue(const Zelk::String& setting) const;
    // False for a feature or option that the configuration does not name.
    bool isAllowed(const Zelk::String& feature, const Zelk::String& option) const;
    Zelk::Signal<ModelEnableChange&>& getEnableSignal(const Zelk::String& feature);
    Zelk::Signal<ModelSelectionChange&>& getSelectionSignal(const Zelk::String& feature);
    // Written by the plug-in, read by the host; the model never looks into it.
    Zelk::Property& getProperties();

    // `notify` false applies the pairs without raising anything; the settings then count as
    // changed until they are notified. The plug-in always passes true.
    void send(Zelk::SmartPtr<Zelk::State::Transition> transition, bool notifyAll, bool notify);
    // The pairs are copied when the transition is posted.
    void post(Zelk::SmartPtr<Zelk::State::Transition> transition);
    bool isBusy() const noexcept;
    bool isNotifying() const noexcept;
    // How many notifications are being raised, one inside the other: a send made by a handler
    // happens at depth 1.
    int getNotifyingDepth() const noexcept;
    std::size_t getPendingCount() const noexcept;

    // Configuration by the host; none of these raises a signal.
    void setValue(const Zelk::String& setting, const Zelk::Value& value);
    // Every setting the model holds, in the order each was first set.
    const Zelk::Property& getSettings() const noexcept;
    void setAllowed(const Zelk::String& feature, const Zelk::String& option, bool allowed);
    // Recorded for the next announce.
    void setEnableState(const Zelk::String& feature, const Zelk::Value& option, bool enabled);
    // True for an option whose state was never set.
    bool isEnabled(const Zelk::String& feature, const Zelk::Value& option) const;

    // Tells the listeners what they have not heard yet: the selection signal of every setting
    // that counts as changed, in stored order, then the enable signal of every enable state
    // set since it was last announced, in the order the states were first set.
    void announce();
    // Records the state and raises the feature's enable signal at once.
    void setEnabled(const Zelk::String& feature, const Zelk::Value& option, bool enabled);

    void setObserver(Observer observer);

private:
    struct State;

    template <class Action>
    void runActivity(Action&& action);
    void apply(const Zelk::Vector<Zelk::State::Transition::Change>& changes, bool notifyAll,
               bool notify);
    void runQueue();
    void dropQueue();
    void raiseSelection(const Zelk::String& setting);
    void raiseEnable(const Zelk::String& feature, const Zelk::Value& option, bool enabled);
    template <class Line>
    void report(Line&& line) const;

    std::unique_ptr<State> state;
};
