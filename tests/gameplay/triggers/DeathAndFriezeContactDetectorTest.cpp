// The death detector over linked children that answer EventQueryIsDead,
// and the frieze-contact detector over real friezes that forward their
// events to it: listing, filters, removal order, checkpoints and the
// listener registrations.
#include "gameplay/triggers/DeathDetectorComponent.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "engine/frieze/Frise.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/FriezeContactDetectorComponent.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace deathdetectortest {

using namespace ZOK;
using spawntest::RecordingActor;

// Link tag that the death detector looks for on a child; addChild puts it on a link when its
// deathTag argument is true.
const StringID Death("DEATH");

// Answers EventQueryIsDead with its dead field and counts the queries.
void answerDead(RecordingActor* self, Event* e) {
    // The cast gives null for other event types, so those pass without an answer. The dead field
    // is read at query time, so a test can change it between two updates.
    if (EventQueryIsDead* q = DynamicCast<EventQueryIsDead>(e))
        q->setIsDead(self->dead);
}

// Links refer to actors by user-friendly name, so the path given to addChild has to match a name
// given to named() or frieze().
class DetectorTest : public spawntest::SpawnFixture {
protected:
    RecordingActor* named(const char* name) {
        RecordingActor* a = place();
        a->setUserFriendly(String8(name));
        a->hook = &answerDead;
        return a;
    }
    // Call this before loading a detector on the same owner: a detector that loads without a link
    // component marks the actor with a data error.
    LinkComponent* link(Actor* owner) {
        LinkComponent* l = new LinkComponent();
        owner->addComponent(l);
        return l;
    }
    static void addChild(LinkComponent* l, const char* path, bool deathTag) {
        l->addChild(ObjectPath(path), 0);
        // The tag goes on the last child, which is right only because addChild has just appended
        // the new link at the back.
        if (deathTag)
            l->getChildren().back().addTag(Death, String8(""));
    }
    // Resolves the references in list order, so comparing the result with an expected vector
    // checks order and duplicates as well as membership.
    static std::vector<Actor*> listed(const DetectorComponent* d) {
        std::vector<Actor*> out;
        for (u32 i = 0; i < d->getActorsInside().size(); ++i)
            out.push_back(d->getActorsInside()[i].getActor());
        return out;
    }
};

// First a, b, c have dead = 0, 1, 0: with m_allDead 0 the list is {b}, with 1 it is empty. Once a
// and c die too, both settings list a, b, c.
TEST_F(DetectorTest, TheDeathDetectorListsDeadTaggedChildrenOrAllOfThemOnceAllAreDead) {
    RecordingActor* a = named("a");
    RecordingActor* b = named("b");
    RecordingActor* c = named("c");
    RecordingActor* untagged = named("u");
    for (int allDead = 0; allDead <= 1; ++allDead) {
        SCOPED_TRACE(allDead);
        RecordingActor* owner = place();
        LinkComponent* l = link(owner);
        addChild(l, "a", true);
        addChild(l, "u", false);
        addChild(l, "b", true);
        // No actor has this name. With m_allDead set, the list still fills once a, b and c are
        // dead, so an unresolved link must not count as a living child.
        addChild(l, "nobody", true);
        addChild(l, "c", true);
        DeathDetectorComponent_Template tpl;
        tpl.m_allDead = allDead;
        DeathDetectorComponent* d = zoktest::addLoadedComponent<DeathDetectorComponent>(*owner, tpl);
        // The children are shared by both passes, and the first pass leaves them dead, so their
        // state is set again here.
        a->dead = 0;
        b->dead = 1;
        c->dead = 0;
        // Dead but without the tag: if the detector ignored tags, this actor would show up in the
        // lists and in the query count below.
        untagged->dead = 1;
        d->Update(0.f);
        EXPECT_EQ(listed(d), allDead ? std::vector<Actor*>{} : std::vector<Actor*>{b});
        EXPECT_EQ(untagged->count(EventQueryIsDead::GetClassCRCStatic()), 0) << "never queried";
        EXPECT_EQ(a->senders.back(), owner->getRef());
        a->dead = 1;
        c->dead = 1;
        d->Update(0.f);
        // b was already dead a frame earlier, yet a comes first: the order follows the links, not
        // the time of death.
        EXPECT_EQ(listed(d), (std::vector<Actor*>{a, b, c})) << "link order";

        // Disabled: empty.
        EventDisableCollision off;
        // The three children are still dead, so only the disabling can explain the empty list
        // after the next update.
        owner->onEvent(&off);
        d->Update(0.f);
        EXPECT_TRUE(d->getActorsInside().empty());
    }
}

TEST_F(DetectorTest, DetectorsWithoutALinkComponentKeepAnEmptyListAndSaySo) {
    RecordingActor* owner = place();
    DeathDetectorComponent_Template tpl;
    DeathDetectorComponent* d = zoktest::addLoadedComponent<DeathDetectorComponent>(*owner, tpl);
    EXPECT_TRUE(owner->hasDataError());
    d->Update(0.f);
    EXPECT_TRUE(d->getActorsInside().empty());
    RecordingActor* other = place();
    FriezeContactDetectorComponent_Template ftpl;
    FriezeContactDetectorComponent* f = zoktest::addLoadedComponent<FriezeContactDetectorComponent>(*other, ftpl);
    EXPECT_TRUE(other->hasDataError());
    // No expectation follows; the call only has to cope with an owner that has no links and no
    // frieze to leave.
    f->clear();
}

// --- frieze contact --------------------------------------------------------------------

class FriezeContactTest : public DetectorTest {
protected:
    Frise* frieze(const char* name) {
        Frise* f = place<Frise>();
        f->setUserFriendly(String8(name));
        return f;
    }
    // The links are added before the load because the detector registers its owner with the linked
    // friezes while loading. Filters in m_tpl should be set before this call.
    FriezeContactDetectorComponent* detector(Actor* owner, const char* friezeName) {
        LinkComponent* l = link(owner);
        addChild(l, friezeName, false);
        addChild(l, "a", false); // an actor, not a frieze: skipped
        return zoktest::addLoadedComponent<FriezeContactDetectorComponent>(*owner, m_tpl);
    }
    // The event goes to the frieze, not to the detector, so it arrives only if the owner is
    // registered as a listener. A stuck value of 1 enters the actor, 0 takes it out.
    static void stick(Frise* f, Actor* who, int stuck) {
        EventStickOnPolyline e;
        e.setActor(who->getRef());
        e.setStuck(stuck);
        f->onEvent(&e);
    }
    static void hang(Frise* f, Actor* who, int hanging) {
        EventHanging e;
        e.setActor(who->getRef());
        e.setHanging(hanging);
        f->onEvent(&e);
    }
    FriezeContactDetectorComponent_Template m_tpl;
};

TEST_F(FriezeContactTest, ActorsStandingOnALinkedFriezeAreListedOnceUntilTheyLeave) {
    Frise* ground = frieze("ground");
    RecordingActor* a = named("a");
    RecordingActor* b = named("b");
    RecordingActor* c = named("c");
    RecordingActor* owner = place();
    FriezeContactDetectorComponent* d = detector(owner, "ground");
    ASSERT_EQ(ground->getEventListeners().size(), 1u);
    // The listener is the owning actor's reference, not the component; the detector receives the
    // forwarded events through its actor.
    EXPECT_EQ(ground->getEventListeners()[0], owner->getRef());
    stick(ground, a, 1);
    stick(ground, a, 1);
    EXPECT_EQ(listed(d), std::vector<Actor*>{a}) << "not twice";
    stick(ground, b, 1);
    stick(ground, c, 1);
    // Removing index 0 of [a, b, c] moves c into the gap and gives [c, b], so the list does not
    // keep the order of arrival.
    stick(ground, a, 0);
    EXPECT_EQ(listed(d), (std::vector<Actor*>{c, b})) << "the last takes the freed place";
    hang(ground, a, 1);
    EXPECT_EQ(listed(d), (std::vector<Actor*>{c, b, a}));
    hang(ground, a, 0);
    // A checkpoint load empties it; standing actors come back only when they stick again.
    d->onCheckpointLoaded();
    EXPECT_TRUE(d->getActorsInside().empty());
    // b never left the frieze before the checkpoint, yet it is accepted again: the duplicate check
    // must not remember entries from before the clearing.
    stick(ground, b, 1);
    EXPECT_EQ(listed(d), std::vector<Actor*>{b});
    d->onBecomeInactive();
    EXPECT_TRUE(d->getActorsInside().empty());
    d->onActorClearComponents();
    EXPECT_TRUE(ground->getEventListeners().empty());
}

TEST_F(FriezeContactTest, HangingFactionAndDeathFilters) {
    Frise* ground = frieze("ground");
    RecordingActor* a = named("a");
    RecordingActor* deadOne = named("dead");
    deadOne->dead = 1;
    std::unique_ptr<AIManager> ai;
    // A manager is created only if none exists yet; the unique_ptr then destroys it when the test
    // ends, and an existing one is left alone.
    if (!AIManager::instance())
        ai.reset(new AIManager());
    AIData* data = AIManager::instance()->addActor(ActorRef(a), DepthRange(a->getDepth()));
    ASSERT_NE(data, nullptr);
    data->m_faction = 5;

    struct Case {
        const char* name;
        u32 faction;
        i32 includeDead;
        i32 detectHanging;
        bool hangingListed;
        bool deadListed;
        bool factionListed; // a, of faction 5, when it sticks
    };
    // With 0xFFFFFFFF the faction does not matter. In "faction 5 only" the dead actor is missing
    // although includeDead is 1, because only a was given faction 5: an actor has to pass both
    // filters.
    const Case cases[] = {
        {"defaults", 0xFFFFFFFFu, 0, 1, true, false, true},     {"no hanging", 0xFFFFFFFFu, 0, 0, false, false, true},
        {"dead included", 0xFFFFFFFFu, 1, 1, true, true, true}, {"faction 5 only", 5, 1, 1, true, false, true},
        {"faction 3 only", 3, 1, 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_tpl.m_faction = c.faction;
        m_tpl.m_includeDead = c.includeDead;
        m_tpl.m_detectHanging = c.detectHanging;
        RecordingActor* owner = place();
        FriezeContactDetectorComponent* d = detector(owner, "ground");
        hang(ground, a, 1);
        EXPECT_EQ(d->getActorsInside().find(ActorRef(a)) >= 0, c.hangingListed);
        // Takes a out again, so that the later check on a depends on the stick event and not on an
        // entry left by hanging.
        hang(ground, a, 0);
        stick(ground, deadOne, 1);
        EXPECT_EQ(d->getActorsInside().find(ActorRef(deadOne)) >= 0, c.deadListed);
        stick(ground, a, 1);
        EXPECT_EQ(d->getActorsInside().find(ActorRef(a)) >= 0, c.factionListed);
        // Unregisters this case's owner from the shared frieze; otherwise detectors of earlier
        // cases would go on receiving the events of later ones.
        d->onActorClearComponents();
    }
    AIManager::instance()->removeActor(ActorRef(a), DepthRange(a->getDepth()));
}

// EventOnLink is sent to the owner: m_flag 1 registers it with the linked frieze, 0 removes it.
// Sending the same link twice must leave one registration.
TEST_F(FriezeContactTest, ListenerRegistrationsFollowEventOnLink) {
    Frise* ground = frieze("ground");
    Frise* later = frieze("later");
    named("a");
    RecordingActor* owner = place();
    owner->setUserFriendly(String8("owner"));
    FriezeContactDetectorComponent* d = detector(owner, "ground");
    ASSERT_NE(d, nullptr);
    EventOnLink linked;
    linked.m_linkedObject = later->getRef();
    linked.m_flag = 1;
    owner->onEvent(&linked);
    owner->onEvent(&linked);
    ASSERT_EQ(later->getEventListeners().size(), 1u) << "not twice";
    EventOnLink unlinked;
    unlinked.m_linkedObject = ground->getRef();
    unlinked.m_flag = 0;
    owner->onEvent(&unlinked);
    EXPECT_TRUE(ground->getEventListeners().empty());
    // A link added through the link component reaches the detector the same way.
    later->getEventListeners().clear();
    // The listeners were emptied by hand just before, so the single entry can come only from this
    // call, and an earlier registration must not block it.
    owner->GetComponent<LinkComponent>()->addChild(ObjectPath("later"), 0);
    EXPECT_EQ(later->getEventListeners().size(), 1u);
}

} // namespace deathdetectortest
