#include "store/UserFile.h"

#include <optional>

#include "store/RecoveryFile.h"

namespace {
constexpr const char* FolderName = "Tarvel";
constexpr size_t Largest = 1 << 20; // far beyond any such file; a longer one is damaged anyway
} // namespace

std::string TUserFile::Path() {
    const std::optional<std::string> data = System.LocalDataFolder();
    if (!data || data->empty()) return std::string();
    return *data + "\\" + FolderName + "\\" + Words.Name;
}

TUserFile::TRead TUserFile::Read(const std::function<bool(const TBytes&, std::string&)>& use,
                                 std::string& note) {
    const std::string path = Path();
    if (path.empty()) return TRead::OutOfReach;
    // The usual case first: an ordinary file, or nothing there.
    const bool ordinary = Files.OrdinaryFileExists(path);
    if (!ordinary && !Files.Exists(path)) return TRead::Absent;
    const std::string subject = std::string(Words.Subject) + " " + path;
    const std::string left = ". It is left as it is and " + std::string(Words.Left) + ".";
    std::string fault;
    try {
        if (!ordinary)
            fault = "it is hidden, a system file or a folder";
        else if (use(Files.ReadPrefix(path, Largest), fault))
            return TRead::Loaded;
    } catch (const EInOutError& error) {
        if (IsInUse(error)) {
            note = subject + " cannot be read now (" + error.what() + ")" + left;
            return TRead::OutOfReach;
        }
        fault = error.what();
    }
    try {
        const std::string aside = SetAsideFile(Files, path);
        note = subject + " cannot be used (" + fault + "). It is kept as " + aside + " and " +
               Words.Anew + ".";
        return TRead::SetAside;
    } catch (const EInOutError& error) {
        note = subject + " cannot be used (" + fault + ") nor moved aside (" + error.what() + ")" +
               left;
        return TRead::OutOfReach;
    }
}

void TUserFile::Write(const TBytes& bytes) {
    const std::string path = Path();
    if (path.empty()) throw EInOutError("No folder for the user's application data", 3);
    // The folder is made before the first write of a run, and again after a write that failed
    // (someone may have removed it), not before every change.
    if (!FolderMade) Files.MakeFolder(path.substr(0, path.rfind('\\')));
    FolderMade = true;
    try {
        Files.WriteWhole(path, bytes);
    } catch (const EInOutError&) {
        FolderMade = false;
        throw;
    }
}
