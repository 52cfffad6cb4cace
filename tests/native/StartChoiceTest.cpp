// Where a start takes its state from, for each thing the key and the recovery file can give.
// The start-up tables play the same situations through the window; these name the rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/Start.h"

namespace {
using TSource = TStartChoice::TSource;
using TKind = TFileRead::TKind;

enum class TKey { Newest, Reached, OutOfReach };

struct ChoiceCase {
    const char* Name;
    TKey Key;
    TKind File;
    TSource Source;
    // Fragments of the notes, one per note, in the order told.
    std::vector<std::string> Notes;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.Name;
}

// Each store marks its blocks, so the blocks chosen show where they came from.
constexpr uint8_t KeyMark = 1, NewestMark = 2, FileMark = 3;

uint8_t MarkOf(TSource source) {
    switch (source) {
    case TSource::Newest:
        return NewestMark;
    case TSource::File:
        return FileMark;
    case TSource::Key:
        return KeyMark;
    case TSource::None:
        break;
    }
    return 0;
}

class StartChoice : public testing::TestWithParam<ChoiceCase> {};
} // namespace

TEST_P(StartChoice, PlaysTheNewestStoreItMayAndTellsWhatItLeft) {
    const ChoiceCase& c = GetParam();
    TRegistryLoad key;
    key.Notes = {"key note"};
    key.Blocks.Data1[0] = KeyMark;
    key.Reached = c.Key != TKey::OutOfReach;
    if (c.Key == TKey::Newest) {
        key.Newest.emplace();
        key.Newest->Data1[0] = NewestMark;
    }
    TFileRead file;
    file.Kind = c.File;
    file.Path = "C:\\Temp\\Tarvel.$$$";
    if (c.File == TKind::Sound) file.Blocks.Data1[0] = FileMark;
    file.Fault = "file fault";
    file.Error = "file error";
    file.Aside = "C:\\Temp\\Tarvel.$$$.damaged-1";

    const TStartChoice start = ChooseStart(key, file);
    EXPECT_EQ(start.Source, c.Source) << c.Name;
    if (c.Source != TSource::None) {
        EXPECT_EQ(start.Blocks.Data1[0], MarkOf(c.Source)) << c.Name;
    }
    EXPECT_EQ(start.Settles(), c.Source == TSource::Key) << c.Name;
    EXPECT_EQ(start.Keeps(), c.Source == TSource::Key || c.Source == TSource::Newest) << c.Name;
    ASSERT_EQ(start.Notes.size(), c.Notes.size()) << c.Name;
    for (size_t i = 0; i < c.Notes.size(); ++i)
        EXPECT_NE(start.Notes[i].find(c.Notes[i]), std::string::npos)
            << c.Name << ": note " << i << " is \"" << start.Notes[i] << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartChoice,
    testing::Values(
        // The newest value was stored after whatever the file holds.
        ChoiceCase{"newest value over a sound file",
                   TKey::Newest,
                   TKind::Sound,
                   TSource::Newest,
                   {"key note"}},
        ChoiceCase{"newest value over an unread file",
                   TKey::Newest,
                   TKind::Missing,
                   TSource::Newest,
                   {"key note"}},
        // A file left by a run that did not end normally is newer than the key's blocks.
        ChoiceCase{"sound file", TKey::Reached, TKind::Sound, TSource::File, {"key note"}},
        ChoiceCase{"sound file, key out of reach",
                   TKey::OutOfReach,
                   TKind::Sound,
                   TSource::File,
                   {"key note"}},
        ChoiceCase{"no file", TKey::Reached, TKind::Missing, TSource::Key, {"key note"}},
        ChoiceCase{"file set aside",
                   TKey::Reached,
                   TKind::SetAside,
                   TSource::Key,
                   {"file fault). It is kept as C:\\Temp\\Tarvel.$$$.damaged-1", "key note"}},
        // What may hold the newest state is out of reach: it is left for a later run.
        ChoiceCase{"no file, key out of reach",
                   TKey::OutOfReach,
                   TKind::Missing,
                   TSource::None,
                   {"key note"}},
        ChoiceCase{"file set aside, key out of reach",
                   TKey::OutOfReach,
                   TKind::SetAside,
                   TSource::None,
                   {"It is kept as", "key note"}},
        ChoiceCase{"file in use",
                   TKey::Reached,
                   TKind::InUse,
                   TSource::None,
                   {"cannot be read now (file error)"}},
        ChoiceCase{"file damaged and stuck",
                   TKey::Reached,
                   TKind::Stuck,
                   TSource::None,
                   {"(file fault) nor moved aside (file error)"}}));
