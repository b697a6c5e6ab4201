// Fuzzes the tween readers: the input's first byte picks the record, the
// rest is read through the factories the program reads it with.
//   0  a tween component template as an actor template's component list
//      holds it (its class CRC, then the sets with their polymorphic
//      instructions and start and stop events, and the template's fields),
//      through the component-template factory
//   1  a tween component's instance record as a scene holds it (its class
//      CRC, then phase, start set name and the per-actor sets with their
//      run-time instructions), through the component factory
//   2  an interpreter template (the sets an owner's template embeds)
// A class no factory makes fails the read (its record has no size to skip
// it by); a count beyond the bytes left fails it before anything is made.
// A record that reads must round-trip: written, read back taking every
// byte, written again to the same bytes.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/ActorsManager.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/events/EventActivate.h"
#include "fuzz/FuzzSupport.h"
#include "gameplay/sequence/TweenActions.h"
#include "gameplay/sequence/TweenBallistic.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/sequence/TweenInstructionFactory.h"
#include "gameplay/sequence/TweenInterpreter.h"
#include "gameplay/sequence/TweenTranslations.h"
#include "gameplay/services/GameplayFactoryFiller.h"

using namespace ZOK;

namespace {

enum Mode : u8 { Mode_Template = 0, Mode_Instance = 1, Mode_Interpreter = 2, Mode_Count = 3 };

struct Factories {
    Factories() {
        actors = new ActorsManager();
        GameplayFactoryFiller::fillEventComponents(actors->getEventsFactory());
        GameplayFactoryFiller::fillTemplateComponents(templates);
        GameplayFactoryFiller::fillEngineComponents(components);
        GameplayFactoryFiller::fillGameplayComponents(components);
        TweenInstructionFactory_Template::get().init();
        TweenInstructionFactory::get().init();
    }
    ActorsManager* actors; // kept for the run: the events' factory
    ObjectFactory templates;
    ObjectFactory components;
};

Factories& factories() {
    static Factories s_factories;
    return s_factories;
}

// The record of mode m: a polymorphic member (class CRC, then the object)
// for the two component kinds, the bare record for the interpreter.
struct Record {
    TemplateActorComponent* tpl = nullptr;
    ActorComponent* component = nullptr;
    TweenInterpreter_Template interpreter;
    ~Record() {
        delete tpl;
        delete component;
    }
    void serialize(CSerializerObject& s, Mode mode, ESerializeFlags flags) {
        Factories& f = factories();
        if (mode == Mode_Template)
            s.SerializeObject(nullptr, tpl, &f.templates, flags);
        else if (mode == Mode_Instance)
            s.SerializeObject(nullptr, component, &f.components, flags);
        else
            interpreter.Serialize(&s, flags);
    }
};

std::vector<u8> writeRecord(Record& r, Mode mode) { return zokfuzz::writeModeRecord(r, mode, "a tween record writes"); }

bool readRecord(Record& r, const u8* data, size_t size, bool whole) {
    return zokfuzz::readModeRecord<Record, Mode>(r, data, size, whole, Mode_Count);
}

// The sets as the program loads them, so that what was read also runs.
void exercise(Record& r) {
    if (TweenComponent_Template* tpl = DynamicCast<TweenComponent_Template>(r.tpl)) {
        tpl->onTemplateLoaded();
        for (u32 i = 0; i < tpl->m_sets.size(); ++i) {
            TweenInstructionSet_Template probe;
            for (TweenInstruction_Template* step : tpl->m_sets[i].m_instructions)
                probe.m_instructions.push_back(step);
            probe.onTemplateLoaded();
            TweenInterpreter in;
            in.setSet(&probe);
            in.update(0.3f);
            in.update(100.f);
            probe.m_instructions.clear(); // the template's
        }
    }
    r.interpreter.onTemplateLoaded();
    for (const TweenInstructionSet_Template& set : r.interpreter.m_sets) {
        TweenInterpreter in;
        in.setSet(&set);
        in.update(0.5f);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    factories();
    zokfuzz::fuzzModeRecord<Record, Mode>(data, size, Mode_Count, exercise, "a tween record writes",
                                          "a tween record round-trips");
    return 0;
}

namespace {

TweenTranslationLine_Template* seedLine(f32 x) {
    TweenTranslationLine_Template* l = TweenTranslationLine_Template::CreateNewObjectStatic();
    l->m_move = Vec3d(x, 0.f, 0.f);
    return l;
}

// A template with one set of every kind.
TweenComponent_Template* everyKind() {
    TweenComponent_Template* t = TweenComponent_Template::CreateNewObjectStatic();
    t->m_sets.resize(2);
    TweenComponent_Template::InstructionSet& s = t->m_sets[0];
    s.m_name = StringID("all");
    s.m_iterations = 2;
    s.m_triggable = 1;
    s.m_nextSetName = StringID("rest");
    s.setStartEvent(new EventActivate());
    s.m_instructions.push_back(seedLine(1.f));
    s.m_instructions.push_back(TweenTranslationSine_Template::CreateNewObjectStatic());
    s.m_instructions.push_back(TweenTranslationCircle_Template::CreateNewObjectStatic());
    TweenBallistic_Template* b = TweenBallistic_Template::CreateNewObjectStatic();
    b->m_name = StringID("hop");
    s.m_instructions.push_back(b);
    s.m_instructions.push_back(TweenInstructionWait_Template::CreateNewObjectStatic());
    TweenInstructionEvent_Template* e = TweenInstructionEvent_Template::CreateNewObjectStatic();
    e->setEvent(new EventActivate());
    s.m_instructions.push_back(e);
    TweenInstructionFX_Template* fx = TweenInstructionFX_Template::CreateNewObjectStatic();
    fx->m_name = StringID("fx");
    s.m_instructions.push_back(fx);
    s.m_instructions.push_back(TweenInstructionInput_Template::CreateNewObjectStatic());
    s.m_instructions.push_back(TweenInstructionAnim_Template::CreateNewObjectStatic());
    s.m_instructions.push_back(TweenInstructionFlip_Template::CreateNewObjectStatic());
    s.m_instructions.push_back(TweenInstructionPlaySet_Template::CreateNewObjectStatic());
    s.m_instructions.push_back(TweenTeleport_Template::CreateNewObjectStatic());
    t->m_sets[1].m_name = StringID("rest");
    t->m_inputs.push_back(InputDesc(StringID("in"), InputType_F32));
    return t;
}

// A component with a per-actor set: a ballistic's target and an effect's
// target path.
TweenComponent* instance() {
    TweenComponent* c = TweenComponent::CreateNewObjectStatic();
    c->setPhase(0.25f);
    c->setInstanceStartSetName(StringID("all"));
    c->getInstanceSets().resize(1);
    TweenComponent::InstructionSet& s = c->getInstanceSets()[0];
    s.m_name = StringID("all");
    TweenBallistic* b = TweenBallistic::CreateNewObjectStatic();
    b->setName(StringID("hop"));
    b->m_target = Vec3d(1.f, 2.f, 3.f);
    s.m_instructions.push_back(b);
    TweenInstructionFX* fx = TweenInstructionFX::CreateNewObjectStatic();
    fx->setName(StringID("fx"));
    fx->m_targetPath = ObjectPath("spot");
    s.m_instructions.push_back(fx);
    return c;
}

void putWord(std::vector<u8>& b, u32 v) {
    for (int i = 3; i >= 0; --i)
        b.push_back(u8(v >> (8 * i)));
}

// The bytes of one template set, written by hand from the layout: a line
// of 2 s to (3, 0, 0) and an event instruction sending EventActivate to its
// actor, then the template's fields at their defaults.
std::vector<u8> handMade() {
    const u32 none = 0xFFFFFFFFu, one = 0x3F800000u, two = 0x40000000u, three = 0x40400000u;
    std::vector<u8> b{Mode_Template};
    putWord(b, TweenComponent_Template::GetClassCRCStatic());
    putWord(b, 1);                        // one set
    putWord(b, StringID("hand").getId()); // its name
    putWord(b, 2);                        // two instructions
    putWord(b, TweenTranslationLine_Template::GetClassCRCStatic());
    for (u32 w : {two, none, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, three, 0u, 0u})
        putWord(b, w);
    putWord(b, TweenInstructionEvent_Template::GetClassCRCStatic());
    for (u32 w : {one, none, u32(EventActivate::GetClassCRCStatic()), 0u, 1u, 1u, 0u, 0u, 0u, 0u})
        putWord(b, w);
    // iterations, angle, start and stop events, interruptible, next set,
    // triggable, the input data (name, four bounds, three flags)
    for (u32 w : {0u, 0u, none, none, 1u, none, 0u, none, 0u, one, 0u, one, 0u, 0u, 0u})
        putWord(b, w);
    // sync, metronome, phase, start mode, start set, the apply flags, inputs
    for (u32 w : {0u, 0u, 0u, 0u, none, 1u, 1u, 1u, 0u})
        putWord(b, w);
    return b;
}

} // namespace

int ZokFuzzWriteSeeds(const char* dir) {
    factories();
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes, bool reads) {
        Record back;
        if (readRecord(back, bytes.data(), bytes.size(), true) != reads) {
            std::fprintf(stderr, "seed %s does not read %s\n", name, reads ? "back" : "as refused");
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        Record r;
        r.tpl = everyKind();
        put("every_kind", writeRecord(r, Mode_Template), true);
        // The set count of a record too short to hold it.
        std::vector<u8> bytes = writeRecord(r, Mode_Template);
        std::vector<u8> huge(bytes.begin(), bytes.begin() + 5);
        putWord(huge, 0x10000000u);
        put("huge_set_count", huge, false);
        // The first set's instruction count beyond the bytes left: after the
        // mode, the class CRC, the set count and the set's name.
        std::vector<u8> counted = bytes;
        counted[13] = 0x70;
        put("huge_instruction_count", counted, false);
        // An unknown class in place of the first instruction.
        std::vector<u8> unknown = bytes;
        unknown[17] ^= 0x5A;
        put("unknown_class", unknown, false);
    }
    {
        Record r;
        r.component = instance();
        put("instance", writeRecord(r, Mode_Instance), true);
    }
    {
        Record r;
        r.interpreter.m_sets.resize(1);
        r.interpreter.m_sets[0].m_name = StringID("node");
        r.interpreter.m_sets[0].m_instructions.push_back(seedLine(2.f));
        r.interpreter.m_sets[0].m_instructions.push_back(TweenInstructionWait_Template::CreateNewObjectStatic());
        put("interpreter", writeRecord(r, Mode_Interpreter), true);
    }
    put("hand_made", handMade(), true);
    return failures;
}
