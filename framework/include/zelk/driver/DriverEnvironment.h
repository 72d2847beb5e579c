#pragma once

#include "zelk/Export.h"
#include "zelk/String.h"

// What the driver's free services (getTime, getIPAddress, getInstalledFonts, ...) read from
// the world outside the program. This class answers with the machine's own values; a host
// installs a subclass to answer from its configuration, and can call these versions for
// whatever it does not configure.
class ZELK_DRIVER_API DriverEnvironment {
public:
    DriverEnvironment() = default;
    DriverEnvironment(const DriverEnvironment&) = delete;
    DriverEnvironment& operator=(const DriverEnvironment&) = delete;
    virtual ~DriverEnvironment();

    // The time of day, in the user's usual form.
    virtual Zelk::WString getTime();
    // The date, in the user's usual short form. (A "DateTime" text is getTime, a blank and
    // getDateTime.)
    virtual Zelk::WString getDateTime();
    // The address of the first network interface that is up and not a loopback, IPv4 before
    // IPv6; empty when there is none.
    virtual Zelk::WString getIPAddress();
    // The machine's DNS domain (on Windows: its domain, else the user's logon domain); empty
    // when it has none.
    virtual Zelk::WString getDomainName();
    virtual Zelk::WString getUserName();
    // Adds the family names of the installed TrueType and OpenType fonts, each mapped to the
    // path of a font file that bears it, read from the font files of the system's font
    // folders and the user's own. False, with `fonts` unchanged, when no font was found.
    virtual bool getInstalledFonts(Zelk::Map<Zelk::WString, Zelk::WString>& fonts);

    // The installed environment; the machine's own when none is installed.
    static DriverEnvironment& current();
    // Installs `environment`, which stays owned by the caller and must outlive its
    // installation; null restores the machine's own.
    static void install(DriverEnvironment* environment);
};
