// Fuzzes the scene reader: the input is a cooked scene file, read into a
// new scene through the binary serializer with the engine object factory
// (friezes, actors with their components, sub-scene actors with embedded
// scenes), the persistent-data pass, as the scene file reader does.
//
// A scene that reads is written, read back into another scene (whole,
// without failure) and written again: both writes must be the same bytes.
// Deleting the scene frees everything it read.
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
    Scene* scene = Scene::CreateNewObjectStatic();
    if (readRecord(*scene, data, size))
        check(roundTrips<Scene>(writeRecord(*scene), "a written scene read back writes the same bytes", true),
              "a written scene reads back whole");
    delete scene;
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    setUpSceneServices();
    int failures = 0;
    // depth and holders: how deep the seed's sub-scenes go and how many
    // sub-scene actors its top scene holds, checked on what reads back.
    auto put = [&](const char* name, Scene* scene, u32 depth = 0, u32 holders = 0) {
        const std::vector<u8> bytes = writeRecord(*scene);
        if (!roundTrips<Scene>(bytes, "seed")) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        Scene* back = Scene::CreateNewObjectStatic();
        if (readRecord(*back, bytes.data(), bytes.size(), true) &&
            (subSceneDepth(back) != depth || subSceneActorCount(back) != holders)) {
            std::fprintf(stderr, "seed %s holds sub-scenes %u deep in %u actors, not %u in %u\n", name,
                         subSceneDepth(back), subSceneActorCount(back), depth, holders);
            ++failures;
        }
        delete back;
        if (!writeSeed(dir, name, bytes))
            ++failures;
        destroyWritten(scene);
    };

    put("empty", Scene::CreateNewObjectStatic());
    {
        Scene* s = Scene::CreateNewObjectStatic();
        addTo(*s, makeFrieze());
        addTo(*s, makeActor("actors/enemy/spider.act", 1));
        addTo(*s, makeActor("actors/props/crate.act", 2));
        put("content", s);
    }
    {
        // A frieze without points between two actors: the reads after it
        // depend on the frieze's record taking exactly what was written.
        Scene* s = Scene::CreateNewObjectStatic();
        addTo(*s, makeActor("actors/a.act", 5));
        addTo(*s, Frise::CreateNewObjectStatic());
        addTo(*s, makeActor("actors/b.act", 6));
        put("frieze_without_points", s);
    }
    {
        // A looped frieze: its last point repeats the first.
        Scene* s = Scene::CreateNewObjectStatic();
        Frise* looped = makeFrieze();
        looped->getPointsList().setLoop(1);
        looped->getPointsList().checkLoop();
        addTo(*s, looped);
        put("frieze_looped", s);
    }
    {
        Scene* s = Scene::CreateNewObjectStatic();
        addTo(*s, makeActor("actors/hero.act", 4));
        addTo(*s, makeEmbeddedSubScene("levels/sub/room.isc"));
        addTo(*s, makeExternalSubScene("levels/sub/other.isc"));
        put("subscenes", s, 1, 2);
    }
    {
        // Sub-scenes three levels deep, the innermost beside an external one.
        Scene* s = Scene::CreateNewObjectStatic();
        SubSceneActor* outer = makeEmbeddedSubScene("levels/outer.isc");
        SubSceneActor* middle = makeEmbeddedSubScene("levels/middle.isc");
        addTo(*middle->getSubScene(), makeEmbeddedSubScene("levels/inner.isc"));
        addTo(*middle->getSubScene(), makeExternalSubScene("levels/side.isc"));
        addTo(*outer->getSubScene(), middle);
        addTo(*s, outer);
        put("nested", s, 3, 1);
    }
    {
        // Colour records, default and set, beside an empty component.
        Scene* s = Scene::CreateNewObjectStatic();
        Actor* plain = makeActor("actors/colour_default.act", 7);
        plain->addComponent(colorComputerComponent::CreateNewObjectStatic());
        plain->addComponent(DummyComponent::CreateNewObjectStatic());
        addTo(*s, plain);
        Actor* set = makeActor("actors/colour_set.act", 8);
        colorComputerComponent* c = colorComputerComponent::CreateNewObjectStatic();
        c->m_firstValue = 0.5f;
        c->m_secondValue = 30.f;
        c->m_firstColor = Color(0.25f, 0.5f, 0.75f, 1.f);
        c->m_secondColor = Color(0.f, 0.f, 0.f, 0.5f);
        c->m_mode = 2;
        set->addComponent(c);
        addTo(*s, set);
        put("colour_components", s);
    }
    return failures;
}
