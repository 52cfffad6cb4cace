/*
 * Keeps the game history in one file and turns the failures of reading it into an outcome and a
 * note for the player. Read tries to decode the file, and moves one it cannot use out of the way
 * so that a new history can begin. Write reports failure by throwing, and does not look at what
 * Read returned: after OutOfReach the caller must hold back its writes.
 */
#include "store/HistoryFile.h"

#include "history/HistoryFormat.h"
#include "store/RecoveryFile.h"

namespace {
constexpr const char* FolderName = "Tarvel";
constexpr const char* FileName = "History.dat";
constexpr size_t Largest = 1 << 20; // far beyond any history; a longer file is damaged anyway

// An empty name counts as none; otherwise the path would start with a backslash and point at the
// root of the current drive.
std::optional<std::string> Folder(TSystem& system) {
    const std::optional<std::string> data = system.LocalDataFolder();
    if (!data || data->empty()) return std::nullopt;
    return *data + "\\" + FolderName;
}
} // namespace

std::string THistoryFile::Path() {
    const std::optional<std::string> folder = Folder(System);
    return folder ? *folder + "\\" + FileName : std::string();
}

THistoryFile::TRead THistoryFile::Read(THistory& history, std::string& note) {
    const std::string path = Path();
    if (path.empty()) {
        note = "Windows names no folder for this user's application data, so the game history "
               "is kept only while the game runs.";
        return TRead::OutOfReach;
    }
    // The usual case first: an ordinary file, or nothing there.
    const bool ordinary = Files.OrdinaryFileExists(path);
    // Anything else that bears the name goes on, to be set aside below without being opened.
    if (!ordinary && !Files.Exists(path)) return TRead::Absent;
    std::string fault;
    try {
        if (!ordinary) {
            fault = "it is hidden, a system file or a folder";
        } else if (auto read = DecodeHistory(Files.ReadPrefix(path, Largest), fault)) {
            // The caller's history is replaced only after the whole decoding succeeded; every
            // other outcome leaves it untouched.
            history = *read;
            return TRead::Loaded;
        }
    } catch (const EInOutError& error) {
        // A file another program holds may be sound, so it is not moved aside.
        if (IsInUse(error)) {
            note = "The game history " + path + " cannot be read now (" + error.what() +
                   "). It is left as it is and this run's games are not added to it.";
            return TRead::OutOfReach;
        }
        fault = error.what();
    }
    // Reached with `fault` telling why the file is unusable, whether it was not ordinary, failed
    // to decode or failed to be read.
    try {
        const std::string aside = SetAsideFile(Files, path);
        note = "The game history " + path + " cannot be used (" + fault + "). It is kept as " +
               aside + " and a new history begins.";
        return TRead::SetAside;
    } catch (const EInOutError& error) {
        note = "The game history " + path + " cannot be used (" + fault + ") nor moved aside (" +
               error.what() + "). It is left as it is and this run's games are not added to it.";
        return TRead::OutOfReach;
    }
}

void THistoryFile::Write(const THistory& history) {
    const std::string path = Path();
    if (path.empty()) throw EInOutError("No folder for the user's application data", 3);
    // The folder is made before the first write of a run, and again after a write that failed
    // (someone may have removed it), not before every change.
    if (!FolderMade) Files.MakeFolder(path.substr(0, path.rfind('\\')));
    // Set only once MakeFolder has returned: if it throws, the next Write tries the folder again.
    FolderMade = true;
    try {
        Files.WriteWhole(path, EncodeHistory(history));
    } catch (const EInOutError&) {
        // Makes the next Write create the folder anew; the error itself goes on to the caller.
        FolderMade = false;
        throw;
    }
}
