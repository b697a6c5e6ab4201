// The effect bank: named effects started in at most 21 instances on pooled
// generators, their delays, stops and clears, placement on the actor, its
// base, a bone or an explicit position, the input-driven parameters, the
// feedback descriptors, the passes it draws in, and its record.
#include "engine/display/FxBankComponent.h"

#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/feedback/FeedbackFXManager.h"
#include "tests/engine/display/ParticleComponentTestSupport.h"

namespace particlecomptest {

// Drives an effect bank by hand and reads the outcome from its instances and their pooled
// generators. Where named effects are played, addFx fills the shared template first, since make()
// hands that template to a new component and loads it at once; play() then starts an effect and
// returns the slot index through which later calls reach it. Time passes only in the Update calls
// a test makes, so delays and lifetimes can be counted in steps. The component is a local of the
// test body and so is destroyed before the fixture's template it points to.
class FxBankTest : public ParticleComponentTest {
protected:
    // A descriptor of that name, emitting count particles every period.
    FxDescriptor_Template* addFx(const char* name, f32 period = 0.25f, u32 count = 0xFFFFFFFFu, f32 life = 100.f) {
        // The default count 0xFFFFFFFF means no limit, and the default life of 100 s outlasts the
        // time these tests step through, so an effect runs out by itself only where a test passes
        // its own count and life.
        FxDescriptor_Template* d = new FxDescriptor_Template(StringID(name));
        shapeParams(d->m_generatorTemplate.m_params, period, count, life);
        // The list and the caller share this pointer, so a test can go on changing the descriptor
        // after the call. The order of the addFx calls is the index order in m_descriptors.
        m_tpl.m_descriptors.push_back(d);
        return d;
    }
    std::unique_ptr<FxBankComponent> make() {
        auto c = std::make_unique<FxBankComponent>();
        // Actor and template are set before onActorLoaded, so that both are in place when the
        // component loads.
        c->setActor(&m_actor);
        c->setTemplate(&m_tpl);
        c->onActorLoaded(Pickable::HotReload_None);
        return c;
    }
    // Starts an effect and gives its generator the test's texture.
    u32 play(FxBankComponent& c, const char* name, u32 bone = FxInstance::NoBone, int orient = 0, f32 timeScale = 1.f) {
        const u32 i = c.playFx(StringID(name), bone, orient, 0, 0, 0, timeScale, nullptr);
        // A start that yields no generator has nothing to texture; the index still goes back to
        // the caller, who can check it.
        if (ZOK_ParticleGenerator* g = c.getParticleGenerator(i))
            g->getParameters().m_texture = ResourceID(&m_texture);
        return i;
    }
    FxBankComponent_Template m_tpl;
};

// Plays one name until the slots run out, so the returned index itself shows the allocation: 0 to
// 20 in order, then InvalidIndex, then 7 once that slot alone is free.
TEST_F(FxBankTest, NamesSlotsAndThePool) {
    FxDescriptor_Template* first = addFx("dust");
    addFx("dust");
    auto c = make();
    EXPECT_EQ(c->getDescriptorCount(), 2u);
    EXPECT_EQ(c->playFx(StringID("smoke")), FxBankComponent::InvalidIndex) << "a name the bank does not hold";
    const u32 i = play(*c, "dust");
    ASSERT_EQ(i, 0u);
    EXPECT_EQ(c->getParticleGenerator(i)->getTemplate(), &first->m_generatorTemplate) << "the first of a name";
    EXPECT_EQ(c->getInstanceName(i), StringID("dust"));
    EXPECT_EQ(poolInUse(), 1u);
    // Slot 0 is already taken, so k starts at 1 and the loop makes 20 more starts, which fills the
    // bank to 21.
    for (u32 k = 1; k < FxBankComponent::MaxInstances; ++k)
        EXPECT_EQ(play(*c, "dust"), k);
    EXPECT_EQ(c->playFx(StringID("dust")), FxBankComponent::InvalidIndex) << "the 22nd is refused";
    EXPECT_EQ(c->getInstances().size(), 21u);
    c->clearInstance(7);
    EXPECT_EQ(c->getParticleGenerator(7), nullptr);
    EXPECT_EQ(play(*c, "dust"), 7u) << "the cleared slot is reused";
    EXPECT_TRUE(c->keepAlive());
    // Out-of-range indices are ignored everywhere.
    c->stopFx(99);
    c->setFXPos(99, Vec3d());
    c->setFXAngle(99, 1.f);
    c->attachToBone(99, 1);
    c->clearInstance(99);
    EXPECT_FALSE(c->isPlaying(99));
    EXPECT_EQ(c->getInstanceName(99), StringID());
    c->clear();
    EXPECT_FALSE(c->keepAlive());
    EXPECT_EQ(poolInUse(), 0u) << "every generator given back";
    // The in-use count is 0 before this flush; freed indexes are counted separately, and that
    // count has to be 0 after it.
    flush3();
    EXPECT_EQ(ZOK_ParticleGenerator::getIndexesToFreeCount(), 0u);
}

// Equal bounds make the random delay exactly 0.5, and steps of 0.25 are exact in binary, so the
// remaining delay can be compared with 0 without a tolerance.
TEST_F(FxBankTest, ARandomDelayHoldsTheEffectBack) {
    FxDescriptor_Template* d = addFx("late", 0.1f);
    d->m_delayMin = 0.5f;
    d->m_delayMax = 0.5f;
    auto c = make();
    const u32 i = play(*c, "late");
    EXPECT_EQ(c->getInstances()[i].m_delay, 0.5f);
    c->Update(0.25f);
    c->Update(0.25f);
    // The second step uses up the rest of the delay and still emits nothing. The generator's own
    // time starts with the third step, whose 0.25 s spans the 0.1 s emit period.
    EXPECT_EQ(c->getParticleGenerator(i)->getEmittedCount(), 0u) << "nothing for half a second";
    // A delayed effect counts as playing, so a caller that polls isPlaying does not take it for
    // finished before its first particle.
    EXPECT_TRUE(c->isPlaying(i));
    EXPECT_EQ(c->getInstances()[i].m_delay, 0.f);
    c->Update(0.25f);
    EXPECT_GT(c->getParticleGenerator(i)->getEmittedCount(), 0u) << "then it starts";
}

// Separates being finished from being freed: without a stopFx the slot keeps its generator even
// when the effect has run out, and after one the release comes from a later Update, not from
// stopFx itself.
TEST_F(FxBankTest, StopsAndTheEndOfAFiniteEffect) {
    addFx("five", 0.05f, 5, 0.5f);
    addFx("manual", 0.05f, 0xFFFFFFFFu);
    // Index 1 is "manual" because it was added second. The mode is set in the template before
    // play() starts a generator from it.
    m_tpl.m_descriptors[1]->m_generatorTemplate.m_params.m_updateMode = 2;
    addFx("ten", 0.05f, 10, 0.5f);
    auto c = make();
    {
        SCOPED_TRACE("a count of 5 dies out and waits for stopFx");
        const u32 i = play(*c, "five");
        // Eight steps of 0.25 make 2 s, well past the 5 x 0.05 s of emission plus the 0.5 s a
        // particle lives.
        for (int k = 0; k < 8; ++k)
            c->Update(0.25f);
        EXPECT_EQ(c->getParticleGenerator(i)->getEmittedCount(), 5u);
        EXPECT_EQ(c->getParticleGenerator(i)->getActiveCount(), 0u);
        EXPECT_FALSE(c->isPlaying(i));
        EXPECT_NE(c->getParticleGenerator(i), nullptr) << "not freed while playing";
        c->stopFx(i);
        c->Update(0.25f);
        EXPECT_EQ(c->getParticleGenerator(i), nullptr);
    }
    {
        SCOPED_TRACE("a manual generator goes at the next update");
        const u32 i = play(*c, "manual");
        // These three particles have the default life of 100 s, so a release one step after the
        // stop shows that a manual generator does not wait for its particles to die.
        c->getParticleGenerator(i)->spawnNParticle(3, 0.f);
        c->stopFx(i);
        c->Update(0.25f);
        EXPECT_EQ(c->getParticleGenerator(i), nullptr);
    }
    {
        SCOPED_TRACE("a stop does not cut a finite count short");
        const u32 i = play(*c, "ten");
        c->Update(0.125f);
        // One step of 0.125 s at a period of 0.05 s leaves the count short of 10. The assert below
        // makes sure that the stop lands in the middle of the emission; otherwise the case would
        // prove nothing.
        const u32 early = c->getParticleGenerator(i)->getEmittedCount();
        ASSERT_LT(early, 10u);
        c->stopFx(i);
        EXPECT_EQ(c->getInstances()[i].m_state, FxInstance::State_Stopping);
        u32 last = early;
        for (int k = 0; k < 20 && c->getParticleGenerator(i); ++k) {
            // The count is read before the Update, because the Update that ends the effect also
            // takes the generator away. The cap of 20 steps, 5 s in all, keeps the loop finite if
            // the generator is not released.
            last = c->getParticleGenerator(i)->getEmittedCount();
            c->Update(0.25f);
        }
        EXPECT_EQ(last, 10u);
        EXPECT_EQ(c->getParticleGenerator(i), nullptr) << "cleared once no longer playing";
    }
    flush3();
    EXPECT_EQ(poolInUse(), 0u);
}

// Update is not called in this test, so whatever the events and the deactivation change has to
// happen within those calls themselves.
TEST_F(FxBankTest, TimeScaleDeathResetAndInactivity) {
    addFx("dust");
    auto c = make();
    struct Case {
        f32 scale, want;
    } cases[] = {{-1.f, 1.f}, {2.f, 2.f}, {0.f, 0.f}};
    // A negative scale gives 1, while 0 is passed on as 0, so the two must not be folded into one
    // "not given" check.
    for (const Case& k : cases) {
        const u32 i = play(*c, "dust", FxInstance::NoBone, 0, k.scale);
        EXPECT_EQ(c->getParticleGenerator(i)->getParameters().m_phaseTimeScale, k.want) << k.scale;
    }
    EventDie die;
    c->onEvent(&die);
    // The three effects started above still hold their slots: the death event only marks them as
    // stopping, where the reset below drops them at once.
    for (const FxInstance& in : c->getInstances())
        EXPECT_EQ(in.m_state, FxInstance::State_Stopping);
    EventReset reset;
    c->onEvent(&reset);
    EXPECT_FALSE(c->keepAlive());
    // The first pass leaves the effect playing and the second has it stopping, so deactivation is
    // seen to clear both states.
    for (int state = 1; state <= 2; ++state) {
        const u32 i = play(*c, "dust");
        if (state == 2)
            c->stopFx(i);
        c->onBecomeInactive();
        EXPECT_FALSE(c->keepAlive()) << state;
    }
    EXPECT_EQ(poolInUse(), 0u);
}

// The bone at (2, 3) and the actor at (10, 20) share no coordinate, so the position read back
// tells which source was used. The z is the actor's 4 throughout.
TEST_F(FxBankTest, PlacementOnBonesPositionsAndTheActor) {
    FxDescriptor_Template* d = addFx("dust");
    // The angle as placed, before the parameters mirror it for a flip.
    d->m_generatorTemplate.m_params.m_flipAngle = 0;
    AnimSkeleton skeleton;
    skeleton.addBone(StringID("root"));
    AnimLightComponent* light = new AnimLightComponent();
    m_actor.addComponent(light);
    light->setActor(&m_actor);
    m_actor.setFlag(Pickable::Flag_PhysicalReady, true);
    // The skeleton is set before the pose is written by hand, as entry 0 of the bones has to exist
    // by then.
    light->setSkeleton(&skeleton);
    light->setLoaded(1);
    light->getBones()[0].m_pos = Vec2d(2.f, 3.f);
    light->getBones()[0].m_posEnd = Vec2d(2.f, 1.f); // straight down
    // The actor's 0.3 rad is absent from the angles expected in the bone cases: there the bone's
    // direction replaces the actor's angle instead of adding to it.
    m_actor.place(Vec3d(10.f, 20.f, 4.f), 0.3f);
    auto c = make();
    struct Case {
        const char* name;
        int flipped;
        f32 offset;
        f32 angle;
    } cases[] = {
        {"down", 0, 0.f, -MTH_PIBY2},
        {"down, flipped", 1, 0.f, -MTH_PIBY2},
        {"down with an offset", 0, 0.1f, -MTH_PIBY2 - 0.1f},
        {"down, flipped, with an offset", 1, 0.1f, -MTH_PIBY2 + 0.1f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The offset is picked up when an effect starts, so it may change after make(). Unflipped
        // it is subtracted, -1.5708 - 0.1 = -1.6708; flipped it is added, which gives -1.4708.
        d->m_angleOffset = k.offset;
        m_actor.setFlip(k.flipped);
        // playFx places the effect itself, so position and angle can be read back here without an
        // Update.
        const u32 i = play(*c, "dust", 0, 1);
        const ParticleGeneratorParameters& p = c->getParticleGenerator(i)->getParameters();
        EXPECT_NEAR(p.m_angle.ToRadians(), k.angle, 1e-5f);
        EXPECT_EQ(p.m_position, Vec3d(2.f, 3.f, 4.f)) << "the bone's start at the actor's z";
        c->clearInstance(i);
    }
    m_actor.setFlip(0);
    d->m_angleOffset = 0.f;
    {
        SCOPED_TRACE("a bone the pose does not have: the actor's position");
        const u32 i = play(*c, "dust", 5, 1);
        EXPECT_EQ(c->getParticleGenerator(i)->getParameters().m_position, Vec3d(10.f, 20.f, 4.f));
        c->clearInstance(i);
    }
    {
        SCOPED_TRACE("an explicit position keeps the actor's z");
        const u32 i = play(*c, "dust");
        c->setFXPos(i, Vec3d(-1.f, -2.f, 99.f));
        // A step of 0 applies the new placement without moving the effect on in time.
        c->Update(0.f);
        EXPECT_EQ(c->getParticleGenerator(i)->getParameters().m_position, Vec3d(-1.f, -2.f, 4.f));
        c->setFXAngle(i, 0.5f);
        c->Update(0.f);
        EXPECT_NEAR(c->getParticleGenerator(i)->getParameters().m_angle.ToRadians(), 0.8f, 1e-5f)
            << "the extra angle on the actor's";
        // Attaching to a bone takes over from the explicit position set earlier; the older
        // setFXPos no longer counts.
        c->attachToBone(i, 0);
        c->Update(0.f);
        EXPECT_EQ(c->getParticleGenerator(i)->getParameters().m_position, Vec3d(2.f, 3.f, 4.f));
    }
}

TEST_F(FxBankTest, InputsDriveTheParameters) {
    FxDescriptor_Template* d = addFx("spin");
    m_tpl.m_inputs.push_back(InputDesc(StringID("turn"), InputType_F32));
    m_tpl.m_inputs.push_back(InputDesc(StringID("n"), InputType_F32));
    // The input's 0 to 1 is mapped onto 0 to 360 degrees, so 0.5 gives 180 degrees, read back as
    // pi radians.
    d->m_angularSpeedInput = namedInput("turn", 1.f, 0.f, 360.f);
    // This range leaves a u32 at both ends: input 0 maps to -10 and is held at 0, input 1 maps to
    // 1e12, above 4294967295, and is held at 0xFFFFFFFF.
    d->m_emitCountInput = namedInput("n", 1.f, -10.f, 1e12f);
    auto c = make();
    const u32 i = play(*c, "spin");
    // A reference into the running generator, so the checks below see what later Updates write.
    const ParticleGeneratorParameters& p = c->getParticleGenerator(i)->getParameters();
    struct Case {
        f32 in, turns;
    } cases[] = {{0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.5f, 0.5f}};
    // Going back to 0 after 1 shows that the speed is worked out anew from the input and does not
    // add up over the steps.
    for (const Case& k : cases) {
        sendFloatInput(*c, "turn", k.in);
        c->Update(0.1f);
        EXPECT_NEAR(p.m_angularSpeed.ToRadians(), k.turns * 2.f * MTH_PI, 1e-4f) << k.in;
    }
    sendFloatInput(*c, "n", 0.f);
    c->Update(0.1f);
    EXPECT_EQ(p.m_emitCount, 0u) << "a negative count is 0";
    sendFloatInput(*c, "n", 1.f);
    c->Update(0.1f);
    EXPECT_EQ(p.m_emitCount, 0xFFFFFFFFu) << "a huge count is the unlimited one";
}

TEST_F(FxBankTest, FeedbackDescriptorsAreBorrowedOncePerNameAndGivenBack) {
    FeedbackFXManager feedback;
    // Manager and descriptor are declared before the component and so outlive it. The generators
    // point into custom itself, not into a copy, as the template address checked below shows.
    FxDescriptor_Template custom(StringID("hit"));
    shapeParams(custom.m_generatorTemplate.m_params, 0.25f, 3);
    auto c = make();
    const u32 a = c->playFx(StringID("hit"), FxInstance::NoBone, 0, 0, 0, 0, 1.f, &custom);
    const u32 b = c->playFx(StringID("hit"), FxInstance::NoBone, 0, 0, 0, 0, 1.f, &custom);
    ASSERT_NE(a, FxBankComponent::InvalidIndex);
    ASSERT_NE(b, FxBankComponent::InvalidIndex);
    EXPECT_EQ(c->getFeedbackDescriptors().size(), 1u);
    // Counts the pool entries on loan: two effects are running, yet one entry serves both because
    // they carry the same name.
    u32 lent = 0;
    for (const auto& e : feedback.getFxPool())
        lent += e.m_free ? 0u : 1u;
    EXPECT_EQ(lent, 1u);
    EXPECT_EQ(c->getParticleGenerator(a)->getTemplate(), &custom.m_generatorTemplate);
    c->onBecomeInactive();
    EXPECT_TRUE(c->getFeedbackDescriptors().empty());
    for (const auto& e : feedback.getFxPool())
        EXPECT_TRUE(e.m_free);
}

TEST_F(FxBankTest, ABankDrawsInThe2DPassWhenAnyDescriptorAsks) {
    addFx("a");
    {
        auto c = make();
        EXPECT_TRUE(c->needsDraw());
        EXPECT_FALSE(c->needsDraw2D());
    }
    // One 2D descriptor moves the whole bank, "a" included, out of the 3D pass and into the 2D
    // one.
    addFx("b")->m_draw2D = 1;
    auto c = make();
    EXPECT_FALSE(c->needsDraw());
    EXPECT_TRUE(c->needsDraw2D());
    EXPECT_EQ(c->isAny2D(), 1);

    // Both passes hand every playing effect to the renderer with the
    // component's light switch (the 3D pass only) and colours.
    const u32 a = play(*c, "a");
    const u32 b = play(*c, "b");
    c->setDisableLight(1);
    c->setColorFactor(Color(0.5f, 0.5f, 0.5f, 1.f));
    for (int k = 0; k < 4; ++k)
        c->Update(0.25f);
    // Draw is called directly although needsDraw() is false for this bank. The four steps before
    // it let both effects emit, so there are particles to queue.
    c->Draw();
    EXPECT_EQ(c->getParticleGenerator(a)->getParameters().m_disableLight, 1);
    EXPECT_EQ(c->getParticleGenerator(b)->getParameters().m_disableLight, 1);
    EXPECT_EQ(m_gfx.getMainZList().getCount(), 2u) << "one mesh per effect";
    // The switch is turned back before Draw2D, so a 2D pass that wrote it would show up as a 0.
    c->setDisableLight(0);
    c->Draw2D();
    EXPECT_EQ(c->getParticleGenerator(a)->getParameters().m_disableLight, 1) << "the 2D pass leaves it";
}

// Checks parts of the record byte by byte before reading it back, since a round trip alone would
// still pass if writer and reader changed in the same way.
TEST_F(FxBankTest, TheRecordRoundTripsAndReadsFromHandWrittenBytes) {
    EXPECT_EQ(FxBankComponent_Template::GetClassCRCStatic(), 0x00C61D05u);
    EXPECT_EQ(FxBankComponent::GetClassCRCStatic(), 0x966B519Du);
    FxDescriptor_Template* d = addFx("dust");
    d->m_texturePath = Path("fx/dust.tga");
    d->m_angleOffset = 0.5f;
    d->m_delayMax = 1.f;
    d->m_frequencyInput = namedInput("rate");
    d->m_draw2D = 1;
    addFx("spark");
    m_tpl.m_inputs.push_back(InputDesc(StringID("rate"), InputType_F32));
    ArchiveMemory out;
    CSerializerObjectBinary writer(&out);
    m_tpl.Serialize(&writer, ESerializeFlags(0));
    const std::vector<u8> bytes(out.getData(), out.getData() + out.getSize());
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::vector<u8>(bytes.begin(), bytes.begin() + 4), (std::vector<u8>{0, 0, 0, 2})) << "the count";
    const u32 name = StringID("dust").getId();
    EXPECT_EQ(std::vector<u8>(bytes.begin() + 4, bytes.begin() + 8),
              (std::vector<u8>{u8(name >> 24), u8(name >> 16), u8(name >> 8), u8(name)}))
        << "then the first descriptor's name";
    EXPECT_EQ(std::vector<u8>(bytes.end() - 12, bytes.end()),
              (std::vector<u8>{0, 0, 0, 1, u8(StringID("rate").getId() >> 24), u8(StringID("rate").getId() >> 16),
                               u8(StringID("rate").getId() >> 8), u8(StringID("rate").getId()), 0, 0, 0, 0}))
        << "the inputs close the record: one, its name, float";

    FxBankComponent_Template back;
    ArchiveMemory in(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary reader(&in);
    back.Serialize(&reader, ESerializeFlags(0));
    ASSERT_FALSE(reader.hasFailed());
    // No bytes left means that the reader consumed exactly what the writer produced.
    EXPECT_EQ(in.getBytesLeft(), 0u);
    ASSERT_EQ(back.m_descriptors.size(), 2u);
    EXPECT_EQ(back.m_descriptors[0]->m_texturePath, Path("fx/dust.tga"));
    EXPECT_EQ(back.m_descriptors[0]->m_angleOffset, 0.5f);
    EXPECT_EQ(back.m_descriptors[0]->m_delayMax, 1.f);
    EXPECT_EQ(back.m_descriptors[0]->m_frequencyInput.m_inputName, StringID("rate"));
    EXPECT_EQ(back.m_descriptors[0]->m_draw2D, 1);
    EXPECT_EQ(back.m_descriptors[1]->getName(), StringID("spark"));
    // Cuts at 0, 13, 26 and so on end the record at varying places; a reader that runs out of
    // bytes has to report it rather than pass off a partly filled template as complete.
    for (size_t cut = 0; cut < bytes.size(); cut += 13) {
        FxBankComponent_Template t;
        ArchiveMemory part(bytes.data(), u32(cut));
        CSerializerObjectBinary r(&part);
        t.Serialize(&r, ESerializeFlags(0));
        EXPECT_TRUE(r.hasFailed()) << cut;
    }
    // A count far beyond the bytes fails before anything is made.
    std::vector<u8> huge = bytes;
    // The count is stored high byte first, so this turns 2 into 0x7F000002, over two billion
    // entries. The list has to stay empty instead of being sized from that number.
    huge[0] = 0x7F;
    FxBankComponent_Template t;
    ArchiveMemory part(huge.data(), u32(huge.size()));
    CSerializerObjectBinary r(&part);
    t.Serialize(&r, ESerializeFlags(0));
    EXPECT_TRUE(r.hasFailed());
    EXPECT_TRUE(t.m_descriptors.empty());
    // A copy takes every field.
    FxDescriptor_Template copy(*back.m_descriptors[0]);
    EXPECT_EQ(copy.getName(), StringID("dust"));
    EXPECT_EQ(copy.m_generatorTemplate.m_params.m_emitPeriod, 0.25f);
    EXPECT_EQ(copy.m_draw2D, 1);
}

} // namespace particlecomptest
