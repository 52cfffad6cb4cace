// Times the double game in the real window: a deal (Double pressed until the window has drawn
// the dealer's card and five backs), a pick (a card pressed until all six faces stand) and a
// repaint of the whole window with the six faces, round after round with other cards each
// time, so the first rounds show faces never shown before and the later ones faces shown
// already. Prints the first round's times and the medians of the rest, at the desktop's pixels
// per inch or at the one given.
// Run it under Wine: benchmarks/run.sh deal_bench [ROUNDS [DPI]].
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ProcessorTime.h"
#include "app/GameWindow.h"
#include "controls/HeadlessHost.h"
#include "double/Cards.h"
#include "platform/win32/form/Application.h"
#include "platform/win32/form/FormWindow.h"
#include "store/MemoryStorage.h"
#include "support/AimSpin.h"
#include "support/FixedRandom.h"
#include "win32/InstantClock.h"

namespace {
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs a press and the drawing it causes; returns the milliseconds it took.
template <typename TPress> double Timed(TFormWindow& window, TPress press) {
    const double start = WallMs();
    press();
    RedrawWindow(window.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    return WallMs() - start;
}
} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(2, std::atoi(argv[1])) : 20;
    const int dpi = argc > 2 ? std::atoi(argv[2]) : 0;
    THeadlessHost unattached;
    TFixedRandom random{19, 19, 19, 0, 0, 0}; // start-up stops, then the silent spin
    TMemoryStorage storage;
    TGameWindow form(unattached, random, storage.Store);
    TInstantClock clock; // the spins take no time: only the double game is timed
    TFormWindow window(form, GetModuleHandleW(nullptr), clock);
    form.DoCreate();
    window.ShowCentred();
    if (dpi > 0) {
        RECT frame{};
        GetWindowRect(window.Handle(), &frame);
        SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&frame));
    }
    ProcessPendingMessages(window);
    form.CoinButton(500)->Click();

    // Each deal another dealer's card (a 9 or higher, as a win of ten bets wants) and five
    // others not dealt in the rounds before, as far as the deck goes.
    std::vector<int> high, low;
    for (int card = 1; card <= CardCount; ++card) (rank(card) >= 8 ? high : low).push_back(card);
    std::vector<double> deals, picks, repaints;
    for (int round = 0; round < rounds; ++round) {
        if (form.Credit < 1) form.CoinButton(500)->Click();
        AimSpin(form, 17, 13, 10); // line 1 pays 200 for a bet of 1
        for (int draw : {0, 0, 0}) random.Push(draw);
        form.ButtonStart->Click();
        ProcessPendingMessages(window);
        if (form.PendingWin != 200) {
            std::printf("the spin did not win 200 (won %d)\n", form.PendingWin);
            return 1;
        }
        const int dealer = high[static_cast<size_t>(round) % high.size()];
        random.Push(dealer - 1);
        for (int k = 0; k < 5; ++k) {
            const int card = low[static_cast<size_t>(5 * round + k) % low.size()];
            random.Push(card - 1);
        }
        deals.push_back(Timed(window, [&] { form.ButtonDouble->Click(); }));
        picks.push_back(Timed(window, [&] { form.CardImage(2)->Click(); }));
        repaints.push_back(Timed(window, [&] { InvalidateRect(window.Handle(), nullptr, FALSE); }));
        form.ButtonEndDouble->Click();
        ProcessPendingMessages(window);
    }
    std::printf("%d rounds at %d dpi\n", rounds, form.PixelsPerInch());
    std::printf("deal: first %6.2f ms   median of the rest %6.2f ms\n", deals[0],
                Median({deals.begin() + 1, deals.end()}));
    std::printf("pick: first %6.2f ms   median of the rest %6.2f ms\n", picks[0],
                Median({picks.begin() + 1, picks.end()}));
    std::printf("repaint: first %6.2f ms   median of the rest %6.2f ms\n", repaints[0],
                Median({repaints.begin() + 1, repaints.end()}));
    return 0;
}
