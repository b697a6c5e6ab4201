// Attached spawns: delayed and undelayed spawning, placement at offsets,
// bone starts and ends and polyline points (through a stand-in for the
// animation), inherit flags, re-adoption, forces passed to the owner,
// clear with keep-alive actors, a spawn after clear, and the spawn bank.
#include "gameplay/spawn/ActorSpawnComponent.h"

#include <gtest/gtest.h>

#include <map>

#include "core/archive/ArchiveMemory.h"
#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace actorspawntest {

using namespace ZOK;
using spawntest::RecordingActor;

// Bones by name with their start and end; polyline points by (polyline,
// point) with their position and the bone they hang on.
class FakeAnim : public ActorSpawnAnimAccess {
public:
    struct Bone {
        Vec2d start, end;
    };
    struct Point {
        Vec2d pos;
        u32 bone;
    };
    bool exists() const override { return true; }
    // An unknown name gives 0xFFFFFFFF, an index the tests never put into bones, so getBone then
    // answers false.
    u32 getBoneIndex(const StringID& name) const override {
        auto it = names.find(name.getId());
        return it == names.end() ? 0xFFFFFFFFu : it->second;
    }
    // On an unknown index it answers false and leaves start and end as the caller set them.
    bool getBone(u32 index, Vec2d& start, Vec2d& end) const override {
        auto it = bones.find(index);
        if (it == bones.end())
            return false;
        start = it->second.start;
        end = it->second.end;
        return true;
    }
    // Resolves in two steps, the point by its pair of ids and then the bone it hangs on. pos is
    // written last, so when either step fails no output is touched.
    bool getPolylinePoint(const StringID& polyline, const StringID& point, Vec2d& pos, Vec2d& start,
                          Vec2d& end) const override {
        auto it = points.find({polyline.getId(), point.getId()});
        if (it == points.end() || !getBone(it->second.bone, start, end))
            return false;
        pos = it->second.pos;
        return true;
    }
    // Keyed by the id of the name. A bone may be in bones without a name here, and is then
    // reachable only by index, as the bone of a point is.
    std::map<u32, u32> names;
    std::map<u32, Bone> bones;
    std::map<std::pair<u32, u32>, Point> points;
};

// Fills path, bone name and offset and leaves the rest at the template's defaults, among them the
// three inherit flags, which the tests below rely on being set. An empty bone name means no bone.
ActorSpawnComponent_Template::SpawnData entry(const char* path, const char* bone = "", Vec3d offset = Vec3d::Zero) {
    ActorSpawnComponent_Template::SpawnData d;
    d.m_actorPath = Path(path);
    d.m_boneName = String8(bone);
    d.m_offset = offset;
    return d;
}

class ActorSpawnComponentTest : public spawntest::SpawnFixture {
protected:
    // Loads the component in the order its bones need: the animation access is set before the two
    // load calls, because the placement test reads a resolved bone index right after load, before
    // any update. m_anim is passed by address, so a test fills it first.
    ActorSpawnComponent* load(Actor* owner, ActorSpawnComponent_Template& tpl, bool withAnim = true) {
        ActorSpawnComponent* c = static_cast<ActorSpawnComponent*>(tpl.createComponent());
        c->setTemplate(&tpl);
        owner->addComponent(c);
        if (withAnim)
            c->setAnimAccess(&m_anim);
        c->onActorLoaded(Pickable::HotReloadType(0));
        c->onResourceReady();
        return c;
    }
    FakeAnim m_anim;
};

TEST_F(ActorSpawnComponentTest, ADelayedSpawnWaitsForUndelayThenSpawnsEveryEntryAtOnce) {
    ActorSpawnComponent_Template tpl;
    tpl.m_delayedSpawn = 1;
    tpl.m_spawns.push_back(entry("actor/drop.act", "", Vec3d(1.f, 0.f, 0.f)));
    // The empty path keeps its slot: keep.act after it is still read at index 2, not 1.
    tpl.m_spawns.push_back(entry(""));
    tpl.m_spawns.push_back(entry("actor/keep.act"));
    RecordingActor* owner = place();
    owner->setPos(Vec3d(2.f, 3.f, 0.f));
    ActorSpawnComponent* c = load(owner, tpl, false);
    c->onBecomeActive();
    c->Update(0.f);
    EXPECT_FALSE(c->isSpawned());
    EXPECT_EQ(c->getSpawnedActor(0), nullptr);

    EventUndelaySpawn undelay;
    owner->onEvent(&undelay);
    EXPECT_FALSE(c->isDelayed());
    EXPECT_EQ(c->getSpawnedActor(0), nullptr) << "the spawn waits for the next update";
    c->Update(0.f);
    ASSERT_TRUE(c->isSpawned());
    Actor* first = c->getSpawnedActor(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(c->getSpawnedActor(1), nullptr) << "an empty path spawns nothing";
    ASSERT_NE(c->getSpawnedActor(2), nullptr);
    // The owner's (2, 3) plus the entry's offset (1, 0).
    EXPECT_EQ(first->get2DPos(), Vec2d(3.f, 3.f));
    EXPECT_EQ(first->getBinding()->getParent(), owner->getRef()) << "bound to the owner";
    EXPECT_TRUE(first->hasActorFlag(Actor::ActorFlag_Spawned));
    EXPECT_EQ(first->isSerializable(), 0);
    EXPECT_EQ(first->getScene(), scene());
    // Spawned once.
    c->Update(0.f);
    EXPECT_EQ(c->getSpawnedActor(0), first);
}

struct BoneCase {
    const char* name;
    Vec2d start, end;
    const char* boneName;
    bool flipped;
    Vec2d pos;
    f32 angle;
};

TEST_F(ActorSpawnComponentTest, BonePlacementFollowsTheBoneDirectionAndTheOwnersFlip) {
    // The angle is that of the line from start to end: down is -pi/2, up is pi/2, and a bone of no
    // length counts as pointing down. A flipped owner adds pi, so down becomes -pi/2 + pi = pi/2
    // and up becomes pi/2 + pi = 3pi/2. The position is the bone's start, or its end with a star,
    // plus the offset (0.5, 0), which neither the bone's direction nor the flip turns: (1, 1)
    // gives (1.5, 1) in both cases.
    const BoneCase cases[] = {
        {"pointing down", {1.f, 1.f}, {1.f, -1.f}, "arm", false, {1.5f, 1.f}, -MTH_PI / 2.f},
        {"pointing up", {1.f, 1.f}, {1.f, 3.f}, "arm", false, {1.5f, 1.f}, MTH_PI / 2.f},
        {"of no length", {1.f, 1.f}, {1.f, 1.f}, "arm", false, {1.5f, 1.f}, -MTH_PI / 2.f},
        {"pointing down, flipped owner", {1.f, 1.f}, {1.f, -1.f}, "arm", true, {1.5f, 1.f}, MTH_PI / 2.f},
        {"pointing up, flipped owner", {1.f, 1.f}, {1.f, 3.f}, "arm", true, {1.5f, 1.f}, 3.f * MTH_PI / 2.f},
        {"the end of the bone with a star", {1.f, 1.f}, {1.f, 3.f}, "arm*", false, {1.5f, 3.f}, MTH_PI / 2.f},
        {"pointing right", {0.f, 0.f}, {2.f, 0.f}, "arm", false, {0.5f, 0.f}, -0.f},
    };
    for (const BoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_anim.names[StringID("arm").getId()] = 4;
        m_anim.bones[4] = {c.start, c.end};
        ActorSpawnComponent_Template tpl;
        tpl.m_spawns.push_back(entry("actor/drop.act", c.boneName, Vec3d(0.5f, 0.f, 0.f)));
        RecordingActor* owner = place();
        owner->setFlipped(c.flipped ? 1 : 0);
        ActorSpawnComponent* comp = load(owner, tpl);
        // The star is no part of the name: arm* finds bone 4 just as arm does.
        ASSERT_EQ(comp->getSpawnInstances()[0].m_boneIndex, 4u);
        comp->Update(0.f);
        Actor* spawned = comp->getSpawnedActor(0);
        ASSERT_NE(spawned, nullptr);
        EXPECT_NEAR(spawned->get2DPos().x, c.pos.x, 1e-5f);
        EXPECT_NEAR(spawned->get2DPos().y, c.pos.y, 1e-5f);
        EXPECT_NEAR(spawned->getAngle(), c.angle, 1e-5f);
        EXPECT_EQ(spawned->isFlipped(), c.flipped ? 1 : 0) << "inherit flip";
        EXPECT_EQ(spawned->getStartFlipped(), c.flipped ? 1 : 0);
    }
}

TEST_F(ActorSpawnComponentTest, PolylinePointsPlaceByNameAndABoneWinsOverAPoint) {
    m_anim.names[StringID("hand").getId()] = 2;
    m_anim.bones[2] = {{0.f, 0.f}, {0.f, -2.f}};
    // Bone 3 has no name and is reached only through the polyline point that hangs on it.
    m_anim.bones[3] = {{0.f, 0.f}, {0.f, 2.f}};
    m_anim.points[{StringID("rope").getId(), StringID("tip").getId()}] = {{7.f, 8.f}, 3};
    ActorSpawnComponent_Template tpl;
    ActorSpawnComponent_Template::SpawnData onPoint = entry("actor/drop.act", "", Vec3d(1.f, 1.f, 0.f));
    onPoint.m_polyline = StringID("rope");
    onPoint.m_polylinePoint = StringID("tip");
    tpl.m_spawns.push_back(onPoint);
    ActorSpawnComponent_Template::SpawnData both = onPoint;
    both.m_boneName = String8("hand");
    tpl.m_spawns.push_back(both);
    ActorSpawnComponent_Template::SpawnData missing = onPoint;
    missing.m_polylinePoint = StringID("nowhere");
    tpl.m_spawns.push_back(missing);
    RecordingActor* owner = place();
    ActorSpawnComponent* c = load(owner, tpl);
    c->Update(0.f);
    ASSERT_NE(c->getSpawnedActor(0), nullptr);
    // (7, 8) from the point plus the offset (1, 1).
    EXPECT_EQ(c->getSpawnedActor(0)->get2DPos(), Vec2d(8.f, 9.f));
    EXPECT_NEAR(c->getSpawnedActor(0)->getAngle(), MTH_PI / 2.f, 1e-5f) << "the point's bone points up";
    // The bone wins whole: its start (0, 0) plus (1, 1) gives the position, and its downward
    // direction the angle, with nothing taken from the point.
    EXPECT_EQ(c->getSpawnedActor(1)->get2DPos(), Vec2d(1.f, 1.f)) << "the bone's start";
    EXPECT_NEAR(c->getSpawnedActor(1)->getAngle(), -MTH_PI / 2.f, 1e-5f);
    // Moved by hand first, so that a placement by the next update would show. The lookup of the
    // missing point fails and the actor stays, without falling back to the owner's position.
    c->getSpawnedActor(2)->setPos(Vec3d(40.f, 40.f, 0.f));
    c->Update(0.f);
    EXPECT_EQ(c->getSpawnedActor(2)->get2DPos(), Vec2d(40.f, 40.f)) << "a missing point moves nothing";
}

TEST_F(ActorSpawnComponentTest, InheritFlagsOffTheActorKeepsItsOwnAngleScaleAndFlip) {
    ActorSpawnComponent_Template tpl;
    ActorSpawnComponent_Template::SpawnData d = entry("actor/drop.act", "", Vec3d(0.f, 2.f, 0.f));
    d.m_inheritAngle = 0;
    d.m_inheritScale = 0;
    d.m_inheritFlip = 0;
    tpl.m_spawns.push_back(d);
    tpl.m_spawns.push_back(entry("actor/drop.act"));
    RecordingActor* owner = place();
    owner->setPos(Vec3d(1.f, 1.f, 0.f));
    owner->setAngle(0.5f);
    owner->setScale(Vec2d(2.f, 2.f));
    owner->setFlipped(1);
    ActorSpawnComponent* c = load(owner, tpl, false);
    c->Update(0.f);
    Actor* plain = c->getSpawnedActor(0);
    Actor* inheriting = c->getSpawnedActor(1);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(inheriting, nullptr);
    // (1, 1) plus (0, 2): with the flags off the offset is added as it stands, neither scaled by
    // the owner's 2 nor turned by its 0.5.
    EXPECT_EQ(plain->get2DPos(), Vec2d(1.f, 3.f));
    EXPECT_EQ(plain->getAngle(), 0.f);
    EXPECT_EQ(plain->getScale(), Vec2d(1.f, 1.f));
    EXPECT_EQ(plain->isFlipped(), 0);
    EXPECT_EQ(inheriting->getAngle(), 0.5f);
    EXPECT_EQ(inheriting->getScale(), Vec2d(2.f, 2.f));
    EXPECT_EQ(inheriting->isFlipped(), 1);
}

TEST_F(ActorSpawnComponentTest, AnUnboundActorIsAdoptedAgainAndForcesGoToTheOwner) {
    ActorSpawnComponent_Template tpl;
    ActorSpawnComponent_Template::SpawnData onPoint = entry("actor/drop.act");
    onPoint.m_polyline = StringID("rope");
    onPoint.m_polylinePoint = StringID("tip");
    tpl.m_spawns.push_back(entry("actor/drop.act"));
    tpl.m_spawns.push_back(onPoint);
    RecordingActor* owner = place();
    ActorSpawnComponent* c = load(owner, tpl, false);
    c->Update(0.f);
    Actor* first = c->getSpawnedActor(0);
    Actor* second = c->getSpawnedActor(1);
    ASSERT_NE(second, nullptr);
    // The binding is settled with removePending before it is checked, and the assertion makes sure
    // that the next update really has a lost parent to restore.
    first->getBinding()->unbindFromParent();
    owner->getBinding()->removePending();
    ASSERT_NE(first->getBinding()->getParent(), owner->getRef());
    c->Update(0.f);
    EXPECT_EQ(first->getBinding()->getParent(), owner->getRef());

    // The hook is a plain function pointer and cannot capture a local, hence the static vector,
    // cleared so that a repeated run in the same process starts empty.
    static std::vector<EventForceTransfer> transfers;
    transfers.clear();
    owner->hook = [](RecordingActor*, Event* e) {
        // The hook sees each event the owner receives, the EventForceOnActor sent below as well,
        // so it filters by class.
        if (const EventForceTransfer* t = DynamicCast<EventForceTransfer>(e))
            transfers.push_back(*t);
    };
    EventForceOnActor toFirst(first->getRef(), Vec2d(1.f, 0.f), Vec2d(2.f, 2.f));
    owner->onEvent(&toFirst);
    EXPECT_TRUE(transfers.empty()) << "the first entry names no polyline point";
    // The component looks the target up among its spawned actors and sends the owner a transfer
    // with that entry's polyline and point; force and application point go through unchanged.
    EventForceOnActor toSecond(second->getRef(), Vec2d(3.f, 4.f), Vec2d(5.f, 6.f));
    owner->onEvent(&toSecond);
    ASSERT_EQ(transfers.size(), 1u);
    EXPECT_EQ(transfers[0].getPolylineId(), StringID("rope"));
    EXPECT_EQ(transfers[0].getPointId(), StringID("tip"));
    EXPECT_EQ(transfers[0].getForce(), Vec2d(3.f, 4.f));
    EXPECT_EQ(transfers[0].getApplicationPoint(), Vec2d(5.f, 6.f));
    EventForceOnActor toNobody(owner->getRef(), Vec2d(3.f, 4.f), Vec2d(5.f, 6.f));
    owner->onEvent(&toNobody);
    EXPECT_EQ(transfers.size(), 1u);
}

TEST_F(ActorSpawnComponentTest, ClearReleasesKeepAliveActorsOrDestroysAllAndASpawnAfterItMakesThemAgain) {
    ActorSpawnComponent_Template tpl;
    tpl.m_spawns.push_back(entry("actor/drop.act"));
    tpl.m_spawns.push_back(entry("actor/keep.act"));
    for (int destroyAll = 0; destroyAll <= 1; ++destroyAll) {
        SCOPED_TRACE(destroyAll);
        RecordingActor* owner = place();
        ActorSpawnComponent* c = load(owner, tpl, false);
        c->Update(0.f);
        // References, not pointers: they can still be asked after the flush, when the actors may
        // be gone.
        const ObjectRef drop = c->getSpawnedActor(0)->getRef();
        const ObjectRef keep = c->getSpawnedActor(1)->getRef();
        EventDisableCollision off;
        owner->onEvent(&off);
        EXPECT_EQ(spawntest::recorderOf(c->getSpawnedActor(0))->count(EventDisableCollision::GetClassCRCStatic()), 1)
            << "forwarded to every spawn";
        EXPECT_EQ(spawntest::recorderOf(c->getSpawnedActor(1))->count(EventDisableCollision::GetClassCRCStatic()), 1);
        // With 0 the drop actor gets a destruction request, while the keep-alive one gets EventDie
        // once and is released. With 1 both get a destruction request and no EventDie is sent to
        // the keep-alive one.
        c->clear(destroyAll);
        EXPECT_FALSE(c->isSpawned());
        EXPECT_TRUE(c->getSpawnInstances().empty());
        Actor* kept = ActorRef(keep).getActor();
        ASSERT_NE(kept, nullptr);
        // Requested is not yet done: before the flush the reference still resolves, so the request
        // can be read from the actor.
        EXPECT_TRUE(ActorRef(drop).getActor()->isDestructionRequested());
        EXPECT_EQ(kept->isDestructionRequested(), destroyAll) << "keep-alive actors only get EventDie with 0";
        EXPECT_EQ(spawntest::recorderOf(kept)->count(EventDie::GetClassCRCStatic()), destroyAll ? 0 : 1);
        owner->getBinding()->removePending();
        if (!destroyAll) {
            EXPECT_NE(kept->getBinding()->getParent(), owner->getRef()) << "released from the owner";
        }
        flush();
        EXPECT_EQ(ActorRef(drop).getActor(), nullptr);

        // Active again: the instances are made again and the actors come back.
        c->Update(0.f);
        EXPECT_TRUE(c->isSpawned());
        ASSERT_EQ(c->getSpawnInstances().size(), 2u);
        ASSERT_NE(c->getSpawnedActor(0), nullptr);
        EXPECT_NE(c->getSpawnedActor(0)->getRef(), drop);
    }
}

// The owner's resources are ready once: a spawn after clear finds its
// bones again when it makes its instances, and sits where the first did.
TEST_F(ActorSpawnComponentTest, ASpawnAfterClearKeepsItsBonePlacement) {
    m_anim.names[StringID("hand").getId()] = 2;
    m_anim.bones[2] = {Vec2d(1.f, 2.f), Vec2d(1.f, 0.f)};
    ActorSpawnComponent_Template tpl;
    tpl.m_spawns.push_back(entry("actor/drop.act", "hand"));
    tpl.m_spawns.push_back(entry("actor/keep.act", "hand*"));
    RecordingActor* owner = place();
    owner->setPos(Vec3d(10.f, 5.f, 0.f));
    // load runs once, outside the loop, so in the second round nothing but the update can resolve
    // the bones again.
    ActorSpawnComponent* c = load(owner, tpl);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the first spawn" : "the spawn after clear");
        c->Update(0.f);
        ASSERT_EQ(c->getSpawnInstances().size(), 2u);
        EXPECT_EQ(c->getSpawnInstances()[0].m_boneIndex, 2u);
        EXPECT_TRUE(c->getSpawnInstances()[1].m_useBoneEnd);
        Actor* atStart = c->getSpawnedActor(0);
        Actor* atEnd = c->getSpawnedActor(1);
        ASSERT_NE(atStart, nullptr);
        ASSERT_NE(atEnd, nullptr);
        // The bone's start as it stands: bone positions are taken as world positions, so the
        // owner's (10, 5) is not added.
        EXPECT_EQ(atStart->get2DPos(), Vec2d(1.f, 2.f));
        EXPECT_NEAR(atStart->getAngle(), -MTH_PI / 2.f, 1e-5f);
        EXPECT_EQ(atEnd->get2DPos(), Vec2d(1.f, 0.f));
        c->clear(1);
        owner->getBinding()->removePending();
        flush();
    }
}

TEST_F(ActorSpawnComponentTest, AttachedActorsFollowTheOwnersEnablingAndCells) {
    ActorSpawnComponent_Template tpl;
    tpl.m_spawns.push_back(entry("actor/drop.act"));
    RecordingActor* owner = place();
    ActorSpawnComponent* c = load(owner, tpl, false);
    // Set before the activation, because the spawned actor takes on both states in that same call.
    owner->disable();
    owner->setAllowedCell(0);
    // No update is needed here: without a delay the activation itself spawns.
    c->onBecomeActive();
    Actor* spawned = c->getSpawnedActor(0);
    ASSERT_NE(spawned, nullptr) << "spawned on activation";
    EXPECT_FALSE(spawned->isEnabled());
    EXPECT_EQ(spawned->isAllowedInCells(), 0);
    owner->enable();
    scene()->setAlwaysActiveActor(owner, 1);
    // After this call the actor spawned earlier matches the owner's new state, the always-active
    // list of the scene included.
    c->onBecomeActive();
    EXPECT_TRUE(spawned->isEnabled());
    EXPECT_TRUE(scene()->isAlwaysActiveActor(spawned));
}

// --- bank ----------------------------------------------------------------------------

class ActorSpawnBankTest : public spawntest::SpawnFixture {};

TEST_F(ActorSpawnBankTest, LookupsByIdentifierAndARoundTripWithAnEvent) {
    ActorSpawnBank_Template bank;
    ActorSpawnBank_Template::ActorSpawnData a;
    a.m_id = StringID("fast");
    a.m_actorPath = Path("actor/fast.act");
    a.m_values[0] = 3;
    a.m_flags = 2;
    a.m_event = new EventTrigger();
    bank.m_spawns.push_back(a);
    ActorSpawnBank_Template::ActorSpawnData b;
    // Shares the id fast with the first entry: a lookup returns the entry added first.
    b.m_id = StringID("fast");
    b.m_actorPath = Path("actor/second.act");
    bank.m_spawns.push_back(b);
    EXPECT_EQ(bank.getActorPathFromId(StringID("fast")), Path("actor/fast.act")) << "the first entry";
    // An unknown id gives null for the data and the empty path for the path, so a caller of the
    // path lookup has no null to test.
    EXPECT_EQ(bank.getActorSpawnDataFromId(StringID("slow")), nullptr);
    EXPECT_EQ(bank.getActorPathFromId(StringID("slow")), Path::EmptyPath);
    ASSERT_NE(bank.m_spawns[0].m_event, a.m_event) << "copies clone the event";

    ArchiveMemory archive;
    {
        // The writer is closed by the end of its scope before the archive's bytes are handed to
        // the reader.
        CSerializerObjectBinary w(&archive);
        bank.Serialize(&w, ESerializeFlag_DataWrite);
    }
    ActorSpawnBank_Template read;
    // The target is not empty: reading two entries into one must resize the list, and the EventDie
    // in it must give way to the stored EventTrigger.
    read.m_spawns.resize(1);
    read.m_spawns[0].m_event = new EventDie(); // another class: replaced
    ArchiveMemory in(archive.getData(), archive.getSize());
    CSerializerObjectBinary r(&in);
    read.Serialize(&r, ESerializeFlag_DataRead);
    ASSERT_FALSE(r.hasFailed());
    ASSERT_EQ(read.m_spawns.size(), 2u);
    EXPECT_EQ(read.m_spawns[0].m_values[0], 3);
    EXPECT_EQ(read.m_spawns[0].m_flags, 2u);
    ASSERT_NE(read.m_spawns[0].m_event, nullptr);
    EXPECT_EQ(read.m_spawns[0].m_event->GetObjectClassCRC(), EventTrigger::GetClassCRCStatic());
    EXPECT_EQ(read.m_spawns[1].m_event, nullptr) << "the invalid id reads as none";
    EXPECT_EQ(read.getActorPathFromId(StringID("fast")), Path("actor/fast.act"));
}

} // namespace actorspawntest
