// The arena door over linked and bound guards that answer EventQueryIsDead:
// the skipped first update, disabled guards, one guard alive, absolute
// paths passed over, and a door that stays open.
#include "gameplay/components/ArenaDoorComponent.h"

#include <gtest/gtest.h>

#include "engine/actors/ActorBind.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace arenadoortest {

using namespace ZOK;
using spawntest::RecordingActor;

void answerDead(RecordingActor* self, Event* e) {
    if (EventQueryIsDead* q = DynamicCast<EventQueryIsDead>(e))
        q->setIsDead(self->dead);
}

// Counts its openings: a derived door's openDoor runs.
class CountingDoor : public ArenaDoorComponent {
public:
    void openDoor() override {
        ++opened;
        ArenaDoorComponent::openDoor();
    }
    int opened = 0;
};

class ArenaDoorTest : public spawntest::SpawnFixture {
protected:
    RecordingActor* guard(const char* name) {
        RecordingActor* a = place();
        a->setUserFriendly(String8(name));
        a->hook = &answerDead;
        return a;
    }
    CountingDoor* door(Actor* owner) {
        CountingDoor* d = new CountingDoor();
        d->setTemplate(&m_tpl);
        owner->addComponent(d);
        d->onActorLoaded(Pickable::HotReloadType(0));
        return d;
    }
    static int queries(const RecordingActor* a) { return a->count(EventQueryIsDead::GetClassCRCStatic()); }
    ArenaDoorComponent_Template m_tpl;
};

TEST_F(ArenaDoorTest, ADoorWithNothingToGuardOpensOnTheSecondUpdate) {
    RecordingActor* owner = place();
    CountingDoor* d = door(owner);
    d->Update(0.f);
    EXPECT_FALSE(d->isOpen()) << "the first update after loading is skipped";
    d->Update(0.f);
    EXPECT_TRUE(d->isOpen()) << "no light component: open all the same";
    EXPECT_EQ(d->opened, 1);
}

TEST_F(ArenaDoorTest, TheDoorOpensOnTheFirstUpdateInWhichEveryGuardIsDead) {
    RecordingActor* linked = guard("linked");
    RecordingActor* disabled = guard("disabled");
    RecordingActor* absolute = guard("absolute");
    RecordingActor* owner = place();
    owner->setUserFriendly(String8("door"));
    LinkComponent* link = new LinkComponent();
    owner->addComponent(link);
    link->addChild(ObjectPath("linked"), 0);
    link->addChild(ObjectPath("disabled"), 0);
    link->addChild(ObjectPath("nobody"), 0);
    ObjectPath abs("absolute");
    abs.setAbsolute(1);
    link->getChildren().push_back(ChildEntry(abs));
    RecordingActor* bound = guard("bound");
    bound->createParentBind(0, owner, ActorBind::Root, 0, 1, 1, 0);
    ASSERT_EQ(owner->getBindHandler().getChildCount(), 1u);
    CountingDoor* d = door(owner);
    disabled->disable();
    disabled->dead = 0;
    absolute->dead = 0;

    d->Update(0.f); // skipped
    d->Update(0.f);
    EXPECT_FALSE(d->isOpen()) << "the linked guard lives";
    EXPECT_EQ(queries(linked), 1);
    EXPECT_EQ(queries(bound), 0) << "the walk ended at the first living guard";
    linked->dead = 1;
    d->Update(0.f);
    EXPECT_FALSE(d->isOpen()) << "the bound guard lives";
    EXPECT_EQ(queries(bound), 1);
    EXPECT_EQ(queries(disabled), 0) << "disabled counts as dead without a query";
    EXPECT_EQ(queries(absolute), 0) << "an absolute path is passed over";
    bound->dead = 1;
    d->Update(0.f);
    EXPECT_TRUE(d->isOpen());
    EXPECT_EQ(d->opened, 1);

    // Open for good: nothing more is asked.
    linked->dead = 0;
    const int before = queries(linked);
    d->Update(0.f);
    EXPECT_TRUE(d->isOpen());
    EXPECT_EQ(queries(linked), before);
    EXPECT_EQ(d->opened, 1);
}

// The door remembers what its link paths named between frames; each frame
// it still finds what a fresh lookup would: a guard made again (same name,
// same id) is asked in its place, and a guard taken out of the scene alive
// no longer keeps the door closed.
TEST_F(ArenaDoorTest, EachFrameFindsTheLinkedGuardsAsTheSceneNowHoldsThem) {
    RecordingActor* first = guard("linked");
    RecordingActor* owner = place();
    LinkComponent* link = new LinkComponent();
    owner->addComponent(link);
    link->addChild(ObjectPath("linked"), 0);
    CountingDoor* d = door(owner);
    d->Update(0.f); // skipped
    d->Update(0.f);
    d->Update(0.f);
    EXPECT_FALSE(d->isOpen());
    EXPECT_EQ(queries(first), 2);

    const ObjectId id = first->getObjectId();
    scene()->unregisterPickable(first, 1);
    flush();
    RecordingActor* again = new RecordingActor();
    again->setUserFriendly(String8("linked"));
    again->hook = &answerDead;
    again->setObjectId(id);
    scene()->registerPickable(again);
    flush();
    d->Update(0.f);
    EXPECT_FALSE(d->isOpen()) << "the guard made again lives";
    EXPECT_EQ(queries(again), 1);

    scene()->unregisterPickable(again, 0);
    flush();
    d->Update(0.f);
    EXPECT_TRUE(d->isOpen()) << "the link names nothing any more";
    EXPECT_EQ(queries(again), 1);
    scene()->registerPickable(again);
    flush();
}

} // namespace arenadoortest
