#pragma once
// A file of the player's own in the folder "Tarvel" of the user's local application data,
// beside the state: the game history and the statistics. Each is written whole after a change
// the state store has kept, and never deleted: a file that cannot be used is set aside and a
// new one begins, and one that cannot be reached is left as it is and not written that run.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "store/Storage.h"

// How the player is told of one kind of file.
struct TUserFileWords {
    const char* Name;    // "History.dat"
    const char* Subject; // "The game history"
    const char* Anew;    // what follows when it is set aside: "a new history begins"
    const char* Left;    // what follows when it is left alone: "this run's games are not ..."
};

class TUserFile {
public:
    TUserFile(TSystem& system, TFileSystem& files, const TUserFileWords& words)
        : System(system), Files(files), Words(words) {}

    // The file's path; empty when the system names no folder for the user's data.
    std::string Path();

    enum class TRead {
        Absent,     // no file: a new one begins
        Loaded,     // `use` took the file
        SetAside,   // it could not be used and was moved aside: a new one begins
        OutOfReach, // it could not be read nor moved aside, or has no folder: left, not written
    };
    // Reads the file at start-up and hands its bytes to `use`, which takes them or returns
    // false with what is wrong with them. `note` tells the player what was done when the file
    // was there but not Loaded; without a folder it says nothing.
    TRead Read(const std::function<bool(const TBytes&, std::string& fault)>& use,
               std::string& note);
    // Makes the folder when missing and replaces the file whole. Throws EInOutError.
    void Write(const TBytes& bytes);

private:
    TSystem& System;
    TFileSystem& Files;
    const TUserFileWords& Words;
    bool FolderMade = false;
};

// The file of one kind of record, kept in its stored form.
template <typename T, std::optional<T> (*Decode)(const TBytes&, std::string&),
          TBytes (*Encode)(const T&)>
class TRecordFile : public TUserFile {
public:
    using TUserFile::TUserFile;
    // Loaded: `record` holds the file; otherwise it is left as it was.
    TRead Read(T& record, std::string& note) {
        return TUserFile::Read(
            [&](const TBytes& bytes, std::string& fault) {
                std::optional<T> read = Decode(bytes, fault);
                if (read) record = std::move(*read);
                return read.has_value();
            },
            note);
    }
    void Write(const T& record) { TUserFile::Write(Encode(record)); }
};
