#pragma once

#include "zelk/Export.h"
#include "zelk/File.h"
#include "zelk/IPlugin.h"

// A plug-in module loaded by path, and unloaded when the object goes. This is the host's one
// place of operating-system calls.
class ZELK_HOST_API PluginModule {
public:
    // Throws HostError naming the path when the file does not exist, cannot be loaded or
    // exports no createPlugin.
    explicit PluginModule(const Zelk::File& path);
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    CreatePluginFunction getCreatePlugin() const noexcept { return createPlugin; }
    // How the name of a module file ends on this system: ".so", ".dll".
    static const char* getSuffix() noexcept;
    const Zelk::File& getPath() const noexcept { return path; }

private:
    Zelk::File path;
    void* handle = nullptr;
    CreatePluginFunction createPlugin = nullptr;
};
