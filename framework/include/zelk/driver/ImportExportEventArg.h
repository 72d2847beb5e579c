#pragma once

#include "zelk/Export.h"
#include "zelk/File.h"

// The host imported (or exported) a settings profile from (to) a file.
class ZELK_DRIVER_API ImportExportEventArg {
public:
    explicit ImportExportEventArg(Zelk::File profile);

    const Zelk::File& getProfile() const noexcept { return profile; }

private:
    Zelk::File profile;
};
