/*
 * Passes enablement and help questions to the host under the plug-in's own getName(), so the host
 * must still exist then.
 */
#include "zelk/IPlugin.h"

#include "zelk/Host.h"

namespace Zelk {

IPlugin::IPlugin(Host& host)
    : host(&host) {}

IPlugin::~IPlugin() = default;

bool IPlugin::isEnabled() const {
    return host->isPluginEnabled(getName());
}

void IPlugin::showHelp() {
    host->showPluginHelp(getName());
}

} // namespace Zelk
