#pragma once

#include "zelk/Export.h"
#include "zelk/String.h"
#include "zelk/driver/DriverEnvironment.h"

#include <optional>

// What the driver services answer while a headless host runs: the texts and fonts its
// configuration gives, the machine's own for the rest. Only one environment answers at a
// time: the one activated last.
class ZELK_HOST_API HostEnvironment : public DriverEnvironment {
public:
    enum class FontSource { machine, none, listed };

    HostEnvironment();
    // Stops answering, if it still does.
    ~HostEnvironment() override;

    void activate();
    void deactivate();

    void setTime(const Zelk::WString& text) { time = text; }
    void setDateTime(const Zelk::WString& text) { dateTime = text; }
    void setIPAddress(const Zelk::WString& text) { ipAddress = text; }
    void setDomainName(const Zelk::WString& text) { domainName = text; }
    void setUserName(const Zelk::WString& text) { userName = text; }
    // `listed` answers with the fonts given to addFont, `none` with no font list at all.
    void setFontSource(FontSource source) { fontSource = source; }
    void addFont(const Zelk::WString& name);

    Zelk::WString getTime() override;
    Zelk::WString getDateTime() override;
    Zelk::WString getIPAddress() override;
    Zelk::WString getDomainName() override;
    Zelk::WString getUserName() override;
    bool getInstalledFonts(Zelk::Map<Zelk::WString, Zelk::WString>& fonts) override;

private:
    std::optional<Zelk::WString> time;
    std::optional<Zelk::WString> dateTime;
    std::optional<Zelk::WString> ipAddress;
    std::optional<Zelk::WString> domainName;
    std::optional<Zelk::WString> userName;
    FontSource fontSource = FontSource::machine;
    Zelk::Vector<Zelk::WString> fonts;
};
