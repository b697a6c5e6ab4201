// The game manager's reward spawns on the program's road: the game's hook
// object makes the manager, the reward templates lie on the in-memory disc
// and the spawns land in the world's root scene. Five Glets on their
// circle, each shown from its spawn and ejected with a velocity drawn from
// the shared seeder; one Glet at the event's place; a heart; the credited
// Glet that stands for five; a credited request without a player; the
// hearts of a boss weak point that launched no child.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/events/ActorEvents.h"
#include "game/bosses/Bor_BossTobboAIComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameSpawnRoadTestSupport.h"

namespace gamemanagerspawntest {

using namespace ZOK;

// Keeps the ejections and pick-ups its actor receives.
class RewardRecorderComponent : public ActorComponent {
    // Gives the component the class id under which the actors' factory and GetComponent find it.
    ZOK_DECLARE_CLASS_CRC(RewardRecorderComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(RewardRecorderComponent, MemoryId::mId_ConfigTemplate)

public:
    // With these three overrides answering false, the recorder asks for no frame update and no
    // drawing; it works from events alone.
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Listens on its own actor from the moment it is loaded. The manager sends the ejection or the
    // pick-up within the spawn call, so registering any later would lose it.
    void onActorLoaded(Pickable::HotReloadType) override {
        m_actor->registerEvent(Bor_EventGletEjection::GetClassCRCStatic(), this);
        m_actor->registerEvent(Bor_EventRewardPickedUp::GetClassCRCStatic(), this);
    }
    void onEvent(Event* event) override {
        // DynamicCast gives null for an event of another class, so the two branches sort the
        // events by class. Of an ejection the velocity alone is kept, of a pick-up the whole
        // event, both as copies a test can read after the spawn call has returned.
        if (Bor_EventGletEjection* e = DynamicCast<Bor_EventGletEjection>(event))
            ejections.push_back(e->m_velocity);
        else if (Bor_EventRewardPickedUp* p = DynamicCast<Bor_EventRewardPickedUp>(event))
            pickedUp.push_back(*p);
    }
    // One entry per event in the order received, so the sizes also tell how often a reward was
    // ejected or picked up.
    std::vector<Vec2d> ejections;
    std::vector<Bor_EventRewardPickedUp> pickedUp;
};

// The template half of the recorder. An actor spawned from a template that lists it gets a
// RewardRecorderComponent through createComponent.
class RewardRecorderComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(RewardRecorderComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(RewardRecorderComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override {
        return new (MemoryId::mId_ConfigTemplate) RewardRecorderComponent();
    }
    // Must name the class that createComponent makes, since this id stands for the component that
    // belongs to the template.
    u32 getComponentClassCRC() const override { return RewardRecorderComponent::GetClassCRCStatic(); }
};

// The manager's configuration pointer and players, reached as a subclass may.
struct ConfigAccess : Bor_GameManager {
    // A subclass may name an inherited protected member through its own class. The member is
    // declared in Bor_GameManager, so the resulting pointer to member fits a plain manager:
    // manager->*member() reaches the field, and no ConfigAccess object is ever made.
    static const Bor_GameManagerConfig_Template* Bor_GameManager::*member() { return &ConfigAccess::m_template; }
    // The same for the player list, which is declared one base further up, in GameManager. It can
    // still be applied to a Bor_GameManager pointer, because that converts to its base.
    static Vector<Player*> GameManager::*players() { return &ConfigAccess::m_players; }
};

// These paths are used twice, for the templates put on the disc and for the configuration the
// manager spawns from. They must agree, or a spawn finds no template.
constexpr const char* GletPath = "actor/reward_glet.act";
constexpr const char* HeartPath = "actor/reward_heart.act";

// Adds a small configuration and the two recording reward templates to the spawn road. The manager
// itself comes from the base fixture; this class only points it at m_config and takes that pointer
// back at the end.
class Bor_GameManagerSpawnTest : public gameinterfacetest::GameSpawnRoadFixture {
protected:
    void SetUp() override {
        // The base goes first, because the manager fetched below through GameManager::instance()
        // has to exist by then.
        GameSpawnRoadFixture::SetUp();
        m_config.m_rewardGletPath = Path(GletPath);
        m_config.m_rewardHeartPath = Path(HeartPath);
        // With a radius of 2 the circle's points differ clearly from its centre, so a Glet placed
        // at the event's own position would be noticed.
        m_config.m_rewardGletCircleRadius = 2.f;
        m_manager = static_cast<Bor_GameManager*>(GameManager::instance());
        ASSERT_NE(m_manager, nullptr);
        // The manager gets a bare pointer to the fixture's member, not a copy. Fields changed in
        // m_config later are therefore seen by the manager, and the pointer must be cleared before
        // the fixture goes.
        m_manager->*ConfigAccess::member() = &m_config;
    }
    void TearDown() override {
        // TearDown runs even when SetUp stopped at its assertion, hence the null check. The
        // pointer is cleared before the base tears the manager down, so the manager does not reach
        // into the fixture's configuration on its way out.
        if (m_manager)
            m_manager->*ConfigAccess::member() = nullptr;
        GameSpawnRoadFixture::TearDown();
    }
    void registerRecordClasses() override {
        GameSpawnRoadFixture::registerRecordClasses();
        // The recorder needs both registrations: the component class with the actors' factory and
        // its template class with the template database.
        m_record.m_actorsManager->getComponentsFactory().RegisterObject<RewardRecorderComponent>();
        m_record.m_templateDatabase->getComponentTemplateFactory().RegisterObject<RewardRecorderComponent_Template>();
    }
    void putTemplates() override {
        GameSpawnRoadFixture::putTemplates();
        // Both rewards carry a recorder, so a test can ask any spawned Glet or heart what it was
        // sent.
        putTemplate(GletPath, {RewardRecorderComponent_Template::CreateNewObjectStatic()});
        putTemplate(HeartPath, {RewardRecorderComponent_Template::CreateNewObjectStatic()});
    }
    // Null when the reference leads to no object or to something other than an actor, which is why
    // the tests assert on the result before using it.
    static Actor* actorOf(const ObjectRef& ref) { return DynamicCast<Actor>(ref.getObject()); }

    Bor_GameManagerConfig_Template m_config;
    Bor_GameManager* m_manager = nullptr;
};

// Works out the velocities in advance from a known seeder state, rewinds the seeder and lets the
// manager draw the same numbers. The test so fixes both the formula and the order of the draws.
TEST_F(Bor_GameManagerSpawnTest, FiveEjectedGletsStandOnTheirCircleShownWithSeededVelocities) {
    Bor_EventSpawnRewardGlet event;
    event.m_numRewards = 5;
    // Uncredited: the Glets go to the event's list and are ejected, and no player picks them up.
    event.m_forPlayersOnly = 0;
    event.m_scene = scene();
    event.m_spawnPos = Vec3d(10.f, 3.f, 0.f);
    event.m_ejectionParam = 1.f;
    // A speed of 5 with a variation of 1 gives speeds from 4 to 6.
    event.m_ejectionSpeed = 5.f;
    event.m_ejectionSpeedVariation = 1.f;
    event.m_ejectionAngleSpread = Angle(true, 30.f);

    // The velocities the shared seeder gives from this state: per Glet a
    // speed, then an angle within the spread, about the axis (1, 0).
    const u32 seed = 0x1234567u;
    // Entry i belongs to the Glet with index i, so the manager must draw for its Glets in circle
    // order.
    std::vector<Vec2d> expected;
    // Seeded once for the expectation and once more after the loop, to the same state. A draw by
    // anyone else between the second reset and the spawn would shift the whole series.
    Seeder::resetShared(seed);
    for (int i = 0; i < 5; ++i) {
        // A draw of 0.25 gives 5 + (-1 + 0.5) = 4.5. The speed has to be drawn before the angle,
        // since both take the next number of the same series.
        const f32 speed = 5.f + (-1.f + 2.f * Seeder::getSharedSeeder().GetFloat());
        const f32 spread = Angle(true, 30.f).ToRadians();
        // The spread reaches to both sides of the axis: 30 degrees is about 0.5236 radians, so a
        // draw of 0.75 gives -0.5236 + 0.7854 = 0.2618, which is 15 degrees.
        const f32 angle = -spread + 2.f * spread * Seeder::getSharedSeeder().GetFloat();
        expected.push_back(Vec2d(std::cos(angle), std::sin(angle)) * speed);
    }
    Seeder::resetShared(seed);

    // The counter is compared with its value before the call, so rewards spawned earlier do not
    // matter.
    const u32 before = m_manager->getSpawnedRewardCount();
    m_manager->SpawnRewardGlet(&event);
    EXPECT_EQ(m_manager->getSpawnedRewardCount(), before + 5);
    // Asserted before the loop, which indexes the list up to 4.
    ASSERT_EQ(event.m_spawnedRewards.size(), 5u);
    for (u32 i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Actor* glet = actorOf(event.m_spawnedRewards[i]);
        ASSERT_NE(glet, nullptr);
        EXPECT_EQ(glet->getScene(), scene());
        EXPECT_TRUE(glet->hasActorFlag(Actor::ActorFlag_Spawned));
        EXPECT_TRUE(glet->isEnabled()) << "a Glet shows from its spawn";
        const Vec3d at = Bor_GameManager::gletCirclePoint(event.m_spawnPos, 2.f, i, 5);
        EXPECT_NEAR(glet->getPos().x, at.x, 1e-4f);
        EXPECT_NEAR(glet->getPos().y, at.y, 1e-4f);
        // Measured without relying on gletCirclePoint's direction, so an error of radius in that
        // helper would show here although the two checks above use it themselves.
        EXPECT_NEAR((glet->getPos() - event.m_spawnPos).norm(), 2.f, 1e-4f) << "on the circle";
        RewardRecorderComponent* recorder = glet->GetComponent<RewardRecorderComponent>();
        ASSERT_NE(recorder, nullptr);
        // Exactly one ejection per Glet; the assertion also guards the reads of entry 0.
        ASSERT_EQ(recorder->ejections.size(), 1u);
        EXPECT_NEAR(recorder->ejections[0].x, expected[i].x, 1e-4f);
        EXPECT_NEAR(recorder->ejections[0].y, expected[i].y, 1e-4f);
        EXPECT_TRUE(recorder->pickedUp.empty()) << "an uncredited Glet is picked up by nobody";
    }
}

// A single Glet skips the circle. Placed as index 0 of a circle with radius 2 it would stand at
// (-4, 3.5), above the asked (-4, 1.5).
TEST_F(Bor_GameManagerSpawnTest, OneGletStandsWhereTheEventIsAndAHeartToo) {
    Bor_EventSpawnRewardGlet glets;
    glets.m_numRewards = 1;
    glets.m_forPlayersOnly = 0;
    glets.m_scene = scene();
    glets.m_spawnPos = Vec3d(-4.f, 1.5f, 0.f);
    m_manager->SpawnRewardGlet(&glets);
    ASSERT_EQ(glets.m_spawnedRewards.size(), 1u);
    Actor* glet = actorOf(glets.m_spawnedRewards[0]);
    ASSERT_NE(glet, nullptr);
    // Compared exactly, because the position is passed on without arithmetic.
    EXPECT_EQ(glet->getPos(), glets.m_spawnPos);
    EXPECT_TRUE(glet->isEnabled());
    // The event's ejection fields were left at their defaults here.
    EXPECT_TRUE(glet->GetComponent<RewardRecorderComponent>()->ejections.empty()) << "no ejection asked";

    Bor_EventSpawnRewardHeart hearts;
    hearts.m_numRewards = 1;
    hearts.m_forPlayersOnly = 0;
    hearts.m_scene = scene();
    hearts.m_spawnPos = Vec3d(2.f, 0.f, 0.f);
    m_manager->SpawnRewardHeart(&hearts);
    ASSERT_EQ(hearts.m_spawnedRewards.size(), 1u);
    Actor* heart = actorOf(hearts.m_spawnedRewards[0]);
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->getPos(), hearts.m_spawnPos);
    // The two template paths differ, so the heart was really made from its own template and not
    // from the Glet's.
    EXPECT_NE(heart->getTemplatePathRef().getStringID(), glet->getTemplatePathRef().getStringID());
}

// A credited request of five: one Glet, the first on the circle, is picked
// up by the earning player for all five (its index, the count, the radius,
// the circle's centre and the Glet value); nothing else spawns.
TEST_F(Bor_GameManagerSpawnTest, TheCreditedGletStandsForFive) {
    // The earner is a real actor in the scene, because the pick-up is credited through its
    // reference.
    Actor* hero = place(Vec3d(7.f, 0.f, 0.f));
    // The manager finds an earner by looking through its players, so the new player gets the hero
    // as its actor and joins the manager's list.
    Bor_Player* player = new Bor_Player();
    player->registerActor(hero->getRef(), 0, 0, 1);
    (m_manager->*ConfigAccess::players()).push_back(player);
    // Checks the preparation: without this match the request would count as one without a player
    // and spawn nothing, as the next test shows.
    ASSERT_EQ(m_manager->getPlayerFromActor(hero->getRef(), 0), player);

    Bor_EventSpawnRewardGlet event;
    event.m_numRewards = 5;
    event.m_forPlayersOnly = 1;
    event.m_earner = hero->getRef();
    event.m_scene = scene();
    event.m_spawnPos = Vec3d(7.f, 2.f, 0.f);
    // Differs from the count of 5, so the value and the count cannot be mixed up in the pick-up
    // event.
    event.m_gletValue = 3;
    const u32 before = m_manager->getSpawnedRewardCount();
    m_manager->SpawnRewardGlet(&event);
    // The spawn counter follows the actors made, one here, and not the five rewards that Glet
    // stands for.
    EXPECT_EQ(m_manager->getSpawnedRewardCount(), before + 1);
    EXPECT_EQ(event.m_spawnedRewards.size(), 0u) << "the credited Glet goes to the player, not the list";
    Actor* glet = nullptr;
    // The event's list stays empty, so the Glet has to be looked up in the scene by its template
    // path.
    for (u32 i = 0; i < scene()->getActors().size(); ++i)
        if (scene()->getActors()[i]->getTemplatePathRef().getStringID() == Path(GletPath).getStringID())
            glet = scene()->getActors()[i];
    ASSERT_NE(glet, nullptr);
    EXPECT_TRUE(glet->isEnabled());
    // Index 0 of 5 lies straight above the centre: (7, 2) with radius 2 gives (7, 4).
    const Vec3d first = Bor_GameManager::gletCirclePoint(event.m_spawnPos, 2.f, 0, 5);
    EXPECT_NEAR(glet->getPos().x, first.x, 1e-4f);
    EXPECT_NEAR(glet->getPos().y, first.y, 1e-4f);
    RewardRecorderComponent* recorder = glet->GetComponent<RewardRecorderComponent>();
    ASSERT_NE(recorder, nullptr);
    ASSERT_EQ(recorder->pickedUp.size(), 1u);
    const Bor_EventRewardPickedUp& picked = recorder->pickedUp[0];
    // The hero appears both as the activator and as the sender of the pick-up.
    EXPECT_EQ(picked.m_activator, hero->getRef());
    EXPECT_EQ(picked.getSender(), hero->getRef());
    EXPECT_EQ(picked.m_circle, 1);
    EXPECT_EQ(picked.m_circleIndex, 0);
    EXPECT_EQ(picked.m_circleCount, 5);
    EXPECT_FLOAT_EQ(picked.m_circleRadius, 2.f);
    EXPECT_EQ(picked.m_circleCenter, event.m_spawnPos);
    EXPECT_EQ(picked.m_gletValue, 3);
    EXPECT_TRUE(recorder->ejections.empty());
}

// Asks for credited Glets with m_earner left unset, so no player can be found and the request ends
// before any actor is made.
TEST_F(Bor_GameManagerSpawnTest, ACreditedSpawnWithoutAPlayerSpawnsNothing) {
    Bor_EventSpawnRewardGlet event;
    event.m_numRewards = 5;
    event.m_forPlayersOnly = 1;
    event.m_scene = scene();
    const u32 before = m_manager->getSpawnedRewardCount();
    m_manager->SpawnRewardGlet(&event);
    EXPECT_EQ(m_manager->getSpawnedRewardCount(), before);
    EXPECT_EQ(event.m_spawnedRewards.size(), 0u);
}

// A weak point with no linked child to launch pays its decisive hit in
// hearts, credited to the attacker, at its own place; with a count of 0 it
// pays nothing.
TEST_F(Bor_GameManagerSpawnTest, AWeakPointThatLaunchesNoChildPaysTheAttackerInHearts) {
    // The templates outlive the scene's actors, which go at tear-down.
    static Bor_BossTobboAIComponent_Template templates[2];
    // Both rounds run in one scene, and the first round's hearts are still there in the second.
    // That is why the spawn counter is read anew and the hearts are told apart by position.
    for (u32 count : {2u, 0u}) {
        SCOPED_TRACE(count);
        Actor* hero = place(Vec3d(-3.f, 0.f, 0.f));
        // Each round's hearts stand where its own weak point stands.
        Actor* weak = place(Vec3d(count ? 5.f : 25.f, 1.f, 0.f));
        // A template of its own for each round: the first round's weak point is still in the
        // scene, and rewriting a shared template would change it as well.
        Bor_BossTobboAIComponent_Template& tpl = templates[count ? 0 : 1];
        tpl.m_faction = AIUtils::getFaction(hero);
        tpl.m_heartCount = count;
        // The cases are set in the template before the component is loaded from it.
        auto* tobbo = zoktest::addLoadedComponent<Bor_BossTobboAIComponent>(*weak, tpl);
        // The weak point is led to its decisive hit in order: the trigger shows it, the animation
        // marker exposes it, the punch strikes it.
        EventTrigger show;
        tobbo->onEvent(&show);
        AnimGameplayEvent exposed;
        exposed.m_name = StringID(Bor_BossTobboAIComponent::ExposeMarker);
        tobbo->onEvent(&exposed);
        // Read after the first two events, so the difference below belongs to the punch alone.
        const u32 before = m_manager->getSpawnedRewardCount();
        PunchStim punch;
        // The sender is what identifies the attacker, and so the player actor credited with the
        // hearts.
        punch.setSender(hero->getRef());
        tobbo->onEvent(&punch);
        ASSERT_TRUE(tobbo->isDying());
        EXPECT_EQ(m_manager->getSpawnedRewardCount(), before + count);
        u32 hearts = 0;
        for (u32 i = 0; i < scene()->getActors().size(); ++i) {
            Actor* a = scene()->getActors()[i];
            // Counts hearts standing exactly at this round's weak point. Those of the first round
            // stand at x 5 and the second weak point at x 25, so they are passed over and the
            // second round counts 0.
            if (a->getTemplatePathRef().getStringID() != Path(HeartPath).getStringID() || a->getPos() != weak->getPos())
                continue;
            RewardRecorderComponent* recorder = a->GetComponent<RewardRecorderComponent>();
            ASSERT_NE(recorder, nullptr);
            // A credited heart is picked up once, at its spawn.
            ASSERT_EQ(recorder->pickedUp.size(), 1u);
            EXPECT_EQ(recorder->pickedUp[0].m_activator, hero->getRef()) << "the attacker is credited";
            ++hearts;
        }
        EXPECT_EQ(hearts, count);
    }
}

} // namespace gamemanagerspawntest
