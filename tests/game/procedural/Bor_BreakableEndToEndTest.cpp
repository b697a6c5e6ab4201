// A crate on the hero's road: the real hero controller, physics world and
// game manager. The hero's punch leaves his hit-release state through the
// world's collision query against the crate's wall, and its stim reaches
// the crate, whose two stages each play their destruction animation; the
// second punch destroys it: EventDead on its actor and its reward handed
// to the game manager with player 0's hero as the earner. The hit release
// is entered with its punch and hit shape set as its animation's markers
// would set them (the test has no hero animations).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/IEventListener.h"
#include "engine/managers/RewardManager.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_Player.h"
#include "game/procedural/Bor_BreakableAIComponent.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/StimsManager.h"
#include "support/ComponentLoading.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace breakableendtoend {

using namespace ZOK;
using namespace herotest;

// Plays each request at once and keeps the names asked for.
class PlayingLight final : public AnimLightComponent {
public:
    void setAnim(const StringID& name, u32 blend) override {
        log.push_back(name);
        AnimLightComponent::setAnim(name, blend);
        processAnim();
    }
    std::vector<StringID> log;
};

class DeathCount final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (DynamicCast<EventDead>(e))
            ++deaths;
    }
    int deaths = 0;
};

class BreakableEndToEndTest : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        if (!StimsManager::instance()) {
            StimsManager::createSingleton();
            m_ownStims = true;
        }
        initPlayers(1);
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
    void TearDown() override {
        if (m_wall)
            m_wall->setOwnerActor(nullptr);
        m_crate.reset();
        HeroGroundFixture::TearDown();
        if (m_ownStims)
            StimsManager::destroySingleton();
    }

    bool m_ownStims = false;
    PolyLine* m_floor = nullptr;
    PolyLine* m_wall = nullptr;
    // The crate's templates and death listener outlive it: the tear-down
    // destroys the crate, whose components read their templates as they go.
    SubAnimSet_Template m_set;
    AnimLightComponent_Template m_animTpl;
    Bor_BreakableAIComponent_Template m_tpl;
    DeathCount m_deaths;
    std::unique_ptr<Actor> m_crate;
};

TEST_F(BreakableEndToEndTest, TwoPunchesPlayBothStagesAndTheDeathRewardsPlayerZero) {
    Hero& h = hero(Vec2d(0.f, 0.5f), m_floor, 0);
    m_moverActor->setWorldInitialScale(Vec2d(1.f, 1.f));
    h.changeState(&h.m_stateIdle);
    Bor_Player& player = *gameManager().getBorPlayer(0);
    player.setActive(1);
    player.setCurrentGameMode(0);
    player.registerActor(m_moverActor->getRef(), 0, 1, 1);
    player.setCurrentActor(m_moverActor->getRef());

    // The hero's faction and the crate's are foes that damage each other.
    const u32 heroFaction = h.getFaction();
    const u32 crateFaction = heroFaction + 1;
    ASSERT_NE(FactionManager::instance(), nullptr);
    Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(crateFaction + 1);
    const u32 foe = Interaction_Target | Interaction_Enemy | Interaction_Damage;
    for (u32 a = 0; a <= crateFaction; ++a)
        for (u32 b = 0; b <= crateFaction; ++b)
            rows[a].m_relations.push_back(a == b ? 0u : foe);
    FactionManager::instance()->setRelations(rows);

    // The crate: 80 health, 40 a punch of any level, two stages; a reward
    // of three Glets.
    SubAnimSet_Template& set = m_set;
    for (const char* name : {"idle", "crack", "burst", "gone"}) {
        SubAnim_Template sub;
        sub.m_name = StringID(name);
        sub.m_start = 0.f;
        sub.m_stop = 1.f;
        sub.m_loop = 0;
        set.m_subAnims.push_back(sub);
    }
    set.postSerialize(String());
    AnimLightComponent_Template& animTpl = m_animTpl;
    animTpl.m_defaultAnim = StringID("idle");
    Bor_BreakableAIComponent_Template& tpl = m_tpl;
    tpl.m_faction = crateFaction;
    tpl.m_health = 80;
    tpl.m_damageLevels.clear();
    for (int i = 0; i < 4; ++i)
        tpl.m_damageLevels.push_back(40);
    tpl.m_checkAttackerSide = 0;
    for (const char* name : {"crack", "burst"}) {
        Bor_BreakableAIComponent_Template::DestructionStage stage;
        stage.m_destructionAnim = StringID(name);
        tpl.m_stages.push_back(stage);
    }
    tpl.m_destroyedAnim = StringID("gone");
    Bor_EventSpawnRewardGlet* glets = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
    glets->m_numRewards = 3;
    tpl.m_breakReward = glets;

    m_crate = std::make_unique<Actor>();
    m_crate->setPos(Vec3d(1.2f, 0.5f, 0.f));
    PlayingLight* light = new PlayingLight();
    light->setTemplate(&animTpl);
    light->getSubAnimSet().setTemplate(&set);
    m_crate->addComponent(light);
    Bor_BreakableAIComponent* crate = zoktest::addLoadedComponent<Bor_BreakableAIComponent>(*m_crate, tpl);
    DeathCount& deaths = m_deaths;
    m_crate->registerEvent(EventDead::GetClassCRCStatic(), &deaths);
    m_crate->onBecomeActive();
    light->log.clear();
    // Its wall, which the hero's hit shape reaches.
    m_wall = line({Vec2d(1.f, 0.1f), Vec2d(1.f, 1.5f)});
    m_wall->setOwnerActor(m_crate.get());

    const u32 requests = gameManager().getRewardRequestCount();
    auto punch = [&]() {
        h.changeState(&h.m_stateIdle);
        h.setCurrentPunch(0, 0);
        h.changeState(&h.m_stateHitRelease);
        StateHitRelease& s = h.m_stateHitRelease;
        const Vec2d p = m_moverActor->get2DPos();
        const Vec2d pts[4] = {p + Vec2d(0.2f, -0.3f), p + Vec2d(0.2f, 0.6f), p + Vec2d(2.f, 0.6f),
                              p + Vec2d(2.f, -0.3f)};
        s.calculateHitShapeFromPolyLine(pts, 4);
        s.fillHitQueue(1, Vec2d(1.f, 0.f));
        s.release();
        // Its frames: each animation it starts runs to its end.
        for (int i = 0; i < 3; ++i) {
            crate->Update(1.f / 60.f);
            light->setCurTime(1.f, 0);
        }
    };

    punch();
    EXPECT_EQ(crate->getHealth(), 40) << "the hero's punch reached it";
    EXPECT_EQ(crate->getCurrentStage(), 1u);
    EXPECT_FALSE(crate->isDestroyed());
    EXPECT_EQ(deaths.deaths, 0);
    EXPECT_EQ(gameManager().getRewardRequestCount(), requests);

    punch();
    EXPECT_EQ(crate->getCurrentStage(), 2u);
    EXPECT_TRUE(crate->isDestroyed());
    EXPECT_EQ(deaths.deaths, 1);
    // Both stages' destruction animations, in order; the last stage has its
    // own, so the destroyed pose does not follow.
    const std::vector<StringID> expected = {StringID("crack"), StringID("burst")};
    std::vector<StringID> destruction;
    for (const StringID& id : light->log)
        if (id == StringID("crack") || id == StringID("burst") || id == StringID("gone"))
            destruction.push_back(id);
    EXPECT_EQ(destruction, expected);
    EXPECT_FALSE(crate->isPlayingDestruction());

    // The reward reached the game manager, earned by player 0's hero.
    EXPECT_EQ(gameManager().getRewardRequestCount(), requests + 1);
    ASSERT_NE(crate->getBreakReward(), nullptr);
    EXPECT_EQ(crate->getBreakReward()->m_earner, m_moverActor->getRef());
    EXPECT_EQ(gameManager().getPlayerFromActor(crate->getBreakReward()->m_earner), &player);

    // A third punch finds nothing more to break.
    punch();
    EXPECT_EQ(deaths.deaths, 1);
    EXPECT_EQ(gameManager().getRewardRequestCount(), requests + 1);
    m_crate->unregisterEvent(EventDead::GetClassCRCStatic(), &deaths);
}

} // namespace breakableendtoend
