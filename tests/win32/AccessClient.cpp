// A screen reader's side, in a process of its own: reads a window's client object as any
// MSAA client does, listens to its events, or acts on a child it found earlier. Used by the
// tests; writes UTF-8 lines to a file.
//   access_client tree HWND FILE
//       one line per child: role, name, value, shortcut, left, top, width, height, id (tabs)
//   access_client events HWND FILE READY [KIND]
//       signals the named event READY once it listens, records every focus, name or value
//       change and alert of the window's process (or only those of KIND, a number) until the
//       end mark comes (see AccessEvents.h), then writes one line per event: kind, name,
//       value, role, shortcut, as read once the mark came, and the window, object and child
//       the event named (tabs)
//   access_client keep HWND FILE X Y READY GO
//       takes the child at the screen point X, Y (accHitTest), signals READY, waits for the
//       named event GO (the test changes the window meanwhile), does the child's default
//       action by the id it kept and writes one line: the result (hexadecimal), the id and
//       the name the child had when taken
//   access_client press HWND FILE NAME...
//       does the default action of the child named so, for each NAME in turn, and writes one
//       line each: the result (hexadecimal) and the name
//   access_client lists HWND FILE READY GO ROUNDS
//       signals READY, waits for GO (set once every reader is ready, so that they ask
//       together), then ROUNDS times takes the client object and lists its children: one line
//       a round, the number of children listed
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "AccessEvents.h"
#include "Waiting.h"
#include "platform/win32/base/ComReference.h"

namespace {
std::string Utf8(const wchar_t* text) {
    if (!text) return "";
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

std::string Read(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), IAccessible* object,
                 VARIANT child) {
    BSTR text = nullptr;
    std::string out = SUCCEEDED((object->*get)(child, &text)) ? Utf8(text) : "";
    SysFreeString(text);
    return out;
}

long RoleOf(IAccessible* object, VARIANT child) {
    VARIANT role;
    VariantInit(&role);
    const long value =
        SUCCEEDED(object->get_accRole(child, &role)) && role.vt == VT_I4 ? role.lVal : -1;
    VariantClear(&role);
    return value;
}

// The client object's children as AccessibleChildren lists them; false when it cannot be read.
bool Children(HWND window, TComReference<IAccessible>& client, std::vector<VARIANT>& children) {
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(client.Receive()))))
        return false;
    long count = 0;
    client.Get()->get_accChildCount(&count);
    children.resize(static_cast<size_t>(count));
    long got = 0;
    if (count > 0 && FAILED(AccessibleChildren(client.Get(), 0, count, children.data(), &got)))
        got = 0;
    children.resize(static_cast<size_t>(got));
    return got == count;
}

int Tree(HWND window, FILE* out) {
    TComReference<IAccessible> client;
    std::vector<VARIANT> children;
    const bool whole = Children(window, client, children);
    if (!client.Valid()) return 3;
    for (VARIANT& child : children) {
        if (child.vt != VT_I4) {
            std::fprintf(out, "not a simple child\n");
            VariantClear(&child);
            continue;
        }
        long left = 0, top = 0, width = 0, height = 0;
        client.Get()->accLocation(&left, &top, &width, &height, child);
        std::fprintf(out, "%ld\t%s\t%s\t%s\t%ld\t%ld\t%ld\t%ld\t%ld\n", RoleOf(client.Get(), child),
                     Read(&IAccessible::get_accName, client.Get(), child).c_str(),
                     Read(&IAccessible::get_accValue, client.Get(), child).c_str(),
                     Read(&IAccessible::get_accKeyboardShortcut, client.Get(), child).c_str(), left,
                     top, width, height, child.lVal);
    }
    return whole ? 0 : 4;
}

bool Signal(const wchar_t* name) {
    const HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name);
    if (!event) return false;
    SetEvent(event);
    CloseHandle(event);
    return true;
}

int Keep(HWND window, FILE* out, POINT at, const wchar_t* readyName, const wchar_t* goName) {
    const HANDLE go = OpenEventW(SYNCHRONIZE, FALSE, goName);
    if (!go) return 6;
    TComReference<IAccessible> client;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(client.Receive())))) {
        CloseHandle(go);
        return 3;
    }
    VARIANT kept;
    VariantInit(&kept);
    const HRESULT hit = client.Get()->accHitTest(at.x, at.y, &kept);
    int result = SUCCEEDED(hit) && kept.vt == VT_I4 && kept.lVal != CHILDID_SELF ? 0 : 10;
    if (result != 0)
        std::fprintf(out, "nothing at %ld, %ld: %08lx, type %d\n", at.x, at.y,
                     static_cast<unsigned long>(hit), kept.vt);
    const std::string name = result == 0 ? Read(&IAccessible::get_accName, client.Get(), kept) : "";
    if (result == 0 && (!Signal(readyName) || WaitForSingleObject(go, HangBound) != WAIT_OBJECT_0))
        result = 7;
    if (result == 0)
        std::fprintf(out, "%08lx\t%ld\t%s\n",
                     static_cast<unsigned long>(client.Get()->accDoDefaultAction(kept)), kept.lVal,
                     name.c_str());
    VariantClear(&kept);
    CloseHandle(go);
    return result;
}

int Lists(HWND window, FILE* out, const wchar_t* readyName, const wchar_t* goName, int rounds) {
    const HANDLE go = OpenEventW(SYNCHRONIZE, FALSE, goName);
    if (!go) return 6;
    const bool started = Signal(readyName) && WaitForSingleObject(go, HangBound) == WAIT_OBJECT_0;
    CloseHandle(go);
    if (!started) return 7;
    for (int round = 0; round < rounds; ++round) {
        TComReference<IAccessible> client;
        std::vector<VARIANT> children;
        Children(window, client, children);
        std::fprintf(out, "%zu\n", children.size());
        for (VARIANT& child : children) VariantClear(&child);
    }
    return 0;
}

struct TEvent {
    DWORD Kind;
    HWND Window;
    LONG Object, Child;
};
std::vector<TEvent> Events;
bool Ended = false;
DWORD Only = 0; // the one kind kept, 0 for all: each event kept costs several calls to read

void CALLBACK Heard(HWINEVENTHOOK, DWORD kind, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (kind == AccessEventsEnd)
        Ended = true;
    else if (!Ended && (!Only || kind == Only))
        Events.push_back({kind, window, object, child});
}

int Listen(HWND window, FILE* out, const wchar_t* readyName) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    const HWINEVENTHOOK hooks[] = {SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr,
                                                   Heard, process, 0, WINEVENT_OUTOFCONTEXT),
                                   SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr,
                                                   Heard, process, 0, WINEVENT_OUTOFCONTEXT),
                                   SetWinEventHook(EVENT_OBJECT_NAMECHANGE,
                                                   EVENT_OBJECT_VALUECHANGE, nullptr, Heard,
                                                   process, 0, WINEVENT_OUTOFCONTEXT),
                                   SetWinEventHook(AccessEventsEnd, AccessEventsEnd, nullptr, Heard,
                                                   process, 0, WINEVENT_OUTOFCONTEXT)};
    for (HWINEVENTHOOK hook : hooks)
        if (!hook) return 5;
    if (!Signal(readyName)) return 6;
    const DWORD deadline = GetTickCount() + HangBound;
    MSG message;
    while (!Ended && static_cast<LONG>(deadline - GetTickCount()) > 0) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    for (HWINEVENTHOOK hook : hooks) UnhookWinEvent(hook);
    for (const TEvent& event : Events) {
        TComReference<IAccessible> object;
        VARIANT child;
        VariantInit(&child);
        if (FAILED(AccessibleObjectFromEvent(event.Window, static_cast<DWORD>(event.Object),
                                             static_cast<DWORD>(event.Child), object.Receive(),
                                             &child))) {
            std::fprintf(out, "%lu\tunreadable\t\t\t\t%lld\t%ld\t%ld\n", event.Kind,
                         static_cast<long long>(reinterpret_cast<INT_PTR>(event.Window)),
                         event.Object, event.Child);
            continue;
        }
        std::fprintf(out, "%lu\t%s\t%s\t%ld\t%s\t%lld\t%ld\t%ld\n", event.Kind,
                     Read(&IAccessible::get_accName, object.Get(), child).c_str(),
                     Read(&IAccessible::get_accValue, object.Get(), child).c_str(),
                     RoleOf(object.Get(), child),
                     Read(&IAccessible::get_accKeyboardShortcut, object.Get(), child).c_str(),
                     static_cast<long long>(reinterpret_cast<INT_PTR>(event.Window)), event.Object,
                     event.Child);
        VariantClear(&child);
    }
    return Ended ? 0 : 7;
}
int Press(HWND window, FILE* out, wchar_t** names, int count) {
    TComReference<IAccessible> client;
    std::vector<VARIANT> children;
    Children(window, client, children);
    if (!client.Valid()) return 3;
    for (int n = 0; n < count; ++n) {
        const std::string name = Utf8(names[n]);
        HRESULT result = E_INVALIDARG; // no child of that name
        for (VARIANT& child : children)
            if (child.vt == VT_I4 && Read(&IAccessible::get_accName, client.Get(), child) == name) {
                result = client.Get()->accDoDefaultAction(child);
                break;
            }
        std::fprintf(out, "%08lx\t%s\n", static_cast<unsigned long>(result), name.c_str());
    }
    for (VARIANT& child : children) VariantClear(&child);
    return 0;
}
} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) return 2;
    const auto window =
        reinterpret_cast<HWND>(static_cast<INT_PTR>(_wcstoi64(argv[2], nullptr, 10)));
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 8;
    FILE* out = _wfopen(argv[3], L"wb");
    if (!out) return 9;
    int result = 2;
    if (std::wcscmp(argv[1], L"tree") == 0)
        result = Tree(window, out);
    else if (std::wcscmp(argv[1], L"events") == 0 && argc >= 5) {
        if (argc >= 6) Only = static_cast<DWORD>(_wtol(argv[5]));
        result = Listen(window, out, argv[4]);
    } else if (std::wcscmp(argv[1], L"press") == 0)
        result = Press(window, out, argv + 4, argc - 4);
    else if (std::wcscmp(argv[1], L"keep") == 0 && argc >= 8)
        result = Keep(window, out, POINT{_wtol(argv[4]), _wtol(argv[5])}, argv[6], argv[7]);
    else if (std::wcscmp(argv[1], L"lists") == 0 && argc >= 7)
        result = Lists(window, out, argv[4], argv[5], _wtoi(argv[6]));
    std::fclose(out);
    CoUninitialize();
    return result;
}
