// FIXME: stands in for the driver environment until its own implementation joins this branch;
// delete this file then. It answers like a machine that tells nothing.

#include "zelk/driver/DriverEnvironment.h"

namespace {

DriverEnvironment* installed = nullptr;

} // namespace

DriverEnvironment::~DriverEnvironment() = default;

Zelk::WString DriverEnvironment::getTime() {
    return {};
}

Zelk::WString DriverEnvironment::getDateTime() {
    return {};
}

Zelk::WString DriverEnvironment::getIPAddress() {
    return {};
}

Zelk::WString DriverEnvironment::getDomainName() {
    return {};
}

Zelk::WString DriverEnvironment::getUserName() {
    return {};
}

bool DriverEnvironment::getInstalledFonts(Zelk::Map<Zelk::WString, Zelk::WString>&) {
    return false;
}

DriverEnvironment& DriverEnvironment::current() {
    static DriverEnvironment machine;
    return installed ? *installed : machine;
}

void DriverEnvironment::install(DriverEnvironment* environment) {
    installed = environment;
}
