// The hero's animation and sound inputs, his effects held by handle, the
// trail, the sprint and wall-run effects; and his shapes, scale, blocking
// and detaching, on the real mover.
#include "game/player/Bor_PlayerControllerComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/display/AnimatedComponent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/IEventListener.h"
#include "engine/physics/PhysShapes.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "support/FxControllerFakes.h"
#include "tests/game/player/HeroGroundTestSupport.h"

// A namespace of its own: the player tests share unity batches.
namespace playerfxtest {
namespace {

using namespace ZOK;
using herotest::Hero;
namespace ids = Bor_PlayerInputIds;

// A hero whose hold and climb releases log themselves.
class HoldHero : public Hero {
public:
    // Drops the references without calling the base, so a row of the detach table sees just the
    // decision to release.
    void clearHanging() override {
        calls.push_back("hang");
        m_hangPolyline = ObjectRef();
        m_hangCharacter = ActorRef();
    }
    void clearClimbing() override {
        calls.push_back("climb");
        m_climbPolyline = ObjectRef();
    }
    std::vector<std::string> calls;
};

// Keeps the trail events and swing releases an actor receives.
class TrailLog final : public IEventListener {
public:
    // Trail events are copied, because the pointer is lent for the call and the tests read colours
    // and flags later. Swing releases carry nothing the tests need, so they are counted.
    void onEvent(Event* e) override {
        if (auto* t = DynamicCast<EventTrail>(e))
            trails.push_back(*t);
        else if (e->IsClassCRC(Bor_EventSwingDetach::GetClassCRCStatic()))
            ++detaches;
    }
    std::vector<EventTrail> trails;
    int detaches = 0;
};

// Adds the display side to the ground fixture: dressedHero() builds an actor with effects,
// animation and sound, while hero() from the base gives one without them. Both work with the real
// mover.
class HeroFxTest : public herotest::HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        // The sizes matter to later expectations: standing is 0.4 by 1, crouching halves the
        // height to 0.5, and swimming is a circle, so its class alone identifies it.
        m_heroTpl.m_phantomShape = new PhysShapeBox(Vec2d(0.4f, 1.f));
        m_heroTpl.m_crouchPhantomShape = new PhysShapeBox(Vec2d(0.4f, 0.5f));
        m_heroTpl.m_swimPhantomShape = new PhysShapeCircle(0.7f);
    }
    // The hero with its effect controller, animated and sound components and
    // effect bank (each with the inputs named), loaded as the actor loads
    // them.
    template <class H = Hero>
    H& dressedHero(const Vec2d& pos, PolyLine* ground = nullptr, bool soundInputs = true) {
        // Creates the actor and mover first; the components below are all added to that actor.
        mover(pos);
        m_fx = new FXControllerComponent();
        // One sound per effect the hero starts.
        const char* const names[] = {ids::FxSlide,        ids::FxWallSlide,      ids::FxSprint,   ids::FxSprintReduced,
                                     ids::FxWallRun,      ids::FxWallRunReduced, ids::FxDeadSoul, ids::FxWhirlwing,
                                     ids::FxJump,         ids::FxWallJump,       ids::FxLand,     ids::FxWallLand,
                                     ids::FxBounceOnLine, ids::FxDive,           ids::FxDiveOut,  ids::FxSnap,
                                     "lianaSlideFx"};
        // A test may dress more than one hero in turn, and the template is shared, so the controls
        // of the previous one would otherwise pile up.
        m_fxTpl.m_fxControls.clear();
        for (const char* n : names)
            m_fxTpl.m_fxControls.push_back(fxtest::soundControl(StringID(n)));
        // Runs once the list of controls is complete and before the controller gets the template.
        m_fxTpl.onTemplateLoaded();
        m_fx->setTemplate(&m_fxTpl);
        // Effects go to a recorder, so starts and sound positions can be read back without real
        // sound.
        m_fx->setServices(&m_fxRec);
        m_moverActor->addComponent(m_fx);
        m_anim = new AnimatedComponent();
        for (u32 i = 0; i < ids::AnimInputCount; ++i) {
            // Slots 8 to 11 are unsigned integers and the rest floats. A test must read each slot
            // with the matching getter, as with getU32 for Stance and InAir.
            const bool integer = i == 8 || i == 9 || i == 10 || i == 11;
            m_anim->getInputs().push_back(
                Input(StringID(ids::AnimInputNames[i]), integer ? InputType_U32 : InputType_F32));
        }
        m_moverActor->addComponent(m_anim);
        m_sound = new SoundComponent();
        if (soundInputs) {
            // The order differs from the hero's own, and SpeedAlongFacing is left out on purpose,
            // so the index tests prove a lookup by name with -1 for the missing one.
            m_sound->getInputs().push_back(Input(StringID("SpeedUp"), InputType_F32));
            m_sound->getInputs().push_back(Input(StringID("Speed"), InputType_F32));
            m_sound->getInputs().push_back(Input(StringID("PunchLevel"), InputType_U32));
        }
        m_moverActor->addComponent(m_sound);
        m_bank = new FxBankComponent();
        // The bank has its own selection: SpeedAlongFacing is there and SpeedUp is missing, the
        // reverse of the sound component.
        for (const char* name : {"Speed", "SpeedAlongFacing", "PunchLevel"})
            m_bank->getInputs().push_back(
                Input(StringID(name), std::strcmp(name, "PunchLevel") == 0 ? InputType_U32 : InputType_F32));
        m_moverActor->addComponent(m_bank);
        m_fx->onActorLoaded(Pickable::HotReloadType(0));
        H* h = new H();
        h->setTemplate(&m_heroTpl);
        m_moverActor->addComponent(h);
        // The hero is loaded last, when the components he looks for are already on the actor.
        h->onActorLoaded(Pickable::HotReloadType(0));
        m_hero = h;
        if (ground) {
            // Puts the mover on edge 0 at distance 0 without a fall, and marks the previous frame
            // as grounded too, so the hero does not begin with a landing.
            m_mover->forceStickOnEdge(ground, &ground->getEdgeAt(0), 0);
            h->m_wasOnEdge = 1;
        }
        // Set by hand, since a test may call one update directly without a frame having run first.
        h->m_currentGravityDir = Vec2d(0.f, -1.f);
        return *h;
    }
    const Input& animInput(const char* name) const {
        // The name must be one of AnimInputNames; the index found is used without a check.
        return m_anim->getInputs()[u32(m_anim->findInputIndex(StringID(name)))];
    }

    // The effects still playing, by name.
    std::vector<StringID> playing() const { return fxtest::playingNames(*m_fx); }
    // The handle must belong to an effect that is still playing, as the instance is read directly.
    const StringID& nameOf(u32 handle) const { return m_fx->getInstance(handle)->m_control->m_name; }
    // Goes from the effect's handle to its instance, then to that instance's sound, whose last
    // position the recorder holds.
    Vec3d posOf(u32 handle) { return m_fxRec.soundPos[m_fx->getInstance(handle)->m_soundHandle]; }

    FXControllerComponent_Template m_fxTpl;
    fxtest::RecordingFxServices m_fxRec;
    FXControllerComponent* m_fx = nullptr;
    AnimatedComponent* m_anim = nullptr;
    SoundComponent* m_sound = nullptr;
    FxBankComponent* m_bank = nullptr;
};

// --- inputs ------------------------------------------------------------------

TEST_F(HeroFxTest, TheControllerSlots) {
    Hero& h = dressedHero(Vec2d(0.f, 5.f));
    // A 3-4-5 triangle: the speed slot must show the length 5, and the upward slot the plain y of
    // 4.
    m_mover->setSpeed(Vec2d(3.f, 4.f));
    m_moverActor->setFlipped(1);
    m_moverActor->setAngle(0.5f);
    // Nothing is written before the resources are ready.
    h.updateAnimInput();
    EXPECT_EQ(animInput("Speed").getF32(), 0.f);
    // From here on the slots are written; the same call above left them at zero.
    h.onResourceReady();
    h.m_stance = Hero::Stance_Swim;
    // Also of length 1, with a negative y, so that length and sign are checked apart.
    h.m_moveInput = Vec2d(0.6f, -0.8f);
    h.m_moveFlags = Hero::MoveFlag_Sprinting | Hero::MoveFlag_Crouching;
    h.updateAnimInput();
    const f32 c = std::cos(0.5f), s = std::sin(0.5f);
    EXPECT_FLOAT_EQ(animInput("Speed").getF32(), 5.f);
    // The speed is projected on the actor's rotated axis, and the flip turns the sign: 3 * 0.878 +
    // 4 * 0.479 is about 4.55, so about -4.55 is expected.
    EXPECT_NEAR(animInput("SpeedAlongFacing").getF32(), -(3.f * c + 4.f * s), 1e-5f);
    EXPECT_FLOAT_EQ(animInput("SpeedUp").getF32(), 4.f);
    EXPECT_FLOAT_EQ(animInput("MoveInputLength").getF32(), 1.f);
    EXPECT_FLOAT_EQ(animInput("MoveInputY").getF32(), -0.8f);
    EXPECT_EQ(animInput("Stance").getU32(), 6u);
    EXPECT_EQ(animInput("InAir").getU32(), 1u);
    // Radians become degrees and the flip mirrors them: 0.5 rad gives about -28.65.
    EXPECT_NEAR(animInput("Angle").getF32(), -0.5f * 57.2957763671875f, 1e-4f);
    EXPECT_FLOAT_EQ(animInput("Sprinting").getF32(), 1.f);
    EXPECT_FLOAT_EQ(animInput("Crouching").getF32(), 1.f);
    // Neither of the two flags set above is the sliding one, so this slot must stay at zero.
    EXPECT_FLOAT_EQ(animInput("Sliding").getF32(), 0.f);
}

TEST_F(HeroFxTest, TheGroundAngleWrapsIntoItsRange) {
    // The line drops one unit for each unit to the right, so the ground angle is negative for a
    // hero facing right.
    PolyLine* slope = line({Vec2d(-10.f, 10.f), Vec2d(10.f, -10.f)});
    Hero& h = dressedHero(Vec2d(0.f, 1.f), slope);
    h.onResourceReady();
    // Lets the mover run on the slope before its ground direction is read.
    frames(2);
    const f32 a = std::atan2(m_mover->getGroundDir().y, m_mover->getGroundDir().x) * 57.2957763671875f;
    h.updateAnimInput();
    EXPECT_NEAR(animInput("GroundAngle").getF32(), a, 1e-3f);
    EXPECT_LT(a, 0.f);
    // The same ground seen from the other side: the angle keeps its size and changes sign.
    m_moverActor->setFlipped(1);
    h.updateAnimInput();
    EXPECT_NEAR(animInput("GroundAngle").getF32(), -a, 1e-3f);
    EXPECT_EQ(animInput("InAir").getU32(), 0u);
}

TEST_F(HeroFxTest, ThePartnersStanceIsAsked) {
    Hero& h = dressedHero(Vec2d(0.f, 5.f));
    h.onResourceReady();
    Actor partner;
    // Plays the partner's part: the hero sends a query event, and whoever listens on the partner
    // fills in the two stances.
    struct StanceAnswer final : IEventListener {
        void onEvent(Event* e) override {
            if (auto* q = DynamicCast<Bor_EventQueryStanceInfo>(e)) {
                q->m_stance = 1;
                q->m_secondStance = 4;
            }
        }
    } answer;
    partner.registerEvent(Bor_EventQueryStanceInfo::GetClassCRCStatic(), &answer);
    h.m_coopCarriedPartner = ActorRef(&partner);
    h.updateAnimInput();
    EXPECT_FLOAT_EQ(animInput("PartnerStance").getF32(), 1.f);
    EXPECT_FLOAT_EQ(animInput("PartnerHangMode").getF32(), 4.f);
    // The listener is a local declared after the partner and so dies before it; it must be taken
    // off first.
    partner.unregisterEvent(Bor_EventQueryStanceInfo::GetClassCRCStatic(), &answer);
}

TEST_F(HeroFxTest, SoundInputsByNameAnAbsentOneSkipped) {
    Hero& h = dressedHero(Vec2d(0.f, 5.f));
    h.onResourceReady();
    // The hero's table runs Speed, SpeedAlongFacing, SpeedUp, PunchLevel. The component holds
    // SpeedUp, Speed, PunchLevel, which gives 1, -1, 0, 2.
    EXPECT_EQ(h.getSoundInputIndices()[0], 1);
    EXPECT_EQ(h.getSoundInputIndices()[1], -1);
    EXPECT_EQ(h.getSoundInputIndices()[2], 0);
    EXPECT_EQ(h.getSoundInputIndices()[3], 2);
    // A pure fall separates the two slots: SpeedUp keeps the sign at -2, while Speed is the length
    // 2.
    m_mover->setSpeed(Vec2d(0.f, -2.f));
    h.m_currentPunchLevel = 3;
    h.updateSoundInput();
    EXPECT_FLOAT_EQ(m_sound->getInputs()[0].getF32(), -2.f);
    EXPECT_FLOAT_EQ(m_sound->getInputs()[1].getF32(), 2.f);
    EXPECT_EQ(m_sound->getInputs()[2].getU32(), 3u);
}

// Every player state has the sound and effect input hooks (the engine's
// state base holds them): a state of any family, current, is asked.
class InputHookState : public PlayerControllerState {
public:
    PlayerControllerState* CreateNewObject() const override { return new InputHookState(); }
    StringID getAnimAction() const override { return StringID("hooks"); }
    // Overrides only the two hooks under test and counts them separately, so a call to the wrong
    // one shows.
    void updateSoundInputs() override { ++sounds; }
    void updateFxInputs() override { ++effects; }
    int sounds = 0;
    int effects = 0;
};

TEST_F(HeroFxTest, TheCurrentStatesSoundAndEffectHooksAreCalledWhateverItsFamily) {
    Hero& h = dressedHero(Vec2d(0.f, 5.f));
    InputHookState state;
    state.init(&h, nullptr, nullptr, nullptr);
    h.changeState(&state);
    // One sound update and two effect updates: unequal numbers reveal hooks that have been
    // swapped.
    h.updateSoundInput();
    h.updateFxInput();
    h.updateFxInput();
    EXPECT_EQ(state.sounds, 1);
    EXPECT_EQ(state.effects, 2);
    // The state is a local, so the hero is moved off it before it is destroyed.
    h.changeState(&h.m_stateIdle);
}

// The sound component and the effect bank ask the hero for their inputs at
// the start of their own updates.
TEST_F(HeroFxTest, TheSoundComponentAndTheEffectBankAskTheHeroForTheirInputs) {
    Hero& h = dressedHero(Vec2d(0.f, 5.f));
    h.onResourceReady();
    EXPECT_EQ(h.getSoundComponent(), m_sound);
    EXPECT_EQ(h.getFxBankComponent(), m_bank);
    // The bank's order is Speed, SpeedAlongFacing, PunchLevel, so here SpeedUp is the absent one:
    // 0, 1, -1, 2.
    EXPECT_EQ(h.getFxInputIndices()[0], 0);
    EXPECT_EQ(h.getFxInputIndices()[1], 1);
    EXPECT_EQ(h.getFxInputIndices()[2], -1);
    EXPECT_EQ(h.getFxInputIndices()[3], 2);
    m_mover->setSpeed(Vec2d(3.f, -4.f));
    h.m_currentPunchLevel = 2;
    // Only the component is updated. The values can reach its inputs solely by its asking the
    // hero.
    m_sound->Update(1.f / 60.f);
    EXPECT_FLOAT_EQ(m_sound->getInputs()[1].getF32(), 5.f) << "Speed";
    EXPECT_FLOAT_EQ(m_sound->getInputs()[0].getF32(), -4.f) << "SpeedUp: falling";
    EXPECT_EQ(m_sound->getInputs()[2].getU32(), 2u);
    m_bank->Update(1.f / 60.f);
    EXPECT_FLOAT_EQ(m_bank->getInputs()[0].getF32(), 5.f) << "Speed";
    EXPECT_FLOAT_EQ(m_bank->getInputs()[1].getF32(), 3.f) << "along the facing, to the right";
    EXPECT_EQ(m_bank->getInputs()[2].getU32(), 2u);
    // Cleared, the hero is forgotten by both.
    h.onActorClearComponents();
    EXPECT_EQ(m_sound->getUpdater(), nullptr);
    EXPECT_EQ(m_bank->getInputUpdater(), nullptr);
}

// --- effects -----------------------------------------------------------------

TEST_F(HeroFxTest, StartTwiceKeepsOneHandleAndStopWithNoneDoesNothing) {
    Hero& h = dressedHero(Vec2d(0.f, 5.f));
    // Called with no handle held: nothing may reach the effect services.
    h.stopSlideFx();
    EXPECT_TRUE(m_fxRec.starts.empty());
    h.startSlideFx();
    const u32 handle = h.m_slideFx;
    // A second start while the first still plays must not add another effect, or the first one's
    // handle would be lost and it could not be stopped.
    h.startSlideFx();
    EXPECT_EQ(h.m_slideFx, handle);
    EXPECT_EQ(playing().size(), 1u);
    EXPECT_TRUE(h.isSlideFx());
    h.stopSlideFx();
    EXPECT_FALSE(h.isSlideFx());
    EXPECT_TRUE(playing().empty());
    // The jump effect: kept by handle, but not on a wall.
    h.startJumpFx();
    EXPECT_NE(h.m_jumpFx, Hero::NoHandle);
    EXPECT_EQ(nameOf(h.m_jumpFx), StringID(ids::FxJump));
    // On a wall another effect is chosen and its handle is not kept; the handle of the earlier
    // jump is dropped as well.
    h.m_stance = Hero::Stance_WallSlide;
    h.startJumpFx();
    EXPECT_EQ(h.m_jumpFx, Hero::NoHandle);
    EXPECT_EQ(playing().back(), StringID(ids::FxWallJump));
}

TEST_F(HeroFxTest, WithoutAnEffectControllerStartsLeaveTheirHandles) {
    // hero() adds no effect controller, so each start below has nothing to ask for a handle.
    Hero& h = hero(Vec2d(0.f, 5.f));
    h.startSlideFx();
    h.startSprintFx();
    h.startDeadSoulFx();
    h.startJumpFx();
    h.updateFx(1.f / 60.f);
    EXPECT_EQ(h.m_slideFx, Hero::NoHandle);
    EXPECT_EQ(h.m_sprintFx, Hero::NoHandle);
    EXPECT_EQ(h.m_deadSoulFx, Hero::NoHandle);
    EXPECT_EQ(h.m_jumpFx, Hero::NoHandle);
    // Stops must also be harmless without a controller.
    h.stopSlideFx();
    h.stopLianaSlideFx();
}

TEST_F(HeroFxTest, TheSlideEffectFollowsTheStickAndRestartsOnAMaterialChange) {
    GameMaterial_Template stone, sand;
    const StringID stoneId = material("world/stone.gmt", stone);
    const StringID sandId = material("world/sand.gmt", sand);
    PolyLine* a = line({Vec2d(-20.f, 0.f), Vec2d(0.f, 0.f)});
    dress(a, stoneId);
    Hero& h = dressedHero(Vec2d(-1.f, 1.f), a);
    // Moving with no stick held is what makes the hero slide here.
    m_mover->setSpeed(Vec2d(3.f, 0.f));
    h.updateFx(1.f / 60.f);
    ASSERT_TRUE(h.isSlideFx()) << "no stick, moving on the ground";
    EXPECT_EQ(m_fx->getCurrentMaterial(), stoneId);
    const u32 first = h.m_slideFx;
    // The ground changes material: the effect starts again with it.
    dress(a, sandId);
    h.updateFx(1.f / 60.f);
    EXPECT_EQ(m_fx->getCurrentMaterial(), sandId);
    EXPECT_TRUE(h.isSlideFx());
    EXPECT_NE(h.m_slideFx, first);
    // One effect playing shows that the old one was stopped and not merely forgotten.
    EXPECT_EQ(playing().size(), 1u);
    // Pushing the stick stops it, unless sliding.
    h.m_moveInput = Vec2d(1.f, 0.f);
    // The stick is pushed, yet the sliding flag alone keeps the effect going. Clearing the flag
    // below lets the stick stop it.
    h.m_moveFlags = Hero::MoveFlag_Sliding;
    h.updateFx(1.f / 60.f);
    EXPECT_TRUE(h.isSlideFx());
    h.m_moveFlags = 0;
    h.updateFx(1.f / 60.f);
    EXPECT_FALSE(h.isSlideFx());
}

TEST_F(HeroFxTest, TheLianaSlideFollowsTheClimbDistance) {
    Bor_GameMaterial_Template liana;
    liana.m_lianaSlide = 1;
    const StringID lianaId = material("world/liana.gmt", liana);
    // The rope's edge runs downwards from (2, 10), so a larger edge distance means a lower point.
    PolyLine* rope = line({Vec2d(2.f, 10.f), Vec2d(2.f, 0.f)});
    Hero& h = dressedHero(Vec2d(0.f, 5.f));
    h.m_climbPolyline = rope->getRef();
    h.m_climbEdgeIndex = 0;
    // 3 units from the top of the rope is (2, 7), where the effect is expected once the material
    // allows it.
    h.m_edgeDistance = 3.f;
    h.updateLianaSlideFx();
    EXPECT_EQ(h.m_lianaSlideFx, Hero::NoHandle) << "a rope without the liana flag";
    dress(rope, lianaId);
    h.updateLianaSlideFx();
    ASSERT_NE(h.m_lianaSlideFx, Hero::NoHandle);
    EXPECT_EQ(posOf(h.m_lianaSlideFx), Vec3d(2.f, 7.f, 0.f));
    h.m_edgeDistance = 4.f;
    const u32 handle = h.m_lianaSlideFx;
    h.updateLianaSlideFx();
    // The effect is moved and not started again: the handle stays while its position goes to (2,
    // 6).
    EXPECT_EQ(h.m_lianaSlideFx, handle);
    EXPECT_EQ(posOf(handle), Vec3d(2.f, 6.f, 0.f));
    // Letting go of the rope is seen through this empty reference, and the next update stops the
    // effect.
    h.m_climbPolyline = ObjectRef();
    h.updateLianaSlideFx();
    EXPECT_EQ(h.m_lianaSlideFx, Hero::NoHandle);
    EXPECT_TRUE(playing().empty());
}

TEST_F(HeroFxTest, SprintAndWallRunEffectsBySize) {
    PolyLine* floor = line({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    Hero& h = dressedHero(Vec2d(0.f, 1.f), floor);
    // The size is judged against this initial scale, so it is fixed before the current scale is
    // changed.
    m_moverActor->setWorldInitialScale(Vec2d(1.f, 1.f));
    h.m_moveFlags = Hero::MoveFlag_Sprinting;
    h.updateSprintFx();
    EXPECT_NE(h.m_sprintFx, Hero::NoHandle);
    EXPECT_EQ(h.m_sprintReducedFx, Hero::NoHandle);
    // The effect must come from the list in dressedHero(), so this action's id has to equal one of
    // the names registered there.
    EXPECT_EQ(nameOf(h.m_sprintFx), StringID(ids::ActionSprintHold));
    // Shrunk: the reduced effect instead.
    m_moverActor->setScale(Vec2d(0.5f, 0.5f));
    h.updateSprintFx();
    EXPECT_EQ(h.m_sprintFx, Hero::NoHandle);
    EXPECT_NE(h.m_sprintReducedFx, Hero::NoHandle);
    // A wall run in the wall-slide state: the reduced wall-run effect.
    h.m_moveFlags = 0;
    // The state needs its hero before it can be entered.
    h.m_stateWallSlide.init(&h, nullptr, nullptr, nullptr);
    h.changeState(&h.m_stateWallSlide);
    // The flag is set by hand, so no real run up a wall is needed to choose between the two
    // wall-run effects.
    h.m_wallRunning = 1;
    h.updateSprintFx();
    EXPECT_EQ(h.m_sprintReducedFx, Hero::NoHandle);
    EXPECT_NE(h.m_wallRunReducedFx, Hero::NoHandle);
    m_moverActor->setScale(Vec2d(1.f, 1.f));
    h.updateSprintFx();
    EXPECT_EQ(h.m_wallRunReducedFx, Hero::NoHandle);
    EXPECT_NE(h.m_wallRunFx, Hero::NoHandle);
    h.m_wallRunning = 0;
    h.updateSprintFx();
    EXPECT_TRUE(playing().empty());
}

TEST_F(HeroFxTest, TheTrailJumpsOnASizeChangeThenBlends) {
    Hero& h = dressedHero(Vec2d(0.f, 5.f));
    m_moverActor->setWorldInitialScale(Vec2d(1.f, 1.f));
    Actor trail;
    TrailLog log;
    trail.registerEvent(EventTrail::GetClassCRCStatic(), &log);
    h.m_trailActor = ActorRef(&trail);
    // Starts white with a black target, so a jump and a blend give clearly different colours.
    h.m_trailColor = Color(1.f, 1.f, 1.f, 1.f);
    m_heroTpl.m_fxColorD = Color(0.f, 0.f, 0.f, 1.f);
    h.updateFx(1.f / 60.f);
    EXPECT_TRUE(log.trails.empty()) << "normal size, no change";
    m_moverActor->setScale(Vec2d(0.5f, 0.5f));
    h.updateFx(1.f / 60.f);
    ASSERT_EQ(log.trails.size(), 1u);
    // On the update where the size changes, the colour is the target itself: black at once, not a
    // mix with white.
    EXPECT_EQ(log.trails[0].getColor(), Color(0.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(log.trails[0].getStart(), 1);
    EXPECT_EQ(h.m_trailNormalSize, 0u);
    m_heroTpl.m_fxColorD = Color(1.f, 1.f, 1.f, 1.f);
    h.updateFx(1.f / 60.f);
    ASSERT_EQ(log.trails.size(), 2u);
    // From then on each update covers a tenth of the way: from 0 towards 1 gives 0.1.
    EXPECT_NEAR(log.trails[1].getColor().getRed(), 0.1f, 1e-6f);
    // Back to normal size: one event with the active flag clear.
    m_moverActor->setScale(Vec2d(1.f, 1.f));
    h.updateFx(1.f / 60.f);
    // The second update at normal size must stay silent, which keeps the total at three events.
    h.updateFx(1.f / 60.f);
    ASSERT_EQ(log.trails.size(), 3u);
    EXPECT_EQ(log.trails[2].getStart(), 0);
    EXPECT_EQ(trail.getPos(), m_moverActor->getPos());
    // The log is destroyed before the trail actor, so it must not stay registered.
    trail.unregisterEvent(EventTrail::GetClassCRCStatic(), &log);
}

// --- shapes ------------------------------------------------------------------

TEST_F(HeroFxTest, ThePhantomShapeByPostureSwimFirst) {
    Hero& h = hero(Vec2d(0.f, 5.f));
    struct Case {
        Hero::EStance stance;
        u32 flags;
        // Only the class is compared in the table. Standing and crouching are both boxes, so the
        // extent at the end of the test tells those two apart.
        u32 shapeClass;
    };
    const Case cases[] = {
        {Hero::Stance_Stand, 0, PhysShapeBox::GetClassCRCStatic()},
        {Hero::Stance_Stand, Hero::MoveFlag_Crouching, PhysShapeBox::GetClassCRCStatic()},
        {Hero::Stance_Swim, Hero::MoveFlag_Crouching, PhysShapeCircle::GetClassCRCStatic()},
    };
    for (const Case& c : cases) {
        h.m_stance = c.stance;
        h.m_moveFlags = c.flags;
        h.setPhantomShape();
        ASSERT_NE(h.getPhantomShape(), nullptr);
        EXPECT_EQ(h.getPhantomShape()->GetObjectClassCRC(), c.shapeClass);
    }
    h.m_stance = Hero::Stance_Stand;
    // A low roof without the crouching flag must also pick the crouch box, recognised by its
    // height of 0.5.
    h.m_moveFlags = Hero::MoveFlag_LowRoof;
    h.setPhantomShape();
    EXPECT_FLOAT_EQ(static_cast<const PhysShapeBox*>(h.getPhantomShape())->getExtent().y, 0.5f);
}

TEST_F(HeroFxTest, ScaleTwoDoublesTheBoxesAndTheStandShape) {
    Bor_GameManager& game = gameManager();
    Hero& h = hero(Vec2d(0.f, 5.f));
    // Player 0 is given first, because without a player index the shared scale is not written.
    EventPlayerIndexChange index(0);
    h.processPlayerIndexChange(&index);
    m_moverActor->setWorldInitialScale(Vec2d(1.f, 1.f));
    m_moverActor->setScale(Vec2d(2.f, 2.f));
    EventScaleChanged changed;
    // The hero rebuilds his boxes from the template's extents, so repeated changes do not multiply
    // each other.
    h.onEvent(&changed);
    EXPECT_EQ(h.m_hangCheckBoxA.getExtent(), m_heroTpl.m_hangCheckBoxExtentA * 2.f);
    EXPECT_EQ(h.m_hangCheckBoxB.getExtent(), m_heroTpl.m_hangCheckBoxExtentB * 2.f);
    EXPECT_EQ(h.m_climbCheckBox.getExtent(), m_heroTpl.m_climbCheckBoxExtent * 2.f);
    ASSERT_NE(h.m_scaledStandShape, nullptr);
    // The stand box of 0.4 by 1 times 2.
    EXPECT_EQ(static_cast<const PhysShapeBox*>(h.m_scaledStandShape)->getExtent(), Vec2d(0.8f, 2.f));
    EXPECT_FLOAT_EQ(game.getPlayersScale(), 2.f);
    // No player index, or an initial scale of no height: the shared scale
    // stays.
    // (The actor tells its components of its new scale.)
    EventPlayerIndexChange none(Hero::NoPlayer);
    h.processPlayerIndexChange(&none);
    m_moverActor->setScale(Vec2d(3.f, 3.f));
    EXPECT_FLOAT_EQ(game.getPlayersScale(), 2.f);
    m_moverActor->setWorldInitialScale(Vec2d(1.f, 0.f));
    // The player is valid again, so the initial height of zero is the only reason left for the
    // shared scale to stay.
    h.processPlayerIndexChange(&index);
    h.processScaleChanged();
    EXPECT_FLOAT_EQ(game.getPlayersScale(), 2.f);
    // His own shape still follows the actor's scale of 3, from the template's 0.4 by 1 and not
    // from the doubled box.
    EXPECT_EQ(static_cast<const PhysShapeBox*>(h.m_scaledStandShape)->getExtent(), Vec2d(1.2f, 3.f));
}

TEST_F(HeroFxTest, BlockingArmsOneBounceEdgeTestPerFrameAndEndsAWallRun) {
    Bor_GameMaterial_Template bouncy;
    bouncy.m_bouncingEdge = 1;
    bouncy.m_hurtLevel = 2;
    const StringID bouncyId = material("world/bouncy.gmt", bouncy);
    // The edge runs straight up, which is the direction (0, 1) expected to be armed below.
    PolyLine* wall = line({Vec2d(3.f, 0.f), Vec2d(3.f, 6.f)});
    dress(wall, bouncyId);
    PolyLine* plain = line({Vec2d(-3.f, 6.f), Vec2d(-3.f, 0.f)});
    Hero& h = hero(Vec2d(0.f, 5.f));
    EventBlockedByPolyline blocked;
    blocked.setPolyline(wall->getRef());
    blocked.setEdgeIndex(0);
    // This blocked movement is what the bounce test keeps as its speed.
    blocked.setMovement(Vec2d(4.f, 0.f));
    h.onEvent(&blocked);
    EXPECT_EQ(h.m_bounceEdgeCheckDir, Vec2d(0.f, 1.f));
    EXPECT_EQ(h.m_bounceEdgeHurtLevel, 2u);
    EXPECT_EQ(h.m_bounceEdgeSpeed, Vec2d(4.f, 0.f));
    EXPECT_EQ(h.m_bounceEdgeMaterial, bouncyId);
    // The polyline that bounced the hero this frame arms nothing more.
    h.resetBounceEdgeCheck();
    // Marks the wall as already used for this frame; the same event then has to leave the cleared
    // check alone.
    h.m_blockedThisFrame = wall->getRef();
    h.onEvent(&blocked);
    EXPECT_EQ(h.m_bounceEdgeCheckDir, Vec2d(0.f, 0.f));
    // Another edge in the air keeps the speed for the air physics, unless
    // a bounce is pending.
    h.m_stateFalling.init(&h, nullptr, nullptr, nullptr);
    h.changeState(&h.m_stateFalling);
    m_mover->setSpeed(Vec2d(-2.f, -1.f));
    blocked.setPolyline(plain->getRef());
    // With a bounce pending, the blocked speed is not stored.
    h.processBounce(0, Vec2d(0.f, 1.f), 1, Vec2d(0.f, 0.f), StringID());
    h.onEvent(&blocked);
    EXPECT_EQ(h.m_blockedSpeed, Vec2d(0.f, 0.f));
    h.resetBounce();
    h.onEvent(&blocked);
    // The value is the mover's own speed and not the movement of (4, 0) that the event still
    // carries.
    EXPECT_EQ(h.m_blockedSpeed, Vec2d(-2.f, -1.f));
    // A wall run on a wall ends.
    m_mover->forceStickOnEdge(plain, &plain->getEdgeAt(0), 0);
    m_mover->setWallRunAllowed(1);
    h.m_wallRunTimer = 0.1f;
    h.m_moveFlags = Hero::MoveFlag_Sprinting;
    // A bounce is pending once more, to show that this does not keep the wall run alive.
    h.processBounce(0, Vec2d(0.f, 1.f), 1, Vec2d(0.f, 0.f), StringID());
    h.onEvent(&blocked);
    EXPECT_FALSE(m_mover->isStuck());
    EXPECT_EQ(m_mover->isWallRunAllowed(), 0);
    EXPECT_FLOAT_EQ(h.m_wallRunTimer, 0.f);
    EXPECT_EQ(h.m_moveFlags & Hero::MoveFlag_Sprinting, 0u);
}

TEST_F(HeroFxTest, TheDetachTable) {
    // Two edges on p let the table tell the held edge from its neighbour.
    PolyLine* p = line({Vec2d(-5.f, 0.f), Vec2d(0.f, 0.f), Vec2d(5.f, 0.f)});
    PolyLine* q = line({Vec2d(-5.f, 3.f), Vec2d(5.f, 3.f)});
    HoldHero& h = heroOf<HoldHero>(Vec2d(0.f, 1.f));
    struct Case {
        const char* name;
        void (*hold)(HoldHero&, PolyLine*, PolyLine*);
        bool detachP; // else q
        u32 edge;
        // Empty when nothing may be released.
        const char* released;
    };
    const Case cases[] = {
        {"hang, any edge", [](HoldHero& x, PolyLine* a, PolyLine*) { x.m_hangPolyline = a->getRef(); }, true,
         0xFFFFFFFFu, "hang"},
        {"hang, its edge", [](HoldHero& x, PolyLine* a, PolyLine*) { x.m_hangPolyline = a->getRef(); }, true, 1,
         "hang"},
        {"hang, another edge", [](HoldHero& x, PolyLine* a, PolyLine*) { x.m_hangPolyline = a->getRef(); }, true, 0,
         ""},
        {"hang on a player", [](HoldHero& x, PolyLine*, PolyLine*) { x.m_hangCharacter = ActorRef(ObjectRef(7u)); },
         true, 0xFFFFFFFFu, ""},
        {"climb, any edge", [](HoldHero& x, PolyLine*, PolyLine* b) { x.m_climbPolyline = b->getRef(); }, false,
         0xFFFFFFFFu, "climb"},
        {"climb, another polyline", [](HoldHero& x, PolyLine*, PolyLine* b) { x.m_climbPolyline = b->getRef(); }, true,
         0xFFFFFFFFu, ""},
    };
    for (const Case& c : cases) {
        h.calls.clear();
        // The hero is shared by all rows, so the previous row's hold is removed before the next is
        // set.
        h.m_hangPolyline = ObjectRef();
        h.m_hangCharacter = ActorRef();
        h.m_climbPolyline = ObjectRef();
        // Edge 1 is the one held, so a detach of edge 1 releases the hang and one of edge 0 does
        // not.
        h.m_hangEdgeIndex = 1;
        c.hold(h, p, q);
        EventDetach detach;
        // 0xFFFFFFFF as the edge below stands for any edge of this polyline.
        detach.setPolyline(c.detachP ? p->getRef() : q->getRef());
        detach.setEdgeIndex(c.edge);
        h.onEvent(&detach);
        const std::string released = h.calls.empty() ? "" : h.calls[0];
        EXPECT_EQ(released, c.released) << c.name;
    }
    // Standing: only the mover's own edge, or any edge of its polyline.
    h.m_hangCharacter = ActorRef();
    h.m_hangPolyline = ObjectRef();
    h.m_climbPolyline = ObjectRef();
    // With the hang and climb references empty, only the mover on edge 1 is left to answer the
    // event.
    m_mover->forceStickOnEdge(p, &p->getEdgeAt(1), 1);
    EventDetach other;
    other.setPolyline(p->getRef());
    other.setEdgeIndex(0);
    h.onEvent(&other);
    EXPECT_TRUE(m_mover->isStuck());
    other.setEdgeIndex(1);
    h.onEvent(&other);
    EXPECT_FALSE(m_mover->isStuck());
    // A hang on a player ignores polylines, but not a detach of everything.
    h.m_hangCharacter = ActorRef(ObjectRef(7u));
    h.calls.clear();
    // No polyline is set, which is how a detach of everything is told from one of a single line.
    EventDetach everything;
    h.onEvent(&everything);
    // Both releases are called, the hang first, although the hero holds no climb.
    EXPECT_EQ(h.calls, (std::vector<std::string>{"hang", "climb"}));
}

TEST_F(HeroFxTest, LeavingASwingReleasesTheAnimationLock) {
    Hero& h = dressedHero(Vec2d(0.f, 1.f));
    ASSERT_EQ(h.getAnimComponent(), m_anim);
    m_anim->setAnimLock(1);
    h.clearSwing();
    // Without a latched swing the call returns early, so a lock set for another reason is kept.
    EXPECT_EQ(m_anim->isAnimLocked(), 1) << "no swing: nothing is cleared";
    Actor* swing = new Actor();
    // The fixture keeps the actor, so it is still there when the swing is left.
    m_owners.push_back(swing);
    h.m_swingLatchActor = swing->getRef();
    h.clearSwing();
    EXPECT_EQ(m_anim->isAnimLocked(), 0);
    EXPECT_FALSE(h.m_swingLatchActor.isValid());
}

TEST_F(HeroFxTest, LeavingASwing) {
    Hero& h = hero(Vec2d(0.f, 1.f));
    Actor* swing = new Actor();
    m_owners.push_back(swing);
    TrailLog log;
    swing->registerEvent(Bor_EventSwingDetach::GetClassCRCStatic(), &log);
    h.m_swingLatchActor = swing->getRef();
    // Stands in for the swing, which holds the mover disabled; leaving must give it back.
    m_mover->setDisabled(1);
    h.clearSwing();
    EXPECT_EQ(log.detaches, 1);
    EXPECT_FALSE(h.m_swingLatchActor.isValid());
    EXPECT_EQ(m_mover->isDisabled(), 0);
    // The swing belongs to the fixture and outlives this local log, so the log has to be removed
    // here.
    swing->unregisterEvent(Bor_EventSwingDetach::GetClassCRCStatic(), &log);
    // A swing whose actor is gone still clears the hero's swing.
    h.m_swingLatchActor = ObjectRef(12345u);
    h.clearSwing();
    EXPECT_FALSE(h.m_swingLatchActor.isValid());
}

TEST_F(HeroFxTest, APipeStopsTheGlidesEffectAndGivesItBackInTheWhirlwingStance) {
    struct Row {
        const char* name;
        Hero::EStance stanceOnExit;
        bool restarted;
    };
    const Row rows[] = {{"still in the whirlwing stance", Hero::Stance_Whirlwing, true},
                        {"standing by then", Hero::Stance_Stand, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Built anew for each row, as the previous one was removed by clearAll().
        Hero& h = dressedHero(Vec2d(0.f, 5.f));
        h.m_stance = Hero::Stance_Whirlwing;
        h.startHelicoFx();
        ASSERT_NE(h.m_whirlwingFx, Hero::NoHandle);
        // Entering the pipe is what stops the effect and has to remember that it was playing.
        h.changeState(&h.m_stateCaughtInPipe);
        EXPECT_EQ(h.m_whirlwingFx, Hero::NoHandle) << "stopped for the travel";
        EXPECT_TRUE(playing().empty());
        // The state's exit, before the next state's entry sets its own stance.
        h.m_stance = row.stanceOnExit;
        // Called directly and not through changeState, so the stance set above is exactly what the
        // exit sees.
        h.m_stateCaughtInPipe.onExit();
        // An ASSERT, because the name below is read through the handle and needs a playing effect.
        ASSERT_EQ(h.m_whirlwingFx != Hero::NoHandle, row.restarted);
        if (row.restarted) {
            EXPECT_EQ(nameOf(h.m_whirlwingFx), StringID(ids::FxWhirlwing));
        }
        h.stopHelicoFx();
        // Clears the scene so that the next row can build its own mover and hero.
        clearAll();
    }
}

} // namespace
} // namespace playerfxtest
