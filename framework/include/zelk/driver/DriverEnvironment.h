#pragma once

#include "zelk/Export.h"
#include "zelk/String.h"

// What the driver's free services (getTime, getIPAddress, getInstalledFonts, ...) read from
// the machine. The default answers with the machine's own values; a host installs its own to
// answer from its configuration.
class ZELK_DRIVER_API DriverEnvironment {
public:
    virtual ~DriverEnvironment();

    virtual Zelk::WString getTime();
    virtual Zelk::WString getDateTime();
    virtual Zelk::WString getIPAddress();
    virtual Zelk::WString getDomainName();
    virtual Zelk::WString getUserName();
    // False when the machine's font list cannot be had.
    virtual bool getInstalledFonts(Zelk::Map<Zelk::WString, Zelk::WString>& fonts);

    // The installed environment; the machine's own when none is installed.
    static DriverEnvironment& current();
    // Installs `environment` (not owned; null restores the machine's own).
    static void install(DriverEnvironment* environment);
};
