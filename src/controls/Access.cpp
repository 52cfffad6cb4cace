/*
 * Looks up a screen reader's child id in a freshly built list and clicks the item's control, so an
 * id no longer listed does nothing.
 */
#include "controls/Access.h"

const TAccessItem* ListedItem(const std::vector<TAccessItem>& items, long id) {
    for (const TAccessItem& item : items)
        if (item.Id == id) return &item;
    return nullptr;
}

bool ActionRefused(const TAccessItem& item) {
    return item.Action && !item.Action->Admitted();
}

TActionResult DoDefaultAction(TForm& form, long id) {
    const std::vector<TAccessItem> items = form.AccessItems();
    const TAccessItem* item = ListedItem(items, id);
    if (!item) return TActionResult::NotListed;
    // Refused covers both an item without an action and a click the door turned away.
    return item->Action && item->Action->Click() ? TActionResult::Done : TActionResult::Refused;
}
