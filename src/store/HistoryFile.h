#pragma once
// The game history's file: "History.dat" in the folder "Tarvel" of the user's local
// application data. Written whole after every change the state store has kept, like the
// recovery file, and never deleted: it is the player's record, not a state to resume.
#include <optional>
#include <string>

#include "history/History.h"
#include "store/Storage.h"

class THistoryFile {
public:
    THistoryFile(TSystem& system, TFileSystem& files) : System(system), Files(files) {}

    // The file's path; empty when the system names no folder for the user's data.
    std::string Path();

    enum class TRead {
        Absent,     // no file: a history begins
        Loaded,     // `history` holds the file
        SetAside,   // it could not be used and was moved aside: a history begins
        OutOfReach, // it could not be read nor moved aside: left as it is, not written
    };
    // Reads the file at start-up. `note` tells the player what was done when it was not Loaded
    // or Absent.
    TRead Read(THistory& history, std::string& note);
    // Makes the folder when missing and replaces the file whole. Throws EInOutError.
    void Write(const THistory& history);

private:
    TSystem& System;
    TFileSystem& Files;
    bool FolderMade = false;
};
