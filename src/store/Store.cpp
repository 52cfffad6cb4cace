#include "store/Store.h"

#include <stdexcept>

bool TStore::KeepInKey(std::string& why) {
    bool written = false;
    try {
        const bool kept = WriteNewest(Registry, Root, Blocks, System.ProgramPath(), written);
        Ahead = Ahead || written; // from the first write on, the value may stand
        if (kept) return true;
        why = "no registry key can be opened or made";
    } catch (const ERegistryError& error) {
        Ahead = Ahead || written;
        why = error.what();
    }
    return false;
}

void TStore::Keep() {
    std::string keyError;
    bool inKey = Ahead && KeepInKey(keyError);
    std::string fileError;
    try {
        Recovery.Write(Blocks);
        FileBehind = false;
        ToldFile = false;
    } catch (const EInOutError& error) {
        fileError = error.what();
        FileBehind = true;
    }
    if (!FileBehind && Ahead && !Root) Ahead = false; // no key ever took it
    if (!FileBehind && Ahead) {
        try {
            DropNewest(Registry, *Root);
            Ahead = false;
        } catch (const ERegistryError&) {
            // The value stays, and so it must hold the state: written first at every change.
        }
    }
    if (FileBehind && !inKey && keyError.empty()) inKey = KeepInKey(keyError);
    // Stored when the next start plays these blocks: the file with no value ahead of it, or
    // the value.
    const bool stored = inKey || (!FileBehind && !Ahead);
    if (!stored) {
        std::string text = "The game's state is NOT saved: ";
        if (FileBehind) text += fileError + "; ";
        text += "the registry refused it too (" + keyError +
                "). A kill or a power cut now would lose this change; the game tries again at "
                "the next one.";
        throw std::runtime_error(text);
    }
    if (FileBehind && !ToldFile) {
        ToldFile = true;
        throw std::runtime_error(fileError + ". The game keeps its state in the registry key " +
                                 KeyName(*Root) + " instead and tries the file again.");
    }
}

void TStore::Close(const TMachineState& state) {
    if (!SaveToRegistry(state)) return; // no key: the file keeps the state
    Recovery.Delete();
    const bool stays = Files.Exists(Recovery.Path());
    if (!Ahead && !stays) return;
    // A file that stays (held open, in a folder that refuses) is older than the key, or will
    // be once the key moves on: the value tells the next start so. A value from earlier in
    // the run must not stay older than the blocks either.
    std::string why;
    if (KeepInKey(why)) {
        if (stays)
            throw std::runtime_error("The recovery file " + Recovery.Path() +
                                     " could not be deleted. The registry key " + KeyName(*Root) +
                                     " holds the newer state, and the next start plays that.");
        return;
    }
    if (!stays) {
        try {
            DropNewest(Registry, *Root);
            return;
        } catch (const ERegistryError&) {
        }
    }
    throw std::runtime_error(
        "The game's state is NOT saved for the next start: the recovery file " + Recovery.Path() +
        (stays ? " could not be deleted" : " is gone") +
        " and the registry refused to mark which state is newer (" + why + ").");
}
