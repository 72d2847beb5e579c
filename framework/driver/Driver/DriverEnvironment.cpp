#include "zelk/driver/DriverEnvironment.h"

#include "Driver/FontCatalogue.h"
#include "Driver/MachineEnvironment.h"

namespace {

// A font folder of a desktop system holds a few thousand files at most.
constexpr std::size_t maxFontFiles = 10000;

DriverEnvironment* installed = nullptr;

} // namespace

DriverEnvironment::~DriverEnvironment() = default;

Zelk::WString DriverEnvironment::getTime() {
    return MachineEnvironment::getTime();
}

Zelk::WString DriverEnvironment::getDateTime() {
    return MachineEnvironment::getDate();
}

Zelk::WString DriverEnvironment::getIPAddress() {
    return MachineEnvironment::getIPAddress();
}

Zelk::WString DriverEnvironment::getDomainName() {
    return MachineEnvironment::getDomainName();
}

Zelk::WString DriverEnvironment::getUserName() {
    return MachineEnvironment::getUserName();
}

bool DriverEnvironment::getInstalledFonts(Zelk::Map<Zelk::WString, Zelk::WString>& fonts) {
    Zelk::Map<Zelk::WString, Zelk::WString> found;
    FontCatalogue::addFamilies(
        MachineEnvironment::findFontFiles(MachineEnvironment::getFontFolders(), maxFontFiles),
        found);
    if (found.empty())
        return false;
    fonts.merge(found);
    return true;
}

DriverEnvironment& DriverEnvironment::current() {
    static DriverEnvironment machine;
    return installed ? *installed : machine;
}

void DriverEnvironment::install(DriverEnvironment* environment) {
    installed = environment;
}
