// The children of the client object as a screen reader lists them (AccessibleChildren): their
// own ids, in reading order.
#include <utility>

#include "platform/win32/Accessible.h"
#include "platform/win32/OleLibrary.h"

namespace {
// IEnumVARIANT's Next and Skip over `ids` from place `at`, which they move on.
HRESULT NextIds(const std::vector<long>& ids, ULONG& at, ULONG count, VARIANT* out,
                ULONG* fetched) {
    if (!out) return E_POINTER;
    ULONG got = 0;
    // The place may already lie past the end, since the client object's list is read anew at each
    // call and can shrink; nothing is written then. With three ids, place 1 and a count of 5, two
    // are written, the place becomes 3 and the answer is S_FALSE.
    for (; got < count && at < ids.size(); ++got, ++at) {
        Ole::Empty(&out[got]);
        out[got].vt = VT_I4;
        out[got].lVal = ids[at];
    }
    if (fetched) *fetched = got;
    return got == count ? S_OK : S_FALSE;
}

HRESULT SkipIds(size_t listed, ULONG& at, ULONG count) {
    // Testing `at` first keeps the unsigned subtraction from wrapping when the list has shrunk
    // below the place. With 5 listed and place 3, a skip of 4 stops at 5 with S_FALSE; a skip of 2
    // gives S_OK.
    const ULONG left = at < listed ? static_cast<ULONG>(listed) - at : 0;
    at += count < left ? count : left;
    return count <= left ? S_OK : S_FALSE;
}

// A copy of an enumeration where it stood: the ids as they were listed then, for a client that
// wants to come back to them.
class TIdList final : public IEnumVARIANT {
public:
    TIdList(std::vector<long> ids, ULONG at) : FIds(std::move(ids)), FAt(at) {}
    TIdList(const TIdList&) = delete;
    TIdList& operator=(const TIdList&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (riid != IID_IUnknown && riid != IID_IEnumVARIANT) return E_NOINTERFACE;
        *object = static_cast<IEnumVARIANT*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&FReferences));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        // Kept in a local because the object may be gone by the time the count is returned.
        const LONG left = InterlockedDecrement(&FReferences);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* out, ULONG* fetched) override {
        return NextIds(FIds, FAt, count, out, fetched);
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        return SkipIds(FIds.size(), FAt, count);
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        FAt = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** copy) override {
        if (!copy) return E_POINTER;
        *copy = new TIdList(FIds, FAt);
        return S_OK;
    }

private:
    // Private, so outside code has to end the object through Release; the first reference belongs
    // to the caller of Clone.
    ~TIdList() = default;
    LONG FReferences = 1;
    std::vector<long> FIds;
    ULONG FAt;
};

std::vector<long> IdsOf(const std::vector<TAccessItem>& items) {
    std::vector<long> ids;
    for (const TAccessItem& item : items) ids.push_back(item.Id);
    return ids;
}
} // namespace

HRESULT TAccessible::Next(ULONG count, VARIANT* children, ULONG* fetched) {
    if (fetched) *fetched = 0;
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    // FNextChild is a position, not an id, and is applied to the items as listed at this call.
    return NextIds(IdsOf(Items()), FNextChild, count, children, fetched);
}

HRESULT TAccessible::Skip(ULONG count) {
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    return SkipIds(Items().size(), FNextChild, count);
}

HRESULT TAccessible::Reset() {
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    FNextChild = 0;
    return S_OK;
}

// The copy takes the ids and the place of this moment, so it still answers after Disconnect and
// later changes to the form's list do not reach it.
HRESULT TAccessible::Clone(IEnumVARIANT** copy) {
    if (!copy) return E_POINTER;
    *copy = nullptr;
    if (!FWindow) return CO_E_OBJNOTCONNECTED;
    *copy = new TIdList(IdsOf(Items()), FNextChild);
    return S_OK;
}
