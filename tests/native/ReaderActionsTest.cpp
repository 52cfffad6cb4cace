// What a screen reader can do to the window through the items it lists: an id it kept from
// one phase reaches its own control or nothing in any other, and a default action is done
// exactly where the door lets the click in; otherwise it fails and nothing changes.
#include "Phases.h"
#include "controls/Access.h"

void PrintTo(TActionResult result, std::ostream* out) {
    *out << (result == TActionResult::Done      ? "done"
             : result == TActionResult::Refused ? "refused"
                                                : "not listed");
}

namespace {
struct TKeptCase {
    TAt Taken, Used;
};
void PrintTo(const TKeptCase& c, std::ostream* out) {
    *out << "taken in " << PhaseName(c.Taken) << ", used in " << PhaseName(c.Used);
}

std::vector<TKeptCase> PhasePairs() {
    std::vector<TKeptCase> cases;
    for (TAt taken : EveryPhase)
        for (TAt used : EveryPhase)
            if (taken != used) cases.push_back({taken, used});
    return cases;
}

class KeptId : public FormTest, public testing::WithParamInterface<TKeptCase> {};
class ShownItem : public FormTest, public testing::WithParamInterface<TAt> {};

// An item as the reader took it: its id, and the control it stood for.
struct TTaken {
    long Id;
    std::string Control, Name;
};

// The name of the control an item stands for; an item that stands for none fails the test.
std::string ControlOf(const TAccessItem& item) {
    if (item.Parts.empty()) {
        ADD_FAILURE() << "\"" << item.Name << "\" stands for no control";
        return "(none)";
    }
    return item.Parts.front()->Name;
}

std::vector<TTaken> Listed(const TForm& form) {
    std::vector<TTaken> taken;
    for (const TAccessItem& item : form.AccessItems())
        taken.push_back({item.Id, ControlOf(item), item.Name});
    return taken;
}
} // namespace

// Caught a reader that had not read the tree again since the reorder: the id of "Take Win"
// invoked once the win was taken put a coin in, and START's invoked while a win was offered
// set the multiplier to 5. The ids that a phase's click does not open are tried in every other
// phase; the ones it opens act legitimately and are left to the test below.
TEST_P(KeptId, ReachesItsOwnControlOrNothingAndChangesNothingThere) {
    const TKeptCase& c = GetParam();
    std::vector<TTaken> taken;
    {
        TFreshMachine earlier;
        InPhase(earlier, c.Taken, [&] { taken = Listed(earlier.Form); });
    }
    ASSERT_FALSE(taken.empty());
    InPhase(*this, c.Used, [&] {
        for (const TTaken& kept : taken) {
            const auto items = Form.AccessItems();
            const TAccessItem* now = ListedItem(items, kept.Id);
            if (now) {
                EXPECT_EQ(ControlOf(*now), kept.Control)
                    << "the id of \"" << kept.Name << "\" names \"" << now->Name << "\"";
                if (now->Action && Form.Admits(*now->Action)) continue;
            }
            const std::string before = Observed(*this);
            const TActionResult result = DoDefaultAction(Form, kept.Id);
            EXPECT_EQ(result, now ? TActionResult::Refused : TActionResult::NotListed)
                << "\"" << kept.Name << "\" (" << kept.Control << ")";
            EXPECT_EQ(Observed(*this), before) << "\"" << kept.Name << "\" changed something";
        }
    });
}

INSTANTIATE_TEST_SUITE_P(EveryPhaseInEveryOther, KeptId, testing::ValuesIn(PhasePairs()),
                         [](const auto& info) {
                             return std::string(PhaseName(info.param.Taken)) + "_in_" +
                                    PhaseName(info.param.Used);
                         });

// Every item a reader finds in the phase, each tried on a machine of its own: the default
// action is done exactly when the door admits the click of the item's own control, and then
// something changes; otherwise it fails, nothing changes, and the item says it is
// unavailable.
TEST_P(ShownItem, DefaultActionIsDoneExactlyWhereTheDoorAdmitsIt) {
    const TAt at = GetParam();
    std::vector<TTaken> shown;
    InPhase(*this, at, [&] { shown = Listed(Form); });
    for (const TTaken& item : shown) {
        TFreshMachine machine;
        InPhase(machine, at, [&] {
            const auto items = machine.Form.AccessItems();
            const TAccessItem* listed = ListedItem(items, item.Id);
            ASSERT_NE(listed, nullptr) << item.Name;
            const TControl* action = listed->Action;
            if (action) {
                EXPECT_EQ(action->Name, ControlOf(*listed)) << item.Name;
            }
            const bool admitted = action && machine.Form.Admits(*action);
            EXPECT_EQ(ActionRefused(*listed), action && !admitted) << item.Name;
            QueueDeal(machine); // a deal or a spin, should the action make one
            const std::string before = Observed(machine);
            const TActionResult result = DoDefaultAction(machine.Form, item.Id);
            EXPECT_EQ(result, admitted ? TActionResult::Done : TActionResult::Refused)
                << "\"" << item.Name << "\"";
            if (admitted)
                EXPECT_NE(Observed(machine), before) << "\"" << item.Name << "\" did nothing";
            else
                EXPECT_EQ(Observed(machine), before) << "\"" << item.Name << "\" changed something";
        });
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, ShownItem, testing::ValuesIn(EveryPhase),
                         [](const auto& info) { return std::string(PhaseName(info.param)); });
