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

// The values of the older layout, each straight into its field.
void ReadOlderLayout(TRegistry& registry, TMachineState& s) {
    s.PayIn = ReadNumber(registry, "PayIn", 0);
    s.PayOut = ReadNumber(registry, "PayOut", 0);
    s.StartCount = ReadNumber(registry, "StartCount", 0);
    s.Line = ReadNumber(registry, "Line", 1);
    s.Mul = ReadNumber(registry, "Mul", 1);
    s.Credit = ReadNumber(registry, "Credit", 0);
    s.Win = ReadNumber(registry, "Win", 0);
    s.InsertCone = ReadNumber(registry, "InsertCone", 0);
    s.WinGame = ReadNumber(registry, "WinGame", 0);
    s.WinFirst = ReadNumber(registry, "WinFirst", 0);
    s.WinBet = ReadNumber(registry, "WinBet", 0);
    s.StartDouble = ReadNumber(registry, "StartDouble", 0) != 0 ? 1 : 0;
    s.MaxDouble = ReadNumber(registry, "MaxDouble", 0);
    ReadArray(registry, "BarPos", s.BarPos);
    ReadArray(registry, "SelKart", s.SelKart);
    ReadArray(registry, "ShowKart", s.ShowKart);
    for (int k = 1; k <= 6; ++k) s.ShowKart[k] = IsSet(s.ShowKart[k]) ? 1 : 0;
}

// UTF-16LE with its terminating zero, as the wide registry functions store REG_SZ.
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
} // namespace

void LoadFromRegistry(TRegistry& registry, TStateBlocks& blocks, TMachineState& state,
                      const std::string& programPath) {
    TKeyCloser closer{registry};
    const bool opened = registry.OpenKey(false);
    if (opened) {
        if (const auto data1 = Present(registry, "Data1")) {
            // A stored block longer than ours has its leading bytes read: the block never
            // grows, and a later layout that appends to it still loads.
            ReadBytes("Data1", *data1, blocks.Data1.data(), blocks.Data1.size(), false);
            const auto data2 = Present(registry, "Data2");
            LoadSnapshot(blocks, state);
            if (data2) {
                ReadBytes("Data2", *data2, blocks.Data2.data(), blocks.Data2.size(), false);
                LoadSnapshot(blocks, state);
            }
            return;
        }
        ReadOlderLayout(registry, state);
        registry.CloseKey();
        registry.DeleteKey();
        if (registry.OpenKey(true)) {
            SaveSnapshot(state, blocks);
            WriteKey(registry, blocks, programPath, true);
        }
        return;
    }
    TMachineState fresh = FreshMachine();
    SaveSnapshot(fresh, blocks); // Line and Mul 1, every other byte zero
    LoadSnapshot(blocks, state);
    if (registry.OpenKey(true)) WriteKey(registry, blocks, programPath, true);
}

bool SaveToRegistry(TRegistry& registry, TStateBlocks& blocks, const TMachineState& state) {
    TKeyCloser closer{registry};
    SaveSnapshot(state, blocks);
    if (!registry.OpenKey(false)) return false;
    WriteKey(registry, blocks, "", false);
    return true;
}
