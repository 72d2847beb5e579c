#pragma once

#include "zelk/Export.h"
#include "zelk/Property.h"
#include "zelk/PropertyManager.h"
#include "zelk/RefCount.h"
#include "zelk/Signal.h"
#include "zelk/SmartPtr.h"
#include "zelk/State/Transition.h"
#include "zelk/String.h"
#include "zelk/Value.h"
#include "zelk/driver/ModelEnableChange.h"
#include "zelk/driver/ModelSelectionChange.h"

#include <functional>
#include <memory>

// The job's settings model: setting values, the options the printer allows, the enabled
// state of each feature's options, a property tree the plug-in writes for the host, and the
// notifications that tell the plug-in about changes.
//
// Rules of a send: the pairs are applied in order; then the selection signal of each setting
// whose value changed is raised, in pair order (of every setting of the transition when
// `notifyAll` is true). A send made inside a notification is applied and notified at once.
// A post is queued; the queue runs, in order, when the outermost notification returns, or at
// once when no notification is running.
class ZELK_DRIVER_API Model : public Zelk::RefCount {
public:
    Model();
    ~Model() override;

    // An empty value for a setting the model does not know.
    Zelk::Value getValue(const Zelk::String& setting) const;
    // False for a feature or option the configuration does not name.
    bool isAllowed(const Zelk::String& feature, const Zelk::String& option) const;
    Zelk::Signal<ModelEnableChange&>& getEnableSignal(const Zelk::String& feature);
    Zelk::Signal<ModelSelectionChange&>& getSelectionSignal(const Zelk::String& feature);
    Zelk::Property& getProperties();

    // Host side.
    // `notify` false applies the pairs without raising any signal.
    void send(Zelk::SmartPtr<Zelk::State::Transition> transition, bool notifyAll, bool notify);
    void post(Zelk::SmartPtr<Zelk::State::Transition> transition);
    // Sets a value without a notification (configuration, profile import).
    void setValue(const Zelk::String& setting, const Zelk::Value& value);
    void setAllowed(const Zelk::String& feature, const Zelk::String& option, bool allowed);
    // Records the state and raises the feature's enable signal.
    void setEnabled(const Zelk::String& feature, const Zelk::Value& option, bool enabled);
    bool isNotifying() const noexcept;

    // Every applied pair, notification and queued post is reported to the observer, one text
    // line each, for the host's transcript.
    void setObserver(std::function<void(const Zelk::String&)> observer);

private:
    struct State;
    std::unique_ptr<State> state;
};
