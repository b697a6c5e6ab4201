#include "engine/actors/ActorBind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ActorTestSupport.h"
#include "core/archive/ArchiveMemory.h"
#include "core/id/IdServer.h"
#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/managers/SceneManager.h"
#include "engine/scene/BaseObjectFactory.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/world/World.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using namespace ZOK;

constexpr f32 HalfPi = 1.5707963705062866f;
constexpr f32 Tol = 1e-5f;

// Stand-in for the animated-light component: a skeleton of named bones
// whose evaluated ends are set by the test.
class StandInBones : public ActorComponent, public ActorBindBoneSource {
    ZOK_DECLARE_CLASS_CRC(StandInBones, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(StandInBones, MemoryId::mId_ConfigTemplate)

public:
    struct Bone {
        StringID name;
        Vec2d origin;
        Vec2d end;
    };
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }

    bool isLoaded() const override { return loaded; }
    bool hasCurrentAnimation() const override { return animated; }
    u32 getSkeletonBoneCount() const override { return animated ? u32(bones.size()) : 0u; }
    bool getSkeletonBoneName(u32 index, StringID& name) const override {
        if (!animated || index >= bones.size())
            return false;
        name = bones[index].name;
        return true;
    }
    // Gives the first bone of that name, or -1 when the name is unknown or the component is not
    // loaded.
    i32 getBoneIndex(const StringID& name) const override {
        if (!loaded)
            return -1;
        for (u32 i = 0; i < bones.size(); ++i)
            if (bones[i].name == name)
                return i32(i);
        return -1;
    }
    // An index past the end still succeeds and gives a bone from (0, 0) to (1, 0), so a caller
    // that skips the range check gets a wrong placement here and not a failure.
    bool getBone(u32 index, Vec2d& origin, Vec2d& end) const override {
        if (!loaded)
            return false;
        const Bone fallback{StringID(), Vec2d(0.f, 0.f), Vec2d(1.f, 0.f)};
        const Bone& b = index < bones.size() ? bones[index] : fallback;
        origin = b.origin;
        end = b.end;
        return true;
    }

    std::vector<Bone> bones;
    bool loaded = true;
    bool animated = true;
};

// The downcast is valid because the lookup is installed for components of the StandInBones class
// id. It also moves the pointer to the ActorBindBoneSource base, which a plain reinterpretation
// would not do.
const ActorBindBoneSource* bonesOf(const ActorComponent* c) { return static_cast<const StandInBones*>(c); }

// Installs the stand-in as the component that bone binds ask.
struct BonesInstalled {
    // The lookup is static and outlives a test, so it is removed again on leaving the scope.
    BonesInstalled() { ActorBindHandler::setBoneSourceLookup(StandInBones::GetClassCRCStatic(), &bonesOf); }
    ~BonesInstalled() { ActorBindHandler::setBoneSourceLookup(0, nullptr); }
};

// Depth follows setPos only once an actor has its template; these actors
// take it at once.
class DeepActor : public Actor {
public:
    void setDepth(f32 z) override {
        m_pos.z = z;
        setModified();
    }
};

void expectNear(const Vec3d& got, const Vec3d& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, Tol) << what;
    EXPECT_NEAR(got.y, want.y, Tol) << what;
    EXPECT_NEAR(got.z, want.z, Tol) << what;
}

// Most significant byte first: 2 becomes 00 00 00 02.
void putU32(std::vector<u8>& out, u32 v) {
    for (int i = 3; i >= 0; --i)
        out.push_back(u8(v >> (8 * i)));
}
void putF32(std::vector<u8>& out, f32 f) {
    u32 v;
    std::memcpy(&v, &f, 4);
    putU32(out, v);
}
// A length word and the characters, with no terminator: boss takes 4 + 4 = 8 bytes.
void putText(std::vector<u8>& out, const std::string& s) {
    putU32(out, u32(s.size()));
    for (char c : s)
        out.push_back(u8(c));
}

// Serializes into a memory archive and returns a copy of its bytes. The flags select the pass and
// with it the groups of fields that are written.
template <class T>
std::vector<u8> write(T& object, ESerializeFlags flags) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, flags);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}
// True when the read succeeded and used up the bytes, so a record that is longer than the reader
// expects fails as well as a short one.
template <class T>
bool read(T& object, const std::vector<u8>& bytes, ESerializeFlags flags) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, flags);
    return !s.hasFailed() && archive.getBytesLeft() == 0;
}

// The bind record of a scene file, by hand: parent path, initial offset,
// initial angle, type, type data, then use parent flip, use parent scale,
// destroy with parent.
TEST(ActorBindRecord, HandWrittenBytesAndTheirPasses) {
    std::vector<u8> bytes;
    putText(bytes, "..|boss");
    putF32(bytes, 1.f);
    putF32(bytes, -2.f);
    putF32(bytes, 0.5f);
    putF32(bytes, 0.25f);
    // The type word 2 stands for BoneName, and the next word is then the id of the bone's name.
    putU32(bytes, 2);
    putU32(bytes, 0xABCD1234u);
    putU32(bytes, 1); // use parent flip
    putU32(bytes, 0); // use parent scale
    putU32(bytes, 1); // destroy with parent
    // 4 + 7 for the path, 12 for the offset, 4 each for angle, type and type data, and 12 for
    // three flag words: 47 bytes.
    ASSERT_EQ(bytes.size(), 4u + 7u + 12u + 4u + 4u + 4u + 12u);

    ActorBind bind;
    ASSERT_TRUE(read(bind, bytes, ESerializeFlag_DataRead));
    std::string path;
    bind.m_parentPath.toString(path);
    EXPECT_EQ(path, "..|boss");
    EXPECT_EQ(bind.m_initialPosOffset, Vec3d(1.f, -2.f, 0.5f));
    EXPECT_EQ(bind.m_initialAngleOffset, 0.25f);
    EXPECT_EQ(bind.m_type, ActorBind::BoneName);
    EXPECT_EQ(bind.m_typeData, 0xABCD1234u);
    EXPECT_EQ(bind.m_useParentFlip, 1);
    EXPECT_EQ(bind.m_useParentScale, 0);
    EXPECT_EQ(bind.m_destroyWithParent, 1);
    // A data read starts the current offset and angle from the initial ones.
    EXPECT_EQ(bind.m_posOffset, Vec3d(1.f, -2.f, 0.5f));
    EXPECT_EQ(bind.m_angleOffset, 0.25f);
    EXPECT_EQ(bind.m_temporary, 0);
    EXPECT_FALSE(bind.m_parent.isValid());
    EXPECT_EQ(write(bind, ESerializeFlag_DataWrite), bytes);

    // A state pass holds both groups, an edit pass the flags only, a
    // checkpoint pass nothing.
    EXPECT_EQ(write(bind, ESerializeFlag_StateWrite), bytes);
    EXPECT_EQ(write(bind, ESerializeFlag_EditWrite), std::vector<u8>(bytes.end() - 12, bytes.end()));
    EXPECT_TRUE(write(bind, ESerializeFlag_CheckpointWrite).empty());
    // Truncated: the read fails.
    ActorBind cut;
    // One byte short, so the last flag word cannot be read.
    EXPECT_FALSE(read(cut, std::vector<u8>(bytes.begin(), bytes.end() - 1), ESerializeFlag_DataRead));
}

class ActorBindTest : public ::testing::Test {
protected:
    void SetUp() override { m_ids.reset(new IdServer()); }
    void TearDown() override {
        Pickable::registerAllModifiedInWorldCells();
        m_ids.reset();
    }

    // Makes a bind as a data read would leave it, with the current offset equal to the initial
    // one. Its path names no object these tests can find, so the parent is set by addChild(). The
    // caller passes the bind on with setParentBind(), after which the actor owns it; a bind not
    // passed on must be deleted.
    static ActorBind* bindAt(Vec3d offset, int useFlip = 0) {
        ActorBind* bind = ActorBind::CreateNewObjectStatic();
        bind->m_parentPath.setIdText(String8("parent"));
        bind->m_initialPosOffset = offset;
        bind->m_posOffset = offset;
        bind->m_useParentFlip = useFlip;
        return bind;
    }

    std::unique_ptr<IdServer> m_ids;
};

TEST_F(ActorBindTest, ActorRecordCarriesTheBindBehindAPresenceWord) {
    Actor source;
    const std::vector<u8> without = write(source, ESerializeFlag_DataWrite);
    source.setParentBind(bindAt(Vec3d(1.f, 2.f, 3.f)));
    const std::vector<u8> with = write(source, ESerializeFlag_DataWrite);
    // Presence 1, then the bind record, in place of the presence 0.
    const std::vector<u8> bindBytes = write(*source.getParentBind(), ESerializeFlag_DataWrite);
    ASSERT_EQ(with.size(), without.size() + bindBytes.size());

    Actor back;
    ASSERT_TRUE(read(back, with, ESerializeFlag_DataRead));
    ASSERT_NE(back.getParentBind(), nullptr);
    EXPECT_EQ(back.getParentBind()->m_initialPosOffset, Vec3d(1.f, 2.f, 3.f));
    EXPECT_EQ(write(back, ESerializeFlag_DataWrite), with);
    // Reading a record without a bind destroys the actor's.
    ASSERT_TRUE(read(back, without, ESerializeFlag_DataRead));
    EXPECT_EQ(back.getParentBind(), nullptr);

    // A temporary bind is dropped, never written.
    source.getParentBind()->m_temporary = 1;
    EXPECT_EQ(write(source, ESerializeFlag_DataWrite), without);
    EXPECT_EQ(source.getParentBind(), nullptr);
}

TEST_F(ActorBindTest, BindingLookupByHandle) {
    Actor* actor = Actor::CreateNewObjectStatic();
    const ObjectRef ref = actor->getRef();
    // The binding can be found from a handle alone. After the delete the same handle resolves to
    // nothing, so holders of an old handle get null and not a dangling pointer.
    EXPECT_EQ(ObjBinding::getBindingFromObj(ref), actor->getBinding());
    EXPECT_EQ(actor->getBinding()->getOwner(), actor);
    EXPECT_EQ(actor->getBindHandler().getOwner(), actor);
    EXPECT_EQ(ObjBinding::getBindingFromObj(ObjectRef()), nullptr);
    delete actor;
    EXPECT_EQ(ObjBinding::getBindingFromObj(ref), nullptr) << "stale handle";
}

TEST_F(ActorBindTest, ObjBindingRemovalsWaitForTheFlush) {
    Actor parent, child, front;
    // Group 0 children go to the front of the list, so `front` overtakes `child` although it is
    // bound second.
    front.setObjectGroupIndex(0);
    ObjBinding& p = *parent.getBinding();
    p.bindChild(child.getRef());
    p.bindChild(front.getRef());
    ASSERT_EQ(p.getChildCount(), 2u);
    EXPECT_EQ(p.getChildren()[0], front.getRef()) << "object group 0 in front";
    EXPECT_EQ(child.getBinding()->getParent(), parent.getRef());
    EXPECT_TRUE(p.isDescendant(child.getRef()));
    EXPECT_TRUE(child.getBinding()->isAncestor(parent.getRef()));

    // Removed twice before the flush: the second finds nothing.
    child.getBinding()->unbindFromParent();
    child.getBinding()->unbindFromParent();
    // unbindFromParent() just queues the removal with the parent. Both sides keep their link until
    // removePending(), so a loop over the children is not disturbed by a child that leaves.
    EXPECT_EQ(child.getBinding()->getParent(), parent.getRef()) << "cleared by the parent's flush";
    EXPECT_EQ(p.getChildCount(), 2u);
    p.removePending();
    ASSERT_EQ(p.getChildCount(), 1u);
    EXPECT_EQ(p.getChildren()[0], front.getRef());
    EXPECT_FALSE(child.getBinding()->hasParent());
    EXPECT_TRUE(p.getPendingRemovals().empty());

    // Binding again cancels a pending removal.
    front.getBinding()->unbindFromParent();
    p.bindChild(front.getRef());
    p.removePending();
    // Without the cancel, the flush would drop the child that was just bound again.
    EXPECT_EQ(p.getChildCount(), 1u);
    EXPECT_EQ(front.getBinding()->getParent(), parent.getRef());

    p.clear();
    EXPECT_EQ(p.getChildCount(), 0u);
    EXPECT_FALSE(front.getBinding()->hasParent());
}

TEST_F(ActorBindTest, BindingItsOwnParentLeavesItFirst) {
    Actor a, b;
    b.getBinding()->bindChild(a.getRef()); // a under b
    // Without a step in between, a and b would each be the other's parent, and a walk up the chain
    // would not end. So bindChild() first takes a out of b; that removal too waits for b's flush.
    a.getBinding()->bindChild(b.getRef()); // now b under a
    EXPECT_EQ(b.getBinding()->getParent(), a.getRef());
    b.getBinding()->removePending();
    EXPECT_FALSE(a.getBinding()->hasParent());
    EXPECT_EQ(b.getBinding()->getChildCount(), 0u);
    ASSERT_EQ(a.getBinding()->getChildCount(), 1u);
    EXPECT_EQ(a.getBinding()->getChildren()[0], b.getRef());
}

TEST_F(ActorBindTest, HandlerPlacesChildrenInTheParentsFrame) {
    struct Case {
        int flipped;
        Vec2d expected;
    };
    // The offset (1, 0) is scaled by 2 to (2, 0) and turned by pi/2 to (0, 2), which added to (10,
    // 5) gives (10, 7). With the flip, x is mirrored before the turn: (-2, 0) becomes (0, -2) and
    // the child lands at (10, 3).
    for (const Case& c : {Case{0, Vec2d(10.f, 7.f)}, Case{1, Vec2d(10.f, 3.f)}}) {
        Actor parent, child;
        parent.setPos(Vec3d(10.f, 5.f, 0.f));
        parent.setAngle(HalfPi);
        parent.setScale(Vec2d(2.f, 2.f));
        parent.setFlipped(c.flipped);
        child.setParentBind(bindAt(Vec3d(1.f, 0.f, 0.f), 1));
        EXPECT_FALSE(child.getParentBind()->getParent().isValid()) << "no scene lookup: unresolved";

        // Sets the resolved parent, links the two bindings, passes on the flip and places the
        // child, whose initial world placement becomes the same.
        parent.getBindHandler().addChild(&child);
        EXPECT_EQ(child.getParentBind()->getParent(), parent.getRef());
        EXPECT_EQ(child.isFlipped(), c.flipped) << "flip passed on";
        EXPECT_NEAR(child.getPos().x, c.expected.x, 1e-5f);
        EXPECT_NEAR(child.getPos().y, c.expected.y, 1e-5f);
        EXPECT_NEAR(child.getAngle(), HalfPi, 1e-6f);
        EXPECT_NEAR(child.getWorldInitialPos().y, c.expected.y, 1e-5f);
        EXPECT_EQ(child.getBinding()->getParent(), parent.getRef());
        ASSERT_EQ(parent.getBindHandler().getChildCount(), 1u);

        // Local coordinates invert the placement.
        Vec3d local;
        f32 angle = 0.f;
        // The inverse takes the world placement back through move, turn, flip and scale to the
        // offset (1, 0) and angle 0.
        ASSERT_TRUE(parent.getBindHandler().computeLocalCoordinates(*child.getParentBind(), child.getPos(),
                                                                    child.getAngle(), local, angle));
        EXPECT_NEAR(local.x, 1.f, 1e-5f);
        EXPECT_NEAR(local.y, 0.f, 1e-5f);
        EXPECT_NEAR(angle, 0.f, 1e-6f);

        // The handler forgets the child at once and clears the bind's parent, while the ObjBinding
        // link stays until the flush.
        parent.getBindHandler().removeChild(&child);
        EXPECT_EQ(parent.getBindHandler().getChildCount(), 0u);
        EXPECT_FALSE(child.getParentBind()->getParent().isValid());
        parent.getBinding()->removePending();
        EXPECT_FALSE(child.getBinding()->hasParent());
    }
}

TEST_F(ActorBindTest, BoneBindsWaitForAFrame) {
    Actor parent, child;
    parent.setPos(Vec3d(3.f, 4.f, 0.f));
    ActorBind* bind = bindAt(Vec3d(1.f, 0.f, 0.f));
    // Nothing on this parent supplies bones, so the bind has no frame yet. The child is left at
    // (-7, -7) and is not put at a false origin.
    bind->m_type = ActorBind::BoneIndex;
    child.setParentBind(bind);
    child.setPos(Vec3d(-7.f, -7.f, 0.f));
    parent.getBindHandler().addChild(&child);
    EXPECT_EQ(child.getPos(), Vec3d(-7.f, -7.f, 0.f)) << "not placed";
    Vec3d origin;
    // Starts at 1 to show that a failed getTransform() resets its outputs to zero.
    f32 angle = 1.f;
    EXPECT_FALSE(parent.getBindHandler().getTransform(*bind, origin, angle));
    EXPECT_EQ(origin, Vec3d());
    EXPECT_EQ(angle, 0.f);
}

TEST_F(ActorBindTest, ClearBindsAndDataErrorsReleaseChildren) {
    Actor parent;
    // On the heap because the test deletes it while it is bound.
    Actor* child = Actor::CreateNewObjectStatic();
    Actor other;
    child->setParentBind(bindAt(Vec3d()));
    other.setParentBind(bindAt(Vec3d()));
    parent.getBindHandler().addChild(child);
    parent.getBindHandler().addChild(&other);
    ASSERT_EQ(parent.getBindHandler().getChildCount(), 2u);

    // A destroyed child leaves its parent's binding.
    delete child;
    parent.getBinding()->removePending();
    EXPECT_EQ(parent.getBinding()->getChildCount(), 1u);

    // The handler still lists the stale handle; clearing skips it.
    parent.clearBinds(1);
    EXPECT_EQ(parent.getBindHandler().getChildCount(), 0u);
    // clearBinds() ends the relation but leaves the child its bind object, so the same child can
    // be added again below.
    EXPECT_FALSE(other.getParentBind()->getParent().isValid());

    parent.getBindHandler().addChild(&other);
    parent.setDataError(String("bad"));
    // A data error on the parent lets the children go without a flush from outside.
    EXPECT_EQ(parent.getBinding()->getChildCount(), 0u);
    EXPECT_FALSE(other.getBinding()->hasParent());

    // The child side: unbind with destruction of the bind.
    other.unbindFromParent(1);
    // With 1 the bind object is destroyed too, and getParentBind() gives null from here on.
    EXPECT_EQ(other.getParentBind(), nullptr);
    EXPECT_EQ(parent.getBindHandler().getChildCount(), 0u);
}

// --- bind frames -------------------------------------------------------------------

TEST_F(ActorBindTest, PlacementInTheParentsFrameAndTheBonesFrames) {
    // Covers the forward and the inverse placement and then the binding itself for the same
    // numbers. A bone frame starts at the bone's origin and points along the bone; it takes scale,
    // flip and depth from the parent, but not its position or angle, since bone ends are world
    // coordinates.
    BonesInstalled installed;
    const StringID arm("arm");
    struct Case {
        const char* name;
        ActorBind::Type type;
        Vec3d parentPos;
        f32 parentAngle; // ignored by bone frames
        Vec2d scale;
        int flipped;
        int useFlip;
        Vec2d boneOrigin, boneEnd;
        Vec3d local;
        f32 localAngle;
        Vec3d world;
        f32 worldAngle;
        Vec3d localBack; // computeLocalCoordinates of world, worldAngle
        f32 localAngleBack;
    };
    const Vec2d none(0.f, 0.f);
    // In the Root row with depth, (1, 1) times (2, 3) plus (1, 2) gives (3, 5), and z is added
    // unscaled: 3 + 0.5 = 3.5. For the bone pointing up, (1, 0.5) times 2 is (2, 1), turned by
    // pi/2 (-1, 2). Flipped, it is (2, -1), turned (1, 2). The way back turns that to (2, -1),
    // divides by 2 to (1, -0.5) and mirrors x to (-1, -0.5).
    const Case cases[] = {
        {"origin", ActorBind::Root, Vec3d(10.f, 5.f, 0.f), HalfPi, Vec2d(2.f, 2.f), 0, 0, none, none,
         Vec3d(1.f, 0.f, 0.f), 0.f, Vec3d(10.f, 7.f, 0.f), HalfPi, Vec3d(1.f, 0.f, 0.f), 0.f},
        {"origin, flipped", ActorBind::Root, Vec3d(10.f, 5.f, 0.f), HalfPi, Vec2d(2.f, 2.f), 1, 1, none, none,
         Vec3d(1.f, 0.f, 0.f), 0.f, Vec3d(10.f, 3.f, 0.f), HalfPi, Vec3d(1.f, 0.f, 0.f), 0.f},
        {"origin, flip not followed", ActorBind::Root, Vec3d(10.f, 5.f, 0.f), HalfPi, Vec2d(2.f, 2.f), 1, 0, none, none,
         Vec3d(1.f, 0.f, 0.f), 0.f, Vec3d(10.f, 7.f, 0.f), HalfPi, Vec3d(1.f, 0.f, 0.f), 0.f},
        {"origin, scale and depth", ActorBind::Root, Vec3d(1.f, 2.f, 3.f), 0.f, Vec2d(2.f, 3.f), 0, 0, none, none,
         Vec3d(1.f, 1.f, 0.5f), 0.25f, Vec3d(3.f, 5.f, 3.5f), 0.25f, Vec3d(1.f, 1.f, 0.5f), 0.25f},
        {"bone up", ActorBind::BoneName, Vec3d(3.f, 4.f, 7.f), 0.3f, Vec2d(2.f, 2.f), 0, 0, Vec2d(0.f, 0.f),
         Vec2d(0.f, 1.f), Vec3d(1.f, 0.f, 0.f), 0.f, Vec3d(0.f, 2.f, 7.f), HalfPi, Vec3d(1.f, 0.f, 0.f), 0.f},
        {"bone up, offset", ActorBind::BoneName, Vec3d(3.f, 4.f, 7.f), 0.3f, Vec2d(2.f, 2.f), 0, 0, Vec2d(0.f, 0.f),
         Vec2d(0.f, 1.f), Vec3d(1.f, 0.5f, 0.f), 0.25f, Vec3d(-1.f, 2.f, 7.f), HalfPi + 0.25f, Vec3d(1.f, 0.5f, 0.f),
         0.25f},
        // Flipped: (x, -y) in the bone frame and pi - angle; the local
        // transform only mirrors x back, so it does not invert this.
        {"bone up, flipped", ActorBind::BoneName, Vec3d(3.f, 4.f, 7.f), 0.3f, Vec2d(2.f, 2.f), 1, 1, Vec2d(0.f, 0.f),
         Vec2d(0.f, 1.f), Vec3d(1.f, 0.5f, 0.f), 0.25f, Vec3d(1.f, 2.f, 7.f), HalfPi + MTH_PI - 0.25f,
         Vec3d(-1.f, -0.5f, 0.f), MTH_PI - 0.25f},
        {"bone backwards", ActorBind::BoneName, Vec3d(0.f, 0.f, 7.f), 0.f, Vec2d(1.f, 1.f), 0, 0, Vec2d(1.f, 1.f),
         Vec2d(-1.f, 1.f), Vec3d(1.f, 0.f, 0.f), 0.f, Vec3d(0.f, 1.f, 7.f), -MTH_PI, Vec3d(1.f, 0.f, 0.f), 0.f},
        {"bone down", ActorBind::BoneName, Vec3d(0.f, 0.f, 7.f), 0.f, Vec2d(1.f, 1.f), 0, 0, Vec2d(0.f, 0.f),
         Vec2d(0.f, -2.f), Vec3d(1.f, 0.f, 0.f), 0.f, Vec3d(0.f, -1.f, 7.f), -HalfPi, Vec3d(1.f, 0.f, 0.f), 0.f},
        {"bone of no length", ActorBind::BoneName, Vec3d(0.f, 0.f, 7.f), 0.f, Vec2d(1.f, 1.f), 0, 0, Vec2d(2.f, 2.f),
         Vec2d(2.f, 2.f), Vec3d(1.f, 0.f, 0.f), 0.f, Vec3d(2.f, 1.f, 7.f), -HalfPi, Vec3d(1.f, 0.f, 0.f), 0.f},
        {"bone at 45 degrees", ActorBind::BoneName, Vec3d(0.f, 0.f, 7.f), 0.f, Vec2d(1.f, 1.f), 0, 0, Vec2d(0.f, 0.f),
         Vec2d(3.f, 3.f), Vec3d(std::sqrt(2.f), 0.f, 0.f), 0.f, Vec3d(1.f, 1.f, 7.f), 0.25f * MTH_PI,
         Vec3d(std::sqrt(2.f), 0.f, 0.f), 0.f},
    };
    // Bone length does not scale the offset: on the bone from (0, 0) to (0, -2) the offset (1, 0)
    // lands at (0, -1), one unit along it. A bone whose ends coincide has no direction and is
    // taken as pointing down, so from (2, 2) the same offset gives (2, 1).
    for (const Case& c : cases) {
        DeepActor parent, child;
        parent.setPos(c.parentPos);
        parent.setAngle(c.parentAngle);
        parent.setScale(c.scale);
        parent.setFlipped(c.flipped);
        if (c.type == ActorBind::BoneName) {
            StandInBones* bones = StandInBones::CreateNewObjectStatic();
            // A first bone far away at (50, 50): a lookup that ignored the name would miss the
            // expected place by a wide margin.
            bones->bones.push_back({StringID("spine"), Vec2d(50.f, 50.f), Vec2d(60.f, 50.f)});
            bones->bones.push_back({arm, c.boneOrigin, c.boneEnd});
            parent.addComponent(bones);
        }
        ActorBind* bind = bindAt(c.local, c.useFlip);
        bind->m_type = c.type;
        // BoneName binds carry the id of the bone's name; for Root binds the word is set to 0.
        bind->m_typeData = c.type == ActorBind::BoneName ? arm.getId() : 0u;
        bind->m_angleOffset = c.localAngle;
        const ActorBindHandler& handler = parent.getBindHandler();

        Vec3d world;
        f32 worldAngle = 0.f;
        ASSERT_TRUE(handler.computeWorldCoordinates(*bind, c.local, c.localAngle, world, worldAngle)) << c.name;
        expectNear(world, c.world, c.name);
        EXPECT_NEAR(worldAngle, c.worldAngle, Tol) << c.name;

        Vec3d back;
        f32 backAngle = 0.f;
        ASSERT_TRUE(handler.computeLocalCoordinates(*bind, world, worldAngle, back, backAngle)) << c.name;
        expectNear(back, c.localBack, c.name);
        EXPECT_NEAR(backAngle, c.localAngleBack, Tol) << c.name;

        // Binding places the child there and takes that as its initial placement.
        child.setParentBind(bind);
        parent.getBindHandler().addChild(&child);
        expectNear(child.getPos(), c.world, c.name);
        EXPECT_NEAR(child.getAngle(), c.worldAngle, Tol) << c.name;
        expectNear(child.getWorldInitialPos(), c.world, c.name);
        // Without m_useParentFlip the child keeps its own flip of 0, even under a flipped parent.
        EXPECT_EQ(child.isFlipped(), c.useFlip ? c.flipped : 0) << c.name;
        child.unbindFromParent(1);
    }
}

TEST_F(ActorBindTest, NoFrameWithoutAnAvailableBone) {
    BonesInstalled installed;
    struct Case {
        const char* name;
        ActorBind::Type type;
        bool withBones, loaded, animated, knownName, lookup;
    };
    // One condition is off per row and the others hold, so a failure points at the check that is
    // missing. Type 7 is no known bind type.
    const Case cases[] = {
        {"no animated-light component", ActorBind::BoneName, false, true, true, true, true},
        {"no lookup installed", ActorBind::BoneName, true, true, true, true, false},
        {"not loaded", ActorBind::BoneName, true, false, true, true, true},
        {"no current animation", ActorBind::BoneName, true, true, false, true, true},
        {"unknown bone", ActorBind::BoneName, true, true, true, false, true},
        {"bone index not converted", ActorBind::BoneIndex, true, true, true, true, true},
        {"unknown type", ActorBind::Type(7), true, true, true, true, true},
    };
    for (const Case& c : cases) {
        Actor parent, child;
        parent.setPos(Vec3d(3.f, 4.f, 0.f));
        if (c.withBones) {
            StandInBones* bones = StandInBones::CreateNewObjectStatic();
            bones->bones.push_back({StringID("arm"), Vec2d(0.f, 0.f), Vec2d(0.f, 1.f)});
            bones->loaded = c.loaded;
            bones->animated = c.animated;
            parent.addComponent(bones);
        }
        // Installs the class id with no function, which must count as no bone source.
        if (!c.lookup)
            ActorBindHandler::setBoneSourceLookup(StandInBones::GetClassCRCStatic(), nullptr);
        ActorBind* bind = bindAt(Vec3d(1.f, 0.f, 0.f));
        bind->m_type = c.type;
        // No bone is called leg, which gives the unknown-bone row an id that is not in the
        // skeleton.
        bind->m_typeData = c.type == ActorBind::BoneIndex ? 0u : StringID(c.knownName ? "arm" : "leg").getId();
        const ActorBindHandler& handler = parent.getBindHandler();

        // Nonzero start values, so the zeros below must have been written by the failed call.
        Vec3d origin(9.f, 9.f, 9.f);
        f32 angle = 1.f;
        EXPECT_FALSE(handler.getTransform(*bind, origin, angle)) << c.name;
        EXPECT_EQ(origin, Vec3d()) << c.name;
        EXPECT_EQ(angle, 0.f) << c.name;
        Vec3d out;
        f32 outAngle = 0.f;
        EXPECT_FALSE(handler.computeWorldCoordinates(*bind, Vec3d(1.f, 0.f, 0.f), 0.f, out, outAngle)) << c.name;
        EXPECT_FALSE(handler.computeLocalCoordinates(*bind, Vec3d(1.f, 0.f, 0.f), 0.f, out, outAngle)) << c.name;

        child.setPos(Vec3d(-7.f, -7.f, 0.f));
        child.setParentBind(bind);
        parent.getBindHandler().addChild(&child);
        EXPECT_EQ(child.getPos(), Vec3d(-7.f, -7.f, 0.f)) << c.name << ": not placed";
        // The child stays in the list although it was not placed, so that a later update() can
        // place it when the bone appears.
        EXPECT_EQ(parent.getBindHandler().getChildCount(), 1u) << c.name << ": still carried once available";
        child.unbindFromParent(1);
        // Puts the function back for the next row; the row without lookup has replaced it.
        ActorBindHandler::setBoneSourceLookup(StandInBones::GetClassCRCStatic(), &bonesOf);
    }

    // A parent scaled to 0 on an axis has no local frame to express a
    // position in.
    Actor flat;
    // The inverse would divide x by 0 and fails, while the forward direction just multiplies by
    // the scale and works.
    flat.setScale(Vec2d(0.f, 1.f));
    ActorBind* bind = bindAt(Vec3d());
    Vec3d out;
    f32 outAngle = 0.f;
    EXPECT_FALSE(flat.getBindHandler().computeLocalCoordinates(*bind, Vec3d(1.f, 1.f, 0.f), 0.f, out, outAngle));
    EXPECT_TRUE(flat.getBindHandler().computeWorldCoordinates(*bind, Vec3d(1.f, 1.f, 0.f), 0.f, out, outAngle));
    // This bind was not given to an actor, so the test frees it.
    delete bind;
}

TEST_F(ActorBindTest, BoneIndexesBecomeNamesOnceTheAnimationIsLoaded) {
    BonesInstalled installed;
    Actor parent, child, beyond;
    parent.setScale(Vec2d(2.f, 2.f));
    StandInBones* bones = StandInBones::CreateNewObjectStatic();
    const char* names[] = {"root", "spine", "arm", "hand"};
    // Bone i runs from (i, 0) to (i, 1), so the index can be read from the place where a child
    // ends up.
    for (u32 i = 0; i < 4; ++i)
        bones->bones.push_back({StringID(names[i]), Vec2d(f32(i), 0.f), Vec2d(f32(i), 1.f)});
    // `animated` stays true, so names could already be read; the conversion has to ask for the
    // loaded state itself.
    bones->loaded = false;
    parent.addComponent(bones);

    ActorBind* bind = bindAt(Vec3d(1.f, 0.f, 0.f));
    bind->m_type = ActorBind::BoneIndex;
    bind->m_typeData = 3;
    child.setPos(Vec3d(-7.f, -7.f, 0.f));
    child.setParentBind(bind);
    parent.getBindHandler().addChild(&child);
    ActorBind* far = bindAt(Vec3d(1.f, 0.f, 0.f));
    far->m_type = ActorBind::BoneIndex;
    far->m_typeData = 4; // the bone count
    beyond.setPos(Vec3d(-7.f, -7.f, 0.f));
    beyond.setParentBind(far);
    parent.getBindHandler().addChild(&beyond);

    // Not loaded yet: indexes stay indexes, children stay where they are.
    EXPECT_FALSE(convertBoneIndexToBoneName(&parent, *bind));
    parent.getBindHandler().update(0.f);
    EXPECT_EQ(bind->m_type, ActorBind::BoneIndex);
    EXPECT_EQ(bind->m_typeData, 3u);
    EXPECT_EQ(child.getPos(), Vec3d(-7.f, -7.f, 0.f));

    bones->loaded = true;
    // The update after loading does two things for `child`: it turns index 3 into the id of hand,
    // then places the child in that bone's frame.
    parent.getBindHandler().update(0.f);
    EXPECT_EQ(bind->m_type, ActorBind::BoneName);
    EXPECT_EQ(bind->m_typeData, StringID("hand").getId());
    // The hand runs from (3, 0) up: the offset (1, 0) times 2 turned by pi/2.
    expectNear(child.getPos(), Vec3d(3.f, 2.f, 0.f), "placed on the hand");
    EXPECT_NEAR(child.getAngle(), HalfPi, Tol);
    EXPECT_FALSE(convertBoneIndexToBoneName(&parent, *bind)) << "only a bone index converts";

    EXPECT_EQ(far->m_type, ActorBind::BoneIndex) << "no bone 4";
    EXPECT_EQ(far->m_typeData, 4u);
    EXPECT_EQ(beyond.getPos(), Vec3d(-7.f, -7.f, 0.f));

    // The bone moves: the child follows on the next frame.
    bones->bones[3] = {StringID("hand"), Vec2d(5.f, 5.f), Vec2d(6.f, 5.f)};
    // The bone now points along x, so the offset is scaled to (2, 0), is not turned, and (5, 5)
    // leads to (7, 5).
    parent.getBindHandler().update(0.f);
    expectNear(child.getPos(), Vec3d(7.f, 5.f, 0.f), "follows the bone");
    EXPECT_NEAR(child.getAngle(), 0.f, Tol);
}

// --- run time ---------------------------------------------------------------------------

TEST_F(ActorBindTest, ChildrenAreCarriedEachFrameAndGrowTheParentsBox) {
    DeepActor parent, child, frozen;
    parent.setPos(Vec3d(10.f, 5.f, 0.f));
    parent.setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
    ActorBind* bind = bindAt(Vec3d(0.f, 2.f, 0.f), 1);
    bind->m_useParentScale = 1;
    child.setRelativeAABB(AABB(Vec2d(-0.5f, -0.5f), Vec2d(0.5f, 0.5f)));
    child.setParentBind(bind);
    parent.getBindHandler().addChild(&child);
    ActorBind* off = bindAt(Vec3d(0.f, -1.f, 0.f));
    frozen.setParentBind(off);
    parent.getBindHandler().addChild(&frozen);
    // Disabled after addChild(), so `frozen` was placed once at (10, 5) + (0, -1) = (10, 4) and
    // stays there when the parent moves.
    off->setRuntimeDisabled(1);

    parent.setPos(Vec3d(20.f, 0.f, 1.f));
    parent.setScale(Vec2d(2.f, 3.f));
    parent.setFlipped(1);
    parent.getBindHandler().update(1.f / 60.f);
    // (0, 2) flipped stays (0, 2), scaled to (0, 6).
    expectNear(child.getPos(), Vec3d(20.f, 6.f, 1.f), "carried");
    EXPECT_EQ(child.getScale(), Vec2d(2.f, 3.f)) << "takes the parent's scale";
    EXPECT_EQ(child.isFlipped(), 1) << "and its flip";
    EXPECT_EQ(frozen.getPos(), Vec3d(10.f, 4.f, 0.f)) << "a runtime-disabled bind is not carried";
    // The parent's box holds the child's: (19, -1)-(21, 1) and (19.5, 5.5)-(20.5, 6.5).
    const AABB& box = parent.getRelativeAABB();
    // The box is relative to the parent at (20, 0): the child's top edge at 6.5 becomes the new
    // top, and the other three edges stay, because the child lies between them. The child's box is
    // not scaled, so it reaches 0.5 above its centre at 6.
    EXPECT_NEAR(box.m_min.x, -1.f, Tol);
    EXPECT_NEAR(box.m_min.y, -1.f, Tol);
    EXPECT_NEAR(box.m_max.x, 1.f, Tol);
    EXPECT_NEAR(box.m_max.y, 6.5f, Tol);
    EXPECT_NEAR(child.getAABB().m_max.y, 6.5f, Tol);

    // The actor's update carries its children after its components.
    parent.setPos(Vec3d(0.f, 0.f, 0.f));
    parent.update(1.f / 60.f);
    expectNear(child.getPos(), Vec3d(0.f, 6.f, 0.f), "carried by the update");
}

TEST_F(ActorBindTest, PlacementOperationsGoThroughTheBind) {
    // `child` is bound, `unresolved` has a bind whose parent is not found, and `loose` has no
    // bind. The same calls take a different way in these cases.
    DeepActor parent, child, loose, unresolved;
    parent.setPos(Vec3d(10.f, 5.f, 0.f));
    parent.setAngle(HalfPi);
    parent.setScale(Vec2d(2.f, 2.f));
    ActorBind* bind = bindAt(Vec3d(1.f, 0.f, 0.f));
    bind->m_initialAngleOffset = 0.5f;
    bind->m_angleOffset = 0.5f;
    child.setParentBind(bind);
    parent.getBindHandler().addChild(&child);
    ASSERT_EQ(child.getBoundParent(), &parent);

    expectNear(child.getBoundWorldInitialPos(), Vec3d(10.f, 7.f, 0.f), "world initial");
    EXPECT_NEAR(child.getBoundWorldInitialAngle(), HalfPi + 0.5f, Tol);
    EXPECT_EQ(child.getBoundLocalInitialPos(), Vec3d(1.f, 0.f, 0.f));
    EXPECT_EQ(child.getBoundLocalInitialAngle(), 0.5f);

    // World values become offsets; the parent places the child later.
    child.setBoundWorldPos(Vec3d(10.f, 9.f, 0.f));
    // World (10, 9) is (0, 4) from the parent, turned back by pi/2 it is (4, 0), and divided by
    // the scale 2 it is (2, 0).
    expectNear(bind->m_posOffset, Vec3d(2.f, 0.f, 0.f), "current offset");
    EXPECT_EQ(bind->m_initialPosOffset, Vec3d(1.f, 0.f, 0.f));
    expectNear(child.getPos(), Vec3d(10.f, 7.f, 0.f), "not moved yet");
    parent.getBindHandler().update(0.f);
    expectNear(child.getPos(), Vec3d(10.f, 9.f, 0.f), "moved by the parent");

    // Setting the initial position also resets the current offset: (8, 5) is (-2, 0) from the
    // parent, turned back (0, 2), halved (0, 1).
    child.setBoundWorldInitialPos(Vec3d(8.f, 5.f, 0.f));
    expectNear(bind->m_initialPosOffset, Vec3d(0.f, 1.f, 0.f), "initial offset");
    expectNear(bind->m_posOffset, Vec3d(0.f, 1.f, 0.f), "and current");
    child.setBoundWorldAngle(HalfPi + 0.25f);
    EXPECT_NEAR(bind->m_angleOffset, 0.25f, Tol);
    EXPECT_EQ(bind->m_initialAngleOffset, 0.5f);

    // Local values are placed at once.
    child.setBoundLocalPos(Vec3d(3.f, 0.f, 1.f));
    // (3, 0) is scaled to (6, 0) and turned to (0, 6), which from (10, 5) gives (10, 11); z is 0 +
    // 1.
    expectNear(child.getPos(), Vec3d(10.f, 11.f, 1.f), "local position");
    child.setBoundLocal2DPos(Vec2d(0.f, -1.f));
    // (0, -1) becomes (0, -2), turned (2, 0), so the child is at (12, 5) with the z of 1 from
    // before.
    expectNear(child.getPos(), Vec3d(12.f, 5.f, 1.f), "local 2D position keeps z");
    EXPECT_EQ(child.getBoundLocal2DPos(), Vec2d(0.f, -1.f));
    child.setBoundLocalAngle(-0.25f);
    EXPECT_NEAR(child.getAngle(), HalfPi - 0.25f, Tol);
    EXPECT_EQ(child.getBoundLocalAngle(), -0.25f);

    // A frame is the bind's; transformToWorld goes through it.
    Vec3d origin;
    f32 angle = 0.f;
    child.getLocalToWorldTransform(origin, angle);
    EXPECT_EQ(origin, parent.getPos());
    EXPECT_EQ(angle, HalfPi);
    // This transform turns and moves but does not scale: (1, 0) becomes (0, 1), giving (10, 6),
    // where the placement of a child would give (10, 7).
    expectNear(child.transformToWorld(Vec3d(1.f, 0.f, 2.f)), Vec3d(10.f, 6.f, 2.f), "transformToWorld");

    // A bind whose parent does not resolve changes nothing through it.
    ActorBind* lost = bindAt(Vec3d(5.f, 5.f, 0.f));
    unresolved.setParentBind(lost);
    unresolved.setLocalInitialPos(Vec3d(1.f, 2.f, 3.f));
    // Differs from the world positions set below, so a write that got through would show.
    unresolved.setPos(Vec3d(4.f, 4.f, 0.f));
    unresolved.setBoundWorldPos(Vec3d(0.f, 0.f, 0.f));
    unresolved.setBoundWorldInitialPos(Vec3d(0.f, 0.f, 0.f));
    unresolved.setBoundWorldAngle(1.f);
    EXPECT_EQ(unresolved.getPos(), Vec3d(4.f, 4.f, 0.f));
    EXPECT_EQ(lost->m_posOffset, Vec3d(5.f, 5.f, 0.f));
    EXPECT_EQ(unresolved.getBoundWorldInitialPos(), Vec3d(1.f, 2.f, 3.f)) << "the pickable's own";
    unresolved.getLocalToWorldTransform(origin, angle);
    EXPECT_EQ(origin, Vec3d());
    EXPECT_EQ(angle, 0.f);

    // Without a bind the pickable's own operations apply.
    loose.setBoundWorldPos(Vec3d(1.f, 2.f, 3.f));
    EXPECT_EQ(loose.getPos(), Vec3d(1.f, 2.f, 3.f));
    loose.setBoundWorldAngle(0.75f);
    EXPECT_EQ(loose.getAngle(), 0.75f);
    loose.setBoundWorldInitialPos(Vec3d(4.f, 5.f, 6.f));
    EXPECT_EQ(loose.getBoundWorldInitialPos(), Vec3d(4.f, 5.f, 6.f));
    EXPECT_EQ(loose.getBoundLocalInitialPos(), Vec3d(4.f, 5.f, 6.f));
    loose.setBoundLocal2DPos(Vec2d(7.f, 8.f));
    EXPECT_EQ(loose.getPos(), Vec3d(7.f, 8.f, 3.f));
    EXPECT_EQ(loose.getBoundLocal2DPos(), Vec2d(7.f, 8.f));
    loose.setBoundLocalAngle(0.1f);
    EXPECT_EQ(loose.getBoundLocalAngle(), 0.1f);
    loose.setLocalInitialRot(0.2f);
    EXPECT_EQ(loose.getBoundLocalInitialAngle(), 0.2f);
    EXPECT_EQ(loose.getBoundWorldInitialAngle(), 0.2f);
}

TEST_F(ActorBindTest, ChildrenAskedToGoWithTheirParentGo) {
    Actor parent, follower, stays, disabled;
    struct Child {
        Actor* actor;
        int destroyWithParent;
        int runtimeDisabled;
        int destroyed;
    };
    // The flag alone decides for the first two. A runtime-disabled bind is left out even when its
    // flag is set.
    const Child children[] = {{&follower, 1, 0, 1}, {&stays, 0, 0, 0}, {&disabled, 1, 1, 0}};
    for (const Child& c : children) {
        ActorBind* bind = bindAt(Vec3d());
        bind->m_destroyWithParent = c.destroyWithParent;
        c.actor->setParentBind(bind);
        parent.getBindHandler().addChild(c.actor);
        bind->setRuntimeDisabled(c.runtimeDisabled);
    }
    parent.requestDestruction();
    EXPECT_EQ(parent.isDestructionRequested(), 1);
    for (const Child& c : children)
        EXPECT_EQ(c.actor->isDestructionRequested(), c.destroyed);
}

// --- binds between scene objects --------------------------------------------------------

// An actor that records the editor notifications it receives.
class NotedActor : public Actor {
public:
    void onChildChanged(ObjectRef child, PickableEditorChangeType type) override {
        childChanges.push_back(child);
        Actor::onChildChanged(child, type);
    }
    void onParentChanged(ObjectRef parent, PickableEditorChangeType type) override {
        parentChanges.push_back(parent);
        Actor::onParentChanged(parent, type);
    }
    std::vector<ObjectRef> childChanges;
    std::vector<ObjectRef> parentChanges;
};

// Stand-in for the link component: the paths of its linked children.
class StandInLinks : public ActorComponent, public ActorLinkedChildren {
    ZOK_DECLARE_CLASS_CRC(StandInLinks, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(StandInLinks, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    u32 getLinkedChildCount() const override { return u32(paths.size()); }
    // The index is not checked, so callers must keep it below getLinkedChildCount().
    const ObjectPath& getLinkedChildPath(u32 index) const override { return paths[index]; }
    std::vector<ObjectPath> paths;
};

// Same scheme as bonesOf(): the static_cast is valid because the lookup is installed for this
// class id.
const ActorLinkedChildren* linksOf(const ActorComponent* c) { return static_cast<const StandInLinks*>(c); }

std::string pathText(const ObjectPath& path) {
    std::string out;
    path.toString(out);
    return out;
}

// A sub-scene actor whose depth follows setPos without a template.
class DeepHolder : public SubSceneActor {
public:
    void setDepth(f32 z) override {
        m_pos.z = z;
        setModified();
    }
};

// A world whose root scene "world/level.isc" holds "hero" and the sub-scene
// actor "roomA" (at (100, 50, 2), turned by pi/2); roomA's scene holds
// "boss" at (4, 0) and the actors bound to it. A second world's root scene
// "world/other.isc" holds "rival".
class ActorBindSceneTest : public actortest::ActorFixture, public scenetest::PathWorlds {
protected:
    // The base fixture comes first, then the factory and the scene manager, and TearDown() takes
    // them down in reverse after the worlds and scenes are gone.
    void SetUp() override {
        ActorFixture::SetUp();
        ASSERT_NE(BaseObjectFactory::create(), nullptr);
        ASSERT_NE(SceneManager::create(), nullptr);
        putActorTemplate("actors/plain.act", {actortest::TestCompC_Template::CreateNewObjectStatic()});

        m_root = newScene("world/level.isc");
        m_room = newScene("world/room.isc");
        m_other = newScene("world/other.isc");
        m_holder = new (MemoryId::mId_Actor) DeepHolder();
        m_holder->setUserFriendly(String8("roomA"));
        m_holder->setLocalInitialScale(Vec2d(1.f, 1.f));
        m_holder->setLocalInitialPos(Vec3d(100.f, 50.f, 2.f));
        m_holder->setLocalInitialRot(HalfPi);
        m_holder->setPos(Vec3d(100.f, 50.f, 2.f));
        m_holder->setAngle(HalfPi);
        // Holder and scene must know each other: paths go down from the holder into its scene, and
        // objects in the scene need the holder for their frame and for the way up.
        m_holder->setSubScene(m_room);
        m_room->setSubSceneActorHolder(m_holder);
        addTo(*m_root, m_holder);
        m_hero = placed(*m_root, "hero", Vec3d(10.f, 20.f, 0.f));
        m_hero->setPos(Vec3d(10.f, 20.f, 0.f));
        m_rival = placed(*m_other, "rival", Vec3d(-5.f, 0.f, 0.f));
        m_rival->setPos(Vec3d(-5.f, 0.f, 0.f));
        // Only the two root scenes become worlds; the room is reached through its holder.
        for (Scene* root : {m_root, m_other})
            addWorld(root);
        SceneObjectPathUtils::setWorlds(this);
    }
    void TearDown() override {
        Actor::setLinkedChildrenLookup(0, nullptr);
        deleteWorldsAndScenes();
        SceneManager::destroy();
        BaseObjectFactory::destroy();
        ActorFixture::TearDown();
    }

    template <class T>
    T* addTo(Scene& scene, T* p) {
        scene.registerPickable(p);
        // The flush makes the registration take effect at once, so a test can use the object
        // through its scene right after this call.
        scene.flushPending(0);
        return p;
    }
    // An actor of the plain template at a local initial position, its
    // initial angle 0.
    NotedActor* placed(Scene& scene, const char* name, const Vec3d& local) {
        NotedActor* a = new (MemoryId::mId_Actor) NotedActor();
        a->setUserFriendly(String8(name));
        a->setTemplatePath(Path("actors/plain.act"));
        a->setLocalInitialPos(local);
        a->setLocalInitialRot(0.f);
        return addTo(scene, a);
    }
    // The same with a bind read from data: path text, offset, angle.
    NotedActor* bound(Scene& scene, const char* name, const char* path, const Vec3d& offset, f32 angle = 0.f) {
        // The position (-99, -99) is far from the expected ones, so an actor that was not placed
        // by its bind stands out.
        NotedActor* a = placed(scene, name, Vec3d(-99.f, -99.f, 0.f));
        ActorBind* bind = ActorBind::CreateNewObjectStatic();
        bind->m_parentPath = ObjectPath(path);
        // Both pairs are set, since no data read copies the initial values here.
        bind->m_initialPosOffset = bind->m_posOffset = offset;
        bind->m_initialAngleOffset = bind->m_angleOffset = angle;
        a->setParentBind(bind);
        return a;
    }

    Scene* m_root = nullptr;
    Scene* m_room = nullptr;
    Scene* m_other = nullptr;
    SubSceneActor* m_holder = nullptr;
    NotedActor* m_hero = nullptr;
    NotedActor* m_rival = nullptr;
};

// The numbers below depend on two steps of the load: the holder's frame places the boss, then the
// boss places its children. Relative paths start from the actor's own scene, with .. for the scene
// of the holder.
TEST_F(ActorBindSceneTest, ParentsAreFoundByTheirPathsAtLoadThroughTheHolder) {
    // Children first: each is placed again when its parent loads.
    NotedActor* near = bound(*m_room, "near", "boss", Vec3d(1.f, 0.f, 0.f), 0.25f);
    // An absolute path starts with the world's scene and goes through the holder, and it must lead
    // to the same boss as the plain name.
    NotedActor* absolute = bound(*m_room, "absolute", "world/level.isc|roomA|boss", Vec3d(0.f, 2.f, 0.f));
    NotedActor* up = bound(*m_room, "up", "..|hero", Vec3d(3.f, 0.f, 0.f));
    NotedActor* lost = bound(*m_room, "lost", "nobody", Vec3d(1.f, 1.f, 0.f));
    NotedActor* unnamed = bound(*m_room, "unnamed", "", Vec3d());
    NotedActor* boss = placed(*m_room, "boss", Vec3d(4.f, 0.f, 0.f));
    NotedActor* lamp = placed(*m_room, "lamp", Vec3d(2.f, 0.f, 1.f));
    lamp->setLocalInitialRot(0.5f);
    EXPECT_EQ(near->getBoundParent(), nullptr) << "the boss did not exist yet";
    EXPECT_EQ(absolute->getBoundParent(), nullptr);

    m_room->onSceneLoaded();

    // The boss sits at (100, 50, 2) + (4, 0) turned by pi/2, facing pi/2.
    expectNear(boss->getPos(), Vec3d(100.f, 54.f, 2.f), "boss");
    ASSERT_EQ(boss->getBindHandler().getChildCount(), 2u);
    EXPECT_EQ(near->getBoundParent(), boss);
    EXPECT_EQ(absolute->getBoundParent(), boss);
    EXPECT_EQ(up->getBoundParent(), m_hero) << "one scene up";
    EXPECT_EQ(near->getBinding()->getParent(), boss->getRef());
    EXPECT_EQ(lost->getBoundParent(), nullptr);
    ASSERT_NE(lost->getParentBind(), nullptr) << "an unresolved bind stays";
    EXPECT_EQ(unnamed->getParentBind(), nullptr) << "a path that names no object is dropped";

    struct Case {
        const char* name;
        NotedActor* actor;
        Vec3d world;
        f32 angle;
    };
    // The boss faces pi/2, so (1, 0) turns to (0, 1) and (100, 54) leads to (100, 55), while (0,
    // 2) turns to (-2, 0) and gives (98, 54). The hero is not turned: (10, 20) + (3, 0). Depth
    // comes from the parent, 2 from the boss and 0 from the hero.
    const Case cases[] = {
        {"near", near, Vec3d(100.f, 55.f, 2.f), HalfPi + 0.25f},
        {"absolute", absolute, Vec3d(98.f, 54.f, 2.f), HalfPi},
        {"up", up, Vec3d(13.f, 20.f, 0.f), 0.f},
    };
    for (const Case& c : cases) {
        expectNear(c.actor->getPos(), c.world, c.name);
        EXPECT_NEAR(c.actor->getAngle(), c.angle, Tol) << c.name;
        expectNear(c.actor->getBoundWorldInitialPos(), c.world, c.name);
        EXPECT_NEAR(c.actor->getBoundWorldInitialAngle(), c.angle, Tol) << c.name;
        expectNear(c.actor->getWorldInitialPos(), c.world, c.name);
    }
    // A bound child's frame is its parent's.
    Vec3d origin;
    f32 angle = 0.f;
    near->getLocalToWorldTransform(origin, angle);
    expectNear(origin, boss->getPos(), "bound frame");
    EXPECT_NEAR(angle, HalfPi, Tol);
    expectNear(near->transformToWorld(Vec3d(1.f, 0.f, 0.f)), Vec3d(100.f, 55.f, 2.f), "bound transform");

    // An unbound actor of the sub-scene: the holder's current frame; its
    // initial placement turned and moved by the holder, without scale.
    lamp->getLocalToWorldTransform(origin, angle);
    EXPECT_EQ(origin, Vec3d(100.f, 50.f, 2.f));
    EXPECT_EQ(angle, HalfPi);
    expectNear(lamp->transformToWorld(Vec3d(1.f, 0.f, 0.f)), Vec3d(100.f, 51.f, 2.f), "holder transform");
    // (2, 0, 1) turns to (0, 2, 1), and with the holder's (100, 50, 2) gives (100, 52, 3).
    expectNear(lamp->getBoundWorldInitialPos(), Vec3d(100.f, 52.f, 3.f), "holder initial");
    EXPECT_NEAR(lamp->getBoundWorldInitialAngle(), 0.5f + HalfPi, Tol);
    // A root scene object has no holder: the origin.
    m_hero->getLocalToWorldTransform(origin, angle);
    EXPECT_EQ(origin, Vec3d());
    EXPECT_EQ(angle, 0.f);

    // Carried: the boss moves, its children follow on its update.
    boss->setPos(Vec3d(0.f, 0.f, 2.f));
    boss->setAngle(0.f);
    boss->getBindHandler().update(0.f);
    expectNear(near->getPos(), Vec3d(1.f, 0.f, 2.f), "near follows");
    expectNear(absolute->getPos(), Vec3d(0.f, 2.f, 2.f), "absolute follows");
}

TEST_F(ActorBindSceneTest, CodeMadeBindsNameTheirParentAndTemporaryOnesAreNotWritten) {
    NotedActor* boss = placed(*m_room, "boss", Vec3d(4.f, 0.f, 0.f));
    NotedActor* guard = placed(*m_room, "guard", Vec3d(4.f, 1.f, 0.f));
    NotedActor* fan = placed(*m_room, "fan", Vec3d(0.f, 0.f, 0.f));
    NotedActor* spy = placed(*m_room, "spy", Vec3d(0.f, 0.f, 0.f));
    m_room->onSceneLoaded();
    // The local (4, 1) turns to (-1, 4), which from the holder at (100, 50) gives (99, 54).
    expectNear(guard->getPos(), Vec3d(99.f, 54.f, 2.f), "guard");

    struct Case {
        const char* name;
        NotedActor* child;
        Actor* parent;
        const char* path;
        int temporary;
    };
    // The path is made relative where child and parent share a world: the bare name in one scene,
    // .. for the scene above. The rival sits in another world, so its path has to be absolute.
    const Case cases[] = {
        {"same scene", guard, boss, "boss", 1},
        {"one scene up", fan, m_hero, "..|hero", 0},
        {"another world", spy, m_rival, "world/other.isc|rival", 0},
    };
    for (const Case& c : cases) {
        // A bind made by code must not move the child: the offset is worked out from where the
        // child is now, and the placement it yields is compared with these values.
        const Vec3d before = c.child->getPos();
        const f32 angleBefore = c.child->getAngle();
        c.child->createParentBind(c.temporary, c.parent, ActorBind::Root, 0, 1, 0, 1);
        const ActorBind* bind = c.child->getParentBind();
        ASSERT_NE(bind, nullptr) << c.name;
        EXPECT_EQ(pathText(bind->getParentPath()), c.path) << c.name;
        EXPECT_EQ(bind->getParentPath().isAbsolute(), std::string(c.name) == "another world") << c.name;
        EXPECT_EQ(c.child->getBoundParent(), c.parent) << c.name << ": found again by the path";
        EXPECT_EQ(bind->m_temporary, c.temporary) << c.name;
        EXPECT_EQ(bind->m_useParentFlip, 1);
        EXPECT_EQ(bind->m_destroyWithParent, 1);
        EXPECT_EQ(bind->m_posOffset, bind->m_initialPosOffset);
        EXPECT_EQ(bind->m_angleOffset, bind->m_initialAngleOffset);
        expectNear(c.child->getPos(), before, c.name);
        EXPECT_NEAR(c.child->getAngle(), angleBefore, Tol) << c.name;
        expectNear(c.child->getWorldInitialPos(), before, c.name);
    }
    // The guard, one unit to the boss's world left, is one unit along the
    // boss's local y (the boss faces pi/2).
    expectNear(guard->getParentBind()->m_posOffset, Vec3d(0.f, 1.f, 0.f), "guard offset");
    // The difference (-1, 0) turned back by pi/2 is (0, 1). Both actors were turned by the same
    // holder, so the angle offset is 0.
    EXPECT_NEAR(guard->getParentBind()->m_angleOffset, 0.f, Tol);

    // Writing the guard drops its temporary bind: not in the record, not
    // carried any more.
    const std::vector<u8> record = actortest::actorRecordBytes(*guard);
    EXPECT_EQ(guard->getParentBind(), nullptr);
    // The boss's handler let the child go as well, so writing a record changes the running
    // relation and not just the bytes.
    EXPECT_EQ(boss->getBindHandler().getChildCount(), 0u);
    Actor copy;
    ASSERT_TRUE(actortest::readActorRecord(copy, record));
    EXPECT_EQ(copy.getParentBind(), nullptr);
    // A lasting bind is written.
    const std::vector<u8> fanRecord = actortest::actorRecordBytes(*fan);
    ASSERT_NE(fan->getParentBind(), nullptr);
    Actor fanCopy;
    ASSERT_TRUE(actortest::readActorRecord(fanCopy, fanRecord));
    ASSERT_NE(fanCopy.getParentBind(), nullptr);
    EXPECT_EQ(pathText(fanCopy.getParentBind()->getParentPath()), "..|hero");

    // Without a parent nothing is made.
    boss->createParentBind(0, nullptr, ActorBind::Root, 0, 0, 0, 0);
    EXPECT_EQ(boss->getParentBind(), nullptr);
}

TEST_F(ActorBindSceneTest, EditorChangesReachParentChildrenAndLinkedObjects) {
    Actor::setLinkedChildrenLookup(StandInLinks::GetClassCRCStatic(), &linksOf);
    NotedActor* near = bound(*m_room, "near", "boss", Vec3d(1.f, 0.f, 0.f));
    NotedActor* boss = placed(*m_room, "boss", Vec3d(4.f, 0.f, 0.f));
    m_room->onSceneLoaded();
    ASSERT_EQ(near->getBoundParent(), boss);

    StandInLinks* links = StandInLinks::CreateNewObjectStatic();
    ObjectPath heroPath;
    SceneObjectPathUtils::getAbsolutePathFromObject(m_hero, heroPath);
    // The first two paths lead to the same hero. Just the absolute one may count, or the hero
    // would be told twice; the third names no object and is skipped.
    links->paths.push_back(heroPath);
    links->paths.push_back(ObjectPath("..|hero")); // only absolute paths count
    links->paths.push_back(ObjectPath("world/level.isc|nobody"));
    boss->addComponent(links);

    // The message goes down to bound and linked actors with the boss's handle as argument; the
    // boss has no bind, so there is no parent to tell.
    boss->notifyParentsAndChildren(Pickable::EditorChange_None);
    EXPECT_EQ(near->parentChanges, std::vector<ObjectRef>{boss->getRef()}) << "bound child";
    EXPECT_EQ(m_hero->parentChanges, std::vector<ObjectRef>{boss->getRef()}) << "linked child, once";
    EXPECT_TRUE(boss->childChanges.empty());

    // The other direction: a bound child tells its parent, and the handle passed is the child's.
    near->notifyParentsAndChildren(Pickable::EditorChange_None);
    EXPECT_EQ(boss->childChanges, std::vector<ObjectRef>{near->getRef()}) << "the parent, by the bind's path";
}

} // namespace
