// What start-up makes of every kind of store the last run may have left, and what a run
// then leaves: one table per question, each case played as two runs in a row.
#include <functional>

#include "StartUpFixture.h"

namespace {
// Plays each table case as two runs over the same in-memory files and registry: the stores are
// arranged, a first run starts, takes a coin of 10 and ends normally, the stores are compared with
// the home the case names, and a second run must show the credit found there. The tests after the
// table replace the normal end with a kill, or let writes fail, and follow the state between the
// recovery file and the registry. A kill is an exception thrown from a pause of the reels, or
// simply a new start without End(). Random draws must be pushed before the step that consumes
// them.
TMachineState Holding(int32_t credit, int32_t payIn = 0, int32_t spins = 0) {
    TMachineState s = FreshMachine();
    s.Credit = credit;
    s.PayIn = payIn;
    s.StartCount = spins;
    return s;
}

// The registry's copy of the newest state has the layout of the recovery file, both blocks in one
// value of 96 bytes, so later tests can compare it with FileOf directly.
TRegistryValue NewestOf(const TMachineState& state) {
    return {TValueType::Binary, FileOf(state)};
}

// Accepts a whole 96-byte file as well as a bare Data1, because just the first 36 bytes are
// copied. The second block stays as TStateBlocks constructs it, so nothing but Data1's fields may
// be read from the result.
int32_t CreditOf(const TBytes& data1) {
    TStateBlocks blocks;
    // The min keeps copy_n inside a shorter input: the empty bytes of a missing value copy nothing
    // instead of being read past their end.
    std::copy_n(data1.begin(), std::min<size_t>(36, data1.size()), blocks.Data1.begin());
    TMachineState s;
    LoadSnapshot(blocks, s);
    return s.Credit;
}

// Joined into one string so that a single find covers all the messages of a run. Even an empty
// message would leave its newline, so a result equal to "" proves that no error was shown.
std::string AllErrors(const THeadlessHost& host) {
    std::string all;
    for (const std::string& e : host.Errors) all += e + "\n";
    return all;
}

// Where the first damaged recovery file is moved. Registry values set aside get the same
// ".damaged-1" ending after their own name, which ExpectKeptAside relies on.
const std::string Aside = RecoveryPath + ".damaged-1";

// Where the state is kept after the first run's normal end.
enum class THome {
    Machine, // HKEY_LOCAL_MACHINE's key, no recovery file
    User,    // HKEY_CURRENT_USER's key, no recovery file
    File,    // only the recovery file: the key refuses or cannot be made
    Left,    // nowhere new: the run was unsaved, every store as it was
};

// The table fills these fields by position, so a new field belongs at the end with a default, as
// ToldAtEveryStart has, or every row must change.
struct StartCase {
    const char* Name;
    std::function<void(TMemoryStorage&)> Arrange; // what the last run left
    // Checked before any coin goes in. Where the state is kept in a key, the stored credit must
    // then be exactly 10 more than this.
    int32_t Shows;                                // credit the window shows
    // Null is a check too: the first start must then show no error at all.
    const char* Message;                          // part of the start-up message, or none
    THome Home;
    // Runs after the start has been checked and before the coin, so the coin and the normal end
    // meet the changed stores.
    std::function<void(TMemoryStorage&)> During; // done to the stores while the run plays
    std::function<void(TMemoryStorage&)> Lift;   // a refusal gone before the second run
    // Usually Shows plus the coin of 10. After an unsaved run the coin is gone and this is the
    // credit the untouched stores hold, such as 700 for RecoveryFileHeldOpen.
    int32_t ShowsNext;                           // credit the second run shows
    bool ToldAtEveryStart = false;               // else the second start does not tell it
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// reports, instead of dumping the bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.Name;
}

// The test calls Arrange, During and Lift without asking whether they are set, and an empty
// std::function would throw, so a step with nothing to do needs a callable that does nothing.
const auto Nothing = [](TMemoryStorage&) {};

// Where several stores hold a state, each gets its own credit, so the number shown tells which
// store was played.
const StartCase Cases[] = {
    {"Fresh", Nothing, 0, nullptr, THome::Machine, Nothing, Nothing, 10},
    {"NormalEnd", [](TMemoryStorage& m) { PutKey(m.Registry.Machine, Holding(500)); }, 500, nullptr,
     THome::Machine, Nothing, Nothing, 510},
    {"KilledRun",
     [](TMemoryStorage& m) {
         // The key has the state of the last normal end and the file that of the run killed after
         // it, so the file's 700 must win over the key's 500.
         PutKey(m.Registry.Machine, Holding(500));
         m.Files.Files[RecoveryPath] = FileOf(Holding(700));
     },
     700, nullptr, THome::Machine, Nothing, Nothing, 710},
    {"DamagedRecoveryFile",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(444));
         // The length is right but the credit is negative, so the content is refused, the message
         // quotes the field with its value, and the run goes on from the key's 444.
         m.Files.Files[RecoveryPath] = FileOf(Holding(-1995466219));
     },
     444, "Credit = -1995466219", THome::Machine, Nothing, Nothing, 454},
    {"ShortRecoveryFile",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500));
         // 50 bytes fill Data1's 36 but just 14 of Data2's 60. The start must not play the half it
         // could read, but goes back to the key.
         m.Files.Files[RecoveryPath] = TBytes(50, 1);
     },
     500, "end of file", THome::Machine, Nothing, Nothing, 510},
    {"LongRecoveryFile",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500));
         TBytes bytes = FileOf(Holding(700));
         // The state is the first 96 bytes; the four bytes after them are ignored without a
         // message. A registry block that is too long is treated differently, see
         // DamagedData1KeptAside.
         bytes.resize(100, 0xEE);
         m.Files.Files[RecoveryPath] = bytes;
     },
     700, nullptr, THome::Machine, Nothing, Nothing, 710},
    {"UnreadableRecoveryFile",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500));
         m.Files.Files[RecoveryPath] = FileOf(Holding(700));
         // The bytes themselves are good. The failed read alone sends the start to the key's 500,
         // and the message has to say so.
         m.Files.Unreadable.insert(RecoveryPath);
     },
     500, "Data error", THome::Machine, Nothing, Nothing, 510},
    {"ReadOnlyRecoveryFile",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500));
         m.Files.Files[RecoveryPath] = FileOf(Holding(700));
         // A valid state in a file that refuses writing is not played either: the key's 500 is
         // shown and the refusal told.
         m.Files.ReadOnly.insert(RecoveryPath);
     },
     500, "Access denied", THome::Machine, Nothing, Nothing, 510},
    {"RecoveryFileHeldOpen",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500));
         m.Files.Files[RecoveryPath] = FileOf(Holding(700));
         // The file can be neither replaced nor deleted, so this run could not keep its state
         // there and a later start would still find the 700. It plays unsaved from 0, and once the
         // file is released the 700 comes back, not the key's 500.
         m.Files.Immovable.insert(RecoveryPath);
     },
     0, "without saving", THome::Left, Nothing,
     [](TMemoryStorage& m) { m.Files.Immovable.clear(); }, 700},
    {"HiddenFileAtThePath",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500));
         m.Files.Files[RecoveryPath] = FileOf(Holding(900));
         // The 900 must not be played, since what stands at the path is not an ordinary file. The
         // run uses the sibling path instead, and because the obstacle stays, the second start
         // tells it again.
         m.Files.NotOrdinary.insert(RecoveryPath);
     },
     500, "C:\\Temp\\Tarvel-2.$$$", THome::Machine, Nothing, Nothing, 510, true},
    {"FolderAtThePath",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500));
         // No bytes are put in Files here, so the check after the end that compares the content at
         // the path does not apply to this case.
         m.Files.NotOrdinary.insert(RecoveryPath);
     },
     500, "C:\\Temp\\Tarvel-2.$$$", THome::Machine, Nothing, Nothing, 510, true},
    {"GoodData1BadData2",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500));
         // Just the second block is unusable, so the credit of 500 from Data1 is kept. With an
         // older "Credit" value beside it, the same damage gives a different result, see
         // OlderValuesBesideADamagedData2.
         m.Registry.Machine.Values["Data2"].Data[16] = 39; // Stops[1]
     },
     500, "\"Data2\" (BarPos[1] = 39)", THome::Machine, Nothing, Nothing, 510},
    {"MachineRefusedUserUsed", [](TMemoryStorage& m) { m.Registry.Machine.Creatable = false; }, 0,
     nullptr, THome::User, Nothing, Nothing, 10},
    {"MachineReadableOnlyCarriedOver",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500));
         // The state is read from one key and stored in the other. The machine's key still holds
         // 500 afterwards, so the second start shows 510 only if it prefers the user's key.
         m.Registry.Machine.Writable = false;
     },
     500, nullptr, THome::User, Nothing, Nothing, 510},
    {"ConvertedKeyWithARefusedWrite",
     [](TMemoryStorage& m) {
         m.Registry.Machine.Exists = true;
         // The bytes are in little-endian order: 0x2C + 0x01 * 256 = 44 + 256 = 300. There is no
         // Data1 yet, so the start has to convert this older value, and the refused write leaves
         // the result to the recovery file.
         m.Registry.Machine.Values["Credit"] = {TValueType::Dword, {0x2C, 0x01, 0, 0}}; // 300
         m.Registry.Machine.RefusesWrites = true;
     },
     300, "refused", THome::File, Nothing, Nothing, 310},
    {"KeyRefusedButPresent",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500));
         // The key holds 500 but cannot be read. Starting afresh elsewhere would hide that credit
         // later, so the run shows 0, stores nothing, and the 500 is back once the key opens.
         TMemoryRegistry::Lock(m.Registry.Machine);
     },
     0, "may not be opened", THome::Left, Nothing,
     [](TMemoryStorage& m) { m.Registry.Machine.Readable = m.Registry.Machine.Writable = true; },
     500},
    {"NoKeyCanBeMade",
     [](TMemoryStorage& m) {
         // With neither key to be had and no state found, the recovery file is the one place left,
         // and it must survive the normal end for the second run to show 10.
         TMemoryRegistry::Lock(m.Registry.Machine);
         TMemoryRegistry::Lock(m.Registry.User);
     },
     0, "cannot be made", THome::File, Nothing, Nothing, 10},
    {"KeyDeletedDuringTheRun", [](TMemoryStorage& m) { PutKey(m.Registry.Machine, Holding(500)); },
     500, nullptr, THome::Machine,
     [](TMemoryStorage& m) { TMemoryRegistry::Remove(m.Registry.Machine); }, Nothing, 510},
    // A block shorter than its size fills its leading bytes; here Data1's first 24 reach the
    // credit.
    {"ShortData1",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500, 700));
         m.Registry.Machine.Values["Data1"].Data.resize(24);
     },
     500, nullptr, THome::Machine, Nothing, Nothing, 510},
    {"DamagedData1KeptAside",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500));
         // One byte too many, 37 instead of 36, makes the block unusable as a whole. The credit
         // falls to 0, so the old value must be kept under another name before the end writes a
         // new Data1.
         m.Registry.Machine.Values["Data1"].Data.push_back(0);
     },
     0, "\"Data1.damaged-1\"", THome::Machine, Nothing, Nothing, 10},
    {"DamagedData1KeptAsideWhileTheFileIsPlayed",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500));
         // The bytes are intact and the type alone is wrong. Although the file's 700 is played and
         // Data1 is not needed, the end will overwrite it, so it has to be set aside all the same.
         m.Registry.Machine.Values["Data1"].Type = TValueType::Dword;
         m.Files.Files[RecoveryPath] = FileOf(Holding(700));
     },
     700, "\"Data1.damaged-1\"", THome::Machine, Nothing, Nothing, 710},
    {"DamagedRecoveryValueKeptAside",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500));
         m.Registry.Machine.Values[NewestValue] = NewestOf(Holding(900));
         // At 95 bytes the value is refused and the file's 700 played. If the value were accepted,
         // its 900 would show, since it comes before the file.
         m.Registry.Machine.Values[NewestValue].Data.pop_back();
         m.Files.Files[RecoveryPath] = FileOf(Holding(700));
     },
     700, "\"Recovery.damaged-1\"", THome::Machine, Nothing, Nothing, 710},
    // Older values beside a block that is missing or unusable: a conversion cut short, done
    // again from them.
    {"OlderValuesBesideAnEmptyData1",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500));
         // An empty block counts as missing, not as damaged: nothing is told or set aside, and the
         // older value gives 250.
         m.Registry.Machine.Values["Data1"].Data.clear();
         m.Registry.Machine.Values["Credit"] = {TValueType::Dword, {250, 0, 0, 0}};
     },
     250, nullptr, THome::Machine, Nothing, Nothing, 260},
    {"OlderValuesBesideADamagedData2",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500));
         // Data1 is still good for 500, yet the older values are converted again and give 250. The
         // damaged Data2 is kept aside because the conversion writes a new one.
         m.Registry.Machine.Values["Data2"].Data[16] = 39; // Stops[1]
         m.Registry.Machine.Values["Credit"] = {TValueType::Dword, {250, 0, 0, 0}};
     },
     250, "\"Data2.damaged-1\"", THome::Machine, Nothing, Nothing, 260},
    // The history is stored after the state: a later state in it was stored and lost since.
    // Which is later, the counters that play never lowers tell.
    {"HistoryLaterThanTheKey",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500, 500));
         // Paid in 600 against 500 makes the history the later one, so its credit is played and
         // the message says where it came from.
         m.Files.Files[HistoryFilePath] = HistoryOf(Holding(600, 600));
     },
     600, "goes on from the history's", THome::Machine, Nothing, Nothing, 610},
    {"HistoryLaterThanTheFile",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500, 500));
         m.Files.Files[RecoveryPath] = FileOf(Holding(700, 700));
         // The amounts paid in are equal at 700 and the single spin decides. The history's credit
         // is the lower one, 650, so the credit plays no part in the comparison.
         m.Files.Files[HistoryFilePath] = HistoryOf(Holding(650, 700, 1));
     },
     650, "goes on from the history's", THome::Machine, Nothing, Nothing, 660},
    {"HistoryLaterThanTheRecoveryValue",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500, 500));
         m.Registry.Machine.Values[NewestValue] = NewestOf(Holding(800, 800));
         // Four stores with four credits. The recovery value's 800 leads the file and the key, so
         // the history must be compared with that state and be later than it.
         m.Files.Files[RecoveryPath] = FileOf(Holding(700, 700));
         m.Files.Files[HistoryFilePath] = HistoryOf(Holding(900, 900));
     },
     900, "goes on from the history's", THome::Machine, Nothing, Nothing, 910},
    {"HistoryAsLateAsTheKey",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500, 500, 3));
         // Equal counters mean the history is not later, so the key's 500 stands although the
         // history's credit differs.
         m.Files.Files[HistoryFilePath] = HistoryOf(Holding(400, 500, 3));
     },
     500, nullptr, THome::Machine, Nothing, Nothing, 510},
    {"HistoryOlderThanTheFile",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500, 500));
         m.Files.Files[RecoveryPath] = FileOf(Holding(700, 700));
         // The history is later than the key but not than the file. Comparing it with the key
         // alone would bring back 600 and lose the file's 700.
         m.Files.Files[HistoryFilePath] = HistoryOf(Holding(600, 600));
     },
     700, nullptr, THome::Machine, Nothing, Nothing, 710},
    {"HistoryApartFromTheKey", // more paid in, fewer spins: not a later state of this one
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500, 500, 3));
         m.Files.Files[HistoryFilePath] = HistoryOf(Holding(600, 600, 2));
     },
     500, nullptr, THome::Machine, Nothing, Nothing, 510},
    {"DamagedLaterHistory",
     [](TMemoryStorage& m) {
         PutKey(m.Registry.Machine, Holding(500, 500));
         m.Files.Files[HistoryFilePath] = HistoryOf(Holding(600, 600));
         // One flipped bit is enough to have the history refused. Intact it would win with 600, so
         // the 500 shows that nothing was taken from it, and the file is kept aside.
         m.Files.Files[HistoryFilePath][20] ^= 1;
     },
     500, "History.dat.damaged-1", THome::Machine, Nothing, Nothing, 510},
};

// The values a start sets aside, kept byte for byte as "<name>.damaged-1".
void ExpectKeptAside(TMemoryStorage& m, const std::map<std::string, TRegistryValue>& before,
                     const std::string& told, const std::string& when) {
    // What was told decides what is checked: a value whose new name appears in quotes must exist
    // under it. The quotes keep the name from matching the path of a file that was set aside.
    for (const char* name : {"Data1", "Data2", NewestValue}) {
        const std::string aside = std::string(name) + ".damaged-1";
        if (told.find("\"" + aside + "\"") == std::string::npos) continue;
        // In a helper, ASSERT_TRUE leaves just the helper and not the test. It is needed here
        // because before.at(name) would throw for a value that was not there.
        ASSERT_TRUE(before.count(name)) << when << ": " << aside << " of nothing";
        EXPECT_EQ(m.Registry.Machine.Values[aside], before.at(name)) << when << ": " << aside;
    }
}

// Each case gets a new fixture and with it empty stores, so no case sees what another left.
class StartCases : public StartUp, public testing::WithParamInterface<StartCase> {};

TEST_P(StartCases, ShowStoreAndTellAndLoseNothingOverTwoRuns) {
    const StartCase& c = GetParam();
    c.Arrange(Machine);
    // Copied after Arrange and before the first start, so that the later comparisons are with what
    // the last run left and not with what this start made of it.
    const auto filesBefore = Machine.Files.Files;
    const auto machineBefore = Machine.Registry.Machine.Values;
    const auto userBefore = Machine.Registry.User.Values;

    auto first = Start();
    // The caption is the number followed by five blanks, "500     " for 500.
    EXPECT_EQ(first->Form.NumCredit->Caption(), std::to_string(c.Shows) + "     ") << c.Name;
    EXPECT_EQ(first->Form.Phase(), TPhase::Ready) << c.Name;
    const std::string told = AllErrors(first->Host);
    if (c.Message) {
        EXPECT_NE(told.find(c.Message), std::string::npos) << c.Name << " told: " << told;
    } else {
        EXPECT_EQ(told, "") << c.Name;
    }
    // Checked before the coin: where no key takes the state, the file must hold it from the start
    // on, or a kill before the first change would lose it.
    if (c.Home == THome::File) {
        EXPECT_EQ(Recovery().size(), 96u) << c.Name << ": the file holds the state from the start";
        EXPECT_EQ(CreditOf(Recovery()), c.Shows) << c.Name;
    }
    // Both halves are needed: the message must name the file's new place, and there must have been
    // a file, because filesBefore.at() throws without one. The result is used again after the end,
    // when the copy must still be unchanged.
    const bool setAside = filesBefore.count(RecoveryPath) && told.find(Aside) != std::string::npos;
    if (setAside) {
        EXPECT_EQ(Machine.Files.Files[Aside], filesBefore.at(RecoveryPath))
            << c.Name << ": kept byte for byte";
    }
    ExpectKeptAside(Machine, machineBefore, told, std::string(c.Name) + " at the start");
    // For KeyDeletedDuringTheRun the key disappears here, so the end has to make it again before
    // it can store Data1.
    c.During(Machine);
    first->Form.InsertCoin(10);
    first->End();
    // The window itself is passed as the state. Taken after End(), it is compared with what the
    // end should have stored.
    const TBytes last = FileOf(first->Form);
    const TBytes lastData1(last.begin(), last.begin() + 36);

    switch (c.Home) {
    case THome::Machine:
    case THome::User: {
        TMemoryKey& key =
            Machine.Registry.Key(c.Home == THome::Machine ? TRoot::Machine : TRoot::User);
        // Two separate checks: the bytes must match the window's state, and the credit must match
        // the table. The first alone would pass if the window had lost the coin as well.
        EXPECT_EQ(key.Values["Data1"].Data, lastData1) << c.Name;
        EXPECT_EQ(CreditOf(key.Values["Data1"].Data), c.Shows + 10) << c.Name;
        EXPECT_GE(key.Flushes, 1) << c.Name;
        // Asked of the store, because the run may have used a sibling of the usual path. With the
        // state in a key, an ordinary file left there would be taken for a killed run's.
        const std::string own = first->Store.Recovery.Path();
        EXPECT_EQ(Machine.Files.OrdinaryFileExists(own), false) << c.Name << ": " << own;
        if (c.Home == THome::User) {
            EXPECT_EQ(Machine.Registry.Machine.Values, machineBefore) << c.Name;
        }
        break;
    }
    case THome::File:
        EXPECT_EQ(Recovery(), last) << c.Name;
        break;
    case THome::Left:
        // Whole maps are compared, so a file or value added, changed or removed by the unsaved run
        // fails here.
        EXPECT_EQ(Machine.Files.Files, filesBefore) << c.Name;
        EXPECT_EQ(Machine.Registry.Machine.Values, machineBefore) << c.Name;
        EXPECT_EQ(Machine.Registry.User.Values, userBefore) << c.Name;
        EXPECT_FALSE(Machine.Registry.User.Exists) << c.Name;
        break;
    }
    if (setAside) {
        EXPECT_EQ(Machine.Files.Files[Aside], filesBefore.at(RecoveryPath)) << c.Name;
    }
    // This applies to the hidden file. For the folder there is no content to compare, and at()
    // would throw.
    if (filesBefore.count(RecoveryPath) && Machine.Files.NotOrdinary.count(RecoveryPath)) {
        EXPECT_EQ(Machine.Files.Files[RecoveryPath], filesBefore.at(RecoveryPath))
            << c.Name << ": what stands at the path is left alone";
    }

    ExpectKeptAside(Machine, machineBefore, told, std::string(c.Name) + " after the end");

    c.Lift(Machine);
    // Counted after Lift and just before the second start, so the difference taken later is that
    // start's own writes.
    const int keyWrites = Machine.Registry.Machine.Writes;
    auto second = Start();
    EXPECT_EQ(second->Form.NumCredit->Caption(), std::to_string(c.ShowsNext) + "     ") << c.Name;
    // Cases kept in the file are left out because the keys still refuse at the second start and
    // may be told again. Unsaved cases are included, since Lift has removed their cause.
    if (c.Message && !c.ToldAtEveryStart && c.Home != THome::File) {
        EXPECT_EQ(AllErrors(second->Host).find(c.Message), std::string::npos)
            << c.Name << ": told again: " << AllErrors(second->Host);
    }
    if (c.Home == THome::Machine) {
        EXPECT_EQ(Machine.Registry.Machine.Writes, keyWrites)
            << c.Name << ": the key that holds the newest state is only read at start-up";
        EXPECT_EQ(Machine.Files.Files[second->Store.Recovery.Path()].size(), 96u)
            << c.Name << ": a new recovery file from the key";
    }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, StartCases, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- A kill during the spin --------------------------------------------------------------

// A spin of 17, 13, 10 on eight lines wins 315 a multiplier; killed while the reels turn.
struct KilledSpinCase {
    const char* Name;
    int32_t Coin;
    int Mul;
    // The bet is lines times multiplier: with eight lines, 10 - 8 * 1 = 2 and 100 - 8 * 3 = 76
    // remain.
    int32_t Win, CreditAfterBet;
    const char* Line4Win; // the caption of line 4's win, marked again
};

class KilledDuringAWinningSpin : public StartUp,
                                 public testing::WithParamInterface<KilledSpinCase> {};

// The win has to be in the recovery file before the reels move. The second run can know it from
// there alone, since the first is stopped before it shows the symbols and never reaches its end.
TEST_P(KilledDuringAWinningSpin, ResumesItsWinOnTheSameSymbols) {
    const KilledSpinCase& c = GetParam();
    auto first = Start();
    first->Form.InsertCoin(c.Coin);
    first->Form.ButtonLineClick(8);
    first->Form.ButtonMulClick(c.Mul);
    AimSpin(first->Form, 17, 13, 10);
    for (int32_t d : {0, 0, 0}) Random.Push(d);
    // Each pause counts this down and the one that reaches 0 throws, here the fifth. Left at -1 it
    // moves away from 0 and does not throw.
    first->Host.PausesToLive = 5; // the reels are still turning
    EXPECT_THROW(first->Form.ButtonStartClick(), TKilled);
    EXPECT_NE(first->Form.Cell(2, 2)->Caption(), "JP")
        << c.Name << ": killed before the reels stood";

    // No draws are pushed because a start with a win pending neither draws stops nor spins.
    auto second = Start({});
    TGameWindow& form = second->Form;
    EXPECT_EQ(form.Phase(), TPhase::WinOffer) << c.Name;
    EXPECT_EQ(form.PendingWin, c.Win) << c.Name;
    EXPECT_EQ(form.Credit, c.CreditAfterBet) << c.Name;
    EXPECT_EQ(form.StartCount, 1) << c.Name;
    EXPECT_EQ(form.Cell(2, 2)->Caption(), "JP") << c.Name;
    EXPECT_EQ(form.LineWinLabel(4)->Caption(), c.Line4Win) << c.Name;
    // The resumed win must also be payable: 2 + 315 = 317 in the first case, 76 + 945 = 1021 in
    // the second.
    form.ButtonTakeWinClick();
    EXPECT_EQ(form.Credit, c.CreditAfterBet + c.Win) << c.Name;
}

const KilledSpinCase KilledSpins[] = {
    {"AtMultiplier1", 10, 1, 315, 2, "\\ 100"},
    {"AtMultiplier3", 100, 3, 315 * 3, 100 - 24, "\\ 100x3     "},
};
INSTANTIATE_TEST_SUITE_P(StartUp, KilledDuringAWinningSpin, testing::ValuesIn(KilledSpins),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StartUp, KilledDuringASpinThatLosesKeepsTheSpinAsPlayed) {
    auto first = Start();
    first->Form.InsertCoin(10);
    AimSpin(first->Form, 1, 1, 1);
    for (int32_t d : {0, 0, 0}) Random.Push(d);
    // Killed at the very first pause, the spin must already be stored: one line at multiplier 1
    // takes 10 to 9. With no win pending, the next start draws stops as usual, so it gets the
    // default six draws.
    first->Host.PausesToLive = 1;
    EXPECT_THROW(first->Form.ButtonStartClick(), TKilled);

    auto second = Start();
    EXPECT_EQ(second->Form.Phase(), TPhase::Ready);
    EXPECT_EQ(second->Form.Credit, 9) << "the bet stays charged";
    EXPECT_EQ(second->Form.StartCount, 1) << "and the spin counted";
    EXPECT_EQ(second->Form.PendingWin, 0);
}

TEST_F(StartUp, ASpinShowsNoWinBeforeTheReelsStand) {
    auto run = Start();
    run->Form.InsertCoin(10);
    run->Form.ButtonLineClick(8);
    AimSpin(run->Form, 17, 13, 10);
    for (int32_t d : {0, 0, 0}) Random.Push(d);
    // The kill serves here to stop the animation late and look at the window as it stands in
    // mid-spin; no second run follows.
    run->Host.PausesToLive = 30;
    EXPECT_THROW(run->Form.ButtonStartClick(), TKilled);
    EXPECT_EQ(run->Form.NumPendingWin->Caption(), "0");
    EXPECT_FALSE(run->Form.ButtonTakeWin->Visible());
    EXPECT_TRUE(run->Form.ButtonStart->Visible());
    EXPECT_EQ(run->Form.NumCredit->Caption(), "2     ") << "the charged credit is shown";
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(run->Form.LineWinLabel(k)->Caption(), ElevenBlanks) << k;
}

// The hidden file is left alone; the state lives in the first free sibling, and the run after
// a kill finds it there again.
TEST_F(StartUp, AKilledRunInTheSiblingIsResumedFromTheSameSibling) {
    const std::string sibling = "C:\\Temp\\Tarvel-2.$$$";
    Machine.Files.Files[RecoveryPath] = FileOf(FreshMachine());
    Machine.Files.NotOrdinary.insert(RecoveryPath);
    auto first = Start();
    first->Form.InsertCoin(500);
    // The coin's write must reach the sibling, or the next start would have nothing to resume.
    EXPECT_EQ(Machine.Files.Files[sibling], FileOf(first->Form));
    // killed
    auto second = Start();
    EXPECT_EQ(second->Form.Credit, 500);
    EXPECT_EQ(second->Store.Recovery.Path(), sibling);
    // The second start must recognise the sibling as its own file. Treating it as one more
    // obstacle would move the state on to the next number.
    EXPECT_EQ(Machine.Files.Files.count("C:\\Temp\\Tarvel-3.$$$"), 0u);
}

// With both keys there, a run resumed from the file stores where the next start reads.
TEST_F(StartUp, AResumedRunSavesToTheKeyTheNextStartReads) {
    for (TRoot root : {TRoot::Machine, TRoot::User}) {
        // Each round has its own stores, so the first root's result cannot help the second. The
        // fixture sets TMP for its own Machine alone, hence the next line.
        TMemoryStorage machine;
        machine.System.Variables["TMP"] = "C:\\Temp";
        PutKey(machine.Registry.Machine, Holding(100));
        PutKey(machine.Registry.User, Holding(200));
        // In the second round the machine's key can be read but not written, so the 710 has to go
        // to the user's key and be found there, past the 100 the machine's key still holds.
        machine.Registry.Machine.Writable = root == TRoot::Machine;
        machine.Files.Files[RecoveryPath] = FileOf(Holding(700));
        const std::string name = KeyName(root);
        {
            // Start() works on the fixture's Machine, so the six draws of a start are pushed by
            // hand here.
            for (int32_t d : {0, 0, 0, 0, 0, 0}) Random.Push(d);
            TRun run(machine, Random);
            EXPECT_EQ(run.Form.Credit, 700) << name;
            run.Form.InsertCoin(10);
            run.End();
        }
        for (int32_t d : {0, 0, 0, 0, 0, 0}) Random.Push(d);
        TRun next(machine, Random);
        EXPECT_EQ(next.Form.Credit, 710) << name;
        EXPECT_EQ(CreditOf(machine.Registry.Key(root).Values["Data1"].Data), 710) << name;
    }
}

// ---- Failed writes are tried again ---------------------------------------------------------

TEST_F(StartUp, AFailedWriteIsTriedAgainAtEveryRefreshUntilOneSucceeds) {
    auto run = Start();
    TGameWindow& form = run->Form;
    form.InsertCoin(10);
    Machine.Files.Unwritable.insert(RecoveryPath);
    form.CoinButton(100)->Click();
    ASSERT_EQ(run->Host.Errors.size(), 1u);
    // Taken after the refused write, so that just the retry below is counted.
    const int writes = Machine.Files.Writes;
    Machine.Files.Unwritable.clear();
    form.ButtonLineClick(1); // changes no compared field, but the file is behind
    EXPECT_EQ(Machine.Files.Writes, writes + 1);
    EXPECT_EQ(Recovery(), FileOf(form)) << "the file holds the 110 before anything else changes";
    form.ButtonLineClick(1);
    EXPECT_EQ(Machine.Files.Writes, writes + 1) << "once caught up, only changes write";
}

TEST_F(StartUp, ARefusedWriteIsToldOnceUntilAWriteSucceeds) {
    auto run = Start();
    Machine.Files.Unwritable.insert(RecoveryPath);
    run->Form.CoinButton(10)->Click();
    run->Form.LineButton(2)->Click();
    run->Form.LineButton(3)->Click();
    EXPECT_EQ(run->Host.Errors.size(), 1u);
    Machine.Files.Unwritable.clear();
    // The line goes from 3 back to 2, a real change, so a write is made and succeeds. That success
    // is what lets the next refusal be told.
    run->Form.LineButton(2)->Click();
    Machine.Files.Unwritable.insert(RecoveryPath);
    run->Form.LineButton(3)->Click();
    EXPECT_EQ(run->Host.Errors.size(), 2u) << "a new series of failures is told again";
}

// A file held open by another program can be neither replaced nor deleted: the key keeps the
// newer state, and the next start plays that, not the file.
TEST_F(StartUp, AStaleRecoveryFileIsNotResumedAfterANormalEnd) {
    auto first = Start();
    first->Form.CoinButton(500)->Click();
    Machine.Files.Immovable.insert(RecoveryPath);
    first->Form.CoinButton(100)->Click();
    ASSERT_EQ(first->Host.Errors.size(), 1u);
    EXPECT_NE(first->Host.Errors[0].find("registry key"), std::string::npos)
        << first->Host.Errors[0];
    // The payout happens while the file still refuses, so the key's copy is the one place that has
    // it. The file stays at 500, from before the second coin.
    first->Form.ButtonPayOut->Click();
    EXPECT_EQ(first->Host.Errors.size(), 1u) << "the key took it: told once";
    first->End();
    const TBytes file = Recovery();
    ASSERT_EQ(file.size(), 96u);
    EXPECT_EQ(CreditOf(TBytes(file.begin(), file.begin() + 36)), 500)
        << "the file still holds the older state";
    Machine.Files.Immovable.clear();
    auto second = Start();
    EXPECT_EQ(second->Form.Credit, 0);
    // 500 + 100 were paid in and all 600 paid out. Resuming the file instead would show 500 and
    // let the player cash it again.
    EXPECT_EQ(second->Form.PayIn, 600);
    EXPECT_EQ(second->Form.PayOut, 600);
    EXPECT_EQ(Machine.Registry.Machine.Values.count(NewestValue), 0u) << "the file caught up";
}

// A kill while the file refuses loses nothing: the change is in the key.
TEST_F(StartUp, AKillWhileTheFileRefusesLosesNothing) {
    auto first = Start();
    Machine.Files.Unwritable.insert(RecoveryPath);
    first->Form.CoinButton(500)->Click();
    // killed: no shut-down
    Machine.Files.Unwritable.clear();
    auto second = Start();
    EXPECT_EQ(second->Form.Credit, 500);
}

// A "Recovery" value the file caught up with, but which could not be deleted, still leads
// at the next start: every later change must reach it first, though the file takes them too.
// Writing the value only while the file refused passed every other test, and the next start
// played the value's older state.
TEST_F(StartUp, AValueThatCouldNotBeDeletedTakesEveryLaterChangeFirst) {
    auto first = Start();
    Machine.Files.Unwritable.insert(RecoveryPath);
    first->Form.CoinButton(100)->Click(); // the value takes it
    ASSERT_EQ(Machine.Registry.Machine.Values.count(NewestValue), 1u);
    Machine.Files.Unwritable.clear();
    Machine.Registry.Machine.Undeletable.insert(NewestValue);
    first->Form.CoinButton(50)->Click(); // the file takes it, and the value must too
    first->Form.CoinButton(10)->Click();
    ASSERT_EQ(Machine.Registry.Machine.Values.count(NewestValue), 1u);
    EXPECT_EQ(Machine.Registry.Machine.Values[NewestValue].Data, FileOf(first->Form))
        << "the value fell behind the file";
    // Destroying the run does not call End(), so nothing is stored here.
    first.reset(); // killed: no shut-down
    Machine.Registry.Machine.Undeletable.clear();
    auto second = Start();
    // 100 + 50 + 10. A value left at the first coin would lead at this start and show 100.
    EXPECT_EQ(second->Form.Credit, 160);
    EXPECT_EQ(second->Form.PayIn, 160);
}

// Once the path works the state is written, even when nothing changed.
// After the write at start-up failed, a later change follows the rule of every refused write
// (the key takes it), and once the path works the timer writes the file with no change.
TEST_F(StartUp, TheRetryTimerCatchesTheFileUpWithoutAChange) {
    // Set before the start, so the file does not exist at all until the path works, which the
    // check for an empty Recovery() depends on.
    Machine.Files.Unwritable.insert(RecoveryPath);
    auto run = Start();
    EXPECT_EQ(run->Host.Errors.size(), 1u) << "the failed write at start-up is told";
    run->Form.CoinButton(50)->Click();
    EXPECT_EQ(run->Host.Errors.size(), 1u) << "the key takes the change; told once";
    const TBytes kept = Machine.Registry.Machine.Values[NewestValue].Data;
    ASSERT_EQ(kept.size(), 96u);
    EXPECT_EQ(kept, FileOf(run->Form));
    EXPECT_GT(run->Host.TimerInterval, 0) << "the timer runs while the file is behind";
    run->Form.DoTimer();
    EXPECT_TRUE(Recovery().empty()) << "still refused";
    Machine.Files.Unwritable.clear();
    run->Form.DoTimer();
    EXPECT_EQ(Recovery(), FileOf(run->Form));
    EXPECT_EQ(run->Host.TimerInterval, 0);
    EXPECT_EQ(Machine.Registry.Machine.Values.count(NewestValue), 0u) << "the key's copy goes";
}

// With the file and the key both refusing, every change says it is not saved; the timer's
// retries say nothing more.
TEST_F(StartUp, UnsavedChangesAreToldEachTimeAndRetriesAreQuiet) {
    auto run = Start();
    Machine.Files.Unwritable.insert(RecoveryPath);
    // With the key refusing too, no store has the change. That is why each coin brings a message,
    // unlike a refused file whose change the key takes.
    Machine.Registry.Machine.RefusesWrites = true;
    run->Form.CoinButton(10)->Click();
    run->Form.CoinButton(50)->Click();
    ASSERT_EQ(run->Host.Errors.size(), 2u);
    for (const std::string& told : run->Host.Errors)
        EXPECT_NE(told.find("NOT saved"), std::string::npos) << told;
    run->Form.DoTimer();
    run->Form.DoTimer();
    EXPECT_EQ(run->Host.Errors.size(), 2u) << run->Host.Errors.back();
    Machine.Files.Unwritable.clear();
    run->Form.DoTimer();
    EXPECT_EQ(Recovery(), FileOf(run->Form)) << "the retry stores the 60";
}

TEST_F(StartUp, TheRecoveryFileGoesOnlyOnceTheKeyIsFlushed) {
    auto run = Start();
    run->Form.InsertCoin(50);
    // The values can still be written and only the flush fails. The key may then not be on disk
    // yet, so deleting the file would risk the last copy.
    Machine.Registry.Machine.RefusesFlush = true;
    run->End();
    EXPECT_EQ(run->Host.Errors.size(), 1u);
    EXPECT_EQ(Recovery(), FileOf(run->Form)) << "the file keeps the state";
    Machine.Registry.Machine.RefusesFlush = false;
    auto next = Start({});
    EXPECT_EQ(next->Form.Credit, 50);
}

} // namespace
