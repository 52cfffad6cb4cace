#pragma once
// One run of the program over a machine's files and registry, as the tests play it: a store
// and a window of its own, on a host of the test's choosing, started as the program starts.
#include "app/GameWindow.h"
#include "machine/Random.h"
#include "store/MemoryStorage.h"
#include "store/Store.h"

template <typename THost> struct TGameRun {
    TGameRun(TMemoryStorage& machine, TRandom& random)
        : Store(machine.System, machine.Files, machine.Registry), Form(Host, random, Store) {
        Form.DoCreate();
    }
    void End() { Form.DoDestroy(); }
    THost Host;
    TStore Store;
    TGameWindow Form;
};
