#pragma once
// A striker for the tests of the game's attack, shot and movement actions:
// an actor whose AI component runs one recording behaviour with the action
// under test (aitest::RecBehavior notes "b action finished"), beside the
// creature world of CreatureFixture (mover, physics world, factions, game
// manager), a stims manager, and victims: actors with a circle phantom that
// note the punches that reach them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CreatureTestSupport.h"
#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "gameplay/events/StimsManager.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace striketest {

using namespace ZOK;

// Notes the punches an actor receives.
class PunchLog : public IEventListener {
public:
    PunchLog() = default;
    PunchLog(const PunchLog&) = delete;
    PunchLog& operator=(const PunchLog&) = delete;
    ~PunchLog() {
        if (m_actor)
            m_actor->unregisterEvent(PunchStim::GetClassCRCStatic(), this);
    }
    void listenTo(Actor* a) {
        m_actor = a;
        a->registerEvent(PunchStim::GetClassCRCStatic(), this);
    }
    void onEvent(Event* e) override {
        if (PunchStim* p = DynamicCast<PunchStim>(e)) {
            ++count;
            last.dir = p->getDirection();
            last.level = p->getLevel();
            last.type = p->m_receiveHitType;
            last.pos = p->getPos();
            last.contacts = p->getContactCount();
            last.sender = p->getSender();
            last.instigator = p->getInstigator();
            last.faction = p->getFactionField();
        }
    }
    struct Seen {
        Vec2d dir, pos;
        u32 level = 0, contacts = 0, faction = 0;
        i32 type = 0;
        ObjectRef sender, instigator;
    };
    Actor* m_actor = nullptr;
    int count = 0;
    Seen last;
};

class StrikeFixture : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_stims.reset(new StimsManager());
    }
    void TearDown() override {
        m_logs.clear();
        for (PhysPhantom* p : m_phantoms) {
            m_world.removePhantom(p);
            m_world.deallocPhantom(p);
        }
        m_phantoms.clear();
        m_ownedStriker.reset();
        clearAll();
        m_strikerActor = nullptr;
        m_strikerTpl.reset();
        m_stims.reset();
        CreatureFixture::TearDown();
    }

    // The striker at pos, of the creatures' faction, running the action of
    // that template (taken); its behaviour is current, the action active.
    // With a mover, the striker is the fixture's mover actor; `before`
    // adds components ahead of the AI component.
    template <class A>
    A* striker(AIAction_Template* action, Vec2d pos = Vec2d(0.f, 0.5f), bool flipped = false, bool withMover = false,
               void (*before)(Actor&) = nullptr) {
        m_strikerTpl.reset(new aitest::RecAIComponent_Template());
        auto* behavior = new aitest::RecBehavior_Template();
        behavior->m_action = action;
        m_strikerTpl->m_behavior = behavior;
        m_strikerTpl->m_faction = CreatureFaction;
        if (withMover) {
            mover(pos);
            m_strikerActor = m_moverActor;
        } else {
            m_ownedStriker.reset(new Actor());
            m_strikerActor = m_ownedStriker.get();
            m_strikerActor->setPos(Vec3d(pos.x, pos.y, 0.f));
        }
        m_strikerActor->setFlipped(flipped ? 1 : 0);
        m_strikerActor->onBecomeActive();
        if (before)
            before(*m_strikerActor);
        m_strikerAI = zoktest::addLoadedComponent<aitest::RecAIComponent>(*m_strikerActor, *m_strikerTpl);
        AIBehavior* b = m_strikerAI->getCurrentBehavior();
        return b ? DynamicCast<A>(b->getCurrentAction()) : nullptr;
    }
    // A victim at pos with a phantom of radius r (found by the stims' and
    // the strikes' filters), noting its punches.
    Actor* victim(Vec2d pos, f32 r = 0.5f) {
        Actor* a = other(HeroFaction, pos);
        m_shapes.emplace_back(new PhysShapeCircle(r));
        PhysPhantomInitCommonInfo info;
        info.m_pos = pos;
        info.m_angle = 0.f;
        info.m_owner = a->getRef();
        info.m_shape = m_shapes.back().get();
        info.m_group = ECollisionGroup(CollisionGroup_Actor);
        PhysPhantom* p = m_world.allocPhantom(info);
        p->updateAABB();
        m_world.insertPhantom(p, 0.f);
        m_phantoms.push_back(p);
        m_logs.emplace_back(new PunchLog());
        m_logs.back()->listenTo(a);
        return a;
    }
    PunchLog& punches(size_t i) { return *m_logs[i]; }

    // A marker of the striker's animation, as its animation would send it.
    void marker(const char* name) {
        AnimGameplayEvent e;
        e.m_name = StringID(name);
        m_strikerActor->onEvent(&e);
    }
    void polylineEvent(u32 name, const std::vector<Vec2d>& points, const char* polyline = "hit") {
        AnimPolylineEvent e;
        e.m_name = StringID(name);
        e.m_polylineName = StringID(polyline);
        e.setPoints(points.data(), u32(points.size()));
        m_strikerActor->onEvent(&e);
    }
    void strikerFrame(f32 dt = 1.f / 60.f) { m_strikerAI->Update(dt); }
    // The live action of the striker's behaviour.
    AIAction* strikerAction() const {
        AIBehavior* b = m_strikerAI ? m_strikerAI->getCurrentBehavior() : nullptr;
        return b ? b->getCurrentAction() : nullptr;
    }
    // How many events of that class the striker's behaviour heard.
    int behaviourHeard(u32 crc) const {
        const std::string line = "b event " + std::to_string(crc);
        int n = 0;
        for (const std::string& l : m_lines.lines)
            n += l == line ? 1 : 0;
        return n;
    }
    int finishedCount() const {
        int n = 0;
        for (const std::string& l : m_lines.lines)
            n += l == "b action finished" ? 1 : 0;
        return n;
    }

    aitest::ScopedLog m_lines;
    std::unique_ptr<StimsManager> m_stims;
    std::unique_ptr<aitest::RecAIComponent_Template> m_strikerTpl;
    std::unique_ptr<Actor> m_ownedStriker;
    Actor* m_strikerActor = nullptr;
    aitest::RecAIComponent* m_strikerAI = nullptr;
    std::vector<std::unique_ptr<PhysShapeCircle>> m_shapes;
    std::vector<PhysPhantom*> m_phantoms;
    std::vector<std::unique_ptr<PunchLog>> m_logs;
};

} // namespace striketest

namespace striketest {

// One write pass of an object: the tests' own (a second template of that
// name would be ambiguous in a batch whose other sources use testsupport's).
using testsupport::writeRecord;

template <class T>
ReadFailure readRecord(const std::vector<u8>& bytes, T& object) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, ESerializeFlag_DataRead);
    return s.getReadFailure();
}

// The first big-endian word equal to `from` replaced by `to`; false when
// there is none.
inline bool replaceWord(std::vector<u8>& bytes, u32 from, u32 to) {
    for (size_t i = 0; i + 4 <= bytes.size(); ++i) {
        const u32 word = (u32(bytes[i]) << 24) | (u32(bytes[i + 1]) << 16) | (u32(bytes[i + 2]) << 8) | bytes[i + 3];
        if (word == from) {
            bytes[i] = u8(to >> 24);
            bytes[i + 1] = u8(to >> 16);
            bytes[i + 2] = u8(to >> 8);
            bytes[i + 3] = u8(to);
            return true;
        }
    }
    return false;
}

} // namespace striketest
