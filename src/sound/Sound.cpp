/*
 * Decides which sound fits a reel step or a win and which channel it plays on, and offers an
 * output that stays silent. Channels settle what cuts what, as the mixer holds one voice for each.
 */
#include "sound/Sound.h"

#include <algorithm>

#include "machine/PayLines.h"
#include "machine/Reels.h"

const std::array<TSound, SoundCount> AllSounds = {
    TSound::Tick,     TSound::Stop1,    TSound::Stop2,  TSound::Stop3, TSound::Coin,
    TSound::WinSmall, TSound::WinBig,   TSound::WinTop, TSound::Deal,  TSound::PickWon,
    TSound::PickTie,  TSound::PickLost, TSound::Cap,    TSound::PayOut};

// Indexed by the enum's value, so the names must follow TSound's order.
const char* SoundName(TSound sound) {
    static const char* const names[SoundCount] = {
        "TICK",    "STOP1", "STOP2",    "STOP3",    "COIN",      "WIN_SMALL", "WIN_BIG",
        "WIN_TOP", "DEAL",  "PICK_WON", "PICK_TIE", "PICK_LOST", "CAP",       "PAY_OUT"};
    return names[static_cast<size_t>(sound)];
}

TChannel ChannelOf(TSound sound) {
    switch (sound) {
    case TSound::Tick:
        return TChannel::Tick;
    case TSound::Stop1:
    case TSound::Stop2:
    case TSound::Stop3:
        return TChannel::Reel;
    case TSound::Coin:
        return TChannel::Coin;
    // A sound added without a case of its own shares the Game channel.
    default:
        return TChannel::Game;
    }
}

bool CutsTick(TSound sound) {
    return ChannelOf(sound) == TChannel::Reel;
}

// With steps 10, 20 and 30, step 20 gives Stop2 and 21 gives Tick.
TSound StepSound(const TReelSteps& steps, int32_t step) {
    if (step == steps[0]) return TSound::Stop1;
    if (step == steps[1]) return TSound::Stop2;
    if (step == steps[2]) return TSound::Stop3;
    return TSound::Tick;
}

TSound WinSound(const TArray1<int32_t, 3>& stops, int32_t lines) {
    // The best single line decides, not the sum: two lines just under BigLinePay still give
    // WinSmall.
    int32_t best = 0;
    for (int k = 1; k <= PayLineCount; ++k)
        if (LinePlayed(k, lines)) best = std::max(best, LineWin(stops, k));
    const int32_t jp = SymbolValues.back();
    if (best >= LinePay(jp, jp, jp)) return TSound::WinTop;
    return best >= BigLinePay ? TSound::WinBig : TSound::WinSmall;
}

namespace {
class TNoSound final : public TSoundOut {
public:
    void Play(TSound) override {}
    void Hush() override {}
};
} // namespace

TSoundOut& NoSound() {
    // One static instance, so the returned reference stays valid between calls.
    static TNoSound none;
    return none;
}
