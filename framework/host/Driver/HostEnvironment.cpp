#include "Driver/HostEnvironment.h"

HostEnvironment::HostEnvironment() = default;

HostEnvironment::~HostEnvironment() {
    deactivate();
}

void HostEnvironment::activate() {
    DriverEnvironment::install(this);
}

void HostEnvironment::deactivate() {
    if (&DriverEnvironment::current() == this)
        DriverEnvironment::install(nullptr);
}

void HostEnvironment::addFont(const Zelk::WString& name) {
    fonts.push_back(name);
    fontSource = FontSource::listed;
}

Zelk::WString HostEnvironment::getTime() {
    return time ? *time : DriverEnvironment::getTime();
}

Zelk::WString HostEnvironment::getDateTime() {
    return dateTime ? *dateTime : DriverEnvironment::getDateTime();
}

Zelk::WString HostEnvironment::getIPAddress() {
    return ipAddress ? *ipAddress : DriverEnvironment::getIPAddress();
}

Zelk::WString HostEnvironment::getDomainName() {
    return domainName ? *domainName : DriverEnvironment::getDomainName();
}

Zelk::WString HostEnvironment::getUserName() {
    return userName ? *userName : DriverEnvironment::getUserName();
}

bool HostEnvironment::getInstalledFonts(Zelk::Map<Zelk::WString, Zelk::WString>& found) {
    switch (fontSource) {
    case FontSource::machine:
        return DriverEnvironment::getInstalledFonts(found);
    case FontSource::none:
        return false;
    case FontSource::listed:
        break;
    }
    for (const Zelk::WString& name : fonts)
        found[name] = name;
    return true;
}
