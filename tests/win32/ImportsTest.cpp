// The game links only libraries Windows always loads from its own folder (its known DLLs).
// Any other import would be searched for beside the program first, so a file of that name in
// the player's downloads folder would run inside the game: those are loaded at run time from
// the system folder instead.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "win32/GameProcess.h"

namespace {
std::vector<char> FileBytes(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <typename T> T At(const std::vector<char>& bytes, size_t offset) {
    T value{};
    if (offset + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The names of the DLLs a PE32+ file imports, in lower case.
std::set<std::string> ImportedLibraries(const std::vector<char>& bytes) {
    const auto dos = At<IMAGE_DOS_HEADER>(bytes, 0);
    const auto nt = At<IMAGE_NT_HEADERS64>(bytes, static_cast<size_t>(dos.e_lfanew));
    const size_t sections = static_cast<size_t>(dos.e_lfanew) +
                            offsetof(IMAGE_NT_HEADERS64, OptionalHeader) +
                            nt.FileHeader.SizeOfOptionalHeader;
    auto fileOffset = [&](DWORD rva) -> size_t {
        for (WORD i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
            const auto section =
                At<IMAGE_SECTION_HEADER>(bytes, sections + i * sizeof(IMAGE_SECTION_HEADER));
            if (rva >= section.VirtualAddress &&
                rva < section.VirtualAddress + section.Misc.VirtualSize)
                return rva - section.VirtualAddress + section.PointerToRawData;
        }
        return bytes.size();
    };
    std::set<std::string> names;
    const DWORD table =
        nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (size_t at = fileOffset(table); at < bytes.size(); at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto entry = At<IMAGE_IMPORT_DESCRIPTOR>(bytes, at);
        if (entry.Name == 0) break;
        std::string name;
        for (size_t c = fileOffset(entry.Name); c < bytes.size() && bytes[c]; ++c)
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(bytes[c])));
        names.insert(name);
    }
    return names;
}
} // namespace

TEST(Imports, TheGameImportsOnlyLibrariesTheSystemLoadsFromItsOwnFolder) {
    const std::set<std::string> known = {"advapi32.dll", "gdi32.dll",   "kernel32.dll",
                                         "msvcrt.dll",   "ole32.dll",   "oleaut32.dll",
                                         "user32.dll",   "shell32.dll", "comdlg32.dll"};
    const std::set<std::string> imported = ImportedLibraries(FileBytes(ProgramFile()));
    ASSERT_FALSE(imported.empty()) << "no import table read from the program";
    EXPECT_TRUE(imported.count("kernel32.dll")) << "the reading of the import table is off";
    for (const std::string& name : imported)
        EXPECT_TRUE(known.count(name)) << name << " is not a known DLL: load it from the system "
                                       << "folder at run time instead of linking it";
}

// OLE serves the screen-reader objects only: its libraries load when a reader first asks, not
// with every start before the first paint.
TEST(Imports, TheGameLinksNoOleLibrary) {
    const std::set<std::string> imported = ImportedLibraries(FileBytes(ProgramFile()));
    ASSERT_TRUE(imported.count("kernel32.dll")) << "no import table read from the program";
    for (const char* ole : {"ole32.dll", "oleaut32.dll", "oleacc.dll"})
        EXPECT_FALSE(imported.count(ole)) << ole << " is linked: load it when a reader asks";
}
