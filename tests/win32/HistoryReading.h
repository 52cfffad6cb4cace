#pragma once
// The history window read as a screen reader or a user reads it: through its standard
// controls, from another process too, and through the clipboard.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "history/HistoryText.h"
#include "platform/win32/base/KernelHandles.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/base/UserHandles.h"
#include "platform/win32/dialogs/HistoryWindow.h"

inline std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Memory lent inside the process that owns a window, as a screen reader lends it to ask a
// list view for its texts: the list writes there, and only its own process may.
class TMemoryIn {
public:
    TMemoryIn(HWND window, size_t bytes) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        FProcess.Reset(
            OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process));
        if (FProcess.Valid())
            FAddress = VirtualAllocEx(FProcess.Get(), nullptr, bytes, MEM_COMMIT | MEM_RESERVE,
                                      PAGE_READWRITE);
    }
    ~TMemoryIn() {
        if (FAddress) VirtualFreeEx(FProcess.Get(), FAddress, 0, MEM_RELEASE);
    }
    TMemoryIn(const TMemoryIn&) = delete;
    TMemoryIn& operator=(const TMemoryIn&) = delete;
    char* At(size_t offset) const { return static_cast<char*>(FAddress) + offset; }
    bool Valid() const { return FAddress != nullptr; }
    bool Write(size_t offset, const void* data, size_t bytes) const {
        return WriteProcessMemory(FProcess.Get(), At(offset), data, bytes, nullptr);
    }
    bool Read(size_t offset, void* data, size_t bytes) const {
        return ReadProcessMemory(FProcess.Get(), At(offset), data, bytes, nullptr);
    }

private:
    TKernelHandle FProcess;
    void* FAddress = nullptr;
};

inline HWND ListOf(HWND window) {
    return GetDlgItem(window, HistoryListId);
}

// One cell's text, or a column's header (row -1), read as another process reads it.
inline std::wstring ListText(HWND window, int row, int column) {
    constexpr size_t chars = 1024, textAt = 512;
    const HWND list = ListOf(window);
    const TMemoryIn memory(list, textAt + chars * sizeof(wchar_t));
    if (!memory.Valid()) return L"(no memory in the list's process)";
    // The record goes into the list's process with its text pointing there too; -1 when it
    // could not be written.
    const auto ask = [&](auto record, UINT message, int which) -> LRESULT {
        record.pszText = reinterpret_cast<LPWSTR>(memory.At(textAt));
        record.cchTextMax = static_cast<int>(chars);
        if (!memory.Write(0, &record, sizeof record)) return -1;
        return SendMessageW(list, message, static_cast<WPARAM>(which),
                            reinterpret_cast<LPARAM>(memory.At(0)));
    };
    LVCOLUMNW header{};
    header.mask = LVCF_TEXT;
    LVITEMW item{};
    item.iSubItem = column;
    const bool asked = row < 0 ? ask(header, LVM_GETCOLUMNW, column) > 0 // TRUE when done
                               : ask(item, LVM_GETITEMTEXTW, row) >= 0;  // the text's length
    wchar_t read[chars] = {};
    if (!asked || !memory.Read(textAt, read, sizeof read - sizeof(wchar_t))) return L"(not read)";
    return read;
}

inline int ListRowCount(HWND window) {
    return static_cast<int>(SendMessageW(ListOf(window), LVM_GETITEMCOUNT, 0, 0));
}

using TRow = std::vector<std::wstring>;

// The headers, as a screen reader names the cells under them.
inline TRow ListHeaders(HWND window) {
    TRow headers;
    for (int column = 0; column < HistoryColumnCount; ++column)
        headers.push_back(ListText(window, -1, column));
    return headers;
}

// Every row, top to bottom, cell by cell.
inline std::vector<TRow> ListRows(HWND window) {
    std::vector<TRow> rows;
    for (int row = 0; row < ListRowCount(window); ++row) {
        rows.emplace_back();
        for (int column = 0; column < HistoryColumnCount; ++column)
            rows.back().push_back(ListText(window, row, column));
    }
    return rows;
}

// The rows a history's games make, for comparing with ListRows.
inline std::vector<TRow> RowsOf(const THistory& history) {
    std::vector<TRow> rows;
    for (const TGameRecord& game : history.Games) {
        rows.emplace_back();
        for (const std::string& cell : GameCells(game)) rows.back().push_back(Widen(cell));
    }
    return rows;
}

// Selects a row as the arrows or a screen reader's selection do; the list tells the window.
inline bool SelectListRow(HWND window, int row) {
    const TMemoryIn memory(ListOf(window), sizeof(LVITEMW));
    LVITEMW item{};
    item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
    return memory.Valid() && memory.Write(0, &item, sizeof item) &&
           SendMessageW(ListOf(window), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(memory.At(0)));
}

inline int SelectedListRow(HWND window) {
    return static_cast<int>(SendMessageW(ListOf(window), LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                         MAKELPARAM(LVNI_SELECTED, 0)));
}

// A control's text asked of the control itself, which answers another process too
// (GetWindowText would give that process only the text the control was made with).
inline std::wstring ControlText(HWND control) {
    std::wstring text(static_cast<size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0)) + 1,
                      L'\0');
    text.resize(static_cast<size_t>(
        SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

inline std::wstring DetailText(HWND window) {
    return ControlText(GetDlgItem(window, HistoryDetailId));
}

inline std::wstring ClipboardText() {
    const TClipboard clipboard(nullptr);
    if (!clipboard.Open()) return L"(clipboard not open)";
    const HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) return L"(no text)";
    const TGlobalLock text(data);
    return text.Get() ? static_cast<const wchar_t*>(text.Get()) : L"(not locked)";
}

inline void EmptyTheClipboard() {
    const TClipboard clipboard(nullptr);
    EmptyClipboard();
}

// A key pressed and released on `target`, as the keyboard posts it.
inline void PostKey(HWND target, UINT key) {
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
}
