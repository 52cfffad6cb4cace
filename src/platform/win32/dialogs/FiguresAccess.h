#pragma once
// The statistics' list of figures as a screen reader reads it: every value a child of the
// list's own object, named by its figure and its column ("Spins, all time") with the value as
// its value ("1,240"). The list view itself offers no such children everywhere (Wine's has
// none at all), so the list answers WM_GETOBJECT with this object.
#include <windows.h>

#include <optional>
#include <vector>

#include "platform/win32/access/Accessible.h"
#include "stats/StatsText.h"

class TFiguresAccess final : public TAccessHost {
public:
    // `list` shows the figures a row each, their values in the columns after the name;
    // `spoken` says each value, row by row.
    TFiguresAccess(HWND list, std::vector<TSpokenFigure> spoken);
    ~TFiguresAccess() = default;
    TFiguresAccess(const TFiguresAccess&) = delete;
    TFiguresAccess& operator=(const TFiguresAccess&) = delete;

    // The answer to the list's WM_GETOBJECT; 0 when the default should answer.
    LRESULT Answer(WPARAM flags, LPARAM id);

    HWND Handle() const override { return FList; }
    HWND HandleOf(const TControl&) const override { return nullptr; }
    // Each value with its cell's place. A row's first value is the row's own child id, as the
    // list view names the row in the events it raises when the selection moves, so a reader
    // told of a row reads its first value; the second column's follow after all the rows.
    std::vector<TAccessItem> AccessItems() const override;
    TActionResult DefaultAction(long) override { return TActionResult::NotListed; }
    bool Busy() const override { return false; }

private:
    HWND FList;
    std::vector<TSpokenFigure> FSpoken;
    // Declared in this order: the objects are let go before OLE is.
    std::optional<TOleApartment> FOle;
    std::vector<THandedAccessible> FObjects;
};
