// The same-work reference for the game's start: a bare window with the game's child windows
// and labels, as the game shows them at its start, drawn with plain GDI, and nothing else: no
// state read or stored, no history, no screen-reader objects, no fonts checked for glyphs.
// The layout comes from the game's own form, built in memory only, so the two stay alike.
// benchmarks/run.sh start_bench launches it in turn with the game.
#include <windows.h>

#include <map>
#include <memory>
#include <tuple>

#include "app/GameWindow.h"
#include "controls/HeadlessHost.h"
#include "machine/Random.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/paint/Painting.h"
#include "store/MemoryStorage.h"

namespace {
struct TLayout {
    THeadlessHost Host;
    TMersenneRandom Random;
    TMemoryStorage Storage;
    TGameWindow Form{Host, Random, Storage.Store};
    TLayout() { Form.HideDoublePanel(); }
};
TLayout* Layout = nullptr;

// One GDI font per face, size and weight, made once, kept for the program's life.
HFONT FontOf(const TFont& font) {
    static std::map<std::tuple<std::string, int, bool, int>, HFONT> made;
    HFONT& slot = made[{font.Name, font.Height, font.Bold, font.Charset}];
    if (!slot) {
        LOGFONTW log{};
        log.lfHeight = font.Height;
        log.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
        log.lfCharSet = static_cast<BYTE>(font.Charset);
        const std::wstring face = Widen(font.Name);
        face.copy(log.lfFaceName, LF_FACESIZE - 1);
        slot = CreateFontIndirectW(&log);
    }
    return slot;
}

void PaintLabels(HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    for (const auto& control : Layout->Form.Controls()) {
        const auto* label = dynamic_cast<const TLabel*>(control.get());
        if (!label || !label->Visible()) continue;
        RECT box{label->Left(), label->Top(), label->Left() + label->Width(),
                 label->Top() + label->Height()};
        const HBRUSH fill = CreateSolidBrush(ResolveColor(label->Color()));
        FillRect(dc, &box, fill);
        DeleteObject(fill);
        SelectObject(dc, FontOf(label->Font()));
        SetTextColor(dc, ResolveColor(label->Font().Color));
        const UINT align = label->Alignment == TAlignment::Center         ? DT_CENTER
                           : label->Alignment == TAlignment::RightJustify ? DT_RIGHT
                                                                          : DT_LEFT;
        const std::wstring text = Widen(label->Caption());
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                  align | DT_NOPREFIX | DT_SINGLELINE |
                      (label->Layout == TTextLayout::Center ? DT_VCENTER : 0));
    }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        PaintLabels(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}
} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    const auto layout = std::make_unique<TLayout>();
    Layout = layout.get();
    const TGameWindow& form = layout->Form;
    WNDCLASSW type{};
    type.lpfnWndProc = WindowProc;
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = L"TarvelStartReference";
    RegisterClassW(&type);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, form.ClientWidth, form.ClientHeight};
    AdjustWindowRect(&frame, style, FALSE);
    const HWND window = CreateWindowExW(
        0, type.lpszClassName, Widen(form.Caption).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    for (const auto& control : form.Controls()) {
        if (!control->IsWindowed() || !control->Visible()) continue;
        const DWORD kind = control->Kind == TControlKind::GroupBox ? BS_GROUPBOX : BS_PUSHBUTTON;
        const HWND child = CreateWindowExW(0, L"BUTTON", Widen(control->Caption()).c_str(),
                                           WS_CHILD | WS_VISIBLE | kind, control->Left(),
                                           control->Top(), control->Width(), control->Height(),
                                           window, nullptr, instance, nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(control->Font())), FALSE);
    }
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
