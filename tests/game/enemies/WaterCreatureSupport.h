#pragma once
// A bare behaviour on a bare actor, for the creatures of the water and the
// air whose behaviours need no mover: the template is set, the behaviour
// initialised on the actor (no AI component unless one is given), and
// recording actions stand in for the real ones.
#include <memory>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/events/Event.h"
#include "engine/events/IEventListener.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/events/GameplayEvents.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace watertest {

using namespace ZOK;

template <class B, class T>
std::unique_ptr<B> bareBehavior(const T& tpl, Actor& actor, AIComponent* component = nullptr) {
    std::unique_ptr<B> b(static_cast<B*>(tpl.createAIBehavior()));
    b->setTemplate(&tpl);
    b->init(&actor, component);
    return b;
}

// What an actor hears of the hits around it: the punches it takes and the
// hit answers it gets.
class HitCatcher : public IEventListener {
public:
    struct Punch {
        ObjectRef sender;
        u32 level;
        i32 type;
        Vec2d direction;
        u32 contacts;
    };
    HitCatcher() = default;
    HitCatcher(const HitCatcher&) = delete;
    HitCatcher& operator=(const HitCatcher&) = delete;
    ~HitCatcher() { stop(); }
    // Before the actor goes.
    void stop() {
        if (m_actor) {
            m_actor->unregisterEvent(PunchStim::GetClassCRCStatic(), this);
            m_actor->unregisterEvent(EventHitSuccessful::GetClassCRCStatic(), this);
        }
        m_actor = nullptr;
    }
    void listenTo(Actor* a) {
        m_actor = a;
        a->registerEvent(PunchStim::GetClassCRCStatic(), this);
        a->registerEvent(EventHitSuccessful::GetClassCRCStatic(), this);
    }
    void onEvent(Event* e) override {
        if (PunchStim* p = DynamicCast<PunchStim>(e)) {
            punches.push_back(
                {p->getSender(), p->getLevel(), p->m_receiveHitType, p->getDirection(), p->getContactCount()});
        } else if (EventHitSuccessful* h = DynamicCast<EventHitSuccessful>(e)) {
            answers.push_back(h->getFlag());
            answerSenders.push_back(h->getSender());
        }
    }
    std::vector<Punch> punches;
    std::vector<i32> answers;
    std::vector<ObjectRef> answerSenders;

private:
    Actor* m_actor = nullptr;
};

} // namespace watertest
