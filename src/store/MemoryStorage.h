#pragma once
// The system as plain data: surroundings, files and one registry key held in memory. The
// form runs on it without Windows (tests, tools), and tests look into it afterwards.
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

    std::map<std::string, std::string> Variables;
    std::string Program = "C:\\Games\\Tarvel.exe";
};

class TMemoryFileSystem : public TFileSystem {
public:
    bool OrdinaryFileExists(const std::string& path) override {
        return Files.count(path) && !NotOrdinary.count(path);
    }
    TBytes ReadPrefix(const std::string& path, size_t size) override;
    void WriteWhole(const std::string& path, const TBytes& bytes) override;
    void Delete(const std::string& path) override { Files.erase(path); }

    std::map<std::string, TBytes> Files;
    std::set<std::string> NotOrdinary; // directories, hidden or system files
    std::set<std::string> ReadOnly;
    std::set<std::string> Unwritable; // paths whose writes the system refuses
    int Writes = 0;
};

class TMemoryRegistry : public TRegistry {
public:
    bool OpenKey(bool create) override;
    void CloseKey() override { Open = false; }
    std::optional<TRegistryValue> ReadValue(const std::string& name) override;
    void WriteValue(const std::string& name, TValueType type, const TBytes& data) override;
    void DeleteKey() override {
        Exists = false;
        Values.clear();
        Subkeys = 0;
    }

    bool Exists = false;
    bool Open = false;
    bool Locked = false;   // can be neither opened nor created
    bool Creatable = true; // a missing key can be created
    int Subkeys = 0;       // stands for whatever lies below the key
    std::map<std::string, TRegistryValue> Values;
    int Writes = 0;
};

// A whole store in memory, ready to hand to the form.
struct TMemoryStorage {
    TMemorySystem System;
    TMemoryFileSystem Files;
    TMemoryRegistry Registry;
    TStore Store{System, Files, Registry};
};
