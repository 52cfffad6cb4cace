// Reading the state from the registry at start-up: the key in use found, its blocks, the
// older layout's values, a carry-over from the machine's key and the newest value, each
// checked; nothing is written here.
#include <algorithm>

#include "store/RegistryKey.h"
#include "store/RegistryStore.h"

namespace {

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
