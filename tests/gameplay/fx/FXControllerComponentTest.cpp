/*
 * Drives the effect controller on a real actor and checks, through services that record the calls
 * made to them, what it starts, stops, attaches and frees. SetUp fills one template with five
 * controls, make() puts a controller that uses it on a new actor, and the tests then feed in
 * markers, events or direct calls. A start takes a slot whose index is the handle; a stop silences
 * it, but the slot is given back only in a later Update. Markers that carry an animation also
 * apply a control's play-once and stop-list flags, which playFX passes by.
 */
#include "gameplay/fx/FXControllerComponent.h"

#include <gtest/gtest.h>

#define ZOK_ALLOCATION_COUNTER_HOOKS_ONLY
#include "support/AllocationCounter.h"

#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/materials/GameMaterial_Template.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/FxControllerFakes.h"

namespace ZOK {
namespace fxcontrollertest {

using fxtest::RecordingFxServices;

// kA and kDef name sound controls and the other three name effect controls, of which kB also lists
// a sound. kAnim is the animation that markers belong to unless a test gives another.
const StringID kA("fxA");
const StringID kB("fxB");
const StringID kOnce("fxOnce");
const StringID kTrig("fxTrigger");
const StringID kDef("fxDefault");
const StringID kAnim("walk");

// An animated light whose skeleton answers fixed bone indices, and whose
// play list can be said to hold a playing sub-animation or not.
class BoneAnimLight final : public AnimLightComponent {
public:
    // Any name but "hand" gives -1, so a control has a bone here only if it asks for that one.
    i32 getBoneIndex(const StringID& name) const override { return name == StringID("hand") ? m_hand : -1; }
    i32 m_hand = 3;
};

class FXControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_tpl.m_fxControls.push_back(fxtest::soundControl(kA));
        FXControl b = fxtest::fxControl(kB);
        b.m_sounds.push_back(StringID("b1"));
        b.m_fxs.push_back(StringID("b2"));
        // An invalid name, which stays in the table but is passed over when the control starts.
        b.m_fxs.push_back(StringID());
        b.m_fxPlayOption1 = 1; // bone orientation
        // Option 2 is the only one set to 0, so the start test notices if it changes places with
        // another.
        b.m_fxPlayOption2 = 0; // actor base
        b.m_fxPlayOption3 = 1; // actor speed
        b.m_fxPlayOption4 = 1; // actor orientation
        m_tpl.m_fxControls.push_back(b);
        FXControl once = fxtest::fxControl(kOnce);
        // This control has both marker flags: a marker plays it once per run of its animation, and
        // the end of that animation stops it.
        once.m_singlePlay = 1;
        once.m_stopListed = 1;
        m_tpl.m_fxControls.push_back(once);
        FXControl trig = fxtest::fxControl(kTrig);
        trig.m_stopListed = 1;
        m_tpl.m_fxControls.push_back(trig);
        m_tpl.m_fxControls.push_back(fxtest::soundControl(kDef));
        m_tpl.m_triggerFx = kTrig;
        m_tpl.m_defaultFx = kDef;
        // This runs after the table is complete, because it is the step that drops unnamed and
        // repeated controls.
        m_tpl.onTemplateLoaded();
    }

    // The controller on an actor with a sound component and an effect bank
    // (each optional), loaded as the actor loads it.
    FXControllerComponent& make(bool sound = true, bool bank = true, AnimLightComponent* light = nullptr) {
        // A second call replaces the actor of the first, and m_fx then points at the new
        // controller. A test that needs both has to move m_actor away first.
        m_actor = std::make_unique<Actor>();
        if (sound)
            m_actor->addComponent(new SoundComponent());
        if (bank)
            m_actor->addComponent(new FxBankComponent());
        if (light)
            m_actor->addComponent(light);
        m_fx = new FXControllerComponent();
        m_fx->setTemplate(&m_tpl);
        m_fx->setServices(&m_rec);
        m_actor->addComponent(m_fx);
        // The load comes last, with the other components, the template and the services already in
        // place.
        m_fx->onActorLoaded(Pickable::HotReloadType(0));
        return *m_fx;
    }

    // Action 1 starts the named control, 0 stops it, and other values do nothing. An invalid
    // animation name still lets the control play, but without its play-once and stop-list flags.
    AnimFXEvent marker(const StringID& name, u32 action, const StringID& anim = kAnim, i32 bone = -1) {
        AnimFXEvent e;
        e.m_name = name;
        e.m_action = action;
        e.m_subAnimName = anim;
        e.m_boneIndex = bone;
        return e;
    }
    void trigger(int on) {
        EventTrigger e;
        e.m_activated = on;
        m_fx->onEvent(&e);
    }

    // The controller keeps pointers to the template and the recorder, so both are declared ahead
    // of m_actor and outlive it.
    FXControllerComponent_Template m_tpl;
    RecordingFxServices m_rec;
    std::unique_ptr<Actor> m_actor;
    FXControllerComponent* m_fx = nullptr;
};

// --- template -----------------------------------------------------------------

TEST_F(FXControllerTest, TemplateLoadKeepsTheFirstOfANameAndDropsUnnamedControls) {
    FXControllerComponent_Template t;
    FXControl first = fxtest::soundControl(kA);
    FXControl second = fxtest::fxControl(kA);
    FXControl unnamed = fxtest::fxControl(StringID());
    // Four controls go in and two stay: the unnamed one goes, the first kA moves to index 0, the
    // second kA goes, and kB follows.
    t.m_fxControls = {unnamed, first, second, fxtest::fxControl(kB)};
    t.onTemplateLoaded();
    ASSERT_EQ(t.m_fxControls.size(), 2u);
    EXPECT_EQ(t.find(kA), &t.m_fxControls[0]);
    // The two kA controls differ in kind, so the sound flag proves that the first one was kept.
    EXPECT_EQ(t.find(kA)->m_flags, u32(FXControl::Flag_HasSound));
    EXPECT_EQ(t.find(kB)->m_flags, u32(FXControl::Flag_HasFx));
    EXPECT_EQ(t.find(StringID()), nullptr);
    EXPECT_EQ(FXControllerComponent_Template::GetClassCRCStatic(), 0x0E355C68u);
    EXPECT_EQ(FXControllerComponent::GetClassCRCStatic(), 0x8D4FFFB6u);
}

TEST_F(FXControllerTest, TheTemplateRoundTripsAndABadCountFailsTheRead) {
    ArchiveMemory out;
    {
        CSerializerObjectBinary s(&out);
        m_tpl.Serialize(&s, ESerializeFlag_DataWrite);
    }
    FXControllerComponent_Template copy;
    {
        ArchiveMemory in(out.getData(), out.getSize());
        CSerializerObjectBinary s(&in);
        copy.Serialize(&s, ESerializeFlag_DataRead);
        ASSERT_FALSE(s.hasFailed());
        // No bytes left means that the read took in exactly what the write put out.
        EXPECT_EQ(in.getBytesLeft(), 0u);
    }
    // The fixture's template went through the same step, so both tables are compared after the
    // same filtering.
    copy.onTemplateLoaded();
    ASSERT_EQ(copy.m_fxControls.size(), m_tpl.m_fxControls.size());
    EXPECT_EQ(copy.m_triggerFx, kTrig);
    EXPECT_EQ(copy.m_defaultFx, kDef);
    EXPECT_EQ(copy.find(kB)->m_fxs.size(), 2u);
    EXPECT_EQ(copy.find(kOnce)->m_singlePlay, 1);
    // A control count past the bytes left fails the load.
    std::vector<u8> bytes(out.getData(), out.getData() + out.getSize());
    bytes.resize(8);
    ArchiveMemory in(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&in);
    FXControllerComponent_Template bad;
    bad.Serialize(&s, ESerializeFlag_DataRead);
    EXPECT_TRUE(s.hasFailed());
}

// --- starting -----------------------------------------------------------------

TEST_F(FXControllerTest, StartsTheSoundsAndEffectsOfTheControlWithItsOptions) {
    make();
    const u32 h = m_fx->playFX(kB);
    ASSERT_EQ(h, 0u);
    // Sounds start before effects, and the control's own effect before the listed ones. This order
    // is why starts[1] below is fxB.
    EXPECT_EQ(m_rec.startLog({{kB, "fxB"}, {StringID("b1"), "b1"}, {StringID("b2"), "b2"}}),
              (std::vector<std::string>{"s:b1", "f:fxB", "f:b2"}));
    const auto& fxStart = m_rec.starts[1];
    // This value means no bone: the control names none.
    EXPECT_EQ(fxStart.bone, 0xFFFFFFFFu);
    EXPECT_EQ(std::vector<int>(fxStart.options, fxStart.options + 4), (std::vector<int>{1, 0, 1, 1}));
    const FXControllerComponent::FXInstance* inst = m_fx->getInstance(h);
    // The control's own sound and the listed sounds are kept apart. kB has no sound of its own, so
    // the single handle stays invalid while the list holds b1.
    EXPECT_EQ(inst->m_soundHandle, SoundComponent::InvalidSoundHandle);
    EXPECT_EQ(inst->m_soundHandles.size(), 1u);
    EXPECT_EQ(inst->m_fxHandles.size(), 1u) << "an invalid entry is not started";
    EXPECT_TRUE(m_fx->isPlaying(h));

    m_fx->setFXPos(h, Vec3d(1.f, 2.f, 3.f));
    m_fx->setFXAngle(h, 0.5f);
    m_fx->attachToBone(h, 7);
    // A position goes to the one sound and both effects, an angle is counted on the two effects,
    // and a bone goes to all three.
    EXPECT_EQ(m_rec.soundPos.size(), 1u);
    EXPECT_EQ(m_rec.fxPos.size(), 2u);
    EXPECT_EQ(m_rec.fxAngles.size(), 2u);
    EXPECT_EQ(m_rec.soundBones.size() + m_rec.fxBones.size(), 3u);
    // Handles beyond the table or free slots are ignored.
    m_fx->attachToBone(5, 1);
    // 21 equals MaxSlots, so it is the first index that can never name a slot.
    m_fx->setFXPos(21, Vec3d());
    EXPECT_EQ(m_rec.soundBones.size() + m_rec.fxBones.size(), 3u);

    // The generator: the first particle handle of that instance name.
    ZOK_ParticleGenerator* gen = reinterpret_cast<ZOK_ParticleGenerator*>(&m_rec);
    m_rec.generators[inst->m_fxHandles[0]] = gen;
    EXPECT_EQ(m_fx->getParticleGenerator(h, StringID("b2")), gen);
    EXPECT_EQ(m_fx->getParticleGenerator(h, kB), nullptr) << "named, but no generator";
    // Slot 4 was never taken, so there is no instance to search.
    EXPECT_EQ(m_fx->getParticleGenerator(4, StringID("b2")), nullptr);
}

// The last two columns show when the flags take hold. A start that is refused outright still
// counts as played once, so the name is noted before the start, while the stop list gets an entry
// only when something has started.
TEST_F(FXControllerTest, StartStepsAsATable) {
    struct Case {
        const char* what;
        StringID name;
        StringID anim;
        bool light;  // an animated light without a playing sub-animation
        bool refuse; // every sound and effect refuses to start
        bool handle; // a handle comes back
        size_t playedOnce;
        size_t stopList;
    } cases[] = {
        {"invalid name", StringID(), kAnim, false, false, false, 0, 0},
        {"not in the table", StringID("nope"), kAnim, false, false, false, 0, 0},
        {"no playing sub-animation", kOnce, kAnim, true, false, false, 0, 0},
        {"no animation: no flags, plays", kOnce, StringID(), true, false, true, 0, 0},
        {"play once and stop list", kOnce, kAnim, false, false, true, 1, 1},
        {"nothing started", kOnce, kAnim, false, true, false, 1, 0},
    };
    for (const Case& c : cases) {
        m_rec = RecordingFxServices();
        // An effect control's effect has the same name as the control, so refusing that name
        // leaves kOnce with nothing to start.
        if (c.refuse)
            m_rec.refused.insert(c.name);
        make(true, true, c.light ? new BoneAnimLight() : nullptr);
        AnimFXEvent e = marker(c.name, 1, c.anim);
        m_fx->onEvent(&e);
        const u32 slots = m_fx->getSlotCount();
        // Either no slot at all or an empty first slot counts as no handle.
        EXPECT_EQ(slots != 0 && m_fx->getInstance(0) != nullptr, c.handle) << c.what;
        EXPECT_EQ(m_fx->getPlayedOnce().size(), c.playedOnce) << c.what;
        EXPECT_EQ(m_fx->getStopList().size(), c.stopList) << c.what;
    }
}

TEST_F(FXControllerTest, APlayOnceMarkerPlaysOnceUntilItsAnimationEnds) {
    make();
    AnimFXEvent e = marker(kOnce, 1);
    m_fx->onEvent(&e);
    // The name is already in the played-once list, so the second marker is ignored and one start
    // is recorded.
    m_fx->onEvent(&e);
    EXPECT_EQ(m_rec.starts.size(), 1u);
    // playFX never applies the flags.
    EXPECT_NE(m_fx->playFX(kOnce), FXControllerComponent::InvalidHandle);
    EXPECT_EQ(m_rec.starts.size(), 2u);
    // Another animation's end stops nothing; this one's stops it at the next Update.
    EventAnimChanged other;
    other.m_animation = StringID("run");
    m_fx->onEvent(&other);
    EventAnimChanged ended;
    ended.m_animation = kAnim;
    // The event only notes that the animation ended. No stop is recorded until Update works
    // through the stop list.
    m_fx->onEvent(&ended);
    EXPECT_TRUE(m_rec.fxStops.empty());
    m_fx->Update(0.f);
    // Stopped through the stop list, then released as silent; the playFX
    // one plays on.
    EXPECT_EQ(m_rec.fxStops, (std::vector<u32>{0u, 0u}));
    EXPECT_TRUE(m_fx->isPlaying(1));
    EXPECT_TRUE(m_fx->getStopList().empty());
    EXPECT_TRUE(m_fx->getPlayedOnce().empty());
    // The end of the animation took kOnce out of the played-once list, so the marker starts it
    // again.
    m_fx->onEvent(&e);
    EXPECT_EQ(m_rec.starts.size(), 3u);
    // stopAllFX forgets it too; so does unloading.
    m_fx->stopAllFX();
    EXPECT_TRUE(m_fx->getPlayedOnce().empty());
    m_fx->onEvent(&e);
    m_fx->onUnloadResources();
    EXPECT_TRUE(m_fx->getPlayedOnce().empty());
    EXPECT_TRUE(m_fx->getStopList().empty());
}

TEST_F(FXControllerTest, MarkerActionsStartAttachAndStopByName) {
    make();
    // Bone 4 is handed on to whatever the marker started, here b1 as a sound and fxB and b2 as
    // effects.
    AnimFXEvent start = marker(kB, 1, kAnim, 4);
    m_fx->onEvent(&start);
    EXPECT_EQ(m_rec.fxBones.size(), 2u);
    EXPECT_EQ(m_rec.soundBones.size(), 1u);
    EXPECT_EQ(m_rec.fxBones[0].second, 4u);
    AnimFXEvent other = marker(kB, 7);
    m_fx->onEvent(&other);
    EXPECT_EQ(m_fx->getSlotCount(), 1u) << "other actions do nothing";
    AnimFXEvent stop = marker(kB, 0);
    m_fx->onEvent(&stop);
    // The stopped instance is silent at once but keeps its slot, which is empty only after the
    // Update below.
    EXPECT_FALSE(m_fx->isPlaying(0));
    m_fx->Update(0.f);
    EXPECT_EQ(m_fx->getInstance(0), nullptr);
}

TEST_F(FXControllerTest, TwentyOneSlotsThenTheLowestFreedIsReused) {
    make();
    // Handles are slot indices and are given out in order, so the i-th start returns i, from 0 to
    // 20.
    for (u32 i = 0; i < FXControllerComponent::MaxSlots; ++i)
        ASSERT_EQ(m_fx->playFX(kA), i);
    EXPECT_EQ(m_fx->playFX(kA), FXControllerComponent::InvalidHandle);
    // Slot 6 falls silent before slot 3, yet 3 is handed out first below: the lowest free index
    // wins, whatever the order in which the sounds ended.
    m_rec.soundsPlaying.erase(m_fx->getInstance(6)->m_soundHandle);
    m_rec.soundsPlaying.erase(m_fx->getInstance(3)->m_soundHandle);
    EXPECT_EQ(m_fx->playFX(kA), FXControllerComponent::InvalidHandle) << "freed only by Update";
    m_fx->Update(0.f);
    EXPECT_EQ(m_fx->playFX(kA), 3u);
    EXPECT_EQ(m_fx->playFX(kA), 6u);
    EXPECT_EQ(m_fx->getSlotCount(), 21u);
}

TEST_F(FXControllerTest, IsPlayingPastTheSlotsAnswersFalse) {
    make();
    const u32 h = m_fx->playFX(kA);
    EXPECT_TRUE(m_fx->isPlaying(h));
    EXPECT_FALSE(m_fx->isPlaying(h + 1));
    EXPECT_FALSE(m_fx->isPlaying(FXControllerComponent::InvalidHandle));
    // This holds before the first Update, whereas getAnyPlaying is checked below after an Update
    // each time.
    EXPECT_TRUE(m_fx->keepAlive());
    m_fx->Update(0.f);
    EXPECT_EQ(m_fx->getAnyPlaying(), 1);
    m_rec.silenceAll();
    m_fx->Update(0.f);
    EXPECT_EQ(m_fx->getAnyPlaying(), 0);
    EXPECT_FALSE(m_fx->keepAlive());
}

TEST_F(FXControllerTest, MissingComponentsDropTheirPart) {
    make(false, true);
    EXPECT_EQ(m_fx->playFX(kA), FXControllerComponent::InvalidHandle) << "sound only, no sound component";
    // kB loses its sound b1 but still gets a handle, because its two effects are enough to start
    // it.
    EXPECT_NE(m_fx->playFX(kB), FXControllerComponent::InvalidHandle);
    EXPECT_EQ(m_rec.starts.size(), 2u) << "the two effects of B";
}

TEST_F(FXControllerTest, StopWithTheFlagStopsOnlyFlaggedSoundsAndEveryEffect) {
    make();
    const u32 h = m_fx->playFX(kB);
    // The flag is passed on with the sound stop, and a sound that was not started for it plays on.
    // Both effects are stopped regardless, but the one sound still counts as playing.
    m_fx->stopFX(h, 1);
    ASSERT_EQ(m_rec.soundStops.size(), 1u);
    EXPECT_EQ(m_rec.soundStops[0].second, 1);
    EXPECT_EQ(m_rec.fxStops.size(), 2u);
    EXPECT_TRUE(m_fx->isPlaying(h)) << "its sound did not ask to be stopped that way";
}

TEST_F(FXControllerTest, MaterialEffectsGoThroughTheKit) {
    make();
    GameMaterial_Template mat;
    FxKit* kit = new FxKit();
    // Each entry maps a requested name to the one to play on this material, so kA becomes kB.
    // Names that are not listed fall back to m_defaultFx, and fillMap has to follow once both are
    // set.
    kit->m_fxList.push_back({kA, kB});
    kit->m_defaultFx = kOnce;
    kit->fillMap();
    mat.m_fxKit = kit;
    // Without a feedback manager the kit's variant is played from the table.
    u32 h = m_fx->playMaterialFX(kA, &mat);
    ASSERT_NE(h, FXControllerComponent::InvalidHandle);
    EXPECT_EQ(m_fx->getInstance(h)->m_control->m_name, kB);
    h = m_fx->playMaterialFX(StringID("unlisted"), &mat);
    ASSERT_NE(h, FXControllerComponent::InvalidHandle);
    EXPECT_EQ(m_fx->getInstance(h)->m_control->m_name, kOnce) << "the kit's default name";
    // Without a kit, or a material, the name itself.
    GameMaterial_Template plain;
    h = m_fx->playMaterialFX(kA, &plain);
    EXPECT_EQ(m_fx->getInstance(h)->m_control->m_name, kA);
    h = m_fx->playMaterialFX(kA, nullptr);
    EXPECT_EQ(m_fx->getInstance(h)->m_control->m_name, kA);
    // Feedback between actors that do not resolve gives nothing.
    EXPECT_EQ(m_fx->playFeedback(ObjectRef(), kA, ObjectRef(), kAnim), FXControllerComponent::InvalidHandle);
}

// --- automatic effects --------------------------------------------------------

TEST_F(FXControllerTest, TheTriggerEffectOverActivationDeathAndCheckpoint) {
    make();
    trigger(1);
    const u32 first = m_fx->getTriggerFxHandle();
    ASSERT_NE(first, FXControllerComponent::InvalidHandle);
    // A second activation stops the held effect before starting again.
    trigger(1);
    EXPECT_EQ(m_rec.fxStops.size(), 1u);
    // The stopped effect keeps its slot until an Update, so the new start has to take another one
    // and the handles differ.
    EXPECT_NE(m_fx->getTriggerFxHandle(), first);
    // Deactivation stops it (its control stops on end).
    trigger(0);
    EXPECT_EQ(m_rec.fxStops.size(), 2u);
    EXPECT_EQ(m_fx->getTriggerFxHandle(), FXControllerComponent::InvalidHandle);
    EXPECT_EQ(m_fx->isTriggered(), 0);

    // A checkpoint load stops it; a restored flag restarts it in Update.
    trigger(1);
    // The checkpoint load drops the effect and its handle but leaves the triggered flag alone.
    // Update sees the flag set with no effect held and starts it again.
    m_fx->onCheckpointLoaded();
    EXPECT_EQ(m_fx->getTriggerFxHandle(), FXControllerComponent::InvalidHandle);
    m_fx->Update(0.f);
    EXPECT_NE(m_fx->getTriggerFxHandle(), FXControllerComponent::InvalidHandle);

    // Dead: no restart, until the actor loads again.
    EventDie die;
    m_fx->onEvent(&die);
    EXPECT_EQ(m_fx->isDead(), 1);
    // While the actor is dead, neither Update, a new activation nor onBecomeActive starts
    // anything, although the triggered flag is still set.
    m_fx->onCheckpointLoaded();
    m_fx->Update(0.f);
    trigger(1);
    EXPECT_EQ(m_fx->getTriggerFxHandle(), FXControllerComponent::InvalidHandle);
    m_fx->onBecomeActive();
    EXPECT_EQ(m_fx->getDefaultFxHandle(), FXControllerComponent::InvalidHandle);
    // Loading the actor clears the dead state but not the triggered flag, so the next Update
    // brings the effect back without a new trigger.
    m_fx->onActorLoaded(Pickable::HotReloadType(0));
    m_fx->Update(0.f);
    EXPECT_NE(m_fx->getTriggerFxHandle(), FXControllerComponent::InvalidHandle);
}

TEST_F(FXControllerTest, TheDefaultEffectFollowsActivation) {
    make();
    m_fx->onBecomeActive();
    const u32 h = m_fx->getDefaultFxHandle();
    ASSERT_NE(h, FXControllerComponent::InvalidHandle);
    EXPECT_EQ(m_fx->getInstance(h)->m_control->m_name, kDef);
    trigger(1);
    // Going inactive stops both automatic effects and drops their handles. The triggered flag
    // stays, which is why the next onBecomeActive restarts both without an Update.
    m_fx->onBecomeInactive();
    EXPECT_EQ(m_fx->getDefaultFxHandle(), FXControllerComponent::InvalidHandle);
    EXPECT_EQ(m_fx->getTriggerFxHandle(), FXControllerComponent::InvalidHandle);
    EXPECT_TRUE(fxtest::playingNames(*m_fx).empty());
    // Active again while triggered: both restart.
    m_fx->onBecomeActive();
    EXPECT_NE(m_fx->getDefaultFxHandle(), FXControllerComponent::InvalidHandle);
    EXPECT_NE(m_fx->getTriggerFxHandle(), FXControllerComponent::InvalidHandle);
    // A death with the disable-only field does not mark the actor dead but
    // stops every slot with the flag.
    EventDie die;
    die.m_disableOnly = 1;
    // Cleared so that the first entry below belongs to this death and not to the earlier
    // onBecomeInactive.
    m_rec.soundStops.clear();
    m_fx->onEvent(&die);
    EXPECT_EQ(m_fx->isDead(), 0);
    ASSERT_FALSE(m_rec.soundStops.empty());
    EXPECT_EQ(m_rec.soundStops[0].second, 1);
}

// --- bones --------------------------------------------------------------------

TEST_F(FXControllerTest, EachControllerKeepsItsOwnBoneIndices) {
    m_tpl.m_fxControls[0].m_boneName = StringID("hand");
    BoneAnimLight* lightA = new BoneAnimLight();
    lightA->m_hand = 3;
    make(true, true, lightA);
    // The bone name is looked up when the resources are ready, so this call has to come before
    // getBoneIndex is asked.
    m_fx->onResourceReady();
    FXControllerComponent* first = m_fx;
    // Moving the actor out keeps the first controller alive, since make() would otherwise destroy
    // it when it replaces m_actor.
    std::unique_ptr<Actor> firstActor = std::move(m_actor);
    BoneAnimLight* lightB = new BoneAnimLight();
    lightB->m_hand = 9;
    make(true, true, lightB);
    m_fx->onResourceReady();
    EXPECT_EQ(first->getBoneIndex(&m_tpl.m_fxControls[0]), 3u);
    EXPECT_EQ(m_fx->getBoneIndex(&m_tpl.m_fxControls[0]), 9u);
    EXPECT_EQ(m_tpl.m_fxControls[0].m_boneIndex, 0xFFFFFFFFu) << "the shared record is left alone";
    m_fx->playFX(kA);
    // The start uses the index held by this controller, 9, and not the unset one in the shared
    // control.
    EXPECT_EQ(m_rec.starts.back().bone, 9u);
}

// --- instance record ----------------------------------------------------------

TEST_F(FXControllerTest, OnlyCheckpointPassesCarryTheTriggeredFlag) {
    make();
    trigger(1);
    const struct {
        ESerializeFlags flags;
        u32 bytes;
    } cases[] = {
        {ESerializeFlag_CheckpointRead, 4}, {ESerializeFlag_CheckpointWrite, 4}, {ESerializeFlag_DataOrEdit, 0}};
    for (const auto& c : cases) {
        ArchiveMemory out;
        CSerializerObjectBinary s(&out);
        // This serializer writes, so the read case runs as a checkpoint write too. The actual read
        // is checked at the end of the test.
        m_fx->Serialize(&s, c.flags == ESerializeFlag_CheckpointRead ? ESerializeFlag_CheckpointWrite : c.flags);
        EXPECT_EQ(out.getSize(), c.bytes) << int(c.flags);
    }
    ArchiveMemory out;
    {
        CSerializerObjectBinary s(&out);
        m_fx->Serialize(&s, ESerializeFlag_CheckpointWrite);
    }
    ASSERT_EQ(out.getSize(), 4u);
    // The flag is stored as four bytes with the highest first, so the value 1 is 00 00 00 01 and
    // shows in the last byte.
    EXPECT_EQ(out.getData()[3], 1u);
    FXControllerComponent copy;
    ArchiveMemory in(out.getData(), out.getSize());
    CSerializerObjectBinary s(&in);
    // The copy has neither a template nor an actor: the checkpoint record restores the flag alone,
    // and starting the effect is left to a later Update.
    copy.Serialize(&s, ESerializeFlag_CheckpointRead);
    EXPECT_EQ(copy.isTriggered(), 1);
}

// --- steady state -------------------------------------------------------------

TEST_F(FXControllerTest, WarmFramesOfMarkerEffectsDoNotAllocate) {
    make();
    AnimFXEvent once = marker(kOnce, 1);
    AnimFXEvent other = marker(kB, 1);
    EventAnimChanged ended;
    ended.m_animation = kAnim;
    // One frame takes the effects through their whole life. Two markers start them, the end of the
    // animation puts kOnce up for stopping, the first Update stops it, and the second gives back
    // what silenceAll has ended. The end event also lets kOnce play again in the next frame.
    auto frame = [&] {
        m_fx->onEvent(&once);
        m_fx->onEvent(&other);
        m_fx->onEvent(&ended);
        m_fx->Update(1.f / 60.f);
        m_rec.silenceAll();
        m_fx->Update(1.f / 60.f);
    };
    frame(); // warm: the slots and lists take their storage
    frame();
    ASSERT_EQ(m_fx->getSlotCount(), 2u);
    // Counting is switched on after the two warm frames, which may allocate, and off again before
    // the checks, so that just the ten frames are measured.
    benchsupport::installCountingHooks();
    benchsupport::s_allocations = 0;
    benchsupport::s_counting = true;
    for (int i = 0; i < 10; ++i)
        frame();
    benchsupport::s_counting = false;
    EXPECT_EQ(benchsupport::s_allocations, 0u);
    EXPECT_EQ(m_fx->getSlotCount(), 2u) << "slots are reused";
}

// --- registration -------------------------------------------------------------

TEST(FXControllerRegistrationTest, TheGameplayFillersMakeTheComponentAndItsTemplate) {
    ObjectFactory components, templates;
    GameplayFactoryFiller::fillGameplayComponents(components);
    GameplayFactoryFiller::fillTemplateComponents(templates);
    std::unique_ptr<TemplateActorComponent> t(
        templates.CreateObject<TemplateActorComponent>(FXControllerComponent_Template::GetClassCRCStatic()));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getComponentClassCRC(), FXControllerComponent::GetClassCRCStatic());
    std::unique_ptr<ActorComponent> c(
        components.CreateObject<ActorComponent>(FXControllerComponent::GetClassCRCStatic()));
    EXPECT_NE(DynamicCast<FXControllerComponent>(c.get()), nullptr);
    std::unique_ptr<ActorComponent> made(t->createComponent());
    EXPECT_NE(DynamicCast<FXControllerComponent>(made.get()), nullptr);
}

} // namespace fxcontrollertest
} // namespace ZOK
