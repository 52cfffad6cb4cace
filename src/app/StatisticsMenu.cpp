/*
 * Adds a menu item that opens the statistics window, reading the figures through a reference each
 * time it is chosen.
 */
#include "app/StatisticsMenu.h"

#include "platform/win32/dialogs/StatisticsWindow.h"
#include "platform/win32/form/FormWindow.h"

void AddStatisticsItem(TFormWindow& window, const TStatistics& stats) {
    window.AddSystemMenuItem(
        StatisticsMenuText, [&window, &stats] { ShowStatisticsWindow(window.Handle(), stats); },
        StatisticsKey);
}
