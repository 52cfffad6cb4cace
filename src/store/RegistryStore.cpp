#include "store/RegistryStore.h"

#include <algorithm>

namespace {
// Closes the key however the load or store ends, as releasing the registry object would.
struct TKeyCloser {
    TRegistry& Registry;
    ~TKeyCloser() { Registry.CloseKey(); }
};

// A value that exists with at least one byte of data.
std::optional<TRegistryValue> Present(TRegistry& registry, const std::string& name) {
    auto value = registry.ReadValue(name);
    if (value && value->Data.empty()) return std::nullopt;
    return value;
}

bool IsTextOrNumber(TValueType type) {
    return type == TValueType::String || type == TValueType::ExpandString ||
           type == TValueType::Dword;
}

// Raw bytes into the leading bytes of `destination`; the rest keeps its content. A value
// longer than the destination is refused when `strict`, else only its leading bytes count.
void ReadBytes(const std::string& name, const TRegistryValue& value, uint8_t* destination,
               size_t size, bool strict) {
    if (IsTextOrNumber(value.Type)) throw ERegistryError("Invalid data type for '" + name + "'");
    if (strict && value.Data.size() > size)
        throw ERegistryError("Invalid data size for '" + name + "'");
    std::copy_n(value.Data.begin(), std::min(size, value.Data.size()), destination);
}

int32_t ReadNumber(TRegistry& registry, const std::string& name, int32_t absent) {
    const auto value = Present(registry, name);
    if (!value) return absent;
    if (value->Type != TValueType::Dword)
        throw ERegistryError("Invalid data type for '" + name + "'");
    uint32_t number = 0;
    for (size_t i = 0; i < std::min<size_t>(4, value->Data.size()); ++i)
        number |= uint32_t{value->Data[i]} << (8 * i);
    return static_cast<int32_t>(number);
}

template <typename T, int N>
void ReadArray(TRegistry& registry, const std::string& name, TArray1<T, N>& field) {
    uint8_t bytes[sizeof(T) * N] = {}; // absent: all zero
    if (const auto value = Present(registry, name))
        ReadBytes(name, *value, bytes, sizeof bytes, true);
    for (int k = 1; k <= N; ++k) {
        uint32_t item = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            item |= uint32_t{bytes[(k - 1) * sizeof(T) + i]} << (8 * i);
        field[k] = static_cast<T>(item);
    }
}

// The values of the older layout, each straight into its field. A value that cannot be read
// spoils the block its field is stored in; the message goes to `faults` of that block.
void ReadOlderLayout(TRegistry& registry, TMachineState& s, std::string (&faults)[2]) {
    auto read = [&](int block, auto step) {
        try {
            step();
        } catch (const ERegistryError& error) {
            if (faults[block].empty()) faults[block] = error.what();
        }
    };
    read(0, [&] { s.PayIn = ReadNumber(registry, "PayIn", 0); });
    read(0, [&] { s.PayOut = ReadNumber(registry, "PayOut", 0); });
    read(0, [&] { s.StartCount = ReadNumber(registry, "StartCount", 0); });
    read(0, [&] { s.Line = ReadNumber(registry, "Line", 1); });
    read(0, [&] { s.Mul = ReadNumber(registry, "Mul", 1); });
    read(0, [&] { s.Credit = ReadNumber(registry, "Credit", 0); });
    read(0, [&] { s.Win = ReadNumber(registry, "Win", 0); });
    read(0, [&] { s.InsertCone = ReadNumber(registry, "InsertCone", 0); });
    read(0, [&] { s.WinGame = ReadNumber(registry, "WinGame", 0); });
    read(1, [&] { s.WinFirst = ReadNumber(registry, "WinFirst", 0); });
    read(1, [&] { s.WinBet = ReadNumber(registry, "WinBet", 0); });
    read(1, [&] { s.StartDouble = ReadNumber(registry, "StartDouble", 0) != 0 ? 1 : 0; });
    read(1, [&] { s.MaxDouble = ReadNumber(registry, "MaxDouble", 0); });
    read(1, [&] { ReadArray(registry, "BarPos", s.BarPos); });
    read(1, [&] { ReadArray(registry, "SelKart", s.SelKart); });
    read(1, [&] { ReadArray(registry, "ShowKart", s.ShowKart); });
    for (int k = 1; k <= 6; ++k) s.ShowKart[k] = IsSet(s.ShowKart[k]) ? 1 : 0;
}

} // namespace

TBytes RegistryString(const std::string& utf8) {
    TBytes bytes;
    auto put = [&](uint32_t unit) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    };
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<uint8_t>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int j = 1; j < length && i + j < utf8.size(); ++j)
            point = point << 6 | (static_cast<uint8_t>(utf8[i + j]) & 0x3F);
        i += static_cast<size_t>(length);
        if (point >= 0x10000) {
            point -= 0x10000;
            put(0xD800 | (point >> 10));
            put(0xDC00 | (point & 0x3FF));
        } else {
            put(point);
        }
    }
    put(0);
    return bytes;
}

namespace {

const std::vector<std::string> CurrentValues = {"Tarvel", "Data1", "Data2"};

void WriteKey(TRegistry& registry, const TStateBlocks& blocks, const std::string& programPath,
              bool withPath) {
    if (withPath)
        registry.WriteValue("Tarvel", TValueType::String,
                            RegistryString("\"" + programPath + "\""));
    registry.WriteValue("Data1", TValueType::Binary,
                        TBytes(blocks.Data1.begin(), blocks.Data1.end()));
    registry.WriteValue("Data2", TValueType::Binary,
                        TBytes(blocks.Data2.begin(), blocks.Data2.end()));
}

TStateBlocks FreshBlocks() {
    TStateBlocks blocks;
    SaveSnapshot(FreshMachine(), blocks); // Line and Mul 1, every other byte zero
    return blocks;
}

// A block value read at its stored size; a longer one gives its leading bytes, so that a
// later layout that appends to a block still loads. Problems go to `fault`.
template <size_t N>
void ReadBlock(TRegistry& registry, const char* name, std::array<uint8_t, N>& block,
               std::string& fault) {
    try {
        if (const auto value = Present(registry, name))
            ReadBytes(name, *value, block.data(), N, false);
    } catch (const ERegistryError& error) {
        fault = error.what();
    }
}

// What reading the open key gave: the blocks, with any block that could not be used
// replaced by the fresh one, and whether the key must be written to match.
struct TKeyRead {
    TStateBlocks Blocks;
    bool Converted = false;
    bool Repaired = false;
};

TKeyRead ReadKey(TRegistry& registry, TRoot root, std::vector<std::string>& notes) {
    TKeyRead read;
    std::string faults[2];
    bool current = false;
    try {
        current = Present(registry, "Data1").has_value();
    } catch (const ERegistryError& error) {
        faults[0] = error.what();
        current = true;
    }
    if (current) {
        if (faults[0].empty()) ReadBlock(registry, "Data1", read.Blocks.Data1, faults[0]);
        ReadBlock(registry, "Data2", read.Blocks.Data2, faults[1]);
    } else {
        TMachineState older;
        ReadOlderLayout(registry, older, faults);
        SaveSnapshot(older, read.Blocks);
        read.Converted = true;
    }
    if (faults[0].empty()) faults[0] = Data1Fault(read.Blocks).value_or("");
    if (faults[1].empty()) faults[1] = Data2Fault(read.Blocks).value_or("");
    const TStateBlocks fresh = FreshBlocks();
    if (!faults[0].empty()) read.Blocks.Data1 = fresh.Data1;
    if (!faults[1].empty()) read.Blocks.Data2 = fresh.Data2;
    const char* names[] = {"Data1", "Data2"};
    for (int b = 0; b < 2; ++b) {
        if (faults[b].empty()) continue;
        read.Repaired = true;
        notes.push_back("The registry key " + KeyName(root) + " holds a damaged \"" + names[b] +
                        "\" (" + faults[b] +
                        "). It is replaced by a fresh block; the rest of "
                        "the state is kept.");
    }
    return read;
}

// Writes the blocks into the open key; the older values go only once the new ones are in.
void WriteOpenKey(TRegistry& registry, TRoot root, const TStateBlocks& blocks,
                  const std::string& programPath, bool withPath, bool tidy,
                  std::vector<std::string>& notes) {
    try {
        WriteKey(registry, blocks, programPath, withPath);
        if (tidy) registry.DeleteAllBut(CurrentValues);
    } catch (const ERegistryError& error) {
        notes.push_back("The registry key " + KeyName(root) + " refused the state (" +
                        error.what() +
                        "). The game keeps it in its recovery file and tries "
                        "again at the end.");
    }
}

std::string OutOfReach(TRoot root) {
    return "The registry key " + KeyName(root) +
           " is there but may not be opened. The game plays without saving and leaves the "
           "key as it is for a run that may open it.";
}
} // namespace

std::string KeyName(TRoot root) {
    return std::string(root == TRoot::Machine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER") +
           "\\Software\\Tarvel";
}

TRegistryLoad LoadFromRegistry(TRegistry& registry, TStateBlocks& blocks, TMachineState& state,
                               const std::string& programPath) {
    TKeyCloser closer{registry};
    TRegistryLoad load;
    // The key in use: the machine's where we may write it, else the user's.
    const TOpened machine = registry.OpenKey(TRoot::Machine, TKeyAccess::Full);
    TOpened user = TOpened::Absent;
    if (machine != TOpened::Yes) user = registry.OpenKey(TRoot::User, TKeyAccess::Full);
    if (machine == TOpened::Yes || user == TOpened::Yes) {
        const TRoot root = machine == TOpened::Yes ? TRoot::Machine : TRoot::User;
        const TKeyRead read = ReadKey(registry, root, load.Notes);
        blocks = read.Blocks;
        LoadSnapshot(blocks, state);
        load.Root = root;
        if (read.Converted || read.Repaired)
            WriteOpenKey(registry, root, blocks, programPath, read.Converted, read.Converted,
                         load.Notes);
        return load;
    }
    if (user == TOpened::Refused) {
        load.Reached = false;
        load.Notes.push_back(OutOfReach(TRoot::User));
        return load;
    }
    // No key of the user's. A machine key we may read but not write is carried over.
    if (machine == TOpened::Refused) {
        if (registry.OpenKey(TRoot::Machine, TKeyAccess::Read) != TOpened::Yes) {
            load.Reached = false;
            load.Notes.push_back(OutOfReach(TRoot::Machine));
            return load;
        }
        blocks = ReadKey(registry, TRoot::Machine, load.Notes).Blocks;
    } else {
        blocks = FreshBlocks(); // first run
    }
    LoadSnapshot(blocks, state);
    for (TRoot root : {TRoot::Machine, TRoot::User}) {
        if (root == TRoot::Machine && machine == TOpened::Refused) continue;
        if (registry.OpenKey(root, TKeyAccess::Create) != TOpened::Yes) continue;
        load.Root = root;
        WriteOpenKey(registry, root, blocks, programPath, true, false, load.Notes);
        return load;
    }
    load.Notes.push_back("The registry key " + KeyName(TRoot::User) +
                         " cannot be made. The state is kept only in the game's recovery file.");
    return load;
}

bool SaveToRegistry(TRegistry& registry, std::optional<TRoot> root, TStateBlocks& blocks,
                    const TMachineState& state, const std::string& programPath) {
    TKeyCloser closer{registry};
    SaveSnapshot(state, blocks);
    bool made = false;
    if (root) {
        TOpened opened = registry.OpenKey(*root, TKeyAccess::Full);
        made = opened == TOpened::Absent; // someone deleted it during the run
        if (made) opened = registry.OpenKey(*root, TKeyAccess::Create);
        if (opened != TOpened::Yes)
            throw ERegistryError("Cannot open the registry key " + KeyName(*root) +
                                 ": the state stays in the recovery file.");
    } else {
        // The run never read the registry: the key start-up would use, or a new one.
        const auto opens = [&](TRoot r, TKeyAccess access) {
            return registry.OpenKey(r, access) == TOpened::Yes;
        };
        if (!opens(TRoot::Machine, TKeyAccess::Full) && !opens(TRoot::User, TKeyAccess::Full)) {
            made =
                opens(TRoot::Machine, TKeyAccess::Create) || opens(TRoot::User, TKeyAccess::Create);
            if (!made) return false;
        }
    }
    WriteKey(registry, blocks, programPath, made);
    registry.Flush();
    return true;
}
