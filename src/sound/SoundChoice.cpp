#include "sound/SoundChoice.h"

const char* const SoundValue = "Sound";

namespace {
// Closes the key however the read or write ends: the registry holds one open key at a time,
// and the state's store opens its own.
struct TKeyCloser {
    TRegistry& Registry;
    ~TKeyCloser() { Registry.CloseKey(); }
};
} // namespace

void TSoundSwitch::Load() {
    TKeyCloser closer{FRegistry};
    try {
        if (FRegistry.OpenKey(TRoot::User, TKeyAccess::Read) != TOpened::Yes) return;
        const auto value = FRegistry.ReadValue(SoundValue);
        FOn = !(value && value->Type == TValueType::Dword && value->Data == TBytes{0, 0, 0, 0});
    } catch (const ERegistryError&) {
    }
}

void TSoundSwitch::Toggle() {
    FOn = !FOn;
    if (!FOn) FOut.Hush();
    TKeyCloser closer{FRegistry};
    try {
        if (FRegistry.OpenKey(TRoot::User, TKeyAccess::Create) != TOpened::Yes) return;
        FRegistry.WriteValue(SoundValue, TValueType::Dword,
                             {FOn ? uint8_t{1} : uint8_t{0}, 0, 0, 0});
    } catch (const ERegistryError&) {
    }
}

std::string SoundAnnouncement(bool on) {
    return on ? "sound on" : "sound off";
}
