// A chest whole on the program's road: the real follower, player detectors
// and game manager, the relic's template on the in-memory disc. The hero
// triggers the chest; it flees along a five-node graph, thinks at its one
// think node and runs to the free hiding spot, where it is vulnerable; the
// hero's punch breaks it: the relic rises with the chest's index and is
// taken, the tooth is counted and the power-up reaches the hero.
#include <gtest/gtest.h>

#include <vector>

#include "ChestTestSupport.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "game/collectibles/Bor_AIRelicBehavior.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_RewardEvents.h"
#include "gameplay/triggers/TriggerComponent.h"

// A named namespace: the paths would shadow other road tests' in a unity
// batch.
namespace chestendtoendtest {

using namespace ZOK;
using namespace chesttest;
using namespace trajectory;
typedef Bor_AIChest2Behavior Chest;

constexpr const char* RelicPath = "world/chest/relic.act";
constexpr u32 ShieldPowerUp = 0xF02301C2u;

// What the hero hears of the break.
class HeroEars : public IEventListener {
public:
    explicit HeroEars(Actor* hero) : m_hero(hero) { hero->registerEvent(Bor_EventPowerUp::GetClassCRCStatic(), this); }
    ~HeroEars() { m_hero->unregisterEvent(Bor_EventPowerUp::GetClassCRCStatic(), this); }
    HeroEars(const HeroEars&) = delete;
    HeroEars& operator=(const HeroEars&) = delete;
    void onEvent(Event* e) override {
        if (const Bor_EventPowerUp* p = DynamicCast<Bor_EventPowerUp>(e))
            powerUps.push_back(p->m_powerUp.getId());
    }
    std::vector<u32> powerUps;

private:
    Actor* m_hero;
};

class Bor_AIChest2EndToEndTest : public ChestFixture {
protected:
    void SetUp() override {
        ChestFixture::SetUp();
        tpltest::ActorTemplateWriter relic;
        relic.add(TriggerComponent_Template::CreateNewObjectStatic());
        auto* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
        auto* behavior = Bor_AIRelicBehavior_Template::CreateNewObjectStatic();
        behavior->setName(StringID("relic"));
        mind->m_behavior = behavior;
        relic.add(mind);
        m_disc.put(cooked(RelicPath), tpltest::writeBytes(relic));
    }
    // Every frame: the detectors see, then the chest's follower and mind.
    void play(Actor* chest, int frames) {
        for (int i = 0; i < frames; ++i) {
            for (PlayerDetectorComponent* d : m_detectors)
                d->Update(1.f / 60.f);
            frame(chest);
            flush();
        }
    }
    std::vector<Actor*> relics() const {
        std::vector<Actor*> out;
        for (u32 i = 0; i < scene()->getActors().size(); ++i)
            if (scene()->getActors()[i]->getTemplatePathRef() == Path(RelicPath))
                out.push_back(scene()->getActors()[i]);
        return out;
    }
    std::vector<PlayerDetectorComponent*> m_detectors;
};

TEST_F(Bor_AIChest2EndToEndTest, TheHerosChestFleesThinksIsBrokenAndGivesItsRelicToothAndPowerUp) {
    // a -> b -> t (timed think node) -> c -> h (hiding spot, own detector);
    // t -> near (hiding spot straight on, own detector), where the hero
    // stands. The link t -> c makes the chest vulnerable.
    TrajectoryNodeComponent* a = node("a", Vec3d(0.f, 0.f, 0.f));
    TrajectoryNodeComponent* b = node("b", Vec3d(3.f, 0.f, 0.f));
    TrajectoryNodeComponent* t = node("t", Vec3d(6.f, 0.f, 0.f), chest::ThinkTimed);
    TrajectoryNodeComponent* c = node("c", Vec3d(8.f, 2.f, 0.f));
    TrajectoryNodeComponent* h = node("h", Vec3d(12.f, 2.f, 0.f), chest::ThinkOwnDetector, true);
    TrajectoryNodeComponent* nearSpot = node("near", Vec3d(9.f, 0.f, 0.f), chest::ThinkOwnDetector, true);
    link(a, b);
    link(b, t);
    tag(link(t, c), chest::TagVulnerable, "true");
    link(t, nearSpot);
    link(c, h);
    m_detectors = {h->getActor()->GetComponent<PlayerDetectorComponent>(),
                   nearSpot->getActor()->GetComponent<PlayerDetectorComponent>()};

    Bor_AIChest2Behavior_Template* tpl = chestTemplate(0.5f);
    tpl->m_safeDistance = 5.f;
    tpl->m_minSpeed = 2.f;
    tpl->m_maxSpeed = 6.f;
    tpl->m_vulnerableSpeed = 6.f;
    tpl->m_thinkTime = 0.25f;
    tpl->m_detectorWait = 5.f;
    tpl->m_relicIndex = 4;
    tpl->m_relicPath = Path(RelicPath);
    auto* powerUp = Bor_EventPowerUp::CreateNewObjectStatic();
    powerUp->m_powerUp = StringID(ShieldPowerUp);
    powerUp->m_enable = 1;
    tpl->m_breakEvents.push_back(powerUp);
    tpl->m_breakEvents.push_back(Bor_EventTakeTooth::CreateNewObjectStatic());
    Actor* chestActor = chest(tpl, Vec3d(0.f, 0.f, 0.f), a);
    Chest* chest = chestOf(chestActor);
    ASSERT_NE(chest, nullptr);
    chest->onActivate();
    // The hero stands at the near spot, in its detector.
    Actor* heroActor = hero(Vec3d(9.f, 0.f, 0.f));
    HeroEars ears(heroActor);

    std::vector<Chest::State_t> states;
    auto note = [&] {
        if (states.empty() || states.back() != chest->getState())
            states.push_back(chest->getState());
    };
    note();
    trigger(chestActor);
    for (int i = 0; i < 300 && chest->getState() != Chest::State_ThinkDetect; ++i) {
        play(chestActor, 1);
        note();
    }
    ASSERT_EQ(chest->getState(), Chest::State_ThinkDetect) << "resting at its hiding spot";
    EXPECT_EQ(states, (std::vector<Chest::State_t>{Chest::State_Wait, Chest::State_Run, Chest::State_ThinkTimed,
                                                   Chest::State_Run, Chest::State_ThinkDetect}));
    EXPECT_NEAR(chestActor->getPos().x, 12.f, 0.2f) << "at h: the spot the hero holds was not chosen";
    EXPECT_NEAR(chestActor->getPos().y, 2.f, 0.2f);
    EXPECT_TRUE(chest->isVulnerable());
    EXPECT_FALSE(chest->isInvincible());

    // The hero walks up and punches it.
    heroActor->setPos(Vec3d(11.f, 2.f, 0.f));
    play(chestActor, 1);
    PunchStim punch;
    punch.setSender(heroActor->getRef());
    punch.setLevel(0);
    punch.setDirection(Vec2d(1.f, 0.f));
    chestActor->onEvent(&punch);
    EXPECT_EQ(chest->getState(), Chest::State_Break);
    EXPECT_TRUE(relics().empty());
    const u32 teeth = m_manager->getCurrentLevelData().getTakenToothCount();

    // The break animation's relic marker. The spawned relic's template
    // keeps the default index (-1): the chest gives it its own, so no data
    // error is named for it.
    static u32 dataErrors = 0;
    dataErrors = 0;
    Pickable::setDataErrorSink([](const Pickable&, const String&) { ++dataErrors; });
    AnimGameplayEvent smash;
    smash.m_name = StringID(chest::RelicMarker);
    chestActor->onEvent(&smash);
    flush();
    Pickable::setDataErrorSink(nullptr);
    EXPECT_EQ(dataErrors, 0u);
    const std::vector<Actor*> spawned = relics();
    ASSERT_EQ(spawned.size(), 1u);
    Bor_AIRelicBehavior* relic = behaviorOf<Bor_AIRelicBehavior>(spawned[0]);
    ASSERT_NE(relic, nullptr);
    EXPECT_EQ(relic->getRelicIndex(), 4);
    EXPECT_EQ(relic->getState(), Bor_AIRelicBehavior::State_Rising);
    EXPECT_EQ(m_manager->getCurrentLevelData().getTakenToothCount(), teeth + 1) << "the tooth is counted";
    EXPECT_EQ(ears.powerUps, std::vector<u32>{ShieldPowerUp});
    play(chestActor, 40);
    EXPECT_EQ(chest->getState(), Chest::State_Broken);

    // It rises, then the hero takes it.
    AnimGameplayEvent risen;
    risen.m_name = StringID(Bor_AIRelicBehavior::EndOfAppearanceMarker);
    spawned[0]->onEvent(&risen);
    ASSERT_EQ(relic->getState(), Bor_AIRelicBehavior::State_Stand);
    Bor_EventRewardPickedUp picked;
    picked.m_activator = heroActor->getRef();
    spawned[0]->onEvent(&picked);
    EXPECT_EQ(m_manager->getCurrentRelicFoundMask(), u64(1) << 4);
}

} // namespace chestendtoendtest
