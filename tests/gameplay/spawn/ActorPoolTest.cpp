// The actor pool and its pooled actors: ids and their wrap, creation, the
// hand-out order, growth, vetoed destructions that recycle, a stale entry
// and a double recycle on the free stack, and destroy.
#include "gameplay/spawn/ActorPool.h"

#include <gtest/gtest.h>

#include "gameplay/events/GameplayEvents.h"
#include "gameplay/spawn/PoolActorComponent.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace actorpooltest {

using namespace ZOK;
using spawntest::RecordingActor;

// Drives an ActorPool on the fixture's empty world and checks it through its list of all actors,
// its free stack and the state of the actors themselves. Apart from the id test, each test places
// an owner whose hook passes events on to the pool and then initializes the pool with that owner,
// a size, a template path and a grow switch. Actors leave through getActor and come back through
// destruction requests or recycleActor. Removals stay pending until flush, so a test flushes
// before it asks an ObjectRef whether its actor is gone.
class ActorPoolTest : public spawntest::SpawnFixture {
protected:
    // An owner that forwards what it receives to the pool, as the owning
    // component does.
    RecordingActor* owner(ActorPool& pool) {
        RecordingActor* o = place();
        o->user = &pool;
        // hook is a plain function pointer, so the lambda cannot capture the pool and reaches it
        // through user.
        o->hook = [](RecordingActor* self, Event* e) { static_cast<ActorPool*>(self->user)->onEvent(e); };
        return o;
    }
    static PoolActorComponent* poolComponent(Actor* a) { return a->GetComponent<PoolActorComponent>(); }
};

TEST_F(ActorPoolTest, IdsAreConsecutiveAndNeverAllOnes) {
    // The counter is static and earlier pools may have moved it, so the second id is compared with
    // the first and not with a fixed number.
    u32 first, second;
    {
        ActorPool a;
        ActorPool b;
        first = a.getPoolId();
        second = b.getPoolId();
    }
    EXPECT_EQ(second, first + 1);
    // From 0xFFFFFFFD the three pools get 0xFFFFFFFD, 0 and 0, and the counter ends at 1. All ones
    // must not be given out: read as i32 it is -1, the id a pooled actor shows once its pool is
    // destroyed.
    ActorPool::setNextPoolId(0xFFFFFFFDu);
    ActorPool last;
    ActorPool wrapped;
    ActorPool after;
    EXPECT_EQ(last.getPoolId(), 0xFFFFFFFDu);
    EXPECT_EQ(wrapped.getPoolId(), 0u) << "the counter restarts instead of giving all ones";
    EXPECT_EQ(after.getPoolId(), 0u);
    EXPECT_EQ(ActorPool::getNextPoolId(), 1u);
}

TEST_F(ActorPoolTest, ActorsAreHandedOutLastCreatedFirstAndThePoolGrowsOnlyWhenAsked) {
    for (int grow = 0; grow <= 1; ++grow) {
        SCOPED_TRACE(grow);
        ActorPool pool;
        RecordingActor* o = owner(pool);
        pool.initialize(o, 4, Path("actor/pooled.act"), grow, 0);
        ASSERT_EQ(pool.getAllActors().size(), 4u);
        for (u32 i = 0; i < 4; ++i) {
            Actor* a = ActorRef(pool.getAllActors()[i]).getActor();
            ASSERT_NE(a, nullptr);
            EXPECT_FALSE(a->isEnabled());
            EXPECT_EQ(a->isAllowedInCells(), 0);
            EXPECT_FALSE(a->hasActorFlag(Actor::ActorFlag_Spawned));
            EXPECT_TRUE(a->hasActorFlag(Actor::ActorFlag_DestructionNeedsValidation));
            EXPECT_EQ(poolComponent(a)->getPoolId(), i32(pool.getPoolId()));
            EXPECT_EQ(poolComponent(a)->getPoolOwner(), o->getRef());
        }
        for (u32 i = 0; i < 4; ++i) {
            Actor* a = pool.getActor(Vec3d(f32(i), 2.f, 0.f), 0.5f);
            ASSERT_NE(a, nullptr);
            // The free list is a stack filled in creation order, so calls 0, 1, 2 and 3 return
            // entries 3, 2, 1 and 0.
            EXPECT_EQ(a->getRef(), pool.getAllActors()[3 - i]);
            EXPECT_TRUE(a->isEnabled());
            EXPECT_EQ(a->isAllowedInCells(), 1);
            EXPECT_EQ(a->get2DPos(), Vec2d(f32(i), 2.f));
            EXPECT_EQ(a->getAngle(), 0.5f);
        }
        // The stack is empty now: without grow the fifth call gives null and the list stays at 4,
        // with grow it makes an actor and the list reaches 5.
        Actor* fifth = pool.getActor(Vec3d::Zero, 0.f);
        EXPECT_EQ(fifth != nullptr, grow == 1);
        EXPECT_EQ(pool.getAllActors().size(), grow ? 5u : 4u);
    }
}

TEST_F(ActorPoolTest, ADestructionRequestRecyclesWhileTheOwnerLivesAndDestroysAfterIt) {
    ActorPool* pool = new ActorPool();
    RecordingActor* o = owner(*pool);
    pool->initialize(o, 1, Path("actor/pooled.act"), 0, 0);
    Actor* a = pool->getActor(Vec3d::Zero, 0.f);
    ASSERT_NE(a, nullptr);
    const ObjectRef ref = a->getRef();
    a->requestDestruction();
    flush();
    ASSERT_EQ(ActorRef(ref).getActor(), a) << "vetoed";
    EXPECT_FALSE(a->isEnabled());
    EXPECT_EQ(a->isAllowedInCells(), 0);
    ASSERT_EQ(pool->getFreeActors().size(), 1u);
    EXPECT_EQ(pool->getFreeActors()[0], ref);

    // A recycle event for another pool is ignored.
    EventPoolActorRecycle other;
    other.setActor(ref);
    other.setPoolId(pool->getPoolId() + 1);
    pool->onEvent(&other);
    EXPECT_EQ(pool->getFreeActors().size(), 1u);

    // The owner goes: the same request destroys the actor.
    o->hook = nullptr;
    o->requestDestruction();
    flush();
    // The flush above has removed the owner, so this request finds no living owner to recycle for
    // and the next flush removes the actor.
    a->requestDestruction();
    flush();
    EXPECT_EQ(ActorRef(ref).getActor(), nullptr);
    delete pool;
}

TEST_F(ActorPoolTest, ARecycledActorIsNotFreeTwiceAndAStaleEntryCostsOneCall) {
    ActorPool pool;
    RecordingActor* o = owner(pool);
    pool.initialize(o, 2, Path("actor/pooled.act"), 0, 0);
    Actor* a = pool.getActor(Vec3d::Zero, 0.f);
    Actor* b = pool.getActor(Vec3d::Zero, 0.f);
    ASSERT_NE(b, nullptr);
    // Two destruction requests in one frame.
    a->requestDestruction();
    a->requestDestruction();
    // A second entry would hand the same actor to two callers.
    EXPECT_EQ(pool.getFreeActors().size(), 1u);
    EXPECT_EQ(pool.getActor(Vec3d::Zero, 0.f), a);
    EXPECT_EQ(pool.getActor(Vec3d::Zero, 0.f), nullptr) << "handed out once";

    // b destroyed behind the pool's back: its stale reference is still
    // pushed and makes one call answer null.
    const ObjectRef bRef = b->getRef();
    // Without this flag the request is not vetoed, so b really goes at the flush.
    b->setActorFlag(Actor::ActorFlag_DestructionNeedsValidation, false);
    b->requestDestruction();
    flush();
    ASSERT_EQ(ActorRef(bRef).getActor(), nullptr);
    // The order matters: the stack becomes b, a. The first call pops a; the second pops b's dead
    // entry and returns null instead of searching on.
    pool.recycleActor(bRef);
    pool.recycleActor(a->getRef());
    EXPECT_EQ(pool.getActor(Vec3d::Zero, 0.f), a);
    EXPECT_EQ(pool.getActor(Vec3d::Zero, 0.f), nullptr) << "the stale entry is dropped";
    EXPECT_TRUE(pool.getFreeActors().empty());
}

TEST_F(ActorPoolTest, AfterDestroyPooledActorsAreDestroyedNormally) {
    ActorPool pool;
    RecordingActor* o = owner(pool);
    pool.initialize(o, 2, Path("actor/pooled.act"), 0, 0);
    const ObjectRef first = pool.getAllActors()[0];
    Actor* a = ActorRef(first).getActor();
    pool.destroy();
    // The tie is cut at once but the actor lives until the flush, so its component must be read
    // before it.
    EXPECT_EQ(poolComponent(a)->getPoolId(), -1);
    flush();
    EXPECT_EQ(ActorRef(first).getActor(), nullptr);
    EXPECT_TRUE(pool.getAllActors().empty());
    EXPECT_TRUE(pool.getFreeActors().empty());
}

} // namespace actorpooltest
