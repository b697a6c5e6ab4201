// The launchers of prize bubbles: the child launcher's collection, order
// and group, and what releases the bubbles of the bumper, the hub and the
// platform; the bubble spawner's counts and interval.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "game/doors/Bor_BubblePrizeBumperComponent.h"
#include "game/doors/Bor_BubblePrizeHubComponent.h"
#include "game/doors/Bor_BubblePrizePlatformComponent.h"
#include "game/doors/Bor_BubblePrizeSpawnerComponent.h"
#include "game/doors/Bor_TriggerBounceComponent.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "tests/game/collectibles/BubblePrizeTestSupport.h"

namespace {

using namespace ZOK;
using namespace bubbletest;

// Answers the hit type and dead queries of an actor.
class Answerer : public IEventListener {
public:
    Answerer() = default;
    Answerer(const Answerer&) = delete;
    Answerer& operator=(const Answerer&) = delete;
    ~Answerer() {
        if (m_actor) {
            m_actor->unregisterEvent(Bor_EventQueryHitType::GetClassCRCStatic(), this);
            m_actor->unregisterEvent(EventQueryIsDead::GetClassCRCStatic(), this);
        }
    }
    void listenTo(Actor* a) {
        m_actor = a;
        a->registerEvent(Bor_EventQueryHitType::GetClassCRCStatic(), this);
        a->registerEvent(EventQueryIsDead::GetClassCRCStatic(), this);
    }
    void onEvent(Event* e) override {
        if (Bor_EventQueryHitType* q = DynamicCast<Bor_EventQueryHitType>(e))
            q->m_hitType = hitType;
        else if (EventQueryIsDead* d = DynamicCast<EventQueryIsDead>(e))
            d->setIsDead(dead);
    }
    i32 hitType = 0;
    i32 dead = 0;

private:
    Actor* m_actor = nullptr;
};

class LaunchersTest : public BubbleFixture {
protected:
    void TearDown() override {
        for (Actor* a : m_inScene)
            m_scene.unregisterPickable(a, 1);
        for (Frise* f : m_friezes)
            m_scene.unregisterPickable(f, 1);
        m_friezes.clear();
        m_scene.flushPending(0);
        m_inScene.clear();
        BubbleFixture::TearDown();
    }
    // A bubble named in the fixture's scene (the scene owns it).
    Actor* namedBubble(const char* name, Vec3d at = Vec3d(4.f, 2.f, 0.f)) {
        Actor* a = bubble(launchedTemplate({4}), at);
        m_bubbles.pop_back();
        a->setUserFriendly(String8(name));
        m_scene.registerPickable(a);
        m_scene.flushPending(0);
        m_inScene.push_back(a);
        return a;
    }
    // The launcher actor at `at`, its link to the children (tagged to be
    // launched together where asked), and the launcher component made by
    // its template.
    template <class C, class T>
    C* launcher(const T& tpl, std::vector<std::pair<const char*, bool>> children, Vec3d at = Vec3d(1.f, 0.f, 0.f)) {
        Actor* a = new Actor();
        a->setUserFriendly(String8("launcher"));
        a->setPos(at);
        m_scene.registerPickable(a);
        m_scene.flushPending(0);
        m_inScene.push_back(a);
        LinkComponent* link = LinkComponent::CreateNewObjectStatic();
        for (const auto& [name, together] : children) {
            link->getChildren().push_back(ChildEntry(ObjectPath(name)));
            if (together)
                link->getChildren().back().addTag(StringID(Bor_ChildLaunchComponent::LaunchAllTag), String8("true"));
        }
        a->addComponent(link);
        C* c = zoktest::addLoadedComponent<C>(*a, tpl);
        c->onBecomeActive();
        return c;
    }
    static std::string launched(const std::vector<Actor*>& bubbles) {
        std::string out;
        for (Actor* b : bubbles)
            out += launchedOf(b)->getState() == Bor_AIBubblePrizeBehavior::State_WaitLaunch ? '.' : 'L';
        return out;
    }

    // A frieze named in the fixture's scene (the scene owns it).
    void frieze(const char* name) {
        Frise* f = new Frise();
        f->setUserFriendly(String8(name));
        m_scene.registerPickable(f);
        m_scene.flushPending(0);
        m_friezes.push_back(f);
    }

    std::vector<Actor*> m_inScene;
    std::vector<Frise*> m_friezes;
};

// Children are collected in link order, those tagged to go together last;
// a child that does not accept a launch is left out; each launch enables
// the next one and sends it the launcher's position; inside the group one
// launch sends all that remain.
TEST_F(LaunchersTest, TheChildLauncherKeepsItsOrderAndLaunchesTheGroupTogether) {
    std::vector<Actor*> b = {namedBubble("a"), namedBubble("b"), namedBubble("c"), namedBubble("d")};
    Actor* plain = new Actor();
    plain->setUserFriendly(String8("plain"));
    m_scene.registerPickable(plain);
    m_scene.flushPending(0);
    m_inScene.push_back(plain);
    Bor_ChildLaunchComponent_Template tpl;
    auto* c = launcher<Bor_ChildLaunchComponent>(
        tpl, {{"a", false}, {"b", true}, {"plain", false}, {"c", false}, {"d", true}, {"missing", false}});
    EXPECT_EQ(c->getChildCount(), 4u) << "the plain actor and the missing one are left out";
    EXPECT_EQ(c->getLaunchAllFrom(), 2u);
    // Waiting children are kept disabled.
    for (Actor* x : b)
        x->enable();
    c->Update(1.f / 60.f);
    for (Actor* x : b)
        EXPECT_FALSE(x->isEnabled());
    c->launch();
    EXPECT_EQ(launched(b), "L...");
    EXPECT_TRUE(b[0]->isEnabled());
    EXPECT_EQ(launchedOf(b[0])->getLaunchOrigin(), Vec3d(1.f, 0.f, 0.f));
    c->launch();
    EXPECT_EQ(launched(b), "L.L.") << "c before the group";
    c->launch();
    EXPECT_EQ(launched(b), "LLLL") << "the group goes together";
    EXPECT_FALSE(c->canLaunch());
    c->launch(); // nothing left: nothing happens

    // Bor_EventChildLaunchAll launches every child at once.
    std::vector<Actor*> more = {namedBubble("e"), namedBubble("f")};
    auto* all = launcher<Bor_ChildLaunchComponent>(tpl, {{"e", false}, {"f", false}});
    Bor_EventChildLaunchAll event;
    all->getActor()->onEvent(&event);
    EXPECT_EQ(launched(more), "LL");
}

// What each launcher takes as a release, and how many bubbles go.
TEST_F(LaunchersTest, EachLauncherReleasesOneBubbleOrAllOfThem) {
    Answerer answers;
    answers.listenTo(m_hero);
    Actor* stranger = other(3);
    enum class Kind { Platform, Bumper, Hub };
    enum class Send { Land, Leave, Hang, Bounce, Drum, Punch };
    struct Row {
        const char* name;
        Kind kind;
        Send send;
        bool byHero;
        i32 hitType; // the hero's answer, or the event's flag
        const char* after;
    } rows[] = {
        {"a player landing on the platform", Kind::Platform, Send::Land, true, 0, "L.."},
        {"a player of hit type 1 landing", Kind::Platform, Send::Land, true, 1, "LLL"},
        {"a player leaving the platform", Kind::Platform, Send::Leave, true, 1, "..."},
        {"another actor landing", Kind::Platform, Send::Land, false, 1, "..."},
        {"a player hanging of any hit type", Kind::Platform, Send::Hang, true, 1, "L.."},
        {"another actor hanging", Kind::Platform, Send::Hang, false, 0, "..."},
        {"a bounce", Kind::Bumper, Send::Bounce, true, 0, "L.."},
        {"a bounce of hit type 1", Kind::Bumper, Send::Bounce, true, 1, "LLL"},
        {"a player landing on the bumper", Kind::Bumper, Send::Land, true, 0, "L.."},
        {"a drum hit", Kind::Hub, Send::Drum, true, 0, "L.."},
        {"a drum hit of type 1", Kind::Hub, Send::Drum, true, 1, "LLL"},
        {"a player's punch on the hub", Kind::Hub, Send::Punch, true, 1, "LLL"},
        {"another actor's punch on the hub", Kind::Hub, Send::Punch, false, 1, "..."},
    };
    int n = 0;
    for (const Row& row : rows) {
        std::vector<std::string> names;
        std::vector<Actor*> b;
        for (int i = 0; i < 3; ++i) {
            names.push_back("r" + std::to_string(n) + "_" + std::to_string(i));
            b.push_back(namedBubble(names.back().c_str()));
        }
        ++n;
        std::vector<std::pair<const char*, bool>> links;
        for (const std::string& s : names)
            links.push_back({s.c_str(), false});
        Bor_ChildLaunchComponent* c = nullptr;
        static Bor_BubblePrizePlatformComponent_Template platform;
        static Bor_BubblePrizeBumperComponent_Template bumper;
        static Bor_BubblePrizeHubComponent_Template hub;
        if (row.kind == Kind::Platform)
            c = launcher<Bor_BubblePrizePlatformComponent>(platform, links);
        else if (row.kind == Kind::Bumper)
            c = launcher<Bor_BubblePrizeBumperComponent>(bumper, links);
        else
            c = launcher<Bor_BubblePrizeHubComponent>(hub, links);
        ASSERT_EQ(c->getChildCount(), 3u) << row.name;
        answers.hitType = row.hitType;
        Actor* by = row.byHero ? m_hero : stranger;
        Actor* target = c->getActor();
        switch (row.send) {
        case Send::Land:
        case Send::Leave: {
            EventStickOnPolyline e;
            e.setActor(by->getRef());
            e.setStuck(row.send == Send::Land ? 1 : 0);
            target->onEvent(&e);
            break;
        }
        case Send::Hang: {
            EventHanging e;
            e.setActor(by->getRef());
            e.setHanging(1);
            target->onEvent(&e);
            break;
        }
        case Send::Bounce: {
            Bor_EventTriggerBounce e;
            e.m_flag = u32(row.hitType);
            target->onEvent(&e);
            break;
        }
        case Send::Drum: {
            Bor_EventNotifyBubblePrizeHub e;
            e.m_flag = u32(row.hitType);
            target->onEvent(&e);
            break;
        }
        case Send::Punch: {
            PunchStim p = punch(by);
            target->onEvent(&p);
            break;
        }
        }
        EXPECT_EQ(launched(b), row.after) << row.name;
    }
}

// A bumper that has a bounce trigger hears the trigger's bounces only: a
// player's landing on it launches nothing.
TEST_F(LaunchersTest, ABumperWithABounceTriggerCountsItsBouncesNotLandings) {
    namedBubble("bumped_a");
    namedBubble("bumped_b");
    static Bor_BubblePrizeBumperComponent_Template bumper;
    static Bor_TriggerBounceComponent_Template bouncer;
    auto* c = launcher<Bor_BubblePrizeBumperComponent>(bumper, {{"bumped_a", false}, {"bumped_b", false}});
    zoktest::addLoadedComponent<Bor_TriggerBounceComponent>(*c->getActor(), bouncer);
    EventStickOnPolyline land;
    land.setActor(m_hero->getRef());
    land.setStuck(1);
    c->getActor()->onEvent(&land);
    EXPECT_EQ(c->getLaunchedCount(), 0u);
    Bor_EventTriggerBounce bounce;
    c->getActor()->onEvent(&bounce);
    EXPECT_EQ(c->getLaunchedCount(), 1u);
}

TEST_F(LaunchersTest, AHubRegistersWithItsOneLinkedFriezeOnly) {
    frieze("drum_a");
    frieze("drum_b");
    Bor_BubblePrizeHubComponent_Template tpl;
    struct Row {
        const char* name;
        std::vector<std::pair<const char*, bool>> links;
        bool registered;
    } rows[] = {
        {"one frieze", {{"drum_a", false}}, true},
        {"two friezes", {{"drum_a", false}, {"drum_b", false}}, false},
        {"none", {}, false},
    };
    for (const Row& row : rows) {
        auto* hub = launcher<Bor_BubblePrizeHubComponent>(tpl, row.links);
        EXPECT_EQ(hub->registerToFrieze(), row.registered) << row.name;
    }
}

// The spawner: started by the first punch (with dead-only, only once its
// actor is dead), it makes one bubble an interval until its count, then is
// done; later punches change nothing.
TEST_F(LaunchersTest, TheSpawnerSpawnsItsCountAtItsIntervalThenIsDone) {
    struct Row {
        const char* name;
        u32 count;
        f32 interval;
        i32 deadOnly;
        i32 dead;
        std::vector<u32> spawnedAt; // the count after each update of 0.125 s
        u32 stateAfter;
    } rows[] = {
        {"the defaults: one 0.2 s after the punch", 1, 0.2f, 0, 0, {0, 1, 1}, 2},
        {"three, every 0.3 s", 3, 0.3f, 0, 0, {0, 0, 1, 1, 1, 2, 2, 2, 3, 3}, 2},
        {"a count of 0 is done at once", 0, 0.2f, 0, 0, {0}, 2},
        {"dead-only ignores a living actor", 1, 0.2f, 1, 0, {0, 0, 0}, 0},
        {"dead-only spawns once dead", 1, 0.2f, 1, 1, {0, 1}, 2},
    };
    for (const Row& row : rows) {
        Bor_BubblePrizeSpawnerComponent_Template tpl;
        tpl.m_count = row.count;
        tpl.m_interval = row.interval;
        tpl.m_deadOnly = row.deadOnly;
        Actor* a = other(3);
        Answerer answers;
        answers.listenTo(a);
        answers.dead = row.dead;
        auto* s = zoktest::addLoadedComponent<Bor_BubblePrizeSpawnerComponent>(*a, tpl);
        EXPECT_EQ(s->getState(), u32(Bor_BubblePrizeSpawnerComponent::State_Waiting)) << row.name;
        PunchStim p = punch(m_hero);
        a->onEvent(&p);
        for (size_t i = 0; i < row.spawnedAt.size(); ++i) {
            s->Update(0.125f);
            EXPECT_EQ(s->getSpawnedCount(), row.spawnedAt[i]) << row.name << " update " << i;
        }
        EXPECT_EQ(s->getState(), row.stateAfter) << row.name;
        const u32 spawned = s->getSpawnedCount();
        a->onEvent(&p);
        for (int i = 0; i < 5; ++i)
            s->Update(0.125f);
        if (row.stateAfter == Bor_BubblePrizeSpawnerComponent::State_Done) {
            EXPECT_EQ(s->getSpawnedCount(), spawned) << row.name << ": a later punch starts nothing";
        }
    }
    // The template's defaults.
    const Bor_BubblePrizeSpawnerComponent_Template defaults;
    EXPECT_EQ(defaults.m_count, 1u);
    EXPECT_FLOAT_EQ(defaults.m_interval, 0.2f);
    EXPECT_EQ(defaults.m_rewardNumber, 0xFFFFFFFFu);
}

} // namespace
