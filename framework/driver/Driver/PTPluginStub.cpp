// FIXME: stands in for the Print Ticket base until its own implementation joins this branch;
// delete this file then. Only the constructor and the destructor are here.

#include "zelk/driver/PTPlugin.h"

PTPlugin::PTPlugin(Zelk::Host& host)
    : host(&host) {}

PTPlugin::~PTPlugin() = default;
