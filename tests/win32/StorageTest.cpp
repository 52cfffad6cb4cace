// The stored state's files and registry key on the real system: a scratch directory under
// %TMP% and scratch registry keys, all removed afterwards.
#include <gtest/gtest.h>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/base/Text.h"
#include "platform/win32/storage/Win32Storage.h"
#include "store/MemoryStorage.h"
#include "store/RecoveryFile.h"
#include "store/RegistryStore.h"

namespace {

// A unique name per fixture, so that runs never see each other's leftovers.
std::wstring UniqueName(const wchar_t* prefix) {
    // The process id keeps runs going on at the same time apart, the tick count keeps a later run
    // with a reused id apart, and the counter separates names made within one tick, which then end
    // in "-1" and "-2".
    static unsigned counter = 0;
    return prefix + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(++counter);
}

// The content can be foretold at any offset: 11, 48, 85 and so on, wrapping at 256, so that index
// 7 gives 270 - 256 = 14. As 37 is odd, 256 neighbouring bytes are all different, and a shifted or
// repeated piece shows in a comparison. A shorter pattern is the beginning of a longer one.
TBytes Pattern(size_t size) {
    TBytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    return bytes;
}

// ---- Files --------------------------------------------------------------------------------

// Written with plain Win32 calls, so that a test of ReadPrefix does not lean on WriteWhole.
void MakeFile(const std::wstring& path, const TBytes& bytes, DWORD attributes = 0) {
    // CREATE_NEW fails when the name is taken, so a test cannot start from a file it did not make
    // itself.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << Narrow(path) << " error " << GetLastError();
    DWORD written = 0;
    const BOOL ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // Closed before the assertion, because a failed ASSERT returns from the function and would
    // leave the file open, in the way of the clean-up.
    CloseHandle(file);
    ASSERT_TRUE(ok && written == bytes.size()) << Narrow(path);
    // Attributes come after the content, once the handle is closed. Zero leaves the file as
    // CreateFileW made it.
    if (attributes) {
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes)) << Narrow(path);
        // The mask is needed because the file may carry other bits as well, such as the archive
        // bit.
        ASSERT_EQ(GetFileAttributesW(path.c_str()) & attributes, attributes)
            << Narrow(path) << ": the file system did not keep the attributes";
    }
}

// Names in the directory, sorted, without "." and "..".
std::vector<std::string> Entries(const std::wstring& directory) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    // The search lists hidden and system files too, so a leftover with such attributes also shows
    // up in the result.
    const HANDLE search = FindFirstFileW((directory + L"\\*").c_str(), &found);
    // A directory that cannot be searched gives the same empty list as an empty one, so an empty
    // result alone does not prove that the directory exists.
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(Narrow(name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // The order of a search depends on the file system. Sorting lets the tests compare with a
    // fixed list, which must then be written in sorted order.
    std::sort(names.begin(), names.end());
    return names;
}

// Works from the leaves up, since RemoveDirectoryW takes away empty directories only. Failures are
// not reported: what cannot be deleted stays, and so do the directories above it.
void RemoveTree(const std::wstring& directory) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((directory + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            // In a do-while loop, continue goes to the condition, so FindNextFileW still moves on.
            // Without this line the recursion would enter the directory itself again and then its
            // parent.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = directory + L"\\" + name;
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL); // read-only won't delete
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(search, &found));
        // An open search keeps the directory in use, so it has to end before the directory itself
        // can be removed.
        FindClose(search);
    }
    RemoveDirectoryW(directory.c_str());
}

// What Make puts at "save.bin" before the operation under test runs; Nothing leaves the name free.
enum class TMade { Nothing, File, Directory };

// Gives each test a fresh directory and its own file system object. Tests prepare and check
// through Wide and plain Win32 calls, and hand the narrow name from Path to the class under test,
// so both sides speak of the same file in two encodings.
class ScratchDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH + 1];
        // The returned length leaves out the final zero, and the path ends with a backslash, so
        // the unique name can be appended directly.
        const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
        ASSERT_GT(length, 0u);
        Dir = std::wstring(temp, length) + UniqueName(L"TarvelStorage-");
        ASSERT_TRUE(CreateDirectoryW(Dir.c_str(), nullptr)) << Narrow(Dir);
    }
    // GoogleTest calls this after a failed test body as well, so a failing assertion does not
    // leave the directory behind.
    void TearDown() override { RemoveTree(Dir); }

    std::wstring Wide(const std::wstring& name) const { return Dir + L"\\" + name; }
    std::string Path(const std::wstring& name) const { return Narrow(Wide(name)); }
    // Puts a file or a directory named "save.bin" into the directory.
    void Make(TMade made, DWORD attributes) {
        // The attributes apply to a file only; a directory is made without them. A fatal assertion
        // in a helper ends just that helper, which is why the calls, here and in the tests, are
        // wrapped in ASSERT_NO_FATAL_FAILURE.
        if (made == TMade::File) {
            ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"save.bin"), Pattern(96), attributes));
        } else if (made == TMade::Directory) {
            ASSERT_TRUE(CreateDirectoryW(Wide(L"save.bin").c_str(), nullptr));
        }
    }

    // Full path without a closing backslash; Wide puts one in.
    std::wstring Dir;
    // Made anew for each test, so a RetryPause set in one test does not reach the next.
    TWin32FileSystem Files;
};

using StorageFiles = ScratchDirectory;

// What stands at "save.bin" and what is asked about.
struct TPlaceCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* Name;
    TMade Made;
    DWORD Attributes;
    // The name given to the check. It differs from "save.bin" in the wildcard cases, where the
    // file stands under its plain name and the question is put with a pattern.
    const wchar_t* Asked;
    bool Ordinary;
};

// Read-only still counts as ordinary, while hidden and system do not. The two wildcard rows would
// come out true if the check trusted a search such as FindFirstFileW, which matches "sav?.bin" to
// "save.bin".
const TPlaceCase PlaceCases[] = {
    {"OrdinaryFile", TMade::File, 0, L"save.bin", true},
    {"ReadOnlyFile", TMade::File, FILE_ATTRIBUTE_READONLY, L"save.bin", true},
    {"Missing", TMade::Nothing, 0, L"save.bin", false},
    {"Directory", TMade::Directory, 0, L"save.bin", false},
    {"HiddenFile", TMade::File, FILE_ATTRIBUTE_HIDDEN, L"save.bin", false},
    {"SystemFile", TMade::File, FILE_ATTRIBUTE_SYSTEM, L"save.bin", false},
    {"QuestionMarkMatchingAFile", TMade::File, 0, L"sav?.bin", false},
    {"StarMatchingAFile", TMade::File, 0, L"*.bin", false},
};

class OrdinaryFileExists : public ScratchDirectory,
                           public ::testing::WithParamInterface<TPlaceCase> {};

TEST_P(OrdinaryFileExists, TellsOnlyOrdinaryFilesAtTheExactPath) {
    const TPlaceCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Make(c.Made, c.Attributes));
    EXPECT_EQ(Files.OrdinaryFileExists(Path(c.Asked)), c.Ordinary)
        << c.Name << ", asked " << Path(c.Asked);
}

INSTANTIATE_TEST_SUITE_P(Places, OrdinaryFileExists, ::testing::ValuesIn(PlaceCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Sizes are in bytes, and Expected is the smaller of the other two: a file of 50 asked for 96
// gives 50, a file of 100 asked for 96 gives 96.
struct TPrefixCase {
    size_t FileSize;
    size_t Asked;
    size_t Expected;
};

// The rows cover a file longer than, shorter than and exactly as long as the request, an empty
// file, a request for nothing, and a size above 65535, which a 16-bit count could not hold.
const TPrefixCase PrefixCases[] = {
    {100, 96, 96}, {50, 96, 50}, {96, 96, 96}, {0, 96, 0}, {96, 0, 0}, {70000, 70000, 70000},
};

class ReadPrefix : public ScratchDirectory, public ::testing::WithParamInterface<TPrefixCase> {};

TEST_P(ReadPrefix, ReturnsUpToTheAskedBytesFromTheStart) {
    const TPrefixCase& c = GetParam();
    const TBytes content = Pattern(c.FileSize);
    ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"save.bin"), content));
    const TBytes got = Files.ReadPrefix(Path(L"save.bin"), c.Asked);
    // Expected must not exceed FileSize, or the range would run past the end of the content. The
    // cast is there because iterator offsets are signed.
    EXPECT_EQ(got,
              TBytes(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(c.Expected)))
        << "file of " << c.FileSize << " bytes, asked " << c.Asked;
}

// Gives names such as "File100Ask96". The pair of sizes must be unique in the table, as GoogleTest
// does not accept two cases of one name.
INSTANTIATE_TEST_SUITE_P(Sizes, ReadPrefix, ::testing::ValuesIn(PrefixCases), [](const auto& info) {
    return "File" + std::to_string(info.param.FileSize) + "Ask" + std::to_string(info.param.Asked);
});

struct TRefusedCase {
    const char* Name;
    TMade Made;
    DWORD Attributes;
    // The Win32 code that the exception has to carry in its Code field.
    DWORD Code;
};

// A read-only file stands in both tables with different outcomes: OrdinaryFileExists says yes to
// it, yet ReadPrefix refuses it. "Missing" expects ERROR_FILE_NOT_FOUND because the folder is
// there; a missing folder has a code of its own.
const TRefusedCase RefusedCases[] = {
    // Windows and Wine (for an ordinary user) refuse the write access with this code; under
    // Wine as root the open succeeds and the attribute check gives the same code.
    {"ReadOnlyFile", TMade::File, FILE_ATTRIBUTE_READONLY, ERROR_ACCESS_DENIED},
    {"Missing", TMade::Nothing, 0, ERROR_FILE_NOT_FOUND},
    {"Directory", TMade::Directory, 0, ERROR_ACCESS_DENIED},
};

class ReadPrefixRefuses : public ScratchDirectory,
                          public ::testing::WithParamInterface<TRefusedCase> {};

TEST_P(ReadPrefixRefuses, WithTheSystemCodeAndThePath) {
    const TRefusedCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Make(c.Made, c.Attributes));
    const std::string path = Path(L"save.bin");
    try {
        Files.ReadPrefix(path, 96);
        ADD_FAILURE() << c.Name << ": no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Code, c.Code) << c.Name << ": " << e.what();
        // The text after this beginning comes from the system and depends on its language, so the
        // test asks only that there is some.
        const std::string start = "Cannot open " + path + ": ";
        EXPECT_EQ(std::string(e.what()).substr(0, start.size()), start) << e.what();
        EXPECT_GT(std::string(e.what()).size(), start.size()) << "no system message";
    }
}

INSTANTIATE_TEST_SUITE_P(Places, ReadPrefixRefuses, ::testing::ValuesIn(RefusedCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StorageFiles, WriteWholeCreatesTheFileWithExactlyTheBytes) {
    const TBytes bytes = Pattern(96);
    Files.WriteWhole(Path(L"save.bin"), bytes);
    // Asking for far more than was written shows that nothing follows the 96 bytes.
    EXPECT_EQ(Files.ReadPrefix(Path(L"save.bin"), 1000), bytes);
    EXPECT_EQ(Entries(Dir), std::vector<std::string>{"save.bin"}) << "no temporary file left";
}

TEST_F(StorageFiles, WriteWholeReplacesALongerFileAndLeavesNoTemporaryFile) {
    // The old file is longer than the new content. Writing over it in place without cutting it
    // would leave 90 bytes of 0xEE behind the 10 new ones, and the read of up to 1000 bytes would
    // return them.
    ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"save.bin"), TBytes(100, 0xEE)));
    const TBytes bytes = Pattern(10);
    Files.WriteWhole(Path(L"save.bin"), bytes);
    EXPECT_EQ(Files.ReadPrefix(Path(L"save.bin"), 1000), bytes);
    EXPECT_EQ(Entries(Dir), std::vector<std::string>{"save.bin"});
}

TEST_F(StorageFiles, WriteWholeIntoAMissingDirectoryFailsAndCreatesNothing) {
    try {
        Files.WriteWhole(Path(L"absent\\save.bin"), Pattern(96));
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        // The folder is what is missing here, hence the path code and not the file code.
        EXPECT_EQ(e.Code, static_cast<DWORD>(ERROR_PATH_NOT_FOUND)) << e.what();
    }
    // An empty list also shows that the folder "absent" was not made along the way.
    EXPECT_EQ(Entries(Dir), std::vector<std::string>{});
}

// Wine refuses to rename over a file while any handle on it is open (Windows does too while
// the handle does not share deletion): the old content must survive and the temporary go.
TEST_F(StorageFiles, WriteWholeOverAFileHeldOpenKeepsTheOldContent) {
    const TBytes old(100, 0xEE);
    ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"save.bin"), old));
    // FILE_SHARE_DELETE is left out. Others may still open the file to read or write, but it can
    // be neither deleted nor replaced by a rename while this handle lives.
    const HANDLE held =
        CreateFileW(Wide(L"save.bin").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Stays 0 if WriteWhole returns without an error, so the comparison below fails in that case
    // too.
    DWORD code = 0;
    try {
        Files.WriteWhole(Path(L"save.bin"), Pattern(96));
    } catch (const EInOutError& e) {
        code = e.Code;
    }
    // Released before the checks, so that they read the file as it stands without a holder and the
    // clean-up can delete it.
    CloseHandle(held);
    EXPECT_EQ(code, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(Files.ReadPrefix(Path(L"save.bin"), 1000), old);
    EXPECT_EQ(Entries(Dir), std::vector<std::string>{"save.bin"});
}

// A scanner or a backup holds the file for a moment: the replacement waits it out. The holder
// lets go once the writer has been refused, however long that took.
TEST_F(StorageFiles, WriteWholeOverAFileHeldForAMomentSucceedsWithinTheRetries) {
    ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"save.bin"), TBytes(96, 0xEE)));
    // Share mode 0 is stricter than in the test above: nobody else can open the file at all while
    // it is held.
    HANDLE held = CreateFileW(Wide(L"save.bin").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    int refusals = 0;
    // WriteWhole calls this between its tries, so the release follows from the refusal and not
    // from a clock. The first try is refused, the count becomes 1, the handle closes, and the
    // second try goes through. Exchanging the handle for null keeps a further call from closing it
    // twice.
    Files.RetryPause = [&] {
        ++refusals;
        if (held) CloseHandle(std::exchange(held, nullptr));
    };
    EXPECT_NO_THROW(Files.WriteWhole(Path(L"save.bin"), Pattern(96)));
    // Reached with the handle still open if the pause was never called; left so, it would block
    // the read below and the clean-up.
    if (held) CloseHandle(held);
    EXPECT_EQ(refusals, 1) << "refused while held, replaced at the next try";
    EXPECT_EQ(Files.ReadPrefix(Path(L"save.bin"), 1000), Pattern(96));
    EXPECT_EQ(Entries(Dir), std::vector<std::string>{"save.bin"});
}

TEST_F(StorageFiles, DeleteRemovesTheFileAndIgnoresAMissingOne) {
    ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"save.bin"), Pattern(4)));
    ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"other.bin"), Pattern(4)));
    Files.Delete(Path(L"save.bin"));
    EXPECT_EQ(Entries(Dir), std::vector<std::string>{"other.bin"});
    // Two different ways of being missing: first the file is gone from an existing folder, then
    // the folder itself does not exist. Neither may throw, and the neighbour must stay.
    Files.Delete(Path(L"save.bin"));
    Files.Delete(Path(L"absent\\save.bin"));
    EXPECT_EQ(Entries(Dir), std::vector<std::string>{"other.bin"});
}

TEST_F(StorageFiles, CyrillicPathsReachTheFileOfThatName) {
    // Written as escapes, so that the names do not depend on the encoding the compiler assumes for
    // the source. A hex escape takes in all hex digits that follow it, so each one must be
    // followed by something else, here a backslash, a space, a dot or the closing quote.
    const std::wstring folder = L"\x0418\x0433\x0440\x0430";                      // "Игра"
    const std::wstring name = L"\x0441\x0447\x0451\x0442 \x0440\x0443\x0431.bin"; // "счёт руб.bin"
    ASSERT_TRUE(CreateDirectoryW(Wide(folder).c_str(), nullptr));
    const std::wstring wide = Wide(folder + L"\\" + name);
    const std::string path = Narrow(wide);
    const TBytes bytes = Pattern(96);
    Files.WriteWhole(path, bytes);
    // Asked with the wide name, past the class under test: had it converted the path wrongly, it
    // could still find its own file again under the wrong name.
    EXPECT_NE(GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES) << path;
    EXPECT_TRUE(Files.OrdinaryFileExists(path)) << path;
    EXPECT_EQ(Files.ReadPrefix(path, 96), bytes) << path;
    Files.Delete(path);
    // Empty once the file is deleted, so no temporary file stayed in the folder with the Cyrillic
    // name either.
    EXPECT_EQ(Entries(Wide(folder)), std::vector<std::string>{}) << path;
}

// ---- Registry -----------------------------------------------------------------------------

bool KeyExists(HKEY root, const std::wstring& path) {
    HKEY key = nullptr;
    // Any failure to open counts as not there, a refused access included.
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// The value as the registry holds it, read without the class under test.
std::optional<TRegistryValue> RawValue(HKEY root, const std::wstring& path, const wchar_t* name) {
    // No value is returned when the key or the value cannot be read. A value of zero length is a
    // different thing: it comes back present, with empty data.
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    std::optional<TRegistryValue> value;
    // The first query passes no buffer and learns the type and the size in bytes; the second
    // fetches the data into a buffer of that size.
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        TBytes data(size);
        if (RegQueryValueExW(key, name, nullptr, &type, data.empty() ? nullptr : data.data(),
                             &size) == ERROR_SUCCESS) {
            // The size is an in and out argument, so it now holds the count that was really
            // delivered.
            data.resize(size);
            value = TRegistryValue{static_cast<TValueType>(type), data};
        }
    }
    RegCloseKey(key);
    return value;
}

// Makes the key with any missing parents and stores the number. A DWORD lies in the registry with
// its low byte first, so 7 reads back as the bytes 7, 0, 0, 0.
void SetRaw(HKEY root, const std::wstring& path, const wchar_t* name, DWORD value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS)
        << Narrow(path);
    // EXPECT and not ASSERT, so that a failure still reaches the close below.
    EXPECT_EQ(RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                             sizeof value),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

TBytes Utf16Bytes(const std::wstring& text) {
    // A registry string counts its final zero in its size. For "10 руб." that is 7 characters and
    // the zero, 8 * 2 = 16 bytes. c_str() is what guarantees that the zero can be read.
    const auto* first = reinterpret_cast<const uint8_t*>(text.c_str());
    return TBytes(first, first + (text.size() + 1) * sizeof(wchar_t)); // with the final zero
}

// Software\TarvelTest\<unique>\Store\Game: the key and two parents that do not exist yet.
class ScratchKey : public ::testing::Test {
protected:
    // Holds the same root in two forms: Which for the class under test, Root for the plain
    // registry calls that prepare and check. Derived fixtures choose the machine's root through
    // the argument.
    explicit ScratchKey(TRoot which = TRoot::User)
        : Which(which), Root(which == TRoot::Machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER) {}
    void SetUp() override {
        Mine = L"Software\\TarvelTest\\" + UniqueName(L"");
        Key = Mine + L"\\Store\\Game";
        // The tests judge whether something was created, so nothing may stand there beforehand.
        ASSERT_FALSE(KeyExists(Root, Mine));
    }
    void TearDown() override {
        // Removes the unique key with everything below it. The shared parent comes second because
        // RegDeleteKeyW does not delete a key that still has subkeys.
        RegDeleteTreeW(Root, Mine.c_str());
        RegDeleteKeyW(Root, L"Software\\TarvelTest"); // refused while other runs use it
    }

    const TRoot Which;
    const HKEY Root;
    // Mine is the top of what this test may create and later removes; Key is the full path handed
    // to TWin32Registry. Neither contains the root, which OpenKey takes separately.
    std::wstring Mine, Key;
};

using StorageRegistry = ScratchKey;

TEST_F(StorageRegistry, OpeningAMissingKeyFailsAndCreatesNothing) {
    TWin32Registry registry(Key);
    EXPECT_EQ(registry.OpenKey(Which, TKeyAccess::Full), TOpened::Absent);
    // Looks at the topmost unique key: if that is missing, nothing below it can have been made.
    EXPECT_FALSE(KeyExists(Root, Mine)) << "not even a parent";
}

TEST_F(StorageRegistry, CreatingMakesTheKeyWithItsParents) {
    TWin32Registry registry(Key);
    ASSERT_EQ(registry.OpenKey(Which, TKeyAccess::Create), TOpened::Yes);
    EXPECT_TRUE(KeyExists(Root, Key));
    registry.CloseKey();
    // Closing twice in a row must do no harm. The Full access that follows does not create, as the
    // test above shows, so its success means that the key outlived the close.
    registry.CloseKey();
    EXPECT_EQ(registry.OpenKey(Which, TKeyAccess::Full), TOpened::Yes);
}

TEST_F(StorageRegistry, AMissingValueReadsAsNothing) {
    TWin32Registry registry(Key);
    ASSERT_EQ(registry.OpenKey(Which, TKeyAccess::Create), TOpened::Yes);
    // A value under another name shows that the key is open and readable, so the empty answer is
    // about the name asked for.
    registry.WriteValue("Present", TValueType::Dword, {1, 0, 0, 0});
    EXPECT_FALSE(registry.ReadValue("Absent").has_value());
}

// A damaged value kept aside at an earlier start is named again, not copied again.
TEST_F(StorageRegistry, ADamagedValueKeptAsideBeforeIsNotCopiedAgain) {
    const TBytes damaged = Pattern(37); // one byte past Data1's block
    {
        TWin32Registry writer(Key);
        ASSERT_EQ(writer.OpenKey(Which, TKeyAccess::Create), TOpened::Yes);
        writer.WriteValue("Data1", TValueType::Binary, damaged);
        writer.WriteValue("Data1.damaged-1", TValueType::Binary, damaged);
    }
    TWin32Registry registry(Key);
    TStateBlocks blocks;
    TMachineState state;
    // Data1 holds 37 bytes instead of 36, so the load takes it for damaged. The same bytes already
    // stand in "Data1.damaged-1": that name goes into the note, no "-2" appears, and Data1 is
    // written anew at its proper size.
    const TRegistryLoad load = LoadFromRegistry(registry, blocks, state, "C:\\Games\\Tarvel.exe");
    // Fatal on purpose of the next line, which reads the first note and must not do so on an empty
    // list.
    ASSERT_EQ(load.Notes.size(), 1u);
    EXPECT_NE(load.Notes[0].find("\"Data1.damaged-1\""), std::string::npos) << load.Notes[0];
    EXPECT_FALSE(RawValue(Root, Key, L"Data1.damaged-2").has_value());
    EXPECT_EQ(RawValue(Root, Key, L"Data1.damaged-1")->Data, damaged);
    EXPECT_EQ(RawValue(Root, Key, L"Data1")->Data.size(), 36u) << "the key is repaired";
}

TEST_F(StorageRegistry, AClosedKeyRefusesReadsAndWritesNamingTheValue) {
    // OpenKey is not called here. Both operations must throw and name the value, each with a
    // wording of its own that is compared whole.
    TWin32Registry registry(Key);
    try {
        registry.ReadValue("Credit");
        ADD_FAILURE() << "read without a key";
    } catch (const ERegistryError& e) {
        EXPECT_STREQ(e.what(), "Cannot read value Credit");
    }
    try {
        registry.WriteValue("Credit", TValueType::Dword, {1, 0, 0, 0});
        ADD_FAILURE() << "write without a key";
    } catch (const ERegistryError& e) {
        EXPECT_STREQ(e.what(), "Failed to set data for 'Credit'");
    }
}

// The conversion deletes the older values by name: what else the key holds is not the game's.
TEST_F(StorageRegistry, DeleteValueDeletesThatValueOnly) {
    TWin32Registry registry(Key);
    ASSERT_EQ(registry.OpenKey(Which, TKeyAccess::Create), TOpened::Yes);
    for (const char* name : {"Data1", "Credit", "Unknown"})
        registry.WriteValue(name, TValueType::Binary, Pattern(16));
    registry.CloseKey();
    // Adds a subkey as well: deleting a value must leave subkeys alone just as it leaves the other
    // values.
    ASSERT_NO_FATAL_FAILURE(SetRaw(Root, Key + L"\\First", L"A", 1));

    ASSERT_EQ(registry.OpenKey(Which, TKeyAccess::Full), TOpened::Yes);
    registry.DeleteValue("Credit");
    EXPECT_NO_THROW(registry.DeleteValue("Credit")) << "a value not there is no error";
    registry.CloseKey();
    EXPECT_FALSE(RawValue(Root, Key, L"Credit").has_value());
    for (const wchar_t* kept : {L"Data1", L"Unknown"})
        EXPECT_TRUE(RawValue(Root, Key, kept).has_value()) << Narrow(kept);
    EXPECT_TRUE(KeyExists(Root, Key + L"\\First"));
}

// The string form of the running user's SID, which names HKEY_CURRENT_USER in a link target.
std::wstring UserSid() {
    // Returns an empty string if any step fails.
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return L"";
    // Must live until the SID has been converted: TOKEN_USER holds only a pointer, and the SID
    // itself lies further on in the same buffer. A SID takes at most 68 bytes, so 256 leave room
    // for both.
    std::vector<BYTE> buffer(256);
    DWORD size = 0;
    std::wstring text;
    if (GetTokenInformation(token, TokenUser, buffer.data(), static_cast<DWORD>(buffer.size()),
                            &size)) {
        wchar_t* sid = nullptr;
        if (ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
            // Copied into the string before the system's buffer is freed.
            text = sid;
            LocalFree(sid);
        }
    }
    CloseHandle(token);
    return text;
}

// A registry link planted at the key's name would send the state into another key: it is
// refused, not followed, and the key it points to receives nothing.
TEST_F(StorageRegistry, ALinkAtTheKeysNameIsRefusedNotFollowed) {
    ASSERT_NO_FATAL_FAILURE(SetRaw(Root, Mine + L"\\Target", L"A", 1));
    // Makes the parent beforehand, so that the call below creates just the last part of the path,
    // as the link.
    ASSERT_NO_FATAL_FAILURE(SetRaw(Root, Mine + L"\\Store", L"B", 2));
    HKEY link = nullptr;
    // REG_OPTION_CREATE_LINK makes the key itself a link, and KEY_CREATE_LINK is the right needed
    // for that. Being volatile, it does not outlast a restart of the system.
    ASSERT_EQ(RegCreateKeyExW(Root, Key.c_str(), 0, nullptr,
                              REG_OPTION_VOLATILE | REG_OPTION_CREATE_LINK,
                              KEY_ALL_ACCESS | KEY_CREATE_LINK, nullptr, &link, nullptr),
              ERROR_SUCCESS);
    // A link target is a path in the kernel's own naming, which knows no HKEY_CURRENT_USER; that
    // key is the one under \Registry\User named after the user's SID.
    const std::wstring target = L"\\Registry\\User\\" + UserSid() + L"\\" + Mine + L"\\Target";
    // The length leaves out the final zero: unlike a string value, a link target is stored without
    // one.
    EXPECT_EQ(RegSetValueExW(link, L"SymbolicLinkValue", 0, REG_LINK,
                             reinterpret_cast<const BYTE*>(target.c_str()),
                             static_cast<DWORD>(target.size() * sizeof(wchar_t))),
              ERROR_SUCCESS);
    RegCloseKey(link);
    // Proves that the link works before the refusals are tested. With a broken link the key could
    // not be opened anyway, and the test would say nothing about following links.
    ASSERT_TRUE(RawValue(Root, Key, L"A").has_value())
        << "the system follows the link when asked to: " << Narrow(target);

    TWin32Registry registry(Key);
    EXPECT_EQ(registry.OpenKey(Which, TKeyAccess::Full), TOpened::Refused);
    EXPECT_EQ(registry.OpenKey(Which, TKeyAccess::Create), TOpened::Refused);
    EXPECT_EQ(registry.OpenKey(Which, TKeyAccess::Read), TOpened::Refused);
    EXPECT_FALSE(RawValue(Root, Mine + L"\\Target", L"Data1").has_value());
}

TEST_F(StorageRegistry, FlushReturnsOnceTheValuesAreKept) {
    TWin32Registry registry(Key);
    ASSERT_EQ(registry.OpenKey(Which, TKeyAccess::Create), TOpened::Yes);
    registry.WriteValue("Data1", TValueType::Binary, Pattern(36));
    EXPECT_NO_THROW(registry.Flush());
    // Read through a second handle while the registry object still has the key open, so the value
    // is seen from outside the writer.
    EXPECT_EQ(RawValue(Root, Key, L"Data1")->Data, Pattern(36));
}

// One value as it is written; the same type and bytes are expected back, both raw and through the
// class.
struct TValueCase {
    const char* Name;
    TValueType Type;
    TBytes Data;
};

// Zero bytes at both ends of "Binary" would be lost if the data were handled as text. An empty
// value must come back present and empty, and the Dword row is 0x12345678 with its low byte first.
const TValueCase ValueCases[] = {
    {"Binary", TValueType::Binary, {0x00, 0x01, 0xFE, 0xFF, 0x00}},
    {"EmptyBinary", TValueType::Binary, {}},
    {"LargeBinary", TValueType::Binary, Pattern(5000)},
    {"String", TValueType::String, Utf16Bytes(L"10 \x0440\x0443\x0431.")},
    {"Dword", TValueType::Dword, {0x78, 0x56, 0x34, 0x12}},
    // A type the store does not name keeps its Win32 number.
    {"Qword", static_cast<TValueType>(REG_QWORD), {1, 2, 3, 4, 5, 6, 7, 8}},
};

class RegistryValues : public ScratchKey, public ::testing::WithParamInterface<TValueCase> {};

TEST_P(RegistryValues, RoundTripWithTheirType) {
    const TValueCase& c = GetParam();
    {
        TWin32Registry writer(Key);
        ASSERT_EQ(writer.OpenKey(Which, TKeyAccess::Create), TOpened::Yes);
        writer.WriteValue("Value", c.Type, c.Data);
    }
    // Checked raw first and through ReadValue afterwards. With the round trip alone, a mistake
    // made alike in writing and reading would cancel itself out.
    const auto raw = RawValue(Root, Key, L"Value");
    ASSERT_TRUE(raw.has_value()) << c.Name;
    // Compared as plain numbers, which also works for a type without an enumerator and prints
    // readably on failure.
    EXPECT_EQ(static_cast<uint32_t>(raw->Type), static_cast<uint32_t>(c.Type)) << c.Name;
    EXPECT_EQ(raw->Data, c.Data) << c.Name;

    TWin32Registry reader(Key);
    ASSERT_EQ(reader.OpenKey(Which, TKeyAccess::Full), TOpened::Yes);
    const auto read = reader.ReadValue("Value");
    ASSERT_TRUE(read.has_value()) << c.Name;
    EXPECT_EQ(static_cast<uint32_t>(read->Type), static_cast<uint32_t>(c.Type)) << c.Name;
    EXPECT_EQ(read->Data, c.Data) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Types, RegistryValues, ::testing::ValuesIn(ValueCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The program's own root. Under Wine any user may write there; on Windows only an
// administrator could, so this runs in the Wine tests only.
class MachineKey : public ScratchKey {
protected:
    // Switches the inherited set-up, checks and clean-up to HKEY_LOCAL_MACHINE.
    MachineKey() : ScratchKey(TRoot::Machine) {}
};

TEST_F(MachineKey, HoldsValuesApartFromTheUsersKey) {
    TWin32Registry registry(Key);
    ASSERT_EQ(registry.OpenKey(TRoot::Machine, TKeyAccess::Create), TOpened::Yes);
    // The bytes are 0x2710 with the low byte first, which is 10000.
    registry.WriteValue("Credit", TValueType::Dword, {0x10, 0x27, 0, 0});
    registry.CloseKey();
    ASSERT_EQ(registry.OpenKey(TRoot::Machine, TKeyAccess::Full), TOpened::Yes);
    const auto read = registry.ReadValue("Credit");
    ASSERT_TRUE(read.has_value());
    // The outer parentheses keep the macro from taking the commas between the braces for
    // separators of its arguments.
    EXPECT_EQ(read->Data, (TBytes{0x10, 0x27, 0, 0}));
    // The same path under the other root must not be found, and asking for it must not create it.
    EXPECT_EQ(registry.OpenKey(TRoot::User, TKeyAccess::Full), TOpened::Absent);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Key));
}

// A machine key as a standard user meets it: readable, but refusing values, subkeys and
// deletion. Wine enforces the key's access list as Windows does. The list may still be
// changed, so the key can be opened up again and removed afterwards.
void RefuseWrites(HKEY root, const std::wstring& path, bool refused) {
    HKEY key = nullptr;
    // Asks just for the rights to read and change the access list. The deny entry below does not
    // name them, and the owner of a key may change its list in any case, so this open also works
    // on a key already closed to writing.
    ASSERT_EQ(RegOpenKeyExW(root, path.c_str(), 0, WRITE_DAC | READ_CONTROL, &key), ERROR_SUCCESS);
    wchar_t everyone[] = L"EVERYONE";
    // The first entry denies writing and deletion, the second grants the rest; the second alone
    // serves to open the key up again.
    EXPLICIT_ACCESSW entries[2] = {};
    entries[0].grfAccessPermissions = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | DELETE;
    entries[0].grfAccessMode = DENY_ACCESS;
    entries[1].grfAccessPermissions = refused ? KEY_READ : KEY_ALL_ACCESS;
    entries[1].grfAccessMode = GRANT_ACCESS;
    for (EXPLICIT_ACCESSW& entry : entries) {
        entry.grfInheritance = NO_INHERITANCE;
        entry.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
        entry.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
        entry.Trustee.ptstrName = everyone;
    }
    PACL acl = nullptr;
    // When refused, both entries are used. Otherwise the list starts at the second and holds that
    // one alone, with KEY_ALL_ACCESS. No old list is passed in, so the result replaces the earlier
    // rights and a denial from a previous call does not linger.
    ASSERT_EQ(SetEntriesInAclW(refused ? 2 : 1, refused ? entries : entries + 1, nullptr, &acl),
              static_cast<DWORD>(ERROR_SUCCESS));
    // The protected flag cuts the key off from rights inherited from its parent, which could
    // otherwise let writes in again.
    const DWORD status = SetSecurityInfo(
        key, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
        nullptr, nullptr, acl, nullptr);
    // The status is checked only after the list is freed and the key closed, since a failed ASSERT
    // would skip both.
    LocalFree(acl);
    RegCloseKey(key);
    ASSERT_EQ(status, static_cast<DWORD>(ERROR_SUCCESS));
}

class RefusedMachineKey : public MachineKey {
protected:
    void SetUp() override {
        MachineKey::SetUp();
        // The marker has to be written first: SetRaw asks for full access, which is refused once
        // the next line has run.
        ASSERT_NO_FATAL_FAILURE(SetRaw(Root, Key, L"Marker", 7));
        ASSERT_NO_FATAL_FAILURE(RefuseWrites(Root, Key, true));
    }
    void TearDown() override {
        // Undoes the set-up in reverse: the key must take deletion again before the base class
        // removes it. The user's key of the same name goes too, because a load may have carried
        // the state there and the base class clears its own root only.
        RefuseWrites(Root, Key, false);
        RegDeleteTreeW(HKEY_CURRENT_USER, Mine.c_str());
        MachineKey::TearDown();
    }
};

TEST_F(RefusedMachineKey, OpensForReadingOnly) {
    TWin32Registry registry(Key);
    EXPECT_EQ(registry.OpenKey(TRoot::Machine, TKeyAccess::Full), TOpened::Refused)
        << "refused, not absent: this is no first run";
    EXPECT_EQ(registry.OpenKey(TRoot::Machine, TKeyAccess::Create), TOpened::Refused);
    ASSERT_EQ(registry.OpenKey(TRoot::Machine, TKeyAccess::Read), TOpened::Yes);
    // The marker proves that a key opened for reading really delivers values; the write through
    // the same open key must then throw.
    EXPECT_EQ(registry.ReadValue("Marker")->Data, (TBytes{7, 0, 0, 0}));
    EXPECT_THROW(registry.WriteValue("Data1", TValueType::Binary, Pattern(36)), ERegistryError);
}

TEST_F(RefusedMachineKey, ItsStateIsCarriedOverIntoTheUsersKey) {
    // Opened up for a moment to store a valid state, then closed to writing again before the load.
    RefuseWrites(Root, Key, false);
    TMachineState stored = FreshMachine();
    // A recognisable amount, looked for again in the loaded state.
    stored.Credit = 444;
    TStateBlocks blocks;
    SaveSnapshot(stored, blocks);
    {
        TWin32Registry writer(Key);
        ASSERT_EQ(writer.OpenKey(TRoot::Machine, TKeyAccess::Full), TOpened::Yes);
        writer.WriteValue("Data1", TValueType::Binary,
                          TBytes(blocks.Data1.begin(), blocks.Data1.end()));
    }
    ASSERT_NO_FATAL_FAILURE(RefuseWrites(Root, Key, true));

    TWin32Registry registry(Key);
    TStateBlocks loaded;
    TMachineState state;
    // The machine's key gives the state but takes no writes, so the load settles on the user's
    // root. It reports nothing in its notes, as no damage was met, and copies Data1 byte for byte.
    const TRegistryLoad load = LoadFromRegistry(registry, loaded, state, "C:\\Games\\Tarvel.exe");
    EXPECT_EQ(state.Credit, 444);
    EXPECT_EQ(load.Root, TRoot::User);
    EXPECT_TRUE(load.Notes.empty());
    const auto carried = RawValue(HKEY_CURRENT_USER, Key, L"Data1");
    ASSERT_TRUE(carried.has_value()) << "the user's key holds the state";
    EXPECT_EQ(carried->Data, TBytes(blocks.Data1.begin(), blocks.Data1.end()));
    EXPECT_TRUE(RawValue(HKEY_CURRENT_USER, Key, L"Tarvel").has_value());
    // Data2 was not stored by this test, so finding it in the machine's key would mean that the
    // load had written there.
    EXPECT_FALSE(RawValue(HKEY_LOCAL_MACHINE, Key, L"Data2").has_value())
        << "the machine key is left as it was";
}

// ---- The recovery file's rules on the real file system ---------------------------------

TEST_F(StorageFiles, ExistsTellsAnythingStandingAtThePath) {
    ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"hidden.bin"), Pattern(4), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"system.bin"), Pattern(4), FILE_ATTRIBUTE_SYSTEM));
    ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"plain.bin"), Pattern(4)));
    ASSERT_TRUE(CreateDirectoryW(Wide(L"folder").c_str(), nullptr));
    // Wider than OrdinaryFileExists, which says no to the hidden file, the system file and the
    // folder.
    for (const wchar_t* name : {L"hidden.bin", L"system.bin", L"plain.bin", L"folder"})
        EXPECT_TRUE(Files.Exists(Path(name))) << Narrow(name);
    EXPECT_FALSE(Files.Exists(Path(L"absent.bin")));
    // A missing folder on the way is a plain no and not an error.
    EXPECT_FALSE(Files.Exists(Path(L"absent\\absent.bin")));
}

TEST_F(StorageFiles, RenameNeverReplacesWhatIsThere) {
    ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"save.bin"), Pattern(96)));
    ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"taken.bin"), TBytes(5, 1)));
    // The target exists, so the rename must throw and leave both files alone. The second rename,
    // to a free name, also shows that the source survived the refusal.
    EXPECT_THROW(Files.Rename(Path(L"save.bin"), Path(L"taken.bin")), EInOutError);
    EXPECT_EQ(Files.ReadPrefix(Path(L"taken.bin"), 100), TBytes(5, 1));
    Files.Rename(Path(L"save.bin"), Path(L"aside.bin"));
    EXPECT_EQ(Entries(Dir), (std::vector<std::string>{"aside.bin", "taken.bin"}));
    EXPECT_EQ(Files.ReadPrefix(Path(L"aside.bin"), 100), Pattern(96));
}

// Under Wine a rename replaces a hidden file or an empty folder without a word: WriteWhole
// must look first.
TEST_F(StorageFiles, WriteWholeLeavesAHiddenFileOrAFolderAlone) {
    ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"hidden.bin"), Pattern(96), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(CreateDirectoryW(Wide(L"folder").c_str(), nullptr));
    for (const wchar_t* name : {L"hidden.bin", L"folder"}) {
        try {
            Files.WriteWhole(Path(name), TBytes(96, 0xAA));
            ADD_FAILURE() << Narrow(name) << " replaced";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Code, static_cast<DWORD>(ERROR_ACCESS_DENIED)) << e.what();
        }
    }
    // Made an ordinary file again before reading, so that the hidden attribute plays no part in
    // the comparison of the content.
    SetFileAttributesW(Wide(L"hidden.bin").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Files.ReadPrefix(Path(L"hidden.bin"), 100), Pattern(96));
    EXPECT_NE(GetFileAttributesW(Wide(L"folder").c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(Entries(Dir), (std::vector<std::string>{"folder", "hidden.bin"}))
        << "no temporary file left";
}

// Joins a system kept in memory, which supplies the variables and the program's path, with the
// real file system, so the recovery file's rules meet real attributes and names inside the scratch
// directory.
class RecoveryFileOnDisk : public ScratchDirectory {
protected:
    void SetUp() override {
        // The base class must run first, as Dir is empty until then. The variables in turn have to
        // be set before ChooseTempDir looks for the folder.
        ScratchDirectory::SetUp();
        System.Variables["TMP"] = Narrow(Dir);
        System.Program = "C:\\Games\\save.exe";
        File.ChooseTempDir();
    }
    TMemorySystem System;
    // Stands below System because members are initialised in the order of their declaration, and
    // this one is given System.
    TRecoveryFile File{System, Files};
};

TEST_F(RecoveryFileOnDisk, SetAsideKeepsEveryDamagedFileUnderItsOwnName) {
    // Each round damages the file with different content. SetAside moves it to the first free
    // number and returns that path, so the file's own name is free for the next round.
    ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"save.$$$"), Pattern(50)));
    EXPECT_EQ(File.SetAside(), Path(L"save.$$$.damaged-1"));
    ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"save.$$$"), Pattern(10)));
    EXPECT_EQ(File.SetAside(), Path(L"save.$$$.damaged-2"));
    EXPECT_EQ(Entries(Dir), (std::vector<std::string>{"save.$$$.damaged-1", "save.$$$.damaged-2"}));
    EXPECT_EQ(Files.ReadPrefix(Path(L"save.$$$.damaged-1"), 100), Pattern(50));
    EXPECT_EQ(Files.ReadPrefix(Path(L"save.$$$.damaged-2"), 100), Pattern(10));
}

// A damage found again is kept once: the file goes, the copy set aside before holds its bytes.
TEST_F(RecoveryFileOnDisk, SetAsideKeepsTheSameBytesOnce) {
    ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"save.$$$"), Pattern(50)));
    EXPECT_EQ(File.SetAside(), Path(L"save.$$$.damaged-1"));
    ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"save.$$$"), Pattern(50)));
    EXPECT_EQ(File.SetAside(), Path(L"save.$$$.damaged-1"));
    // The first 50 bytes equal the copy already kept, since the pattern is the same from the
    // start. A comparison that stopped at the shorter length would take the two for one.
    ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"save.$$$"), Pattern(51)));
    EXPECT_EQ(File.SetAside(), Path(L"save.$$$.damaged-2")) << "one byte more is another damage";
    EXPECT_EQ(Entries(Dir), (std::vector<std::string>{"save.$$$.damaged-1", "save.$$$.damaged-2"}));
    EXPECT_EQ(Files.ReadPrefix(Path(L"save.$$$.damaged-1"), 100), Pattern(50));
    EXPECT_EQ(Files.ReadPrefix(Path(L"save.$$$.damaged-2"), 100), Pattern(51));
}

TEST_F(RecoveryFileOnDisk, AHiddenFileSendsTheStateToASibling) {
    ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"save.$$$"), Pattern(96), FILE_ATTRIBUTE_HIDDEN));
    const auto note = File.ChoosePlace();
    // Fatal, because the note is dereferenced on the next line.
    ASSERT_TRUE(note.has_value());
    EXPECT_NE(note->find(Path(L"save-2.$$$")), std::string::npos) << *note;
    TStateBlocks blocks;
    // Marks the block, so that the first byte of the written file tells whose content it is.
    blocks.Data1[0] = 9;
    // Written, deleted and written again: each step must go to the sibling chosen above. Had
    // Delete or the second Write gone back to the first name, the hidden file would be lost or
    // changed.
    File.Write(blocks);
    File.Delete();
    File.Write(blocks);
    SetFileAttributesW(Wide(L"save.$$$").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Files.ReadPrefix(Path(L"save.$$$"), 100), Pattern(96)) << "left alone";
    EXPECT_EQ(Files.ReadPrefix(Path(L"save-2.$$$"), 100)[0], 9);
}

// ---- Links planted at the file's names -----------------------------------------------------
// In a shared temporary folder anyone may plant a link at "save.bin" or "save.bin.new" that
// leads to a file of the player's. Wine 8 makes hard links but no symbolic ones (its
// CreateSymbolicLinkW creates nothing), and shows a Unix symbolic link as the file it leads
// to; so hard links stand in for every kind here.

struct TPlantedCase {
    const char* Name;
    const wchar_t* Link; // where the link to the player's file is planted
    // A plain function pointer, to which a lambda without captures converts. It is given the path
    // of "save.bin" in each case, also where the link is planted at "save.bin.new".
    void (*Act)(TWin32FileSystem& files, const std::string& path);
    bool Refused; // the operation throws EInOutError
};

// Writing and reading must throw. Delete returns without an error, but it too must leave the link
// standing.
const TPlantedCase PlantedCases[] = {
    {"WriteOverALinkAtTheNewFile", L"save.bin.new",
     [](TWin32FileSystem& files, const std::string& path) {
         files.WriteWhole(path, TBytes(96, 0xAA));
     },
     true},
    {"WriteOverALinkAtTheFile", L"save.bin",
     [](TWin32FileSystem& files, const std::string& path) {
         files.WriteWhole(path, TBytes(96, 0xAA));
     },
     true},
    {"ReadALinkAtTheFile", L"save.bin",
     [](TWin32FileSystem& files, const std::string& path) { files.ReadPrefix(path, 96); }, true},
    {"DeleteALinkAtTheFile", L"save.bin",
     [](TWin32FileSystem& files, const std::string& path) { files.Delete(path); }, false},
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the type. Without it a failure would print the raw bytes of the struct.
void PrintTo(const TPlantedCase& c, std::ostream* out) {
    *out << c.Name;
}

class PlantedLink : public ScratchDirectory, public ::testing::WithParamInterface<TPlantedCase> {};

// Caught a ".new" opened with CREATE_ALWAYS, which wrote the state into whatever file a link
// planted at that name led to.
TEST_P(PlantedLink, IsLeftAsItIsAndThePlayersFileUntouched) {
    const TPlantedCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"letter.txt"), Pattern(96)));
    // From here on both names lead to one and the same file, so a write through the planted name
    // would change the content of "letter.txt".
    ASSERT_TRUE(CreateHardLinkW(Wide(c.Link).c_str(), Wide(L"letter.txt").c_str(), nullptr))
        << c.Name << ": error " << GetLastError();
    bool refused = false;
    try {
        c.Act(Files, Path(L"save.bin"));
    } catch (const EInOutError& e) {
        refused = true;
        EXPECT_NE(std::string(e.what()).find("link"), std::string::npos)
            << c.Name << ": " << e.what();
    }
    // Fails in both directions: on an error that was not due and on one that did not come.
    EXPECT_EQ(refused, c.Refused) << c.Name;
    TBytes letter;
    // Read with plain calls because the file has two names by now, and ReadPrefix refuses such a
    // file, as one of the cases above requires.
    const HANDLE file = CreateFileW(Wide(L"letter.txt").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << c.Name;
    BY_HANDLE_FILE_INFORMATION information{};
    GetFileInformationByHandle(file, &information);
    // Room for more than the 96 bytes, so that content added at the end would show; the buffer is
    // then cut to what was read.
    letter.resize(200);
    DWORD read = 0;
    ReadFile(file, letter.data(), 200, &read, nullptr);
    CloseHandle(file);
    letter.resize(read);
    EXPECT_EQ(letter, Pattern(96)) << c.Name << ": the player's file was changed";
    // Two names, "letter.txt" and the planted one. Had the link been deleted or replaced by a new
    // file, the count would be 1.
    EXPECT_EQ(information.nNumberOfLinks, 2u) << c.Name << ": the link was not left";
    EXPECT_EQ(Entries(Dir), (std::vector<std::string>{"letter.txt", Narrow(c.Link)})) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Operations, PlantedLink, ::testing::ValuesIn(PlantedCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StorageFiles, ANewFileLeftByACrashIsReplacedByAFreshOne) {
    // This is the name WriteWhole uses for its temporary file. An ordinary leftover there must not
    // block saving, unlike a link at the same name, which is refused.
    ASSERT_NO_FATAL_FAILURE(MakeFile(Wide(L"save.bin.new"), Pattern(30)));
    Files.WriteWhole(Path(L"save.bin"), Pattern(96));
    EXPECT_EQ(Files.ReadPrefix(Path(L"save.bin"), 200), Pattern(96));
    EXPECT_EQ(Entries(Dir), (std::vector<std::string>{"save.bin"}));
}

// The file may stand in a folder other users share: only the player is let in. Under Wine a
// file made without rights of its own shows Everyone allowed to read it.
TEST_F(StorageFiles, TheWrittenFileLetsInNoOneButThePlayerAndTheSystem) {
    Files.WriteWhole(Path(L"save.bin"), Pattern(96));
    // Points into the descriptor and is not allocated on its own, so the descriptor is freed last
    // and the list is not freed separately.
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(GetNamedSecurityInfoW(Wide(L"save.bin").c_str(), SE_FILE_OBJECT,
                                    DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                                    &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    // A missing list grants everything to everyone, while an empty one grants nothing to anyone,
    // so the two must not be confused.
    ASSERT_NE(dacl, nullptr) << "no rights at all: everyone may enter";
    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    BYTE user[256];
    DWORD size = 0;
    ASSERT_TRUE(GetTokenInformation(token, TokenUser, user, sizeof user, &size));
    CloseHandle(token);
    // Points into the buffer above, which therefore has to stay in scope until the loop is done.
    const PSID player = reinterpret_cast<TOKEN_USER*>(user)->User.Sid;
    BYTE systemSid[SECURITY_MAX_SID_SIZE];
    DWORD systemSize = sizeof systemSid;
    ASSERT_TRUE(CreateWellKnownSid(WinLocalSystemSid, nullptr, systemSid, &systemSize));
    bool playerIn = false;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        ACCESS_ALLOWED_ACE* ace = nullptr;
        ASSERT_TRUE(GetAce(dacl, i, reinterpret_cast<void**>(&ace)));
        // Entries of other types, such as a denial, are passed over by this check.
        if (ace->Header.AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
        // The SID lies inside the entry itself: SidStart is merely its first four bytes, so its
        // address is the address of the whole SID.
        const PSID sid = &ace->SidStart;
        playerIn |= EqualSid(sid, player) != FALSE;
        EXPECT_TRUE(EqualSid(sid, player) || EqualSid(sid, systemSid))
            << "entry " << i << " lets another in, mask " << std::hex << ace->Mask;
    }
    // The loop alone would also accept an empty list, which would shut the player out.
    EXPECT_TRUE(playerIn);
    LocalFree(descriptor);
}

} // namespace
