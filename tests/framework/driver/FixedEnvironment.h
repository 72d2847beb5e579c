#pragma once

// A driver environment with fixed answers, installed for the life of the object, so that
// tests of what the services write do not depend on the clock or the machine.

#include "zelk/driver/DriverEnvironment.h"

namespace Testing {

class FixedEnvironment : public DriverEnvironment {
public:
    FixedEnvironment() { DriverEnvironment::install(this); }
    ~FixedEnvironment() override { DriverEnvironment::install(nullptr); }

    Zelk::WString getTime() override { return time; }
    Zelk::WString getDateTime() override { return date; }
    Zelk::WString getIPAddress() override { return address; }
    Zelk::WString getDomainName() override { return domain; }
    Zelk::WString getUserName() override { return user; }
    bool getInstalledFonts(Zelk::Map<Zelk::WString, Zelk::WString>& list) override {
        if (fonts.empty())
            return false;
        list.insert(fonts.begin(), fonts.end());
        return true;
    }

    Zelk::WString time = L"10:30";
    Zelk::WString date = L"2027-01-01";
    Zelk::WString address = L"192.0.2.7";
    Zelk::WString domain = L"example.org";
    Zelk::WString user = L"alice";
    Zelk::Map<Zelk::WString, Zelk::WString> fonts;
};

} // namespace Testing
