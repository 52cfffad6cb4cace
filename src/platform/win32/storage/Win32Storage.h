#pragma once
// The stored state's system interfaces on Win32: environment, files and the registry.
#include <windows.h>

#include <functional>
#include <string>

#include "platform/win32/base/KernelHandles.h"
#include "store/Storage.h"

class TWin32System final : public TSystem {
public:
    std::optional<std::string> EnvironmentVariable(const std::string& name) override;
    std::string ProgramPath() override;
    // LOCALAPPDATA, the user's own folder for local application data.
    std::optional<std::string> LocalDataFolder() override;
    TLocalTime LocalTime() override;
};

class TWin32FileSystem final : public TFileSystem {
public:
    bool OrdinaryFileExists(const std::string& path) override;
    // Something the system will not let us look at (access denied, in use) counts as there.
    bool Exists(const std::string& path) override;
    // A link (symbolic, junction or a second name of a file) at the path is refused.
    TBytes ReadPrefix(const std::string& path, size_t size) override;
    // Writes a sibling "<path>.new", flushes it to disk and renames it over the file, so a
    // crash leaves either the old file (and perhaps a stray ".new") or the new one. The
    // ".new" is always a file of its own making, readable by the player only; a link at
    // either name is refused and left as it is.
    void WriteWhole(const std::string& path, const TBytes& bytes) override;
    void Rename(const std::string& path, const std::string& aside) override;
    // A link at the path is left as it is.
    void Delete(const std::string& path) override;
    void MakeFolder(const std::string& path) override;

    // Waits between two tries of an open or a replace that the file's being held refused
    // (a scanner or a backup reading it): long enough for most to let go.
    std::function<void()> RetryPause = [] { Sleep(20); };
};

// The key `subkey` below the two roots. The program uses the defaults; tests pass scratch
// keys.
class TWin32Registry final : public TRegistry {
public:
    explicit TWin32Registry(std::wstring subkey = L"Software\\Tarvel",
                            HKEY machine = HKEY_LOCAL_MACHINE, HKEY user = HKEY_CURRENT_USER);
    ~TWin32Registry() override;
    TWin32Registry(const TWin32Registry&) = delete;
    TWin32Registry& operator=(const TWin32Registry&) = delete;

    TOpened OpenKey(TRoot root, TKeyAccess access) override;
    void CloseKey() override;
    std::optional<TRegistryValue> ReadValue(const std::string& name) override;
    void WriteValue(const std::string& name, TValueType type, const TBytes& data) override;
    void Flush() override;
    void DeleteValue(const std::string& name) override;

private:
    const std::wstring FSubkey;
    const HKEY FMachine, FUser;
    TKeyHandle FKey;
};
