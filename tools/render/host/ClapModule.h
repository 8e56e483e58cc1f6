#pragma once

#include "ClapAbi.h"

#include <memory>
#include <string>

namespace solvane::host
{
// A CLAP plug-in file loaded as a host loads it: every symbol resolved at once
// (RTLD_NOW), clap_entry initialised, the plug-in factory looked up. Unloading
// deinitialises the entry and closes the file.
class ClapModule
{
public:
    // Null, with a readable reason in error, when the file cannot be used.
    static std::unique_ptr<ClapModule> load (const std::string& path, std::string& error);

    ~ClapModule();

    const clap_plugin_entry& entry() const noexcept             { return *entryPoint; }
    const clap_plugin_factory& factory() const noexcept         { return *pluginFactory; }
    const std::string& path() const noexcept                    { return filePath; }

    ClapModule (const ClapModule&) = delete;
    ClapModule& operator= (const ClapModule&) = delete;

private:
    ClapModule() = default;

    void* handle = nullptr;
    const clap_plugin_entry* entryPoint = nullptr;
    const clap_plugin_factory* pluginFactory = nullptr;
    bool initialised = false;
    std::string filePath;
};
}
