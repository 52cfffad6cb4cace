#include "app/StatisticsMenu.h"

#include "platform/win32/dialogs/StatisticsWindow.h"
#include "platform/win32/form/FormWindow.h"

const char* const StatisticsMenuText = "Stat&istics\xE2\x80\xA6";
const TShortcut StatisticsKey{'I'};

void AddStatisticsItem(TFormWindow& window, const TStatistics& stats) {
    window.AddSystemMenuItem(
        StatisticsMenuText, [&window, &stats] { ShowStatisticsWindow(window.Handle(), stats); },
        StatisticsKey);
}
