#include "store/RecoveryFile.h"

#include <algorithm>

const char* const DefaultTempDir = "C:\\Windows\\Temp";

namespace {
constexpr uint32_t EndOfFileError = 38;      // ERROR_HANDLE_EOF
constexpr uint32_t AlreadyExistsError = 183; // ERROR_ALREADY_EXISTS
constexpr int Siblings = 99;                 // names tried for a sibling or a file set aside
constexpr size_t ComparedSize = 1 << 20;     // a damaged file past this is moved uncompared
} // namespace

std::string RecoveryFileName(const std::string& programPath) {
    // The colon counts too, so a drive-relative "C:slot.exe" gives "slot.$$$".
    const size_t separator = programPath.find_last_of("\\:");
    std::string name =
        separator == std::string::npos ? programPath : programPath.substr(separator + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name + ".$$$";
}

void TRecoveryFile::ChooseTempDir() {
    std::optional<std::string> value = System.EnvironmentVariable("TMP");
    if (!value || value->empty()) value = System.EnvironmentVariable("TEMP");
    if (value && !value->empty()) TempDir = *value;
}

std::string TRecoveryFile::OwnPath() {
    return TempDir + "\\" + RecoveryFileName(System.ProgramPath());
}

std::optional<std::string> TRecoveryFile::ChoosePlace() {
    const std::string own = OwnPath();
    // An empty Place makes Path() fall back to the own path, which the early return relies on.
    Place.clear();
    if (!Files.Exists(own) || Files.OrdinaryFileExists(own)) return std::nullopt;
    const std::string stem = own.substr(0, own.size() - std::string(".$$$").size());
    for (int n = 2; n <= Siblings; ++n) {
        Place = stem + "-" + std::to_string(n) + ".$$$";
        // An ordinary file is accepted as well as a free name, so a sibling left by an earlier run
        // is found again.
        if (!Files.Exists(Place) || Files.OrdinaryFileExists(Place)) break;
    }
    return own +
           " is hidden, a system file or a folder, so the game leaves it alone and keeps "
           "its state in " +
           Place + ".";
}

namespace {
// The whole file, when it can be read and holds at most `most` bytes; else nothing.
std::optional<TBytes> Whole(TFileSystem& files, const std::string& path, size_t most) {
    try {
        TBytes bytes = files.ReadPrefix(path, most + 1);
        if (bytes.size() <= most) return bytes;
    } catch (const EInOutError&) {
    }
    return std::nullopt;
}
} // namespace

std::string SetAsideFile(TFileSystem& files, const std::string& path) {
    // A damage found again, byte for byte, is kept once: the copy set aside before holds it,
    // and this one goes. A file that cannot be read whole is moved, never compared.
    const std::optional<TBytes> bytes = Whole(files, path, ComparedSize);
    std::string free;
    for (int n = 1; n <= Siblings; ++n) {
        const std::string aside = path + ".damaged-" + std::to_string(n);
        if (!files.Exists(aside)) {
            if (free.empty()) free = aside;
            if (!bytes) break;
            continue;
        }
        if (bytes && files.OrdinaryFileExists(aside) &&
            Whole(files, aside, bytes->size()) == bytes) {
            files.Delete(path);
            return aside;
        }
    }
    if (free.empty()) throw EInOutError("No free name beside " + path, AlreadyExistsError);
    files.Rename(path, free);
    return free;
}

void TRecoveryFile::Write(const TStateBlocks& blocks) {
    Files.WriteWhole(Path(), blocks.Bytes());
}

bool TRecoveryFile::Read(TStateBlocks& blocks) {
    const std::string path = Path();
    if (!Files.OrdinaryFileExists(path)) return false;
    // Decoded apart from `blocks`, so the throw below leaves the caller's state untouched.
    const auto read = TStateBlocks::FromBytes(Files.ReadPrefix(path, TStateBlocks::Size));
    if (!read) throw EInOutError("Read beyond end of file: " + path, EndOfFileError);
    blocks = *read;
    return true;
}

void TRecoveryFile::Delete() {
    Files.Delete(Path());
}
