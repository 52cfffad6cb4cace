#pragma once
// What a screen reader may do to a form, whichever platform serves it: reach an item by its
// child id, and take its default action, which comes through the door like any click.
#include <vector>

#include "controls/Controls.h"

// The item listed under child id `id`, or nullptr when that id's control is not listed now.
const TAccessItem* ListedItem(const std::vector<TAccessItem>& items, long id);

// The item has an action that the door would turn away now: a reader is told it is
// unavailable.
bool ActionRefused(const TAccessItem& item);

enum class TActionResult { Done, NotListed, Refused };
// The default action of the item listed under `id`: its click, run now when the door lets it
// in. Unless the result is Done, nothing has happened.
TActionResult DoDefaultAction(TForm& form, long id);
