#pragma once
#include <windows.h>

// A key message that the keyboard repeats while the key is held down: bit 30 of lParam says
// the key was down already. One press is one action; the repeats are not more of them.
inline bool IsRepeat(const MSG& message) {
    return (message.lParam & 0x40000000) != 0;
}
