#include "zelk/driver/DriverServices.h"

#include "zelk/BmpImage.h"
#include "zelk/Colour.h"
#include "zelk/Text.h"
#include "zelk/driver/DriverEnvironment.h"
#include "zelk/driver/UIHost.h"

// The pattern data file (createOPSFile) is written in DriverServicesPattern.cpp.

Zelk::WString getOverlayFolder(UIHost& host) {
    return host.getOverlayFolderPath();
}

void localizeLabel(Zelk::Property& record, Zelk::SmartPtr<Zelk::Services::Library> library) {
    if (!record.isValid() || !library || !library->getStringTable())
        return;
    const Zelk::Property& label = record.get("label");
    if (!label.isValid())
        return;
    const Zelk::WString text = label.getValue();
    const Zelk::WString translated = library->getStringTable()->translate(text);
    if (translated != text)
        record["label"] = Zelk::Value(translated);
}

// Texts and fonts of the environment

Zelk::WString getTime() {
    return DriverEnvironment::current().getTime();
}

Zelk::WString getDateTime() {
    return DriverEnvironment::current().getDateTime();
}

Zelk::WString getIPAddress() {
    return DriverEnvironment::current().getIPAddress();
}

Zelk::WString getDomainName() {
    return DriverEnvironment::current().getDomainName();
}

Zelk::WString getUserName() {
    return DriverEnvironment::current().getUserName();
}

bool getInstalledFonts(Zelk::Map<Zelk::WString, Zelk::WString>& fonts) {
    return DriverEnvironment::current().getInstalledFonts(fonts);
}

// Swatches

Zelk::SmartPtr<Zelk::Image> createColourBitmap(const Zelk::String& colour, int width, int height,
                                               const Zelk::String& name) {
    const Zelk::WString imageName = Zelk::toWide(name.empty() ? colour : name);
    if (!Zelk::Colour::isColourText(colour))
        return Zelk::makeCounted<Zelk::BmpImage>(imageName, 0, 0, Zelk::Colour());
    return Zelk::makeCounted<Zelk::BmpImage>(imageName, width, height, Zelk::Colour(colour));
}
