#pragma once
// Shared by the stim tests: the managers a sweep needs (ids, physics world,
// the actors manager's event factory, the AI registry), actors with circle
// phantoms, and a listener that records what each actor receives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/IEventListener.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/services/GameplayFactoryFiller.h"

namespace stimstest {

using namespace ZOK;

// One event as an actor saw it.
struct Received {
    u32 classCRC = 0;
    ObjectRef receiver;
    ObjectRef sender;
    ObjectRef phantom;               // stims
    std::vector<ObjectRef> contacts; // stims: collidables in order
    ObjectRef notifyContact;         // notifies: the contact's collidable
};

// Records every stim and notify its actor receives, into a shared log;
// may set the stop flag or run a hook on a stim.
class StimsRecorder : public IEventListener {
public:
    StimsRecorder(Actor* actor, std::vector<Received>* log) : m_actor(actor), m_log(log) {
        actor->registerEvent(EventStim::GetClassCRCStatic(), this);
        actor->registerEvent(EventStimNotify::GetClassCRCStatic(), this);
    }
    void onEvent(Event* event) override {
        Received r;
        r.classCRC = event->GetObjectClassCRC();
        r.receiver = m_actor->getRef();
        r.sender = event->getSender();
        if (EventStim* stim = DynamicCast<EventStim>(event)) {
            r.phantom = stim->getPhantom();
            for (u32 i = 0; i < stim->getContactCount(); ++i)
                r.contacts.push_back(stim->getContact(i).m_collidable);
            m_log->push_back(r);
            if (m_stop)
                stim->setStopProcessing(true);
            if (m_onStim)
                m_onStim(stim);
            return;
        }
        if (EventStimNotify* notify = DynamicCast<EventStimNotify>(event))
            r.notifyContact = notify->getContact().m_collidable;
        m_log->push_back(r);
    }

    Actor* m_actor;
    std::vector<Received>* m_log;
    bool m_stop = false;
    std::function<void(EventStim*)> m_onStim;
};

// The managers and objects of a sweep; a fixture's base beside its test
// class.
struct StimsWorld {
    StimsWorld() { GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory()); }
    ~StimsWorld() { clearStimsWorld(); }
    void clearStimsWorld() {
        m_recorders.clear();
        for (PhysPhantom* p : m_phantoms) {
            m_world.removePhantom(p);
            m_world.deallocPhantom(p);
        }
        m_phantoms.clear();
        m_actors_.clear();
    }

    // An actor at depth 0 with a recorder.
    Actor* actor() {
        m_actors_.emplace_back(new Actor());
        Actor* a = m_actors_.back().get();
        m_recorders.emplace_back(new StimsRecorder(a, &m_log));
        return a;
    }
    StimsRecorder& recorderOf(const Actor* a) {
        for (auto& r : m_recorders)
            if (r->m_actor == a)
                return *r;
        ADD_FAILURE() << "no recorder";
        return *m_recorders.front();
    }
    // A phantom of radius 0.5 at (x, 0), depth 0, owned by owner.
    PhysPhantom* phantom(ObjectRef owner, f32 x, u32 group = CollisionGroup_Actor, const PhysShape* shape = nullptr) {
        PhysPhantomInitCommonInfo info;
        info.m_pos = Vec2d(x, 0.f);
        info.m_angle = 0.f;
        info.m_owner = owner;
        info.m_shape = shape ? shape : &m_phantomCircle;
        info.m_group = ECollisionGroup(group);
        PhysPhantom* p = m_world.allocPhantom(info);
        p->updateAABB();
        m_world.insertPhantom(p, 0.f);
        m_phantoms.push_back(p);
        return p;
    }
    // A stim of class T swept with a radius-0.5 circle from x0 to x1 at y 0.
    template <class T>
    T* sweep(const Actor* sender, f32 x0, f32 x1) {
        const PhysShapeCircle probe(0.5f);
        T* stim = m_stims.requestStim<T>(&probe);
        EXPECT_NE(stim, nullptr);
        if (!stim)
            return nullptr;
        stim->setSender(sender ? sender->getRef() : ObjectRef());
        stim->setPrevPos(Vec2d(x0, 0.f));
        stim->setPos(Vec2d(x1, 0.f));
        m_stims.sendStim(stim);
        return stim;
    }
    // The log's stims (not notifies), as (receiver, phantom) pairs.
    std::vector<std::pair<ObjectRef, ObjectRef>> deliveries() const {
        std::vector<std::pair<ObjectRef, ObjectRef>> out;
        for (const Received& r : m_log)
            if (r.classCRC != EventStimNotify::GetClassCRCStatic())
                out.push_back({r.receiver, r.phantom});
        return out;
    }
    std::vector<const Received*> notifies() const {
        std::vector<const Received*> out;
        for (const Received& r : m_log)
            if (r.classCRC == EventStimNotify::GetClassCRCStatic())
                out.push_back(&r);
        return out;
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    PhysWorld m_world;
    ActorsManager m_actors;
    AIManager m_ai;
    StimsManager m_stims;
    PhysShapeCircle m_phantomCircle{0.5f};
    std::vector<std::unique_ptr<Actor>> m_actors_;
    std::vector<std::unique_ptr<StimsRecorder>> m_recorders;
    std::vector<PhysPhantom*> m_phantoms;
    std::vector<Received> m_log;
};

class StimsFixture : public ::testing::Test, public StimsWorld {
protected:
    void TearDown() override { clearStimsWorld(); }
};

} // namespace stimstest
