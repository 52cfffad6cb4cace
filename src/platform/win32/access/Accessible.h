#pragma once
// The window as a screen reader reads it (MSAA). The client area answers with one child for
// every item its form lists, under the item's own child id (TAccessItem::Id), which also
// names it in events and in the children's enumeration; an id whose item is not listed now
// answers E_INVALIDARG. The window itself (CHILDID_SELF) is the system's standard object.
// The alert object holds the last announcement. Every method but the default action reads
// the form and changes nothing, so it may be called at any moment, a message box up
// included; the default action is a click through the form's door, done only when the door
// lets it in (otherwise DISP_E_MEMBERNOTFOUND). Once disconnected (the window is gone) every
// method answers CO_E_OBJNOTCONNECTED.
#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "controls/Access.h"
#include "controls/Controls.h"
#include "platform/win32/access/OleLibrary.h"
#include "platform/win32/base/ComReference.h"
#include "platform/win32/base/KernelHandles.h"

// What the reader objects ask of the window they stand for: its handles, what it lists for a
// reader and the default action of an item, and whether an event runs there now.
class TAccessHost {
public:
    virtual HWND Handle() const = 0;
    virtual HWND HandleOf(const TControl& control) const = 0;
    virtual std::vector<TAccessItem> AccessItems() const = 0;
    virtual TActionResult DefaultAction(long id) = 0;
    virtual bool Busy() const = 0;

protected:
    ~TAccessHost() = default;
};

// oleacc.dll, like any library Windows does not always load from its own folder, is taken
// from the system folder only (a file of its name beside the program is never loaded): the
// two of its functions the window needs. Where the library cannot be had, no object is made
// and the request is left to the system's default.
LRESULT AccessibleResult(WPARAM flags, IAccessible* object);
HRESULT StandardClientObject(HWND window, IAccessible** object);

enum class TAccessibleKind { Client, Alert };

class TAccessible final : public IAccessible {
public:
    // Reference count 1, owned by the caller.
    TAccessible(TAccessHost& window, TAccessibleKind kind);
    TAccessible(const TAccessible&) = delete;
    TAccessible& operator=(const TAccessible&) = delete;

    // The window is going: no method reaches it any more, and clients are let go.
    void Disconnect();
    // The alert's text.
    void SetText(const std::string& text) { FText = text; }
    // Whether anyone but its window still holds the object. Every call to it, a reader's
    // release included, comes on the window's thread.
    bool HeldByReaders() const { return FReferences > 1; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDispatch: no type information; clients call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override;
    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    ~TAccessible();
    // What the form lists now; nothing once disconnected, nor for the alert.
    std::vector<TAccessItem> Items() const;
    // Where a child id stands among `items`, from 1; -1 for CHILDID_SELF; 0 when the id names
    // nothing listed (then the call fails with E_INVALIDARG).
    static long Place(const VARIANT& child, const std::vector<TAccessItem>& items);
    // The children's ids in reading order, as AccessibleChildren asks for them (without them a
    // client would number the children 1, 2, 3...): a list of its own for every request, from
    // the start. Readers ask at the same time; one place shared among them would hand each
    // what the other left. In AccessibleChildren.cpp.
    IEnumVARIANT* ChildList() const;

    LONG FReferences = 1;
    TAccessHost* FWindow;
    const TAccessibleKind FKind;
    TComReference<IAccessible> FStandard; // the system's object for the window itself
    std::string FText;
};

// One of the window's own objects handed to screen readers: cut off from them when let go,
// since a reader may hold its own references long after.
struct TDisconnectAccessible {
    bool operator()(TAccessible* object) const {
        object->Disconnect();
        object->Release();
        return true;
    }
};
using THandedAccessible = TScopedHandle<TAccessible*, TDisconnectAccessible>;

// OLE on the thread for as long as it lives, which marshalling the objects above needs.
class TOleApartment {
public:
    TOleApartment() : FStarted(SUCCEEDED(Ole::Initialize())) {}
    ~TOleApartment() {
        if (FStarted) Ole::Uninitialize();
    }
    TOleApartment(const TOleApartment&) = delete;
    TOleApartment& operator=(const TOleApartment&) = delete;

private:
    bool FStarted;
};
