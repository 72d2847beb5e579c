#pragma once

#include "zelk/Exception.h"
#include "zelk/Export.h"
#include "zelk/String.h"

// What the headless host refuses to do, in words its caller can act on: a plug-in module
// that does not exist, cannot be loaded or exports no createPlugin, a createPlugin that gives
// no plug-in, an action that needs a plug-in while none is loaded, a profile or ticket file
// that cannot be read. The text names the file where there is one.
class ZELK_HOST_API HostError : public Zelk::Exception {
public:
    using Zelk::Exception::Exception;
    explicit HostError(const Zelk::String& message)
        : Zelk::Exception(message.c_str()) {}
};
