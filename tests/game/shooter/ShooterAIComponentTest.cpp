// The shooter enemies' mind on the creature world (physics, actors manager,
// factions, a game manager whose player actor is the hero): idle default
// and hit behaviours stand for the data's, so that what is tested is the
// component's own part: the shots' cooldown, the vacuum's effect on contact
// damage, the depth fog, the orientation and the stomp.
#include "game/shooter/Bor_ShooterAIComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/math/MathConstants.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AnimLightComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_ShooterEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace shooteraitest {

using namespace ZOK;
using Shooter = Bor_ShooterAIComponent;
// The cooldown tests count frames of this length: 6 updates are 0.1 s and 16 are about 0.267 s.
constexpr f32 Dt = 1.f / 60.f;

// Counts the hit answers an attacker receives.
class Answers final : public IEventListener {
public:
    // Call it once for each object, because m_actor remembers a single actor to unregister from.
    // That actor must outlive this listener, which holds for a local of a test whose actors belong
    // to the fixture.
    void listenTo(Actor* a) {
        m_actor = a;
        a->registerEvent(EventHitSuccessful::GetClassCRCStatic(), this);
    }
    // Takes the listener off the actor before it goes out of scope, so the actor is not left with
    // a dangling pointer. An object that never listened has a null m_actor and nothing to undo.
    ~Answers() {
        if (m_actor)
            m_actor->unregisterEvent(EventHitSuccessful::GetClassCRCStatic(), this);
    }
    void onEvent(Event* e) override {
        if (auto* hit = DynamicCast<EventHitSuccessful>(e)) {
            ++count;
            lastFlag = hit->getFlag();
        }
    }
    Actor* m_actor = nullptr;
    int count = 0;
    i32 lastFlag = 0;
};

class ShooterAITest : public creaturetest::CreatureFixture {
protected:
    // Fills what the enemies of these tests share. enemy() loads from m_tpl, so a test sets its
    // own fields between this and that call.
    void SetUp() override {
        CreatureFixture::SetUp();
        m_tpl.m_faction = CreatureFaction;
        m_tpl.m_defaultBehavior = new creaturetest::IdleBehavior_Template();
        m_tpl.m_hitBehavior = new creaturetest::IdleBehavior_Template();
    }
    Shooter& enemy(Vec2d at = Vec2d(3.f, 2.f)) {
        // The light is added before the shooter component, so it is there when the shooter loads.
        // The fog test reads it to see that the colour reaches the display.
        m_enemy = other(CreatureFaction, at);
        m_light = new AnimLightComponent();
        m_enemy->addComponent(m_light);
        m_shooter = zoktest::addLoadedComponent<Shooter>(*m_enemy, m_tpl);
        return *m_shooter;
    }
    void shoot(const Actor* from) {
        // The shot travels through the actor's events as in play, so the cooldown and the answer
        // to the attacker are both part of what is tested.
        PunchStim p = punch(from);
        m_enemy->onEvent(&p);
    }
    // Drives the shooter component alone; the actor's other components and the physics world do
    // not advance.
    void update(f32 dt = Dt) { m_shooter->Update(dt); }

    Bor_ShooterAIComponent_Template m_tpl;
    Actor* m_enemy = nullptr;
    AnimLightComponent* m_light = nullptr;
    Shooter* m_shooter = nullptr;
};

TEST_F(ShooterAITest, OnePlayersSecondShotInsideTheCooldownIsRefusedAndAnotherPlayersLandsAtOnce) {
    Shooter& s = enemy();
    // A second actor of the hero's faction stands for another player. Each of the two has its own
    // listener, so an answer sent to the wrong attacker would show.
    Actor* second = other(HeroFaction, Vec2d(-3.f, 1.f));
    Answers hero, other;
    hero.listenTo(m_hero);
    other.listenTo(second);
    shoot(m_hero);
    EXPECT_EQ(s.getCurrentBehavior(), s.getHitBehavior());
    EXPECT_EQ(hero.count, 1);
    EXPECT_EQ(hero.lastFlag, 1) << "a counted hit";
    for (int i = 0; i < 6; ++i) // 0.1 s
        update();
    // At 0.1 s the same attacker is still inside the 0.25 s. The refused shot sends no answer, so
    // the count stays at 1, and it is counted apart from the shots taken.
    shoot(m_hero);
    EXPECT_EQ(hero.count, 1) << "the same player inside 0.25 s";
    EXPECT_EQ(s.getShotsRefused(), 1u);
    // The cooldown holds back a repeat by the last attacker, not a shot by someone else. This shot
    // lands, makes its sender the last attacker and sets the cooldown back to its full length.
    shoot(second);
    EXPECT_EQ(other.count, 1) << "another player at the same moment";
    EXPECT_EQ(s.getLastAttacker(), second->getRef());
    EXPECT_FLOAT_EQ(s.getHitCooldown(), Shooter::HitCooldown);
    for (int i = 0; i < 16; ++i)
        update();
    shoot(m_hero);
    EXPECT_EQ(hero.count, 2) << "the first player again: the last attacker was another";
    // Three of the four shots count: the hero's first, the second player's, and the hero's last.
    EXPECT_EQ(s.getShotsTaken(), 3u);
}

TEST_F(ShooterAITest, ASwallowedEnemyDoesNoContactDamageUntilItIsSpatAndAPulledOneNoneWhilePulled) {
    Shooter& s = enemy();
    // One update without any pull gives the starting state to compare with.
    update();
    EXPECT_TRUE(s.isStimAllowed());
    VacuumStim pull;
    pull.setSender(m_hero->getRef());
    // The pull is marked as soon as the event arrives, but the contact damage changes at the next
    // update. That update also uses the pull up, so without a new event the one after it allows
    // damage again.
    m_enemy->onEvent(&pull);
    EXPECT_TRUE(s.isPulledNow());
    update();
    EXPECT_FALSE(s.isStimAllowed()) << "pulled this frame";
    update();
    EXPECT_TRUE(s.isStimAllowed()) << "the pull lasts one frame";
    // Unlike a pull, being swallowed is a lasting state: it holds over any number of updates until
    // the eject event ends it.
    Bor_EventShooterSwallow swallow;
    m_enemy->onEvent(&swallow);
    for (int i = 0; i < 3; ++i) {
        update();
        EXPECT_FALSE(s.isStimAllowed()) << i;
    }
    Bor_EventShooterEjectActor spit;
    m_enemy->onEvent(&spit);
    update();
    EXPECT_TRUE(s.isStimAllowed());
    // Set after the earlier pull has run out, so the false reading below comes from the refusal of
    // this pull.
    s.setIgnoreHits(1);
    m_enemy->onEvent(&pull);
    EXPECT_FALSE(s.isPulledNow()) << "an actor that ignores hits is not pulled";
}

TEST_F(ShooterAITest, TheDepthFogGrowsWithTheDistanceBehindThePlayPlane) {
    m_tpl.m_depthFog = 1;
    m_tpl.m_fogDistance = 10.f;
    // The components run from 0 to 255 and are scaled to 0 to 1, so 51 becomes 51 / 255 = 0.2. The
    // order is blue first and red last.
    m_tpl.m_fogColor = Vec3d(255.f, 0.f, 51.f); // blue, green, red
    if (CameraControllerManager* cameras = CameraControllerManager::instance()) {
        cameras->setCameraView(Vec3d(0.f, 0.f, 10.f), 1.f, Vec3d(0.f, 0.f, 0.f));
        cameras->setCameraDepth(10.f);
    }
    Shooter& s = enemy();
    EXPECT_FLOAT_EQ(s.getFogColor().getBlue(), 1.f);
    EXPECT_FLOAT_EQ(s.getFogColor().getRed(), 0.2f);
    // The alpha is the distance behind the plane over the fog distance of 10, held between 0 and
    // 1: depth -5 gives 0.5, and -30 would give 3 but stops at 1. A depth of 0 or in front gives
    // no fog.
    const struct {
        f32 depth;
        f32 alpha;
    } rows[] = {{-5.f, 0.5f}, {-10.f, 1.f}, {-30.f, 1.f}, {0.f, 0.f}, {3.f, 0.f}};
    for (const auto& row : rows) {
        s.onDepthChanged(0.f, row.depth);
        EXPECT_FLOAT_EQ(s.getFogColor().getAlpha(), row.alpha) << row.depth;
        // The same alpha must arrive on the light component, not just in the shooter's own colour.
        EXPECT_FLOAT_EQ(m_light->getColorFog().getAlpha(), row.alpha) << row.depth;
    }
    Bor_EventDynamicFogParamSet set;
    // Red is the highest byte, FF, then green 80 (128) and blue 40 (64). The lowest byte is not
    // compared here.
    set.m_fogColor = 0xFF804020u;
    set.m_float = 4.f;
    m_enemy->onEvent(&set);
    EXPECT_FLOAT_EQ(s.getFogColor().getRed(), 1.f);
    EXPECT_FLOAT_EQ(s.getFogColor().getGreen(), 128.f / 255.f);
    EXPECT_FLOAT_EQ(s.getFogColor().getBlue(), 64.f / 255.f);
    EXPECT_FLOAT_EQ(s.getFogDistance(), 4.f);
    // With the distance now 4, a depth of -2 gives 2 / 4 = 0.5. Under the old distance of 10 it
    // would be 0.2, so this shows the new one is in use.
    s.onDepthChanged(0.f, -2.f);
    EXPECT_FLOAT_EQ(s.getFogColor().getAlpha(), 0.5f);
}

TEST_F(ShooterAITest, FlipToMovementFlipsAnEnemyThatOnlyMovesVertically) {
    m_tpl.m_flipToMovement = 1;
    Shooter& s = enemy();
    // Movement is the change of position between two updates, so one update has to run at the
    // starting point (3, 2) before the enemy is moved. The moves are then (1, 0) and (0, 1).
    update();
    m_enemy->setPos(Vec3d(4.f, 2.f, 0.f));
    update();
    EXPECT_EQ(m_enemy->isFlipped(), 0) << "moving right";
    m_enemy->setPos(Vec3d(4.f, 3.f, 0.f));
    update();
    EXPECT_EQ(m_enemy->isFlipped(), 1) << "delta.x 0 counts as left";
    (void)s;
}

TEST_F(ShooterAITest, AnEnemyThatHasNotMovedKeepsItsAngleAndFlip) {
    m_tpl.m_flipToMovement = 1;
    m_tpl.m_orientToMovement = 1;
    Shooter& s = enemy();
    update();
    // From (3, 2) this is a move of (-1, -1), which sets both the angle and the flip.
    m_enemy->setPos(Vec3d(2.f, 1.f, 0.f)); // down and to the left
    update();
    const f32 angle = m_enemy->getAngle();
    const i32 flipped = m_enemy->isFlipped();
    EXPECT_EQ(flipped, 1);
    // These updates see a move of (0, 0). It must be left out altogether, since no angle can be
    // taken from a vector of no length.
    for (int i = 0; i < 3; ++i)
        update();
    EXPECT_EQ(m_enemy->getAngle(), angle);
    EXPECT_EQ(m_enemy->isFlipped(), flipped);
    (void)s;
}

TEST_F(ShooterAITest, OrientToMovementTurnsTheEnemyAlongItsPath) {
    m_tpl.m_orientToMovement = 1;
    enemy();
    update();
    // The move from (3, 2) is (1, 1), which is 45 degrees or pi / 4.
    m_enemy->setPos(Vec3d(4.f, 3.f, 0.f));
    update();
    EXPECT_NEAR(m_enemy->getAngle(), MTH_PI / 4.f, 1e-4f);
    // The move is (-1, 0). Pi and minus pi are the same direction, but the test holds the sign
    // too, so an angle of plus pi would fail.
    m_enemy->setPos(Vec3d(3.f, 3.f, 0.f));
    update();
    EXPECT_NEAR(m_enemy->getAngle(), -MTH_PI, 1e-4f) << "straight left: y 0 counts as below";
}

TEST_F(ShooterAITest, ACrushableEnemyIsStompedFromAboveAndTheStompLandsAsAShot) {
    m_tpl.m_crushable = 1;
    Shooter& s = enemy(Vec2d(0.f, 0.f));
    // The hero is put 2 units straight above the enemy, which is what makes the contact a stomp
    // from above.
    m_hero->setPos(Vec3d(0.f, 2.f, 0.f));
    EventInteractionQuery query;
    query.setSender(m_hero->getRef());
    m_enemy->onEvent(&query);
    EXPECT_EQ(query.getAnswer(), 1);
    // The stomp is a second event after the query: the query just asks and gets 1, and this one
    // does the hit, through the same count and hit behaviour as a shot.
    EventCrushed crushed;
    crushed.setSender(m_hero->getRef());
    m_enemy->onEvent(&crushed);
    EXPECT_EQ(s.getShotsTaken(), 1u);
    EXPECT_EQ(s.getCurrentBehavior(), s.getHitBehavior());
}

TEST_F(ShooterAITest, AnEnemyThatIsNotCrushableAnswersNoStomp) {
    Shooter& s = enemy(Vec2d(0.f, 0.f));
    m_hero->setPos(Vec3d(0.f, 2.f, 0.f));
    EventInteractionQuery query;
    query.setSender(m_hero->getRef());
    m_enemy->onEvent(&query);
    EXPECT_EQ(query.getAnswer(), 0);
    // The crush is sent although the query was answered with 0, so the enemy has to refuse it by
    // itself and not rely on the asker to hold back.
    EventCrushed crushed;
    crushed.setSender(m_hero->getRef());
    m_enemy->onEvent(&crushed);
    EXPECT_EQ(s.getShotsTaken(), 0u);
}

TEST_F(ShooterAITest, AWaitingEnemyStartsDisabledAndATriggerEnablesIt) {
    m_tpl.m_waitForTrigger = 1;
    // The enemy is disabled by loading alone, before any update or event.
    enemy();
    EXPECT_FALSE(m_enemy->isEnabled());
    EventTrigger go;
    // The trigger is sent to a disabled actor, so the event must reach the component even while
    // the actor is not enabled.
    m_enemy->onEvent(&go);
    EXPECT_TRUE(m_enemy->isEnabled());
}

} // namespace shooteraitest
