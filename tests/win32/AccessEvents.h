#pragma once
// The mark a test raises once the events it wants heard are out: a listener stops there.
#include <windows.h>

constexpr DWORD AccessEventsEnd = 0xA0F7; // among the events left to applications
