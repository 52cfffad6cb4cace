#include "store/MemoryStorage.h"

#include <algorithm>

namespace {
constexpr uint32_t FileNotFound = 2, AccessDenied = 5, CrcError = 23, AlreadyExists = 183;
}

TBytes TMemoryFileSystem::ReadPrefix(const std::string& path, size_t size) {
    const auto found = Files.find(path);
    if (found == Files.end()) throw EInOutError("File not found: " + path, FileNotFound);
    if (ReadOnly.count(path) || Immovable.count(path))
        throw EInOutError("Access denied: " + path, AccessDenied);
    if (Unreadable.count(path)) throw EInOutError("Data error: " + path, CrcError);
    const TBytes& bytes = found->second;
    return TBytes(bytes.begin(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(std::min(size, bytes.size())));
}

void TMemoryFileSystem::WriteWhole(const std::string& path, const TBytes& bytes) {
    if (Unwritable.count(path) || ReadOnly.count(path) || NotOrdinary.count(path) ||
        Immovable.count(path))
        throw EInOutError("Access denied: " + path, AccessDenied);
    Files[path] = bytes;
    ++Writes;
}

void TMemoryFileSystem::Rename(const std::string& path, const std::string& aside) {
    if (Exists(aside))
        throw EInOutError("Cannot create a file that exists: " + aside, AlreadyExists);
    const auto found = Files.find(path);
    if (found == Files.end()) throw EInOutError("File not found: " + path, FileNotFound);
    if (Immovable.count(path)) throw EInOutError("Access denied: " + path, AccessDenied);
    Files[aside] = found->second;
    Files.erase(path);
    for (std::set<std::string>* marks : {&NotOrdinary, &ReadOnly, &Unwritable, &Unreadable})
        if (marks->erase(path)) marks->insert(aside);
}

void TMemoryFileSystem::Delete(const std::string& path) {
    if (!NotOrdinary.count(path) && !ReadOnly.count(path) && !Immovable.count(path))
        Files.erase(path);
}

TOpened TMemoryRegistry::OpenKey(TRoot root, TKeyAccess access) {
    CloseKey();
    TMemoryKey& key = Key(root);
    if (!key.Exists) {
        if (access != TKeyAccess::Create) return TOpened::Absent;
        if (!key.Creatable) return TOpened::Refused;
        key.Exists = true;
    } else if (!key.Readable || (access != TKeyAccess::Read && !key.Writable)) {
        return TOpened::Refused;
    }
    Open = &key;
    OpenForWriting = access != TKeyAccess::Read;
    return TOpened::Yes;
}

std::optional<TRegistryValue> TMemoryRegistry::ReadValue(const std::string& name) {
    if (!Open) throw ERegistryError("Key not open reading '" + name + "'");
    const auto found = Open->Values.find(name);
    if (found == Open->Values.end()) return std::nullopt;
    return found->second;
}

void TMemoryRegistry::WriteValue(const std::string& name, TValueType type, const TBytes& data) {
    if (!Open || !OpenForWriting || Open->RefusesWrites)
        throw ERegistryError("Failed to set data for '" + name + "'");
    Open->Values[name] = TRegistryValue{type, data};
    ++Open->Writes;
}

void TMemoryRegistry::Flush() {
    if (!Open || Open->RefusesWrites || Open->RefusesFlush)
        throw ERegistryError("Failed to flush the key");
    ++Open->Flushes;
}

void TMemoryRegistry::DeleteAllBut(const std::vector<std::string>& keep) {
    if (!Open || !OpenForWriting) return; // deleting frees space: a full registry allows it
    for (auto it = Open->Values.begin(); it != Open->Values.end();)
        it = std::count(keep.begin(), keep.end(), it->first) ? std::next(it)
                                                             : Open->Values.erase(it);
    Open->Subkeys = 0;
}
