#pragma once
// The recovery file: both blocks, 96 bytes with no header, in the temporary directory,
// rewritten after every change while the program runs and deleted at a normal end. A run
// that ends any other way resumes from it.
#include <optional>
#include <string>

#include "record/Blocks.h"
#include "store/Storage.h"

// Where the file goes when neither TMP nor TEMP names a directory.
extern const char* const DefaultTempDir;

// Name of the file for a program file: its name without directory, with the last extension
// (or none) replaced by ".$$$". C:\Games\my.slot.exe gives my.slot.$$$.
std::string RecoveryFileName(const std::string& programPath);

// Renames the file at `path` to "<path>.damaged-N" beside it, N the lowest number whose name
// is free, and returns that path: a file that cannot be used is kept, never deleted or
// overwritten. When one of those names holds the same bytes already, the file is deleted
// instead and that name returned: its bytes are kept there. Throws EInOutError when it cannot
// be moved.
std::string SetAsideFile(TFileSystem& files, const std::string& path);

class TRecoveryFile {
public:
    TRecoveryFile(TSystem& system, TFileSystem& files) : System(system), Files(files) {}

    // Takes TMP, or when that is unset or empty TEMP, as the directory; else the default.
    // Done once, first at start-up. The value is used as it stands.
    void ChooseTempDir();
    // The directory, a backslash and the file name; formed anew for every operation.
    std::string OwnPath();
    // Where the file is read and written: its own path, or the sibling ChoosePlace took.
    std::string Path() { return Place.empty() ? OwnPath() : Place; }
    // Done once at start-up, after the directory. Something other than an ordinary file at
    // the own path (a hidden or system file, a directory) may hold what nobody has read: it
    // is left alone, and the file lives in the first sibling "<name>-2.$$$",
    // "<name>-3.$$$", ... where no such thing stands. Returns what to tell the player then.
    std::optional<std::string> ChoosePlace();
    // SetAsideFile of the file.
    std::string SetAside() { return SetAsideFile(Files, Path()); }

    // Writes Data1 then Data2. Throws EInOutError when the system refuses.
    void Write(const TStateBlocks& blocks);
    // False, with the blocks untouched, when no ordinary file is there. Otherwise reads the
    // file into the blocks; a file shorter than 96 bytes leaves them as they were and fails
    // with the end-of-file error. Bytes past 96 are ignored.
    bool Read(TStateBlocks& blocks);
    // Deletes the file; a missing file is no error.
    void Delete();

    std::string TempDir = DefaultTempDir;
    std::string Place; // a sibling chosen at start-up, or empty for the own path

private:
    TSystem& System;
    TFileSystem& Files;
};
