#pragma once
// A host without windows: the form and its handlers run natively, and what would reach
// the screen is kept in a log that tests read.
#include <functional>
#include <string>
#include <vector>

#include "controls/Controls.h"

class THeadlessHost : public TControlHost {
public:
    void Changed(TControl&, const TRect&) override {}
    void RepaintNow(TControl& control) override { Log.push_back("repaint " + control.Name); }
    // A fixed-pitch estimate: enough for layout logic, not for pixels.
    TSize MeasureText(const TFont& font, const std::string& text) override;
    bool Pause(int milliseconds) override {
        Log.push_back("pause " + std::to_string(milliseconds));
        ++Pauses;
        if (DuringPause) DuringPause(Pauses);
        return Pauses != HurryAtPause;
    }
    void ShowError(const std::string& message) override { Errors.push_back(message); }
    void Announce(const std::string& text) override { Announcements.push_back(text); }
    void SetTimer(int milliseconds) override { TimerInterval = milliseconds; }
    // At once, within the running handler, unless a test holds it to run itself.
    void Soon(std::function<void()> work) override {
        Log.push_back("soon");
        if (HoldSoon)
            Held = std::move(work);
        else
            work();
    }

    void SoonNow() override {
        if (!Held) return;
        const std::function<void()> work = std::move(Held);
        Held = nullptr;
        work();
    }

    std::vector<std::string> Log;
    std::vector<std::string> Errors;
    std::vector<std::string> Announcements;
    int Pauses = 0;
    // The pause during which the player asks to end the animation (1 = the first); 0 never.
    int HurryAtPause = 0;
    // What arrives while the window's thread waits in a pause (numbered from 1), as messages
    // sent from elsewhere are handled there on Windows.
    std::function<void(int pause)> DuringPause;
    int TimerInterval = 0; // the form's timer; tests run its OnTimer themselves
    bool HoldSoon = false;
    std::function<void()> Held; // the work Soon was last given while held
};
