#pragma once
// A small world for the friendly ground characters: the creature fixture's
// real mover, AI registry, faction table and hero player, recording
// behaviours for the slots a test does not exercise, and an order marker
// that answers the next-order query with the order it holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/actors/Actor.h"
#include "engine/events/IEventListener.h"
#include "game/ai/Bor_AIGroundFollowBehavior.h"
#include "game/events/Bor_AIOrderEvents.h"
#include "game/friends/Bor_AIFriendly_GoToTargetBehavior.h"
#include "game/friends/Bor_AIRedWizardDanceBehavior.h"
#include "game/friends/Bor_FriendlyAIComponent.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/FactionManager.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace friendlytest {

using namespace ZOK;

// Counts its activations, the data it is given and the events it gets;
// accepts the events of one class when asked.
class Rec : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Rec, AIBehavior)

public:
    explicit Rec(std::string name, u32 acceptCRC) : name(std::move(name)), acceptCRC(acceptCRC) {}
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override { ++activations; }
    void onDeactivate() override { ++deactivations; }
    void setData(Event*) override { ++dataGiven; }
    void onEvent(Event*) override { ++events; }
    int isActivatedByEvent(Event* e) override { return acceptCRC && e && e->IsClassCRC(acceptCRC) ? 1 : 0; }

    std::string name;
    u32 acceptCRC;
    int activations = 0;
    int deactivations = 0;
    int dataGiven = 0;
    int events = 0;
};
class Rec_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Rec_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Rec_Template, MemoryId::mId_Factory)

public:
    Rec_Template() = default;
    explicit Rec_Template(std::string n, u32 accept = 0) : name(std::move(n)), accept(accept) {}
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) Rec(name, accept); }
    std::string name;
    u32 accept = 0;
};

inline void copyOrder(Bor_EventAIOrder& to, const Bor_EventAIOrder& from) {
    to.setSender(from.getSender());
    to.m_id = from.m_id;
    to.m_distance = from.m_distance;
    to.m_duration = from.m_duration;
    to.m_waitMode = from.m_waitMode;
}

// A level actor that gives orders: it answers the next-order query with
// the order it holds (when it holds one) and counts what reaches it.
class Marker final : public IEventListener {
public:
    explicit Marker(Actor* actor) : actor(actor) {
        actor->registerEvent(Bor_EventAIQueryNextOrder::GetClassCRCStatic(), this);
        actor->registerEvent(Bor_EventAIOrderProcessed::GetClassCRCStatic(), this);
    }
    void onEvent(Event* e) override {
        if (Bor_EventAIQueryNextOrder* q = DynamicCast<Bor_EventAIQueryNextOrder>(e)) {
            ++asked;
            if (answers) {
                q->m_answered = 1;
                copyOrder(q->m_nextOrder, next);
            }
        } else if (DynamicCast<Bor_EventAIOrderProcessed>(e)) {
            ++processed;
            processedBy = e->getSender();
        }
    }
    // An order from this actor.
    Bor_EventAIOrder order(const char* word, f32 distance = 0.3f, i32 waitMode = 0, f32 range = 3.f) const {
        Bor_EventAIOrder o;
        o.setSender(actor->getRef());
        o.m_id = StringID(word);
        o.m_distance = distance;
        o.m_waitMode = waitMode;
        o.m_duration = range;
        return o;
    }

    Actor* actor;
    bool answers = false;
    Bor_EventAIOrder next;
    int asked = 0;
    int processed = 0;
    ObjectRef processedBy;
};

class FriendlyFixture : public creaturetest::CreatureFixture {
protected:
    static constexpr u32 WizardFaction = 5;
    static constexpr u32 GreetedFaction = 6;

    void SetUp() override {
        CreatureFixture::SetUp();
        m_actors.getAIBehaviorsFactory().RegisterObject<Rec_Template>();
        // The wizard's faction greets faction 6 (interaction bit 8).
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(9);
        for (u32 a = 0; a < 9; ++a)
            for (u32 b = 0; b < 9; ++b)
                rows[a].m_relations.push_back(0);
        rows[WizardFaction].m_relations[GreetedFaction] = 8;
        m_factions.setRelations(rows);
        // The hero far away unless a test brings him.
        m_hero->setPos(Vec3d(-60.f, 0.5f, 0.f));
        m_hero->onBecomeActive();
        m_game->getPlayer(0)->setActive(1);
        m_game->getPlayer(0)->setCurrentActor(m_hero->getRef());
    }
    void TearDown() override {
        m_markers.clear();
        CreatureFixture::TearDown();
    }
    // A marker actor at at.
    Marker& marker(Vec2d at) {
        Actor* a = new Actor();
        a->setPos(Vec3d(at.x, at.y, 0.f));
        a->onBecomeActive();
        m_owners.push_back(a);
        m_markers.emplace_back(new Marker(a));
        return *m_markers.back();
    }
    // dx along the ground from the character (at the origin without one).
    Vec2d at(f32 dx) const { return (m_moverActor ? m_moverActor->get2DPos() : Vec2d(0.f, 0.5f)) + Vec2d(dx, 0.f); }
    void placeHero(f32 dx) {
        const Vec2d p = at(dx);
        m_hero->setPos(Vec3d(p.x, p.y, 0.f));
    }
    Rec* rec(AIBehavior* b) const { return DynamicCast<Rec>(b); }
    std::string nameOf(AIBehavior* b) const {
        if (!b)
            return "none";
        if (Rec* r = rec(b))
            return r->name;
        return "other";
    }

    std::vector<std::unique_ptr<Marker>> m_markers;
};

// A friendly ground character whose slots hold recording behaviours, but
// for the go-to, follow and dance, which are the real ones (without
// actions unless a test gives them).
class FriendlyComponentFixture : public FriendlyFixture {
protected:
    void SetUp() override {
        FriendlyFixture::SetUp();
        m_tpl.reset(new Bor_FriendlyAIComponent_Template());
        m_tpl->m_faction = CreatureFaction;
        m_tpl->m_health = 60;
        m_tpl->m_attackDelayMax = 0.f;
        m_tpl->m_roamBehavior = new Rec_Template("roam");
        m_tpl->m_receiveHitBehavior = new Rec_Template("hit");
        m_tpl->m_crushBehavior = new Rec_Template("crush");
        m_tpl->m_murkelifiedBehavior = new Rec_Template("murkel");
        m_tpl->m_waitBehavior = new Rec_Template("wait");
        m_tpl->m_triggerBehavior = new Rec_Template("trigger");
        m_tpl->m_exitBehavior = new Rec_Template("exit");
        m_tpl->m_pedestalBehavior = new Rec_Template("pedestal");
        m_tpl->m_jumpBehavior = new Rec_Template("jump");
        m_tpl->m_goToBehavior = new Bor_AIFriendly_GoToTargetBehavior_Template();
        m_tpl->m_followBehavior = new Bor_AIGroundFollowBehavior_Template();
        m_tpl->m_danceBehavior = new Bor_AIRedWizardDanceBehavior_Template();
    }
    void TearDown() override {
        m_friend = nullptr;
        FriendlyFixture::TearDown();
        m_tpl.reset();
    }
    Bor_FriendlyAIComponent* friendly(Vec2d at = Vec2d(0.f, 0.5f)) {
        if (m_lines.empty())
            line({Vec2d(-30.f, 0.f), Vec2d(30.f, 0.f)});
        mover(at);
        m_moverActor->onBecomeActive();
        m_friend = zoktest::addLoadedComponent<Bor_FriendlyAIComponent>(*m_moverActor, *m_tpl);
        for (int i = 0; i < 3 && !m_mover->isStuck(); ++i)
            m_mover->Update(1.f / 60.f);
        m_friend->setBehavior(m_friend->getRoamBehavior(), 0);
        return m_friend;
    }
    void step(f32 dt = 1.f / 60.f) {
        m_mover->Update(dt);
        m_friend->Update(dt);
    }
    void send(Bor_EventAIOrder order) { m_moverActor->onEvent(&order); }
    std::string current() const {
        AIBehavior* b = m_friend->getCurrentBehavior();
        if (b && b == m_friend->getGoToBehavior())
            return "goto";
        if (b && b == m_friend->getDanceBehavior())
            return "dance";
        if (b && b == m_friend->getFollowBehavior())
            return "follow";
        return nameOf(b);
    }

    std::unique_ptr<Bor_FriendlyAIComponent_Template> m_tpl;
    Bor_FriendlyAIComponent* m_friend = nullptr;
};

} // namespace friendlytest
