/*
 * Answers a screen reader's questions about a window through IAccessible, with labels, pictures
 * and buttons given as numbered children of one object. Most queries follow one path: check that
 * the window is still there, take a fresh item list from it, turn the child id into a place in
 * that list, and answer from the item found. Questions about the object itself go to the system's
 * standard client object where there is one, and otherwise get a built-in answer. An alert object
 * lists no children and is named by its own text. After Disconnect the object may live on in a
 * client's hands, but queries about the window then fail with CO_E_OBJNOTCONNECTED.
 */
#include "platform/win32/access/Accessible.h"

#include "controls/Access.h"
#include "platform/win32/access/OleLibrary.h"
#include "platform/win32/base/SystemLibrary.h"
#include "platform/win32/base/Text.h"

namespace {
// mingw-w64's oleacc import library also exports a symbol IID_IAccessible, a jump into the
// DLL and no GUID, which a static link can pick: the interface is named by __uuidof only.
HRESULT Text(const std::string& text, BSTR* out) {
    // The string getters hand their out pointer straight here, so this is where a null one is
    // caught for them.
    if (!out) return E_POINTER;
    *out = nullptr;
    // An empty text is "nothing to tell": S_FALSE with a null string, which callers can tell apart
    // from running out of memory below.
    if (text.empty()) return S_FALSE;
    *out = Ole::String(Widen(text).c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
}

long RoleOf(TAccessRole role) {
    switch (role) {
    case TAccessRole::Text:
        return ROLE_SYSTEM_STATICTEXT;
    case TAccessRole::Graphic:
        return ROLE_SYSTEM_GRAPHIC;
    case TAccessRole::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case TAccessRole::Grouping:
        return ROLE_SYSTEM_GROUPING;
    }
    return ROLE_SYSTEM_STATICTEXT;
}

// VT_I4 serves for child ids, roles and states alike. The old content is overwritten, not freed,
// so `out` must hold nothing that needs clearing.
void SetChild(VARIANT* out, long id) {
    Ole::Empty(out);
    out->vt = VT_I4;
    out->lVal = id;
}
} // namespace

LRESULT AccessibleResult(WPARAM flags, IAccessible* object) {
    using TLresultFromObject = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    // Looked up on the first call and kept, a failed lookup included: without the function, each
    // later call returns 0 too.
    static const auto lresult =
        SystemFunction<TLresultFromObject>(L"oleacc.dll", "LresultFromObject");
    return lresult ? lresult(__uuidof(IAccessible), flags, object) : 0; // 0: the default answers
}

HRESULT StandardClientObject(HWND window, IAccessible** object) {
    using TCreateStd = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    static const auto create =
        SystemFunction<TCreateStd>(L"oleacc.dll", "CreateStdAccessibleObject");
    *object = nullptr;
    // With *object already null, a caller that ignores the result still sees that there is no
    // object.
    if (!create) return E_NOTIMPL;
    return create(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(object));
}

TAccessible::TAccessible(TAccessHost& window, TAccessibleKind kind)
    : FWindow(&window), FKind(kind) {
    // The result may be ignored: if no standard object comes, the methods that would ask it test
    // FStandard.Valid() and fall back. An alert never gets one.
    if (kind == TAccessibleKind::Client) StandardClientObject(window.Handle(), FStandard.Receive());
}

TAccessible::~TAccessible() = default;

void TAccessible::Disconnect() {
    // Cleared first, so a call that arrives during the rest of the teardown already finds the
    // object disconnected.
    FWindow = nullptr;
    FStandard.Reset();
    // This can let go of the last references from other processes, so no member is touched after
    // it.
    Ole::Disconnect(static_cast<IAccessible*>(this));
}

HRESULT TAccessible::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    // The enumerator is a separate object made by ChildList, not another face of this one, and it
    // needs the window, so it is refused once disconnected.
    if (riid != IID_IEnumVARIANT) return E_NOINTERFACE;
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    *object = ChildList();
    return S_OK;
}

ULONG TAccessible::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&FReferences));
}

ULONG TAccessible::Release() {
    // The count is kept in a local because the object may be gone by the time it is returned.
    const LONG left = InterlockedDecrement(&FReferences);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT TAccessible::GetTypeInfoCount(UINT* count) {
    // Zero type infos, and E_NOTIMPL from the three methods below: IDispatch is here because
    // IAccessible derives from it, and clients must call the IAccessible methods directly.
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}
HRESULT TAccessible::GetTypeInfo(UINT, LCID, ITypeInfo**) {
    return E_NOTIMPL;
}
HRESULT TAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}
HRESULT TAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

std::vector<TAccessItem> TAccessible::Items() const {
    if (!FWindow || FKind == TAccessibleKind::Alert) return {};
    return FWindow->AccessItems();
}

// Turns a child id into a place: -1 for the object itself, 0 for an unknown id or a variant that
// is no VT_I4, otherwise the index plus one. With ids 10 and 12, child 12 gives 2 and is read as
// items[1], while 11 gives 0. Callers must index the same list they passed in, since the next
// Items() may differ.
long TAccessible::Place(const VARIANT& child, const std::vector<TAccessItem>& items) {
    if (child.vt != VT_I4) return 0;
    if (child.lVal == CHILDID_SELF) return -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Id == child.lVal) return static_cast<long>(i + 1);
    return 0;
}

HRESULT TAccessible::get_accParent(IDispatch** parent) {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    // Only a client object can have a standard one to ask; an alert reports no parent.
    if (FStandard.Valid()) return FStandard.Get()->get_accParent(parent);
    return S_FALSE;
}

HRESULT TAccessible::get_accChildCount(long* count) {
    if (!count) return E_POINTER;
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    *count = static_cast<long>(Items().size());
    return S_OK;
}

// Children are simple elements of this object, named by their id.
HRESULT TAccessible::get_accChild(VARIANT child, IDispatch** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    // S_FALSE with a null object tells the client that the child exists but has no object of its
    // own, so it keeps asking this one with the child's id.
    return Place(child, Items()) > 0 ? S_FALSE : E_INVALIDARG;
}

HRESULT TAccessible::get_accName(VARIANT child, BSTR* name) {
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    const auto items = Items();
    const long at = Place(child, items);
    if (at == 0) return E_INVALIDARG;
    if (at > 0) return Text(items[at - 1].Name, name);
    if (FKind == TAccessibleKind::Alert) return Text(FText, name);
    return FStandard.Valid() ? FStandard.Get()->get_accName(child, name) : Text("", name);
}

HRESULT TAccessible::get_accValue(VARIANT child, BSTR* value) {
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    const auto items = Items();
    const long at = Place(child, items);
    if (at == 0) return E_INVALIDARG;
    return Text(at > 0 ? items[at - 1].Value : "", value);
}

HRESULT TAccessible::get_accDescription(VARIANT child, BSTR* description) {
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    if (Place(child, Items()) == 0) return E_INVALIDARG;
    return Text("", description);
}

HRESULT TAccessible::get_accRole(VARIANT child, VARIANT* role) {
    if (!role) return E_POINTER;
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    const auto items = Items();
    const long at = Place(child, items);
    if (at == 0) return E_INVALIDARG;
    if (at > 0) {
        SetChild(role, RoleOf(items[at - 1].Role));
        return S_OK;
    }
    if (FKind == TAccessibleKind::Alert) {
        SetChild(role, ROLE_SYSTEM_ALERT);
        return S_OK;
    }
    if (FStandard.Valid()) return FStandard.Get()->get_accRole(child, role);
    SetChild(role, ROLE_SYSTEM_CLIENT);
    return S_OK;
}

// What the door would turn away is unavailable, so a reader says so before anyone presses;
// while an event runs (the reels turn) the window itself is busy.
HRESULT TAccessible::get_accState(VARIANT child, VARIANT* state) {
    if (!state) return E_POINTER;
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    const auto items = Items();
    const long at = Place(child, items);
    if (at == 0) return E_INVALIDARG;
    if (at < 0) {
        const HRESULT standard =
            FStandard.Valid() ? FStandard.Get()->get_accState(child, state) : E_FAIL;
        // The busy flag below is or-ed into lVal, so the state must be an integer by then; a
        // failed or missing standard answer becomes 0, no flags.
        if (FAILED(standard) || state->vt != VT_I4) SetChild(state, 0);
        if (FWindow->Busy()) state->lVal |= STATE_SYSTEM_BUSY;
        return S_OK;
    }
    const TAccessItem& item = items[at - 1];
    long flags = STATE_SYSTEM_READONLY;
    if (item.Role == TAccessRole::PushButton) {
        // Replaces the read-only flag instead of adding to it. A button item must have at least
        // one part, as its first part leads to the window handle.
        flags = STATE_SYSTEM_FOCUSABLE;
        // GetFocus knows only the calling thread's focus, so this answer counts on running in the
        // window's own thread.
        const HWND button = FWindow->HandleOf(*item.Parts.front());
        if (button && GetFocus() == button) flags |= STATE_SYSTEM_FOCUSED;
    }
    if (ActionRefused(item)) flags |= STATE_SYSTEM_UNAVAILABLE;
    SetChild(state, flags);
    return S_OK;
}

HRESULT TAccessible::get_accHelp(VARIANT child, BSTR* help) {
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    if (Place(child, Items()) == 0) return E_INVALIDARG;
    return Text("", help);
}

HRESULT TAccessible::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
    // Both out pointers are optional here, unlike in the other getters.
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return FWindow ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT TAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    const auto items = Items();
    const long at = Place(child, items);
    if (at == 0) return E_INVALIDARG;
    return Text(at > 0 ? items[at - 1].Shortcut : "", shortcut);
}

HRESULT TAccessible::get_accFocus(VARIANT* child) {
    if (!child) return E_POINTER;
    Ole::Empty(child);
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    if (FKind == TAccessibleKind::Alert) return S_FALSE;
    const HWND focus = GetFocus();
    if (focus == FWindow->Handle()) {
        SetChild(child, CHILDID_SELF);
        return S_OK;
    }
    // The focus test keeps a null focus from matching a button for which HandleOf returns null.
    for (const TAccessItem& item : Items())
        if (item.Role == TAccessRole::PushButton && focus &&
            FWindow->HandleOf(*item.Parts.front()) == focus) {
            SetChild(child, item.Id);
            return S_OK;
        }
    return S_FALSE;
}

HRESULT TAccessible::get_accSelection(VARIANT* children) {
    if (!children) return E_POINTER;
    Ole::Empty(children);
    return FWindow ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT TAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    const auto items = Items();
    const long at = Place(child, items);
    if (at == 0) return E_INVALIDARG;
    // Neither the object itself nor an item without an action has a default action, and both get
    // the empty answer.
    if (at < 0 || !items[at - 1].Action) return Text("", action);
    return Text(items[at - 1].Role == TAccessRole::PushButton ? "Press" : "Pick", action);
}

HRESULT TAccessible::accSelect(long, VARIANT) {
    return FWindow ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
}

HRESULT TAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
    if (!left || !top || !width || !height) return E_POINTER;
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    const auto items = Items();
    const long at = Place(child, items);
    if (at == 0) return E_INVALIDARG;
    RECT box{};
    if (at > 0) {
        const TRect& bounds = items[at - 1].Bounds;
        box = {bounds.Left, bounds.Top, bounds.Right, bounds.Bottom};
    } else {
        // The standard object already answers in screen coordinates, so its result skips the
        // mapping below.
        if (FKind == TAccessibleKind::Client && FStandard.Valid())
            return FStandard.Get()->accLocation(left, top, width, height, child);
        GetClientRect(FWindow->Handle(), &box);
    }
    // The box is mapped as two points, its top left and bottom right corners; width and height are
    // taken afterwards from the mapped corners.
    MapWindowPoints(FWindow->Handle(), nullptr, reinterpret_cast<POINT*>(&box), 2);
    *left = box.left;
    *top = box.top;
    *width = box.right - box.left;
    *height = box.bottom - box.top;
    return S_OK;
}

HRESULT TAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
    if (!end) return E_POINTER;
    Ole::Empty(end);
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    const auto items = Items();
    const long at = Place(start, items), count = static_cast<long>(items.size());
    if (at == 0) return E_INVALIDARG;
    // `to` is a place counted from 1, as Place gives it, and 0 means nowhere to go. With three
    // items, next from 3 and previous from 1 both give 0 and end in S_FALSE.
    long to = 0;
    if (at < 0) {
        if (direction == NAVDIR_FIRSTCHILD)
            to = count > 0 ? 1 : 0;
        else if (direction == NAVDIR_LASTCHILD)
            to = count;
        else if (FStandard.Valid())
            return FStandard.Get()->accNavigate(direction, start, end);
    } else if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN) {
        // Down means the same as next, and up the same as previous: neighbours follow the order of
        // the list, not their position on screen.
        to = at < count ? at + 1 : 0;
    } else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP) {
        to = at - 1;
    }
    if (to <= 0) return S_FALSE;
    SetChild(end, items[to - 1].Id);
    return S_OK;
}

// The topmost item under a screen point: a button lies above what the form paints.
HRESULT TAccessible::accHitTest(long x, long y, VARIANT* child) {
    if (!child) return E_POINTER;
    Ole::Empty(child);
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    POINT at{x, y};
    ScreenToClient(FWindow->Handle(), &at);
    RECT client{};
    GetClientRect(FWindow->Handle(), &client);
    if (!PtInRect(&client, at)) return S_FALSE;
    // A point inside the client area but over no item belongs to the window itself.
    long found = CHILDID_SELF;
    bool onButton = false;
    for (const TAccessItem& item : Items()) {
        const bool button = item.Role == TAccessRole::PushButton;
        // Later items replace earlier ones, except that once a button is found only another button
        // can. If button 5 and then picture 6 both contain the point, 6 is skipped and 5 is the
        // answer.
        if (!item.Bounds.Contains(at.x, at.y) || (onButton && !button)) continue;
        found = item.Id;
        onButton = onButton || button;
    }
    SetChild(child, found);
    return S_OK;
}

// Done here and now, through the door, so that the answer is what happened: a click the door
// turns away (a card already turned, any button while the reels turn or a box is up) fails.
HRESULT TAccessible::accDoDefaultAction(VARIANT child) {
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    if (child.vt != VT_I4) return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF) return DISP_E_MEMBERNOTFOUND;
    // An alert has no children, so any id is unlisted and the window is not asked. Otherwise the
    // id goes to the window as it came, without a list being taken here first.
    switch (FKind == TAccessibleKind::Alert ? TActionResult::NotListed
                                            : FWindow->DefaultAction(child.lVal)) {
    case TActionResult::Done:
        return S_OK;
    case TActionResult::NotListed:
        return E_INVALIDARG;
    case TActionResult::Refused:
        break;
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT TAccessible::put_accName(VARIANT, BSTR) {
    return E_NOTIMPL;
}

HRESULT TAccessible::put_accValue(VARIANT, BSTR) {
    return E_NOTIMPL;
}
