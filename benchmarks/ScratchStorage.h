#pragma once
// The real system's storage for a benchmark, kept out of the player's way: the temporary
// folder and the user's data folder moved into one scratch folder below TEMP, the registry
// key one of the benchmark's own below HKEY_CURRENT_USER. Everything goes when it does.
#include <windows.h>

#include <string>

#include "platform/win32/base/Text.h"
#include "platform/win32/storage/Win32Storage.h"

class TScratchSystem final : public TSystem {
public:
    explicit TScratchSystem(std::string folder) : Folder(std::move(folder)) {}
    std::optional<std::string> EnvironmentVariable(const std::string& name) override {
        if (name == "TMP" || name == "TEMP") return Folder;
        return Real.EnvironmentVariable(name);
    }
    std::string ProgramPath() override { return Folder + "\\bench.exe"; }
    std::optional<std::string> LocalDataFolder() override { return Folder; }
    TLocalTime LocalTime() override { return Real.LocalTime(); }

private:
    TWin32System Real;
    const std::string Folder;
};

struct TScratchStorage {
    explicit TScratchStorage(const wchar_t* name)
        : Folder(TempFolder() + Narrow(name)), KeyPath(std::wstring(L"Software\\") + name),
          System(Folder), Registry(KeyPath.c_str(), HKEY_CURRENT_USER, HKEY_CURRENT_USER) {
        CreateDirectoryW(Widen(Folder).c_str(), nullptr);
    }
    ~TScratchStorage() {
        for (const char* file : {"bench.$$$", "Tarvel\\History.dat"})
            DeleteFileW(Widen(Folder + "\\" + file).c_str());
        RemoveDirectoryW(Widen(Folder + "\\Tarvel").c_str());
        RemoveDirectoryW(Widen(Folder).c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, KeyPath.c_str());
    }
    TScratchStorage(const TScratchStorage&) = delete;
    TScratchStorage& operator=(const TScratchStorage&) = delete;

    static std::string TempFolder() {
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        return Narrow(temp);
    }

    const std::string Folder;
    const std::wstring KeyPath;
    TScratchSystem System;
    TWin32FileSystem Files;
    TWin32Registry Registry;
};
