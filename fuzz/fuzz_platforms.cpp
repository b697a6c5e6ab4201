// Fuzzes the readers of the platforms' templates: the input is read as a
// cooked actor template (the binary serializer, the persistent-data pass)
// with the game's component templates and events, as the template database
// reads the state platform (its six events by class), the platform chain,
// the spiky platform, the seesaw and the pushed object. A template that
// reads is written, read back whole and written again: both writes must be
// the same bytes. A read that fails says why.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/actors/Actor_Template.h"
#include "engine/events/ActorEvents.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFuzzSupport.h"
#include "game/demo/DemoPlatforms.h"
#include "game/platforms/Bor_BasculePlatformComponent.h"
#include "game/platforms/Bor_PlatformAIComponent.h"
#include "game/platforms/Bor_PlatformChainAIComponent.h"
#include "game/platforms/Bor_PushedAIComponent.h"
#include "game/platforms/Bor_SpikyPlatformAIComponent.h"
#include "gameplay/sequence/TweenInstructionFactory.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/sections/platforms/DemoPlatformsData.h"

using namespace ZOK;

namespace {

const Path& templatePath() {
    static const Path path("world/fuzz/platform.act");
    return path;
}

ReadFailureCause readCause(const std::vector<u8>& bytes) {
    return zokfuzz::actortemplate::readCause(templatePath(), bytes);
}

// A state platform closed over a gap, opened by a switch's trigger events
// (activate and open on the enter event, nothing on the exit).
Bor_PlatformAIComponent_Template* switchPlatform() {
    Bor_PlatformAIComponent_Template* t = Bor_PlatformAIComponent_Template::CreateNewObjectStatic();
    typedef Bor_PlatformAIComponent_Template T;
    for (T::EventSlot slot : {T::Event_Activate, T::Event_Open}) {
        EventTrigger* e = EventTrigger::CreateNewObjectStatic();
        e->m_activated = 1;
        t->setEvent(slot, e);
    }
    EventGeneric* close = EventGeneric::CreateNewObjectStatic();
    close->m_id = StringID("close_gap");
    t->setEvent(T::Event_Close, close);
    t->m_openAnim = StringID("platform_open");
    t->m_closeAnim = StringID("platform_close");
    t->m_openIdleAnim = StringID("platform_open_idle");
    t->m_closedIdleAnim = StringID("platform_closed_idle");
    t->m_reactsToHits = 1;
    return t;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zokfuzz::setUpGameFactories();
    // The tween sets' instructions (the demo's spiky platform has them), as
    // the program's game interface makes them.
    TweenInstructionFactory_Template::get().init();
    TweenInstructionFactory::get().init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    zokfuzz::actortemplate::roundTrip(templatePath(), data, size);
    return 0;
}

// The platforms as our writer makes them; a state platform whose event
// names a class no factory makes; a seesaw cut short; the demo's spiky
// platform.
int ZokFuzzWriteSeeds(const char* dir) {
    LLVMFuzzerInitialize(nullptr, nullptr);
    int failures = 0;
    Bor_BasculePlatformComponent_Template* seesaw = Bor_BasculePlatformComponent_Template::CreateNewObjectStatic();
    seesaw->m_maxTilt = Angle(0.35f);
    Bor_PushedAIComponent_Template* crate = Bor_PushedAIComponent_Template::CreateNewObjectStatic();
    crate->m_maxSpeed = 2.f;
    const struct {
        const char* name;
        TemplateActorComponent* component;
    } seeds[] = {
        {"state_platform.act", switchPlatform()},
        {"platform_chain.act", Bor_PlatformChainAIComponent_Template::CreateNewObjectStatic()},
        {"spiky_platform.act", Bor_SpikyPlatformAIComponent_Template::CreateNewObjectStatic()},
        {"seesaw.act", seesaw},
        {"crate.act", crate},
    };
    std::vector<u8> state, seesawBytes;
    for (const auto& seed : seeds) {
        const std::vector<u8> bytes = demorecords::templateBytes({seed.component});
        zokfuzz::check(readCause(bytes) == ReadFailureCause::None, "a platform's template reads");
        failures += !zokfuzz::writeSeed(dir, seed.name, bytes);
        if (std::string(seed.name) == "state_platform.act")
            state = bytes;
        if (std::string(seed.name) == "seesaw.act")
            seesawBytes = bytes;
    }
    std::vector<u8> unknown = state;
    zokfuzz::check(zokfuzz::renameClass(unknown, EventGeneric::GetClassCRCStatic()), "the platform names its event");
    failures += !zokfuzz::writeSeed(dir, "state_platform_unknown_event", unknown);
    zokfuzz::check(readCause(unknown) == ReadFailureCause::UnknownClass,
                   "a platform whose event is of an unknown class fails as an unknown class");
    const std::vector<u8> cut(seesawBytes.begin(), seesawBytes.begin() + long(seesawBytes.size() - 3));
    failures += !zokfuzz::writeSeed(dir, "seesaw_truncated", cut);
    zokfuzz::check(readCause(cut) != ReadFailureCause::None, "a truncated seesaw fails with a cause");
    // The demo's spiky platform as demo_data --platforms writes it: its
    // look, its polylines, its tween sets and the platform.
    bool demoSpiky = false;
    for (const demoplatforms::File& file : demoplatforms::files()) {
        if (std::string(file.path) != demo::SpikyTemplatePath)
            continue;
        demoSpiky = true;
        zokfuzz::check(readCause(file.bytes) == ReadFailureCause::None, "the demo's spiky platform reads");
        failures += !zokfuzz::writeSeed(dir, "spiky_platform_demo.act", file.bytes);
    }
    zokfuzz::check(demoSpiky, "the demo's spiky platform is written");
    return failures;
}
