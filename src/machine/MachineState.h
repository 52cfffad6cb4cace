#pragma once
// The one record of everything the machine knows. The window owns it as plain fields;
// nothing here depends on the window toolkit.
#include <cassert>
#include <cstdint>

// A fixed array indexed 1..N, as the stored layout and the rules number their slots.
template <typename T, int N> struct TArray1 {
    T Items[N]{};
    T& operator[](int i) {
        assert(i >= 1 && i <= N);
        return Items[i - 1];
    }
    const T& operator[](int i) const {
        assert(i >= 1 && i <= N);
        return Items[i - 1];
    }
    static constexpr int Size = N;
    bool operator==(const TArray1& o) const {
        for (int i = 0; i < N; ++i)
            if (Items[i] != o.Items[i]) return false;
        return true;
    }
    bool operator!=(const TArray1& o) const { return !(*this == o); }
};

// Flags are one byte: written as 0 or 1, and any non-zero byte reads as set.
using TFlag = uint8_t;
inline bool IsSet(TFlag flag) {
    return flag != 0;
}

struct TMachineState {
    TArray1<int32_t, 3> Stops; // reel stops 1..38
    int32_t Line = 0;          // pay lines 1..Line are played
    int32_t Mul = 0;           // bet multiplier 1..6
    int32_t Bet = 0;           // Line x Mul, derived: only the display refresh computes it
    int32_t Credit = 0;
    int32_t Win = 0;        // what the last taking of a win added to Credit
    int32_t PendingWin = 0; // pending win of the last spin; 0 = none pending
    int32_t PayOut = 0;     // lifetime total paid out
    int32_t PayIn = 0;      // lifetime total of coins inserted
    int32_t StartCount = 0;
    int32_t CoinsThisGame = 0;    // coins inserted in the current game
    int32_t PaidThisGame = 0;     // credit paid out since the last coin
    TArray1<int32_t, 6> Cards;    // double game cards; 1 is the dealer's, 0 = no card
    TArray1<TFlag, 6> CardFaceUp; // face-up flags of the six cards
    TFlag AwaitingPick = 0;       // a deal awaits the player's pick
    int32_t StakeCap = 0;         // cap of the double stake
    int32_t Stake = 0;            // current double stake
};

// A machine that has never played: everything zero except one line at multiplier 1.
inline TMachineState FreshMachine() {
    TMachineState s;
    s.Line = 1;
    s.Mul = 1;
    return s;
}

// The phase is not stored: it shows in which panel and buttons are visible, and while the
// reels of a spin turn (from START's press until they stand) it is Spinning.
enum class TPhase { Ready, Spinning, WinOffer, AwaitPick, PickShown };
