#include "store/RecoveryFile.h"

#include <algorithm>

const char* const DefaultTempDir = "C:\\Windows\\Temp";

namespace {
constexpr uint32_t EndOfFileError = 38; // ERROR_HANDLE_EOF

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

std::string TRecoveryFile::Path() {
    return TempDir + "\\" + RecoveryFileName(System.ProgramPath());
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
