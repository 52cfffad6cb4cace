#pragma once
// Errors go here instead of a message box: under Xvfb nobody would ever close one, and the
// test run would wait forever. A global environment installs the recorder for every test.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/form/FormWindow.h"

// Errors go here instead of a message box that would wait for a user.
struct TRecordedError {
    HWND Owner;
    std::wstring Text;
};
inline std::vector<TRecordedError>& RecordedErrors() {
    static std::vector<TRecordedError> errors;
    return errors;
}
inline void RecordError(HWND owner, const std::wstring& text, const std::wstring&) {
    RecordedErrors().push_back({owner, text});
}
