/*
 * Plays the file system and the registry on maps, with faults set by operation number and a model
 * of what has reached the disk. An operation asks Refuses, which counts it, and calls Done after
 * its effect, so a process set to die at an operation still completes it and has later ones
 * refused. Deleted files wait in PendingDeletes and each key has a durable copy; PowerCut goes
 * back to these, Settle accepts the present contents.
 */
#include "store/MemoryStorage.h"

#include <algorithm>

namespace {
constexpr uint32_t FileNotFound = 2, AccessDenied = 5, CrcError = 23, AlreadyExists = 183;
constexpr uint32_t SharingViolation = 32;

// Asking counts the operation, so each one must ask no more than once. Without a fault record
// nothing is counted or refused.
bool Refuses(TStorageFaults* faults, const std::string& what, bool opening = false) {
    return faults && faults->Refuses(what, opening);
}

void Done(TStorageFaults* faults) {
    if (faults) faults->Done();
}

// Refusals from the fault record look like a sharing violation, those from the path sets like
// other errors, so callers that treat a held file differently meet both cases.
[[noreturn]] void InUse(const std::string& path) {
    throw EInOutError("The file is in use by another program: " + path, SharingViolation);
}
} // namespace

void TMemoryStorage::Settle() {
    Files.PendingDeletes.clear();
    for (TMemoryKey* key : {&Registry.Machine, &Registry.User}) {
        key->DurableExists = key->Exists;
        key->DurableValues = key->Values;
    }
}

void TMemoryStorage::PowerCut() {
    // This cannot overwrite newer bytes: WriteWhole and Rename empty the list, so a path still in
    // it has not been written since its deletion.
    for (auto& [path, bytes] : Files.PendingDeletes) Files.Files[path] = bytes;
    Files.PendingDeletes.clear();
    for (TMemoryKey* key : {&Registry.Machine, &Registry.User}) {
        key->Exists = key->DurableExists;
        key->Values = key->DurableValues;
    }
    Registry.Open = nullptr;
}

TBytes TMemoryFileSystem::ReadPrefix(const std::string& path, size_t size) {
    // Asked before the file is looked up, so reading a missing file counts as an operation too.
    if (::Refuses(Faults, "file read " + path)) InUse(path);
    const auto found = Files.find(path);
    if (found == Files.end()) throw EInOutError("File not found: " + path, FileNotFound);
    if (ReadOnly.count(path) || Immovable.count(path))
        throw EInOutError("Access denied: " + path, AccessDenied);
    if (Unreadable.count(path)) throw EInOutError("Data error: " + path, CrcError);
    const TBytes& bytes = found->second;
    // A size beyond the end gives the whole file: 10 asked of 4 bytes returns 4.
    TBytes prefix(bytes.begin(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(std::min(size, bytes.size())));
    Done(Faults);
    return prefix;
}

void TMemoryFileSystem::WriteWhole(const std::string& path, const TBytes& bytes) {
    if (::Refuses(Faults, "file write " + path)) InUse(path);
    // Tested before anything changes, so a refused write leaves the old bytes and the counters as
    // they were.
    if (Unwritable.count(path) || ReadOnly.count(path) || NotOrdinary.count(path) ||
        Immovable.count(path))
        throw EInOutError("Access denied: " + path, AccessDenied);
    Files[path] = bytes;
    ++Writes;
    ++WritesOf[path];
    PendingDeletes.clear();
    Done(Faults);
}

void TMemoryFileSystem::Rename(const std::string& path, const std::string& aside) {
    if (::Refuses(Faults, "file rename " + path)) InUse(path);
    // An occupied target is refused, not replaced, even when it is a folder or hidden.
    if (Exists(aside))
        throw EInOutError("Cannot create a file that exists: " + aside, AlreadyExists);
    const auto found = Files.find(path);
    if (found == Files.end()) throw EInOutError("File not found: " + path, FileNotFound);
    if (Immovable.count(path)) throw EInOutError("Access denied: " + path, AccessDenied);
    Files[aside] = found->second;
    Files.erase(path);
    // The marks follow the file to its new name. Immovable is left out, as a file so marked was
    // refused above.
    for (std::set<std::string>* marks : {&NotOrdinary, &ReadOnly, &Unwritable, &Unreadable})
        if (marks->erase(path)) marks->insert(aside);
    PendingDeletes.clear();
    Done(Faults);
}

void TMemoryFileSystem::Delete(const std::string& path) {
    const auto found = Files.find(path);
    // A delete that cannot be done leaves the file and throws nothing; callers see it only by
    // looking again. The fault record is asked first, so the attempt counts even when no file is
    // there.
    if (!::Refuses(Faults, "file delete " + path) && found != Files.end() &&
        !NotOrdinary.count(path) && !ReadOnly.count(path) && !Immovable.count(path)) {
        PendingDeletes.emplace(path, found->second);
        Files.erase(found);
    }
    Done(Faults);
}

TOpened TMemoryRegistry::OpenKey(TRoot root, TKeyAccess access) {
    // Comes before any refusal, so a failed opening leaves no key open and later reads and writes
    // throw.
    CloseKey();
    if (::Refuses(Faults, "open " + KeyName(root), true)) return TOpened::Refused;
    const TOpened opened = OpenUncounted(root, access);
    Done(Faults);
    return opened;
}

TOpened TMemoryRegistry::OpenUncounted(TRoot root, TKeyAccess access) {
    TMemoryKey& key = Key(root);
    if (!key.Exists) {
        if (access != TKeyAccess::Create) return TOpened::Absent;
        if (!key.Creatable) return TOpened::Refused;
        // The new key is not durable yet: without a flush or a Settle, a power cut takes it away
        // again.
        key.Exists = true;
    } else if (!key.Readable || (access != TKeyAccess::Read && !key.Writable)) {
        return TOpened::Refused;
    }
    Open = &key;
    OpenForWriting = access != TKeyAccess::Read;
    return TOpened::Yes;
}

std::optional<TRegistryValue> TMemoryRegistry::ReadValue(const std::string& name) {
    if (!Open || ::Refuses(Faults, "read value " + name))
        throw ERegistryError("Cannot read value " + name);
    const auto found = Open->Values.find(name);
    // A missing value is an empty result, not an error; only a closed key or a refusal throws.
    std::optional<TRegistryValue> value;
    if (found != Open->Values.end()) value = found->second;
    Done(Faults);
    return value;
}

void TMemoryRegistry::WriteValue(const std::string& name, TValueType type, const TBytes& data) {
    // The fault record is asked last, so a write the key itself turns down is not counted.
    if (!Open || !OpenForWriting || Open->RefusesWrites || ::Refuses(Faults, "write value " + name))
        throw ERegistryError("Failed to set data for '" + name + "'");
    Open->Values[name] = TRegistryValue{type, data};
    ++Open->Writes;
    Done(Faults);
}

void TMemoryRegistry::Flush() {
    if (!Open || Open->RefusesWrites || Open->RefusesFlush || ::Refuses(Faults, "flush"))
        throw ERegistryError("Failed to flush the key");
    ++Open->Flushes;
    // The whole key is copied, so deleted values become durable as well as written ones. Otherwise
    // the flush still succeeds and counts, but a power cut undoes the changes.
    if (FlushReachesDisk) {
        Open->DurableExists = Open->Exists;
        Open->DurableValues = Open->Values;
    }
    Done(Faults);
}

void TMemoryRegistry::DeleteValue(const std::string& name) {
    // Deleting frees space: a full registry allows it.
    if (!Open || !OpenForWriting || ::Refuses(Faults, "delete value " + name) ||
        Open->Undeletable.count(name))
        throw ERegistryError("Cannot delete '" + name + "'");
    // Deleting a value that is not there succeeds.
    Open->Values.erase(name);
    Done(Faults);
}

void TMemoryFileSystem::MakeFolder(const std::string& path) {
    if (::Refuses(Faults, "file folder " + path)) InUse(path);
    // A folder made earlier passes, so making it again is no error; THistoryFile relies on this
    // after a failed write.
    if (Files.count(path) || (NotOrdinary.count(path) && !Folders.count(path)))
        throw EInOutError("Cannot create a file that exists: " + path, AlreadyExists);
    if (Unwritable.count(path)) throw EInOutError("Access denied: " + path, AccessDenied);
    Folders.insert(path);
    Done(Faults);
}
