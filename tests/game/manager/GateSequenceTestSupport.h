#pragma once
// Four players' heroes that keep what the star gate's and the time-attack
// start's sequences tell them, in the late sequences' world, with the
// star-gate nodes, links and prefetch actors a test places.
#include <memory>
#include <string>
#include <vector>

#include "engine/events/PhysicsEvents.h"
#include "game/doors/Bor_StargateNodeComponent.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/events/Bor_StargateEvents.h"
#include "gameplay/gameflow/AABBPrefetchComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/manager/LateSequenceTestSupport.h"

namespace gatesequencetest {

using namespace ZOK;
using namespace latesequencetest;

typedef Bor_GameManagerSequenceStargate GateSeq;

// A hero that keeps what the gate's sequences tell it.
class GateHero : public LoggingActor {
public:
    explicit GateHero(const char* name) : LoggingActor(name) {}
    void onEvent(Event* event) override {
        if (auto* use = DynamicCast<Bor_EventStargateUse>(event))
            uses.push_back(*use);
        else if (auto* attack = DynamicCast<Bor_EventTriggerStartTimeAttack>(event))
            timeAttack.push_back(attack->m_start);
        else if (auto* query = DynamicCast<EventQueryPhysicsData>(event))
            query->setSpeed(speed);
        else if (DynamicCast<Bor_EventTriggerStargate>(event))
            ++gateUsed;
        LoggingActor::onEvent(event);
    }
    const Bor_EventStargateUse& lastUse() const { return uses.back(); }

    std::vector<Bor_EventStargateUse> uses;
    std::vector<i32> timeAttack;
    Vec2d speed = Vec2d(0.f, 0.f);
    u32 gateUsed = 0;
};

// Four players' heroes in the late sequences' world (players 0 and 1
// active), and the nodes a test links.
class GateFixture : public LateSequenceFixture {
public:
    void SetUp() override {
        LateSequenceFixture::SetUp();
        for (u32 i = 0; i < 4; ++i) {
            Bor_Player& p = player(i);
            if (i < 2) {
                p.setCurrentActor(ObjectRef());
                p.unregisterActor(m_heroes[i]->getRef());
                removeActor(m_heroes[i]);
            }
            const std::string name = "p" + std::to_string(i);
            m_gateHeroes[i] = placeHero(name.c_str(), Vec3d(f32(i), 0.f, 0.f));
            p.registerActor(m_gateHeroes[i]->getRef(), 0, 0, 1);
            p.setCurrentActor(m_gateHeroes[i]->getRef());
            p.setActive(i < 2 ? 1 : 0);
            p.m_hitPoints = 3;
            if (i < 2)
                m_heroes[i] = m_gateHeroes[i];
        }
    }
    void TearDown() override {
        for (u32 i = 2; i < 4; ++i) {
            player(i).setCurrentActor(ObjectRef());
            player(i).unregisterActor(m_gateHeroes[i]->getRef());
        }
        LateSequenceFixture::TearDown();
    }
    GateHero* placeHero(const char* name, const Vec3d& at) {
        GateHero* hero = new GateHero(name);
        Scene* scene = world()->getRootScene();
        scene->registerPickable(hero);
        scene->flushPending(0);
        hero->setPos(at);
        return hero;
    }
    // An actor of the world, found by its name from its links.
    Actor* named(const char* name, const Vec3d& at) {
        LoggingActor* actor = placed(name, at);
        actor->setUserFriendly(String8(name));
        return actor;
    }
    // A star-gate node of that kind; the template is the fixture's.
    Actor* node(const char* name, const Vec3d& at, i32 kind, f32 timeFactor = 1.f, f32 fadeInDelay = 0.f,
                f32 fadeDuration = 1.f) {
        Actor* actor = named(name, at);
        m_nodeTemplates.push_back(std::make_unique<Bor_StargateNodeComponent_Template>());
        Bor_StargateNodeComponent_Template& tpl = *m_nodeTemplates.back();
        tpl.m_kind = kind;
        tpl.m_timeFactor = timeFactor;
        tpl.m_fadeInDelay = fadeInDelay;
        tpl.m_fadeDuration = fadeDuration;
        zoktest::addLoadedComponent<Bor_StargateNodeComponent>(*actor, tpl);
        return actor;
    }
    static void link(Actor* from, const std::vector<const char*>& children) {
        LinkComponent* links = LinkComponent::CreateNewObjectStatic();
        for (const char* child : children)
            links->getChildren().push_back(ChildEntry(ObjectPath(child)));
        from->addComponent(links);
    }
    AABBPrefetchComponent* prefetcher(const char* name) {
        Actor* actor = named(name, Vec3d(0.f, 0.f, 0.f));
        AABBPrefetchComponent* prefetch = AABBPrefetchComponent::CreateNewObjectStatic();
        actor->addComponent(prefetch);
        return prefetch;
    }

    GateSeq& seq() { return m_gm->m_seqStargate; }
    // The gate at (10, 0), its trigger's position two above it; speed 2,
    // wait 0.5 s, ring of 4 at steps of 0.3, depth offset 3, approach
    // factor 3, camera 10 back.
    void start(f32 speed = 2.f) {
        if (!m_gate)
            m_gate = named("gate", Vec3d(10.f, 0.f, 0.f));
        seq().start(ActorRef(m_gate), GatePos, speed, 0.5f, 4.f, 0.3f, 3.f, 3.f, Vec3d(0.f, 0.f, 10.f));
    }
    // The report of the hero of that slot.
    void finished(u32 slot, i32 left = 0) {
        Bor_EventStargateStageFinished done;
        done.setSender(m_gateHeroes[slot]->getRef());
        done.m_value0 = 0;
        done.m_value1 = left;
        seq().onEvent(&done);
    }
    // Every flying player reports his stage done.
    void allFinished() {
        for (u32 i = 0; i < seq().getPlayerCount(); ++i) {
            Bor_EventStargateStageFinished done;
            done.setSender(seq().getPlayer(i).m_actor.getObjectRef());
            seq().onEvent(&done);
        }
    }
    // Every player at his spot, then the wait: the flight starts.
    void takeOff() {
        allFinished();
        seq().update(0.25f);
        seq().update(0.25f);
        ASSERT_EQ(seq().getState(), GateSeq::Travel);
    }
    Vec3d spotOf(u32 i, const Vec3d& at) const {
        const Vec2d o = m_gm->m_seqStargate.getPlayer(i).m_offset;
        return Vec3d(at.x + o.x, at.y + o.y, at.z);
    }
    const AfterFxHandler::Fade& fade() { return m_gm->getAfterFxHandler().getFade(); }

    static constexpr Vec3d GatePos = Vec3d(10.f, 2.f, 0.f);
    GateHero* m_gateHeroes[4] = {};
    Actor* m_gate = nullptr;
    std::vector<std::unique_ptr<Bor_StargateNodeComponent_Template>> m_nodeTemplates;
};

} // namespace gatesequencetest
