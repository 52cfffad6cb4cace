#pragma once
// One running copy of the game per user session. Two copies would each keep their own
// state and store it over the other's at their end, so a second start only brings the
// running window to the front and ends, before it has read or written anything stored.
#include <windows.h>

#include <string>

#include "platform/win32/base/KernelHandles.h"

// "Local\": one name per session, which is where the state a copy keeps belongs: the
// session's user's temporary folder and key, and the machine-wide key that every account
// signed in to this session shares (so the name is not made per user).
extern const wchar_t RunningCopyName[];

enum class TCopyStanding {
    First,   // this copy holds the name
    Second,  // the name was held already: by a running copy, or by some other program
    Unknown, // the name cannot be had at all (another kind of object took it)
};

// Holds the session-wide name that marks a running copy for as long as it lives.
class TRunningCopy {
public:
    TRunningCopy();

    TCopyStanding Standing() const { return FStanding; }
    // The system's error when the name could not be had (Unknown).
    DWORD Error() const { return FError; }

private:
    TKernelHandle FMutex;
    TCopyStanding FStanding;
    DWORD FError;
};

// The running copy's main window, of our window class and with this caption, shown and
// put in front. It may still be starting: its window is made, hidden, at once, so it is
// waited for up to `firstSign` milliseconds to exist and then up to `patience` to show.
// False when none came: whatever holds the name is not the game.
bool BringRunningCopyForward(const std::wstring& caption, DWORD firstSign, DWORD patience);

// Why a copy that could not make sure it is the only one does not start, for the player.
std::string NotStartedText(const TRunningCopy& copy);
