/*
 * Builds one geyser actor for a test, steps it by hand and records what other actors are sent. A
 * test fills in the template, calls geyser(), adds actors with phantoms to the physics world and
 * runs frames; the effects are then read from the listener or the geyser itself. The template, the
 * world and the current geyser are shared state, so geyser() must come before a frame or a jump
 * query. Teardown gives the phantoms back before the base fixture ends the world they live in.
 */
#pragma once
// A geyser on the real physics world with the creature fixture's factions,
// game manager and AI registry: the geyser's actor, frames that advance the
// engine's frame counter, phantoms of the actors' group, and a log of the
// bounces and jumps an actor is sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/boot/Singletons.h"
#include "engine/events/IEventListener.h"
#include "engine/physics/PhysPhantom.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/procedural/Bor_GeyserPlatformAIComponent.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace geysertest {

using namespace ZOK;
typedef Bor_GeyserPlatformAIComponent G;
typedef Bor_GeyserPlatformAIComponent_Template T;

constexpr f32 Frame = 1.f / 60.f;

// What an actor is sent: bounces, jumps to a polyline.
class Received final : public IEventListener {
public:
    void listenTo(Actor& a) {
        a.registerEvent(BounceStim::GetClassCRCStatic(), this);
        a.registerEvent(Bor_EventJumpToPos::GetClassCRCStatic(), this);
    }
    // Copies are stored, so a test can look at an event after its sender has dropped it.
    void onEvent(Event* e) override {
        if (BounceStim* b = DynamicCast<BounceStim>(e))
            bounces.push_back(*b);
        if (Bor_EventJumpToPos* j = DynamicCast<Bor_EventJumpToPos>(e))
            jumps.push_back(*j);
    }
    std::vector<BounceStim> bounces;
    std::vector<Bor_EventJumpToPos> jumps;
};

class GeyserColumnTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        Singletons::m_this.setFrameCount(100);
        m_tpl.m_faction = CreatureFaction;
    }
    void TearDown() override {
        for (PhysPhantom* p : m_phantoms) {
            m_world.removePhantom(p);
            m_world.deallocPhantom(p);
        }
        m_phantoms.clear();
        delete m_geyserActor;
        m_geyserActor = nullptr;
        Singletons::m_this.setFrameCount(0);
        CreatureFixture::TearDown();
    }
    // The geyser at pos, loaded with the fixture's template.
    G& geyser(const Vec2d& pos = Vec2d(), const Vec2d& scale = Vec2d(1.f, 1.f), int flipped = 0) {
        // A second call replaces the geyser; on the first call the pointer is null and the delete
        // does nothing.
        delete m_geyserActor;
        m_geyserActor = new Actor();
        m_geyserActor->setPos(Vec3d(pos.x, pos.y, 0.f));
        m_geyserActor->setScale(scale);
        m_geyserActor->setFlipped(flipped);
        // Runs on each call, so changes to m_tpl have to be made before geyser() is called.
        m_tpl.onTemplateLoaded();
        m_geyser = static_cast<G*>(m_tpl.createComponent());
        m_geyser->setTemplate(&m_tpl);
        m_geyser->m_length = m_instanceLength;
        m_geyserActor->addComponent(m_geyser);
        m_geyser->onActorLoaded(Pickable::HotReloadType(0));
        return *m_geyser;
    }
    void frame(f32 dt = Frame) {
        // The counter moves before the update, so successive updates see different frame counts.
        Singletons::m_this.advanceFrame();
        m_geyser->Update(dt);
    }
    PhysPhantom* phantomOf(Actor& a) {
        PhysPhantomInitCommonInfo info;
        info.m_pos = a.get2DPos();
        info.m_angle = 0.f;
        info.m_owner = a.getRef();
        info.m_shape = &m_circle;
        info.m_group = CollisionGroup_Actor;
        PhysPhantom* p = m_world.allocPhantom(info);
        p->updateAABB();
        m_world.insertPhantom(p, a.getDepth());
        m_phantoms.push_back(p);
        m_world.update(Frame);
        return p;
    }
    void dropPhantom(PhysPhantom* p) {
        m_world.removePhantom(p);
        m_world.deallocPhantom(p);
        // p must come from phantomOf() and be dropped once, as erasing the end iterator is
        // undefined. Off the list, it is not freed again by TearDown().
        m_phantoms.erase(std::find(m_phantoms.begin(), m_phantoms.end(), p));
    }
    bool jumpAnswer(const Vec2d& at, Actor* asker) {
        Bor_EventQueryCanJumpFromCurrent q;
        q.setSender(asker ? asker->getRef() : ObjectRef());
        q.m_posX = at.x;
        q.m_posY = at.y;
        // The geyser answers by writing into the event, so q is read after the call.
        m_geyserActor->onEvent(&q);
        return q.m_canJump != 0;
    }

    T m_tpl;
    f32 m_instanceLength = G::Unset;
    Actor* m_geyserActor = nullptr;
    G* m_geyser = nullptr;
    // phantomOf() passes its address, so one shape serves the phantoms and must outlive them.
    PhysShapeCircle m_circle{0.3f};
    std::vector<PhysPhantom*> m_phantoms;
};

inline void expectNear(const Vec2d& a, const Vec2d& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

} // namespace geysertest
