#pragma once
// What the stored state needs from the system: its surroundings, files and the registry.
// The store's rules are written against these interfaces, so they run natively against
// in-memory stand-ins; the Win32 implementations live in platform/win32.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Bytes.h"
#include "common/LocalTime.h"

// A file operation the system refused, with the system's error code. Like every platform
// error it is reported to the user by the event handler it reached; the save-on-change
// check lets its handler finish first.
class EInOutError : public std::runtime_error {
public:
    EInOutError(const std::string& message, uint32_t code)
        : std::runtime_error(message), Code(code) {}
    const uint32_t Code;
};

// Another program holds the file for now (a scanner, a backup): no damage of the file.
inline bool IsInUse(const EInOutError& error) {
    return error.Code == 32 || error.Code == 33; // ERROR_SHARING_VIOLATION, _LOCK_VIOLATION
}

// A registry value that cannot be read or written as asked; the message names the value.
class ERegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The program's surroundings.
class TSystem {
public:
    virtual ~TSystem() = default;
    // The variable's value, or nothing when it is not set.
    virtual std::optional<std::string> EnvironmentVariable(const std::string& name) = 0;
    // Full path of the running program's file.
    virtual std::string ProgramPath() = 0;
    // The user's own folder for local application data, or nothing when the system names none.
    virtual std::optional<std::string> LocalDataFolder() = 0;
    // The date and time the player's clock shows now.
    virtual TLocalTime LocalTime() = 0;
};

// Whole-file operations on the recovery file. Paths are UTF-8.
class TFileSystem {
public:
    virtual ~TFileSystem() = default;
    // True when an ordinary file stands at the path: not a directory, hidden or system file.
    virtual bool OrdinaryFileExists(const std::string& path) = 0;
    // True when anything stands at the path: a file of any kind or a directory.
    virtual bool Exists(const std::string& path) = 0;
    // Opens the file for reading and writing (so a read-only file fails) and returns up to
    // `size` bytes from its start. Throws EInOutError when it cannot.
    virtual TBytes ReadPrefix(const std::string& path, size_t size) = 0;
    // Replaces the file's content with `bytes`, creating it if needed, so that it holds
    // either the old or the new content whatever happens meanwhile (a crash, a power cut).
    // Throws EInOutError (access denied) rather than replace anything but an ordinary file.
    virtual void WriteWhole(const std::string& path, const TBytes& bytes) = 0;
    // Renames the file to `aside` without replacing anything there. Throws EInOutError.
    virtual void Rename(const std::string& path, const std::string& aside) = 0;
    // Deletes the file; a missing or undeletable file is no error.
    virtual void Delete(const std::string& path) = 0;
    // Makes the folder when it is missing (its parent must exist). Throws EInOutError when it
    // cannot, or when something other than a folder stands there.
    virtual void MakeFolder(const std::string& path) = 0;
};

// Registry value types the store uses, with their Win32 numbers.
enum class TValueType : uint32_t { None = 0, String = 1, ExpandString = 2, Binary = 3, Dword = 4 };

struct TRegistryValue {
    TValueType Type = TValueType::None; // other Win32 types keep their number
    TBytes Data;
    bool operator==(const TRegistryValue& o) const { return Type == o.Type && Data == o.Data; }
};

// The two places the key "Software\Tarvel" may live: HKEY_LOCAL_MACHINE, where existing
// installs keep it, and HKEY_CURRENT_USER, for a user who may not write the first.
enum class TRoot { Machine, User };

enum class TKeyAccess {
    Read,   // reading only
    Full,   // reading and writing
    Create, // reading and writing, creating the key and the keys above it when missing
};

enum class TOpened {
    Yes,
    Absent,  // no such key (only without Create)
    Refused, // the key is there, or must be made, and the system refuses the access asked
};

// The key "Software\Tarvel" below either root. At most one open handle at a time.
class TRegistry {
public:
    virtual ~TRegistry() = default;
    // Opens the key below `root` with the access asked; any open key is closed first.
    virtual TOpened OpenKey(TRoot root, TKeyAccess access) = 0;
    virtual void CloseKey() = 0;
    // The value's type and data, or nothing when the open key has no such value. Throws
    // ERegistryError naming the value when it cannot be read.
    virtual std::optional<TRegistryValue> ReadValue(const std::string& name) = 0;
    // Throws ERegistryError naming the value when the system refuses the write.
    virtual void WriteValue(const std::string& name, TValueType type, const TBytes& data) = 0;
    // Returns once the open key's values are on the disk (RegFlushKey), so that a file
    // holding the same state may go. Throws ERegistryError when the system refuses.
    virtual void Flush() = 0;
    // Deletes the value from the open key; a value that is not there is no error. Throws
    // ERegistryError naming the value when the system refuses.
    virtual void DeleteValue(const std::string& name) = 0;
};
