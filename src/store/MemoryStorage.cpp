#include "store/MemoryStorage.h"

#include <algorithm>

namespace {
constexpr uint32_t FileNotFound = 2, AccessDenied = 5;
}

TBytes TMemoryFileSystem::ReadPrefix(const std::string& path, size_t size) {
    const auto found = Files.find(path);
    if (found == Files.end()) throw EInOutError("File not found: " + path, FileNotFound);
    if (ReadOnly.count(path)) throw EInOutError("Access denied: " + path, AccessDenied);
    const TBytes& bytes = found->second;
    return TBytes(bytes.begin(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(std::min(size, bytes.size())));
}

void TMemoryFileSystem::WriteWhole(const std::string& path, const TBytes& bytes) {
    if (Unwritable.count(path) || ReadOnly.count(path))
        throw EInOutError("Access denied: " + path, AccessDenied);
    Files[path] = bytes;
    ++Writes;
}

bool TMemoryRegistry::OpenKey(bool create) {
    if (Locked) return false;
    if (!Exists && (!create || !Creatable)) return false;
    Exists = true;
    Open = true;
    return true;
}

std::optional<TRegistryValue> TMemoryRegistry::ReadValue(const std::string& name) {
    if (!Open) throw ERegistryError("Key not open reading '" + name + "'");
    const auto found = Values.find(name);
    if (found == Values.end()) return std::nullopt;
    return found->second;
}

void TMemoryRegistry::WriteValue(const std::string& name, TValueType type, const TBytes& data) {
    if (!Open) throw ERegistryError("Failed to set data for '" + name + "'");
    Values[name] = TRegistryValue{type, data};
    ++Writes;
}
