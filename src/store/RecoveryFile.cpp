#include "store/RecoveryFile.h"

#include <algorithm>

const char* const DefaultTempDir = "C:\\Windows\\Temp";

namespace {
constexpr uint32_t EndOfFileError = 38;      // ERROR_HANDLE_EOF
constexpr uint32_t AlreadyExistsError = 183; // ERROR_ALREADY_EXISTS
constexpr int Siblings = 99;                 // names tried for a sibling or a file set aside

// Copies bytes[from, from + size) into `block`, as far as the bytes go; false when short.
template <size_t N> bool Fill(std::array<uint8_t, N>& block, const TBytes& bytes, size_t from) {
    const size_t available = bytes.size() > from ? std::min(N, bytes.size() - from) : 0;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), available, block.begin());
    return available == N;
}
} // namespace

std::string RecoveryFileName(const std::string& programPath) {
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
    Place.clear();
    if (!Files.Exists(own) || Files.OrdinaryFileExists(own)) return std::nullopt;
    const std::string stem = own.substr(0, own.size() - std::string(".$$$").size());
    for (int n = 2; n <= Siblings; ++n) {
        Place = stem + "-" + std::to_string(n) + ".$$$";
        if (!Files.Exists(Place) || Files.OrdinaryFileExists(Place)) break;
    }
    return own +
           " is hidden, a system file or a folder, so the game leaves it alone and keeps "
           "its state in " +
           Place + ".";
}

std::string SetAsideFile(TFileSystem& files, const std::string& path) {
    for (int n = 1; n <= Siblings; ++n) {
        const std::string aside = path + ".damaged-" + std::to_string(n);
        if (files.Exists(aside)) continue;
        files.Rename(path, aside);
        return aside;
    }
    throw EInOutError("No free name beside " + path, AlreadyExistsError);
}

void TRecoveryFile::Write(const TStateBlocks& blocks) {
    TBytes bytes(blocks.Data1.begin(), blocks.Data1.end());
    bytes.insert(bytes.end(), blocks.Data2.begin(), blocks.Data2.end());
    Files.WriteWhole(Path(), bytes);
}

bool TRecoveryFile::Read(TStateBlocks& blocks) {
    const std::string path = Path();
    if (!Files.OrdinaryFileExists(path)) return false;
    const TBytes bytes = Files.ReadPrefix(path, blocks.Data1.size() + blocks.Data2.size());
    const bool whole =
        Fill(blocks.Data1, bytes, 0) && Fill(blocks.Data2, bytes, blocks.Data1.size());
    if (!whole) throw EInOutError("Read beyond end of file: " + path, EndOfFileError);
    return true;
}

void TRecoveryFile::Delete() {
    Files.Delete(Path());
}
