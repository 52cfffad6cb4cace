#include "platform/win32/sound/Speaker.h"

#include <mmsystem.h>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "platform/win32/base/SystemLibrary.h"
#include "platform/win32/base/Text.h"
#include "sound/Mixer.h"

namespace {
// A sound asked for, and when: the performance counter at the call.
struct TNote {
    TSound Sound;
    long long Time;
};

// Holds a slim lock for a scope. The lock needs no handle and nothing to free, and takes less
// of the program than the standard mutex would bring in.
class TLocked {
public:
    explicit TLocked(SRWLOCK& lock) : FLock(lock) { AcquireSRWLockExclusive(&FLock); }
    ~TLocked() { ReleaseSRWLockExclusive(&FLock); }
    TLocked(const TLocked&) = delete;
    TLocked& operator=(const TLocked&) = delete;

private:
    SRWLOCK& FLock;
};

long long Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}
} // namespace

struct TSpeaker::TShared {
    HMODULE Module = nullptr;
    TKernelHandle Wake;          // set at every note
    SRWLOCK Lock = SRWLOCK_INIT; // over what follows
    std::vector<TNote> Notes;
    bool Hush = false; // before the notes above: they came after it
    bool Quit = false;
};

namespace {

// A player who keeps pressing while the speaker's thread is held up (a driver opening the
// device) leaves this many notes at most; the oldest go first, being out of date.
constexpr size_t MostNotes = 32;
// A device that refused to open is asked again only this long after, so a machine without
// one does not try fifty times a second while the reels turn.
constexpr ULONGLONG RetryAfter = 5000; // ms
// An open device runs on silent this long after the last sound, ready for the next without
// the time opening takes; then it is closed, so an idle game holds no device.
constexpr ULONGLONG Linger = 1500; // ms
// How long the destructor waits for the thread: what a device takes to close.
constexpr DWORD EndWait = 2000; // ms

// winmm.dll's wave output, from the system folder, as the pause takes its timer functions.
struct TWinmm {
    decltype(&waveOutOpen) Open = Function<decltype(&waveOutOpen)>("waveOutOpen");
    decltype(&waveOutClose) Close = Function<decltype(&waveOutClose)>("waveOutClose");
    decltype(&waveOutPrepareHeader) Prepare =
        Function<decltype(&waveOutPrepareHeader)>("waveOutPrepareHeader");
    decltype(&waveOutUnprepareHeader) Unprepare =
        Function<decltype(&waveOutUnprepareHeader)>("waveOutUnprepareHeader");
    decltype(&waveOutWrite) Write = Function<decltype(&waveOutWrite)>("waveOutWrite");
    decltype(&waveOutReset) Reset = Function<decltype(&waveOutReset)>("waveOutReset");

    bool Complete() const { return Open && Close && Prepare && Unprepare && Write && Reset; }

private:
    template <typename T> static T Function(const char* name) {
        return SystemFunction<T>(L"winmm.dll", name);
    }
};

// An open wave output with its buffers, fed in turn: each is filled and queued once the device
// has played it. Closed, its buffers taken back, however the speaker ends.
class TWaveDevice {
public:
    // Six buffers of 128 samples: 70 ms queued, enough to ride out a busy moment of the
    // machine, short enough that a coin is heard with the press.
    static constexpr size_t BufferCount = 6, BufferSamples = 128;
    static constexpr uint64_t Queued = BufferCount * BufferSamples;

    // 16-bit mono at the sounds' rate; nullptr when there is no device or it refuses.
    static std::unique_ptr<TWaveDevice> Open(const TWinmm& winmm) {
        if (!winmm.Complete()) return nullptr;
        std::unique_ptr<TWaveDevice> device(new TWaveDevice(winmm));
        if (!device->FDone.Valid()) return nullptr;
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = SoundRate;
        format.wBitsPerSample = 16;
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = SoundRate * 2;
        HWAVEOUT handle = nullptr;
        if (winmm.Open(&handle, WAVE_MAPPER, &format,
                       reinterpret_cast<DWORD_PTR>(device->FDone.Get()), 0,
                       CALLBACK_EVENT) != MMSYSERR_NOERROR)
            return nullptr;
        device->FHandle = handle;
        for (size_t i = 0; i < BufferCount; ++i) {
            WAVEHDR& header = device->FHeaders[i];
            header.lpData = reinterpret_cast<LPSTR>(device->FData[i].data());
            header.dwBufferLength = sizeof device->FData[i];
            if (winmm.Prepare(handle, &header, sizeof header) != MMSYSERR_NOERROR) return nullptr;
            device->FPrepared[i] = true;
        }
        return device;
    }

    ~TWaveDevice() {
        if (!FHandle) return;
        FWinmm.Reset(FHandle); // every queued buffer comes back done
        for (size_t i = 0; i < BufferCount; ++i)
            if (FPrepared[i]) FWinmm.Unprepare(FHandle, &FHeaders[i], sizeof FHeaders[i]);
        FWinmm.Close(FHandle);
    }
    TWaveDevice(const TWaveDevice&) = delete;
    TWaveDevice& operator=(const TWaveDevice&) = delete;

    // Set whenever the device is done with a buffer.
    HANDLE Done() const { return FDone.Get(); }

    // Fills the buffers the device is done with, in the order it plays them, and queues them.
    // False when the device refuses one (it was taken away).
    bool Feed(TMixer& mixer) {
        while (Free(FNext)) {
            mixer.Mix(FData[FNext].data(), FData[FNext].size());
            if (FWinmm.Write(FHandle, &FHeaders[FNext], sizeof FHeaders[FNext]) != MMSYSERR_NOERROR)
                return false;
            FQueued[FNext] = true;
            FNext = (FNext + 1) % BufferCount;
        }
        return true;
    }

private:
    explicit TWaveDevice(const TWinmm& winmm)
        : FWinmm(winmm), FDone(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

    bool Free(size_t i) const {
        // The device's thread sets the flag: read it afresh every time.
        const DWORD flags = static_cast<const volatile DWORD&>(FHeaders[i].dwFlags);
        return !FQueued[i] || (flags & WHDR_DONE);
    }

    const TWinmm& FWinmm;
    TKernelHandle FDone;
    HWAVEOUT FHandle = nullptr;
    std::array<std::array<int16_t, BufferSamples>, BufferCount> FData{};
    std::array<WAVEHDR, BufferCount> FHeaders{};
    std::array<bool, BufferCount> FPrepared{}, FQueued{};
    size_t FNext = 0;
};

// The samples of each sound, read in place from the program's resources; nothing for a sound
// that is missing or not in the one format the mixer plays.
std::array<std::optional<TSamples>, SoundCount> LoadSounds(HMODULE module) {
    std::array<std::optional<TSamples>, SoundCount> sounds;
    for (TSound sound : AllSounds) {
        const HRSRC found = FindResourceW(module, Widen(SoundName(sound)).c_str(), L"WAVE");
        const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        if (bytes)
            sounds[static_cast<size_t>(sound)] =
                WaveSamples(static_cast<const uint8_t*>(bytes), SizeofResource(module, found));
    }
    return sounds;
}

void Run(TSpeaker::TShared& shared) {
    const TWinmm winmm;
    const auto sounds = LoadSounds(shared.Module);
    TMixer mixer;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    TSchedule schedule(frequency.QuadPart, TWaveDevice::Queued);
    std::unique_ptr<TWaveDevice> device;
    bool refused = false;
    ULONGLONG refusedAt = 0, lastHeard = 0;
    for (;;) {
        const HANDLE waits[2] = {shared.Wake.Get(), device ? device->Done() : nullptr};
        WaitForMultipleObjects(device ? 2 : 1, waits, FALSE, INFINITE);
        std::vector<TNote> notes;
        bool hush = false;
        {
            const TLocked locked(shared.Lock);
            if (shared.Quit) return;
            hush = std::exchange(shared.Hush, false);
            notes.swap(shared.Notes);
        }
        if (hush) mixer.Hush();
        const ULONGLONG now = GetTickCount64();
        if (!device && !notes.empty()) {
            if (!refused || now - refusedAt >= RetryAfter) {
                device = TWaveDevice::Open(winmm);
                refused = !device;
                refusedAt = now;
                schedule.Restart();
            }
            // Played now or never: a late sound would tell of the wrong moment.
            if (!device) continue;
        }
        if (!device) continue;
        for (const TNote& note : notes)
            if (const auto& samples = sounds[static_cast<size_t>(note.Sound)])
                mixer.Start(note.Sound, *samples, schedule.SampleOf(note.Time, mixer.Position()));
        if (mixer.Playing()) lastHeard = now;
        if (!device->Feed(mixer) || (!mixer.Playing() && now - lastHeard >= Linger)) {
            device.reset();
            mixer.Hush();
        }
    }
}

DWORD WINAPI SpeakerThread(void* parameter) {
    const std::unique_ptr<std::shared_ptr<TSpeaker::TShared>> shared(
        static_cast<std::shared_ptr<TSpeaker::TShared>*>(parameter));
    Run(**shared);
    return 0;
}

} // namespace

bool TSpeaker::Started() {
    if (FThread.Valid()) return true;
    if (FBroken) return false;
    FBroken = true; // until the thread runs
    auto shared = std::make_shared<TShared>();
    shared->Module = FModule;
    shared->Wake.Reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!shared->Wake.Valid()) return false;
    auto* handed = new std::shared_ptr<TShared>(shared);
    FThread.Reset(CreateThread(nullptr, 0, SpeakerThread, handed, 0, nullptr));
    if (!FThread.Valid()) {
        delete handed;
        return false;
    }
    // The mixing is a moment's work; done promptly it keeps the sound free of gaps.
    SetThreadPriority(FThread.Get(), THREAD_PRIORITY_ABOVE_NORMAL);
    FShared = std::move(shared);
    FBroken = false;
    return true;
}

void TSpeaker::Play(TSound sound) {
    if (!Started()) return;
    {
        const TLocked locked(FShared->Lock);
        auto& notes = FShared->Notes;
        if (notes.size() >= MostNotes) notes.erase(notes.begin());
        notes.push_back({sound, Now()});
    }
    SetEvent(FShared->Wake.Get());
}

void TSpeaker::Hush() {
    if (!FThread.Valid()) return; // nothing was ever played
    {
        const TLocked locked(FShared->Lock);
        FShared->Notes.clear();
        FShared->Hush = true;
    }
    SetEvent(FShared->Wake.Get());
}

TSpeaker::~TSpeaker() {
    if (!FThread.Valid()) return;
    {
        const TLocked locked(FShared->Lock);
        FShared->Quit = true;
    }
    SetEvent(FShared->Wake.Get());
    WaitForSingleObject(FThread.Get(), EndWait);
}
