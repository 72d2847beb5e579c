#pragma once

#include "zelk/Export.h"
#include "zelk/Host.h"
#include "zelk/MFPStatus.h"
#include "zelk/Property.h"
#include "zelk/Signal.h"
#include "zelk/SmartPtr.h"
#include "zelk/State/Transition.h"
#include "zelk/String.h"
#include "zelk/driver/ImportExportEventArg.h"
#include "zelk/driver/Model.h"

class FeatureLeftBox;

// The host of a printer driver's property sheet: the settings model and the printer world.
class ZELK_DRIVER_API UIHost : public Zelk::Host {
public:
    UIHost();
    // Left boxes still bound to the host forget it.
    ~UIHost() override;

    virtual Zelk::SmartPtr<Model> getModel() = 0;
    // The model applies the pairs in order and answers with its notifications before this
    // returns (Model::send). `notifyAll`: notify every setting of the transition, changed or
    // not; `notify` false applies the values silently.
    virtual void sendTransition(Zelk::SmartPtr<Zelk::State::Transition> transition, bool notifyAll,
                                bool notify) = 0;
    // For changes made while a notification is handled: applied when the outermost
    // notification has returned, at once when none is running (Model::post).
    virtual void postTransition(Zelk::SmartPtr<Zelk::State::Transition> transition) = 0;
    virtual Zelk::Property& getDeviceProperties() = 0;
    // Empty when the printer could not be asked.
    virtual Zelk::SmartPtr<Zelk::MFPStatus> getMFPStatus() = 0;
    // Raised after the host has imported a settings profile into the model.
    Zelk::Signal<ImportExportEventArg>& getProfileImportSignal() noexcept { return profileImport; }

    // The folder of stored overlays (getOverlayFolder).
    virtual Zelk::WString getOverlayFolderPath() = 0;

    // The feature left boxes bound to this host, in the order they were attached. A box
    // leaves the list when it is destroyed or bound to another host.
    const Zelk::Vector<FeatureLeftBox*>& getFeatureLeftBoxes() const noexcept {
        return featureLeftBoxes;
    }

private:
    friend class FeatureLeftBox;

    Zelk::Signal<ImportExportEventArg> profileImport;
    Zelk::Vector<FeatureLeftBox*> featureLeftBoxes;
};
