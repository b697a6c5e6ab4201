// Fuzzes the sub-scene actor reader: the input is one sub-scene actor
// record (the actor, its sub-scene path and flags and, when embedded, the
// whole sub-scene as a polymorphic object, nesting capped), read through the
// binary serializer with the engine object factory, persistent-data pass.
//
// A record that reads is written, read back into another actor (whole,
// without failure) and written again: both writes must be the same bytes.
// Deleting the actor frees the sub-scenes it read.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "fuzz/SceneFuzzSupport.h"

using namespace ZOK;
using namespace zokfuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setUpSceneServices();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    SubSceneActor* actor = SubSceneActor::CreateNewObjectStatic();
    if (readRecord(*actor, data, size)) {
        check(roundTrips<SubSceneActor>(writeRecord(*actor),
                                        "a written sub-scene actor read back writes the same bytes", true),
              "a written sub-scene actor reads back whole");
        // Reading again into the actor reuses its sub-scene.
        readRecord(*actor, data, size);
    }
    delete actor;
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    setUpSceneServices();
    int failures = 0;
    // depth: how deep the seed's embedded scenes go, checked on what reads
    // back (1: the actor's own scene holds no sub-scene).
    auto put = [&](const char* name, SubSceneActor* actor, u32 depth = 0) {
        const std::vector<u8> bytes = writeRecord(*actor);
        if (!roundTrips<SubSceneActor>(bytes, "seed")) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        SubSceneActor* back = SubSceneActor::CreateNewObjectStatic();
        if (readRecord(*back, bytes.data(), bytes.size(), true)) {
            const u32 got = back->getSubScene() ? 1 + subSceneDepth(back->getSubScene()) : 0;
            if (got != depth) {
                std::fprintf(stderr, "seed %s holds scenes %u deep, not %u\n", name, got, depth);
                ++failures;
            }
        }
        delete back;
        if (!writeSeed(dir, name, bytes))
            ++failures;
        destroyWritten(actor);
    };

    put("external", makeExternalSubScene("levels/sub/room.isc"));
    put("embedded", makeEmbeddedSubScene("levels/sub/room.isc"), 1);
    {
        SubSceneActor* a = makeEmbeddedSubScene("levels/outer.isc");
        SubSceneActor* middle = makeEmbeddedSubScene("levels/middle.isc");
        addTo(*middle->getSubScene(), makeEmbeddedSubScene("levels/inner.isc"));
        addTo(*a->getSubScene(), middle);
        a->setZForced(1);
        put("nested", a, 3);
    }
    {
        // Embedded, but without a scene: the invalid class id alone.
        SubSceneActor* a = SubSceneActor::CreateNewObjectStatic();
        a->setEmbedded(1);
        put("embedded_empty", a);
    }
    return failures;
}
