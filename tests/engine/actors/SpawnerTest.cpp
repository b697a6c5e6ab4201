// The spawner and its generators, on the singletons record with actor
// templates on an in-memory disc: declarations shared by path, copies and
// assignments of generators, the last release, spawns placed and named
// afresh without reading a file, a prototype that cannot be made, and the
// full teardown with generators still alive.
#include "engine/actors/Spawner.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/file/FileServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/system/Time.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/boot/Singletons.h"
#include "engine/managers/WorldManager.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "tests/engine/actors/RecordWorldTestSupport.h"

namespace spawnertest {

using namespace ZOK;

// A component that holds a generator, declared when its actor loads, as
// gameplay components do.
const char* g_holderSpawnPath = "actor/bullet.act";

// The generator is a plain member, so it is released by the component's destructor. The teardown
// tests use this to get releases at moments when the spawner may already be gone.
class SpawnHolderComp : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(SpawnHolderComp, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SpawnHolderComp, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Makes the spawner when there is none yet, and declares nothing if that gives null. Each
    // loaded holder adds one reference to the same path, so three holders give a count of 3 on one
    // prototype.
    void onActorLoaded(Pickable::HotReloadType) override {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(getActor(), &m_generator, Path(g_holderSpawnPath));
    }
    SpawneeGenerator m_generator;
};

// Written out by hand because the macro that makes such template classes is undefined again at the
// end of its header. The CRC must name the same class that createComponent makes.
class SpawnHolderComp_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(SpawnHolderComp_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(SpawnHolderComp_Template, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override { return new (MemoryId::mId_ConfigTemplate) SpawnHolderComp(); }
    u32 getComponentClassCRC() const override { return SpawnHolderComp::GetClassCRCStatic(); }
};

class SpawnerTest : public actortest::RecordWorldFixture {
protected:
    void TearDown() override {
        // The record is destroyed first, since the check is that the spawner goes with it. A test
        // that has already destroyed the record itself passes through destroy a second time here.
        RecordWorldFixture::TearDown();
        EXPECT_FALSE(Spawner::exists());
    }
    void registerRecordClasses() override {
        // The base call keeps the actor test classes, which the bullet and reward templates need.
        // The holder is then entered in both factories: the component in one, its template in the
        // other.
        RecordWorldFixture::registerRecordClasses();
        m_record.m_actorsManager->getComponentsFactory().RegisterObject<SpawnHolderComp>();
        m_record.m_templateDatabase->getComponentTemplateFactory().RegisterObject<SpawnHolderComp_Template>();
    }
    // Runs before the world is made. The bullet carries TestCompA, whose m_value and hook counters
    // are read in later tests; the reward carries TestCompB.
    void putTemplates() override {
        putTemplate("actor/bullet.act", {actortest::TestCompA_Template::CreateNewObjectStatic()});
        putTemplate("actor/reward.act", {actortest::TestCompB_Template::CreateNewObjectStatic()});
        putTemplate("actor/holder.act", {SpawnHolderComp_Template::CreateNewObjectStatic()});
    }

    // Creates the spawner on first use, so a test that expects none must ask Spawner::exists() and
    // not call this helper.
    static Spawner& spawner() {
        if (!Spawner::exists())
            Spawner::create();
        return *Spawner::instance();
    }
    static u32 keyOf(const char* path) { return Path(path).getStringID(); }
    // The cast selects the overload for a resource group, since a bare nullptr would fit the one
    // for an owner actor as well. The declaration is therefore made without an owner.
    static bool declare(SpawneeGenerator& gen, const char* path) {
        return spawner().declareNeedsSpawnee(static_cast<ResourceGroup*>(nullptr), &gen, Path(path));
    }
};

// --- generators --------------------------------------------------------------------

// One scenario on two paths; the counts of both keys afterwards and whether
// each still has its item.
struct GeneratorCase {
    const char* name;
    // The scenario's own generators are locals of this function. They are destroyed when it
    // returns, so the two counts below are compared after their release.
    std::function<void()> run;
    i32 bulletCount;
    i32 rewardCount;
};

TEST_F(SpawnerTest, GeneratorReferenceCountsAsATable) {
    const u32 bullet = keyOf("actor/bullet.act");
    const u32 reward = keyOf("actor/reward.act");
    // Generators that live for the whole table and keep the counts up.
    SpawneeGenerator keepBullet;
    SpawneeGenerator keepReward;
    // These two hold one reference each for the whole table, so every scenario starts at 1 and 1
    // and has to come back to it. They also keep both prototypes alive between scenarios.
    ASSERT_TRUE(declare(keepBullet, "actor/bullet.act"));
    ASSERT_TRUE(declare(keepReward, "actor/reward.act"));

    const GeneratorCase cases[] = {
        {"two generators on one path share one prototype",
         [&] {
             SpawneeGenerator second;
             EXPECT_TRUE(declare(second, "actor/bullet.act"));
             EXPECT_EQ(spawner().getRefCount(bullet), 2);
             EXPECT_EQ(spawner().getItemCount(), 2u) << "no second prototype";
         },
         1, 1},
        {"declaring again with a key changes no count",
         [&] {
             SpawneeGenerator gen;
             EXPECT_TRUE(declare(gen, "actor/bullet.act"));
             EXPECT_TRUE(declare(gen, "actor/bullet.act"));
             // True means that the generator has a declaration, not that it took this path: its
             // key stays that of the bullet, and the reward's count stays at 1.
             EXPECT_TRUE(declare(gen, "actor/reward.act")) << "a generator declares once";
             EXPECT_EQ(gen.getKey(), bullet);
             EXPECT_EQ(spawner().getRefCount(bullet), 2);
         },
         1, 1},
        {"a copy adds a reference, its destruction removes it",
         [&] {
             SpawneeGenerator copy(keepBullet);
             EXPECT_EQ(copy.getKey(), bullet);
             EXPECT_EQ(spawner().getRefCount(bullet), 2);
         },
         1, 1},
        {"assignment between paths moves one reference",
         [&] {
             // The copy takes the bullet's count to 2. The assignment gives that reference back
             // and adds one to the reward, so the counts go from 2 and 1 to 1 and 2. The
             // destructor then returns the reward to 1.
             SpawneeGenerator gen(keepBullet);
             gen = keepReward;
             EXPECT_EQ(gen.getKey(), reward);
             EXPECT_EQ(spawner().getRefCount(bullet), 1);
             EXPECT_EQ(spawner().getRefCount(reward), 2);
         },
         1, 1},
        {"assignment to itself and to the same key change nothing",
         [&] {
             SpawneeGenerator gen(keepBullet);
             SpawneeGenerator& alias = gen;
             // Both sides are the same object here, and in the next assignment they are two
             // objects with the same key. Either way the count must still be 2, one for keepBullet
             // and one for gen.
             gen = alias;
             gen = keepBullet;
             EXPECT_EQ(spawner().getRefCount(bullet), 2);
         },
         1, 1},
        {"a default generator assigned a key, then reset to default",
         [&] {
             SpawneeGenerator gen;
             gen = keepReward;
             EXPECT_EQ(spawner().getRefCount(reward), 2);
             // The temporary has no key, so the assignment only releases: the reward goes from 2
             // back to 1, and destroying the temporary changes no count.
             gen = SpawneeGenerator();
             EXPECT_FALSE(gen.isValid());
             EXPECT_EQ(spawner().getRefCount(reward), 1);
         },
         1, 1},
        {"a default generator spawns nothing",
         [&] {
             SpawneeGenerator gen;
             EXPECT_EQ(gen.getSpawnee(scene(), Vec3d::Zero, 0.f), nullptr);
         },
         1, 1},
    };
    for (const GeneratorCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        // The counts carry over from one scenario to the next, so a reference leaked by one row
        // also upsets the rows after it. The trace names the first row to fail.
        EXPECT_EQ(spawner().getRefCount(bullet), c.bulletCount);
        EXPECT_EQ(spawner().getRefCount(reward), c.rewardCount);
        EXPECT_EQ(spawner().getItemCount(), 2u);
    }
}

TEST_F(SpawnerTest, TheLastReleaseDeletesThePrototypeAndKeepsTheOthersInOrder) {
    const u32 bullet = keyOf("actor/bullet.act");
    const u32 reward = keyOf("actor/reward.act");
    // Held by pointer so that each release happens at a chosen line, while r lives to the end of
    // the test.
    auto a = std::make_unique<SpawneeGenerator>();
    auto b = std::make_unique<SpawneeGenerator>();
    SpawneeGenerator r;
    ASSERT_TRUE(declare(*a, "actor/bullet.act"));
    ASSERT_TRUE(declare(*b, "actor/bullet.act"));
    ASSERT_TRUE(declare(r, "actor/reward.act"));
    Actor* prototype = spawner().getPrototype(bullet);
    ASSERT_NE(prototype, nullptr);
    // A reference is taken because the raw pointer cannot be used once the prototype is gone,
    // whereas the reference then resolves to null.
    const ObjectRef prototypeRef = prototype->getRef();

    a.reset();
    EXPECT_EQ(spawner().getRefCount(bullet), 1);
    EXPECT_NE(spawner().getPrototype(bullet), nullptr) << "one declaration is left";
    // The count goes from 2 to 1 with the first reset and to 0 with this one. The item leaves the
    // spawner at once, although the actor itself waits for the flush below.
    b.reset();
    EXPECT_EQ(spawner().getRefCount(bullet), 0);
    EXPECT_EQ(spawner().getPrototype(bullet), nullptr);
    EXPECT_EQ(spawner().getItemCount(), 1u);
    // The bullet was declared first, so its item is removed from in front of the reward's. The
    // lookup must still find the reward under its own key.
    EXPECT_EQ(spawner().getRefCount(reward), 1) << "the other template keeps its place";
    // The prototype goes with the private world's next flush.
    static_cast<World*>(spawner().getWorld().getObject())->flushPending();
    EXPECT_EQ(prototypeRef.getObject(), nullptr);

    // A new declaration makes a new prototype.
    SpawneeGenerator again;
    ASSERT_TRUE(declare(again, "actor/bullet.act"));
    EXPECT_NE(spawner().getPrototype(bullet), nullptr);
}

// A failed declaration leaves the generator without a key and the spawner without an item.
// Spawning then gives null both by key and through the generator.
TEST_F(SpawnerTest, APathWithoutATemplateDeclaresNothing) {
    SpawneeGenerator gen;
    EXPECT_FALSE(declare(gen, "actor/missing.act"));
    EXPECT_FALSE(gen.isValid());
    EXPECT_EQ(spawner().getItemCount(), 0u);
    EXPECT_EQ(spawner().createSpawnee(scene(), Vec3d::Zero, 0.f, keyOf("actor/missing.act")), nullptr);
    EXPECT_EQ(gen.getSpawnee(scene(), Vec3d::Zero, 0.f), nullptr);
}

TEST_F(SpawnerTest, GetSpawneeMakesTheSpawnerButReleasingNeverDoes) {
    // Must come before any use of the spawner() helper, which would create one.
    ASSERT_FALSE(Spawner::exists());
    {
        // None of these has a key, so copying, assigning and destroying them has no reference to
        // count and no reason to create a spawner.
        SpawneeGenerator gen;
        SpawneeGenerator copy(gen);
        copy = gen;
    }
    EXPECT_FALSE(Spawner::exists()) << "copies and releases leave the spawner alone";
    SpawneeGenerator gen;
    // The result is null because the generator has no key, yet the call itself creates the
    // spawner, complete with its private world and root scene.
    EXPECT_EQ(gen.getSpawnee(scene(), Vec3d::Zero, 0.f), nullptr);
    ASSERT_TRUE(Spawner::exists());
    EXPECT_TRUE(spawner().getWorld().isValid());
    EXPECT_TRUE(spawner().getRootScene().isValid());
}

// --- spawns ------------------------------------------------------------------------

TEST_F(SpawnerTest, SpawnsArePlacedLoadedAndNamedAfreshWithoutReadingAFile) {
    SpawneeGenerator gen;
    ASSERT_TRUE(declare(gen, "actor/bullet.act"));
    const u32 key = gen.getKey();
    Actor* prototype = spawner().getPrototype(key);
    ASSERT_NE(prototype, nullptr);
    // The prototype carries a name with a suffix, as a spawned copy's would:
    // the snapshot is taken again with it.
    prototype->setUserFriendly(String8("bullet@1234"));
    ArchiveMemory* snapshot = spawner().getSnapshot(key);
    ASSERT_NE(snapshot, nullptr);
    // The snapshot was written before the prototype got its new name, so it is emptied and written
    // again. Without the clear the old record would still be in the archive.
    snapshot->clear();
    {
        CSerializerObjectBinary writer(snapshot);
        prototype->Serialize(&writer, ESerializeFlag_DataWrite);
    }

    // Read after the declaration, so files opened to make the prototype do not count against the
    // spawns.
    const int opensBefore = m_disc.opens;
    const Vec3d pos(4.f, -3.f, 0.5f);
    Actor* first = gen.getSpawnee(scene(), pos, 1.25f);
    Actor* second = gen.getSpawnee(scene(), Vec3d(1.f, 1.f, 0.f), -0.5f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(m_disc.opens, opensBefore) << "a spawn reads no file";

    EXPECT_EQ(first->getScene(), scene());
    EXPECT_NE(first->getRef(), prototype->getRef());
    EXPECT_EQ(first->getPos(), pos);
    EXPECT_EQ(first->getWorldInitialPos(), pos);
    EXPECT_FLOAT_EQ(first->getAngle(), 1.25f);
    EXPECT_FLOAT_EQ(first->getWorldInitialRot(), 1.25f);
    EXPECT_TRUE(first->hasActorFlag(Actor::ActorFlag_Spawned));
    EXPECT_FALSE(prototype->hasActorFlag(Actor::ActorFlag_Spawned));
    EXPECT_FALSE(first->needsRegisteringSerializableData()) << "spawned copies keep no snapshots";
    // The prototype itself stays at 1, as checked below, so the 0 is set on the copy and is not
    // carried over by the snapshot.
    EXPECT_EQ(first->isSerializable(), 0) << "a copy is no level data";
    EXPECT_EQ(prototype->isSerializable(), 1);

    // A scene written out (saved, or cloned for a second load of its map)
    // leaves the copies out and keeps what was placed.
    Actor* placed = Actor::CreateNewObjectStatic();
    placed->setTemplatePath(Path("actor/bullet.act"));
    scene()->registerPickable(placed);
    // The placed actor is only pending until this call; without it the list would not yet hold the
    // actor for the comparison.
    scene()->processRegisterPending();
    // Paired with the restore below. In between, the scene's list holds only what would be written
    // out.
    scene()->removeUnserializableFromLists();
    auto inList = [&](const Actor* a) {
        for (u32 i = 0; i < scene()->getActors().size(); ++i)
            if (scene()->getActors()[i] == a)
                return true;
        return false;
    };
    EXPECT_TRUE(inList(placed));
    EXPECT_FALSE(inList(first));
    EXPECT_FALSE(inList(second));
    scene()->restoreUnserializableFromLists();
    EXPECT_TRUE(inList(first)) << "back once written";
    ASSERT_NE(first->getTemplate(), nullptr) << "loaded";
    EXPECT_EQ(first->getComponentCount(), 1u);

    // "bullet", "@", then the time and the counter: fresh for each copy.
    const std::string name1 = first->getUserFriendly().cStr();
    const std::string name2 = second->getUserFriendly().cStr();
    // A search from the end that is limited to position 0 is a test for the prefix. "bullet@" has
    // 7 characters, so the next search for '@' starts right after it. A copy that kept the old
    // suffix and added another, as in "bullet@1234@5", would be caught there.
    EXPECT_EQ(name1.rfind("bullet@", 0), 0u) << name1;
    EXPECT_EQ(name1.find('@', 7), std::string::npos) << "one suffix only: " << name1;
    EXPECT_GT(name1.size(), std::strlen("bullet@"));
    EXPECT_NE(name1, "bullet@1234");
    EXPECT_NE(name1, name2);
}

TEST_F(SpawnerTest, DeclaringWithAnOwnerKeepsThePrototypesResourcesWithTheOwner) {
    Actor* owner = m_record.m_actorsManager->spawnActor(Vec3d::Zero, scene(), Path("actor/reward.act"), 1, nullptr);
    ASSERT_NE(owner, nullptr);
    ResourceGroup* ownerGroup = owner->getResourceGroup();
    ASSERT_NE(ownerGroup, nullptr);
    SpawneeGenerator gen;
    // The overload with an owner adds the prototype's resource group to the owner's group, so the
    // owner is spawned loaded first and its group is checked before the call.
    ASSERT_TRUE(spawner().declareNeedsSpawnee(owner, &gen, Path("actor/bullet.act")));
    Actor* prototype = spawner().getPrototype(gen.getKey());
    ASSERT_NE(prototype, nullptr);
    ASSERT_NE(prototype->getResourceGroup(), nullptr);
    EXPECT_TRUE(ownerGroup->usesResource(prototype->getResourceGroupID(), 0));
}

// --- copies read ahead ---------------------------------------------------------------

namespace spawnerspares {
// What a spawned actor shows of its making: placement, flags, load and the
// hooks its component received, with the length of its record as written
// out (the record itself holds the actor's own object id).
struct SpawnLook {
    Vec3d pos;
    f32 angle;
    bool spawned;
    int serializable;
    bool loaded;
    int value;
    int loads;
    int forceMoves;
    int idRegenerations;
    u32 recordSize;
};
// Not a pure read: it renames the actor, so a test that cares about the name has to check it
// earlier. An actor without a TestCompA leaves the component fields at zero.
SpawnLook lookAt(Actor* actor) {
    SpawnLook look{};
    look.pos = actor->getPos();
    look.angle = actor->getAngle();
    look.spawned = actor->hasActorFlag(Actor::ActorFlag_Spawned);
    look.serializable = actor->isSerializable();
    look.loaded = actor->getTemplate() != nullptr;
    if (auto* c = actor->GetComponent<actortest::TestCompA>()) {
        look.value = c->m_value;
        look.loads = c->m_loaded;
        look.forceMoves = c->m_forceMoves;
        look.idRegenerations = c->m_idRegenerated;
    }
    // The names carry the time and a counter: the same for every record.
    actor->setUserFriendly(String8("bullet"));
    ArchiveMemory archive;
    {
        CSerializerObjectBinary writer(&archive);
        actor->Serialize(&writer, ESerializeFlag_DataWrite);
    }
    look.recordSize = archive.getSize();
    return look;
}
} // namespace spawnerspares

TEST_F(SpawnerTest, ACopyReadAheadSpawnsAsOneReadAtTheSpawn) {
    SpawneeGenerator ahead;
    SpawneeGenerator plain;
    ASSERT_TRUE(declare(ahead, "actor/bullet.act"));
    ASSERT_TRUE(declare(plain, "actor/bullet.act"));
    const u32 key = ahead.getKey();
    // An instance value the prototype holds, so that the snapshot carries it.
    Actor* prototype = spawner().getPrototype(key);
    ASSERT_NE(prototype, nullptr);
    ASSERT_NE(prototype->GetComponent<actortest::TestCompA>(), nullptr);
    // A new TestCompA starts at 0, so a 7 in a spawned copy can only have come through the
    // snapshot written below.
    prototype->GetComponent<actortest::TestCompA>()->m_value = 7;
    ArchiveMemory* snapshot = spawner().getSnapshot(key);
    snapshot->clear();
    {
        CSerializerObjectBinary writer(snapshot);
        // Written with the spawner's own flags, so the replaced record has the form the spawner
        // expects to read back.
        prototype->Serialize(&writer, ESerializeFlags(Spawner::SnapshotFlags));
    }

    const u32 actorsBefore = scene()->getActors().size();
    // The result is the number of copies waiting for the template, not the number read by this
    // call. That is why the later request for 1 also returns 2.
    EXPECT_EQ(ahead.reserveSpawnees(2), 2u);
    EXPECT_EQ(spawner().getSpareCount(key), 2u) << "one template, one set of copies";
    EXPECT_EQ(plain.reserveSpawnees(1), 2u) << "a smaller count reads nothing and drops nothing";
    EXPECT_EQ(scene()->getActors().size(), actorsBefore) << "copies read ahead are in no scene";
    SpawneeGenerator many;
    ASSERT_TRUE(declare(many, "actor/reward.act"));
    // A request above the limit is cut down to MaxSpares, here by 5. A key that was never declared
    // gives 0.
    EXPECT_EQ(many.reserveSpawnees(Spawner::MaxSpares + 5), Spawner::MaxSpares);
    EXPECT_EQ(spawner().reserveSpawnees(keyOf("actor/missing.act"), 3), 0u);

    const Vec3d pos(4.f, -3.f, 0.5f);
    const int opensBefore = m_disc.opens;
    // The waiting copies go from 2 to 1 here and to 0 with the spawn through the other generator.
    // The two spawns after that find none and read the snapshot, which gives the actors to compare
    // with.
    Actor* fromSpare = ahead.getSpawnee(scene(), pos, 1.25f);
    ASSERT_NE(fromSpare, nullptr);
    EXPECT_EQ(spawner().getSpareCount(key), 1u) << "one copy taken";
    ASSERT_NE(plain.getSpawnee(scene(), Vec3d::Zero, 0.f), nullptr) << "the last copy, for either generator";
    EXPECT_EQ(spawner().getSpareCount(key), 0u);
    Actor* pastTheSpares = ahead.getSpawnee(scene(), pos, 1.25f);
    ASSERT_NE(pastTheSpares, nullptr) << "with none left the snapshot is read as before";
    Actor* read = plain.getSpawnee(scene(), pos, 1.25f);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(m_disc.opens, opensBefore) << "a spawn reads no file";

    EXPECT_EQ(fromSpare->getScene(), scene());
    EXPECT_NE(fromSpare->getRef(), read->getRef());
    EXPECT_NE(fromSpare->getRef(), pastTheSpares->getRef());
    const spawnerspares::SpawnLook a = spawnerspares::lookAt(fromSpare);
    const spawnerspares::SpawnLook b = spawnerspares::lookAt(read);
    const spawnerspares::SpawnLook c = spawnerspares::lookAt(pastTheSpares);
    // The copy read ahead is compared with both actors read at the spawn, one from each generator,
    // so a difference caused by the generator would show too.
    for (const spawnerspares::SpawnLook* other : {&b, &c}) {
        EXPECT_EQ(a.pos, other->pos);
        EXPECT_FLOAT_EQ(a.angle, other->angle);
        EXPECT_EQ(a.spawned, other->spawned);
        EXPECT_EQ(a.serializable, other->serializable);
        EXPECT_EQ(a.loaded, other->loaded);
        EXPECT_EQ(a.value, other->value);
        EXPECT_EQ(a.loads, other->loads);
        EXPECT_EQ(a.forceMoves, other->forceMoves);
        EXPECT_EQ(a.idRegenerations, other->idRegenerations);
        EXPECT_EQ(a.recordSize, other->recordSize);
    }
    // Fixed values as well, since the comparison alone would also pass if all three actors were
    // wrong in the same way.
    EXPECT_TRUE(a.spawned);
    EXPECT_TRUE(a.loaded);
    EXPECT_EQ(a.value, 7) << "the snapshot's values";
    EXPECT_EQ(a.loads, 1) << "loaded once, at the spawn";
    EXPECT_EQ(a.idRegenerations, 1) << "its object id is the spawn's";
}

TEST_F(SpawnerTest, CopiesReadAheadGoWithTheirTemplate) {
    // The counter is shared by all test components, so only the difference from here on is
    // meaningful.
    const int destroyedBefore = actortest::s_destroyedComponents;
    {
        SpawneeGenerator gen;
        ASSERT_TRUE(declare(gen, "actor/bullet.act"));
        ASSERT_EQ(gen.reserveSpawnees(3), 3u);
        // Three are reserved and this takes one, so two are left. The spawned actor belongs to the
        // scene and outlives the block.
        ASSERT_NE(gen.getSpawnee(scene(), Vec3d::Zero, 0.f), nullptr);
        EXPECT_EQ(spawner().getSpareCount(gen.getKey()), 2u);
    }
    EXPECT_EQ(spawner().getItemCount(), 0u);
    // The end of the block released the last reference, which destroyed the two waiting copies.
    // The prototype's component is not in the difference, because that actor stays until its
    // private world is flushed.
    EXPECT_EQ(actortest::s_destroyedComponents - destroyedBefore, 2) << "the two copies left waiting";
    // Without a spawner a generator reads nothing ahead.
    Spawner::terminate();
    SpawneeGenerator none;
    // Unlike getSpawnee, reserving does not create a spawner; it returns 0 and leaves things as
    // they are.
    EXPECT_EQ(none.reserveSpawnees(4), 0u);
    EXPECT_FALSE(Spawner::exists());
}

// --- teardown ----------------------------------------------------------------------

TEST_F(SpawnerTest, AFullTeardownWithLiveGeneratorsBuildsNoNewSpawner) {
    // Actors whose components hold generators, in the game's world...
    for (int i = 0; i < 3; ++i) {
        // Spawned with the load flag at 1, so the holder's component gets its load hook and has
        // declared its generator by the time the call returns.
        Actor* holder =
            m_record.m_actorsManager->spawnActor(Vec3d::Zero, scene(), Path("actor/holder.act"), 1, nullptr);
        ASSERT_NE(holder, nullptr);
        ASSERT_NE(holder->GetComponent<SpawnHolderComp>(), nullptr);
        EXPECT_TRUE(holder->GetComponent<SpawnHolderComp>()->m_generator.isValid());
    }
    EXPECT_EQ(spawner().getRefCount(keyOf(g_holderSpawnPath)), 3);
    // ...and generators that outlive the record.
    auto late = std::make_unique<SpawneeGenerator>();
    ASSERT_TRUE(declare(*late, "actor/reward.act"));
    // The copy adds a second reference on the reward. Both are held by pointer, so that they can
    // be released after the record is gone.
    auto lateCopy = std::make_unique<SpawneeGenerator>(*late);

    // Destroys the three holders' world and the spawner together. The two resets below then run
    // with neither a spawner nor a world manager, and each must see that there is nothing to
    // release.
    m_record.destroy(0);
    EXPECT_FALSE(Spawner::exists());
    EXPECT_EQ(WorldManager::instance(), nullptr);
    lateCopy.reset();
    late.reset();
    EXPECT_FALSE(Spawner::exists()) << "a release after the teardown builds nothing";
}

TEST_F(SpawnerTest, ActorsDeletedAfterTheSpawnerTerminatedReleaseNothing) {
    Actor* holder = m_record.m_actorsManager->spawnActor(Vec3d::Zero, scene(), Path("actor/holder.act"), 1, nullptr);
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(Spawner::exists());
    // Taken once the holder has made the spawner, so it includes the private world as well as the
    // game's. Each of the two steps below must lower it by one.
    const u32 worldsBefore = m_record.m_worldManager->getWorldCount();
    // Ended by hand while the holder is still alive, so its generator keeps a key that no spawner
    // knows any more.
    Spawner::terminate();
    EXPECT_FALSE(Spawner::exists());
    EXPECT_EQ(m_record.m_worldManager->getWorldCount(), worldsBefore - 1) << "the private world went";
    // The holder's generator goes with its world.
    m_record.m_worldManager->deleteWorld(static_cast<World*>(m_world.getObject()));
    // The world has been deleted, so the fixture's reference to it is cleared and scene() gives
    // null from here on.
    m_world.invalidate();
    EXPECT_FALSE(Spawner::exists());
    EXPECT_EQ(m_record.m_worldManager->getWorldCount(), worldsBefore - 2);
}

} // namespace spawnertest
