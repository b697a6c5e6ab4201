#include "engine/actors/ActorBind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/id/IdServer.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"

namespace {

using namespace ZOK;

constexpr f32 kHalfPi = 1.5707963705062866f;

void putU32(std::vector<u8>& out, u32 v) {
    for (int i = 3; i >= 0; --i)
        out.push_back(u8(v >> (8 * i)));
}
void putF32(std::vector<u8>& out, f32 f) {
    u32 v;
    std::memcpy(&v, &f, 4);
    putU32(out, v);
}
void putText(std::vector<u8>& out, const std::string& s) {
    putU32(out, u32(s.size()));
    for (char c : s)
        out.push_back(u8(c));
}

template <class T>
std::vector<u8> write(T& object, ESerializeFlags flags) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, flags);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}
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
    putU32(bytes, 2);
    putU32(bytes, 0xABCD1234u);
    putU32(bytes, 1); // use parent flip
    putU32(bytes, 0); // use parent scale
    putU32(bytes, 1); // destroy with parent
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
    EXPECT_FALSE(read(cut, std::vector<u8>(bytes.begin(), bytes.end() - 1), ESerializeFlag_DataRead));
}

class ActorBindTest : public ::testing::Test {
protected:
    void SetUp() override { m_ids.reset(new IdServer()); }
    void TearDown() override {
        Pickable::registerAllModifiedInWorldCells();
        m_ids.reset();
    }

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
    EXPECT_EQ(ObjBinding::getBindingFromObj(ref), actor->getBinding());
    EXPECT_EQ(actor->getBinding()->getOwner(), actor);
    EXPECT_EQ(actor->getBindHandler().getOwner(), actor);
    EXPECT_EQ(ObjBinding::getBindingFromObj(ObjectRef()), nullptr);
    delete actor;
    EXPECT_EQ(ObjBinding::getBindingFromObj(ref), nullptr) << "stale handle";
}

TEST_F(ActorBindTest, ObjBindingRemovalsWaitForTheFlush) {
    Actor parent, child, front;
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
    EXPECT_EQ(p.getChildCount(), 1u);
    EXPECT_EQ(front.getBinding()->getParent(), parent.getRef());

    p.clear();
    EXPECT_EQ(p.getChildCount(), 0u);
    EXPECT_FALSE(front.getBinding()->hasParent());
}

TEST_F(ActorBindTest, BindingItsOwnParentLeavesItFirst) {
    Actor a, b;
    b.getBinding()->bindChild(a.getRef()); // a under b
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
    for (const Case& c : {Case{0, Vec2d(10.f, 7.f)}, Case{1, Vec2d(10.f, 3.f)}}) {
        Actor parent, child;
        parent.setPos(Vec3d(10.f, 5.f, 0.f));
        parent.setAngle(kHalfPi);
        parent.setScale(Vec2d(2.f, 2.f));
        parent.setFlipped(c.flipped);
        child.setParentBind(bindAt(Vec3d(1.f, 0.f, 0.f), 1));
        EXPECT_FALSE(child.getParentBind()->getParent().isValid()) << "no scene lookup: unresolved";

        parent.getBindHandler().addChild(&child);
        EXPECT_EQ(child.getParentBind()->getParent(), parent.getRef());
        EXPECT_EQ(child.isFlipped(), c.flipped) << "flip passed on";
        EXPECT_NEAR(child.getPos().x, c.expected.x, 1e-5f);
        EXPECT_NEAR(child.getPos().y, c.expected.y, 1e-5f);
        EXPECT_NEAR(child.getAngle(), kHalfPi, 1e-6f);
        EXPECT_NEAR(child.getWorldInitialPos().y, c.expected.y, 1e-5f);
        EXPECT_EQ(child.getBinding()->getParent(), parent.getRef());
        ASSERT_EQ(parent.getBindHandler().getChildCount(), 1u);

        // Local coordinates invert the placement.
        Vec3d local;
        f32 angle = 0.f;
        ASSERT_TRUE(parent.getBindHandler().computeLocalCoordinates(*child.getParentBind(), child.getPos(),
                                                                    child.getAngle(), local, angle));
        EXPECT_NEAR(local.x, 1.f, 1e-5f);
        EXPECT_NEAR(local.y, 0.f, 1e-5f);
        EXPECT_NEAR(angle, 0.f, 1e-6f);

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
    bind->m_type = ActorBind::BoneIndex;
    child.setParentBind(bind);
    child.setPos(Vec3d(-7.f, -7.f, 0.f));
    parent.getBindHandler().addChild(&child);
    EXPECT_EQ(child.getPos(), Vec3d(-7.f, -7.f, 0.f)) << "not placed";
    Vec3d origin;
    f32 angle = 1.f;
    EXPECT_FALSE(parent.getBindHandler().getTransform(*bind, origin, angle));
    EXPECT_EQ(origin, Vec3d());
    EXPECT_EQ(angle, 0.f);
}

TEST_F(ActorBindTest, ClearBindsAndDataErrorsReleaseChildren) {
    Actor parent;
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
    EXPECT_FALSE(other.getParentBind()->getParent().isValid());

    parent.getBindHandler().addChild(&other);
    parent.setDataError(String("bad"));
    EXPECT_EQ(parent.getBinding()->getChildCount(), 0u);
    EXPECT_FALSE(other.getBinding()->hasParent());

    // The child side: unbind with destruction of the bind.
    other.unbindFromParent(1);
    EXPECT_EQ(other.getParentBind(), nullptr);
    EXPECT_EQ(parent.getBindHandler().getChildCount(), 0u);
}

} // namespace
