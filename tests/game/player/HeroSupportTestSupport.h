#pragma once
// Heroes that carry each other, on the real mover and physics world: a hero
// whose head point the test places (the head bone of the game's skeleton),
// an actor that answers a passenger as a support does, an actor that
// answers a support as a landing player does, and the world's phantoms of
// both kept for the test.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace herotest {

// A hero whose head point stands headHeight above its centre, or none.
class HeadHero : public Hero {
public:
    Vec2d getPedestalPos() override {
        if (!hasHead || !m_actor)
            return Vec2d(0.f, 0.f);
        return m_actor->get2DPos() + Vec2d(0.f, headHeight);
    }
    bool hasHead = true;
    f32 headHeight = 1.5f;
};

// What a support tells a passenger: its head point (the actor's position
// raised by head), whether it still carries him and whether down drops him;
// and the passengers who left it.
class SupportAnswers final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (auto* q = DynamicCast<Bor_EventQueryPedestalInfo>(e)) {
            ++queries;
            if (!valid || !actor)
                return;
            q->m_isPedestal = 1;
            q->m_pedestalPos = actor->get2DPos() + head;
            q->m_flag = dropAllowed;
        } else if (DynamicCast<Bor_EventReleasePedestal>(e)) {
            ++releases;
        }
    }
    Actor* actor = nullptr;
    Vec2d head = Vec2d(0.f, 1.5f);
    bool valid = true;
    i32 dropAllowed = 1;
    int queries = 0;
    int releases = 0;
};

// A player touching a support's head: counts the questions and answers them.
class LandingAnswers final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (auto* c = DynamicCast<Bor_EventCheckPedestalSupport>(e)) {
            ++asked;
            lastHead = c->m_position;
            c->m_flag = answer;
        }
    }
    int asked = 0;
    i32 answer = 1;
    Vec2d lastHead;
};

class HeroSupportFixture : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        m_heroTpl.m_phantomShape = new PhysShapeBox(Vec2d(0.4f, 1.f));
    }
    void TearDown() override {
        for (PhysPhantom* p : m_phantoms) {
            m_world.removePhantom(p);
            m_world.deallocPhantom(p);
        }
        m_phantoms.clear();
        HeroGroundFixture::TearDown();
        m_supports.clear();
        m_landings.clear();
    }
    // The fixture's hero, at a world initial scale of 1 as a hero placed in
    // a scene has (an actor made alone has none).
    Hero& placedHero(const Vec2d& pos, PolyLine* ground = nullptr) {
        Hero& h = hero(pos, ground);
        m_moverActor->setWorldInitialScale(Vec2d(1.f, 1.f));
        return h;
    }
    // A support standing at pos with its answers (its actor owned by the
    // fixture).
    SupportAnswers& fakeSupport(const Vec2d& pos) {
        Actor* actor = new Actor();
        actor->setPos(Vec3d(pos.x, pos.y, 0.f));
        m_owners.push_back(actor);
        m_supports.push_back(std::make_unique<SupportAnswers>());
        SupportAnswers& answers = *m_supports.back();
        answers.actor = actor;
        actor->registerEvent(Bor_EventQueryPedestalInfo::GetClassCRCStatic(), &answers);
        actor->registerEvent(Bor_EventReleasePedestal::GetClassCRCStatic(), &answers);
        return answers;
    }
    // A landing player at pos: an actor with a phantom in the world.
    LandingAnswers& fakeLanding(const Vec2d& pos, Actor** out = nullptr) {
        Actor* actor = new Actor();
        actor->setPos(Vec3d(pos.x, pos.y, 0.f));
        m_owners.push_back(actor);
        m_landings.push_back(std::make_unique<LandingAnswers>());
        LandingAnswers& answers = *m_landings.back();
        actor->registerEvent(Bor_EventCheckPedestalSupport::GetClassCRCStatic(), &answers);
        PhysPhantomInitCommonInfo info;
        info.m_pos = pos;
        info.m_angle = 0.f;
        info.m_owner = actor->getRef();
        info.m_shape = &m_landingShape;
        info.m_group = ECollisionGroup(CollisionGroup_Actor);
        PhysPhantom* phantom = m_world.allocPhantom(info);
        phantom->updateAABB();
        m_world.insertPhantom(phantom, 0.f);
        m_phantoms.push_back(phantom);
        if (out)
            *out = actor;
        return answers;
    }
    // A second hero (the first is m_hero, made by heroOf), its actor owned
    // by the fixture, its phantom in the world; standing on ground's edge
    // when given one.
    HeadHero& secondHero(const Vec2d& pos, PolyLine* ground = nullptr) {
        Actor* actor = new Actor();
        actor->setPos(Vec3d(pos.x, pos.y, 0.f));
        actor->setWorldInitialScale(Vec2d(1.f, 1.f));
        m_owners.push_back(actor);
        StickToPolylinePhysComponent* mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*actor, m_tpl);
        HeadHero* h = new HeadHero();
        h->setTemplate(&m_heroTpl);
        actor->addComponent(h);
        h->onActorLoaded(Pickable::HotReloadType(0));
        h->m_currentGravityDir = Vec2d(0.f, -1.f);
        if (ground) {
            mover->forceStickOnEdge(ground, &ground->getEdgeAt(0), 0);
            h->m_wasOnEdge = 1;
        }
        enterWorld(*h);
        return *h;
    }
    // The hero's phantom into the physics world, as its registration does.
    void enterWorld(Hero& h) {
        if (PhysPhantom* p = h.getPhantom()) {
            p->setPos3D(h.getActor()->getPos());
            p->synchronizePos();
            p->updateAABB();
            m_world.insertPhantom(p, 0.f);
        }
    }

    PhysShapeCircle m_landingShape{0.5f};
    std::vector<PhysPhantom*> m_phantoms;
    std::vector<std::unique_ptr<SupportAnswers>> m_supports;
    std::vector<std::unique_ptr<LandingAnswers>> m_landings;
};

} // namespace herotest
