// The children of the client object as a screen reader lists them (AccessibleChildren): their
// own ids, in reading order, each request in a list of its own.
#include <utility>

#include "platform/win32/access/Accessible.h"
#include "platform/win32/access/OleLibrary.h"

namespace {
// The ids as they were listed when the list was made, and a place in them. A copy starts where
// its original stands, for a client that wants to come back to it.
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
        const LONG left = InterlockedDecrement(&FReferences);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* out, ULONG* fetched) override {
        if (fetched) *fetched = 0;
        if (!out) return E_POINTER;
        ULONG got = 0;
        for (; got < count && FAt < FIds.size(); ++got, ++FAt) {
            Ole::Empty(&out[got]);
            out[got].vt = VT_I4;
            out[got].lVal = FIds[FAt];
        }
        if (fetched) *fetched = got;
        return got == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        const ULONG left = static_cast<ULONG>(FIds.size()) - FAt;
        FAt += count < left ? count : left;
        return count <= left ? S_OK : S_FALSE;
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
    ~TIdList() = default;
    LONG FReferences = 1;
    const std::vector<long> FIds;
    ULONG FAt; // never past the end
};
} // namespace

IEnumVARIANT* TAccessible::ChildList() const {
    std::vector<long> ids;
    for (const TAccessItem& item : Items()) ids.push_back(item.Id);
    return new TIdList(std::move(ids), 0);
}
