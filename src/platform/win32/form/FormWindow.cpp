#include "platform/win32/form/FormWindow.h"

#include <exception>
#include <stdexcept>

#include "platform/win32/base/GdiHandles.h"
#include "platform/win32/base/Text.h"
#include "platform/win32/paint/Bitmaps.h"
#include "platform/win32/paint/Fonts.h"

const wchar_t FormWindowClass[] = L"TarvelForm";

namespace {

// A fixed single border: it can be minimised, never maximised or resized.
constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
                            WS_CLIPCHILDREN; // painting the form leaves its buttons alone

void MessageBoxError(HWND owner, const std::wstring& text, const std::wstring& title) {
    MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

TErrorBox ErrorBox = MessageBoxError;

void RegisterFormClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, FormWindowClass, &existing)) return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = ProgramIcon(instance, GetSystemMetrics(SM_CXICON));
    windowClass.hIconSm = ProgramIcon(instance, GetSystemMetrics(SM_CXSMICON));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = FormWindowClass; // no background brush: WM_PAINT fills it all
    if (!RegisterClassExW(&windowClass)) throw std::runtime_error("cannot register the window");
}

// Pixels per inch of the primary monitor: that of the whole desktop to a program that is not
// aware of monitors of their own.
int SystemDpi() {
    const TWindowDC screen(nullptr);
    return GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

// Pixels per inch of the monitor the window is on (Windows 10 1607 and later); the desktop's
// before that.
int WindowDpi(HWND window) {
    using TGetDpiForWindow = UINT(WINAPI*)(HWND);
    static const auto get = reinterpret_cast<TGetDpiForWindow>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    const int dpi = get ? static_cast<int>(get(window)) : 0;
    return ClampDpi(dpi > 0 ? dpi : SystemDpi());
}

// Grows a client rectangle to the window's frame, with the frame's own parts at `dpi`.
void AdjustFrame(RECT& frame, int dpi) {
    using TAdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjust = reinterpret_cast<TAdjustForDpi>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    if (!adjust || !adjust(&frame, FormStyle, FALSE, 0, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&frame, FormStyle, FALSE, 0);
}

} // namespace

void SetErrorBox(TErrorBox box) {
    ErrorBox = box ? box : MessageBoxError;
}

void ShowErrorBox(HWND owner, const std::string& text, const std::string& title) {
    ErrorBox(owner, Widen(text), Widen(title));
}

TFormWindow::TFormWindow(TForm& form, HINSTANCE instance, TPaceClock& pace)
    : FForm(form), FInstance(instance), FPreviousHost(form.Host()), FPacer(pace) {
    RegisterFormClass(instance, WindowProc);
    form.ScaleTo(ClampDpi(SystemDpi())); // the monitor's own, if another, once the window is there
    RECT frame{0, 0, form.ClientWidth, form.ClientHeight};
    AdjustFrame(frame, form.PixelsPerInch());
    CreateWindowExW(0, FormWindowClass, Widen(form.Caption).c_str(), FormStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                    nullptr, instance, this); // WM_NCCREATE takes the handle
    if (!Handle()) throw std::runtime_error("cannot create the window " + form.Caption);
    try {
        int id = 100;
        for (const auto& control : form.Controls())
            if (control->IsWindowed()) CreateChild(*control, id++);
    } catch (...) {
        FWindow.Close();
        throw;
    }
    form.SetHost(*this);
    // The faces this system draws in may be wider or narrower than the layout's.
    for (const auto& control : form.Controls()) control->FitCaption();
    if (const int dpi = WindowDpi(Handle()); dpi != form.PixelsPerInch()) ApplyDpi(dpi, nullptr);
}

void TFormWindow::ApplyDpi(int dpi, const RECT* suggested) {
    FForm.ScaleTo(dpi); // buttons and group boxes follow at once, through Changed
    // The class's icons are those of the system's dpi, which the window starts at; another
    // dpi gets its own (setting them costs a few milliseconds under Wine, so not at every start).
    ShowProgramIcons(FInstance, Handle(), dpi);
    RECT frame{0, 0, FForm.ClientWidth, FForm.ClientHeight};
    AdjustFrame(frame, dpi);
    RECT now{};
    GetWindowRect(Handle(), &now);
    const POINT at = suggested ? POINT{suggested->left, suggested->top} : POINT{now.left, now.top};
    SetWindowPos(Handle(), nullptr, at.x, at.y, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame may not be the one asked for at that dpi (a caption bar of another height):
    // the client area is what must come out exact.
    RECT client{};
    GetClientRect(Handle(), &client);
    const int wider = FForm.ClientWidth - client.right, taller = FForm.ClientHeight - client.bottom;
    if (wider != 0 || taller != 0)
        SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left + wider,
                     frame.bottom - frame.top + taller, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// The system suggests a frame scaled from the old one; the client area is ours to decide.
// Anyone may send this message: the density is held to what monitors have, so a forged one
// can neither make the layout vanish nor fill memory with fonts of absurd sizes, and a
// frame that came from another thread is not read, its pointer meaning nothing here.
LRESULT TFormWindow::OnDpiChanged(WPARAM dpi, LPARAM suggested) {
    const RECT* frame = InSendMessage() ? nullptr : reinterpret_cast<const RECT*>(suggested);
    ApplyDpi(ClampDpi(HIWORD(dpi)), frame);
    return 0;
}

int ClampDpi(int dpi) {
    return dpi < MinDpi ? MinDpi : dpi > MaxDpi ? MaxDpi : dpi;
}

TFormWindow::~TFormWindow() {
    const HWND window = FWindow.Get();
    FWindow.Close();
    // Should the window outlive this object after all, its messages must not reach it.
    if (window && IsWindow(window)) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    FForm.SetHost(FPreviousHost);
}

void TFormWindow::CreateChild(TControl& control, int id) {
    const bool button = control.IsTabStop(); // the other windowed control is a group box
    const std::wstring caption = Widen(control.Caption());
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS |
                  (button ? BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP : BS_GROUPBOX);
    if (control.Visible()) style |= WS_VISIBLE;
    // A group box draws only its frame and caption. Transparent, it is not cut out of the
    // form's painting, so what lies inside shows (not black), and clicks go through it.
    const DWORD exStyle = button ? 0 : WS_EX_TRANSPARENT;
    const HWND child =
        CreateWindowExW(exStyle, L"BUTTON", caption.c_str(), style, control.Left(), control.Top(),
                        control.Width(), control.Height(), Handle(),
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), FInstance, nullptr);
    if (!child) throw std::runtime_error("cannot create the control " + control.Name);
    SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control.Font(), caption)),
                 FALSE);
    // Each child goes above those made before it, whatever the system's habit (Wine's is not
    // Windows'). Nothing is shown yet, so nothing is redrawn.
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOSENDCHANGING);
    FChildren[&control] = child;
}

HWND TFormWindow::HandleOf(const TControl& control) const {
    const auto found = FChildren.find(&control);
    return found == FChildren.end() ? nullptr : found->second;
}

TControl* TFormWindow::ControlOf(HWND child) const {
    if (!child || !Handle() || GetParent(child) != Handle()) return nullptr;
    auto* control = reinterpret_cast<TControl*>(GetWindowLongPtrW(child, GWLP_USERDATA));
    const auto found = FChildren.find(control); // only children we made, before any use
    return found != FChildren.end() && found->second == child ? control : nullptr;
}

TControl* TFormWindow::PaintedControlAt(int x, int y) const {
    const auto& controls = FForm.Controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) // topmost first
        if ((*it)->Visible() && !(*it)->IsWindowed() && (*it)->BoundsRect().Contains(x, y))
            return it->get();
    return nullptr;
}

void TFormWindow::ShowCentred(int showCommand) {
    RECT frame{};
    GetWindowRect(Handle(), &frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    SetWindowPos(Handle(), nullptr, x > 0 ? x : 0, y > 0 ? y : 0, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(Handle(), showCommand);
    UpdateWindow(Handle());
}

LRESULT CALLBACK TFormWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Taken once, as the window is made: a WM_NCCREATE sent later by anyone else hands the
    // window nothing.
    if (message == WM_NCCREATE && !GetWindowLongPtrW(window, GWLP_USERDATA)) {
        auto* self =
            static_cast<TFormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->FWindow.Reset(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TFormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    // Handlers run inside TForm::RunEvent; this only keeps anything else from crossing the
    // system's code on its way up.
    try {
        return self->HandleMessage(message, wParam, lParam);
    } catch (...) {
        // Reporting may fail too (out of memory): nothing may leave through the system.
        try {
            try {
                throw;
            } catch (const std::exception& error) {
                self->ShowError(error.what());
            } catch (...) {
                self->ShowError("Unknown error");
            }
        } catch (...) {
            MessageBeep(MB_ICONERROR);
        }
    }
    return 0;
}

// One line per message.
// clang-format off
LRESULT TFormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: return OnPaint();
    case WM_ERASEBKGND: return 1; // WM_PAINT fills the background, through its buffer
    case WM_COMMAND: return OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
    case WM_LBUTTONDOWN: return OnMouseDown(lParam);
    case WM_LBUTTONUP: return OnMouseUp(lParam);
    case WM_SETCURSOR: return OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam), lParam);
    case WM_CTLCOLORSTATIC: return OnControlColor(wParam, lParam);
    case WM_CTLCOLORBTN: return OnControlColor(wParam, lParam);
    case WM_ACTIVATE: return OnActivate(wParam);
    case WM_SHOWWINDOW:
        FShown = wParam != FALSE;
        break;
    case WM_DPICHANGED: return OnDpiChanged(wParam, lParam);
    case WM_DESTROY: return OnDestroy();
    case WM_NCDESTROY: return OnNcDestroy(wParam, lParam);
    case WM_SYSCOMMAND: return OnSysCommand(wParam, lParam);
    case WM_SETTINGCHANGE: return OnSettingChange(message, wParam, lParam);
    case WM_SYSCOLORCHANGE: return OnSettingChange(message, wParam, lParam);
    case WM_GETOBJECT: return OnGetObject(wParam, lParam);
    case WM_ACCESS_CHANGED: return OnAccessChanged();
    case WM_TIMER: return OnTimer(wParam);
    case WM_SOON: return OnSoon();
    }
    return DefWindowProcW(Handle(), message, wParam, lParam);
}
// clang-format on

namespace {
constexpr UINT_PTR FormTimerId = 1;
constexpr UINT_PTR SoonTimerId = 2;
} // namespace

void TFormWindow::SetTimer(int milliseconds) {
    if (!Handle()) return;
    if (milliseconds > 0)
        ::SetTimer(Handle(), FormTimerId, static_cast<UINT>(milliseconds), nullptr);
    else
        KillTimer(Handle(), FormTimerId);
}

void TFormWindow::Soon(std::function<void()> work) {
    if (!Handle()) return;
    const bool posted = FSoon != nullptr;
    FSoon = std::move(work);
    if (!posted) PostMessageW(Handle(), WM_SOON, 0, 0);
}

LRESULT TFormWindow::OnSoon() {
    if (FSoon && FForm.Running()) {
        ::SetTimer(Handle(), SoonTimerId, USER_TIMER_MINIMUM, nullptr);
        return 0;
    }
    KillTimer(Handle(), SoonTimerId);
    if (!FSoon) return 0;
    RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const std::function<void()> work = std::move(FSoon);
    FSoon = nullptr;
    FForm.RunEvent(work);
    return 0;
}

void TFormWindow::SoonNow() {
    if (!FSoon) return; // the posted WM_SOON then finds nothing to do
    const std::function<void()> work = std::move(FSoon);
    FSoon = nullptr;
    work();
}

LRESULT TFormWindow::OnTimer(WPARAM id) {
    if (id == FormTimerId && FForm.OnTimer) FForm.DoTimer();
    if (id == SoonTimerId) OnSoon();
    return 0;
}

// Only the window's own end counts: anyone else's WM_DESTROY or WM_NCDESTROY does nothing, not
// even the system's default, which would take the window's caption.
LRESULT TFormWindow::OnDestroy() {
    if (!TEndWatch::Ending(Handle())) return 0;
    ReleaseAccessible(); // a screen reader holding them finds them disconnected
    if (FQuitOnDestroy) PostQuitMessage(0);
    return 0;
}

LRESULT TFormWindow::OnNcDestroy(WPARAM wParam, LPARAM lParam) {
    if (!TEndWatch::Ending(Handle())) return 0;
    const HWND window = FWindow.Release(); // on its way out: nothing left to destroy
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    FChildren.clear();
    FVacated.clear();
    FPressed = nullptr;
    FLastFocus = nullptr;
    return DefWindowProcW(window, WM_NCDESTROY, wParam, lParam);
}

void TFormWindow::ShowError(const std::string& message) {
    const HWND owner = Handle() && IsWindow(Handle()) ? Handle() : nullptr;
    ShowErrorBox(owner, message, FForm.Caption);
}
