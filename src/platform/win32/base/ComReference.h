#pragma once
// A reference to a COM object, given back when its scope ends, as the kernel's handles are.
#include <unknwn.h>

#include "platform/win32/base/KernelHandles.h"

struct TReleaseReference {
    bool operator()(IUnknown* object) const {
        object->Release();
        return true;
    }
};
template <typename T> using TComReference = TScopedHandle<T*, TReleaseReference>;
