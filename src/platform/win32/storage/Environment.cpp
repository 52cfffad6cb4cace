/*
 * Fetches environment variables and the program's own path as wide text, retrying with a larger
 * buffer until the whole fits, then converts with Narrow.
 */
#include "platform/win32/storage/Environment.h"

#include <windows.h>

#include "platform/win32/base/Text.h"

std::optional<std::string> EnvironmentVariable(const std::string& name) {
    const std::wstring wide = Widen(name);
    // A return of 0 may also mean an empty value; a stale ERROR_ENVVAR_NOT_FOUND would make that
    // look unset.
    SetLastError(ERROR_SUCCESS);
    DWORD needed = GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
    if (needed == 0) {
        if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
        return std::string{};
    }
    // The value may change between the two calls; ask again until it fits.
    for (;;) {
        std::wstring value(needed, L'\0');
        const DWORD length = GetEnvironmentVariableW(wide.c_str(), value.data(), needed);
        if (length == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string{};
        }
        // On a fit the terminator is not counted: "abc" needs 4 and returns 3. Otherwise this is
        // the new size needed, terminator included.
        if (length < needed) {
            value.resize(length);
            return Narrow(value);
        }
        needed = length;
    }
}

std::string ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(path.size());
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
        // A truncated path returns the full size, so 260 grows to 520; a failure returns 0 and
        // gives an empty string.
        if (length < size) {
            path.resize(length);
            return Narrow(path);
        }
        path.resize(path.size() * 2); // truncated: long path names exceed MAX_PATH
    }
}
