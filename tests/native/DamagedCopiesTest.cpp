// What a start keeps aside of a damaged registry value, recovery file or history: each
// distinct damage once, however often a start finds it again. The same bytes twice make one
// copy, a different damage a new one under the lowest free name, and nothing distinct is lost.
#include <memory>
#include <vector>

#include "StartUpFixture.h"

namespace {
enum class TKeptFrom { Key, File, History };

// What "<name>.damaged-N" holds, N being the place in the text: 'S' the damage the start
// finds, 'O' another damage, 'T' the same bytes as a value of another type (in the key) or a
// file that cannot be read, 'L' the same bytes and one more, '.' nothing.
struct CopyCase {
    const char* Name;
    TKeptFrom From;
    std::string Before;
    int Told;                // the N the player is told the damage is kept under
    std::string After;       // what the names hold after the start, as Before
    bool Unreadable = false; // the damaged file itself cannot be read
};

void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.Name;
}

const std::string Others(98, 'O');

const CopyCase CopyCases[] = {
    {"KeyFirstDamage", TKeptFrom::Key, "", 1, "S"},
    {"KeySameDamageAgain", TKeptFrom::Key, "S", 1, "S"},
    {"KeyAnotherDamageBeside", TKeptFrom::Key, "O", 2, "OS"},
    {"KeySameBytesAsAnotherType", TKeptFrom::Key, "T", 2, "TS"},
    {"KeySameBytesAndOneMore", TKeptFrom::Key, "L", 2, "LS"},
    {"KeySameDamageAfterAGap", TKeptFrom::Key, ".S", 2, ".S"},
    {"KeyAnotherDamageAfterAGap", TKeptFrom::Key, ".O", 1, "SO"},
    {"KeySameDamageBehindOthers", TKeptFrom::Key, Others + "S", 99, Others + "S"},
    {"FileFirstDamage", TKeptFrom::File, "", 1, "S"},
    {"FileSameDamageAgain", TKeptFrom::File, "S", 1, "S"},
    {"FileAnotherDamageBeside", TKeptFrom::File, "O", 2, "OS"},
    {"FileSameBytesAndOneMore", TKeptFrom::File, "L", 2, "LS"},
    {"FileSameDamageAfterAGap", TKeptFrom::File, ".S", 2, ".S"},
    {"FileAnotherDamageAfterAGap", TKeptFrom::File, ".O", 1, "SO"},
    {"FileSameDamageBehindOthers", TKeptFrom::File, Others + "S", 99, Others + "S"},
    // What cannot be read is not known to be the same: moved, never deleted.
    {"FileSameBytesInACopyThatCannotBeRead", TKeptFrom::File, "T", 2, "TS"},
    {"FileThatCannotBeReadBesideItsCopy", TKeptFrom::File, "S", 2, "SS", true},
    {"HistorySameDamageAgain", TKeptFrom::History, "S", 1, "S"},
    {"HistoryAnotherDamageBeside", TKeptFrom::History, "O", 2, "OS"},
};

// A "Data1" longer than its block, another, and the same bytes as a value of no type.
const TRegistryValue Data1Damage{TValueType::Binary, TBytes(37, 0x11)};
const TRegistryValue OtherData1Damage{TValueType::Binary, TBytes(38, 0x22)};

class DamagedCopies : public StartUp, public testing::WithParamInterface<CopyCase> {
protected:
    // The damage a start of `from` finds, and another of the same kind.
    static TBytes Damage(TKeptFrom from, bool other = false) {
        if (from == TKeptFrom::History) return other ? TBytes{1} : TBytes{'T', 'V', 'G', 'H', 9};
        return FileOf(Holding(other ? -6 : -5));
    }
    static TMachineState Holding(int32_t credit) {
        TMachineState s = FreshMachine();
        s.Credit = credit;
        return s;
    }
    static std::string FilePath(TKeptFrom from) {
        return from == TKeptFrom::File ? RecoveryPath : HistoryFilePath;
    }
    static std::string AsideOf(TKeptFrom from, size_t n) {
        const std::string suffix = ".damaged-" + std::to_string(n);
        return from == TKeptFrom::Key ? "Data1" + suffix : FilePath(from) + suffix;
    }
    // How the player is told of the name: quoted in the key, followed by a blank for a file.
    static std::string Told(TKeptFrom from, size_t n) {
        return from == TKeptFrom::Key ? "\"" + AsideOf(from, n) + "\"" : AsideOf(from, n) + " ";
    }

    void Arrange(const CopyCase& c) {
        PutKey(Key(), Holding(500));
        if (c.From == TKeptFrom::Key)
            Key().Values["Data1"] = Data1Damage;
        else
            Machine.Files.Files[FilePath(c.From)] = Damage(c.From);
        if (c.Unreadable) Machine.Files.Unreadable.insert(FilePath(c.From));
        for (size_t n = 1; n <= c.Before.size(); ++n)
            if (c.Before[n - 1] != '.') Put(c.From, n, c.Before[n - 1]);
    }
    void Put(TKeptFrom from, size_t n, char what) {
        if (from == TKeptFrom::Key) {
            Key().Values[AsideOf(from, n)] = Expected(from, what);
            return;
        }
        Machine.Files.Files[AsideOf(from, n)] = Expected(from, what).Data;
        if (what == 'T') Machine.Files.ReadOnly.insert(AsideOf(from, n));
    }
    // What a name holds for `what`, as a value of the key; a file's bytes are its Data.
    static TRegistryValue Expected(TKeptFrom from, char what) {
        if (from == TKeptFrom::Key) {
            TRegistryValue value = what == 'O' ? OtherData1Damage : Data1Damage;
            if (what == 'T') value.Type = TValueType::None;
            if (what == 'L') value.Data.push_back(0x11);
            return value;
        }
        TBytes bytes = Damage(from, what == 'O');
        if (what == 'L') bytes.push_back(0);
        return {TValueType::Binary, bytes};
    }
    // Every "<name>.damaged-N" that stands, by N.
    std::map<size_t, TRegistryValue> Asides(TKeptFrom from) {
        std::map<size_t, TRegistryValue> asides;
        for (size_t n = 1; n <= 120; ++n) {
            const std::string aside = AsideOf(from, n);
            if (from == TKeptFrom::Key && Key().Values.count(aside))
                asides[n] = Key().Values[aside];
            if (from != TKeptFrom::Key && Machine.Files.Files.count(aside))
                asides[n] = {TValueType::Binary, Machine.Files.Files[aside]};
        }
        return asides;
    }
    TMemoryKey& Key() { return Machine.Registry.Machine; }
};

TEST_P(DamagedCopies, KeepEachDistinctDamageOnce) {
    const CopyCase& c = GetParam();
    Arrange(c);
    const auto before = Asides(c.From);
    const TRegistryValue found = Expected(c.From, 'S');

    auto run = Start();
    std::string told;
    for (const std::string& e : run->Host.Errors) told += e;
    EXPECT_NE(told.find(Told(c.From, static_cast<size_t>(c.Told))), std::string::npos)
        << c.Name << " told: " << told;
    std::map<size_t, TRegistryValue> expected;
    for (size_t n = 1; n <= c.After.size(); ++n)
        if (c.After[n - 1] != '.') expected[n] = Expected(c.From, c.After[n - 1]);
    EXPECT_EQ(Asides(c.From), expected) << c.Name;
    // Nothing distinct is lost: what stood aside and what the start found are all still kept.
    auto distinct = before;
    distinct[0] = found;
    for (const auto& [n, value] : distinct) {
        bool kept = false;
        for (const auto& [m, now] : Asides(c.From)) kept = kept || now == value;
        EXPECT_TRUE(kept) << c.Name << ": what stood at " << n << " is gone";
    }
    if (c.From == TKeptFrom::Key) {
        EXPECT_FALSE(Key().Values["Data1"] == found) << c.Name << ": the key is repaired";
    } else {
        EXPECT_NE(Machine.Files.Files[FilePath(c.From)], found.Data)
            << c.Name << ": the damage no longer stands in the store's place";
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, DamagedCopies, testing::ValuesIn(CopyCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Caught 20 starts over the same damaged "Data1" leaving "Data1.damaged-1" to
// "Data1.damaged-20", all holding the same bytes: each start played a recovery file and was
// killed, so none repaired the key.
TEST_F(DamagedCopies, TwentyStartsOverTheSameDamagedData1KeepOneCopy) {
    PutKey(Key(), Holding(500));
    Key().Values["Data1"] = Data1Damage;
    Machine.Files.Files[RecoveryPath] = FileOf(Holding(700));
    std::vector<std::unique_ptr<TRun>> killed;
    for (int start = 1; start <= 20; ++start) {
        killed.push_back(Start());
        ASSERT_EQ(killed.back()->Form.Credit, 700) << "start " << start;
        ASSERT_EQ(killed.back()->Host.Errors.size(), 1u) << "start " << start;
        EXPECT_NE(killed.back()->Host.Errors[0].find("\"Data1.damaged-1\""), std::string::npos)
            << "start " << start << ": " << killed.back()->Host.Errors[0];
    }
    EXPECT_EQ(Asides(TKeptFrom::Key), (std::map<size_t, TRegistryValue>{{1, Data1Damage}}));
}

// The same for a recovery file that comes back as it was, as a restored backup may.
TEST_F(DamagedCopies, TwentyStartsOverTheSameDamagedRecoveryFileKeepOneCopy) {
    PutKey(Key(), Holding(500));
    for (int start = 1; start <= 20; ++start) {
        Machine.Files.Files[RecoveryPath] = Damage(TKeptFrom::File);
        auto run = Start();
        ASSERT_EQ(run->Host.Errors.size(), 1u) << "start " << start;
        EXPECT_NE(run->Host.Errors[0].find(Told(TKeptFrom::File, 1)), std::string::npos)
            << "start " << start << ": " << run->Host.Errors[0];
        run->End();
    }
    EXPECT_EQ(Asides(TKeptFrom::File),
              (std::map<size_t, TRegistryValue>{{1, Expected(TKeptFrom::File, 'S')}}));
    EXPECT_EQ(Machine.Files.Files.count(RecoveryPath), 0u) << "the last run ended normally";
}
} // namespace
