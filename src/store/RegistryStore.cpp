// Writing the state to the registry: settling the key start-up found, keeping damaged values
// aside, and the blocks of every change, with the newest value while the recovery file is
// behind.
#include "store/RegistryStore.h"

#include <algorithm>

#include "store/RegistryKey.h"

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

TStateBlocks FreshBlocks() {
    TStateBlocks blocks;
    SaveSnapshot(FreshMachine(), blocks); // Line and Mul 1, every other byte zero
    return blocks;
}

// What the player is told of a damaged value: what is wrong, where it is kept (`kept`, or
// empty when it stays where it is) and what is played instead.
std::string DamageNote(const TDamagedValue& damaged, const std::string& kept) {
    std::string note = "The registry key " + KeyName(damaged.Root) + " holds a damaged \"" +
                       damaged.Name + "\" (" + damaged.Fault + ").";
    if (!kept.empty()) note += " It is kept as \"" + kept + "\" beside it and not played.";
    return damaged.Instead.empty() ? note : note + " " + damaged.Instead;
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
