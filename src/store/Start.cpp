/*
 * Reduces what the recovery file and the registry key hold at start-up to one state to play.
 * Reading the file may also rename it, while the choice that follows works only on the two results
 * and touches no store. TStore::Start skips the read when the key has a newest value and passes a
 * default TFileRead.
 */
#include "store/Start.h"

TFileRead ReadAtStart(TRecoveryFile& file) {
    TFileRead read;
    read.Path = file.Path();
    try {
        if (!file.Read(read.Blocks)) return read;
        auto bad = Data1Fault(read.Blocks);
        if (!bad) bad = Data2Fault(read.Blocks);
        // Provisional: with a fault in either block, the code below replaces it with SetAside or
        // Stuck.
        read.Kind = TFileRead::TKind::Sound;
        if (!bad) return read;
        read.Fault = "it holds " + *bad;
    } catch (const EInOutError& error) {
        // Returns before the rename, so a file that is merely locked stays in place for a later
        // run.
        if (IsInUse(error)) {
            read.Kind = TFileRead::TKind::InUse;
            read.Error = error.what();
            return read;
        }
        read.Fault = error.what();
    }
    // Blocks that failed a check must not reach the caller.
    read.Blocks.Clear();
    try {
        read.Aside = file.SetAside();
        read.Kind = TFileRead::TKind::SetAside;
    } catch (const EInOutError& error) {
        read.Kind = TFileRead::TKind::Stuck;
        read.Error = error.what();
    }
    return read;
}

TStartChoice ChooseStart(const TRegistryLoad& key, const TFileRead& file) {
    using TSource = TStartChoice::TSource;
    using TKind = TFileRead::TKind;
    TStartChoice start;
    const auto play = [&](TSource source, const TStateBlocks& blocks) {
        start.Source = source;
        start.Blocks = blocks;
        start.Notes.insert(start.Notes.end(), key.Notes.begin(), key.Notes.end());
        return start;
    };
    if (key.Newest) return play(TSource::Newest, *key.Newest);
    const std::string unusable = "The recovery file " + file.Path + " cannot be used (";
    switch (file.Kind) {
    case TKind::Sound:
        return play(TSource::File, file.Blocks);
    case TKind::InUse:
        start.Notes.push_back("The recovery file " + file.Path + " cannot be read now (" +
                              file.Error +
                              "). The game plays without saving and leaves it as it is; "
                              "start it again once the other program lets the file go.");
        // Source stays None even if the key has blocks, because the file may be newer.
        return start;
    case TKind::Stuck:
        start.Notes.push_back(unusable + file.Fault + ") nor moved aside (" + file.Error +
                              "). The game plays without saving and leaves it as it is.");
        return start;
    case TKind::SetAside:
        start.Notes.push_back(unusable + file.Fault + "). It is kept as " + file.Aside +
                              " and the game goes on from the registry.");
        break;
    case TKind::Missing:
        break;
    }
    // Reached after Missing or SetAside; an unreached key leaves None, with its notes.
    if (key.Reached) return play(TSource::Key, key.Blocks);
    start.Notes.insert(start.Notes.end(), key.Notes.begin(), key.Notes.end());
    return start;
}
