// Takes the README's pictures of the game: the window as the screen shows it, frame
// included, after a winning spin has been taken (window.bmp), the double game after a pick
// (double.bmp), the game history after three more games and a pay-out, the double game's
// selected (history.bmp), and the statistics after two runs of a few hundred spins played
// without a window (statistics.bmp); and prints the sizes of the window's client area and of
// the other two windows. Run through tools/screenshots/take.sh, which makes PNGs of them at
// 96, 144 and 192 pixels per inch.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/GameWindow.h"
#include "controls/HeadlessHost.h"
#include "machine/Random.h"
#include "platform/win32/base/GdiHandles.h"
#include "platform/win32/dialogs/HistoryWindow.h"
#include "platform/win32/dialogs/StatisticsWindow.h"
#include "platform/win32/form/Application.h"
#include "platform/win32/form/FormWindow.h"
#include "store/MemoryStorage.h"

namespace {
// Replays chosen draws, so the pictures come out the same every time.
class TScriptedRandom : public TRandom {
public:
    std::vector<int32_t> Draws;
    size_t Next = 0;
    int32_t Draw(int32_t n) override {
        const int32_t d = Next < Draws.size() ? Draws[Next++] : 0;
        return d < n ? d : n - 1;
    }
};

bool SaveWindow(HWND window, const char* path) {
    RECT r;
    GetWindowRect(window, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    const TWindowDC screen(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height; // bottom-up, as the file stores it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const TBufferDC memory(
        screen.Get(), CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory.Get()) return false;
    BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), r.left, r.top, SRCCOPY);
    GdiFlush();
    const DWORD stride = ((static_cast<DWORD>(width) * 3 + 3) / 4) * 4;
    info.bmiHeader.biSizeImage = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
    file.bfSize = file.bfOffBits + info.bmiHeader.biSizeImage;
    bool ok = false;
    if (FILE* out = std::fopen(path, "wb")) {
        ok = std::fwrite(&file, sizeof(file), 1, out) == 1 &&
             std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out) == 1 &&
             std::fwrite(bits, info.bmiHeader.biSizeImage, 1, out) == 1;
        ok = std::fclose(out) == 0 && ok;
    }
    return ok;
}

// The history's and the statistics' windows are modal: a timer inside the loop takes the
// picture, then closes the window.
struct TDialogShot {
    const wchar_t* Title;
    std::string Path;
    std::function<void(HWND)> Prepare; // what to show first
    bool Saved = false;
    SIZE Size{};
};
TDialogShot* DialogShot = nullptr;

void CALLBACK TakeDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND dialog = DialogShot ? FindWindowW(L"#32770", DialogShot->Title) : nullptr;
    if (!dialog) return;
    KillTimer(nullptr, timer);
    if (DialogShot->Prepare) DialogShot->Prepare(dialog);
    RedrawWindow(dialog, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Under Wine what was drawn reaches the screen when the thread waits as for messages; a
    // plain Sleep left the list's rows out of the picture.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 300, 0);
    RECT frame{};
    GetWindowRect(dialog, &frame);
    DialogShot->Size = {frame.right - frame.left, frame.bottom - frame.top};
    DialogShot->Saved = SaveWindow(dialog, DialogShot->Path.c_str());
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

// Shows a modal window with `show` and takes its picture.
bool ShootDialog(TDialogShot& shot, const std::function<void()>& show) {
    DialogShot = &shot;
    SetTimer(nullptr, 0, 200, TakeDialog);
    show();
    DialogShot = nullptr;
    std::printf("%ls window %ld x %ld\n", shot.Title, shot.Size.cx, shot.Size.cy);
    return shot.Saved;
}

// The same draws at every run, whatever start-up asks for.
class TSeededRandom : public TMersenneRandom {
public:
    using TMersenneRandom::TMersenneRandom;
    void Randomize() override {}
};

// Two evenings of a player, without a window: eight lines at x1 with 100 at a time put in,
// small wins doubled once, everything paid out at the end; then a second run of the program on
// the same machine at five lines x2. The statistics are the store's, kept in their file at the
// end of the first run and read back at the start of the second.
TStatistics PlayedStatistics() {
    TMemoryStorage machine;
    TSeededRandom random(2027);
    TStatistics stats;
    const auto run = [&](int lines, int multiplier, int spins) {
        THeadlessHost host;
        TStore store(machine.System, machine.Files, machine.Registry);
        TGameWindow form(host, random, store);
        form.DoCreate();
        form.LineButton(lines)->Click();
        form.MulButton(multiplier)->Click();
        for (int spin = 0; spin < spins; ++spin) {
            if (form.Credit < lines * multiplier) form.CoinButton(100)->Click();
            form.ButtonStart->Click();
            if (form.ButtonDouble->Visible() && form.PendingWin < 10 * lines * multiplier &&
                spin % 3 == 0) {
                form.ButtonDouble->Click();
                form.CardImage(2 + spin % 4)->Click();
                form.ButtonEndDouble->Click();
            } else if (form.ButtonTakeWin->Visible()) {
                form.ButtonTakeWin->Click();
            }
        }
        form.ButtonPayOut->Click();
        stats = store.Stats;
        form.DoDestroy();
    };
    run(8, 1, 260);
    run(5, 2, 140);
    return stats;
}

void Settle(TFormWindow& window) {
    ProcessPendingMessages(window);
    RedrawWindow(window.Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(300);
    ProcessPendingMessages(window);
}
} // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    THeadlessHost unattached;
    TScriptedRandom random;
    // Start-up stops, the silent spin, then a spin landing on 17, 13, 10 from 26, 32, 2
    // (draws 0, 0, 0), then the deal: 9 of hearts to the dealer, the queen of spades under
    // the first card.
    random.Draws = {25, 31, 1, 0, 0, 0, 0, 0, 0, 33, 10, 42, 3, 20, 51};
    TMemoryStorage storage; // leaves the registry and the temporary folder alone
    TGameWindow form(unattached, random, storage.Store);
    TFormWindow window(form, GetModuleHandleW(nullptr));
    form.DoCreate();
    window.ShowCentred();
    form.CoinButton(100)->Click();
    form.LineButton(8)->Click();
    form.MulButton(2)->Click();
    form.Stops[1] = 26, form.Stops[2] = 32, form.Stops[3] = 2;
    random.Next = 6;
    form.ButtonStart->Click();
    Settle(window);
    bool ok = SaveWindow(window.Handle(), (folder + "\\window.bmp").c_str());
    form.ButtonDouble->Click();
    form.CardImage(2)->Click();
    Settle(window);
    ok = SaveWindow(window.Handle(), (folder + "\\double.bmp").c_str()) && ok;
    // Three more games after the double game's: its win taken, then spins from where the reels
    // stand, each win taken; then the credit paid out, which the line above the list tells.
    form.ButtonEndDouble->Click();
    for (int game = 0; game < 3; ++game) {
        form.ButtonStart->Click();
        if (form.ButtonTakeWin->Visible()) form.ButtonTakeWin->Click();
    }
    form.ButtonPayOut->Click();
    Settle(window);
    const THistory& history = storage.Store.History;
    int doubled = 0; // the double game's, selected
    for (size_t i = 0; i < history.Games.size(); ++i)
        if (history.Games[i].DealCount > 0) doubled = static_cast<int>(i);
    TDialogShot historyShot{L"Game history", folder + "\\history.bmp", [doubled](HWND dialog) {
                                LVITEMW selected{};
                                selected.stateMask = selected.state = LVIS_SELECTED | LVIS_FOCUSED;
                                SendDlgItemMessageW(dialog, HistoryListId, LVM_SETITEMSTATE,
                                                    static_cast<WPARAM>(doubled),
                                                    reinterpret_cast<LPARAM>(&selected));
                            }};
    ok = ShootDialog(historyShot, [&] { ShowHistoryWindow(window.Handle(), history); }) && ok;
    if (history.Games.size() < 4)
        std::printf("the history holds %zu games, not 4\n", history.Games.size());
    ok = history.Games.size() >= 4 && ok;
    const TStatistics stats = PlayedStatistics();
    TDialogShot statsShot{L"Statistics", folder + "\\statistics.bmp", {}};
    ok = ShootDialog(statsShot, [&] { ShowStatisticsWindow(window.Handle(), stats); }) && ok;
    RECT client{};
    GetClientRect(window.Handle(), &client);
    std::printf("client area %ld x %ld at %d dpi\n", client.right, client.bottom,
                form.PixelsPerInch());
    std::printf("%s\n", ok ? "pictures saved" : "could not save the pictures");
    return ok ? 0 : 1;
}
