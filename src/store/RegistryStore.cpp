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

// A value of the older layout that play cannot have written: its block is damaged. A read the
// system refuses is an ERegistryError instead, and no damage.
class EDamaged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raw bytes into the leading bytes of `destination`; the rest keeps its content. A value
// longer than the destination is damage.
void ReadBytes(const std::string& name, const TRegistryValue& value, uint8_t* destination,
               size_t size) {
    if (IsTextOrNumber(value.Type)) throw EDamaged("Invalid data type for '" + name + "'");
    if (value.Data.size() > size) throw EDamaged("Invalid data size for '" + name + "'");
    std::copy_n(value.Data.begin(), std::min(size, value.Data.size()), destination);
}

// One value of the older layout into its field. A number is a REG_DWORD; an array is raw
// bytes, as many slots as the value holds, the rest zero. An absent value leaves the field as a
// fresh machine has it.
void ReadOlderField(TRegistry& registry, const TStoredField& f, TMachineState& s) {
    const auto value = Present(registry, f.Name);
    if (!value) {
        for (int k = 1; k <= f.Count; ++k) f.Write(s, k, f.Read(FreshMachine(), k));
        return;
    }
    size_t width = f.Width();
    TBytes bytes(std::max<size_t>(4, width * static_cast<size_t>(f.Count))); // a DWORD fits
    if (f.Count == 1) {
        if (value->Type != TValueType::Dword)
            throw EDamaged("Invalid data type for '" + std::string(f.Name) + "'");
        width = std::min<size_t>(4, value->Data.size());
        std::copy_n(value->Data.begin(), width, bytes.begin());
    } else {
        ReadBytes(f.Name, *value, bytes.data(), bytes.size());
    }
    for (int k = 1; k <= f.Count; ++k)
        f.Write(s, k, f.Held(Get(bytes.data() + width * static_cast<size_t>(k - 1), width)));
}

// The values of the older layout, each straight into its field. A value that cannot be read
// spoils the block its field is stored in; the message goes to `faults` of that block.
void ReadOlderLayout(TRegistry& registry, TMachineState& s, std::string (&faults)[2]) {
    for (const TStoredField& f : StoredFields) {
        try {
            ReadOlderField(registry, f, s);
        } catch (const EDamaged& error) {
            if (faults[f.Block].empty()) faults[f.Block] = error.what();
        }
    }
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

// A block is read from a REG_BINARY value into its leading bytes, the rest kept (zero here);
// another type, or more bytes than the block holds, is damage, named.
template <size_t N>
std::string BlockFrom(const std::string& name, const TRegistryValue& value,
                      std::array<uint8_t, N>& block) {
    if (value.Type != TValueType::Binary) return "Invalid data type for '" + name + "'";
    if (value.Data.size() > N)
        return "Invalid data size for '" + name + "': " + std::to_string(value.Data.size()) +
               " bytes";
    std::copy(value.Data.begin(), value.Data.end(), block.begin());
    return "";
}

// What reading the open key gave: the blocks, with any block that could not be used
// replaced by the fresh one.
struct TKeyRead {
    TStateBlocks Blocks;
    bool Converted = false;
    bool Repaired = false;
    bool Complete = false; // both blocks there, or the older values: nothing to carry over
    std::vector<TDamagedValue> Damaged;
    std::vector<std::string> Notes; // damage with no value to keep: a missing "Data1"
};

const char* const Fresh = "A fresh block takes its place; the rest of the state is kept.";

// Throws ERegistryError when the system refuses a read.
TKeyRead ReadKey(TRegistry& registry, TRoot root) {
    TKeyRead read;
    const char* names[] = {"Data1", "Data2"};
    const std::optional<TRegistryValue> values[] = {Present(registry, names[0]),
                                                    Present(registry, names[1])};
    std::string faults[2];
    if (values[0]) faults[0] = BlockFrom(names[0], *values[0], read.Blocks.Data1);
    if (values[1]) faults[1] = BlockFrom(names[1], *values[1], read.Blocks.Data2);
    if (values[0] && faults[0].empty()) faults[0] = Data1Fault(read.Blocks).value_or("");
    if (values[1] && faults[1].empty()) faults[1] = Data2Fault(read.Blocks).value_or("");
    bool older = false;
    for (const TStoredField& f : StoredFields)
        older = older || Present(registry, f.Name).has_value();
    read.Complete = (values[0] && values[1]) || older;
    const bool sound[] = {values[0] && faults[0].empty(), values[1] && faults[1].empty()};
    // Until both blocks are in, the older values are the truth: a conversion cut short is done
    // again. Beside two sound blocks they are what it had still to delete.
    read.Converted = older || (!values[0] && !values[1]);
    const bool fromOlder = read.Converted && !(sound[0] && sound[1]);
    for (int b = 0; b < 2; ++b)
        if (values[b] && !faults[b].empty())
            read.Damaged.push_back(
                {root, names[b], *values[b], faults[b],
                 fromOlder ? "The state is read again from the older values." : Fresh});
    if (fromOlder) {
        TMachineState state;
        std::string olderFaults[2];
        ReadOlderLayout(registry, state, olderFaults);
        read.Blocks = TStateBlocks{};
        SaveSnapshot(state, read.Blocks);
        if (olderFaults[0].empty()) olderFaults[0] = Data1Fault(read.Blocks).value_or("");
        if (olderFaults[1].empty()) olderFaults[1] = Data2Fault(read.Blocks).value_or("");
        for (int b = 0; b < 2; ++b) faults[b] = olderFaults[b];
    } else if (!values[0]) {
        faults[0] = "'Data1' is missing"; // a missing "Data2" leaves a zero block: no win
    }
    const TStateBlocks fresh = FreshBlocks();
    if (!faults[0].empty()) read.Blocks.Data1 = fresh.Data1;
    if (!faults[1].empty()) read.Blocks.Data2 = fresh.Data2;
    for (int b = 0; b < 2; ++b) {
        if (faults[b].empty()) continue;
        read.Repaired = true;
        // Damage of a value that is there is told where it is kept aside.
        if (!fromOlder && values[b]) continue;
        read.Notes.push_back("The registry key " + KeyName(root) + " holds a damaged \"" +
                             names[b] + "\" (" + faults[b] + "). " + Fresh);
    }
    return read;
}

// The key's NewestValue, when one stands. Throws ERegistryError when the read is refused.
void ReadNewest(TRegistry& registry, TRoot root, TRegistryLoad& load) {
    const auto value = registry.ReadValue(NewestValue);
    if (!value) return;
    load.HasNewest = true;
    const auto blocks = TStateBlocks::FromBytes(value->Data);
    std::string fault;
    if (value->Type != TValueType::Binary || value->Data.size() != TStateBlocks::Size)
        fault = "not 96 bytes of binary data";
    else
        fault = Data1Fault(*blocks).value_or(Data2Fault(*blocks).value_or(""));
    if (fault.empty()) {
        load.Newest = blocks;
        return;
    }
    load.Damaged.push_back({root, NewestValue, *value, fault, ""});
}

// The open key's "Data1" and "Data2" as stored, one after the other.
TBytes StoredBlocks(TRegistry& registry) {
    TBytes bytes;
    for (const char* name : {"Data1", "Data2"})
        if (const auto value = registry.ReadValue(name))
            bytes.insert(bytes.end(), value->Data.begin(), value->Data.end());
    return bytes;
}

// True when the user's key was carried over from the machine's key as it stands now.
bool CarriedFromNow(TRegistry& registry, const TBytes& machine) {
    if (machine.empty() || registry.OpenKey(TRoot::User, TKeyAccess::Full) != TOpened::Yes)
        return false;
    const auto carried = registry.ReadValue(CarriedValue);
    return carried && carried->Data == machine;
}

std::string OutOfReach(TRoot root) {
    return "The registry key " + KeyName(root) +
           " is there but may not be opened or read. The game plays without saving and leaves "
           "the key as it is for a run that may open it.";
}

// Opens the key the state goes to, as start-up would find it next time: the key of `root`
// (made again when someone deleted it), or without a root the machine's or the user's that
// opens for writing, else one made new; `root` then names it. `made` tells a new key.
bool OpenToWrite(TRegistry& registry, std::optional<TRoot>& root, bool& made) {
    made = false;
    if (root) {
        TOpened opened = registry.OpenKey(*root, TKeyAccess::Full);
        made = opened == TOpened::Absent;
        if (made) opened = registry.OpenKey(*root, TKeyAccess::Create);
        if (opened != TOpened::Yes)
            throw ERegistryError("Cannot open the registry key " + KeyName(*root));
        return true;
    }
    for (TKeyAccess access : {TKeyAccess::Full, TKeyAccess::Create})
        for (TRoot r : {TRoot::Machine, TRoot::User})
            if (registry.OpenKey(r, access) == TOpened::Yes) {
                root = r;
                made = access == TKeyAccess::Create;
                return true;
            }
    return false;
}

// What the player is told of a damaged value: what is wrong, where it is kept (`kept`, or
// empty when it stays where it is) and what is played instead.
std::string DamageNote(const TDamagedValue& damaged, const std::string& kept) {
    std::string note = "The registry key " + KeyName(damaged.Root) + " holds a damaged \"" +
                       damaged.Name + "\" (" + damaged.Fault + ").";
    if (!kept.empty()) note += " It is kept as \"" + kept + "\" beside it and not played.";
    return damaged.Instead.empty() ? note : note + " " + damaged.Instead;
}

// Where the open key keeps `damaged`: the "<name>.damaged-N" that holds it already, type and
// bytes (`held` then true), else the lowest one free. A damage that stays from start to start
// is kept once, however often it is found. Throws ERegistryError when every name holds
// something else or a read is refused.
std::string AsideName(TRegistry& registry, const TDamagedValue& damaged, bool& held) {
    std::string free;
    for (int n = 1; n <= 99; ++n) {
        const std::string aside = damaged.Name + ".damaged-" + std::to_string(n);
        const std::optional<TRegistryValue> standing = registry.ReadValue(aside);
        held = standing == damaged.Value;
        if (held) return aside;
        if (!standing && free.empty()) free = aside;
    }
    if (free.empty()) throw ERegistryError("No free name beside '" + damaged.Name + "'");
    return free;
}
} // namespace

const char* const NewestValue = "Recovery";
const char* const CarriedValue = "Carried";

std::string KeyName(TRoot root) {
    return std::string(root == TRoot::Machine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER") +
           "\\Software\\Tarvel";
}

namespace {
// What opening the two keys found.
struct TKeysFound {
    TOpened Machine = TOpened::Absent;
    TOpened User = TOpened::Absent;
};

// The key in use: the machine's where we may write it, unless the user's was carried over
// from it as it stands; else the user's. `reading` names the key being opened.
TKeysFound FindKey(TRegistry& registry, std::optional<TRoot>& reading) {
    TKeysFound found;
    found.Machine = registry.OpenKey(TRoot::Machine, TKeyAccess::Full);
    if (found.Machine == TOpened::Yes) {
        reading = TRoot::Machine;
        if (CarriedFromNow(registry, StoredBlocks(registry)))
            found.Machine = TOpened::Refused, found.User = TOpened::Yes;
        else if (registry.OpenKey(TRoot::Machine, TKeyAccess::Full) != TOpened::Yes)
            throw ERegistryError("Cannot open the key again");
    } else {
        found.User = registry.OpenKey(TRoot::User, TKeyAccess::Full);
    }
    if (found.User == TOpened::Refused) reading = TRoot::User;
    return found;
}

// Reads the state from the key found, or from the machine's key carried over, or starts a
// first run. `reading` names the key being read.
TRegistryLoad ReadFoundKey(TRegistry& registry, const TKeysFound found,
                           std::optional<TRoot>& reading) {
    TRegistryLoad load;
    using TWrite = TRegistryLoad::TWrite;
    if (found.Machine == TOpened::Yes || found.User == TOpened::Yes) {
        const TRoot root = found.Machine == TOpened::Yes ? TRoot::Machine : TRoot::User;
        reading = root;
        ReadNewest(registry, root, load);
        const TKeyRead read = ReadKey(registry, root);
        load.Root = root;
        // A user's key that never received both blocks is a carry-over cut short.
        const bool carry =
            root == TRoot::User && !read.Complete && found.Machine == TOpened::Refused;
        if (!carry) {
            load.Notes.insert(load.Notes.end(), read.Notes.begin(), read.Notes.end());
            load.Damaged.insert(load.Damaged.end(), read.Damaged.begin(), read.Damaged.end());
            load.Blocks = read.Blocks;
            load.Write = read.Converted  ? TWrite::Convert
                         : read.Repaired ? TWrite::Repair
                                         : TWrite::None;
            return load;
        }
    } else if (found.User == TOpened::Refused) {
        load.Reached = false;
        load.Notes.push_back(OutOfReach(TRoot::User));
        return load;
    }
    // No key of the user's that holds a state. A machine key we may read but not write is
    // carried over.
    if (found.Machine == TOpened::Refused) {
        reading = TRoot::Machine;
        if (registry.OpenKey(TRoot::Machine, TKeyAccess::Read) != TOpened::Yes) {
            load.Reached = false;
            load.Notes.push_back(OutOfReach(TRoot::Machine));
            return load;
        }
        load.CarriedFrom = StoredBlocks(registry);
        const TKeyRead read = ReadKey(registry, TRoot::Machine);
        load.Notes.insert(load.Notes.end(), read.Notes.begin(), read.Notes.end());
        // The machine's key is only read: what it holds stays as it is.
        for (const TDamagedValue& damaged : read.Damaged)
            load.Notes.push_back(DamageNote(damaged, "") + " The key itself is left as it is.");
        load.Blocks = read.Blocks;
        load.Write = TWrite::Carry;
    } else {
        load.Blocks = FreshBlocks(); // first run
        load.Write = TWrite::Create;
    }
    return load;
}
} // namespace

TRegistryLoad ReadRegistry(TRegistry& registry) {
    TKeyCloser closer{registry};
    std::optional<TRoot> reading; // the key being read, for the message of a refusal
    try {
        const TKeysFound found = FindKey(registry, reading);
        return ReadFoundKey(registry, found, reading);
    } catch (const ERegistryError& error) {
        TRegistryLoad refused;
        refused.Reached = false;
        refused.Notes.push_back(OutOfReach(reading.value_or(TRoot::Machine)) + " (" + error.what() +
                                ")");
        return refused;
    }
}

void SettleRegistry(TRegistry& registry, TRegistryLoad& load, const std::string& programPath) {
    TKeyCloser closer{registry};
    using TWrite = TRegistryLoad::TWrite;
    const auto refused = [&](TRoot root, const ERegistryError& error) {
        load.Notes.push_back("The registry key " + KeyName(root) + " refused the state (" +
                             error.what() +
                             "). The game keeps it in its recovery file and tries "
                             "again at the end.");
    };
    switch (load.Write) {
    case TWrite::None:
        return;
    case TWrite::Repair:
    case TWrite::Convert: {
        const TRoot root = *load.Root;
        if (registry.OpenKey(root, TKeyAccess::Full) != TOpened::Yes) return;
        try {
            const bool converting = load.Write == TWrite::Convert;
            WriteKey(registry, load.Blocks, programPath, converting);
            // Both blocks are in: only now may the older values go, and only those.
            if (converting)
                for (const TStoredField& f : StoredFields) registry.DeleteValue(f.Name);
        } catch (const ERegistryError& error) {
            refused(root, error);
        }
        return;
    }
    case TWrite::Carry:
    case TWrite::Create:
        for (TRoot root : {TRoot::Machine, TRoot::User}) {
            if (root == TRoot::Machine && load.Write == TWrite::Carry) continue;
            if (registry.OpenKey(root, TKeyAccess::Create) != TOpened::Yes) continue;
            load.Root = root;
            try {
                WriteKey(registry, load.Blocks, programPath, true);
                if (load.Write == TWrite::Carry)
                    registry.WriteValue(CarriedValue, TValueType::Binary, load.CarriedFrom);
            } catch (const ERegistryError& error) {
                refused(root, error);
            }
            return;
        }
        load.Root.reset();
        load.Notes.push_back("The registry key " + KeyName(TRoot::User) +
                             " cannot be made. The state is kept only in the game's recovery "
                             "file.");
        return;
    }
}

std::vector<std::string> SetAsideDamaged(TRegistry& registry, const TRegistryLoad& load,
                                         const TMachineState& played) {
    TKeyCloser closer{registry};
    std::vector<std::string> notes;
    for (TDamagedValue damaged : load.Damaged) {
        if (damaged.Name == NewestValue)
            damaged.Instead = "It held the newest state, so changes made since the recovery "
                              "file's last write may be lost: the game goes on with credit " +
                              std::to_string(played.Credit) + ", paid in " +
                              std::to_string(played.PayIn) + " and paid out " +
                              std::to_string(played.PayOut) + " after " +
                              std::to_string(played.StartCount) + " spins.";
        try {
            if (registry.OpenKey(damaged.Root, TKeyAccess::Full) != TOpened::Yes)
                throw ERegistryError("Cannot open the registry key");
            bool held = false;
            const std::string aside = AsideName(registry, damaged, held);
            if (!held) {
                registry.WriteValue(aside, damaged.Value.Type, damaged.Value.Data);
                registry.Flush();
            }
            notes.push_back(DamageNote(damaged, aside));
        } catch (const ERegistryError& error) {
            notes.push_back(DamageNote(damaged, "") + " It could not be kept aside (" +
                            error.what() + ").");
        }
    }
    return notes;
}

TRegistryLoad LoadFromRegistry(TRegistry& registry, TStateBlocks& blocks, TMachineState& state,
                               const std::string& programPath) {
    TRegistryLoad load = ReadRegistry(registry);
    if (!load.Reached) return load;
    LoadSnapshot(load.Blocks, state);
    for (std::string& note : SetAsideDamaged(registry, load, state))
        load.Notes.push_back(std::move(note));
    SettleRegistry(registry, load, programPath);
    blocks = load.Blocks;
    return load;
}

bool SaveToRegistry(TRegistry& registry, std::optional<TRoot>& root, TStateBlocks& blocks,
                    const TMachineState& state, const std::string& programPath) {
    TKeyCloser closer{registry};
    SaveSnapshot(state, blocks);
    bool made = false;
    if (!OpenToWrite(registry, root, made)) return false;
    WriteKey(registry, blocks, programPath, made);
    registry.Flush();
    return true;
}

bool WriteNewest(TRegistry& registry, std::optional<TRoot>& root, const TStateBlocks& blocks,
                 const std::string& programPath, bool& written) {
    TKeyCloser closer{registry};
    bool made = false;
    if (!OpenToWrite(registry, root, made)) return false;
    if (made)
        registry.WriteValue("Tarvel", TValueType::String,
                            RegistryString("\"" + programPath + "\""));
    registry.WriteValue(NewestValue, TValueType::Binary, blocks.Bytes());
    written = true;
    registry.Flush();
    return true;
}

void DropNewest(TRegistry& registry, TRoot root) {
    TKeyCloser closer{registry};
    if (registry.OpenKey(root, TKeyAccess::Full) != TOpened::Yes)
        throw ERegistryError("Cannot open the registry key " + KeyName(root));
    registry.DeleteValue(NewestValue);
    registry.Flush();
}
