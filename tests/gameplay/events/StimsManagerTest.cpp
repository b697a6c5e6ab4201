// The stims manager: sweeps against phantoms of each filter, delivery per
// collidable in sweep order with its contacts, notifies, the stop flag,
// stims sent during an update, the shape pools and stim recycling.
#include "gameplay/events/StimsManager.h"

#include <gtest/gtest.h>

#include "engine/boot/Singletons.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/services/GameplayFrameServices.h"
#include "gameplay/services/GameplaySingletonsServices.h"
#include "tests/gameplay/events/StimsSupport.h"

namespace stimsmanagertest {

using namespace ZOK;
using stimstest::Received;

class StimsManagerTest : public stimstest::StimsFixture {};

TEST_F(StimsManagerTest, OnlyPhantomsSharingABitWithTheSweepFilterAreHit) {
    // The sweep asks for groups 2, 4, 8 and 16: a phantom left at the
    // default group 1 is never hit, whatever else it touches.
    const struct {
        u32 group;
        bool hit;
    } cases[] = {{1, false}, {2, true}, {4, true}, {1 | 4, true}, {2 | 4, true}, {8, true}, {32, false}};
    Actor* sender = actor();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        m_log.clear();
        Actor* target = actor();
        PhysPhantom* p = phantom(target->getRef(), 0.f, c.group);
        sweep<HitStim>(sender, -3.f, 3.f);
        m_stims.update(0.f);
        ASSERT_EQ(deliveries().size(), c.hit ? 1u : 0u);
        EXPECT_EQ(notifies().size(), c.hit ? 1u : 0u);
        if (c.hit) {
            EXPECT_EQ(deliveries()[0], std::make_pair(target->getRef(), p->getRef()));
        }
        m_world.removePhantom(p); // out of the next case's sweep
    }
}

TEST_F(StimsManagerTest, ReceiversGetTheStimInSweepOrderAndTheSenderANotifyForEach) {
    Actor* sender = actor();
    Actor* far = actor();
    Actor* near = actor();
    Actor* middle = actor();
    PhysPhantom* own = phantom(sender->getRef(), -4.f);
    PhysPhantom* pFar = phantom(far->getRef(), 3.f);
    PhysPhantom* pNear = phantom(near->getRef(), -1.f);
    PhysPhantom* pMiddle = phantom(middle->getRef(), 1.f);
    sweep<HitStim>(sender, -5.f, 5.f);
    m_stims.update(0.f);

    // The sender's own phantom is swept first and skipped.
    const std::vector<std::pair<ObjectRef, ObjectRef>> want = {
        {near->getRef(), pNear->getRef()}, {middle->getRef(), pMiddle->getRef()}, {far->getRef(), pFar->getRef()}};
    EXPECT_EQ(deliveries(), want);
    for (const Received& r : m_log)
        if (r.classCRC == HitStim::GetClassCRCStatic()) {
            EXPECT_EQ(r.sender, sender->getRef());
            EXPECT_EQ(r.contacts, std::vector<ObjectRef>{r.phantom}) << "one contact per single-phantom actor";
        }
    // The notifies come after each delivery, naming the receiver and its contact.
    ASSERT_EQ(m_log.size(), 6u);
    for (u32 i = 0; i < 3; ++i) {
        const Received& stim = m_log[2 * i];
        const Received& notify = m_log[2 * i + 1];
        EXPECT_EQ(notify.classCRC, EventStimNotify::GetClassCRCStatic());
        EXPECT_EQ(notify.receiver, sender->getRef());
        EXPECT_EQ(notify.sender, stim.receiver);
        EXPECT_EQ(notify.notifyContact, stim.phantom);
    }
    for (const auto& d : deliveries())
        EXPECT_NE(d.second, own->getRef());
}

TEST_F(StimsManagerTest, TwoPhantomsOfOneActorGiveTwoDeliveriesTheFirstWithBothContacts) {
    Actor* sender = actor();
    Actor* twin = actor();
    PhysPhantom* first = phantom(twin->getRef(), -1.f);
    PhysPhantom* second = phantom(twin->getRef(), 2.f);
    sweep<WindStim>(sender, -5.f, 5.f);
    m_stims.update(0.f);
    const std::vector<std::pair<ObjectRef, ObjectRef>> want = {{twin->getRef(), first->getRef()},
                                                               {twin->getRef(), second->getRef()}};
    ASSERT_EQ(deliveries(), want);
    // The delivery for a collidable carries the receiver's later contacts too.
    const std::vector<ObjectRef> both = {first->getRef(), second->getRef()};
    EXPECT_EQ(m_log[0].contacts, both);
    EXPECT_EQ(m_log[2].contacts, std::vector<ObjectRef>{second->getRef()});
    EXPECT_EQ(notifies().size(), 2u);
}

TEST_F(StimsManagerTest, APolylineHitGoesToItsOwnerActorAndIsNeverMergedWithItsPhantoms) {
    Actor* sender = actor();
    Actor* owner = actor();
    PolyLine line;
    line.setOwnerActor(owner);
    PhysPhantom* viaLine = phantom(line.getRef(), -1.f);
    PhysPhantom* own = phantom(owner->getRef(), 1.f);
    sweep<HitStim>(sender, -5.f, 5.f);
    m_stims.update(0.f);
    const std::vector<std::pair<ObjectRef, ObjectRef>> want = {{owner->getRef(), viaLine->getRef()},
                                                               {owner->getRef(), own->getRef()}};
    ASSERT_EQ(deliveries(), want);
    // The phantom contact is appended to the polyline delivery (its owner
    // is the actor itself); the polyline contact never joins the other.
    EXPECT_EQ(m_log[0].contacts, (std::vector<ObjectRef>{viaLine->getRef(), own->getRef()}));
    EXPECT_EQ(m_log[2].contacts, std::vector<ObjectRef>{own->getRef()});
    // A polyline owned by the sender is not the sender: its stim reaches it.
    m_log.clear();
    line.setOwnerActor(sender);
    sweep<HitStim>(sender, -5.f, -0.5f);
    m_stims.update(0.f);
    ASSERT_EQ(deliveries().size(), 1u);
    EXPECT_EQ(deliveries()[0], std::make_pair(sender->getRef(), viaLine->getRef()));
}

TEST_F(StimsManagerTest, ContactsWhoseOwnerIsNeitherActorNorOwnedPolylineAreSkipped) {
    Actor* sender = actor();
    Actor* target = actor();
    PolyLine orphan; // no owner actor
    phantom(orphan.getRef(), -2.f);
    phantom(ObjectRef(), -1.f);            // no owner at all
    phantom(ObjectRef(0x12345670u), 0.5f); // a stale reference
    PhysPhantom* real = phantom(target->getRef(), 2.f);
    sweep<SolidStim>(sender, -5.f, 5.f);
    m_stims.update(0.f);
    ASSERT_EQ(deliveries().size(), 1u);
    EXPECT_EQ(deliveries()[0], std::make_pair(target->getRef(), real->getRef()));
}

TEST_F(StimsManagerTest, TheStopFlagKeepsTheStimFromLaterReceiversButTheNotifyStillComes) {
    Actor* sender = actor();
    Actor* first = actor();
    Actor* second = actor();
    Actor* third = actor();
    phantom(first->getRef(), -1.f);
    PhysPhantom* pSecond = phantom(second->getRef(), 1.f);
    phantom(third->getRef(), 3.f);
    recorderOf(second).m_stop = true;
    sweep<HitStim>(sender, -5.f, 5.f);
    m_stims.update(0.f);
    ASSERT_EQ(deliveries().size(), 2u);
    EXPECT_EQ(deliveries()[1].first, second->getRef());
    ASSERT_EQ(notifies().size(), 2u);
    EXPECT_EQ(notifies()[1]->sender, second->getRef());
    EXPECT_EQ(notifies()[1]->notifyContact, pSecond->getRef());
    // The next stim starts with the flag clear.
    m_log.clear();
    recorderOf(second).m_stop = false;
    sweep<HitStim>(sender, -5.f, 5.f);
    m_stims.update(0.f);
    EXPECT_EQ(deliveries().size(), 3u);
}

TEST_F(StimsManagerTest, AStimSentFromAHandlerWaitsForTheNextUpdateAndKeepsItsShape) {
    Actor* sender = actor();
    Actor* target = actor();
    Actor* back = actor();
    phantom(target->getRef(), 1.f);
    phantom(back->getRef(), -3.f);
    HitStim* answer = nullptr;
    recorderOf(target).m_onStim = [&](EventStim*) {
        if (answer)
            return;
        const PhysShapeCircle probe(0.5f);
        answer = m_stims.requestStim<HitStim>(&probe);
        ASSERT_NE(answer, nullptr);
        answer->setSender(target->getRef());
        answer->setPrevPos(Vec2d(1.f, 0.f));
        answer->setPos(Vec2d(-4.f, 0.f));
        m_stims.sendStim(answer);
    };
    sweep<HitStim>(sender, 0.f, 2.f);
    m_stims.update(0.f);
    EXPECT_EQ(deliveries().size(), 1u) << "the answer is not delivered in the running update";
    ASSERT_TRUE(m_stims.isQueued(answer));
    // Its shape stays out of the pool until its stim is processed: all other
    // circles can be handed out, and none is the answer's.
    const PhysShape* answerShape = answer->getShape();
    ASSERT_NE(answerShape, nullptr);
    EXPECT_EQ(m_stims.getCircleCount(), StimsManager::PoolSize - 1);
    const PhysShapeCircle other(2.f);
    std::vector<EventStim*> taken;
    while (EventStim* s = m_stims.requestStim<EventStim>(&other)) {
        EXPECT_NE(s->getShape(), answerShape);
        taken.push_back(s);
    }
    EXPECT_EQ(taken.size(), StimsManager::PoolSize - 1);
    EXPECT_EQ(static_cast<const PhysShapeCircle*>(answerShape)->getRadius(), 0.5f) << "the answer's shape is intact";
    for (EventStim* s : taken)
        m_stims.recycleStim(s); // given back unsent
    m_log.clear();
    m_stims.update(0.f);
    const std::vector<std::pair<ObjectRef, ObjectRef>> got = deliveries();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, back->getRef());
    EXPECT_EQ(m_stims.getCircleCount(), StimsManager::PoolSize);
    EXPECT_EQ(m_stims.getShapesInUseCount(), 0u);
}

TEST_F(StimsManagerTest, PoolsAreChosenByExactClassAndRefillAtEachUpdate) {
    const PhysShapeCircle circle(1.f);
    const PhysShapeBox box(Vec2d(1.f, 1.f));
    PhysShapePolygon polygon;
    const Vec2d points[] = {Vec2d(0.f, 0.f), Vec2d(1.f, 0.f), Vec2d(0.f, 1.f)};
    polygon.setPoints(points, 3);
    std::vector<EventStim*> got;
    for (u32 i = 0; i < StimsManager::PoolSize; ++i) {
        EventStim* s = m_stims.requestStim<EventStim>(&circle);
        ASSERT_NE(s, nullptr) << i;
        got.push_back(s);
    }
    EXPECT_EQ(m_stims.requestStim<EventStim>(&circle), nullptr) << "the 101st circle";
    for (u32 i = 0; i < StimsManager::PoolSize; ++i)
        got.push_back(m_stims.requestStim<EventStim>(&box));
    EXPECT_EQ(m_stims.getBoxCount(), 0u);
    EXPECT_EQ(m_stims.requestStim<EventStim>(&box), nullptr) << "a box never takes a polygon";
    EXPECT_EQ(m_stims.getPolygonCount(), StimsManager::PoolSize);
    EventStim* poly = m_stims.requestStim<EventStim>(&polygon);
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->getShape()->GetObjectClassCRC(), PhysShapePolygon::GetClassCRCStatic());
    EXPECT_EQ(static_cast<const PhysShapePolygon*>(poly->getShape())->getVertexCount(), 3u) << "a copy of the shape";
    got.push_back(poly);
    // A shape class without a pool gives nothing; no shape gives a stim
    // without one.
    PolyLine line;
    const PhysShapePolyline lineShape(&line);
    EXPECT_EQ(m_stims.requestStim<EventStim>(&lineShape), nullptr);
    EventStim* bare = m_stims.requestStim<EventStim>(nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getShape(), nullptr);
    got.push_back(bare);

    for (EventStim* s : got)
        m_stims.sendStim(s); // no sender: processed to nothing, recycled
    m_stims.update(0.f);
    EXPECT_EQ(m_stims.getCircleCount(), StimsManager::PoolSize);
    EXPECT_EQ(m_stims.getBoxCount(), StimsManager::PoolSize);
    EXPECT_EQ(m_stims.getPolygonCount(), StimsManager::PoolSize);
    EXPECT_EQ(m_stims.getRecycledCount(EventStim::GetClassCRCStatic()), got.size());
}

TEST_F(StimsManagerTest, RecycledStimsComeBackPerClassWithTheirDefaults) {
    Actor* sender = actor();
    HitStim* hit = sweep<HitStim>(sender, 0.f, 1.f);
    hit->setLevel(3);
    hit->setFaction(7);
    hit->setInstigator(sender->getRef());
    hit->setFxPos(Vec3d(1.f, 2.f, 3.f));
    m_stims.update(0.f);
    EXPECT_EQ(hit->getShape(), nullptr) << "recycled stims drop their shape";
    EXPECT_EQ(m_stims.getRecycledCount(HitStim::GetClassCRCStatic()), 1u);
    // Another class is a new object.
    const PhysShapeCircle probe(0.5f);
    WindStim* wind = m_stims.requestStim<WindStim>(&probe);
    EXPECT_NE(static_cast<EventStim*>(wind), static_cast<EventStim*>(hit));
    // The same class reuses the object, built anew.
    HitStim* again = m_stims.requestStim<HitStim>(&probe);
    ASSERT_EQ(again, hit);
    EXPECT_EQ(again->getLevel(), 0u);
    EXPECT_EQ(again->getFactionField(), HitStim::NoFaction);
    EXPECT_EQ(again->getInstigator(), ObjectRef());
    EXPECT_EQ(again->getFxPos(), Vec3d());
    EXPECT_EQ(again->getSender(), ObjectRef());
    EXPECT_NE(again->getShape(), nullptr);
    EXPECT_EQ(m_stims.getRecycledCount(HitStim::GetClassCRCStatic()), 0u);
    m_stims.recycleStim(again);
    m_stims.recycleStim(wind);

    // A request that fails leaves the idle stim at the front for the next.
    std::vector<EventStim*> circles;
    while (EventStim* s = m_stims.requestStim<EventStim>(&probe))
        circles.push_back(s);
    EXPECT_EQ(m_stims.requestStim<HitStim>(&probe), nullptr);
    EXPECT_EQ(m_stims.getRecycledCount(HitStim::GetClassCRCStatic()), 1u);
    for (EventStim* s : circles)
        m_stims.recycleStim(s);
    m_stims.update(0.f);
    EXPECT_EQ(m_stims.requestStim<HitStim>(&probe), hit);
    m_stims.recycleStim(hit);
}

TEST_F(StimsManagerTest, BadSendsAreIgnoredOrDroppedAndQueuedStimsAreFreed) {
    Actor* sender = actor();
    Actor* target = actor();
    phantom(target->getRef(), 0.f);
    // Null and a second send of a queued stim are ignored.
    m_stims.sendStim(nullptr);
    HitStim* hit = sweep<HitStim>(sender, -2.f, 2.f);
    m_stims.sendStim(hit);
    EXPECT_EQ(m_stims.getQueuedCount(), 1u);
    // A stim without a shape is dropped with a message, and recycled.
    HitStim* bare = m_stims.requestStim<HitStim>(nullptr);
    bare->setSender(sender->getRef());
    m_stims.sendStim(bare);
    m_stims.update(0.f);
    EXPECT_EQ(deliveries().size(), 1u);
    EXPECT_EQ(m_stims.getShapelessDropCount(), 1u);
    EXPECT_EQ(m_stims.getRecycledCount(HitStim::GetClassCRCStatic()), 2u);

    // A sender that no longer resolves: nobody receives it.
    m_log.clear();
    Actor* gone = new Actor();
    sweep<HitStim>(gone, -2.f, 2.f);
    delete gone;
    m_stims.update(0.f);
    EXPECT_TRUE(m_log.empty());

    // A receiver that is not an actor of ours still gets the stim with a
    // sender that is no actor: no notify.
    m_log.clear();
    PolyLine notAnActor;
    sweep<HitStim>(nullptr, -2.f, 2.f)->setSender(notAnActor.getRef());
    m_stims.update(0.f);
    EXPECT_EQ(deliveries().size(), 1u);
    EXPECT_TRUE(notifies().empty());

    // Stims still queued belong to the manager: its destruction frees them
    // (the leak checker of the sanitizer build watches this).
    {
        StimsManager local;
        const PhysShapeCircle probe(0.5f);
        local.sendStim(local.requestStim<HitStim>(&probe));
        local.sendStim(local.requestStim<SolidStim>(nullptr));
        EXPECT_EQ(local.getQueuedCount(), 2u);
    }
}

// A receiver that sends back a stim of the running update (the one it was
// handed, one already processed and recycled, one still waiting its turn)
// is refused: each stim is recycled once, and two later requests get two
// objects.
TEST_F(StimsManagerTest, AStimBeingProcessedOrRecycledCannotBeSentAgain) {
    Actor* sender = actor();
    Actor* first = actor();
    Actor* second = actor();
    phantom(first->getRef(), -1.f);
    phantom(second->getRef(), 4.f);
    HitStim* early = sweep<HitStim>(sender, -2.f, 0.f); // reaches first only
    HitStim* handed = sweep<HitStim>(sender, 3.f, 5.f); // reaches second only
    HitStim* waiting = sweep<HitStim>(sender, 9.f, 10.f);
    recorderOf(second).m_onStim = [&](EventStim* stim) {
        EXPECT_EQ(stim, handed);
        m_stims.sendStim(stim);
        m_stims.sendStim(early);
        m_stims.sendStim(waiting);
    };
    m_stims.update(0.f);
    EXPECT_EQ(deliveries().size(), 2u);
    EXPECT_EQ(m_stims.getQueuedCount(), 0u);
    EXPECT_EQ(m_stims.getRecycledCount(HitStim::GetClassCRCStatic()), 3u);
    // Outside an update, a recycled stim is refused too.
    m_stims.sendStim(early);
    EXPECT_EQ(m_stims.getQueuedCount(), 0u);
    m_log.clear();
    m_stims.update(0.f);
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(m_stims.getRecycledCount(HitStim::GetClassCRCStatic()), 3u);

    const PhysShapeCircle probe(0.5f);
    std::vector<EventStim*> again;
    for (u32 i = 0; i < 4; ++i)
        again.push_back(m_stims.requestStim<HitStim>(&probe));
    for (u32 i = 0; i < again.size(); ++i)
        for (u32 j = i + 1; j < again.size(); ++j)
            EXPECT_NE(again[i], again[j]) << i << " and " << j;
    for (EventStim* s : again)
        m_stims.recycleStim(s);
}

} // namespace stimsmanagertest

namespace stimsmanagertest {

// The run's instance lives in the singletons record, made and deleted
// through the gameplay layer's services; the frame hook updates it.
TEST_F(StimsManagerTest, TheRecordsInstanceAndTheFrameHook) {
    GameplaySingletonsServices::install();
    SingletonsGameplayServices::get()->createStimsManager();
    StimsManager* run = Singletons::m_this.m_stimsManager;
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(StimsManager::instance(), run);
    EXPECT_EQ(StimsManager::createSingleton(), run) << "one instance";

    Actor* sender = actor();
    Actor* target = actor();
    phantom(target->getRef(), 0.f);
    const PhysShapeCircle probe(0.5f);
    HitStim* hit = run->requestStim<HitStim>(&probe);
    ASSERT_NE(hit, nullptr);
    hit->setSender(sender->getRef());
    hit->setPrevPos(Vec2d(-2.f, 0.f));
    hit->setPos(Vec2d(2.f, 0.f));
    run->sendStim(hit);
    GameplayFrameServices::install();
    EngineFrameServices::get()->stimsManagerUpdate(1.f / 60.f);
    GameplayFrameServices::uninstall();
    EXPECT_EQ(deliveries().size(), 1u);

    SingletonsGameplayServices::get()->releaseStimsManager();
    EXPECT_EQ(Singletons::m_this.m_stimsManager, nullptr);
    EXPECT_EQ(StimsManager::instance(), nullptr);
    GameplaySingletonsServices::uninstall();
}

} // namespace stimsmanagertest
