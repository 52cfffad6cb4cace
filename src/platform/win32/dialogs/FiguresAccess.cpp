/*
 * Answers a screen reader's request for the list with an accessible object whose children are the
 * spoken figures. Answer makes an object that refers back to this host, and AccessItems supplies
 * the names, values, ids and cell places, asking the list for the rectangles anew on each call.
 */
#include "platform/win32/dialogs/FiguresAccess.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

TFiguresAccess::TFiguresAccess(HWND list, std::vector<TSpokenFigure> spoken)
    : FList(list), FSpoken(std::move(spoken)) {}

std::vector<TAccessItem> TFiguresAccess::AccessItems() const {
    const long rows = static_cast<long>(FSpoken.size() / StatsColumnCount);
    std::vector<TAccessItem> items;
    for (size_t i = 0; i < FSpoken.size(); ++i) {
        const long row = static_cast<long>(i / StatsColumnCount);
        const long column = static_cast<long>(i % StatsColumnCount);
        TAccessItem item;
        item.Role = TAccessRole::Text;
        item.Name = FSpoken[i].Name;
        item.Value = FSpoken[i].Value;
        // Figures are stored row by row, but ids run down each column: with two columns and ten
        // figures, index 3 is row 1, column 1 and gets id 7. The figures must fill whole rows, or
        // ids would repeat.
        item.Id = 1 + row + column * rows;
        RECT cell{};
        cell.top = column + 1; // the value columns follow the name's
        cell.left = LVIR_BOUNDS;
        if (SendMessageW(FList, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                         reinterpret_cast<LPARAM>(&cell)))
            item.Bounds = {cell.left, cell.top, cell.right, cell.bottom};
        items.push_back(item);
    }
    return items;
}

// Every request its own object, as the game's window answers, and those no reader holds any
// more let go first.
LRESULT TFiguresAccess::Answer(WPARAM flags, LPARAM id) {
    // OBJID_CLIENT is negative and may reach a 64-bit LPARAM sign-extended or not, so only the low
    // 32 bits are compared.
    if (static_cast<DWORD>(id) != static_cast<DWORD>(OBJID_CLIENT)) return 0;
    if (!FOle) FOle.emplace();
    FObjects.erase(std::remove_if(FObjects.begin(), FObjects.end(),
                                  [](const THandedAccessible& object) {
                                      return !object.Get()->HeldByReaders();
                                  }),
                   FObjects.end());
    FObjects.emplace_back(new TAccessible(*this, TAccessibleKind::Client));
    return AccessibleResult(flags, FObjects.back().Get());
}
