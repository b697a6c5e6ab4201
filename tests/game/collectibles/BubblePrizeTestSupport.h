#pragma once
// Prize bubbles on a small world: the creatures' fixture (the game's event
// and AI factories, a game manager with the hero as player 0), bubbles made
// as simple AI components whose default behaviour is a bubble behaviour,
// and a recorder of what the hero hears.
#include <memory>
#include <vector>

#include "game/collectibles/Bor_AIBubblePrizeBehavior.h"
#include "game/collectibles/Bor_AIBubblePrizeFixedBehavior.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "gameplay/ai/AIBezierAction.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace bubbletest {

using namespace ZOK;

// Keeps the power-ups and pick-ups an actor receives.
class HeardLog : public IEventListener {
public:
    HeardLog() = default;
    HeardLog(const HeardLog&) = delete;
    HeardLog& operator=(const HeardLog&) = delete;
    ~HeardLog() {
        if (m_actor)
            for (u32 crc : crcs())
                m_actor->unregisterEvent(crc, this);
    }
    static std::vector<u32> crcs() {
        return {Bor_EventPowerUp::GetClassCRCStatic(), Bor_EventRewardPickedUp::GetClassCRCStatic()};
    }
    void listenTo(Actor* a) {
        m_actor = a;
        for (u32 crc : crcs())
            a->registerEvent(crc, this);
    }
    void onEvent(Event* e) override {
        if (const Bor_EventPowerUp* p = DynamicCast<Bor_EventPowerUp>(e)) {
            ++powerUps;
            lastPowerUp = p->m_powerUp;
        } else if (const Bor_EventRewardPickedUp* r = DynamicCast<Bor_EventRewardPickedUp>(e)) {
            ++pickedUp;
            lastActivator = r->m_activator;
            lastForceYellow = r->m_forceYellow;
        }
    }
    int powerUps = 0;
    StringID lastPowerUp;
    int pickedUp = 0;
    ObjectRef lastActivator;
    i32 lastForceYellow = -1;

private:
    Actor* m_actor = nullptr;
};

// A prize of that kind: a Glet spawn request of n Glets for kind 4, a
// power-up for kind 3, no event otherwise.
inline BubblePrizeContent_Template prizeOf(i32 kind, u32 glets = 5) {
    BubblePrizeContent_Template prize;
    prize.m_displayState = kind;
    if (kind == BubblePrizeContent_Template::KindGlets) {
        Bor_EventSpawnRewardGlet* e = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
        e->m_numRewards = glets;
        prize.m_event = e;
    } else if (kind == 3) {
        Bor_EventPowerUp* e = Bor_EventPowerUp::CreateNewObjectStatic();
        e->m_powerUp = StringID("hit_resistant");
        e->m_enable = 1;
        prize.m_event = e;
    }
    return prize;
}

inline AIIdleAction_Template* idleFor(f32 seconds) {
    AIIdleAction_Template* t = AIIdleAction_Template::CreateNewObjectStatic();
    t->m_minDuration = seconds;
    t->m_maxDuration = seconds;
    return t;
}

class BubbleFixture : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        // The engine's actions (the Bezier flight, the idle) as start-up
        // registers them beside the game's.
        GameplayFactoryFiller::fillAIComponents(m_actors.getAIBehaviorsFactory(), m_actors.getAIActionsFactory());
    }
    void TearDown() override {
        for (Actor* a : m_bubbles)
            delete a;
        m_bubbles.clear();
        m_templates.clear();
        CreatureFixture::TearDown();
    }
    // A launched bubble's template: a flight of `flight` seconds, then a
    // blow-off (path mode 0) or a curve and a hover (other modes) of
    // `after` seconds each.
    static Bor_AIBubblePrizeBehavior_Template* launchedTemplate(std::vector<i32> kinds, i32 pathMode = 0,
                                                                f32 flight = 0.5f, f32 after = 1.f) {
        Bor_AIBubblePrizeBehavior_Template* t = Bor_AIBubblePrizeBehavior_Template::CreateNewObjectStatic();
        t->setName(StringID("bubble"));
        t->m_pathMode = pathMode;
        for (i32 k : kinds)
            t->m_prize.m_prizes.push_back(prizeOf(k));
        AIBezierAction_Template* fly = AIBezierAction_Template::CreateNewObjectStatic();
        fly->m_duration = flight;
        t->m_flight = fly;
        if (pathMode == 0) {
            t->m_blowOff = idleFor(after);
        } else {
            t->m_curve = idleFor(after);
            t->m_hover = idleFor(after);
        }
        return t;
    }
    // A bubble actor at `at`, turned by `angle`, its simple AI component's
    // default behaviour made from the behaviour template (owned here).
    // With a player detector (a circle of radius 1) before it when asked.
    Actor* bubble(TemplateAIBehavior* behavior, Vec3d at = Vec3d(4.f, 2.f, 0.f), f32 angle = 0.f,
                  bool detector = false) {
        auto tpl = std::make_unique<Bor_SimpleAIComponent_Template>();
        tpl->m_health = 1;
        tpl->m_defaultBehavior = behavior;
        Actor* a = new Actor();
        a->setPos(at);
        a->setAngle(angle);
        a->onBecomeActive();
        if (detector)
            zoktest::addLoadedComponent<PlayerDetectorComponent>(*a, m_detectorTpl);
        zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*a, *tpl);
        m_templates.push_back(std::move(tpl));
        m_bubbles.push_back(a);
        return a;
    }
    static Bor_SimpleAIComponent* mindOf(Actor* a) { return a->GetComponent<Bor_SimpleAIComponent>(); }
    static Bor_AIBubblePrizeBehavior* launchedOf(Actor* a) {
        return DynamicCast<Bor_AIBubblePrizeBehavior>(mindOf(a)->getDefaultBehavior());
    }
    static Bor_AIBubblePrizeFixedBehavior* fixedOf(Actor* a) {
        return DynamicCast<Bor_AIBubblePrizeFixedBehavior>(mindOf(a)->getDefaultBehavior());
    }
    static void step(Actor* a, int frames = 1, f32 dt = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i)
            mindOf(a)->Update(dt);
    }
    static void launch(Actor* a, const Vec3d& origin) {
        Bor_EventChildLaunch e;
        e.m_launchOrigin = origin;
        a->enable();
        a->onEvent(&e);
    }
    // A player's punch on the bubble.
    void punchBy(Actor* bubbleActor, Actor* sender) {
        PunchStim p = punch(sender);
        bubbleActor->onEvent(&p);
    }

    PlayerDetectorComponent_Template m_detectorTpl;
    std::vector<Actor*> m_bubbles;
    std::vector<std::unique_ptr<Bor_SimpleAIComponent_Template>> m_templates;
};

} // namespace bubbletest
