#pragma once
// The doors on the real physics world, game manager and players: actors
// the fixture owns, players made active on an actor, and a listener that
// keeps what a traveller, a door or a trigger is told.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/animation/AnimPolyline.h"
#include "engine/events/EventShow.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_PageEvents.h"
#include "game/events/Bor_StargateEvents.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/links/LinkComponent.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace doortest {

using namespace ZOK;

// An animation polyline whose first point carries a name: the name a door
// or launcher asks the animation for (the frame gives the polyline's world
// points with addCurrentPolyline).
inline AnimPolyline firstPointNamed(const char* polyline, const char* point, u32 count = 2) {
    AnimPolyline p;
    p.m_name = StringID(polyline);
    for (u32 i = 0; i < count; ++i)
        p.m_points.push_back(AnimPolylinePoint());
    p.m_pointNameKeys.push_back(StringID(point).getId());
    p.m_pointNameIndices.push_back(0);
    return p;
}

class DoorLog final : public IEventListener {
public:
    void listenTo(Actor& actor) {
        for (u32 crc : {Bor_EventTriggerChangePage::GetClassCRCStatic(), EventShow::GetClassCRCStatic(),
                        Bor_EventBreakableQuery::GetClassCRCStatic(), Bor_EventBreakableBreak::GetClassCRCStatic(),
                        Bor_EventTriggerStargate::GetClassCRCStatic(), EventTrigger::GetClassCRCStatic()})
            actor.registerEvent(crc, this);
    }
    void onEvent(Event* e) override {
        if (auto* go = DynamicCast<Bor_EventTriggerChangePage>(e))
            travels.push_back(*go);
        else if (auto* gate = DynamicCast<Bor_EventTriggerStargate>(e))
            gates.push_back(*gate);
        else if (auto* show = DynamicCast<EventShow>(e))
            shows.push_back(show->m_alpha);
        else if (auto* query = DynamicCast<Bor_EventBreakableQuery>(e)) {
            ++queries;
            query->m_value0 = broken;
        } else if (auto* b = DynamicCast<Bor_EventBreakableBreak>(e))
            breaks.push_back(b->m_value);
        else if (DynamicCast<EventTrigger>(e))
            ++triggers;
    }
    std::vector<Bor_EventTriggerChangePage> travels;
    std::vector<Bor_EventTriggerStargate> gates;
    std::vector<f32> shows;
    std::vector<i32> breaks;
    int queries = 0;
    int triggers = 0;
    i32 broken = 0;
};

class DoorWorldFixture : public herotest::HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        initPlayers(4);
    }
    void TearDown() override {
        for (u32 i = 0; i < 4; ++i)
            if (Bor_Player* p = gameManager().getBorPlayer(i)) {
                p->setCurrentActor(ObjectRef());
                p->setActive(0);
            }
        for (auto& a : m_owned)
            m_scene.unregisterPickable(a.get(), 0);
        m_scene.flushPending(0);
        m_owned.clear();
        HeroGroundFixture::TearDown();
    }
    // An actor of the fixture's scene, named "actor_N" (its link path).
    Actor& actorAt(const Vec2d& at, f32 angle = 0.f) {
        m_owned.push_back(std::make_unique<Actor>());
        Actor& a = *m_owned.back();
        char name[32];
        std::snprintf(name, sizeof name, "actor_%u", u32(m_owned.size()));
        a.setUserFriendly(String8(name));
        m_scene.registerPickable(&a);
        m_scene.flushPending(0);
        a.setPos(Vec3d(at.x, at.y, 0.f));
        a.setAngle(angle);
        return a;
    }
    static ChildEntry linkTo(const Actor& child) { return ChildEntry(ObjectPath(child.getUserFriendly().cStr())); }
    // Player index active and alive on a new actor at pos.
    Actor& playerAt(u32 index, const Vec2d& at) {
        Actor& a = actorAt(at);
        Bor_Player& p = *gameManager().getBorPlayer(index);
        p.setActive(1);
        p.m_hitPoints = 5;
        p.registerActor(a.getRef(), 0, 1, 1);
        p.setCurrentActor(a.getRef());
        return a;
    }

    std::vector<std::unique_ptr<Actor>> m_owned;
};

} // namespace doortest
