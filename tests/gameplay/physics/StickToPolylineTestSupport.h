/*
 * Runs the mover without a game loop and turns the events it causes into text a test can compare.
 * A test first puts geometry into the physics world with line(), then creates the character with
 * mover(), and only then calls frames(), which steps the component by hand. Events sent meanwhile
 * reach an EventLog registered on the mover actor or on a polyline's owner, which stores them as
 * strings or answers them. The access class skips this path and calls single steps of the mover
 * directly.
 */
#pragma once
// A small world for the character mover's tests: id servers, a physics
// world, an active scene, polylines made from points (optionally owned by a
// recording actor) and a mover actor whose events are logged.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/IEventListener.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/ComponentLoading.h"

namespace ZOK {

// The tests' way to the mover's private steps.
class StickToPolylineMoverAccess {
public:
    // The contact's own m_testPos is handed over as the position, so a test varies only the
    // contact and the speed.
    static bool validToStick(StickToPolylinePhysComponent& m, const SCollidableContact& c, const Vec2d& speed) {
        return m.isContactValidToStick(c, 1.f, c.m_testPos, 0.f, 0, speed);
    }
    static void setStickedEdge(StickToPolylinePhysComponent& m, PolyLine* p, u32 edge) { m.setStickedEdge(p, edge); }
    static void landing(StickToPolylinePhysComponent& m, const Vec2d& ground, Vec2d& speed, PolyLine* p) {
        m.transferSpeedFromLanding(ground, speed, p, 0, 0.f);
    }
    static f32 relDistFromEdgeFactors(StickToPolylinePhysComponent& m) { return m.getRelDistFromEdgesFactor(); }
    // The contacts of the last step, for tests that set them.
    static PhysContactsContainer& contacts(StickToPolylinePhysComponent& m) { return m.m_contacts; }
    static void setRelDist(StickToPolylinePhysComponent& m, f32 d) { m.m_relDist = d; }
    static void setWorldSpeedAverage(StickToPolylinePhysComponent& m, f32 h, f32 v) {
        m.m_worldSpeedAverageH = h;
        m.m_worldSpeedAverageV = v;
    }
};

} // namespace ZOK

namespace movertest {

using namespace ZOK;

// Logs the polyline and stick events it receives, one line each.
class EventLog final : public IEventListener {
public:
    // The actor is given the address of this log, so the log must stay where it is and outlive the
    // actor.
    void listenTo(Actor* actor) {
        for (u32 crc :
             {EventStickOnPolyline::GetClassCRCStatic(), EventStickOnPolylineChangeEdge::GetClassCRCStatic(),
              EventStickOnPolylineUpdate::GetClassCRCStatic(), EventBlockedByPolyline::GetClassCRCStatic(),
              EventPolylineBlockingContact::GetClassCRCStatic(), EventQueryCanStickOrCollide::GetClassCRCStatic()})
            actor->registerEvent(crc, this);
    }
    // Each handled type gives one line, such as "stick 12 edge 1 stuck 1 weight 1.00". The buffer
    // starts uninitialised, so a branch that does not fill it has to return before the push_back.
    void onEvent(Event* e) override {
        char line[160];
        if (auto* s = DynamicCast<EventStickOnPolyline>(e))
            std::snprintf(line, sizeof line, "stick %u edge %u stuck %d weight %.2f", s->getPolyline().getValue(),
                          s->getEdgeIndex(), s->getStuck(), s->getWeight());
        else if (auto* c = DynamicCast<EventStickOnPolylineChangeEdge>(e))
            std::snprintf(line, sizeof line, "change %u edge %u", c->getPolyline().getValue(), c->getEdgeIndex());
        else if (auto* u = DynamicCast<EventStickOnPolylineUpdate>(e))
            std::snprintf(line, sizeof line, "update %u edge %u", u->getPolyline().getValue(), u->getEdgeIndex());
        else if (auto* b = DynamicCast<EventBlockedByPolyline>(e))
            std::snprintf(line, sizeof line, "blocked %u edge %u from %u", b->getPolyline().getValue(),
                          b->getEdgeIndex(), b->getSender().getValue());
        else if (auto* k = DynamicCast<EventPolylineBlockingContact>(e))
            std::snprintf(line, sizeof line, "blocking %u edge %u", k->getPolyline().getValue(), k->getEdgeIndex());
        else if (auto* q = DynamicCast<EventQueryCanStickOrCollide>(e)) {
            // A query is answered inside the event itself and leaves no line, so has() and count()
            // never see it; only this counter does.
            ++queries;
            q->setMayStick(canStick);
            q->setMayCollide(canCollide);
            return;
        } else
            return;
        lines.push_back(line);
    }
    // Matches by prefix, so "stick 1" also finds "stick 12 edge 0"; end the id with a space to pin
    // it down. A line shorter than the prefix does not match.
    bool has(const std::string& prefix) const {
        for (const std::string& l : lines)
            if (l.compare(0, prefix.size(), prefix) == 0)
                return true;
        return false;
    }
    // The comparison binds tighter than +=, so each matching line adds 1. "block" counts both the
    // "blocked" and the "blocking" lines.
    int count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& l : lines)
            n += l.compare(0, prefix.size(), prefix) == 0;
        return n;
    }
    std::vector<std::string> lines;
    int queries = 0;
    // Answers for the next queries; set them to 0 before stepping to refuse sticking or colliding.
    i32 canStick = 1;
    i32 canCollide = 1;
};

class MoverFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory());
        m_scene.setActive(1);
    }
    void TearDown() override { clearAll(); }
    // Back to an empty world.
    void clearAll() {
        // Polylines go before the owner actors they were given, and actors before the logs
        // registered on them. Pointers and lists are reset, so a test may call this midway and
        // TearDown can run it again.
        delete m_moverActor;
        m_moverActor = nullptr;
        m_mover = nullptr;
        for (PolyLine* p : m_lines)
            delete p;
        for (Actor* a : m_owners)
            delete a;
        for (EventLog* l : m_ownerLogs)
            delete l;
        m_lines.clear();
        m_owners.clear();
        m_ownerLogs.clear();
        // Also puts the query answers back to 1 and the counter to 0. m_tpl is not reset, so its
        // settings carry over to the next mover.
        m_log = EventLog();
    }
    // Nearly frictionless ground, so that speeds set by a test last.
    static constexpr f32 Ice = 1e-4f;

    // A polyline in the physics world; with an owner actor whose events
    // ownerLog(index) keeps.
    PolyLine* line(std::initializer_list<Vec2d> points, bool owned = false) {
        PolyLine* p = new PolyLine();
        for (const Vec2d& v : points)
            p->addPoint(v);
        // Runs once all points are in and before the polyline is registered with physics.
        p->forceRecomputeData();
        if (owned) {
            Actor* owner = new Actor();
            EventLog* log = new EventLog();
            log->listenTo(owner);
            m_owners.push_back(owner);
            m_ownerLogs.push_back(log);
            p->setOwnerActor(owner);
        }
        p->onAddedToScene(&m_scene);
        p->registerPhysic();
        m_lines.push_back(p);
        return p;
    }
    // Counts owned polylines only: after line(a) and line(b, true), ownerLog(0) belongs to b. The
    // index is not checked.
    EventLog& ownerLog(size_t i) { return *m_ownerLogs[i]; }

    // The mover actor at pos, its component loaded.
    StickToPolylinePhysComponent* mover(const Vec2d& pos) {
        // One mover at a time: call clearAll() before creating another, since only the actor held
        // here gets deleted.
        m_moverActor = new Actor();
        m_moverActor->setPos(Vec3d(pos.x, pos.y, 0.f));
        m_mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*m_moverActor, m_tpl);
        // Registered after loading, so the log starts with what happens from here on.
        m_log.listenTo(m_moverActor);
        return m_mover;
    }
    // Needs mover() first. Only the mover is updated, so polylines stay put unless the test moves
    // them; frames(60) covers about one second.
    void frames(int n, f32 dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i)
            m_mover->Update(dt);
    }
    Vec2d pos() const { return m_moverActor->get2DPos(); }

    // Members are built in this order and destroyed in reverse, so the id servers exist before the
    // world, scene and logs and outlast them.
    IdServer m_ids;
    ObjectIdServer m_objectIds;
    PhysWorld m_world;
    ActorsManager m_actors;
    Scene m_scene;
    StickToPolylinePhysComponent_Template m_tpl;
    Actor* m_moverActor = nullptr;
    StickToPolylinePhysComponent* m_mover = nullptr;
    EventLog m_log;
    std::vector<PolyLine*> m_lines;
    std::vector<Actor*> m_owners;
    // Held by pointer, so that growth of the vector does not move a registered log.
    std::vector<EventLog*> m_ownerLogs;
};

} // namespace movertest
