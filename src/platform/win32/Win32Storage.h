#pragma once
// The stored state's system interfaces on Win32: environment, files and the registry.
#include <windows.h>

#include <string>

#include "store/Storage.h"

class TWin32System final : public TSystem {
public:
    std::optional<std::string> EnvironmentVariable(const std::string& name) override;
    std::string ProgramPath() override;
};

class TWin32FileSystem final : public TFileSystem {
public:
    bool OrdinaryFileExists(const std::string& path) override;
    TBytes ReadPrefix(const std::string& path, size_t size) override;
    // Writes a sibling "<path>.new", flushes it to disk and renames it over the file, so a
    // crash leaves either the old file (and perhaps a stray ".new") or the new one.
    void WriteWhole(const std::string& path, const TBytes& bytes) override;
    void Delete(const std::string& path) override;
};

// One key below `root`. The program uses the defaults; tests pass a scratch key.
class TWin32Registry final : public TRegistry {
public:
    explicit TWin32Registry(HKEY root = HKEY_LOCAL_MACHINE,
                            std::wstring subkey = L"Software\\Tarvel");
    ~TWin32Registry() override;
    TWin32Registry(const TWin32Registry&) = delete;
    TWin32Registry& operator=(const TWin32Registry&) = delete;

    bool OpenKey(bool create) override;
    void CloseKey() override;
    std::optional<TRegistryValue> ReadValue(const std::string& name) override;
    void WriteValue(const std::string& name, TValueType type, const TBytes& data) override;
    // Closes the key first if it is still open.
    void DeleteKey() override;

private:
    const HKEY FRoot;
    const std::wstring FSubkey;
    HKEY FKey = nullptr;
};
