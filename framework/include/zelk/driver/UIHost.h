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

// The host of a printer driver's property sheet: the settings model and the printer world.
class ZELK_DRIVER_API UIHost : public Zelk::Host {
public:
    virtual Zelk::SmartPtr<Model> getModel() = 0;
    // The model applies the pairs in order and answers with its notifications before this
    // returns. `notifyAll`: notify every setting of the transition, changed or not; `notify`
    // false applies the values silently.
    virtual void sendTransition(Zelk::SmartPtr<Zelk::State::Transition> transition, bool notifyAll,
                                bool notify) = 0;
    // For changes made while a notification is handled: applied when the outermost
    // notification has returned.
    virtual void postTransition(Zelk::SmartPtr<Zelk::State::Transition> transition) = 0;
    virtual Zelk::Property& getDeviceProperties() = 0;
    // Empty when the printer could not be asked.
    virtual Zelk::SmartPtr<Zelk::MFPStatus> getMFPStatus() = 0;
    // Raised after the host has imported a settings profile into the model.
    Zelk::Signal<ImportExportEventArg>& getProfileImportSignal() noexcept { return profileImport; }

    // The folder of stored overlays (getOverlayFolder).
    virtual Zelk::WString getOverlayFolderPath() = 0;

private:
    Zelk::Signal<ImportExportEventArg> profileImport;
};
