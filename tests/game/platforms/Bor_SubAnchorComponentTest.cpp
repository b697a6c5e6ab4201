// The sub-anchors: the template's anchors with their defaults and bounds,
// the level's overrides resolved at load (pulled onto the box, inverted or
// zero boxes clamping nothing, z free, unknown names dropped), the lookups,
// the placed position they keep to, and their records read back or refused.
#include "game/platforms/Bor_SubAnchorComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/archive/ReadFailure.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/triggers/ShapeTestSupport.h"

namespace subanchortest {
namespace {

using namespace ZOK;

Bor_SubAnchor_Template declared(const char* name, const Vec3d& offset, const AABB& bounds = AABB()) {
    Bor_SubAnchor_Template a;
    a.m_name = StringID(name);
    a.m_offset = offset;
    a.m_color = Color(1.f, 0.5f, 0.f, 1.f);
    a.m_bounds = bounds;
    return a;
}

template <class T>
ReadFailure readInto(const std::vector<u8>& bytes, T& object, ESerializeFlags flags) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, flags);
    return s.getReadFailure();
}

class SubAnchorTest : public ::testing::Test, public shapetest::ShapeWorld {
protected:
    // A template with one anchor "a" of the given default and bounds, an
    // actor placed at (10, 20, 0.5) and the component loaded on it after
    // the given overrides.
    Bor_SubAnchorComponent* load(const Bor_SubAnchorComponent_Template& tpl,
                                 std::initializer_list<std::pair<const char*, Vec3d>> overrides) {
        Actor* a = actor();
        a->setLocalInitialPos(Vec3d(10.f, 20.f, 0.5f));
        a->setPos(Vec3d(10.f, 20.f, 0.5f));
        Bor_SubAnchorComponent* c = static_cast<Bor_SubAnchorComponent*>(tpl.createComponent());
        for (const auto& o : overrides)
            c->addOverride(StringID(o.first), o.second);
        c->setTemplate(&tpl);
        a->addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        return c;
    }
};

// Each row: one declared anchor "a", what the level gives for it, and the
// offset the anchor resolves to.
TEST_F(SubAnchorTest, OverridesResolveOntoTheirBoundsAndOnlyOrderedBoxesClamp) {
    const AABB box(Vec2d(-1.f, -2.f), Vec2d(1.f, 2.f));
    struct Row {
        const char* name;
        AABB bounds;
        bool overridden;
        Vec3d given;
        Vec3d expected;
    } rows[] = {
        {"an override inside its box is kept", box, true, Vec3d(0.5f, -1.5f, 3.f), Vec3d(0.5f, -1.5f, 3.f)},
        {"left of the box", box, true, Vec3d(-4.f, 0.f, 0.f), Vec3d(-1.f, 0.f, 0.f)},
        {"right of the box", box, true, Vec3d(4.f, 1.f, 0.f), Vec3d(1.f, 1.f, 0.f)},
        {"below the box", box, true, Vec3d(0.f, -9.f, 0.f), Vec3d(0.f, -2.f, 0.f)},
        {"above the box", box, true, Vec3d(0.25f, 9.f, 0.f), Vec3d(0.25f, 2.f, 0.f)},
        {"a corner", box, true, Vec3d(7.f, -7.f, 0.f), Vec3d(1.f, -2.f, 0.f)},
        {"z is never clamped", box, true, Vec3d(0.f, 0.f, 99.f), Vec3d(0.f, 0.f, 99.f)},
        {"inverted in x clamps nothing", AABB(Vec2d(1.f, -2.f), Vec2d(-1.f, 2.f)), true, Vec3d(5.f, 5.f, 0.f),
         Vec3d(5.f, 5.f, 0.f)},
        {"inverted in y clamps nothing", AABB(Vec2d(-1.f, 2.f), Vec2d(1.f, -2.f)), true, Vec3d(5.f, 5.f, 0.f),
         Vec3d(5.f, 5.f, 0.f)},
        {"an all-zero box is no limit", AABB(), true, Vec3d(-50.f, 50.f, 1.f), Vec3d(-50.f, 50.f, 1.f)},
        {"a point box pins the offset", AABB(Vec2d(2.f, 3.f), Vec2d(2.f, 3.f)), true, Vec3d(0.f, 0.f, 0.f),
         Vec3d(2.f, 3.f, 0.f)},
        {"no override: the default", box, false, Vec3d(), Vec3d(0.25f, 0.5f, 0.75f)},
        {"a default outside its box is clamped too", AABB(Vec2d(0.f, 0.f), Vec2d(0.1f, 0.1f)), false, Vec3d(),
         Vec3d(0.1f, 0.1f, 0.75f)},
    };
    for (const Row& row : rows) {
        Bor_SubAnchorComponent_Template tpl;
        tpl.getAnchors().push_back(declared("a", Vec3d(0.25f, 0.5f, 0.75f), row.bounds));
        Bor_SubAnchorComponent* c = row.overridden ? load(tpl, {{"a", row.given}})
                                                   : load(tpl, std::initializer_list<std::pair<const char*, Vec3d>>{});
        const Bor_SubAnchor* a = c->get(StringID("a"));
        ASSERT_NE(a, nullptr) << row.name;
        EXPECT_EQ(a->m_offset, row.expected) << row.name;
        EXPECT_EQ(a->m_actor, c->getActor()) << row.name;
        EXPECT_EQ(a->m_template, &tpl.getAnchors()[0]) << row.name;
        EXPECT_EQ(c->getAnchors().size(), 1u) << row.name;
        m_actorList.clear();
    }
}

TEST_F(SubAnchorTest, TheResolvedAnchorsFollowTheTemplateAndDropNamesItDoesNotDeclare) {
    Bor_SubAnchorComponent_Template tpl;
    tpl.getAnchors().push_back(declared("spawn", Vec3d(1.f, 0.f, 0.f)));
    tpl.getAnchors().push_back(declared("hint", Vec3d(0.f, 2.f, 0.f)));
    tpl.getAnchors().push_back(declared("slot", Vec3d(0.f, 0.f, -1.f)));
    // Overrides in another order, an undeclared name, and a second override
    // of one name (the first counts).
    Bor_SubAnchorComponent* c = load(tpl, {{"stray", Vec3d(5.f, 5.f, 5.f)},
                                           {"slot", Vec3d(3.f, 3.f, 3.f)},
                                           {"spawn", Vec3d(-1.f, -1.f, 0.f)},
                                           {"spawn", Vec3d(9.f, 9.f, 9.f)},
                                           {"stray", Vec3d(6.f, 6.f, 6.f)}});
    ASSERT_EQ(c->getAnchors().size(), 3u) << "never more than the template declares";
    EXPECT_EQ(c->getAnchors()[0].m_name, StringID("spawn"));
    EXPECT_EQ(c->getAnchors()[0].m_offset, Vec3d(-1.f, -1.f, 0.f));
    EXPECT_EQ(c->getAnchors()[1].m_name, StringID("hint"));
    EXPECT_EQ(c->getAnchors()[1].m_offset, Vec3d(0.f, 2.f, 0.f)) << "missing from the level: the default";
    EXPECT_EQ(c->getAnchors()[2].m_offset, Vec3d(3.f, 3.f, 3.f));
    EXPECT_EQ(c->get(StringID("stray")), nullptr) << "a name only the level gives is dropped";

    // Lookups: the placed position plus the offset, not turned or scaled;
    // an unknown name gives null and the zero vector, not the actor's place.
    Actor* a = c->getActor();
    EXPECT_EQ(c->getPos(StringID("hint")), Vec3d(10.f, 22.f, 0.5f));
    EXPECT_EQ(c->get(StringID("nobody")), nullptr);
    EXPECT_EQ(c->getPos(StringID("nobody")), Vec3d(0.f, 0.f, 0.f));
    a->setAngle(1.f);
    a->setScale(Vec2d(3.f, 3.f));
    a->setPos(Vec3d(-40.f, 7.f, 2.f));
    EXPECT_EQ(c->getPos(StringID("spawn")), Vec3d(9.f, 19.f, 0.5f)) << "the anchors stay where the actor was placed";

    // Loaded again (a hot reload), the resolved array resolves to itself.
    c->onActorLoaded(Pickable::HotReloadType(0));
    ASSERT_EQ(c->getAnchors().size(), 3u);
    EXPECT_EQ(c->getAnchors()[2].m_offset, Vec3d(3.f, 3.f, 3.f));
}

TEST_F(SubAnchorTest, ATemplateWithoutAnchorsResolvesToNone) {
    Bor_SubAnchorComponent_Template tpl;
    Bor_SubAnchorComponent* c = load(tpl, {{"spawn", Vec3d(1.f, 1.f, 1.f)}});
    EXPECT_TRUE(c->getAnchors().empty());
    EXPECT_EQ(c->getPos(StringID("spawn")), Vec3d());
}

// The records as the format gives them: the template's anchors after the
// component template's own fields, the instance's in the data pass only.
TEST(SubAnchorRecords, TheTemplateAndTheOverridesReadBackAndTheirBytesAreTheFormats) {
    Bor_SubAnchorComponent_Template tpl;
    tpl.getAnchors().push_back(declared("spawn", Vec3d(1.f, 2.f, 3.f), AABB(Vec2d(-1.f, -2.f), Vec2d(3.f, 4.f))));
    const std::vector<u8> bytes = testsupport::writeRecord(tpl, ESerializeFlag_DataWrite);
    Bor_SubAnchorComponent_Template back;
    EXPECT_FALSE(readInto(bytes, back, ESerializeFlag_DataRead).isSet());
    ASSERT_EQ(back.getAnchors().size(), 1u);
    const Bor_SubAnchor_Template& a = back.getAnchors()[0];
    EXPECT_EQ(a.m_name, StringID("spawn"));
    EXPECT_EQ(a.m_offset, Vec3d(1.f, 2.f, 3.f));
    EXPECT_EQ(a.m_color.getGreen(), 0.5f);
    EXPECT_EQ(a.m_bounds.m_min, Vec2d(-1.f, -2.f));
    EXPECT_EQ(a.m_bounds.m_max, Vec2d(3.f, 4.f));
    // The anchor list is the record's tail: its count, then 48 bytes an
    // anchor, the name first, the bounds' maximum y last.
    ASSERT_GE(bytes.size(), 52u);
    const size_t at = bytes.size() - 52;
    EXPECT_EQ(testsupport::be32At(bytes, at), 1u);
    EXPECT_EQ(testsupport::be32At(bytes, at + 4), StringID("spawn").getId());
    EXPECT_EQ(testsupport::be32At(bytes, at + 48), 0x40800000u) << "4.0f";

    Bor_SubAnchorComponent level;
    level.addOverride(StringID("spawn"), Vec3d(7.f, 8.f, 9.f));
    const std::vector<u8> data = testsupport::writeRecord(level, ESerializeFlag_DataWrite);
    Bor_SubAnchorComponent levelBack;
    EXPECT_FALSE(readInto(data, levelBack, ESerializeFlag_DataRead).isSet());
    ASSERT_EQ(levelBack.getAnchors().size(), 1u);
    EXPECT_EQ(levelBack.getAnchors()[0].m_offset, Vec3d(7.f, 8.f, 9.f));
    EXPECT_EQ(data.size(), 4u + 16u);
    EXPECT_TRUE(testsupport::writeRecord(level, ESerializeFlag_CheckpointWrite).empty()) << "no anchors in checkpoints";
}

// Hand-made records the reader refuses: the failure says why and where.
TEST(SubAnchorRecords, BadAnchorListsFailTheReadAndLeaveNoAnchors) {
    using testsupport::Bytes;
    Bor_SubAnchorComponent_Template tpl;
    tpl.getAnchors().push_back(declared("spawn", Vec3d(1.f, 2.f, 3.f), AABB(Vec2d(-1.f, -2.f), Vec2d(3.f, 4.f))));
    const std::vector<u8> good = testsupport::writeRecord(tpl, ESerializeFlag_DataWrite);
    const size_t countAt = good.size() - 52;

    // A count of a million anchors in the bytes of one.
    std::vector<u8> huge = good;
    huge[countAt] = 0x00;
    huge[countAt + 1] = 0x0F;
    huge[countAt + 2] = 0x42;
    huge[countAt + 3] = 0x40;
    Bor_SubAnchorComponent_Template a;
    ReadFailure f = readInto(huge, a, ESerializeFlag_DataRead);
    EXPECT_EQ(f.cause, ReadFailureCause::BadCount);
    EXPECT_EQ(f.detail, 1000000u);
    EXPECT_TRUE(a.getAnchors().empty());

    // Cut inside the nested bounds, and cut inside the colour.
    for (size_t cut : {size_t(8), size_t(30)}) {
        std::vector<u8> shortBytes(good.begin(), good.end() - cut);
        Bor_SubAnchorComponent_Template b;
        f = readInto(shortBytes, b, ESerializeFlag_DataRead);
        EXPECT_NE(f.cause, ReadFailureCause::None) << cut;
        EXPECT_TRUE(b.getAnchors().empty()) << cut;
    }

    // The level's overrides: two announced, one given.
    Bytes overrides;
    testsupport::putBE32(overrides, 2);
    testsupport::putBE32(overrides, StringID("spawn").getId());
    for (int i = 0; i < 3; ++i)
        testsupport::putBE32(overrides, 0);
    Bor_SubAnchorComponent level;
    f = readInto(overrides, level, ESerializeFlag_DataRead);
    EXPECT_EQ(f.cause, ReadFailureCause::BadCount);
    EXPECT_EQ(f.detail, 2u);
    EXPECT_TRUE(level.getAnchors().empty());
}

} // namespace
} // namespace subanchortest
