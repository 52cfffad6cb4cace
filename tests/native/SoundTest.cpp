// What the machine asks to hear at each event of play, and the player's choice of quiet.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "machine/PayLines.h"
#include "sound/Mixer.h"
#include "sound/SoundChoice.h"

namespace {

// ---- Which sound each event asks for ----------------------------------------------------

// The spin of draws 0, 0, 0 takes 30 steps; reel 1 makes its last on step 9, reel 2 on 19.
const std::string QuietSpin = "TICK*8 STOP1 TICK*9 STOP2 TICK*10 STOP3";

struct TSoundPlay {
    TGameWindow& Form;
    THeadlessHost& Host;
    TFixedRandom& Random;

    // One line at x1 and `credit`; a spin of draws 0, 0, 0 to the given stops.
    void SpinTo(int32_t credit, int32_t s1, int32_t s2, int32_t s3) {
        Form.Line = 1;
        Form.Mul = 1;
        Form.Credit = credit;
        Form.UpdateDisplay();
        AimSpin(Form, s1, s2, s3);
        for (int32_t d : {0, 0, 0}) Random.Push(d);
        Form.ButtonStartClick();
    }
    // Stops 17, 13, 10 pay 200 on line 1, a big win; the double game then has room to win.
    void Win() { SpinTo(1, 17, 13, 10); }
    // A deal with the dealer's card `dealer` and `picked` at position 2.
    void Deal(const std::string& dealer, const std::string& picked) {
        for (const std::string& name : {dealer, picked, std::string("2T"), std::string("3T"),
                                        std::string("4T"), std::string("5T")})
            Random.Push(Card(name) - 1);
        if (Form.Phase() == TPhase::WinOffer)
            Form.ButtonDoubleClick();
        else
            Form.ButtonDoubleAgainClick();
    }
    void Pick(const std::string& dealer, const std::string& picked) {
        Deal(dealer, picked);
        Form.CardClick(2);
    }
};

// What comes before a pick: a win, and a deal of these two cards.
std::function<void(TSoundPlay&)> WonAndDealt(const char* dealer, const char* picked) {
    return [=](TSoundPlay& p) {
        p.Win();
        p.Deal(dealer, picked);
    };
}

void PickSecond(TSoundPlay& p) {
    p.Form.CardClick(2);
}

struct TSoundCase {
    const char* Name;
    std::function<void(TSoundPlay&)> Setup; // what comes before: not listened to
    std::function<void(TSoundPlay&)> Event;
    std::string Expected;
    // For an event heard as nothing: that it did what it does, so the silence is its own.
    std::function<bool(const TGameWindow&)> Done = nullptr;
};

void PrintTo(const TSoundCase& c, std::ostream* os) {
    *os << c.Name;
}

class SoundOfEvent : public FormTest, public testing::WithParamInterface<TSoundCase> {};

TEST_P(SoundOfEvent, IsWhatTheGameAsksFor) {
    TSoundPlay play{Form, Host, Random};
    if (GetParam().Setup) GetParam().Setup(play);
    Sounds.Played.clear();
    GetParam().Event(play);
    EXPECT_EQ(Heard(Sounds.Played), GetParam().Expected)
        << "credit " << Form.Credit << ", win " << Form.PendingWin << ", stake " << Form.Stake;
    EXPECT_EQ(Sounds.Hushes, 0) << "play never silences the speaker";
    if (GetParam().Done) {
        EXPECT_TRUE(GetParam().Done(Form)) << "the event did not do what it does";
    }
}

const std::vector<TSoundCase> SoundCases = {
    // A blank in reel 1's middle: line 1 cannot pay.
    {"SpinWithoutAWin", nullptr, [](TSoundPlay& p) { p.SpinTo(1, 3, 1, 1); }, QuietSpin},
    // LIT, LIT, LIT pays 6.
    {"SpinWithASmallWin", nullptr, [](TSoundPlay& p) { p.SpinTo(1, 8, 8, 2); },
     QuietSpin + " WIN_SMALL"},
    {"SpinWithABigWin", nullptr, [](TSoundPlay& p) { p.Win(); }, QuietSpin + " WIN_BIG"},
    // JP, JP, JP across the middle: the top prize.
    {"SpinWithTheTopPrize", nullptr, [](TSoundPlay& p) { p.SpinTo(1, 2, 13, 5); },
     QuietSpin + " WIN_TOP"},
    {"SpinCutShortAtItsFifthStep", [](TSoundPlay& p) { p.Host.HurryAtPause = 5; },
     [](TSoundPlay& p) { p.SpinTo(1, 3, 1, 1); }, "TICK*5 STOP3"},
    {"SpinCutShortJustAfterReelOneStopped", [](TSoundPlay& p) { p.Host.HurryAtPause = 9; },
     [](TSoundPlay& p) { p.SpinTo(1, 3, 1, 1); }, "TICK*8 STOP1 STOP3"},
    {"SpinCutShortAfterItsLastStep", [](TSoundPlay& p) { p.Host.HurryAtPause = 30; },
     [](TSoundPlay& p) { p.SpinTo(1, 8, 8, 2); }, QuietSpin + " WIN_SMALL"},
    {"SpinTheCreditCannotPay", nullptr, [](TSoundPlay& p) { p.SpinTo(0, 3, 1, 1); }, "",
     [](const TGameWindow& f) { return f.StartCount == 0 && f.Phase() == TPhase::Ready; }},
    {"Coin", nullptr, [](TSoundPlay& p) { p.Form.InsertCoin(10); }, "COIN"},
    {"CoinHandedBack", [](TSoundPlay& p) { p.Form.Credit = 2147483647 - 5; },
     [](TSoundPlay& p) { p.Form.InsertCoin(10); }, "",
     [](const TGameWindow& f) { return f.Credit == 2147483647 - 5 && f.PayIn == 0; }},
    {"PayOut", [](TSoundPlay& p) { p.Form.Credit = 50; },
     [](TSoundPlay& p) { p.Form.ButtonPayOutClick(); }, "PAY_OUT"},
    {"PayOutOfNothing", nullptr, [](TSoundPlay& p) { p.Form.ButtonPayOutClick(); }, "",
     [](const TGameWindow& f) { return f.Credit == 0 && f.PayOut == 0; }},
    {"TakeWin", [](TSoundPlay& p) { p.Win(); }, [](TSoundPlay& p) { p.Form.ButtonTakeWinClick(); },
     "", [](const TGameWindow& f) { return f.Credit == 200 && f.Phase() == TPhase::Ready; }},
    {"Deal", [](TSoundPlay& p) { p.Win(); }, [](TSoundPlay& p) { p.Deal("9P", "AP"); }, "DEAL"},
    {"DealAgain",
     [](TSoundPlay& p) {
         p.Win();
         p.Pick("9P", "AP");
     },
     [](TSoundPlay& p) { p.Deal("9P", "AP"); }, "DEAL"},
    {"PickWon", WonAndDealt("9P", "AP"), PickSecond, "PICK_WON"},
    {"PickTie", WonAndDealt("9P", "9C"), PickSecond, "PICK_TIE"},
    {"PickLost", WonAndDealt("KB", "3P"), PickSecond, "PICK_LOST"},
    // Five won picks leave one doubling: the sixth reaches the cap, 64 times the win.
    {"PickReachingTheCap",
     [](TSoundPlay& p) {
         p.Win();
         for (int pick = 1; pick <= 5; ++pick) p.Pick("9P", "AP");
         p.Deal("9P", "AP");
     },
     PickSecond, "CAP"},
    {"TieAtTheCap",
     [](TSoundPlay& p) {
         p.Win();
         for (int pick = 1; pick <= 6; ++pick) p.Pick("9P", "AP");
         p.Form.RestoreDoubleView(); // a restart at the cap may deal again
         p.Deal("9P", "9C");
     },
     PickSecond, "PICK_TIE"},
    {"ReturnAfterALoss",
     [](TSoundPlay& p) {
         p.Win();
         p.Pick("KB", "3P");
     },
     [](TSoundPlay& p) { p.Form.ButtonEndDoubleClick(); }, "",
     [](const TGameWindow& f) { return f.Credit == 0 && f.Phase() == TPhase::Ready; }},
    {"SetTheBet", nullptr,
     [](TSoundPlay& p) {
         p.Form.ButtonLineClick(8);
         p.Form.ButtonMulClick(6);
     },
     "", [](const TGameWindow& f) { return f.Line == 8 && f.Mul == 6; }},
};

INSTANTIATE_TEST_SUITE_P(Play, SoundOfEvent, testing::ValuesIn(SoundCases),
                         [](const testing::TestParamInfo<TSoundCase>& info) {
                             return std::string(info.param.Name);
                         });

// Each step's sound comes before its pause, so it is heard as the reels move.
TEST_F(FormTest, EachStepIsHeardBeforeItsPause) {
    Form.Credit = 1;
    AimSpin(Form, 3, 1, 1);
    for (int32_t d : {0, 0, 0}) Random.Push(d);
    Sounds.Log = &Host.Log;
    Form.ButtonStartClick();
    std::vector<std::string> order; // the sounds and pauses, without the drawing
    for (const std::string& entry : Host.Log)
        if (entry.rfind("repaint", 0) != 0) order.push_back(entry);
    ASSERT_EQ(order.size(), 60u) << "30 steps, each a sound and a pause";
    for (size_t i = 0; i < order.size(); i += 2) {
        EXPECT_EQ(order[i].rfind("sound ", 0), 0u) << "step " << i / 2 + 1 << ": " << order[i];
        EXPECT_EQ(order[i + 1], "pause 20") << "step " << i / 2 + 1;
    }
}

// Start-up shows the reels where they stand, without turning them: nothing to hear.
TEST_F(FormTest, StartUpIsSilent) {
    for (int32_t d : {19, 19, 19, 0, 0, 0}) Random.Push(d);
    Form.DoCreate();
    ASSERT_TRUE(Host.Errors.empty()) << Host.Errors.front();
    EXPECT_EQ(Heard(Sounds.Played), "");
}

// ---- The win's size and the steps' sounds, as rules --------------------------------------

TEST(StepSound, IsTheStopOfTheReelThatTakesItsLastStepElseTheTick) {
    const TReelSteps steps = {12, 25, 40};
    for (int32_t step = 1; step <= 40; ++step) {
        const TSound expected = step == 12   ? TSound::Stop1
                                : step == 25 ? TSound::Stop2
                                : step == 40 ? TSound::Stop3
                                             : TSound::Tick;
        EXPECT_EQ(StepSound(steps, step), expected) << "step " << step;
    }
}

struct TWinCase {
    int32_t Stops[3];
    int32_t Lines;
    TSound Expected;
};

void PrintTo(const TWinCase& c, std::ostream* os) {
    *os << "stops " << c.Stops[0] << ", " << c.Stops[1] << ", " << c.Stops[2] << " on " << c.Lines
        << " lines";
}

class WinSoundOf : public testing::TestWithParam<TWinCase> {};

// The best played line decides, whatever the others and the multiplier add.
TEST_P(WinSoundOf, BestPlayedLine) {
    const TWinCase& c = GetParam();
    TArray1<int32_t, 3> stops;
    for (int reel = 1; reel <= 3; ++reel) stops[reel] = c.Stops[reel - 1];
    int32_t best = 0;
    for (int k = 1; k <= c.Lines; ++k) best = std::max(best, LineWin(stops, k));
    EXPECT_EQ(SoundName(WinSound(stops, c.Lines)), std::string(SoundName(c.Expected)))
        << "best line pays " << best;
}

INSTANTIATE_TEST_SUITE_P(
    Stops, WinSoundOf,
    testing::Values(TWinCase{{8, 8, 2}, 1, TSound::WinSmall},  // LIT, LIT, LIT: 6
                    TWinCase{{17, 13, 10}, 1, TSound::WinBig}, // 2BAR, 2BAR, JP: 200
                    TWinCase{{1, 3, 9}, 4, TSound::WinSmall},  // line 5's 800 not played
                    TWinCase{{1, 3, 9}, 5, TSound::WinBig},    // 7, 7, JP: 800
                    TWinCase{{2, 13, 5}, 1, TSound::WinTop},   // JP, JP, JP
                    TWinCase{{2, 13, 5}, 8, TSound::WinTop}));

TEST(WinSound, BigStartsAtThreeSevensAlike) {
    // LinePay is the rule: 7, 7, 7 pays 80, any other three sevens 50.
    EXPECT_EQ(LinePay(80, 80, 80), BigLinePay);
    EXPECT_LT(LinePay(80, 80, 160), BigLinePay);
}

// ---- The mixer ---------------------------------------------------------------------------

// 8-bit samples as a WAVE resource holds them: 128 is silence.
std::vector<uint8_t> Tone(std::initializer_list<int> offsets) {
    std::vector<uint8_t> samples;
    for (int offset : offsets) samples.push_back(static_cast<uint8_t>(128 + offset));
    return samples;
}

TSamples Of(const std::vector<uint8_t>& samples) {
    return {samples.data(), samples.size()};
}

std::vector<int16_t> Mixed(TMixer& mixer, size_t count) {
    std::vector<int16_t> out(count, 1234);
    mixer.Mix(out.data(), count);
    return out;
}

constexpr int G = TMixer::Gain;

TEST(Mixer, PlaysASoundToItsEndThenSilence) {
    const auto coin = Tone({10, -20, 30});
    TMixer mixer;
    EXPECT_FALSE(mixer.Playing());
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{0, 0})) << "silence before any sound";
    mixer.Start(TSound::Coin, Of(coin));
    EXPECT_TRUE(mixer.Playing());
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{10 * G, -20 * G}));
    EXPECT_EQ(Mixed(mixer, 3), (std::vector<int16_t>{30 * G, 0, 0}));
    EXPECT_FALSE(mixer.Playing());
}

TEST(Mixer, AddsSoundsOfOtherChannels) {
    const auto coin = Tone({10, 10, 10}), deal = Tone({5, -5});
    TMixer mixer;
    mixer.Start(TSound::Coin, Of(coin));
    Mixed(mixer, 1);
    mixer.Start(TSound::Deal, Of(deal));
    EXPECT_EQ(Mixed(mixer, 3), (std::vector<int16_t>{15 * G, 5 * G, 0}));
}

struct TCutCase {
    TSound First, Second;
    bool Cut; // the second ends the first
};

void PrintTo(const TCutCase& c, std::ostream* os) {
    *os << SoundName(c.Second) << " after " << SoundName(c.First);
}

class MixerOverlap : public testing::TestWithParam<TCutCase> {};

TEST_P(MixerOverlap, CutsOnlyWhereTheChannelsSay) {
    const TCutCase& c = GetParam();
    const auto first = Tone({1, 1, 1, 1}), second = Tone({2, 2});
    TMixer mixer;
    mixer.Start(c.First, Of(first));
    Mixed(mixer, 1);
    mixer.Start(c.Second, Of(second));
    const std::vector<int16_t> expected =
        c.Cut ? std::vector<int16_t>{2 * G, 2 * G, 0} : std::vector<int16_t>{3 * G, 3 * G, G};
    EXPECT_EQ(Mixed(mixer, 3), expected) << SoundName(c.Second) << " after " << SoundName(c.First);
}

INSTANTIATE_TEST_SUITE_P(
    Channels, MixerOverlap,
    testing::Values(TCutCase{TSound::Tick, TSound::Tick, true},
                    TCutCase{TSound::Tick, TSound::Stop1, true}, // a stop cuts the tick
                    TCutCase{TSound::Tick, TSound::Stop3, true},
                    TCutCase{TSound::Stop1, TSound::Tick, false}, // the stop rings on
                    TCutCase{TSound::Stop1, TSound::Stop2, true},
                    TCutCase{TSound::Stop3, TSound::WinBig, false}, // the win over the stop
                    TCutCase{TSound::WinBig, TSound::Deal, true},
                    TCutCase{TSound::PickWon, TSound::Deal, true},
                    TCutCase{TSound::Coin, TSound::Coin, true},
                    TCutCase{TSound::WinSmall, TSound::Coin, false},
                    TCutCase{TSound::Coin, TSound::PayOut, false}));

TEST(Mixer, HoldsALoudSumAtTheEndsOfTheRange) {
    const auto loud = Tone({127, -128}), louder = Tone({127, -128});
    TMixer mixer;
    mixer.Start(TSound::Coin, Of(loud));
    mixer.Start(TSound::WinTop, Of(louder));
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{32767, -32768}));
}

TEST(Mixer, HushEndsEverySound) {
    const auto long_ = Tone({9, 9, 9, 9});
    TMixer mixer;
    mixer.Start(TSound::Tick, Of(long_));
    mixer.Start(TSound::WinTop, Of(long_));
    mixer.Hush();
    EXPECT_FALSE(mixer.Playing());
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{0, 0}));
}

TEST(Mixer, ASoundWaitsForItsSample) {
    const auto coin = Tone({10, 20});
    TMixer mixer;
    Mixed(mixer, 3);
    ASSERT_EQ(mixer.Position(), 3u);
    mixer.Start(TSound::Coin, Of(coin), 5);
    EXPECT_TRUE(mixer.Playing()) << "a sound that waits is under way";
    EXPECT_EQ(Mixed(mixer, 5), (std::vector<int16_t>{0, 0, 10 * G, 20 * G, 0}));
    mixer.Start(TSound::Coin, Of(coin), 2); // passed: at once
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{10 * G, 20 * G}));
}

// A stop asked for a little ahead leaves the tick playing until the stop starts.
TEST(Mixer, ASoundCutsWhenItStartsNotWhenAskedFor) {
    const auto tick = Tone({1, 1, 1, 1, 1}), stop = Tone({2, 2});
    TMixer mixer;
    mixer.Start(TSound::Tick, Of(tick), 0);
    mixer.Start(TSound::Stop1, Of(stop), 2);
    EXPECT_EQ(Mixed(mixer, 5), (std::vector<int16_t>{G, G, 2 * G, 2 * G, 0}));
}

// By their samples, and for one sample in the order asked: the later of a channel cuts.
TEST(Mixer, SoundsStartInTheOrderOfTheirSamples) {
    const auto a = Tone({1, 1, 1, 1}), b = Tone({2, 2, 2, 2}), c = Tone({3, 3, 3});
    TMixer mixer;
    mixer.Start(TSound::Deal, Of(a), 2);
    mixer.Start(TSound::WinBig, Of(b), 1);
    mixer.Start(TSound::PickWon, Of(c), 2);
    EXPECT_EQ(Mixed(mixer, 5), (std::vector<int16_t>{0, 2 * G, 3 * G, 3 * G, 3 * G}));
}

// The schedule, on a clock of microseconds, with the 768 samples the speaker keeps queued.
constexpr long long Micro = 1000000;
constexpr uint64_t Lead = 768;

// Steps 20 ms apart start 220.5 samples apart, while the mixer's position runs ahead of the
// even count and falls behind it by as much as a lead, as a device taking its buffers in
// bursts moves it.
TEST(Schedule, SoundsAskedForApartStartAsFarApart) {
    TSchedule schedule(Micro, Lead);
    const long long start = 7 * Micro;
    ASSERT_EQ(schedule.SampleOf(start, 1000), 1000 + Lead) << "a lead after the position";
    const int burst[] = {384, -384, 0, 383, -383, 768, 0, -768};
    for (int k = 1; k <= 8; ++k) {
        const uint64_t even = 1000 + static_cast<uint64_t>(k * 2205 / 10);
        const uint64_t position =
            static_cast<uint64_t>(static_cast<long long>(even) + burst[k - 1]);
        EXPECT_EQ(schedule.SampleOf(start + k * 20000, position), even + Lead)
            << "step " << k << ", mixer at " << position;
    }
}

struct TAfresh {
    const char* Name;
    uint64_t Position; // of the mixer when the second sound, 20 ms after the first, comes
};

void PrintTo(const TAfresh& c, std::ostream* os) {
    *os << c.Name;
}

class ScheduleStartsAfresh : public testing::TestWithParam<TAfresh> {};

// The first sound went to 1768; the second's even place, 1988, has passed or lies beyond
// two leads: it goes a lead after the position, and the count goes on from there.
TEST_P(ScheduleStartsAfresh, ASoundOutsideTheWindow) {
    TSchedule schedule(Micro, Lead);
    ASSERT_EQ(schedule.SampleOf(0, 1000), 1768u);
    const uint64_t position = GetParam().Position;
    EXPECT_EQ(schedule.SampleOf(20000, position), position + Lead);
    EXPECT_EQ(schedule.SampleOf(40000, position + 220), position + Lead + 220);
}

INSTANTIATE_TEST_SUITE_P(Window, ScheduleStartsAfresh,
                         testing::Values(TAfresh{"Passed", 1989}, TAfresh{"FarAhead", 451}),
                         [](const testing::TestParamInfo<TAfresh>& info) {
                             return std::string(info.param.Name);
                         });

TEST(Schedule, ARestartedStreamStartsTheCount) {
    TSchedule schedule(Micro, Lead);
    schedule.SampleOf(0, 0);
    schedule.Restart();
    EXPECT_EQ(schedule.SampleOf(20000, 5000), 5000 + Lead);
}

// A performance counter at 10 MHz after ten days, and an hour on: no product overflows.
TEST(Schedule, CountsLongRunsExactly) {
    constexpr long long Tps = 10000000, Start = 10LL * 24 * 3600 * Tps;
    TSchedule schedule(Tps, Lead);
    const uint64_t first = schedule.SampleOf(Start, 0);
    const uint64_t later = 3600ULL * SoundRate + SoundRate / 2; // an hour and half a second
    EXPECT_EQ(schedule.SampleOf(Start + 3600 * Tps + Tps / 2, later), first + later);
}

// ---- Reading a WAVE resource -------------------------------------------------------------

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void Tag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

struct TWaveForm {
    uint32_t Format = 1, Channels = 1, Rate = SoundRate, Bits = 8;
    bool ListChunkFirst = false; // a chunk the reader must step over
    uint32_t DataSize = 3;       // as the header claims
    size_t Cut = 0;              // bytes missing at the end
};

std::vector<uint8_t> Wave(const TWaveForm& f) {
    std::vector<uint8_t> out;
    Tag(out, "RIFF");
    Put(out, 0, 4);
    Tag(out, "WAVE");
    if (f.ListChunkFirst) {
        Tag(out, "LIST");
        Put(out, 3, 4);
        out.insert(out.end(), {1, 2, 3, 0}); // padded to even
    }
    Tag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, f.Format, 2);
    Put(out, f.Channels, 2);
    Put(out, f.Rate, 4);
    Put(out, f.Rate * f.Channels * f.Bits / 8, 4);
    Put(out, f.Channels * f.Bits / 8, 2);
    Put(out, f.Bits, 2);
    Tag(out, "data");
    Put(out, f.DataSize, 4);
    out.insert(out.end(), {128, 200, 50});
    out.push_back(0);
    out.resize(out.size() - f.Cut);
    return out;
}

struct TWaveCase {
    const char* Name;
    TWaveForm Form;
    bool Read;
};

void PrintTo(const TWaveCase& c, std::ostream* os) {
    *os << c.Name;
}

class WaveSamplesOf : public testing::TestWithParam<TWaveCase> {};

TEST_P(WaveSamplesOf, OnlyTheOneFormatTheMixerPlays) {
    const std::vector<uint8_t> bytes = Wave(GetParam().Form);
    const auto samples = WaveSamples(bytes.data(), bytes.size());
    ASSERT_EQ(samples.has_value(), GetParam().Read);
    if (!samples) return;
    ASSERT_EQ(samples->Count, 3u);
    EXPECT_EQ(std::vector<uint8_t>(samples->Data, samples->Data + 3),
              (std::vector<uint8_t>{128, 200, 50}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, WaveSamplesOf,
    testing::Values(TWaveCase{"Plain", {}, true},
                    TWaveCase{"AfterAnotherChunk", {1, 1, SoundRate, 8, true}, true},
                    TWaveCase{"Compressed", {2, 1, SoundRate, 8}, false},
                    TWaveCase{"Stereo", {1, 2, SoundRate, 8}, false},
                    TWaveCase{"AnotherRate", {1, 1, 22050, 8}, false},
                    TWaveCase{"SixteenBits", {1, 1, SoundRate, 16}, false},
                    TWaveCase{"DataLongerThanTheFile", {1, 1, SoundRate, 8, false, 100}, false},
                    TWaveCase{"CutInItsHeader", {1, 1, SoundRate, 8, false, 3, 30}, false}),
    [](const testing::TestParamInfo<TWaveCase>& info) { return std::string(info.param.Name); });

TEST(WaveSamples, NothingForBytesThatAreNoWave) {
    const std::vector<uint8_t> text = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '};
    EXPECT_FALSE(WaveSamples(text.data(), text.size()));
    EXPECT_FALSE(WaveSamples(text.data(), 3));
    EXPECT_FALSE(WaveSamples(nullptr, 0));
}

// ---- The player's choice ------------------------------------------------------------------

class SoundChoice : public testing::Test {
protected:
    TMemoryStorage Storage;
    TMemoryKey& User = Storage.Registry.User;
    TRecordedSounds Speaker;
    TSoundSwitch Switch{Speaker, Storage.Registry};
    // A later run of the game, reading the same registry.
    bool OnAtNextStart() {
        TRecordedSounds speaker;
        TSoundSwitch next(speaker, Storage.Registry);
        next.Load();
        return next.On();
    }
};

TEST_F(SoundChoice, ANewPlayerHearsTheMachine) {
    Switch.Load();
    EXPECT_TRUE(Switch.On());
    Switch.Play(TSound::Coin);
    EXPECT_EQ(Heard(Speaker.Played), "COIN");
    EXPECT_FALSE(User.Exists) << "reading the choice makes no key";
}

TEST_F(SoundChoice, OffIsQuietAtOnceAndAtTheNextStartThenOnAgain) {
    Switch.Load();
    Switch.Toggle();
    EXPECT_FALSE(Switch.On());
    EXPECT_EQ(Speaker.Hushes, 1) << "what plays stops";
    Switch.Play(TSound::WinTop);
    EXPECT_TRUE(Speaker.Played.empty());
    EXPECT_EQ(User.Values[SoundValue], (TRegistryValue{TValueType::Dword, {0, 0, 0, 0}}));
    EXPECT_FALSE(OnAtNextStart());

    Switch.Toggle();
    EXPECT_TRUE(Switch.On());
    Switch.Play(TSound::Deal);
    EXPECT_EQ(Heard(Speaker.Played), "DEAL");
    EXPECT_EQ(User.Values[SoundValue], (TRegistryValue{TValueType::Dword, {1, 0, 0, 0}}));
    EXPECT_TRUE(OnAtNextStart());
    EXPECT_EQ(Storage.Registry.Open, nullptr) << "the key is closed again";
}

struct TStoredChoice {
    const char* Name;
    TRegistryValue Value;
    bool On;
};

void PrintTo(const TStoredChoice& c, std::ostream* os) {
    *os << c.Name;
}

class SoundChoiceStored : public SoundChoice, public testing::WithParamInterface<TStoredChoice> {};

// Only a plain "off" is quiet: whatever else stands there is no choice the game made.
TEST_P(SoundChoiceStored, IsReadAtStart) {
    User.Exists = true;
    User.Values[SoundValue] = GetParam().Value;
    Switch.Load();
    EXPECT_EQ(Switch.On(), GetParam().On);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SoundChoiceStored,
    testing::Values(TStoredChoice{"Off", {TValueType::Dword, {0, 0, 0, 0}}, false},
                    TStoredChoice{"On", {TValueType::Dword, {1, 0, 0, 0}}, true},
                    TStoredChoice{"AnyOtherNumber", {TValueType::Dword, {0, 1, 0, 0}}, true},
                    TStoredChoice{"ShortNumber", {TValueType::Dword, {0, 0}}, true},
                    TStoredChoice{"Text", {TValueType::String, {'0', 0}}, true},
                    TStoredChoice{"Binary", {TValueType::Binary, {0, 0, 0, 0}}, true},
                    TStoredChoice{"Empty", {TValueType::Dword, {}}, true}),
    [](const testing::TestParamInfo<TStoredChoice>& info) { return std::string(info.param.Name); });

TEST_F(SoundChoice, AKeyThatRefusesLeavesTheSoundOnAndSaysNothing) {
    User.Exists = true;
    User.Values[SoundValue] = {TValueType::Dword, {0, 0, 0, 0}};
    TMemoryRegistry::Lock(User);
    Switch.Load();
    EXPECT_TRUE(Switch.On()) << "an unreadable choice is the default";
    Switch.Toggle(); // the write is refused: quiet for this run alone, without an error
    EXPECT_FALSE(Switch.On());
    EXPECT_EQ(User.Values[SoundValue].Data, (TBytes{0, 0, 0, 0})) << "nothing written";
    User.Readable = true;
    User.RefusesWrites = true;
    User.Writable = true;
    Switch.Toggle();
    EXPECT_TRUE(Switch.On());
    EXPECT_EQ(Storage.Registry.Open, nullptr) << "the key is closed again";
}

TEST_F(SoundChoice, AFailedReadOfTheValueLeavesTheSoundOn) {
    User.Exists = true;
    User.Values[SoundValue] = {TValueType::Dword, {0, 0, 0, 0}};
    Storage.Faults.Kind = TStorageFaults::TKind::Refuse;
    Storage.Faults.At = Storage.Faults.Through = 2; // the open works, the read is refused
    Switch.Load();
    EXPECT_TRUE(Switch.On());
    EXPECT_EQ(Storage.Faults.AtWhat, "read value Sound");
}

// The choice lives in the user's key beside the state, which goes on being read and written
// as before: the value is neither a block nor one of the older fields.
TEST_F(SoundChoice, StandsBesideTheStateWithoutTouchingIt) {
    TStore& store = Storage.Store;
    TMachineState state = FreshMachine();
    state.Credit = 150;
    User.Exists = true;
    User.Values = {{SoundValue, {TValueType::Dword, {0, 0, 0, 0}}}};
    TMemoryRegistry::Lock(Storage.Registry.Machine);
    // A state written into the key where the choice already stood...
    ASSERT_TRUE(store.SaveToRegistry(state));
    EXPECT_EQ(store.Root, TRoot::User);
    // ...reads back whole, without a note, and the choice beside it is still "off".
    TMachineState read;
    const TRegistryLoad load = store.LoadFromRegistry(read);
    EXPECT_TRUE(load.Notes.empty()) << load.Notes.front();
    EXPECT_EQ(load.Write, TRegistryLoad::TWrite::None);
    EXPECT_EQ(read.Credit, 150);
    EXPECT_FALSE(OnAtNextStart());
    // Switching it rewrites the choice alone.
    const auto before = User.Values;
    Switch.Load();
    Switch.Toggle();
    auto after = User.Values;
    EXPECT_EQ(after[SoundValue].Data, (TBytes{1, 0, 0, 0}));
    after[SoundValue] = before.at(SoundValue);
    EXPECT_EQ(after, before);
}

TEST_F(SoundChoice, AKeyHoldingOnlyTheChoiceIsNoStateOfItsOwn) {
    // The machine's key holds the state, read-only as for a standard user; the user's key only
    // the choice. The state is carried over from the machine's key, as without the choice.
    TMachineState state = FreshMachine();
    state.Credit = 70;
    TStateBlocks blocks;
    SaveSnapshot(state, blocks);
    TMemoryKey& machine = Storage.Registry.Machine;
    machine.Exists = true;
    machine.Writable = false;
    machine.Values = {
        {"Data1", {TValueType::Binary, TBytes(blocks.Data1.begin(), blocks.Data1.end())}},
        {"Data2", {TValueType::Binary, TBytes(blocks.Data2.begin(), blocks.Data2.end())}}};
    Switch.Toggle();
    ASSERT_TRUE(User.Exists);
    TMachineState read;
    const TRegistryLoad load = Storage.Store.LoadFromRegistry(read);
    EXPECT_TRUE(load.Notes.empty()) << load.Notes.front();
    EXPECT_EQ(load.Write, TRegistryLoad::TWrite::Carry);
    EXPECT_EQ(read.Credit, 70);
    EXPECT_EQ(User.Values.count("Data1"), 1u);
    EXPECT_FALSE(OnAtNextStart());
}

TEST(SoundAnnouncement, SaysTheNewChoice) {
    EXPECT_EQ(SoundAnnouncement(false), "sound off");
    EXPECT_EQ(SoundAnnouncement(true), "sound on");
}

} // namespace
