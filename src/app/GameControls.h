#pragma once
// The main window's controls: each one the layout makes, by its name or in the array of its
// kind, and the two panels that share the window. The window's handlers, what a screen reader
// hears of it and the tests read them; the layout (GameWindowLayout.cpp) alone makes them.
#include <array>
#include <cstdint>
#include <vector>

#include "controls/Controls.h"
#include "double/Cards.h"
#include "machine/PayLines.h"

// Caption of a line's win label while the line shows no win.
constexpr const char* ElevenBlanks = "           ";
// Captions of the button that ends a double game: the stake is taken while it could still be
// doubled, returned once it cannot (lost, or at the cap).
constexpr const char* TakeWinCaption = "Take Win";
constexpr const char* ReturnCaption = "Return";
// The rows of the pay table.
constexpr int PayTableRowCount = 16;
// What the coin buttons insert, in their order.
constexpr std::array<int32_t, 4> CoinAmounts = {10, 50, 100, 500};

struct TGameControls {
    // Controls that stand alone; the rows, cells and buttons of a kind are numbered below.
    TLabel *LabelWin, *NumWin, *LabelBet, *NumBet, *LabelCredit, *NumCredit, *NumPayOut, *NumPayIn,
        *LabelPayOut, *LabelPayIn;
    TLabel *LabelStartCount, *NumStartCount, *LabelCoinsThisGame, *LabelPaidThisGame,
        *NumCoinsThisGame, *NumPaidThisGame;
    TLabel *LabelPendingWin, *NumPendingWin;
    TLabel *LabelStakeCap, *NumStakeCap, *LabelYourBet, *NumYourBet, *LabelCanWin, *NumCanWin,
        *LabelStake, *NumStake;
    // Above the cards: what to do while a pick is awaited, what the pick did once it is shown.
    TLabel* LabelDoubleHint;
    TGroupBox *BoxSetBet, *BoxCoins;
    TButton *ButtonStart, *ButtonPayOut, *ButtonDouble, *ButtonTakeWin, *ButtonDoubleAgain,
        *ButtonEndDouble;

    // Reel cell of reel 1..3, row 1..3 (top to bottom).
    TLabel* Cell(int reel, int row) const { return Cells[reel - 1][row - 1]; }
    // Pay line k's win, and its number at the left of the reels.
    TLabel* LineWinLabel(int k) const { return LineWinLabels[k - 1]; }
    TLabel* LineMarker(int k) const { return LineMarkers[k - 1]; }
    // Row k of the pay table, from the top.
    TLabel* PayRow(int k) const { return PayRows[k - 1]; }
    // The buttons that play lines 1..k, that set multiplier k, and that insert `amount`.
    TButton* LineButton(int k) const { return LineButtons[k - 1]; }
    TButton* MulButton(int k) const { return MulButtons[k - 1]; }
    TButton* CoinButton(int32_t amount) const {
        for (size_t i = 0; i < CoinAmounts.size(); ++i)
            if (CoinAmounts[i] == amount) return CoinButtons[i];
        return nullptr;
    }
    // Card image of deal position 1..6.
    TImage* CardImage(int k) const { return CardImages[k - 1]; }

    std::array<std::array<TLabel*, 3>, 3> Cells{};
    std::array<TLabel*, PayLineCount> LineWinLabels{}, LineMarkers{};
    std::array<TLabel*, PayTableRowCount> PayRows{};
    std::array<TImage*, DealSize> CardImages{};
    std::array<TButton*, PayLineCount> LineButtons{};
    std::array<TButton*, MultiplierCount> MulButtons{};
    std::array<TButton*, CoinAmounts.size()> CoinButtons{};

    // Each control in one of the two, in the order they were made; shown and hidden as wholes.
    std::vector<TControl*> MachinePanel; // 83 controls
    std::vector<TControl*> DoublePanel;  // 17 controls
};
