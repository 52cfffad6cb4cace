#include "platform/win32/storage/Win32Storage.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "platform/win32/base/KernelHandles.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/storage/Environment.h"

namespace {

// ---- Errors -------------------------------------------------------------------------------

std::string SystemMessage(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length ? std::wstring(buffer, length) : std::wstring();
    LocalFree(buffer);
    // System messages end in ".\r\n"; the line break would split the error box's line.
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.pop_back();
    if (text.empty()) return "system error " + std::to_string(code);
    return Narrow(text);
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, DWORD code) {
    throw EInOutError(what + " " + path + ": " + SystemMessage(code), code);
}

// ---- Files --------------------------------------------------------------------------------

// Antivirus and indexers open files for a moment; on Windows that shows as these errors.
bool IsTransient(DWORD code) {
    return code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION ||
           code == ERROR_LOCK_VIOLATION;
}

// Makes `call` (true on success, the error in GetLastError otherwise) again while it fails
// with a transient error, a few times with `pause` between. The error of the last try, or
// ERROR_SUCCESS.
template <typename TCall> DWORD Retried(TCall call, const std::function<void()>& pause) {
    constexpr int tries = 5;
    for (int attempt = 1;; ++attempt) {
        if (call()) return ERROR_SUCCESS;
        const DWORD error = GetLastError();
        if (!IsTransient(error) || attempt == tries) return error;
        pause();
    }
}

// ---- Links --------------------------------------------------------------------------------
// The temporary folder may be shared with other users (C:\Windows\Temp, a TMP set to a common
// folder). Anyone there could plant a link at the file's names so that a write meant for the
// file lands in one of the player's own files: a symbolic link or junction (a reparse point)
// or a second name of another file (a hard link). Nothing here follows one.

// What stands at a path, looked at without following a link; false when nothing can be seen.
bool LookWithoutFollowing(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& information) {
    const TKernelHandle file(
        CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file.Valid() && GetFileInformationByHandle(file.Get(), &information);
}

// A file of one name only, not a link of any kind.
bool IsSingleFile(const BY_HANDLE_FILE_INFORMATION& information) {
    return (information.dwFileAttributes &
            (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0 &&
           information.nNumberOfLinks == 1;
}

[[noreturn]] void FailLink(const std::string& what, const std::string& path) {
    throw EInOutError(what + " " + path +
                          ": a link or a file with another name stands there; it is left as it is",
                      ERROR_ACCESS_DENIED);
}

// Only the player may read or change the file, whoever else may use its folder.
class TOwnerOnly {
public:
    TOwnerOnly() {
        TKernelHandle token;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Receive())) return;
        DWORD size = 0;
        GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
        FUser.resize(size);
        if (!size || !GetTokenInformation(token.Get(), TokenUser, FUser.data(), size, &size))
            return;
        const PSID sid = reinterpret_cast<TOKEN_USER*>(FUser.data())->User.Sid;
        FAcl.resize(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid));
        auto* acl = reinterpret_cast<ACL*>(FAcl.data());
        if (!InitializeAcl(acl, static_cast<DWORD>(FAcl.size()), ACL_REVISION) ||
            !AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, sid) ||
            !InitializeSecurityDescriptor(&FDescriptor, SECURITY_DESCRIPTOR_REVISION) ||
            !SetSecurityDescriptorDacl(&FDescriptor, TRUE, acl, FALSE) ||
            !SetSecurityDescriptorControl(&FDescriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED))
            return;
        FAttributes.lpSecurityDescriptor = &FDescriptor;
    }
    TOwnerOnly(const TOwnerOnly&) = delete;
    TOwnerOnly& operator=(const TOwnerOnly&) = delete;
    // nullptr when the system would not say who the player is: the folder's rights then apply.
    SECURITY_ATTRIBUTES* Attributes() {
        return FAttributes.lpSecurityDescriptor ? &FAttributes : nullptr;
    }

private:
    std::vector<BYTE> FUser, FAcl;
    SECURITY_DESCRIPTOR FDescriptor{};
    SECURITY_ATTRIBUTES FAttributes{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
};

// Creates `path` as a new file of its own: never opens what stands there. A ".new" that a
// crash left behind (an ordinary file of one name) is removed first; anything else is left.
HANDLE CreateNewFile(const std::string& path) {
    const std::wstring widePath = Widen(path);
    TOwnerOnly ownerOnly;
    for (int attempt = 1;; ++attempt) {
        const HANDLE file =
            CreateFileW(widePath.c_str(), GENERIC_WRITE, 0, ownerOnly.Attributes(), CREATE_NEW,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        const DWORD error = GetLastError();
        if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || attempt == 2)
            Fail("Cannot create", path, error);
        BY_HANDLE_FILE_INFORMATION information;
        if (!LookWithoutFollowing(widePath, information) || !IsSingleFile(information) ||
            (information.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))
            FailLink("Cannot create", path);
        DeleteFileW(widePath.c_str());
    }
}

// ReadFile and WriteFile take a DWORD count; larger transfers go in pieces.
constexpr size_t Piece = 1u << 30;

} // namespace

// ---- TWin32System -------------------------------------------------------------------------

std::optional<std::string> TWin32System::EnvironmentVariable(const std::string& name) {
    return ::EnvironmentVariable(name);
}

std::string TWin32System::ProgramPath() {
    return ::ProgramPath();
}

std::optional<std::string> TWin32System::LocalDataFolder() {
    // The folder Windows names in every user's environment at logon, read there rather than
    // through shell32's SHGetKnownFolderPath: the game would load shell32 for this alone.
    std::optional<std::string> folder = ::EnvironmentVariable("LOCALAPPDATA");
    if (!folder || folder->empty()) return std::nullopt;
    return folder;
}

TLocalTime TWin32System::LocalTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

// ---- TWin32FileSystem ---------------------------------------------------------------------

bool TWin32FileSystem::OrdinaryFileExists(const std::string& path) {
    // FindFirstFileW would take these as a pattern and report whatever file matched.
    if (path.empty() || path.find_first_of("*?") != std::string::npos) return false;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(Widen(path).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    const DWORD excluded = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return (found.dwFileAttributes & excluded) == 0;
}

bool TWin32FileSystem::Exists(const std::string& path) {
    if (GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    const DWORD error = GetLastError();
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
}

TBytes TWin32FileSystem::ReadPrefix(const std::string& path, size_t size) {
    // Write access too: a file the program could not write back must be refused now. A
    // scanner holding the file for a moment is waited out, as when writing.
    const std::wstring widePath = Widen(path);
    TKernelHandle file;
    const DWORD opened = Retried(
        [&] {
            file.Reset(CreateFileW(widePath.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                   nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
            return file.Valid();
        },
        RetryPause);
    if (opened != ERROR_SUCCESS) Fail("Cannot open", path, opened);
    // Windows refuses that access to a read-only file, and so does Wine for an ordinary user;
    // Wine run as root gets it from the kernel anyway, so the attribute decides.
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(file.Get(), &information))
        Fail("Cannot open", path, GetLastError());
    if (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        Fail("Cannot open", path, ERROR_ACCESS_DENIED);
    // A link is not read through: what it leads to is some other file, not a state of ours.
    if (!IsSingleFile(information)) FailLink("Cannot open", path);
    // No more than the file holds is set aside: a history is read with room for far more.
    const uint64_t held =
        (uint64_t{information.nFileSizeHigh} << 32) | uint64_t{information.nFileSizeLow};
    if (held < size) size = static_cast<size_t>(held);
    TBytes bytes(size);
    size_t got = 0;
    while (got < size) {
        const DWORD ask = static_cast<DWORD>(std::min(size - got, Piece));
        DWORD read = 0;
        if (!ReadFile(file.Get(), bytes.data() + got, ask, &read, nullptr))
            Fail("Cannot read", path, GetLastError());
        if (read == 0) break; // end of file
        got += read;
    }
    bytes.resize(got);
    if (!file.Close()) Fail("Cannot close", path, GetLastError());
    return bytes;
}

namespace {
// A file this run made, deleted on every way out but the one that keeps it. Armed only once
// the file is ours: a name that was taken is someone else's.
class TMadeFile {
public:
    ~TMadeFile() {
        if (!FPath.empty()) DeleteFileW(FPath.c_str());
    }
    void Arm(const std::wstring& path) { FPath = path; }
    void Keep() { FPath.clear(); }

private:
    std::wstring FPath;
};
} // namespace

namespace {
// Writes the whole of `bytes` to the new file at `temporary` and brings it to the disk; throws
// EInOutError naming the step that failed.
void WriteNewFile(const TKernelHandle& file, const std::string& temporary, const TBytes& bytes) {
    DWORD error = ERROR_SUCCESS;
    const char* failed = nullptr;
    // Another name made for the new file before a byte is written would get the state too.
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(file.Get(), &information)) {
        error = GetLastError();
        failed = "Cannot create";
    } else if (!IsSingleFile(information)) {
        error = ERROR_ACCESS_DENIED;
        failed = "Cannot create";
    }
    for (size_t done = 0; done < bytes.size() && !failed;) {
        const DWORD ask = static_cast<DWORD>(std::min(bytes.size() - done, Piece));
        DWORD written = 0;
        if (!WriteFile(file.Get(), bytes.data() + done, ask, &written, nullptr)) {
            error = GetLastError();
            failed = "Cannot write";
        } else if (written < ask) {
            error = ERROR_DISK_FULL; // a short write without an error: the disk is full
            failed = "Cannot write";
        }
        done += written;
    }
    // The rename that follows must not reach the disk before the data it names does.
    if (!failed && !FlushFileBuffers(file.Get())) {
        error = GetLastError();
        failed = "Cannot flush";
    }
    if (failed) Fail(failed, temporary, error);
}

// A rename within one directory replaces the file in one step; under Wine it is rename(2), on
// NTFS a journalled metadata change. It would replace a hidden file or an empty folder just as
// well, and those may hold what nobody has read: they are refused, and so is a link planted
// at `path` since the file was read, which stays as it was found.
void ReplaceWith(const std::wstring& temporary, const std::string& path,
                 const std::function<void()>& retryPause) {
    const std::wstring widePath = Widen(path);
    const DWORD standing = GetFileAttributesW(widePath.c_str());
    const DWORD foreign = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    if (standing != INVALID_FILE_ATTRIBUTES && (standing & foreign))
        Fail("Cannot replace", path, ERROR_ACCESS_DENIED);
    BY_HANDLE_FILE_INFORMATION information;
    if (standing != INVALID_FILE_ATTRIBUTES && LookWithoutFollowing(widePath, information) &&
        !IsSingleFile(information))
        FailLink("Cannot replace", path);
    const DWORD error = Retried(
        [&] {
            return MoveFileExW(temporary.c_str(), widePath.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
        },
        retryPause);
    if (error != ERROR_SUCCESS) Fail("Cannot replace", path, error);
}
} // namespace

void TWin32FileSystem::WriteWhole(const std::string& path, const TBytes& bytes) {
    const std::string temporary = path + ".new";
    const std::wstring wideTemporary = Widen(temporary);
    TMadeFile made;
    {
        TKernelHandle file(CreateNewFile(temporary));
        made.Arm(wideTemporary);
        WriteNewFile(file, temporary, bytes); // on a failure the handle goes before the file
        if (!file.Close()) Fail("Cannot close", temporary, GetLastError());
    }
    ReplaceWith(wideTemporary, path, RetryPause);
    made.Keep(); // under its own name now
}

void TWin32FileSystem::Rename(const std::string& path, const std::string& aside) {
    // Without MOVEFILE_REPLACE_EXISTING: a name that is taken fails, nothing is replaced.
    if (!MoveFileExW(Widen(path).c_str(), Widen(aside).c_str(), MOVEFILE_WRITE_THROUGH))
        Fail("Cannot rename", path, GetLastError());
}

void TWin32FileSystem::MakeFolder(const std::string& path) {
    const std::wstring widePath = Widen(path);
    if (CreateDirectoryW(widePath.c_str(), nullptr)) return;
    const DWORD error = GetLastError();
    const DWORD standing = GetFileAttributesW(widePath.c_str());
    if (error == ERROR_ALREADY_EXISTS && standing != INVALID_FILE_ATTRIBUTES &&
        (standing & FILE_ATTRIBUTE_DIRECTORY))
        return;
    Fail("Cannot create the folder", path, error);
}

void TWin32FileSystem::Delete(const std::string& path) {
    const std::wstring widePath = Widen(path);
    BY_HANDLE_FILE_INFORMATION information;
    if (LookWithoutFollowing(widePath, information) && !IsSingleFile(information)) return;
    DeleteFileW(widePath.c_str());
}

// ---- TWin32Registry -----------------------------------------------------------------------

namespace {

// A registry link planted at the key's name would send the state elsewhere: the key is opened
// itself, not what it links to, and a link is refused.
bool IsLink(HKEY key) {
    DWORD type = REG_NONE;
    return RegQueryValueExW(key, L"SymbolicLinkValue", nullptr, &type, nullptr, nullptr) ==
               ERROR_SUCCESS &&
           type == REG_LINK;
}

} // namespace

TWin32Registry::TWin32Registry(std::wstring subkey, HKEY machine, HKEY user)
    : FSubkey(std::move(subkey)), FMachine(machine), FUser(user) {}

TWin32Registry::~TWin32Registry() {
    CloseKey();
}

TOpened TWin32Registry::OpenKey(TRoot root, TKeyAccess access) {
    CloseKey();
    const HKEY parent = root == TRoot::Machine ? FMachine : FUser;
    // What the store does, no more: read and set values; no rights over the key's security.
    const REGSAM rights = access == TKeyAccess::Read ? KEY_READ : KEY_READ | KEY_WRITE;
    TKeyHandle key;
    LSTATUS status =
        RegOpenKeyExW(parent, FSubkey.c_str(), REG_OPTION_OPEN_LINK, rights, key.Receive());
    const bool missing = status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND;
    if (missing && access == TKeyAccess::Create)
        status = RegCreateKeyExW(parent, FSubkey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 rights, nullptr, key.Receive(), nullptr);
    if (status != ERROR_SUCCESS) key.Release(); // a failed call handed out nothing to close
    if (status == ERROR_SUCCESS && IsLink(key.Get())) return TOpened::Refused;
    if (status == ERROR_SUCCESS) {
        FKey = std::move(key);
        return TOpened::Yes;
    }
    // Only "not there" makes a first run; any other failure may hide a stored state.
    const bool absent = status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND;
    return absent && access != TKeyAccess::Create ? TOpened::Absent : TOpened::Refused;
}

void TWin32Registry::CloseKey() {
    FKey.Close();
}

std::optional<TRegistryValue> TWin32Registry::ReadValue(const std::string& name) {
    const std::wstring wideName = Widen(name);
    DWORD type = REG_NONE;
    DWORD size = 0;
    LSTATUS status = RegQueryValueExW(FKey.Get(), wideName.c_str(), nullptr, &type, nullptr, &size);
    TBytes data;
    // Another writer may grow the value between asking its size and reading it.
    while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
        data.resize(size);
        const DWORD capacity = size;
        status = RegQueryValueExW(FKey.Get(), wideName.c_str(), nullptr, &type,
                                  data.empty() ? nullptr : data.data(), &size);
        if (status == ERROR_SUCCESS && size <= capacity) {
            data.resize(size);
            return TRegistryValue{static_cast<TValueType>(type), std::move(data)};
        }
    }
    if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
    throw ERegistryError("Cannot read value " + name);
}

void TWin32Registry::WriteValue(const std::string& name, TValueType type, const TBytes& data) {
    if (data.size() > std::numeric_limits<DWORD>::max())
        throw ERegistryError("Failed to set data for '" + name + "'");
    // A zero-length value still gets a valid pointer; no byte of it is read.
    static const BYTE nothing = 0;
    const LSTATUS status =
        RegSetValueExW(FKey.Get(), Widen(name).c_str(), 0, static_cast<DWORD>(type),
                       data.empty() ? &nothing : data.data(), static_cast<DWORD>(data.size()));
    if (status != ERROR_SUCCESS) throw ERegistryError("Failed to set data for '" + name + "'");
}

void TWin32Registry::Flush() {
    if (RegFlushKey(FKey.Get()) != ERROR_SUCCESS)
        throw ERegistryError("Cannot flush the registry key");
}

void TWin32Registry::DeleteValue(const std::string& name) {
    const LSTATUS status = RegDeleteValueW(FKey.Get(), Widen(name).c_str());
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        throw ERegistryError("Cannot delete '" + name + "'");
}
