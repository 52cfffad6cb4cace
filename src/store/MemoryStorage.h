#pragma once
// The system as plain data: surroundings, files and the registry key under both roots held
// in memory. The form runs on it without Windows (tests, tools), and tests look into it
// afterwards.
#include <map>
#include <set>

#include "store/Storage.h"
#include "store/Store.h"

class TMemorySystem : public TSystem {
public:
    std::optional<std::string> EnvironmentVariable(const std::string& name) override {
        const auto found = Variables.find(name);
        if (found == Variables.end()) return std::nullopt;
        return found->second;
    }
    std::string ProgramPath() override { return Program; }
    std::optional<std::string> LocalDataFolder() override { return DataFolder; }
    TLocalTime LocalTime() override { return Now; }

    std::map<std::string, std::string> Variables;
    std::string Program = "C:\\Games\\Tarvel.exe";
    std::optional<std::string> DataFolder = "C:\\Users\\Player\\AppData\\Local";
    TLocalTime Now{2026, 12, 14, 18, 30, 5};
};

// Faults a test sets on the storage operations (file reads, writes, renames and deletes;
// key openings, value reads, writes, deletes and flushes), numbered from 1 in the order they
// run over every run that shares the storage.
struct TStorageFaults {
    // FileHeld: from At on, every file operation is refused, as while another program holds
    // the recovery file or its folder refuses writes. RecoveryHeld: only the recovery file's
    // operations are, the history's go through.
    enum class TKind { None, Refuse, Kill, PowerCut, FileHeld, RecoveryHeld };
    TKind Kind = TKind::None;
    int At = 0;      // the operation refused, or right after which the process dies
    int Through = 0; // refusals go on through this operation
    int Count = 0;   // operations so far
    int Refused = 0;
    std::string AtWhat;      // the operation At, for messages
    int RefusedOpenings = 0; // of keys: another key may be the one meant for this user
    // The process died: nothing it does from now on reaches a file or a key.
    bool Dead = false;
    // Counts an operation; true when the system refuses it (or the process is gone).
    bool Refuses(const std::string& what, bool opening = false) {
        if (Dead) return true;
        ++Count;
        const bool file = what.rfind("file ", 0) == 0;
        const bool recovery = file && what.find(".$$$") != std::string::npos;
        const bool refused = (Kind == TKind::Refuse && Count >= At && Count <= Through) ||
                             (Kind == TKind::FileHeld && file && Count >= At) ||
                             (Kind == TKind::RecoveryHeld && recovery && Count >= At);
        if (Count == At) AtWhat = what;
        Refused += refused;
        RefusedOpenings += refused && opening;
        return refused;
    }
    // After an operation: the process dies here when asked to.
    void Done() {
        if ((Kind == TKind::Kill || Kind == TKind::PowerCut) && Count == At) Dead = true;
    }
};

class TMemoryFileSystem : public TFileSystem {
public:
    bool OrdinaryFileExists(const std::string& path) override {
        return Files.count(path) && !NotOrdinary.count(path);
    }
    bool Exists(const std::string& path) override {
        return Files.count(path) || NotOrdinary.count(path);
    }
    TBytes ReadPrefix(const std::string& path, size_t size) override;
    void WriteWhole(const std::string& path, const TBytes& bytes) override;
    void Rename(const std::string& path, const std::string& aside) override;
    void Delete(const std::string& path) override;
    void MakeFolder(const std::string& path) override;

    std::map<std::string, TBytes> Files;
    // Folders made by MakeFolder; any other folder a path names counts as there.
    std::set<std::string> Folders;
    std::set<std::string> NotOrdinary; // directories (no bytes), hidden or system files
    std::set<std::string> ReadOnly;
    std::set<std::string> Unwritable; // paths whose writes the system refuses
    std::set<std::string> Unreadable; // files whose reads fail after opening (a bad sector)
    std::set<std::string> Immovable;  // files held open elsewhere: no rename
    int Writes = 0;
    std::map<std::string, int> WritesOf; // by path
    TStorageFaults* Faults = nullptr;
    // Deletes not yet on the disk, with what they deleted: a power cut brings them back. A
    // write or rename goes through to the disk, and with it everything done before.
    std::map<std::string, TBytes> PendingDeletes;
};

// The key below one root.
struct TMemoryKey {
    bool Exists = false;
    bool Creatable = true;             // a missing key can be created
    bool Writable = true;              // opens with full access (else for reading only)
    bool Readable = true;              // opens at all
    bool RefusesWrites = false;        // opens, but every write of a value fails (a full registry)
    bool RefusesFlush = false;         // takes the values, but cannot bring them to the disk
    std::set<std::string> Undeletable; // values whose deletion fails, as any operation may
    int Subkeys = 0;                   // stands for whatever lies below the key
    std::map<std::string, TRegistryValue> Values;
    int Writes = 0;
    int Flushes = 0;
    // What the disk holds: the key as of its last flush.
    bool DurableExists = false;
    std::map<std::string, TRegistryValue> DurableValues;
};

class TMemoryRegistry : public TRegistry {
public:
    TOpened OpenKey(TRoot root, TKeyAccess access) override;
    void CloseKey() override { Open = nullptr; }
    std::optional<TRegistryValue> ReadValue(const std::string& name) override;
    void WriteValue(const std::string& name, TValueType type, const TBytes& data) override;
    void Flush() override;
    void DeleteValue(const std::string& name) override;

    TMemoryKey& Key(TRoot root) { return root == TRoot::Machine ? Machine : User; }
    // A key that refuses every access and cannot be made, as for a user without rights.
    static void Lock(TMemoryKey& key) { key.Creatable = key.Writable = key.Readable = false; }
    // Someone deletes the key during the run.
    static void Remove(TMemoryKey& key) {
        key.Exists = false;
        key.Values.clear();
        key.Subkeys = 0;
    }

    TMemoryKey Machine, User;
    // False as under Wine, whose flush returns before anything reaches the disk: only a
    // Settle makes the keys durable then.
    bool FlushReachesDisk = true;
    TMemoryKey* Open = nullptr;
    bool OpenForWriting = false;
    TStorageFaults* Faults = nullptr;

private:
    TOpened OpenUncounted(TRoot root, TKeyAccess access);
};

// A whole store in memory, ready to hand to the form.
struct TMemoryStorage {
    TMemoryStorage() { Files.Faults = Registry.Faults = &Faults; }
    TMemoryStorage(const TMemoryStorage&) = delete;
    TMemoryStorage& operator=(const TMemoryStorage&) = delete;
    // Takes what the files and keys hold now as being on the disk.
    void Settle();
    // The power goes: registry changes since their key's last flush and file deletes not yet
    // on the disk are lost.
    void PowerCut();

    TMemorySystem System;
    TMemoryFileSystem Files;
    TMemoryRegistry Registry;
    TStorageFaults Faults;
    TStore Store{System, Files, Registry};
};
