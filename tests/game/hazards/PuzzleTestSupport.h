#pragma once
// The puzzles (buttons, switches, conditional triggers, spawners, force
// fields) on the doors' world: actors of a scene that links resolve in, the
// link index and the event delay handler that start-up makes, and a
// listener that keeps what a linked object is told.
#include <array>
#include <vector>

#include "engine/events/ActorEvents.h"
#include "engine/events/PhysicsEvents.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/events/EventDelayHandler.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/links/LinkManager.h"
#include "tests/game/doors/DoorsTestSupport.h"

namespace puzzletest {

using namespace ZOK;

// Keeps the triggers, forces, spawn notices and hit answers an actor gets;
// answers the dead and open queries with its flags.
class PuzzleLog final : public IEventListener {
public:
    void listenTo(Actor& actor) {
        for (u32 crc : classes())
            actor.registerEvent(crc, this);
    }
    // For a log that goes before the actor it listens to.
    void stopListening(Actor& actor) {
        for (u32 crc : classes())
            actor.unregisterEvent(crc, this);
    }
    void onEvent(Event* e) override {
        if (auto* t = DynamicCast<EventTrigger>(e))
            triggers.push_back(*t);
        else if (auto* f = DynamicCast<EventAddForce>(e))
            forces.push_back(f->m_force);
        else if (DynamicCast<Bor_EventSpawn>(e))
            ++spawns;
        else if (DynamicCast<EventHitSuccessful>(e))
            ++hitAnswers;
        else if (auto* q = DynamicCast<EventQueryIsDead>(e)) {
            if (dead)
                q->setIsDead(1);
        } else if (auto* o = DynamicCast<Bor_EventQueryOpen>(e))
            o->m_open = open;
    }
    std::vector<EventTrigger> triggers;
    std::vector<Vec2d> forces;
    int spawns = 0;
    int hitAnswers = 0;
    i32 dead = 0;
    i32 open = 0;

private:
    static std::array<u32, 6> classes() {
        return {EventTrigger::GetClassCRCStatic(),     EventAddForce::GetClassCRCStatic(),
                Bor_EventSpawn::GetClassCRCStatic(),   EventHitSuccessful::GetClassCRCStatic(),
                EventQueryIsDead::GetClassCRCStatic(), Bor_EventQueryOpen::GetClassCRCStatic()};
    }
};

class PuzzleFixture : public doortest::DoorWorldFixture {
protected:
    // A link component on `from` naming `to`, with the tags, indexed both
    // ways.
    ChildEntry& link(Actor& from, const Actor& to, std::vector<std::pair<const char*, const char*>> tags = {}) {
        LinkComponent* links = from.GetComponent<LinkComponent>();
        if (!links) {
            links = new LinkComponent();
            from.addComponent(links);
        }
        links->getChildren().push_back(linkTo(to));
        ChildEntry& entry = links->getChildren().back();
        for (const auto& [tag, value] : tags)
            entry.addTag(StringID(tag), String8(value));
        m_links.addLink(from.getRef(), to.getRef());
        return entry;
    }
    // An actor whose log listens.
    Actor& listened(PuzzleLog& log, const Vec2d& at = Vec2d(0.f, 0.f)) {
        Actor& a = actorAt(at);
        log.listenTo(a);
        return a;
    }

    LinkManager m_links;
    EventDelayHandler m_delays;
};

} // namespace puzzletest
