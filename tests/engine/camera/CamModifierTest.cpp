/*
 * Checks the camera modifier records in two respects: their exact big-endian byte layout, and how
 * their values reach a CamModifierUpdate. The layout tests write a record to bytes, compare words
 * at fixed offsets and read records back. The later tests follow the values on: init fills an
 * update from an instance and a template, getModifierList copies the listed fields into another
 * update, and the blending functions move values towards a target or mix two updates. The expected
 * numbers are worked out by hand, so a change to a default, a field's position or a formula shows
 * up here.
 */
#include "engine/camera/CamModifier.h"

#include <gtest/gtest.h>

#include "support/Bytes.h"

namespace {

using namespace ZOK;
using testsupport::be32At;
using testsupport::Bytes;

// Gives the bit pattern of a float, so it can be compared with a stored word exactly and without a
// tolerance. The copy avoids reading a float through an integer pointer, which the language does
// not allow.
u32 camFloatBits(f32 f) {
    u32 w;
    __builtin_memcpy(&w, &f, sizeof(w));
    return w;
}

TEST(CamModifierTest, TheDefaultTemplateIs324BytesInDataOrder) {
    CamModifier_Template t;
    const Bytes bytes = testsupport::writeRecord(t);
    // Fatal, because the reads below go up to the word at 320, which ends at byte 324.
    ASSERT_EQ(bytes.size(), 324u);
    // Byte offsets into the record. Only selected fields are listed, so the table pins their
    // positions and defaults but not those of the fields between them.
    const struct {
        const char* name;
        size_t at;
        f32 value;
    } fields[] = {
        {"focale", 64, 0.7853982f},
        {"zoneNeutralDepthMin", 72, 8.f},
        {"zoneNeutralDepthMax", 76, 22.f},
        {"zoneNeutralMin.x", 80, 0.1f},
        {"zoneNeutralMax.y", 92, 2.f},
        {"zoneNeutralBlend", 96, 0.01f},
        {"decenteringRatioMin.x", 100, 0.1f},
        {"subjectLockBlendIn", 244, 0.01f},
        {"subjectLockBlendOut", 248, 0.1f},
        {"visibilityOffsetHorizontal.x", 268, 1.f},
        {"visibilityOffsetVertical.y", 280, 1.f},
        {"leadSubjectBlendRatio", 284, 0.5f},
    };
    for (const auto& f : fields)
        EXPECT_EQ(be32At(bytes, f.at), camFloatBits(f.value)) << f.name;
    EXPECT_EQ(be32At(bytes, 68), 0u) << "subjectDepthLocked";
    EXPECT_EQ(be32At(bytes, 320), 1u) << "useVisibilityOffset, last";

    // A round trip of changed values.
    t.m_cameraModifierBlend = 0.2f;
    t.m_cameraLookAtOffset = Vec3d(1.f, 2.f, 13.f);
    t.m_subjectLeaveDriftTime = 3.f;
    t.m_useVisibilityOffset = 0;
    // Starts from the defaults, so the changed values can only have come from the bytes.
    CamModifier_Template back;
    const Bytes changed = testsupport::writeRecord(t);
    ASSERT_FALSE(testsupport::readRecord(back, changed).failed);
    EXPECT_EQ(back.m_cameraLookAtOffset, Vec3d(1.f, 2.f, 13.f));
    EXPECT_EQ(back.m_subjectLeaveDriftTime, 3.f);
    EXPECT_EQ(back.m_useVisibilityOffset, 0);
    // Writing the copy again compares all stored fields at once, including m_cameraModifierBlend,
    // which has no check of its own above.
    EXPECT_EQ(testsupport::writeRecord(back), changed);
}

TEST(CamModifierTest, InstanceRecordsAreStoredOnlyAsInstanceData) {
    CamModifier m;
    EXPECT_TRUE(testsupport::writeRecord(m, ESerializeFlag_None).empty());
    const Bytes bytes = testsupport::writeRecord(m, ESerializeFlag_DataWrite);
    // 6 words, 4 extensions of 4 floats, 2 floats, a Vec2d, 1 word.
    ASSERT_EQ(bytes.size(), (6u + 16u + 2u + 2u + 1u) * 4u);
    // Priority 0, the four edges active, match view off.
    const u32 expected[] = {0, 1, 1, 1, 1, 0};
    for (u32 i = 0; i < 6; ++i)
        EXPECT_EQ(be32At(bytes, 4 * i), expected[i]) << i;
    // Each extension: offset 0, increase 1, hold 5, return 2.
    for (u32 e = 0; e < 4; ++e) {
        // The extensions start after the six leading words, at byte 24, and take 16 bytes each.
        // The last one (e = 3) covers 72 to 87, the two floats and the Vec2d follow from 88, and
        // the final word stands at 104.
        EXPECT_EQ(be32At(bytes, 24 + 16 * e), camFloatBits(0.f));
        EXPECT_EQ(be32At(bytes, 28 + 16 * e), camFloatBits(1.f));
        EXPECT_EQ(be32At(bytes, 32 + 16 * e), camFloatBits(5.f));
        EXPECT_EQ(be32At(bytes, 36 + 16 * e), camFloatBits(2.f));
    }
    EXPECT_EQ(be32At(bytes, 104), 1u) << "decenteringIsActive";

    CamModifierOverride o;
    // Five words, each 1, stored high byte first.
    EXPECT_EQ(testsupport::writeRecord(o, ESerializeFlag_DataWrite),
              (Bytes{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_TRUE(testsupport::writeRecord(o, ESerializeFlag_None).empty());
    CamModifierOverride_Template ot;
    EXPECT_EQ(testsupport::writeRecord(ot, ESerializeFlag_None), Bytes(28, 0)) << "always stored, all 0";
}

TEST(CamModifierTest, AHandWrittenInstanceRecordReads) {
    Bytes bytes;
    // The values must be put in the order the record reads them, since nothing in the bytes names
    // a field.
    for (u32 w : {7u, 0u, 1u, 0u, 1u, 1u}) // priority, four edges, match view
        testsupport::putBE32(bytes, w);
    for (int e = 0; e < 4; ++e)
        for (f32 v : {f32(e + 1), 0.5f, 3.f, 4.f})
            testsupport::putBEF32(bytes, v);
    for (f32 v : {2.f, 3.f, -1.f, 0.5f}) // entry, exit, zone neutral
        testsupport::putBEF32(bytes, v);
    // The default for this last word is 1, so a 0 in the object shows that reading got this far.
    testsupport::putBE32(bytes, 0);
    CamModifier m;
    const testsupport::ReadResult r = testsupport::readRecord(m, bytes, ESerializeFlag_DataRead);
    ASSERT_FALSE(r.failed);
    // Nothing left over: the reader used exactly the bytes written above.
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(m.m_priority, 7);
    EXPECT_EQ(m.m_constraintLeftIsActive, 0);
    EXPECT_EQ(m.m_constraintMatchView, 1);
    EXPECT_EQ(m.m_constraintExtendedTop.m_offset, 3.f);
    EXPECT_EQ(m.m_constraintExtendedBottom.m_timeToWait, 3.f);
    EXPECT_EQ(m.m_constraintExtendedBottom.m_timeToDecrease, 4.f);
    EXPECT_EQ(m.m_borderBlendingExit, 3.f);
    EXPECT_EQ(m.m_zoneNeutral, Vec2d(-1.f, 0.5f));
    EXPECT_EQ(m.m_decenteringIsActive, 0);
}

TEST(CamModifierTest, InitCopiesWhatItHasAndResetsTheDirection) {
    CamModifier_Template t;
    t.m_focale = 1.f;
    t.m_cameraLookAtOffset = Vec3d(0.f, 1.f, 12.f);
    t.m_subjectDepthLocked = 1;
    t.m_useVisibilityOffset = 0;
    CamModifier m;
    // One edge differs from its default of 1, so the copied flags can be told apart from a blanket
    // value.
    m.m_constraintTopIsActive = 0;

    CamModifierUpdate u;
    u.m_mapDirection = Vec2d(0.f, 1.f);
    u.m_focale = 0.3f;
    u.m_constraintLeftIsActive = 1;
    // The two null arguments act differently: without a template the old values stay, without an
    // instance the flags are cleared. The direction is reset in either case.
    u.init(nullptr, nullptr);
    EXPECT_EQ(u.m_mapDirection, Vec2d::Right);
    EXPECT_EQ(u.m_focale, 0.3f) << "no template: nothing copied";
    EXPECT_EQ(u.m_constraintLeftIsActive, 0) << "no instance: every flag 0";

    u.init(&m, &t);
    EXPECT_EQ(u.m_modifier, &m);
    EXPECT_EQ(u.m_modifierTemplate, &t);
    EXPECT_EQ(u.m_focale, 1.f);
    EXPECT_EQ(u.m_cameraLookAtOffset, Vec3d(0.f, 1.f, 12.f));
    EXPECT_EQ(u.m_subjectDepthLocked, 1);
    EXPECT_EQ(u.m_useVisibilityOffset, 0);
    EXPECT_EQ(u.m_constraintLeftIsActive, 1);
    EXPECT_EQ(u.m_constraintTopIsActive, 0);
    EXPECT_EQ(u.m_constraintMatchView, 0);
}

TEST(CamModifierTest, GetModifierListCopiesOnlyWhatTheListsImpose) {
    CamModifier_Template t;
    t.m_focale = 1.2f;
    t.m_cameraModifierBlend = 0.4f;
    CamModifier m;
    m.m_constraintRightIsActive = 0;
    CamModifierUpdate zone;
    zone.init(&m, &t);
    // Set after init, which would have put it back to Vec2d::Right.
    zone.m_mapDirection = Vec2d(0.f, -1.f);

    CamModifierUpdate dest;
    dest.m_focale = 0.5f;
    dest.m_cameraModifierBlend = 0.1f;
    dest.m_constraintRightIsActive = 1;
    zone.getModifierList(dest);
    // The direction is copied even though both lists are still empty.
    EXPECT_EQ(dest.m_mapDirection, Vec2d(0.f, -1.f));
    EXPECT_EQ(dest.m_subjectDepthLocked, 0);
    EXPECT_EQ(dest.m_focale, 0.5f) << "empty lists: the previous values stay";
    EXPECT_EQ(dest.m_cameraModifierBlend, 0.1f);
    EXPECT_EQ(dest.m_constraintRightIsActive, 1);

    // Each entry selects one field to copy. With these three, 1.2 replaces 0.5, 0.4 replaces 0.1
    // and the right edge goes from 1 to 0.
    zone.m_templateUpdates.push_back(&CamModifierUpdate::update_focale);
    zone.m_templateUpdates.push_back(&CamModifierUpdate::update_cameraModifierBlend);
    zone.m_modifierUpdates.push_back(&CamModifierUpdate::update_constraintRightIsActive);
    zone.getModifierList(dest);
    EXPECT_EQ(dest.m_focale, 1.2f);
    EXPECT_EQ(dest.m_cameraModifierBlend, 0.4f);
    EXPECT_EQ(dest.m_constraintRightIsActive, 0);
    zone.clear();
    EXPECT_TRUE(zone.m_templateUpdates.empty());
    EXPECT_TRUE(zone.m_modifierUpdates.empty());
}

TEST(CamModifierTest, TheSpringAndTheBorderCrossFade) {
    const struct {
        const char* name;
        f32 blend, inertie, speed;
        f32 current, speedAfter;
    } springs[] = {
        {"no blend, no inertia: never moves", 0.f, 0.f, 0.f, 0.f, 0.f},
        {"blend 1: there in one update", 1.f, 0.f, 0.f, 10.f, 10.f},
        {"a share of the distance", 0.25f, 0.f, 0.f, 2.5f, 2.5f},
        {"inertia keeps part of the last step", 0.25f, 0.5f, 4.f, 4.5f, 4.5f},
    };
    // The new speed is the distance times the blend plus the old speed times the inertia, and the
    // current value moves by it. In the last row that is 10 * 0.25 + 4 * 0.5 = 4.5. All variables
    // are made afresh for each row because the call changes them.
    for (const auto& c : springs) {
        f32 target = 10.f, current = 0.f, speed = c.speed;
        CamModifierUpdate::blendModifierF32(target, current, speed, c.blend, c.inertie);
        EXPECT_FLOAT_EQ(current, c.current) << c.name;
        EXPECT_FLOAT_EQ(speed, c.speedAfter) << c.name;
    }
    // Weight 0 gives the outside value and weight 1 the inside one. At 0.25 the result is 2 + (10
    // - 2) * 0.25 = 4.
    const struct { f32 weight, expected; } fades[] = {{0.f, 2.f}, {0.25f, 4.f}, {1.f, 10.f}};
    for (const auto& c : fades) {
        f32 inside = 10.f, outside = 2.f, result = -1.f;
        CamModifierUpdate::borderBlendingModifierF32(result, inside, outside, c.weight);
        EXPECT_FLOAT_EQ(result, c.expected) << c.weight;
    }

    CamModifierUpdate inside, outside, target;
    inside.m_cameraLookAtOffset = Vec3d(4.f, 8.f, 20.f);
    outside.m_cameraLookAtOffset = Vec3d(0.f, 0.f, 12.f);
    inside.m_constraintMatchView = 1;
    inside.m_focale = 1.f;
    target.setModifierListByBorderBlending(inside, outside, 0.25f);
    // Each component is mixed on its own; for z that is 12 + (20 - 12) * 0.25 = 14.
    EXPECT_EQ(target.m_cameraLookAtOffset, Vec3d(1.f, 2.f, 14.f));
    // The flag arrives as a full 1 and is not scaled by the weight.
    EXPECT_EQ(target.m_constraintMatchView, 1);
    EXPECT_NE(target.m_focale, 1.f) << "the focale is not copied";

    CamModifierUpdate current;
    current.setModifierList(inside, 0.5f, 0.f);
    // Half the way from 0 to (4, 8, 20). With no inertia the speed equals the step just made.
    EXPECT_EQ(current.m_cameraLookAtOffset, Vec3d(2.f, 4.f, 10.f));
    EXPECT_EQ(current.m_cameraLookAtOffsetSpeed, Vec3d(2.f, 4.f, 10.f));
}

} // namespace
