/*
 * Opens a CLAP plug-in library through the platform loader, which is LoadLibraryW on Windows and
 * dlopen elsewhere. It finds clap_entry, checks that entry, initialises it and fetches the plug-in
 * factory. Three small helpers hide the platform differences, and load calls them in order. Every
 * failure returns null with a reason. Destroying the ClapModule undoes the steps in reverse order.
 */
#include "ClapModule.h"

#if defined (_WIN32)
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

namespace solvane::host
{
namespace
{
#if defined (_WIN32)
    // Paths come as UTF-8; Windows takes them as UTF-16.
    void* openLibrary (const std::string& path, std::string& reason)
    {
        // With -1 as the source length, the first call returns the UTF-16 length including the
        // terminating null. The second call fills a string of that size.
        const auto length = MultiByteToWideChar (CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
        std::wstring widePath ((size_t) (length > 0 ? length : 1), L'\0');
        MultiByteToWideChar (CP_UTF8, 0, path.c_str(), -1, widePath.data(), length);

        auto* library = LoadLibraryW (widePath.c_str());

        if (library == nullptr)
            reason = "Windows error " + std::to_string (GetLastError());

        return reinterpret_cast<void*> (library);
    }

    void* symbolOf (void* library, const char* name)
    {
        return reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (library), name));
    }

    void closeLibrary (void* library)
    {
        FreeLibrary (static_cast<HMODULE> (library));
    }
#else
    void* openLibrary (const std::string& path, std::string& reason)
    {
        // RTLD_NOW makes a missing symbol fail here rather than at first use. RTLD_LOCAL keeps the
        // library's symbols from satisfying later loads.
        auto* library = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);

        if (library == nullptr)
        {
            // dlerror can return null, and this check covers that case.
            const char* text = dlerror();
            reason = text != nullptr ? text : "unknown error";
        }

        return library;
    }

    void* symbolOf (void* library, const char* name)
    {
        return dlsym (library, name);
    }

    void closeLibrary (void* library)
    {
        dlclose (library);
    }
#endif
}

std::unique_ptr<ClapModule> ClapModule::load (const std::string& path, std::string& error)
{
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<ClapModule> module (new ClapModule());
    module->filePath = path;
    std::string reason;
    module->handle = openLibrary (path, reason);

    // Each early return destroys the module. The destructor then closes the library, and it also
    // calls deinit once init has succeeded.
    if (module->handle == nullptr)
    {
        error = "cannot load the plug-in " + path + ": " + reason;
        return nullptr;
    }

    module->entryPoint = static_cast<const clap_plugin_entry*> (symbolOf (module->handle, "clap_entry"));

    if (module->entryPoint == nullptr)
    {
        error = path + " is not a CLAP plug-in: it has no clap_entry";
        return nullptr;
    }

    const auto& version = module->entryPoint->clap_version;

    // Refuses an entry whose CLAP major version is 0, and an entry lacking init or get_factory,
    // before either is called.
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

    // Set only after init returns true, so that deinit is never called for an entry that was not
    // initialised.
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
    // Runs deinit before closing the library, because deinit's code lives inside the library.
    if (initialised && entryPoint->deinit != nullptr)
        entryPoint->deinit();

    if (handle != nullptr)
        closeLibrary (handle);
}
}
