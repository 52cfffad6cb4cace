// A screen reader's side, in a process of its own: reads a window's client object as any
// MSAA client does, or listens to its events. Used by the tests; writes UTF-8 lines to a file.
//   access_client tree HWND FILE
//       one line per child: role, name, value, shortcut, left, top, width, height (tabs)
//   access_client events HWND FILE READY
//       signals the named event READY once it listens, records every name or value change
//       and alert of the window's process until the end mark comes (see AccessEvents.h), then
//       writes one line per event: kind, name, value (tabs), read as the event names them
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "AccessEvents.h"
#include "Waiting.h"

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

int Tree(HWND window, FILE* out) {
    IAccessible* client = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&client))))
        return 3;
    long count = 0;
    client->get_accChildCount(&count);
    std::vector<VARIANT> children(static_cast<size_t>(count));
    long got = 0;
    if (count > 0 && FAILED(AccessibleChildren(client, 0, count, children.data(), &got))) got = 0;
    for (long i = 0; i < got; ++i) {
        VARIANT& child = children[static_cast<size_t>(i)];
        if (child.vt != VT_I4) {
            std::fprintf(out, "not a simple child\n");
            VariantClear(&child);
            continue;
        }
        VARIANT role;
        VariantInit(&role);
        client->get_accRole(child, &role);
        long left = 0, top = 0, width = 0, height = 0;
        client->accLocation(&left, &top, &width, &height, child);
        std::fprintf(out, "%ld\t%s\t%s\t%s\t%ld\t%ld\t%ld\t%ld\n",
                     role.vt == VT_I4 ? role.lVal : -1,
                     Read(&IAccessible::get_accName, client, child).c_str(),
                     Read(&IAccessible::get_accValue, client, child).c_str(),
                     Read(&IAccessible::get_accKeyboardShortcut, client, child).c_str(), left, top,
                     width, height);
    }
    client->Release();
    return got == count ? 0 : 4;
}

struct TEvent {
    DWORD Kind;
    HWND Window;
    LONG Object, Child;
};
std::vector<TEvent> Events;
bool Ended = false;

void CALLBACK Heard(HWINEVENTHOOK, DWORD kind, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (kind == AccessEventsEnd)
        Ended = true;
    else if (!Ended)
        Events.push_back({kind, window, object, child});
}

int Listen(HWND window, FILE* out, const wchar_t* readyName) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    const HWINEVENTHOOK hooks[] = {SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr,
                                                   Heard, process, 0, WINEVENT_OUTOFCONTEXT),
                                   SetWinEventHook(EVENT_OBJECT_NAMECHANGE,
                                                   EVENT_OBJECT_VALUECHANGE, nullptr, Heard,
                                                   process, 0, WINEVENT_OUTOFCONTEXT),
                                   SetWinEventHook(AccessEventsEnd, AccessEventsEnd, nullptr, Heard,
                                                   process, 0, WINEVENT_OUTOFCONTEXT)};
    for (HWINEVENTHOOK hook : hooks)
        if (!hook) return 5;
    const HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, readyName);
    if (!ready) return 6;
    SetEvent(ready);
    CloseHandle(ready);
    const DWORD deadline = GetTickCount() + HangBound;
    MSG message;
    while (!Ended && static_cast<LONG>(deadline - GetTickCount()) > 0) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    for (HWINEVENTHOOK hook : hooks) UnhookWinEvent(hook);
    for (const TEvent& event : Events) {
        IAccessible* object = nullptr;
        VARIANT child;
        VariantInit(&child);
        if (FAILED(AccessibleObjectFromEvent(event.Window, static_cast<DWORD>(event.Object),
                                             static_cast<DWORD>(event.Child), &object, &child))) {
            std::fprintf(out, "%lu\tunreadable\t\n", event.Kind);
            continue;
        }
        std::fprintf(out, "%lu\t%s\t%s\n", event.Kind,
                     Read(&IAccessible::get_accName, object, child).c_str(),
                     Read(&IAccessible::get_accValue, object, child).c_str());
        object->Release();
        VariantClear(&child);
    }
    return Ended ? 0 : 7;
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
    else if (std::wcscmp(argv[1], L"events") == 0 && argc >= 5)
        result = Listen(window, out, argv[4]);
    std::fclose(out);
    CoUninitialize();
    return result;
}
