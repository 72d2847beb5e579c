#include "zelk/driver/ImportExportEventArg.h"

#include <utility>

ImportExportEventArg::ImportExportEventArg(Zelk::File profile)
    : profile(std::move(profile)) {}
