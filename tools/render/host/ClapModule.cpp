#include "ClapModule.h"

#include <dlfcn.h>

namespace solvane::host
{
std::unique_ptr<ClapModule> ClapModule::load (const std::string& path, std::string& error)
{
    std::unique_ptr<ClapModule> module (new ClapModule());
    module->filePath = path;
    module->handle = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (module->handle == nullptr)
    {
        const char* reason = dlerror();
        error = "cannot load the plug-in " + path + ": " + (reason != nullptr ? reason : "unknown error");
        return nullptr;
    }

    module->entryPoint = static_cast<const clap_plugin_entry*> (dlsym (module->handle, "clap_entry"));

    if (module->entryPoint == nullptr)
    {
        error = path + " is not a CLAP plug-in: it has no clap_entry";
        return nullptr;
    }

    const auto& version = module->entryPoint->clap_version;

    if (version.major < 1 || module->entryPoint->init == nullptr || module->entryPoint->get_factory == nullptr)
    {
        error = path + " has an unusable clap_entry";
        return nullptr;
    }

    if (! module->entryPoint->init (path.c_str()))
    {
        error = "the plug-in " + path + " refused to initialise";
        return nullptr;
    }

    module->initialised = true;
    module->pluginFactory = static_cast<const clap_plugin_factory*> (module->entryPoint->get_factory (CLAP_PLUGIN_FACTORY_ID));

    if (module->pluginFactory == nullptr || module->pluginFactory->create_plugin == nullptr)
    {
        error = path + " has no plug-in factory";
        return nullptr;
    }

    return module;
}

ClapModule::~ClapModule()
{
    if (initialised && entryPoint->deinit != nullptr)
        entryPoint->deinit();

    if (handle != nullptr)
        dlclose (handle);
}
}
