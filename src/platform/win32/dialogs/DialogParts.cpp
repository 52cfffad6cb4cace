#include "platform/win32/dialogs/DialogParts.h"

#include <algorithm>
#include <cstring>

#include "platform/win32/base/GdiHandles.h"
#include "platform/win32/base/KernelHandles.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/base/UserHandles.h"

const wchar_t DialogFace[] = L"MS Shell Dlg";

HFONT FontOf(HWND control) {
    return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
}

TUnits UnitsOf(HWND control) {
    const TWindowDC dc(control);
    const TSelection font(dc.Get(), FontOf(control));
    TEXTMETRICW metrics{};
    SIZE letters{};
    const wchar_t alphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    TUnits units;
    if (GetTextMetricsW(dc.Get(), &metrics) &&
        GetTextExtentPoint32W(dc.Get(), alphabet, 52, &letters)) {
        units.Width = (letters.cx / 26 + 1) / 2;
        units.Height = metrics.tmHeight;
    }
    return units;
}

SIZE WindowSize(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

SIZE FrameOf(HWND window) {
    const SIZE outer = WindowSize(window), inner = ClientSize(window);
    return {outer.cx - inner.cx, outer.cy - inner.cy};
}

SIZE BorderOf(HWND control) {
    RECT area{0, 0, 0, 0};
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
    const auto extended = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_EXSTYLE));
    AdjustWindowRectEx(&area, style & ~(WS_HSCROLL | WS_VSCROLL), FALSE, extended);
    return {area.right - area.left, area.bottom - area.top};
}

RECT WorkArea(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

void FitWindow(HWND window, SIZE client, bool centre) {
    const HWND owner = GetWindow(window, GW_OWNER);
    const RECT work = WorkArea(centre && owner ? owner : window);
    // The frame may differ at another density: measured again once the window has its size.
    RECT place{};
    GetWindowRect(window, &place);
    for (int pass = 0; pass < 2; ++pass) {
        const SIZE now = FrameOf(window);
        const int width = client.cx + now.cx, height = client.cy + now.cy;
        int x = place.left, y = place.top;
        if (centre) {
            RECT over = work;
            if (owner) GetWindowRect(owner, &over);
            x = (over.left + over.right - width) / 2;
            y = (over.top + over.bottom - height) / 2;
        }
        x = std::max(std::min(x, static_cast<int>(work.right) - width),
                     static_cast<int>(work.left));
        y = std::max(std::min(y, static_cast<int>(work.bottom) - height),
                     static_cast<int>(work.top));
        SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

bool CopyText(HWND owner, const std::string& text) {
    const std::wstring wide = Widen(text);
    const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    TGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!memory.Valid()) return false;
    {
        const TGlobalLock locked(memory.Get());
        if (!locked.Get()) return false;
        std::memcpy(locked.Get(), wide.c_str(), bytes);
    }
    const TClipboard clipboard(owner);
    if (!clipboard.Open() || !EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, memory.Get()))
        return false;
    memory.Release(); // the clipboard's now
    return true;
}
