/*
 * Exercises a placeable scene object through a small subclass that counts callbacks. The fixture
 * gives each test an active world with one root scene, and afterwards clears the shared queue,
 * draw groups and views that would carry over. Changes of placement only queue the object; a
 * separate flush enters it in the world's cells, and tests look at the state between the two. A
 * second fixture embeds a scene under a turned and scaled holder to check the conversions between
 * local and world placement. Records are compared with bytes written by hand.
 */
#include "engine/object/Pickable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/id/IdServer.h"
#include "core/math/Matrix44.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/world/Cell.h"
#include "engine/world/ObjectGroup.h"
#include "engine/world/World.h"
#include "support/StartupManagers.h"

namespace {

using namespace ZOK;

// The largest finite f32. A box from Max to -Max is inside out and contains no point, which is how
// an object with no stored cell box starts.
constexpr f32 Max = 3.4028235e38f;
// The f32 nearest to pi/2. Its cosine is not exactly zero, so turned positions are compared with a
// tolerance.
constexpr f32 HalfPi = 1.5707963705062866f;

// Counts callbacks and can fake readiness. Overrides that only observe pass the call on, so the
// base behaviour under test still happens.
class TestPickable : public Pickable {
public:
    // Only scale events are counted, and nothing is passed on to the base.
    void onEvent(Event* event) override {
        if (event->IsClassCRC(EventScaleChanged::GetClassCRCStatic()))
            ++scaleEvents;
    }
    void onBecomeActive() override {
        ++becameActive;
        Pickable::onBecomeActive();
    }
    // An answer of 0 or 1 is written into the flag before it is returned, so the flag and the
    // result agree. With -1 the flag decides alone.
    bool updatePhysicalReady() override {
        if (readyAnswer >= 0)
            setFlag(Flag_PhysicalReady, readyAnswer != 0);
        return isPhysicalReady();
    }
    void loadResources() override {
        ++resourceLoads;
        Pickable::loadResources();
    }
    // The angle is recorded first and the base then does the turning, so tests can check both the
    // call and its result.
    void rotate(f32 angle, int initial, const Vec3d* pivot) override {
        rotations.push_back(angle);
        Pickable::rotate(angle, initial, pivot);
    }
    // Lets a plain object act as an actor or a frieze, since some behaviour depends on the type
    // alone.
    void setType(u32 type) { m_objectType = type; }
    // Writes the field directly, so a test can start from a depth outside the limits of -5000 and
    // 5000.
    void setInitialZField(f32 z) { m_initialZ = z; }

    int scaleEvents = 0;
    int becameActive = 0;
    int resourceLoads = 0;
    int readyAnswer = -1; // -1: keep the flag as it is
    std::vector<f32> rotations;
};

class PickableTest : public ::testing::Test {
protected:
    // Worlds listen to the scene manager and are found through the id server.
    testsupport::StartupManagers m_managers{testsupport::StartupManagers::Scenes | testsupport::StartupManagers::Ids};

    void SetUp() override {
        // The frame counter is global. It is saved here and put back in TearDown, so tests may set
        // it freely.
        m_frameBefore = Singletons::m_this.getFrameCount();
        Singletons::m_this.setFrameCount(100);
        m_world = new World();
        // An object that enters a scene while its world ignores cells is barred from them, so the
        // cells come before any object.
        m_world->createCellIndexes();
        m_root = newScene();
        m_world->addScene(m_root);
        // Changes made in an inactive world are not queued, so most tests need this.
        m_world->setActive(1);
    }
    void TearDown() override {
        Pickable::registerAllModifiedInWorldCells(); // empties the class-wide list
        // The draw groups are shared by all worlds and hold plain pointers. Locals of the test
        // body are already gone here, so entries left behind would dangle.
        World::getFrameLists().m_drawGroups[0].clear();
        World::getFrameLists().m_drawGroups[1].clear();
        View::deleteAll();
        // The scenes are deleted one by one after the world. A test must not delete a scene it got
        // from newScene, or it would be deleted twice.
        delete m_world;
        for (Scene* scene : m_scenes)
            delete scene;
        Singletons::m_this.setFrameCount(m_frameBefore);
    }

    // Records the scene for deletion but does not add it to the world; that is up to the caller.
    Scene* newScene() {
        m_scenes.push_back(new Scene());
        return m_scenes.back();
    }
    // A scene of the test's world embedded by holder.
    Scene* newSubScene(SubSceneActor* holder) {
        Scene* scene = newScene();
        scene->setSubSceneActorHolder(holder);
        m_world->addScene(scene);
        return scene;
    }
    // (layer, cell index) of every cell of the world holding the object.
    std::set<std::pair<u32, u32>> cellsOf(ObjectRef ref) const {
        // Searches every cell of every layer instead of asking the object, so it shows what the
        // cells really hold. It works from a reference, so it can also be asked about an object
        // that no longer exists.
        std::set<std::pair<u32, u32>> out;
        for (u32 layer = 0; layer < World::LayerCount; ++layer)
            for (u32 i = 0; i < m_world->getCellCount(layer); ++i)
                if (m_world->getCell(layer, i)->getObjects().find(ref) >= 0)
                    out.insert({layer, i});
        return out;
    }
    std::set<std::pair<u32, u32>> cellsOf(const Pickable& p) const { return cellsOf(p.getRef()); }
    static u32 activeCount(const Scene* scene) { return scene->getActiveObjects().getObjectCount(); }

    // Uses a new archive each time and returns a copy of its bytes, because the archive ends with
    // the call.
    static std::vector<u8> write(Pickable& p, ESerializeFlags flags) {
        ArchiveMemory archive;
        CSerializerObjectBinary s(&archive);
        p.Serialize(&s, flags);
        return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
    }
    // A record with bytes left over counts as a failed read, so a wrong length is noticed in both
    // directions.
    static bool read(Pickable& p, const std::vector<u8>& bytes, ESerializeFlags flags) {
        ArchiveMemory archive(bytes.data(), u32(bytes.size()));
        CSerializerObjectBinary s(&archive);
        p.Serialize(&s, flags);
        return !s.hasFailed() && archive.getBytesLeft() == 0;
    }
    // Goes from the top byte down: 0x01020304 gives 01 02 03 04.
    static void putU32(std::vector<u8>& out, u32 v) {
        for (int i = 3; i >= 0; --i)
            out.push_back(u8(v >> (8 * i)));
    }
    static void putF32(std::vector<u8>& out, f32 f) {
        u32 v;
        std::memcpy(&v, &f, 4);
        putU32(out, v);
    }

    u32 m_frameBefore = 0;
    World* m_world = nullptr;
    Scene* m_root = nullptr;
    std::vector<Scene*> m_scenes;
};

// The tolerance is absolute and covers the rounding of turns by HalfPi at the coordinates used
// here.
void expectNear(const Vec3d& a, const Vec3d& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(PickableTest, IdentityAndDefaults) {
    EXPECT_EQ(Pickable::GetClassCRCStatic(), 0x2371CC09u);
    TestPickable p;
    EXPECT_TRUE(p.IsClassCRC(0x2371CC09u));
    EXPECT_TRUE(p.IsClassCRC(0xBFC64EFBu));
    // The test subclass declares no class id of its own, so the object answers with that of
    // Pickable.
    EXPECT_EQ(p.GetObjectClassCRC(), 0x2371CC09u);
    EXPECT_EQ(p.getObjectType(), 8u);
    // The largest u32 stands for never active. The last visible frame starts at 0 instead.
    EXPECT_EQ(p.getLastActiveFrame(), 0xFFFFFFFFu);
    EXPECT_EQ(p.getLastVisibleFrame(), 0u);
    EXPECT_EQ(p.getFlags(), Pickable::Flag_PhysicalReady);
    EXPECT_EQ(p.isAllowedInCells(), 1);
    EXPECT_EQ(p.isEnabled(), 1);
    EXPECT_EQ(p.isUpdateTypeOverridden(), 0);
    EXPECT_EQ(p.getUpdateType(), Pickable::UpdateType_OnScreen);
    // Minimum above maximum, with layer 0xFF: together they mean that no cell placement has been
    // stored.
    EXPECT_EQ(p.getCellUpdateBox().m_min, Vec2d(Max, Max));
    EXPECT_EQ(p.getCellUpdateBox().m_max, Vec2d(-Max, -Max));
    EXPECT_EQ(p.getCellLayer(), 0xFFu);
    EXPECT_EQ(p.getPlacementFlags(), 0u);
    EXPECT_EQ(p.getLastResourceFrame(), 0xFFFFFFFFu);
    EXPECT_TRUE(p.getUserFriendly().isEmpty());
    EXPECT_EQ(p.areResourcesLoaded(), 0);
    EXPECT_EQ(p.getPos(), Vec3d(0.f, 0.f, 0.f));
    EXPECT_EQ(p.getScale(), Vec2d(1.f, 1.f));
    EXPECT_EQ(p.getLocalInitialScale(), Vec2d(1.f, 1.f));
    EXPECT_EQ(p.isSerializable(), 1);
    EXPECT_EQ(p.isModified(), 0);
    EXPECT_EQ(p.getObjectGroupIndex(), 1);
    EXPECT_FALSE(p.getSceneRef().isValid());
    EXPECT_EQ(p.getScene(), nullptr);
    EXPECT_EQ(p.scaleEvents, 0);
    EXPECT_TRUE(p.getRef().isValid());
}

// The scene-file record, from the layout: id, group A, group B.
TEST_F(PickableTest, SceneFileRecordHasTheExactLayout) {
    TestPickable p;
    p.setObjectId(ObjectId(0x01020304u, 0x05060708u));
    p.setLocalInitialPos(Vec3d(1.f, 2.f, 3.f));
    p.setLocalInitialRot(0.5f);
    p.setLocalInitialScale(Vec2d(2.f, 4.f));
    p.setRelativeAABB(AABB(Vec2d(-1.f, -2.f), Vec2d(3.f, 4.f)));
    // The last argument is 0, so the type is set without force.
    p.setUpdateType(Pickable::UpdateType_CellEnabled, 0);

    // The id takes 8 bytes, group A 36 (six floats, the name length and two words) and group B 16
    // for the box, 60 in all.
    std::vector<u8> expected;
    putU32(expected, 0x01020304u);
    putU32(expected, 0x05060708u);
    for (f32 f : {1.f, 2.f, 3.f, 0.5f, 2.f, 4.f})
        putF32(expected, f);
    putU32(expected, 0); // empty name: the length and no bytes
    putU32(expected, 0); // update type overridden
    putU32(expected, 1); // update type
    for (f32 f : {-1.f, -2.f, 3.f, 4.f})
        putF32(expected, f);
    ASSERT_EQ(expected.size(), 60u);
    EXPECT_EQ(write(p, ESerializeFlag_DataWrite), expected);

    TestPickable back;
    // Placed before the read so that the absolute box has something to move by: (-1, -2) + (10,
    // 20) = (9, 18).
    back.set2DPos(Vec2d(10.f, 20.f));
    ASSERT_TRUE(read(back, expected, ESerializeFlag_DataRead));
    EXPECT_EQ(back.getObjectId(), ObjectId(0x01020304u, 0x05060708u));
    EXPECT_EQ(back.getLocalInitialPos(), Vec3d(1.f, 2.f, 3.f));
    EXPECT_EQ(back.getLocalInitialRot(), 0.5f);
    EXPECT_EQ(back.getLocalInitialScale(), Vec2d(2.f, 4.f));
    EXPECT_EQ(back.getUpdateType(), Pickable::UpdateType_CellEnabled);
    // The absolute box is the relative one moved by the 2D position.
    EXPECT_EQ(back.getAABB().m_min, Vec2d(9.f, 18.f));
    EXPECT_EQ(back.getAABB().m_max, Vec2d(13.f, 24.f));
    EXPECT_EQ(back.getPos(), Vec3d(10.f, 20.f, 0.f)); // the record holds no current placement

    // A name is its length and its bytes.
    p.setUserFriendly(String8("crate"));
    const std::vector<u8> named = write(p, ESerializeFlag_DataWrite);
    // Five bytes more than the record without a name, with no terminator or padding. The text
    // starts at byte 36, after the id, six floats and the length.
    ASSERT_EQ(named.size(), 65u);
    EXPECT_EQ(std::string(named.begin() + 36, named.begin() + 41), "crate");
    ASSERT_TRUE(read(back, named, ESerializeFlag_DataRead));
    EXPECT_STREQ(back.getUserFriendly().cStr(), "crate");
}

// The flags pick which groups follow the id, and the size alone shows which were written: 16, 32,
// 44 or 60 bytes.
TEST_F(PickableTest, FlagsChooseTheGroups) {
    TestPickable p;
    p.setObjectId(ObjectId(0u, 7u));
    p.setPos(Vec3d(1.f, 2.f, 3.f));
    p.setAngle(0.25f);
    p.setScale(Vec2d(5.f, 6.f));
    // Cells and enabling are both turned off from their default of 1, so a read that skipped them
    // would be noticed.
    p.setAllowedCell(0);
    p.disable();
    struct Case {
        ESerializeFlags flags;
        u32 bytes;
    };
    const Case cases[] = {
        {ESerializeFlag_CheckpointWrite, 8 + 4 + 4}, // id, allowed in cells, enabled
        {ESerializeFlag_StateWrite, 8 + 12 + 4 + 8}, // id, position, angle, scale
        {ESerializeFlag_EditWrite, 8 + 36},          // id, group A
        {ESerializeFlag_DataWrite, 8 + 36 + 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(write(p, c.flags).size(), c.bytes) << c.flags;

    // The id (0, 7), then the two switches, each as a full word of 0.
    std::vector<u8> checkpoint;
    putU32(checkpoint, 0);
    putU32(checkpoint, 7);
    putU32(checkpoint, 0);
    putU32(checkpoint, 0);
    EXPECT_EQ(write(p, ESerializeFlag_CheckpointWrite), checkpoint);
    TestPickable back;
    ASSERT_TRUE(read(back, checkpoint, ESerializeFlag_CheckpointRead));
    EXPECT_EQ(back.isAllowedInCells(), 0);
    EXPECT_EQ(back.isEnabled(), 0);

    // Read on top of the checkpoint, into the same object; the state record carries placement and
    // no switches.
    ASSERT_TRUE(read(back, write(p, ESerializeFlag_StateWrite), ESerializeFlag_StateRead));
    EXPECT_EQ(back.getPos(), Vec3d(1.f, 2.f, 3.f));
    EXPECT_EQ(back.getAngle(), 0.25f);
    EXPECT_EQ(back.getScale(), Vec2d(5.f, 6.f));
}

TEST_F(PickableTest, EditReadClampsTheInitialDepthAndClosesTheEdit) {
    TestPickable p;
    // The written record carries 9000, and the edit read brings it down to 5000.
    p.setInitialZField(9000.f);
    const std::vector<u8> bytes = write(p, ESerializeFlag_EditWrite);
    TestPickable back;
    // The list of open edits is shared by the whole class, so the test compares with its earlier
    // size and not with zero.
    const u32 before = Pickable::getPropertyEditStates().size();
    ASSERT_TRUE(read(back, bytes, ESerializeFlag_EditRead));
    EXPECT_EQ(back.getLocalInitialZ(), 5000.f);
    // The initial placement changed: the object is moved to it.
    EXPECT_EQ(back.getPos().z, 5000.f);
    EXPECT_EQ(Pickable::getPropertyEditStates().size(), before); // the read's edit is closed
    TestPickable low;
    low.setInitialZField(-7000.f);
    // No property changes between the two calls, yet the depth is still clamped, so the limit does
    // not depend on finding a difference.
    low.preChangeProperties();
    low.postChangeProperties();
    EXPECT_EQ(low.getLocalInitialZ(), -5000.f);
}

// preChangeProperties opens an edit and postChangeProperties compares with it, applies the
// differences and closes it, so the calls must come in pairs. The setters between them change only
// the initial placement.
TEST_F(PickableTest, PostChangePropertiesAppliesWhatChanged) {
    TestPickable p;
    p.onAddedToScene(m_root);
    p.preChangeProperties();
    p.setLocalInitialPos(Vec3d(4.f, 5.f, 6.f));
    p.setLocalInitialScale(Vec2d(2.f, 2.f));
    p.setLocalInitialRot(0.75f);
    // Taken while the edit is open, so closing it must make the list one shorter.
    const u32 before = Pickable::getPropertyEditStates().size();
    p.postChangeProperties();
    EXPECT_EQ(Pickable::getPropertyEditStates().size(), before - 1);
    EXPECT_EQ(p.getPos(), Vec3d(4.f, 5.f, 6.f));
    EXPECT_EQ(p.getScale(), Vec2d(2.f, 2.f));
    // The turn goes through the virtual rotate exactly once, so a subclass can react to it.
    ASSERT_EQ(p.rotations.size(), 1u);
    EXPECT_EQ(p.rotations[0], 0.75f);
    EXPECT_EQ(p.getAngle(), 0.75f);
    EXPECT_EQ(p.getLocalInitialRot(), 0.75f); // set back after the rotation
    EXPECT_EQ(p.scaleEvents, 1);

    // Nothing changed: nothing applied.
    p.preChangeProperties();
    p.postChangeProperties();
    EXPECT_EQ(p.rotations.size(), 1u);
    EXPECT_EQ(p.scaleEvents, 1);
}

// The default scale is (1, 1), so setting it again neither sends an event nor queues the object. A
// change in one component is enough for both.
TEST_F(PickableTest, SetScaleSendsAnEventOnlyForANewScale) {
    TestPickable p;
    p.onAddedToScene(m_root);
    p.setScale(Vec2d(1.f, 1.f));
    EXPECT_EQ(p.scaleEvents, 0);
    EXPECT_EQ(p.isModified(), 0);
    p.setScale(Vec2d(1.f, 2.f));
    EXPECT_EQ(p.scaleEvents, 1);
    EXPECT_EQ(p.isModified(), 1);
    EXPECT_EQ(p.getScale(), Vec2d(1.f, 2.f));
}

// The last argument means force. Once a type is forced, unforced calls are ignored, and only
// another forced call can replace it.
TEST_F(PickableTest, ForcedUpdateTypeWinsUntilForcedAgain) {
    TestPickable p;
    p.setUpdateType(Pickable::UpdateType_CellEnabled, 1);
    p.setUpdateType(Pickable::UpdateType_OnScreen, 0);
    EXPECT_EQ(p.getUpdateType(), Pickable::UpdateType_CellEnabled);
    EXPECT_EQ(p.getAppliedUpdateType(), Pickable::UpdateType_CellEnabled);
    EXPECT_TRUE(p.hasFlag(Pickable::Flag_UpdateTypeForced));
    p.setUpdateType(Pickable::UpdateType_OnScreen, 1);
    EXPECT_EQ(p.getUpdateType(), Pickable::UpdateType_OnScreen);
    p.setUpdateType(Pickable::UpdateType_CellEnabled, 0);
    EXPECT_EQ(p.getUpdateType(), Pickable::UpdateType_OnScreen);
    // Bits other than the update type's are kept.
    p.setPlacementFlags(Pickable::Placement_FriezeRebuilt | Pickable::Placement_SubScene);
    p.setUpdateType(Pickable::UpdateType_CellEnabled, 1);
    // The update type shares one word with these flags and is stored shifted;
    // UpdateType_CellEnabled has the value 1.
    EXPECT_EQ(p.getPlacementFlags(), Pickable::Placement_FriezeRebuilt | Pickable::Placement_SubScene |
                                         (1u << Pickable::Placement_UpdateTypeShift));
}

TEST_F(PickableTest, UpdateCellsNeeded) {
    TestPickable p;
    const AABB box(Vec2d(0.f, 0.f), Vec2d(10.f, 10.f));
    EXPECT_TRUE(p.updateCellsNeeded(box, 0)); // nothing stored yet
    // Stores the box and layer 2, which the cases below are compared with.
    p.updateCellUpdateData(box, 2);
    struct Case {
        AABB box;
        u32 layer;
        bool needed;
    };
    // Small moves are tolerated to avoid needless cell work: 0.05 passes and 0.2 does not. Either
    // corner alone is enough to ask for an update, and so is an inside-out box.
    const Case cases[] = {
        {box, 2, false},
        {AABB(Vec2d(0.05f, 0.f), Vec2d(10.05f, 10.f)), 2, false}, // moved 0.05
        {AABB(Vec2d(0.2f, 0.f), Vec2d(10.f, 10.f)), 2, true},     // min moved 0.2
        {AABB(Vec2d(0.f, 0.f), Vec2d(10.f, 10.2f)), 2, true},     // max moved 0.2
        {box, 3, true},                                           // another layer
        {AABB(Vec2d(1.f, 1.f), Vec2d(0.f, 0.f)), 2, true},        // empty box
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.updateCellsNeeded(c.box, c.layer), c.needed) << c.box.m_min.x << " " << c.layer;
    // Forgets the stored box and layer, so even the same box needs an update again.
    p.resetCellUpdateInfo();
    EXPECT_TRUE(p.updateCellsNeeded(box, 2));
    EXPECT_EQ(p.getCellLayer(), 0xFFu);
}

TEST_F(PickableTest, ModifiedListQueuesOnlyInActiveWorlds) {
    TestPickable p;
    p.onAddedToScene(m_root);
    // The position still changes in an inactive world, but the object is neither marked nor
    // queued.
    m_world->setActive(0);
    p.set2DPos(Vec2d(1.f, 1.f));
    EXPECT_EQ(p.isModified(), 0);
    EXPECT_EQ(Pickable::getModifiedList().size(), 0u);

    m_world->setActive(1);
    p.set2DPos(Vec2d(2.f, 1.f));
    // A second change before the flush adds no second entry, because the object is already marked
    // as modified.
    p.setAngle(1.f);
    EXPECT_EQ(p.isModified(), 1);
    EXPECT_EQ(Pickable::getModifiedList().size(), 1u);
    ObjectRef goneRef;
    {
        TestPickable gone;
        // Kept so that the cells can be searched for this object after it is destroyed while still
        // queued.
        goneRef = gone.getRef();
        gone.onAddedToScene(m_root);
        gone.setDepth(3.f);
        EXPECT_EQ(Pickable::getModifiedList().size(), 2u);
    }
    // Not allowed in cells: never queued.
    TestPickable outside;
    outside.onAddedToScene(m_root);
    // Must come after the object enters the scene, because entering sets this switch again from
    // the world.
    outside.setAllowedCell(0);
    outside.setDepth(1.f);
    EXPECT_EQ(outside.isModified(), 0);

    EXPECT_TRUE(cellsOf(p).empty());
    // Enters the queued objects in the cells, clears their modified marks and empties the list.
    Pickable::registerAllModifiedInWorldCells();
    EXPECT_FALSE(cellsOf(p).empty());
    EXPECT_TRUE(cellsOf(goneRef).empty()); // the destroyed one is skipped
    EXPECT_TRUE(cellsOf(outside).empty());
    EXPECT_EQ(p.isModified(), 0);
    EXPECT_EQ(Pickable::getModifiedList().size(), 0u);
}

TEST_F(PickableTest, SceneMembershipAndCells) {
    TestPickable p;
    // The type matters here: an actor is taken out of the cells when removed, while the default
    // type 8 is not, as shown further down.
    p.setType(BaseObject::eActor);
    p.setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
    // Set before the object enters, because the world's cell setting is read at that moment.
    m_world->ignoreCells();
    p.onAddedToScene(m_root);
    EXPECT_EQ(p.getSceneRef().getValue(), m_root->getRef().getValue());
    EXPECT_EQ(p.getScene(), m_root);
    EXPECT_EQ(p.getWorld(), m_world);
    EXPECT_EQ(p.isAllowedInCells(), 0);

    m_world->createCellIndexes();
    // Entering the same scene again re-evaluates the switch, now that the world has cells.
    p.onAddedToScene(m_root);
    EXPECT_EQ(p.isAllowedInCells(), 1);
    EXPECT_TRUE(cellsOf(p).empty());
    p.registerInWorldCells();
    const std::set<std::pair<u32, u32>> atOrigin = cellsOf(p);
    EXPECT_FALSE(atOrigin.empty());
    // Moved far off; the queue is not flushed, so only a registration
    // moves it in the cells.
    p.set2DPos(Vec2d(500.f, 500.f));
    p.enable(); // already enabled: no registration
    EXPECT_EQ(cellsOf(p), atOrigin);
    // Tagging also disables the object, so the next enable() is a real change. It registers the
    // object at (500, 500) and takes it out of the cells at the origin.
    p.setTaggedForDeletion();
    EXPECT_TRUE(p.hasFlag(Pickable::Flag_TaggedForDeletion));
    EXPECT_EQ(p.isEnabled(), 0);
    p.enable();
    EXPECT_EQ(p.isEnabled(), 1);
    const std::set<std::pair<u32, u32>> moved = cellsOf(p);
    EXPECT_FALSE(moved.empty());
    EXPECT_NE(moved, atOrigin);

    // Removal undoes everything that entering set up: the cells, the scene handle, the stored
    // layer and, through the scene, the world.
    p.onRemovedFromScene(m_root, 0);
    EXPECT_TRUE(cellsOf(p).empty());
    EXPECT_FALSE(p.getSceneRef().isValid());
    EXPECT_EQ(p.getCellLayer(), 0xFFu);
    EXPECT_EQ(p.getWorld(), nullptr);

    // Of type 8 (not a cell object) nothing is taken out of cells.
    TestPickable other;
    other.onAddedToScene(m_root);
    other.registerInWorldCells();
    const std::set<std::pair<u32, u32>> otherCells = cellsOf(other);
    EXPECT_FALSE(otherCells.empty());
    other.unregisterFromWorldCells();
    other.onRemovedFromScene(m_root, 1);
    EXPECT_EQ(cellsOf(other), otherCells);

    // A stale scene handle resolves to nothing.
    Scene* doomed = new Scene();
    // The scene above is made with plain new and not with newScene, because this test deletes it
    // itself.
    TestPickable stale;
    stale.onAddedToScene(doomed);
    EXPECT_EQ(stale.getScene(), doomed);
    delete doomed;
    // A valid handle only says that a scene was set, not that it still exists. Code that needs the
    // scene must test getScene() for null.
    EXPECT_TRUE(stale.getSceneRef().isValid());
    EXPECT_EQ(stale.getScene(), nullptr);
    EXPECT_EQ(stale.getWorld(), nullptr);
}

// A sub-scene actor placed without a template (an actor without one keeps
// its depth; this one is put at the whole position).
class HolderActor : public SubSceneActor {
public:
    void placeAt(const Vec3d& pos) { m_pos = pos; }
};

// Holder H embeds the child's scene: H at initial (10, 20, 1), turned by
// pi/2, current scale (2, 2), initial scale (3, 3).
class PickableHolderTest : public PickableTest {
protected:
    // The holder's current scale of 2 and initial scale of 3 differ on purpose, so a result shows
    // which one was used: positions take the current scale, initial scales the initial one.
    void SetUp() override {
        PickableTest::SetUp();
        m_holder.onAddedToScene(m_root);
        m_holder.setLocalInitialPos(Vec3d(10.f, 20.f, 1.f));
        m_holder.setLocalInitialRot(HalfPi);
        m_holder.setLocalInitialScale(Vec2d(3.f, 3.f));
        m_holder.setScale(Vec2d(2.f, 2.f));
        m_holder.placeAt(Vec3d(10.f, 20.f, 1.f));
        m_holder.setAngle(HalfPi);
        m_sub = newSubScene(&m_holder);
        m_child.onAddedToScene(m_sub);
        m_child.setLocalInitialPos(Vec3d(1.f, 0.f, 0.5f));
        m_child.setLocalInitialRot(0.25f);
        m_child.setLocalInitialScale(Vec2d(1.f, 2.f));
    }
    // The embedded scene refers to this member. TearDown deletes the scenes before the members are
    // destroyed, so the holder outlives its scene.
    HolderActor m_holder;
    TestPickable m_child;
    Scene* m_sub = nullptr;
};

TEST_F(PickableHolderTest, WorldInitialPlacementGoesThroughTheHolder) {
    // (1, 0) scaled by 2, turned by pi/2, moved by (10, 20).
    expectNear(m_child.getWorldInitialPos(), Vec3d(10.f, 22.f, 1.5f));
    // Angles add up. The depth is only moved, 0.5 + 1 = 1.5, and not scaled, while the scale is
    // multiplied, (1, 2) by 3.
    EXPECT_NEAR(m_child.getWorldInitialRot(), HalfPi + 0.25f, 1e-6f);
    EXPECT_EQ(m_child.getWorldInitialScale(), Vec2d(3.f, 6.f));
    EXPECT_EQ(m_child.getWorldInitialZ(), 1.5f);

    // Flipped holder: the local x is negated before scaling and turning.
    m_holder.setFlipped(1);
    // (1, 0) becomes (-1, 0), then (-2, 0), turned (0, -2), and lands at (10, 18). The child's own
    // angle changes sign too.
    expectNear(m_child.getWorldInitialPos(), Vec3d(10.f, 18.f, 1.5f));
    EXPECT_NEAR(m_child.getWorldInitialRot(), HalfPi - 0.25f, 1e-6f);
}

TEST_F(PickableHolderTest, SettingWorldInitialPlacementInvertsTheHolderFrame) {
    // The unflipped case runs first, because nothing in the loop takes the flip away again.
    for (bool flipped : {false, true}) {
        if (flipped)
            m_holder.setFlipped(1);
        // Unflipped, the inverse runs (7, 25) - (10, 20) = (-3, 5), turned back (5, 3), halved
        // (2.5, 1.5). The depth is 4 - 1 = 3.
        m_child.setWorldInitialPos(Vec3d(7.f, 25.f, 4.f));
        expectNear(m_child.getWorldInitialPos(), Vec3d(7.f, 25.f, 4.f));
        EXPECT_NEAR(m_child.getLocalInitialZ(), 3.f, 1e-6f);
        // Divided by the holder's initial scale of 3: 6 / 3 = 2 and 1.5 / 3 = 0.5.
        m_child.setWorldInitialScale(Vec2d(6.f, 1.5f));
        EXPECT_EQ(m_child.getLocalInitialScale(), Vec2d(2.f, 0.5f));
        EXPECT_EQ(m_child.getWorldInitialScale(), Vec2d(6.f, 1.5f));
    }
    // The flip is undone so that the local angle is a plain difference, 2 - pi/2, about 0.429.
    m_holder.setFlipped(0);
    m_child.setWorldInitialRot(2.f);
    EXPECT_NEAR(m_child.getLocalInitialRot(), 2.f - HalfPi, 1e-6f);
    EXPECT_NEAR(m_child.getWorldInitialRot(), 2.f, 1e-6f);
}

TEST_F(PickableHolderTest, LocalCurrentPlacementRoundTrips) {
    m_child.setLocalPos(Vec3d(1.f, 2.f, 3.f));
    // (1, 2) * 2 = (2, 4), turned by pi/2 = (-4, 2), + (10, 20, 1).
    expectNear(m_child.getPos(), Vec3d(6.f, 22.f, 4.f));
    expectNear(m_child.getLocalPos(), Vec3d(1.f, 2.f, 3.f));
    m_child.setLocalAngle(0.5f);
    EXPECT_NEAR(m_child.getAngle(), HalfPi + 0.5f, 1e-6f);
    EXPECT_NEAR(m_child.getLocalAngle(), 0.5f, 1e-6f);
    // (1, 0) is scaled to (2, 0), turned to (0, 2) and moved to (10, 22).
    m_child.setLocal2DPos(Vec2d(1.f, 0.f));
    EXPECT_NEAR(m_child.getPos().x, 10.f, 1e-4f);
    EXPECT_NEAR(m_child.getPos().y, 22.f, 1e-4f);

    // Loading takes the current placement from the world initial one.
    m_child.onLoaded(Pickable::HotReload_None);
    expectNear(m_child.getPos(), m_child.getWorldInitialPos());
    // The current scale becomes (3, 6), the child's (1, 2) times the holder's initial 3.
    EXPECT_EQ(m_child.getScale(), m_child.getWorldInitialScale());
}

TEST_F(PickableHolderTest, NestedHoldersAddTheirDepths) {
    SubSceneActor inner;
    // The inner holder stands in the outer holder's scene, so the leaf reaches the world through
    // two holders and both depths count: 0.25 + 2 + 1 = 3.25.
    inner.onAddedToScene(m_sub);
    inner.setLocalInitialPos(Vec3d(0.f, 0.f, 2.f));
    Scene* deep = newSubScene(&inner);
    TestPickable leaf;
    leaf.onAddedToScene(deep);
    leaf.setLocalInitialPos(Vec3d(0.f, 0.f, 0.25f));
    EXPECT_EQ(leaf.getWorldInitialZ(), 0.25f + 2.f + 1.f);
    EXPECT_NEAR(leaf.getWorldInitialPos().z, 3.25f, 1e-6f);
}

TEST_F(PickableTest, MovesRelativeToCurrentOrInitialPlacement) {
    TestPickable p;
    p.setPos(Vec3d(2.f, 0.f, 1.f));
    // The last argument of these moves chooses the placement: 0 changes the current one, 1 the
    // initial one.
    p.offsetPosition(Vec3d(1.f, 1.f, 1.f), 0);
    EXPECT_EQ(p.getPos(), Vec3d(3.f, 1.f, 2.f));
    p.offsetPosition(Vec3d(1.f, 2.f, 3.f), 1);
    EXPECT_EQ(p.getLocalInitialPos(), Vec3d(1.f, 2.f, 3.f));

    const Vec3d pivot(2.f, 1.f, 0.f);
    p.rotate(HalfPi, 0, &pivot); // (3, 1) about (2, 1) -> (2, 2)
    expectNear(p.getPos(), Vec3d(2.f, 2.f, 2.f));
    EXPECT_NEAR(p.getAngle(), HalfPi, 1e-6f);
    // Without a pivot the object turns in place.
    p.rotate(0.5f, 1, nullptr);
    EXPECT_EQ(p.getLocalInitialRot(), 0.5f);

    // The amount is added and not multiplied: (1, 1) + (1, 2) = (2, 3).
    p.scale(Vec2d(1.f, 2.f), 0);
    EXPECT_EQ(p.getScale(), Vec2d(2.f, 3.f));
    // With 1 the sum starts from the current scale, (2, 3) + (1, 1) = (3, 4), not from the old
    // initial scale of (1, 1). Both scales end up at the result.
    p.scale(Vec2d(1.f, 1.f), 1);
    EXPECT_EQ(p.getLocalInitialScale(), Vec2d(3.f, 4.f));
    EXPECT_EQ(p.getScale(), Vec2d(3.f, 4.f));

    p.storeCurrentToInitial();
    EXPECT_EQ(p.getLocalInitialPos(), p.getPos());
    EXPECT_EQ(p.getLocalInitialRot(), p.getAngle());
}

TEST_F(PickableTest, PlacementMatrix) {
    TestPickable p;
    p.setPos(Vec3d(4.f, 5.f, 6.f));
    p.setAngle(HalfPi);
    // Filled with 9 beforehand, so an element that the call leaves unwritten fails the comparison,
    // even where 0 is expected.
    Matrix44 m;
    for (auto& row : m.m)
        for (f32& v : row)
            v = 9.f;
    p.computePlacementMatrix(m, 0);
    // The rows are the turned axes and the last row is the position, so points multiply as row
    // vectors: local (1, 0) points to (0, 1) and is then moved by (4, 5, 6).
    const f32 expected[4][4] = {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {4, 5, 6, 1}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m.m[r][c], expected[r][c], 1e-6f) << r << c;
}

TEST_F(PickableTest, ActivationForAFrame) {
    TestPickable p;
    p.onAddedToScene(m_root);
    p.setActiveForFrame(5);
    // The second call for the same frame must change nothing: one activation and one entry among
    // the scene's active objects.
    p.setActiveForFrame(5);
    EXPECT_EQ(p.getLastActiveFrame(), 5u);
    EXPECT_EQ(p.getLastResourceFrame(), 5u);
    EXPECT_EQ(p.becameActive, 1);
    EXPECT_TRUE(p.isActive());
    EXPECT_EQ(activeCount(m_root), 1u);

    // Not ready: a frieze loads its resources and waits.
    TestPickable frieze;
    frieze.setType(BaseObject::eFrise);
    frieze.onAddedToScene(m_root);
    frieze.readyAnswer = 0;
    // Objects start with this flag set, so it is cleared by hand to make the activation ask for
    // readiness.
    frieze.setFlag(Pickable::Flag_PhysicalReady, false);
    frieze.setActiveForFrame(6);
    EXPECT_EQ(frieze.resourceLoads, 1);
    EXPECT_EQ(frieze.becameActive, 0);
    // A data error skips the readiness test and may still become active.
    frieze.setDataError(String("broken"));
    // The frieze is now disabled, not ready and in error. The error alone lets it through, whereas
    // the disabled object below, which has none, stays inactive.
    frieze.disable();
    frieze.setActiveForFrame(7);
    EXPECT_EQ(frieze.becameActive, 1);
    EXPECT_EQ(activeCount(m_root), 2u);

    // Disabled without error: nothing.
    TestPickable off;
    off.onAddedToScene(m_root);
    off.disable();
    off.setActiveForFrame(8);
    EXPECT_EQ(off.becameActive, 0);
}

TEST_F(PickableTest, GroupForUpdateActivatesOncePerFrame) {
    TestPickable p;
    p.onAddedToScene(m_root);
    // The index picks the element of the array directly, so an array of four is the smallest that
    // fits 3.
    p.setObjectGroupIndex(3);
    ObjectGroup groups[4];
    Singletons::m_this.setFrameCount(40);
    EXPECT_EQ(p.addObjectInGroupForUpdate(groups, 1), 3);
    ASSERT_EQ(groups[3].getElements().size(), 1u);
    EXPECT_EQ(groups[3].getElements()[0], &p);
    EXPECT_EQ(p.becameActive, 1);
    EXPECT_EQ(p.resourceLoads, 1);
    EXPECT_EQ(p.getLastActiveFrame(), 40u);
    EXPECT_EQ(activeCount(m_root), 1u);
    // The frame check stops a second activation and resource load, but not the append, so the
    // group now lists the object twice.
    p.addObjectInGroupForUpdate(groups, 1); // same frame
    EXPECT_EQ(p.resourceLoads, 1);
    EXPECT_EQ(groups[3].getElements().size(), 2u);
    // Drawn in the world's draw group of its group index; an index beyond
    // the two draw groups draws nowhere.
    ObjectGroup* draw = World::getFrameLists().m_drawGroups;
    p.addObjectInGroupForDraw();
    EXPECT_EQ(draw[0].getElements().size() + draw[1].getElements().size(), 0u);
    p.setObjectGroupIndex(1);
    p.addObjectInGroupForDraw();
    EXPECT_EQ(draw[0].getElements().size(), 0u);
    ASSERT_EQ(draw[1].getElements().size(), 1u);
    EXPECT_EQ(draw[1].getElements()[0], &p);

    // Not physically ready: appended, not activated.
    TestPickable waiting;
    // Belongs to no scene and keeps the default group index 1, which still fits the array.
    waiting.readyAnswer = 0;
    waiting.addObjectInGroupForUpdate(groups, 1);
    EXPECT_EQ(waiting.becameActive, 0);
    EXPECT_EQ(waiting.getLastActiveFrame(), 0xFFFFFFFFu);
}

TEST_F(PickableTest, VisibilityAgainstTheWidenedBox) {
    TestPickable p;
    p.setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
    p.setPos(Vec3d(10.f, 0.f, 0.f));
    // No camera anywhere: the view is a point at the origin.
    EXPECT_FALSE(p.isVisible(nullptr));

    View* view = View::createView("main", 1, 0);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->createCamera());
    Camera* camera = view->getCamera();
    camera->startFrame();
    const Vec2d factor = camera->getDeltaXY();
    // With a factor of zero the widened box would equal the plain one, and the cases below would
    // prove nothing.
    ASSERT_GT(factor.x, 0.f);
    ASSERT_GT(factor.y, 0.f);
    // At depth 10 the box [9, 11] x [-1, 1] widens by 10 times the factor.
    const f32 right = 11.f + 10.f * factor.x;
    const f32 top = 1.f + 10.f * factor.y;
    struct Case {
        Vec3d camera;
        bool visible;
    };
    // The edge itself counts as visible, and half a unit past it does not. The widening grows with
    // the distance in depth between camera and object, so at equal depth 11.5 lies outside the
    // plain edge at 11.
    const Case cases[] = {
        {Vec3d(10.f, 0.f, 10.f), true},
        {Vec3d(right, 0.f, 10.f), true},
        {Vec3d(right + 0.5f, 0.f, 10.f), false},
        {Vec3d(10.f, top, 10.f), true},
        {Vec3d(10.f, -top - 0.5f, 10.f), false},
        {Vec3d(11.5f, 0.f, 0.f), false}, // no widening at the object's own depth
    };
    for (const Case& c : cases) {
        camera->forcePosition(c.camera);
        // Without a camera given, the main view's camera answers.
        EXPECT_EQ(p.isVisible(nullptr), c.visible) << c.camera.x << " " << c.camera.y;
        EXPECT_EQ(p.isVisible(camera), c.visible) << c.camera.x << " " << c.camera.y;
    }
    // A camera given wins over the main view's.
    Camera other;
    other.startFrame();
    other.forcePosition(Vec3d(10.f, 0.f, 10.f));
    // The main camera is moved far away, so the two calls below must give different answers.
    camera->forcePosition(Vec3d(100.f, 0.f, 10.f));
    EXPECT_TRUE(p.isVisible(&other));
    EXPECT_FALSE(p.isVisible(nullptr));
    // The widening is for the test only; the object's own box keeps its size.
    EXPECT_EQ(p.getAABB().m_min, Vec2d(9.f, -1.f));
    // The flag overrides the box test, since the main camera is still out of reach.
    p.setFlag(Pickable::Flag_AlwaysVisible, true);
    EXPECT_TRUE(p.isVisible(nullptr));
}

TEST_F(PickableTest, NewUserFriendlyNames) {
    TestPickable p;
    p.setUserFriendly(String8("crate@1234"));
    // An empty argument means that the object's own name is the base. Its part before the '@' is
    // kept and the old suffix replaced.
    p.generateNewUserFriendly(String8());
    const std::string first = p.getUserFriendly().cStr();
    ASSERT_EQ(first.rfind("crate@", 0), 0u) << first;
    // The search starts at index 6, just past "crate@", so a second '@' would show that the old
    // suffix was kept.
    EXPECT_EQ(first.find('@', 6), std::string::npos);
    // A given base is cut at its '@' in the same way, so the x does not survive.
    p.generateNewUserFriendly(String8("barrel@x"));
    const std::string second = p.getUserFriendly().cStr();
    EXPECT_EQ(second.rfind("barrel@", 0), 0u) << second;
    // The counter makes every name new.
    p.generateNewUserFriendly(String8("barrel"));
    EXPECT_NE(std::string(p.getUserFriendly().cStr()), second);
}

TEST_F(PickableTest, HotReloadReadsTheRecordAndRestoresTheState) {
    TestPickable p;
    p.onAddedToScene(m_root);
    p.setLocalInitialPos(Vec3d(3.f, 4.f, 5.f));
    p.setLocalInitialRot(0.5f);
    // Holds the object's own record. The object is then changed in ways the reload must undo (the
    // initial position and the error) or keep (its activity and its bar from the cells).
    ArchiveMemory archive;
    {
        CSerializerObjectBinary s(&archive);
        p.Serialize(&s, ESerializeFlag_DataWrite);
    }
    p.setLocalInitialPos(Vec3d(0.f, 0.f, 0.f));
    p.setDataError(String("x"));
    // Called directly, to make the object active without going through a frame.
    p.onBecomeActive();
    p.setAllowedCell(0);
    p.hotReloadFromMem(&archive);
    EXPECT_FALSE(p.hasDataError());
    EXPECT_EQ(p.getLocalInitialPos(), Vec3d(3.f, 4.f, 5.f));
    EXPECT_EQ(p.getPos(), Vec3d(3.f, 4.f, 5.f)); // onLoaded placed it
    EXPECT_EQ(p.getAngle(), 0.5f);
    EXPECT_TRUE(p.isActive());
    EXPECT_EQ(p.isEnabled(), 1);
    // The switch keeps its value from before the reload and does not return to the default of 1.
    EXPECT_EQ(p.isAllowedInCells(), 0);
}

TEST_F(PickableTest, ResourcesWithoutAGroup) {
    TestPickable p;
    Singletons::m_this.setFrameCount(77);
    // With no resource group there is nothing to wait for, yet the object still counts as loaded
    // and the frame is noted.
    p.loadResources();
    EXPECT_EQ(p.areResourcesLoaded(), 1);
    EXPECT_EQ(p.getLastResourceFrame(), 77u);
    EXPECT_EQ(p.getResourceGroup_Slow(), nullptr);
    p.unloadResources();
    EXPECT_EQ(p.areResourcesLoaded(), 0);
    // An object starts out physically ready. Unloading clears that together with the loaded state.
    EXPECT_FALSE(p.isPhysicalReady());
}

} // namespace

namespace {

// The sink is a plain function that carries no data of its own, so it collects here. The test
// clears the list before use.
std::vector<std::string> s_sunkErrors;

// Joins the object's name and the error text, narrowed to 8 bits so that it can be compared as a
// std::string.
void sinkDataError(const Pickable& object, const String& text) {
    s_sunkErrors.push_back(std::string(object.getUserFriendly().cStr()) + ": " + String8(text.cStr()).cStr());
}

TEST_F(PickableTest, DataErrorsReachTheSinkWithTheirText) {
    s_sunkErrors.clear();
    TestPickable p;
    p.setUserFriendly(String8("lamp_01"));
    // Without a sink the error is still recorded on the object, and it is not sent later when a
    // sink is set.
    p.setDataError(String("no sink yet"));
    EXPECT_TRUE(p.hasDataError());
    Pickable::setDataErrorSink(&sinkDataError);
    p.setDataError(String("Missing file: lamp.act"));
    // The sink is shared by all objects, so it is removed again; otherwise errors from later tests
    // would land in this list.
    Pickable::setDataErrorSink(nullptr);
    p.setDataError(String("sink gone"));
    EXPECT_EQ(s_sunkErrors, std::vector<std::string>{"lamp_01: Missing file: lamp.act"});
}

} // namespace
