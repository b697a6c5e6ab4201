#include "engine/frieze/Frise.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/id/IdServer.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "support/Bytes.h"

namespace {

using namespace ZOK;

using testsupport::Bytes;
using testsupport::putBE32;
using testsupport::putBEF32;
using testsupport::putText32;

// Blue, green, red, alpha.
void putColor(Bytes& out, f32 r, f32 g, f32 b, f32 a) {
    for (f32 f : {b, g, r, a})
        putBEF32(out, f);
}

Bytes write(Frise& f, ESerializeFlags flags) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    f.Serialize(&s, flags);
    return Bytes(archive.getData(), archive.getData() + archive.getSize());
}

struct ReadResult {
    bool failed;
    u32 left;
};
ReadResult read(Frise& f, const Bytes& bytes, u32 clearProperties = 0, u32 addProperties = 0) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    s.setProperties((s.getProperties() & ~clearProperties) | addProperties);
    f.Serialize(&s, ESerializeFlag_DataRead);
    return {s.hasFailed(), archive.getBytesLeft()};
}

// The Pickable part of a scene-file record (flags 0x40), empty name.
void putPickable(Bytes& out, Vec2d initialPos, f32 initialZ, f32 initialAngle) {
    putBE32(out, 0xA1A2A3A4u); // object id
    putBE32(out, 0xB1B2B3B4u);
    putBEF32(out, initialPos.x);
    putBEF32(out, initialPos.y);
    putBEF32(out, initialZ);
    putBEF32(out, initialAngle);
    putBEF32(out, 1.f); // initial scale
    putBEF32(out, 1.f);
    putBE32(out, 0);                     // user-friendly name: empty
    putBE32(out, 0);                     // update type overridden
    putBE32(out, 1);                     // update type
    for (f32 v : {-1.f, -2.f, 3.f, 4.f}) // relative box
        putBEF32(out, v);
}

void putPoint(Bytes& out, f32 x, f32 y, u32 hole, f32 scale, u32 switchTexture) {
    putBEF32(out, x);
    putBEF32(out, y);
    putBE32(out, hole);
    putBEF32(out, scale);
    putBE32(out, switchTexture);
}

// Groups 3 to 22 of the record, with fixed test values.
void putTail(Bytes& out, bool describing = false) {
    putBE32(out, 6);      // 3 anchor mode
    putBE32(out, 1);      // 4 loop
    putBEF32(out, 0.25f); // 5 anchor position
    putBEF32(out, -0.5f);
    putText32(out, "friezes/"); // 6 configuration path: directory, name, id
    putText32(out, "ground.fcg");
    putBE32(out, Path("friezes/ground.fcg").getStringID());
    putBE32(out, 0x0000000Bu); // 7 pipe mode
    if (describing)            // old colours, 0-255, red first
        for (f32 v : {255.f, 0.f, 0.f, 255.f, 0.f, 255.f, 0.f, 0.f})
            putBEF32(out, v);
    putColor(out, 0.5f, 0.25f, 0.125f, 1.f); // 8 colour factor
    putColor(out, 0.f, 1.f, 0.f, 0.75f);     // 9 fog colour
    putBE32(out, 77);                        // 10 stored value
    putBE32(out, 1);                         // 11 internal target
    putBEF32(out, 0.1f);                     // 12 u start
    putBEF32(out, 0.2f);                     // 13 v start
    out.push_back(1);                        // 14 flipped (bool, one byte)
    out.push_back(0);                        // 15 v flip
    putBEF32(out, 2.f);                      // 16 v size
    putBEF32(out, 3.f);                      // 17 fill offset
    putBEF32(out, 4.f);
    putBEF32(out, 1.5f);  // 18 animation phase offset
    putBE32(out, 1);      // 19 moving frieze requested
    putBE32(out, 9);      // 20 atlas index
    putBEF32(out, 0.75f); // 21 thickness
    putBE32(out, 2);      // 22 corner mode
}

class TestFrise : public Frise {
public:
    u32& flags() { return m_flags; }
    void setInitial(const Vec2d& pos, f32 z, f32 angle) {
        m_initialPos = pos;
        m_initialZ = z;
        m_initialAngle = angle;
    }
};

class FriseTest : public ::testing::Test {
protected:
    void SetUp() override { m_ids = new IdServer(); }
    void TearDown() override {
        Pickable::registerAllModifiedInWorldCells();
        delete m_ids;
    }
    IdServer* m_ids = nullptr;
};

// The phase offset is one draw of the shared sequence, times two pi.
TEST_F(FriseTest, PhaseOffsetIsTheNextDrawOfTheSharedSeeder) {
    Seeder::resetShared(0x47502932u);
    Frise* f = Frise::CreateNewObjectStatic();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getAnimPhaseOffset(), 6.28318530717958647692f * 0.81953371f);
    EXPECT_EQ(Seeder::getSharedSeeder().getState(), 0xD1CCF6E9u);
    delete f;
}

TEST_F(FriseTest, IdentityAndDefaults) {
    EXPECT_EQ(Frise::GetClassCRCStatic(), 0x99BA2AA8u);
    Frise* f = Frise::CreateNewObjectStatic();
    ASSERT_NE(f, nullptr);
    for (u32 crc : {0x99BA2AA8u, 0x2371CC09u, 0xBFC64EFBu})
        EXPECT_TRUE(f->IsClassCRC(crc));
    EXPECT_FALSE(f->IsClassCRC(0x97CA628Bu));
    EXPECT_EQ(f->getObjectType(), 2u);
    EXPECT_FALSE(f->isPhysicalReady());
    EXPECT_EQ(f->getFriseFlags(), Frise::Flag_RecomputePending);
    EXPECT_EQ(f->getAlpha(), 1.f);
    EXPECT_EQ(f->getAnchorMode(), 1);
    EXPECT_EQ(f->getCornerMode(), 4);
    EXPECT_EQ(f->getThickness(), 1.f);
    EXPECT_EQ(f->getUvYSize(), 1.f);
    EXPECT_EQ(f->getColorFactor(), Color(1.f, 1.f, 1.f, 1.f));
    EXPECT_EQ(f->getColorFog(), Color(1.f, 1.f, 1.f, 0.f));
    EXPECT_GE(f->getAnimPhaseOffset(), 0.f);
    // Without a resource group it is ready as soon as it is asked, and says so.
    EXPECT_TRUE(f->updatePhysicalReady());
    EXPECT_TRUE(f->isPhysicalReady());
    EXPECT_LT(f->getAnimPhaseOffset(), 6.2831855f);
    EXPECT_EQ(f->getResourceGroup(), nullptr);
    EXPECT_EQ(f->getConfig(), nullptr);
    EXPECT_FALSE(f->isZForced());
    EXPECT_EQ(f->getTemplatePath(), &f->getConfigPath());
    EXPECT_EQ(f->getBinding()->getOwner(), f);
    delete f;
}

TEST_F(FriseTest, HandWrittenRecordReadsEveryField) {
    Bytes bytes;
    putPickable(bytes, Vec2d(1.f, 2.f), 3.f, 0.5f);
    putBE32(bytes, 2); // 1 points
    putPoint(bytes, 0.f, 0.f, 0, 1.f, 0);
    putPoint(bytes, 10.f, -1.f, 3, 0.5f, 1);
    putTail(bytes);
    ASSERT_EQ(bytes.size(), 60u + 4u + 40u + 4u + 4u + 8u + (4u + 8u + 4u + 10u + 4u) + 4u + 32u + 4u * 4u + 2u + 4u +
                                8u + 4u * 4u + 4u);

    TestFrise f;
    const ReadResult r = read(f, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(f.getObjectId(), ObjectId(0xA1A2A3A4u, 0xB1B2B3B4u));
    EXPECT_EQ(f.getLocalInitialPos(), Vec3d(1.f, 2.f, 3.f));
    const PolyPointList& points = f.getPointsList();
    ASSERT_EQ(points.getPosCount(), 2u);
    EXPECT_EQ(points.getPosAt(1), Vec2d(10.f, -1.f));
    EXPECT_EQ(points.getHoleAt(1), PolyLineEdge::Hole_Both);
    EXPECT_EQ(points.getEdgeAt(1).m_scale, 0.5f);
    EXPECT_EQ(points.getEdgeAt(1).m_switchTexture, 1);
    EXPECT_EQ(points.isLooping(), 1);
    EXPECT_EQ(f.getAnchorMode(), 6);
    EXPECT_EQ(f.getAnchorPosLocal(), Vec2d(0.25f, -0.5f));
    String8 path;
    f.getConfigPath().getString(path);
    EXPECT_STREQ(path.cStr(), "friezes/ground.fcg");
    EXPECT_EQ(f.getPipeMode(), 0x0Bu);
    EXPECT_EQ(f.getColorFactor(), Color(0.5f, 0.25f, 0.125f, 1.f));
    EXPECT_EQ(f.getColorFog(), Color(0.f, 1.f, 0.f, 0.75f));
    EXPECT_EQ(f.getStoredValue(), 77u);
    EXPECT_EQ(f.getUseInternalTarget(), 1);
    EXPECT_EQ(f.getUvXStart(), 0.1f);
    EXPECT_EQ(f.getUvYStart(), 0.2f);
    EXPECT_TRUE(f.isFlipped());
    EXPECT_FALSE(f.getUvYFlip());
    EXPECT_EQ(f.getUvYSize(), 2.f);
    EXPECT_EQ(f.getFillOffset(), Vec2d(3.f, 4.f));
    EXPECT_EQ(f.getAnimPhaseOffset(), 1.5f);
    EXPECT_EQ(f.isDynamicRequested(), 1);
    EXPECT_EQ(f.getAtlasIndex(), 9u);
    EXPECT_EQ(f.getThickness(), 0.75f);
    EXPECT_EQ(f.getCornerMode(), 2);
    // New points (no old format): the placement is left to onLoaded.
    EXPECT_EQ(f.getLocalInitialRot(), 0.5f);

    // The save pass writes the same bytes back.
    EXPECT_EQ(write(f, ESerializeFlag_DataWrite), bytes);
}

TEST_F(FriseTest, RecordRoundTripIsByteIdentical) {
    TestFrise f;
    f.setObjectId(ObjectId(1u, 2u));
    f.setInitial(Vec2d(-4.f, 8.f), 1.f, 0.25f);
    for (const Vec2d& v : {Vec2d(0.f, 0.f), Vec2d(5.f, 1.f), Vec2d(9.f, -3.f)})
        f.getPointsList().addPoint(v);
    f.getPointsList().setHoleAt(2, PolyLineEdge::Hole_Visual);
    f.setAnchorMode(3);
    f.setFriseConfig(Path("world/jungle/edge.fcg"));
    f.setColorFactor(Color(0.1f, 0.2f, 0.3f, 0.4f));
    f.setUvYFlip(true);
    f.setCornerMode(5);
    f.setThickness(2.f);
    f.setStoredValue(0xDEADBEEFu);

    const Bytes first = write(f, ESerializeFlag_DataWrite);
    TestFrise back;
    const ReadResult r = read(back, first);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.getPointsList().getPosCount(), 3u);
    EXPECT_EQ(back.getConfigPath(), f.getConfigPath());
    EXPECT_EQ(back.getStoredValue(), 0xDEADBEEFu);
    EXPECT_EQ(back.getAnimPhaseOffset(), f.getAnimPhaseOffset());
    EXPECT_EQ(write(back, ESerializeFlag_DataWrite), first);
}

TEST_F(FriseTest, OldFormatPointsMoveTheOrigin) {
    Bytes bytes;
    putPickable(bytes, Vec2d(1.f, 2.f), 3.f, 0.5f);
    putBE32(bytes, 0); // 1: no points
    putBE32(bytes, 2); // 2: legacy points in world space
    putPoint(bytes, 5.f, 6.f, 0, 1.f, 0);
    putPoint(bytes, 7.f, 9.f, 1, 1.f, 0);
    putTail(bytes);

    TestFrise f;
    ReadResult r = read(f, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    ASSERT_EQ(f.getPointsList().getPosCount(), 2u);
    EXPECT_EQ(f.getPointsList().getPosAt(0), Vec2d(0.f, 0.f));
    EXPECT_EQ(f.getPointsList().getPosAt(1), Vec2d(7.f, 9.f)); // the others stay as read
    EXPECT_EQ(f.getLocalInitialPos(), Vec3d(5.f, 6.f, 3.f));
    EXPECT_EQ(f.getPos(), Vec3d(5.f, 6.f, 3.f));
    EXPECT_EQ(f.getLocalInitialRot(), 0.f);

    // Skipping load fix-ups keeps the points as read.
    TestFrise raw;
    r = read(raw, bytes, 0, SerializerProperty_NoLoadFixups);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(raw.getPointsList().getPosAt(0), Vec2d(5.f, 6.f));
    EXPECT_EQ(raw.getLocalInitialPos(), Vec3d(1.f, 2.f, 3.f));
    EXPECT_EQ(raw.getLocalInitialRot(), 0.5f);

    // A frieze without points: every data write holds the legacy count (0)
    // that a data read expects, so the record reads back exactly.
    TestFrise empty;
    const Bytes saved = write(empty, ESerializeFlag_DataWrite);
    const Bytes both = write(empty, ESerializeFlags(0x180u));
    EXPECT_EQ(both, saved);
    TestFrise emptyBack;
    r = read(emptyBack, saved);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(emptyBack.getPointsList().getPosCount(), 0u);
}

TEST_F(FriseTest, DescribingSerializersReadTheOldColoursFirst) {
    // Without the binary property the stream holds the old colours ahead of
    // field 8, and each point's hole mode twice (a plain word, then the
    // enumeration).
    Bytes bytes;
    putPickable(bytes, Vec2d(), 0.f, 0.f);
    putBE32(bytes, 1);
    putBEF32(bytes, 2.f);
    putBEF32(bytes, 3.f);
    putBE32(bytes, 1); // hole mode as a word
    putBE32(bytes, 1); // and as the enumeration
    putBEF32(bytes, 1.f);
    putBE32(bytes, 0);
    putTail(bytes, true);

    TestFrise f;
    const ReadResult r = read(f, bytes, SerializerProperty_Binary);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(f.getPointsList().getHoleAt(0), PolyLineEdge::Hole_Collision);
    // Fields 8 and 9 follow the old colours and decide.
    EXPECT_EQ(f.getColorFactor(), Color(0.5f, 0.25f, 0.125f, 1.f));
    EXPECT_EQ(f.getCornerMode(), 2);
}

TEST_F(FriseTest, TruncatedOrBadRecordsFail) {
    Bytes bytes;
    putPickable(bytes, Vec2d(1.f, 2.f), 3.f, 0.5f);
    putBE32(bytes, 2);
    putPoint(bytes, 0.f, 0.f, 0, 1.f, 0);
    putPoint(bytes, 10.f, -1.f, 3, 0.5f, 1);
    putTail(bytes);

    // Cut inside the pickable, the point count, a point, the path and the
    // last field.
    for (u32 cut : {30u, 62u, 80u, 130u, u32(bytes.size()) - 1u}) {
        SCOPED_TRACE(cut);
        TestFrise f;
        const ReadResult r = read(f, Bytes(bytes.begin(), bytes.begin() + cut));
        EXPECT_TRUE(r.failed);
    }

    // A point count beyond the bytes left reads no point at all.
    Bytes huge(bytes.begin(), bytes.begin() + 60);
    putBE32(huge, 0x10000000u);
    huge.insert(huge.end(), bytes.begin() + 64, bytes.end());
    TestFrise f;
    EXPECT_TRUE(read(f, huge).failed);
    EXPECT_EQ(f.getPointsList().getPosCount(), 0u);
}

TEST_F(FriseTest, LoadingStepsWithoutAConfiguration) {
    TestFrise f;
    f.setInitial(Vec2d(3.f, 4.f), 2.f, 0.5f);
    f.setAnchorMode(0);
    f.setAlpha(0.25f);
    f.flags() |= Frise::Flag_CollisionDisabled;
    f.setFriseConfig(Path("a/b.fcg"));

    f.onLoaded(Pickable::HotReload_None);
    EXPECT_EQ(f.getAlpha(), 1.f);
    EXPECT_EQ(f.getAnchorMode(), 1);
    EXPECT_FALSE(f.hasFriseFlag(Frise::Flag_CollisionDisabled));
    EXPECT_EQ(f.getPos(), Vec3d(3.f, 4.f, 2.f));
    EXPECT_EQ(f.getAngle(), 0.5f);
    EXPECT_EQ(f.getConfigPath(), Path("a/b.fcg"));
    EXPECT_FALSE(f.hasFriseFlag(Frise::Flag_RecomputePending)) << "the build ran on load";

    f.postCheckPoint();
    EXPECT_FALSE(f.hasFriseFlag(Frise::Flag_RecomputePending));
    EXPECT_EQ(f.getPos(), Vec3d(3.f, 4.f, 2.f));

    // Placement changes of a static frieze ask for a rebuild; tiny offsets
    // are ignored.
    f.offsetPosition(Vec3d(0.001f, 0.f, 0.f), 0);
    EXPECT_FALSE(f.hasFriseFlag(Frise::Flag_RecomputePending));
    EXPECT_EQ(f.getPos(), Vec3d(3.f, 4.f, 2.f));
    f.offsetPosition(Vec3d(1.f, 0.f, 0.f), 0);
    EXPECT_TRUE(f.hasFriseFlag(Frise::Flag_RecomputePending));
    f.flags() &= ~Frise::Flag_RecomputePending;
    f.set2DPos(Vec2d(0.f, 0.f));
    EXPECT_TRUE(f.hasFriseFlag(Frise::Flag_RecomputePending));
    f.setTaggedForDeletion();
    EXPECT_FALSE(f.hasFriseFlag(Frise::Flag_RecomputePending));
}

TEST_F(FriseTest, AnchorPositionFollowsTheMode) {
    TestFrise f;
    f.getPointsList().addPoint(Vec2d(-2.f, 0.f));
    f.getPointsList().addPoint(Vec2d(4.f, 6.f));
    f.setAnchorPosLocal(Vec2d(1.f, 1.f));
    f.setPos(Vec3d(10.f, 20.f, 5.f));
    const struct {
        int mode;
        Vec3d expected;
    } cases[] = {
        {0, {10.f, 20.f, 5.f}}, {1, {11.f, 23.f, 5.f}}, {2, {8.f, 20.f, 5.f}},  {4, {8.f, 20.f, 5.f}},
        {3, {14.f, 26.f, 5.f}}, {5, {14.f, 26.f, 5.f}}, {6, {11.f, 21.f, 5.f}}, {9, {10.f, 20.f, 5.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        f.setAnchorMode(c.mode);
        EXPECT_EQ(f.getAnchorPos(), c.expected);
    }
    // The local point turns with the frieze.
    f.setAngle(1.5707964f);
    f.setAnchorMode(6);
    const Vec3d turned = f.getAnchorPos();
    EXPECT_NEAR(turned.x, 9.f, 1e-5f);
    EXPECT_NEAR(turned.y, 21.f, 1e-5f);
}

} // namespace
