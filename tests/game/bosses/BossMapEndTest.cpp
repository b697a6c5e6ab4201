// The boss map end: each trigger it receives shows the boss medal and names
// its first link (the closing cinematic); without a link or with one that
// resolves to nothing it stays silent.
#include <gtest/gtest.h>

#include <vector>

#include "engine/events/EventManager.h"
#include "engine/events/EventShow.h"
#include "game/bosses/Bor_BossMapEndAIComponent.h"
#include "game/events/Bor_HUDEvents.h"
#include "support/ComponentLoading.h"
#include "tests/game/hazards/PuzzleTestSupport.h"

namespace {

using namespace ZOK;

// Keeps every medal shown game-wide.
class BossMedalLog final : public IEventListener {
public:
    BossMedalLog() { EventManager::instance()->registerEvent(Bor_EventShowBrizzleMedal::GetClassCRCStatic(), this); }
    ~BossMedalLog() { EventManager::instance()->unregisterEvent(Bor_EventShowBrizzleMedal::GetClassCRCStatic(), this); }
    void onEvent(Event* e) override {
        if (const auto* medal = DynamicCast<Bor_EventShowBrizzleMedal>(e))
            shown.push_back(*medal);
    }
    std::vector<Bor_EventShowBrizzleMedal> shown;
};

class BossMapEndTest : public puzzletest::PuzzleFixture {
protected:
    Bor_BossMapEndAIComponent* mapEnd(Actor& actor) {
        return zoktest::addLoadedComponent<Bor_BossMapEndAIComponent>(actor, m_tpl);
    }
    static void trigger(Actor& actor, i32 activated) {
        EventTrigger e;
        e.m_activated = activated;
        actor.onEvent(&e);
    }
    Bor_BossMapEndAIComponent_Template m_tpl;
};

TEST_F(BossMapEndTest, EachTriggerShowsTheBossMedalNamingTheFirstLink) {
    Actor& end = actorAt(Vec2d(0.f, 0.f));
    Actor& cinematic = actorAt(Vec2d(2.f, 0.f));
    Actor& other = actorAt(Vec2d(4.f, 0.f));
    link(end, cinematic);
    link(end, other);
    Bor_BossMapEndAIComponent* component = mapEnd(end);
    EXPECT_EQ(component->getCinematic(), ActorRef(cinematic.getRef()));
    BossMedalLog log;
    // The activation flag does not matter; the component keeps no memory of
    // having fired.
    trigger(end, 0);
    trigger(end, 1);
    ASSERT_EQ(log.shown.size(), 2u);
    for (const Bor_EventShowBrizzleMedal& medal : log.shown) {
        EXPECT_EQ(medal.m_sequenceActor, cinematic.getRef());
        EXPECT_EQ(medal.getSender(), end.getRef());
        EXPECT_EQ(medal.m_boss, 1);
        EXPECT_EQ(medal.m_endLevel, 1);
        EXPECT_EQ(medal.m_cage, 0);
    }
}

TEST_F(BossMapEndTest, WithoutAResolvedFirstLinkATriggerDoesNothing) {
    BossMedalLog log;
    // No link component.
    Actor& bare = actorAt(Vec2d(0.f, 0.f));
    mapEnd(bare);
    trigger(bare, 1);
    // A link component without children.
    Actor& empty = actorAt(Vec2d(1.f, 0.f));
    empty.addComponent(new LinkComponent());
    mapEnd(empty);
    trigger(empty, 1);
    // A first child naming nothing in the scene (the second one would
    // resolve: only the first counts).
    Actor& lost = actorAt(Vec2d(2.f, 0.f));
    Actor& cinematic = actorAt(Vec2d(3.f, 0.f));
    LinkComponent* links = new LinkComponent();
    links->getChildren().push_back(ChildEntry(ObjectPath("no_such_actor")));
    links->getChildren().push_back(linkTo(cinematic));
    lost.addComponent(links);
    Bor_BossMapEndAIComponent* component = mapEnd(lost);
    EXPECT_FALSE(component->getCinematic().isValid());
    trigger(lost, 1);
    // Other events are not triggers.
    EventShow show;
    lost.onEvent(&show);
    EXPECT_TRUE(log.shown.empty());
}

} // namespace
