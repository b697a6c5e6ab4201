// The actor's own particle emitter: the start and stop switches, the
// frequency and count inputs, the box through the actor's scale, the death
// with particles left, re-initialisation by a sequence, and its record.
#include "engine/display/ParticleGeneratorComponent.h"

#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/display/ParticleInputs.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/SequenceEvents.h"
#include "tests/engine/display/ParticleComponentTestSupport.h"

namespace particlecomptest {

// Drives one ParticleGeneratorComponent, bound to the fixture's actor and template, and reads the
// outcome from the generator it owns: emitted count, clock, active particles and parameters. A
// test edits m_tpl first and then calls make(), which hands the template over and loads the
// component. Events and inputs sent afterwards set switches and values that the following Update
// calls apply, except the sequence activation, which acts inside onEvent. The last test needs no
// component and round-trips the template's binary record.
class ParticleGeneratorComponentTest : public ParticleComponentTest {
protected:
    // The period is 0.25 s, so each Update(0.25f) below spans one period. The count of 0xFFFFFFFF
    // matters as well: a generator with a finite count emits it in full and ignores its stop
    // switch.
    ParticleGeneratorComponentTest() { shapeParams(m_tpl.m_generatorTemplate.m_params, 0.25f, 0xFFFFFFFFu); }
    // The actor and the template are set before onActorLoaded, and the texture goes into the
    // generator's own parameters after it. The component is given the addresses of fixture
    // members, so it must die before the fixture does; a local in the test body does.
    std::unique_ptr<ParticleGeneratorComponent> make() {
        auto c = std::make_unique<ParticleGeneratorComponent>();
        c->setActor(&m_actor);
        c->setTemplate(&m_tpl);
        c->onActorLoaded(Pickable::HotReload_None);
        c->getGenerator().getParameters().m_texture = ResourceID(&m_texture);
        return c;
    }
    ParticleGeneratorComponent_Template m_tpl;
};

TEST_F(ParticleGeneratorComponentTest, TriggersStartAndStopAWaitingEmitter) {
    m_tpl.m_startEmitting = 0;
    auto c = make();
    EXPECT_EQ(c->getStopEmitting(), 1);
    // Four periods pass, so a count of 0 comes from the switch and not from a lack of time.
    for (int i = 0; i < 4; ++i)
        c->Update(0.25f);
    EXPECT_EQ(c->getGenerator().getEmittedCount(), 0u) << "waits for a trigger";
    EventTrigger on;
    on.m_activated = 1;
    c->onEvent(&on);
    for (int i = 0; i < 4; ++i)
        c->Update(0.25f);
    const u32 emitted = c->getGenerator().getEmittedCount();
    EXPECT_GT(emitted, 0u);
    // A default-constructed EventTrigger serves as the deactivation; m_activated is set only on
    // the other event.
    EventTrigger off;
    c->onEvent(&off);
    for (int i = 0; i < 4; ++i)
        c->Update(0.25f);
    EXPECT_EQ(c->getGenerator().getEmittedCount(), emitted) << "a deactivation stops it again";
}

TEST_F(ParticleGeneratorComponentTest, FrequencyInputZeroFreezesAndHidesAndNoInputKeepsThePeriod) {
    {
        auto c = make();
        // The base frequency is the inverse of the period: 1 / 0.25 = 4 per second.
        EXPECT_FLOAT_EQ(c->getBaseFrequency(), 4.f);
        for (int i = 0; i < 3; ++i)
            c->Update(0.25f);
        EXPECT_FLOAT_EQ(c->getGenerator().getParameters().m_emitPeriod, 0.25f) << "no input: the template's period";
    }
    m_tpl.m_inputs.push_back(InputDesc(StringID("rate"), InputType_F32));
    // Maps the input range 0..1 onto 0..10 particles per second, so an input of 1 gives 10 and a
    // period of 1 / 10 = 0.1 s.
    m_tpl.m_frequencyInput = namedInput("rate", 1.f, 0.f, 10.f);
    auto c = make();
    sendFloatInput(*c, "rate", 1.f);
    for (int i = 0; i < 4; ++i)
        c->Update(0.25f);
    EXPECT_FLOAT_EQ(c->getGenerator().getParameters().m_emitPeriod, 0.1f);
    const f32 time = c->getGenerator().getTime();
    const u32 emitted = c->getGenerator().getEmittedCount();
    ASSERT_GT(emitted, 0u);
    sendFloatInput(*c, "rate", 0.f);
    c->Update(0.25f);
    c->Update(0.25f);
    // A frequency of 0 has no finite period and is stored as 0. Elsewhere a period of 0 fills
    // every free slot at once, so the unchanged count below shows that the generator is really
    // frozen.
    EXPECT_EQ(c->getGenerator().getParameters().m_emitPeriod, 0.f);
    EXPECT_EQ(c->getGenerator().getTime(), time) << "frozen: the generator's clock stops";
    EXPECT_EQ(c->getGenerator().getEmittedCount(), emitted);
    m_gfx.draws.clear();
    m_gfx.calls.clear();
    c->Draw();
    EXPECT_EQ(m_gfx.getMainZList().getCount(), 0u) << "nothing drawn";
}

TEST_F(ParticleGeneratorComponentTest, InputEventsReachOnlyTheFirstOfANameAndCountsAreClamped) {
    m_tpl.m_inputs.push_back(InputDesc(StringID("n"), InputType_F32));
    m_tpl.m_inputs.push_back(InputDesc(StringID("n"), InputType_F32));
    // The range 0..1 maps onto -100..100, so an input of 0.75 gives -100 + 0.75 x 200 = 50.
    m_tpl.m_emitCountInput = namedInput("n", 1.f, -100.f, 100.f);
    auto c = make();
    sendFloatInput(*c, "n", 0.75f);
    EXPECT_FLOAT_EQ(c->getInputs()[0].getF32(), 0.75f);
    EXPECT_FLOAT_EQ(c->getInputs()[1].getF32(), 0.f);
    c->Update(0.25f);
    EXPECT_EQ(c->getGenerator().getParameters().m_emitCount, 50u);
    sendFloatInput(*c, "n", 0.f); // maps to -100
    c->Update(0.25f);
    EXPECT_EQ(c->getGenerator().getParameters().m_emitCount, 0u) << "a negative count is 0";
    // Fractions are cut, not rounded: 2.9 gives 2. As a float 4294967295 becomes 2^32, one past
    // the largest u32, so it must saturate before the conversion, which C++ leaves undefined
    // outside the target's range.
    struct Case {
        f32 in;
        u32 want;
    } cases[] = {
        {-1.f, 0u}, {0.f, 0u}, {2.9f, 2u}, {4294967295.f, 0xFFFFFFFFu}, {1e30f, 0xFFFFFFFFu}, {__builtin_nanf(""), 0u}};
    for (const Case& k : cases)
        EXPECT_EQ(particleCountFromFloat(k.in), k.want) << k.in;
}

TEST_F(ParticleGeneratorComponentTest, TheBoxFollowsAMirroringScale) {
    m_tpl.m_generatorTemplate.m_params.m_boundingBox = AABB(Vec2d(-1.f, -2.f), Vec2d(3.f, 4.f));
    m_actor.setRawScale(Vec2d(-1.f, 2.f));
    auto c = make();
    c->getGenerator().getParameters().m_boundingBox = AABB(Vec2d(-1.f, -2.f), Vec2d(3.f, 4.f));
    // Shrinks the actor's box to a point first, so a box left from loading cannot satisfy the
    // checks.
    m_actor.setRelativeAABB(AABB(Vec2d(0.f, 0.f)));
    c->Update(0.f); // no frequency change, no emission: the box only
    const AABB& box = m_actor.getRelativeAABB();
    // In x the bounds -1 and 3 become 1 and -3 and must change places to keep min below max; in y
    // they only double, from -2..4 to -4..8.
    EXPECT_EQ(box.getMin(), Vec2d(-3.f, -4.f));
    EXPECT_EQ(box.getMax(), Vec2d(1.f, 8.f));
}

TEST_F(ParticleGeneratorComponentTest, DeathStopsAnUnlimitedEmitterAndKeepsTheActorUntilTheLastParticle) {
    shapeParams(m_tpl.m_generatorTemplate.m_params, 0.25f, 0xFFFFFFFFu, 1.f);
    auto c = make();
    for (int i = 0; i < 4; ++i)
        c->Update(0.25f);
    ASSERT_GT(c->getGenerator().getActiveCount(), 0u);
    EXPECT_TRUE(c->keepAlive());
    EventDie die;
    c->onEvent(&die);
    const u32 emitted = c->getGenerator().getEmittedCount();
    int frames = 0;
    // The limit of 40 frames, 10 s in all, makes the test end and fail if the component never lets
    // its actor go.
    while (c->keepAlive() && frames < 40) {
        c->Update(0.25f);
        ++frames;
    }
    EXPECT_EQ(c->getGenerator().getEmittedCount(), emitted) << "nothing more after the death";
    EXPECT_FALSE(c->keepAlive());
    EXPECT_GT(frames, 0) << "kept alive while particles remained";
}

TEST_F(ParticleGeneratorComponentTest, ASequenceActivationReinitialisesTheGenerator) {
    auto c = make();
    for (int i = 0; i < 4; ++i)
        c->Update(0.25f);
    ASSERT_GT(c->getGenerator().getActiveCount(), 0u);
    EventSequenceActorActivate activate;
    c->onEvent(&activate);
    // No Update runs between the event and this check: the reset is complete when onEvent returns.
    EXPECT_EQ(c->getGenerator().getActiveCount(), 0u) << "every particle gone";
    EXPECT_EQ(c->getGenerator().getFreeSlotCount(), c->getGenerator().getCapacity());
}

TEST_F(ParticleGeneratorComponentTest, TheRecordRoundTripsWithoutTheGraphicFields) {
    EXPECT_EQ(ParticleGeneratorComponent_Template::GetClassCRCStatic(), 0xEF03E2F5u);
    EXPECT_EQ(ParticleGeneratorComponent::GetClassCRCStatic(), 0x60A3B68Bu);
    ParticleGeneratorComponent_Template tpl;
    tpl.m_reservedFloatA = 2.f;
    tpl.m_texturePath = Path("fx/spark.tga");
    tpl.m_startEmitting = 0;
    tpl.m_inputs.push_back(InputDesc(StringID("rate"), InputType_U32));
    tpl.m_frequencyInput = namedInput("rate", 4.f);
    tpl.m_generatorTemplate.m_params.m_emitCount = 12;
    ArchiveMemory out;
    CSerializerObjectBinary writer(&out);
    tpl.Serialize(&writer, ESerializeFlags(0));
    const std::vector<u8> bytes(out.getData(), out.getData() + out.getSize());
    // The generator template's own record comes first.
    ArchiveMemory genOut;
    CSerializerObjectBinary genWriter(&genOut);
    tpl.m_generatorTemplate.Serialize(&genWriter, ESerializeFlags(0));
    ASSERT_GT(bytes.size(), genOut.getSize() + 8);
    // The generator template is written alone and compared with the front of the whole record,
    // which also gives the offset of the next field.
    EXPECT_TRUE(std::equal(genOut.getData(), genOut.getData() + genOut.getSize(), bytes.begin()));
    // The record is big-endian: 2.0f is 40 00 00 00, so its first byte is 0x40.
    EXPECT_EQ(bytes[genOut.getSize()], 0x40) << "then reserved float A, 2.0";

    ParticleGeneratorComponent_Template back;
    ArchiveMemory in(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary reader(&in);
    back.Serialize(&reader, ESerializeFlags(0));
    ASSERT_FALSE(reader.hasFailed());
    // Nothing is left over, so reading takes exactly the fields that writing put out.
    EXPECT_EQ(in.getBytesLeft(), 0u);
    EXPECT_EQ(back.m_reservedFloatA, 2.f);
    EXPECT_EQ(back.m_startEmitting, 0);
    ASSERT_EQ(back.m_inputs.size(), 1u);
    EXPECT_EQ(back.m_inputs[0].getType(), InputType_U32);
    EXPECT_EQ(back.m_frequencyInput.m_inMax, 4.f);
    EXPECT_EQ(back.m_generatorTemplate.m_params.m_emitCount, 12u);
    // Cuts the record at 0, 11, 22 bytes and so on, always short of its full length, so the reader
    // must report a failure at each cut, the empty archive included.
    for (size_t cut = 0; cut < bytes.size(); cut += 11) {
        ParticleGeneratorComponent_Template t;
        ArchiveMemory part(bytes.data(), u32(cut));
        CSerializerObjectBinary r(&part);
        t.Serialize(&r, ESerializeFlags(0));
        EXPECT_TRUE(r.hasFailed()) << cut;
    }
}

} // namespace particlecomptest
