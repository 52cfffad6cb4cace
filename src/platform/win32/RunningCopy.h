#pragma once
// One running copy of the game per user session. Two copies would each keep their own
// state and store it over the other's at their end, so a second start only brings the
// running window to the front and ends, before it has read or written anything stored.
#include <windows.h>

#include <string>

// Holds the session-wide name that marks a running copy for as long as it lives.
class TRunningCopy {
public:
    TRunningCopy();
    ~TRunningCopy();
    TRunningCopy(const TRunningCopy&) = delete;
    TRunningCopy& operator=(const TRunningCopy&) = delete;

    // False when another copy held the name first. When the name cannot be had at all
    // (another kind of object took it) the copy counts as the first: better a game that
    // runs than one that never starts.
    bool First() const { return FFirst; }

private:
    HANDLE FMutex;
    bool FFirst;
};

// The running copy's main window, of our window class and with this caption, shown and
// put in front; it may still be starting, so it is waited for up to `patience`
// milliseconds. False when none came.
bool BringRunningCopyForward(const std::wstring& caption, DWORD patience);
