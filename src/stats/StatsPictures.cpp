/*
 * Builds the credit and return pictures from the trails in the statistics and puts each into one
 * sentence. The sentences read nothing but their picture and take its last point as the state now,
 * so the builders see to it that the trail ends with the current state.
 */
#include "stats/StatsPictures.h"

#include <algorithm>

#include "common/NumText.h"
#include "stats/StatsOdds.h"
#include "stats/StatsText.h"

TCreditPicture CreditPicture(const TStatistics& stats) {
    TCreditPicture picture;
    picture.Points = stats.Credits;
    picture.Points.push_back(stats.Now);
    picture.Lowest = picture.Highest = stats.Now.Credit;
    for (const TCreditPoint& point : picture.Points) {
        picture.Lowest = std::min(picture.Lowest, point.Credit);
        picture.Highest = std::max(picture.Highest, point.Credit);
    }
    return picture;
}

std::string CreditSentence(const TCreditPicture& picture) {
    const std::string now = "credit " + GroupedNumText(picture.Points.back().Credit) + " now";
    // One point is the credit now, so 201 points stand for 200 spins. CreditPicture always adds
    // that point, and both back() and this subtraction need it.
    const size_t spins = picture.Points.size() - 1;
    if (spins == 0) return now + ", no spins yet";
    return now + ", lowest " + GroupedNumText(picture.Lowest) + " and highest " +
           GroupedNumText(picture.Highest) + " over the last " +
           (spins == 1 ? "spin" : GroupedNumText(static_cast<int64_t>(spins)) + " spins");
}

TReturnPicture ReturnPicture(const TStatistics& stats, int bandPoints) {
    TReturnPicture picture;
    const TStatsColumn& all = stats.AllTime;
    for (size_t i = 0; i < stats.Returns.size(); ++i) {
        const TReturnPoint& point = stats.Returns[i];
        const int64_t spins = static_cast<int64_t>(i + 1) * stats.ReturnStep;
        if (point.Bet > 0) picture.Achieved.push_back({spins, Share(point.Won, point.Bet)});
    }
    // Closes the curve at the present unless the trail already ends there: with a step of 4 and 10
    // seen spins, the points stand at 4, 8 and 10.
    if (all.Bet > 0 &&
        (picture.Achieved.empty() || picture.Achieved.back().Spins < all.SeenSpins()))
        picture.Achieved.push_back({all.SeenSpins(), Share(all.Won, all.Bet)});
    const TMix mix = MixOf(all);
    picture.Exact = ExactReturn(ExactTally(), mix);
    picture.Now = ReturnBand(ExactTally(), mix);
    // The curve is costly, so a caller that wants just the sentence passes 0.
    if (bandPoints > 0) picture.Band = BandCurve(ExactTally(), mix, all.SeenSpins(), bandPoints);
    return picture;
}

std::string ReturnSentence(const TReturnPicture& picture) {
    if (picture.Achieved.empty()) return "return so far: no spins yet";
    const TReturnPicture::TPoint& now = picture.Achieved.back();
    // A return exactly on either edge counts as inside.
    const char* where = now.Return < picture.Now.Low    ? "below"
                        : now.Return > picture.Now.High ? "above"
                                                        : "inside";
    return "return so far " + PercentText(now.Return) + " over " + GroupedNumText(now.Spins) +
           (now.Spins == 1 ? " spin, " : " spins, ") + where + " the usual range";
}
