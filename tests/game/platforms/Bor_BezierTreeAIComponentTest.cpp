// The Bezier tree: its records, the set-up of branches from their nodes,
// the live curve, width scales read from the tip, the head and node
// actors, the box, the growth effect and sound input, the seven polyline
// shapes, the three drawing modes, and the anemone that opens and closes
// it.
#include "game/platforms/Bor_BezierTreeAIComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/file/LoadFailureLog.h"
#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PolyLine.h"
#include "engine/templates/TemplateDatabase.h"
#include "game/platforms/Bor_PlatformAIComponent.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/platforms/ProceduralPolyline.h"
#include "gameplay/sequence/TweenTranslations.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "support/FxControllerFakes.h"
#include "tests/engine/templates/TemplateTestSupport.h"
#include "tests/game/GameTemplateRead.h"
#include "tests/game/platforms/PlatformTestSupport.h"

namespace beziertreetest {

using namespace ZOK;
typedef Bor_BezierTreeAIComponent C;
typedef Bor_BezierTreeAIComponent_Template T;
typedef Bor_PlatformTreeComponent Tree;

// A node at p, its handle along `angle` (radians) of half-length 1.
C::Node node(Vec2d p, f32 angle = MTH_PIBY2, f32 scale = 1.f) {
    // The position is relative to where the tree's actor stands at set-up. The scale is the width
    // factor at this node; on a branch's last node it survives only with m_fullWidthTip off.
    C::Node n;
    n.m_pos = Vec3d(p, 0.f);
    n.m_angle = angle;
    n.m_scale = scale;
    return n;
}

class BezierTreeTest : public platformtest::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // Growth speeds can draw from the shared random source, so a fixed seed makes the tests
        // repeatable.
        Seeder::resetShared(3);
        // Polylines are off unless a test asks for them. Such a test sets the mode before make(),
        // which builds the tree from the template.
        m_tpl.m_polylineMode = C::PolylineMode_None;
        m_tpl.onTemplateLoaded();
    }
    // The tree on an actor at `at`, loaded as the game loads it: the
    // instance read sets it up once, then the actor wires it and its
    // resources are ready.
    C& make(std::vector<std::vector<C::Node>> branches, Vec3d at = Vec3d(0.f, 0.f, 0.f), int flipped = 0,
            bool ready = true) {
        // Tests edit the template after SetUp, so its derived values, such as the inverse segment
        // length, are computed again for every tree made here.
        m_tpl.onTemplateLoaded();
        m_actor = named("vine", at);
        m_actor->setStartFlipped(flipped);
        m_c = static_cast<C*>(m_tpl.createComponent());
        m_c->setTemplate(&m_tpl);
        for (const auto& nodes : branches) {
            C::Branch b;
            for (const C::Node& n : nodes)
                b.m_nodes.push_back(n);
            m_c->m_branches.push_back(b);
        }
        // Runs while the component has no actor yet, as after an instance read. It must leave the
        // anemone and the random source untouched, which
        // TheFirstSetUpBeforeBindingPlacesNothingAndDrawsNoRandom checks.
        m_c->postChangeProperties();
        m_actor->addComponent(m_c);
        m_c->onActorLoaded(Pickable::HotReloadType(0));
        // The anemone takes its first state here. With ready false a test can still change the
        // instance, for example its start state or its texture, before it calls onResourceReady
        // itself.
        if (ready)
            m_c->onResourceReady();
        return *m_c;
    }
    // One straight branch from the actor up to (0, 6).
    C& straight() { return make({{node(Vec2d(0.f, 6.f))}}); }
    // Refers into the latest tree's own list, so the result must not be kept across a call of
    // make().
    C::Branch& branch(u32 i = 0) { return m_c->m_branches[i]; }
    void generic(u32 id) {
        EventGeneric e;
        e.m_id = StringID(id);
        m_actor->onEvent(&e);
    }
    void generic(const char* id) {
        EventGeneric e;
        e.m_id = StringID(id);
        m_actor->onEvent(&e);
    }
    void frame(f32 dt = 1.f / 60.f) { m_c->Update(dt); }
    // Null when the branch has no polyline, as with mode None or too few nodes.
    PolyLine* poly(u32 i = 0) { return branch(i).m_polyline ? branch(i).m_polyline->getPolyline() : nullptr; }

    T m_tpl;
    Actor* m_actor = nullptr;
    C* m_c = nullptr;
};

// --- records --------------------------------------------------------------------------

TEST(BezierTreeRecords, TheTemplateRoundTripsAndEndsWithItsAnemoneAndTheOpenOnlyFlag) {
    const std::vector<u8> defaults = gametest::templateBytes(T::CreateNewObjectStatic());
    // The anemone's last two fields (drive collision 1, disable when open
    // 0), then polylines only when open 0.
    const std::vector<u8> tail = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_GE(defaults.size(), tail.size());
    // Comparing the tail pins the order of the last fields: anything written after them would
    // break the match.
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), defaults.end() - long(tail.size())));

    // Fields from the start, the middle and the end of the record get values other than their
    // defaults, so one that is skipped or read in the wrong place shows up in the checks below.
    T* full = T::CreateNewObjectStatic();
    full->m_attachToActor = 0;
    full->m_attachBone = StringID("root");
    full->m_polylineMode = C::PolylineMode_Left;
    full->m_polylineWidth = 0.8f;
    full->m_polylineSegmentLength = 0.5f;
    full->m_renderer.m_midWidth = 1.5f;
    full->m_endAtlasIndex = 5;
    full->m_headOffset = 0.25f;
    full->m_spawnables.resize(2);
    full->m_spawnables[1].m_name = StringID("leaf");
    full->m_spawnables[1].m_scaleWithNode = 1;
    full->m_spawnables[1].m_offset = Vec3d(1.f, 2.f, 0.f);
    full->m_growFx = StringID("grow");
    full->m_anemone.m_growSpeedVariation = 0.5f;
    full->m_polylineOnlyWhenOpen = 1;
    const std::vector<u8> bytes = gametest::templateBytes(full);
    gametest::TemplateRead read;
    gametest::readTemplate(bytes, read);
    ASSERT_EQ(read.cause, ReadFailureCause::None);
    // Writing the template that was read must give the same bytes again, which also covers the
    // fields not compared one by one.
    EXPECT_EQ(read.rewritten, bytes);
    const T* back = DynamicCast<T>(read.component);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_attachToActor, 0);
    EXPECT_EQ(back->m_attachBone, StringID("root"));
    EXPECT_EQ(back->m_polylineMode, C::PolylineMode_Left);
    EXPECT_EQ(back->m_polylineWidth, 0.8f);
    EXPECT_EQ(back->m_renderer.m_midWidth, 1.5f);
    EXPECT_EQ(back->m_endAtlasIndex, 5u);
    ASSERT_EQ(back->m_spawnables.size(), 2u);
    EXPECT_EQ(back->m_spawnables[1].m_name, StringID("leaf"));
    EXPECT_EQ(back->m_spawnables[1].m_offset, Vec3d(1.f, 2.f, 0.f));
    EXPECT_EQ(back->m_growFx, StringID("grow"));
    EXPECT_EQ(back->m_anemone.m_growSpeedVariation, 0.5f);
    EXPECT_EQ(back->m_polylineOnlyWhenOpen, 1);

    // The shortest cut takes just the last four bytes, so a shortfall at the very end of the
    // record has to be reported too.
    for (size_t cut : {size_t(4), size_t(20), bytes.size() / 3}) {
        gametest::TemplateRead shortRead;
        gametest::readTemplate(std::vector<u8>(bytes.begin(), bytes.end() - long(cut)), shortRead);
        EXPECT_NE(shortRead.cause, ReadFailureCause::None) << "cut " << cut;
    }
}

TEST(BezierTreeRecords, TheTemplateDefaultsAndDerivedValues) {
    T t;
    EXPECT_EQ(t.m_attachToActor, 1);
    EXPECT_EQ(t.m_fullWidthTip, 1);
    EXPECT_EQ(t.m_polylineMode, C::PolylineMode_DoubleSided);
    EXPECT_EQ(t.m_polylineSegmentLength, 1.f);
    EXPECT_EQ(t.m_bodyAtlasIndex, 0u);
    EXPECT_EQ(t.m_startAtlasIndex, 1u);
    EXPECT_EQ(t.m_endAtlasIndex, 2u);
    EXPECT_EQ(t.m_renderer.m_fadeInLength, 2.f);
    EXPECT_EQ(t.m_renderer.m_startAlpha, 0.f);
    EXPECT_EQ(t.m_renderer.m_endColor, Color(1.f, 1.f, 1.f, 0.f));
    EXPECT_EQ(t.m_renderer.m_tessellationLength, 0.1f);
    EXPECT_EQ(t.m_anemone.m_growSpeed, 3.f);
    // A segment length of 0 or less gives an inverse of 0 instead of a division by zero or a
    // negative number. The tree then uses a single segment, as
    // TheSegmentCountStaysBoundedWhateverTheData shows.
    const struct { f32 segment, inverse; } rows[] = {{1.f, 1.f}, {0.5f, 2.f}, {0.f, 0.f}, {-2.f, 0.f}};
    for (const auto& row : rows) {
        t.m_polylineSegmentLength = row.segment;
        t.onTemplateLoaded();
        EXPECT_EQ(t.m_invPolylineSegmentLength, row.inverse) << row.segment;
    }
}

// The instance record written by our writer and read into a fresh tree.
std::vector<u8> instanceBytes(C& c) {
    ArchiveMemory out;
    CSerializerObjectBinary w(&out);
    c.Serialize(&w, ESerializeFlag_DataWrite);
    EXPECT_FALSE(w.hasFailed());
    return testsupport::bytesOf(out);
}

bool readInstance(const std::vector<u8>& bytes, C& into) {
    ArchiveMemory in(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary r(&in);
    into.Serialize(&r, ESerializeFlag_DataRead);
    // After a failed read the tree may hold part of the data, so this result comes first and the
    // contents second.
    return !r.hasFailed();
}

TEST(BezierTreeRecords, TheInstanceRoundTripsAndBadDataFailsItsRead) {
    C written;
    written.m_anemone.m_startOpen = 0;
    written.m_anemone.m_growSpeed = 2.f;
    written.m_polylineMode = C::PolylineMode_Right;
    written.m_flipTexture = 1;
    // Three branches of 3, 3 and 1 nodes, so the reader has to follow each branch's own count. The
    // positions carry the indices: node 2 of branch 1 is at (1, 3).
    for (int b = 0; b < 3; ++b) {
        C::Branch branch;
        for (int n = 0; n < (b == 2 ? 1 : 3); ++n) {
            C::Node nd = node(Vec2d(f32(b), f32(n + 1)));
            nd.m_tweenSet = StringID("sway");
            nd.m_spawnName = StringID("leaf");
            branch.m_nodes.push_back(nd);
        }
        written.m_branches.push_back(branch);
    }
    const std::vector<u8> bytes = instanceBytes(written);
    C read;
    ASSERT_TRUE(readInstance(bytes, read));
    EXPECT_EQ(read.m_anemone.m_startOpen, 0);
    EXPECT_EQ(read.m_anemone.m_growSpeed, 2.f);
    EXPECT_EQ(read.m_polylineMode, C::PolylineMode_Right);
    EXPECT_EQ(read.m_flipTexture, 1);
    ASSERT_EQ(read.m_branches.size(), 3u);
    ASSERT_EQ(read.m_branches[2].m_nodes.size(), 1u);
    EXPECT_EQ(read.m_branches[1].m_nodes[2].m_pos, Vec3d(1.f, 3.f, 0.f));
    EXPECT_EQ(read.m_branches[1].m_nodes[2].m_spawnName, StringID("leaf"));
    // The second writing covers the fields that have no check of their own above, such as the
    // tween set names.
    EXPECT_EQ(instanceBytes(read), bytes);

    // Every cut fails the read; none crashes.
    for (size_t cut = 1; cut < bytes.size(); cut += 7) {
        // A fresh tree for each cut, so nothing read earlier can hide a shortfall. As 7 is odd,
        // the cuts fall at all four offsets within a four-byte field.
        C shortRead;
        EXPECT_FALSE(readInstance(std::vector<u8>(bytes.begin(), bytes.end() - long(cut)), shortRead)) << cut;
    }
    // A branch count beyond the bytes left fails before anything grows.
    C one;
    one.m_branches.resize(1);
    std::vector<u8> counted = instanceBytes(one);
    ASSERT_GE(counted.size(), 8u);
    // The branch count is followed by the single branch's node count (0).
    const size_t at = counted.size() - 8;
    // Raises the high byte of the count, so 1 becomes 0x7F000001. The limit on the list's size
    // below shows that the count was refused before the list was resized.
    counted[at] = 0x7F;
    C huge;
    EXPECT_FALSE(readInstance(counted, huge));
    EXPECT_LE(huge.m_branches.size(), 1u);
}

TEST(BezierTreeRecords, APolylineModeOutsideItsRangeIsReadAsNone) {
    const struct { i32 written, read; } rows[] = {{-1, -1}, {0, 0}, {3, 3}, {4, 0}, {-2, 0}, {0x7FFFFFFF, 0}};
    // Of the values tried, -1, 0 and 3 are kept, while -2, 4 and the largest number are read as 0
    // and flagged in m_readBadPolylineMode. The read itself still succeeds, so a bad mode does not
    // cost the whole tree.
    for (const auto& row : rows) {
        C w;
        w.m_polylineMode = row.written;
        C r;
        ASSERT_TRUE(readInstance(instanceBytes(w), r));
        EXPECT_EQ(r.m_polylineMode, row.read) << row.written;
        EXPECT_EQ(r.m_readBadPolylineMode != 0, row.read != row.written) << row.written;
    }
}

// --- set-up ---------------------------------------------------------------------------

TEST_F(BezierTreeTest, OneNodeMakesOneEdgeLeavingTheActorStraightUp) {
    straight();
    const C::Branch& b = branch();
    // With m_attachToActor on, as it is by default, the actor's place is the first point, so one
    // node gives two points and one edge. The handles lie on the line at (0, 1) and (0, 5), so the
    // length is simply 6.
    ASSERT_EQ(b.m_restCurve.getPointCount(), 2u);
    EXPECT_EQ(b.m_restCurve.m_points[0].m_pos, Vec3d(0.f, 0.f, 0.f));
    EXPECT_EQ(b.m_restCurve.m_points[0].m_tangentOut, Vec3d(0.f, 1.f, 0.f));
    EXPECT_EQ(b.m_restCurve.getEdgeCount(), 1u);
    EXPECT_NEAR(b.getRestLength(), 6.f, 1e-4f);
    EXPECT_NEAR(b.m_invRestLength, 1.f / 6.f, 1e-5f);
    // There is a scale for each curve point, the added root included, and the root's is 1.
    ASSERT_EQ(b.m_scales.size(), 2u);
    EXPECT_EQ(b.m_scales[0], 1.f);
    EXPECT_EQ(b.m_patches.size(), 1u);
}

TEST_F(BezierTreeTest, TheTipWidthAndSharpTipFollowTheTemplate) {
    const struct {
        const char* name;
        i32 fullWidthTip;
        f32 tipScale;
        f32 scale;
        i32 sharp;
    } rows[] = {
        {"full-width tip: placed 0.1 becomes 1", 1, 0.1f, 1.f, 0},
        {"kept 0.1: sharp", 0, 0.1f, 0.1f, 1},
        {"kept 0.2: not sharp", 0, 0.2f, 0.2f, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_fullWidthTip = row.fullWidthTip;
        // Two nodes plus the actor's root give three scales, so index 2 is the tip. The limit for
        // a sharp tip lies somewhere between 0.1 and 0.2. With a full-width tip the placed 0.1 is
        // replaced by 1, so that tip is not sharp.
        make({{node(Vec2d(0.f, 3.f)), node(Vec2d(0.f, 6.f), MTH_PIBY2, row.tipScale)}});
        EXPECT_EQ(branch().m_nodes[1].m_scale, row.scale);
        EXPECT_EQ(branch().m_sharpTip, row.sharp);
        EXPECT_EQ(branch().m_scales[2], row.scale);
    }
}

TEST_F(BezierTreeTest, AFlippedStartMirrorsPositionsAndHandles) {
    // Positions are mirrored about the actor's x: 10 - 2 = 8, while y is 1 + 3 = 4, the same as
    // without the flip.
    make({{node(Vec2d(2.f, 3.f), 0.f)}}, Vec3d(10.f, 1.f, 0.f), 1);
    frame();
    const C::Node& n = branch().m_nodes[0];
    EXPECT_NEAR(n.m_curPos.x, 8.f, 1e-5f);
    EXPECT_NEAR(n.m_curPos.y, 4.f, 1e-5f);
    EXPECT_NEAR(n.m_curTangent.x, -1.f, 1e-5f) << "the handle is mirrored too";
    EXPECT_NEAR(n.m_curAngle, 0.f, 1e-6f) << "angles are not";
    // Moving the actor does not move the tree.
    m_actor->setPos(Vec3d(50.f, 50.f, 0.f));
    // Node places come from where the actor stood at set-up, so its later move does not show in
    // the next update.
    frame();
    EXPECT_NEAR(branch().m_nodes[0].m_curPos.x, 8.f, 1e-5f);
}

TEST_F(BezierTreeTest, BranchesWithTooFewNodesAreSkipped) {
    // With polylines on, a skipped branch can also be told by having none.
    m_tpl.m_polylineMode = C::PolylineMode_DoubleSided;
    // A second branch without nodes: skipped, the first still works.
    make({{node(Vec2d(0.f, 6.f))}, {}});
    EXPECT_EQ(branch(1).m_restCurve.getPointCount(), 0u);
    EXPECT_EQ(branch(1).m_polyline, nullptr);
    EXPECT_NE(branch(0).m_polyline, nullptr);
    frame();
    EXPECT_GT(branch(0).m_curve.getEdgeCount(), 0u);
}

TEST_F(BezierTreeTest, AFirstBranchWithTooFewNodesStopsTheWholeUpdate) {
    // Without the actor as root, a single node is one point short of an edge. The second branch
    // has its two nodes and could grow by itself, but the update gives up at the first branch. An
    // empty second branch, as in the test above, does not stop the first.
    m_tpl.m_attachToActor = 0;
    make({{node(Vec2d(0.f, 6.f))}, {node(Vec2d(0.f, 0.f)), node(Vec2d(0.f, 6.f))}});
    frame();
    EXPECT_EQ(branch(0).m_curve.getEdgeCount(), 0u);
    EXPECT_EQ(branch(1).m_visibleLength, 0.f) << "the second branch is not updated either";
}

TEST_F(BezierTreeTest, ANodesTweenMovesItInItsOwnFrameAndTheLiveCurveFollows) {
    // A set "sway" moving 1 along x over 1 s; the node, turned a quarter,
    // takes it along its own axis: up.
    m_tpl.m_tweens.m_sets.emplace_back();
    TweenInstructionSet_Template& set = m_tpl.m_tweens.m_sets.back();
    set.m_name = StringID("sway");
    TweenTranslationLine_Template* move = TweenTranslationLine_Template::CreateNewObjectStatic();
    move->m_move = Vec3d(1.f, 0.f, 0.f);
    move->m_duration = 1.f;
    set.m_instructions.push_back(move);
    // The node's angle is a quarter turn, so a move of (1, 0) in its own frame becomes (0, 1) in
    // the tree's.
    C::Node n = node(Vec2d(0.f, 6.f));
    n.m_tweenSet = StringID("sway");
    // This node names a set the template does not have. It stays in place and serves as the
    // unmoved comparison at the end.
    C::Node still = node(Vec2d(3.f, 6.f));
    still.m_tweenSet = StringID("none such");
    make({{n}, {still}});
    C::Node& moving = branch(0).m_nodes[0];
    ASSERT_NE(moving.m_tween.getSet(), nullptr);
    EXPECT_EQ(moving.m_tween.m_sync, 1) << "in step with the music";
    EXPECT_EQ(branch(1).m_nodes[0].m_tween.getSet(), nullptr) << "an unknown set: no tween";
    // Free-running here, so that the set advances without a metronome.
    moving.m_tween.m_sync = 0;
    // The live curve already exists after set-up and still matches the rest curve, as no tween has
    // run.
    const f32 restLength = branch(0).m_curve.getTotalLength();
    // Half of the one-second set. The expected y is taken from the tween's own result, so it does
    // not depend on how the set eases; the check against 6.1 makes sure there was real movement.
    frame(0.5f);
    EXPECT_NEAR(moving.m_curPos.x, 0.f, 1e-4f);
    EXPECT_NEAR(moving.m_curPos.y, 6.f + moving.m_tween.getResult().m_pos.x, 1e-4f);
    EXPECT_GT(moving.m_curPos.y, 6.1f);
    EXPECT_GT(branch(0).m_curve.getTotalLength(), restLength) << "the live curve reaches the moved node";
    EXPECT_NEAR(branch(0).getRestLength(), restLength, 1e-4f) << "the rest shape stays";
    EXPECT_NEAR(branch(1).m_nodes[0].m_curPos.y, 6.f, 1e-6f);
}

TEST_F(BezierTreeTest, WidthScalesAreReadFromTheTipBackwards) {
    // Otherwise the tip's 0.5 would be replaced by full width and the profile would be 1 from end
    // to end.
    m_tpl.m_fullWidthTip = 0;
    make({{node(Vec2d(0.f, 6.f), MTH_PIBY2, 0.5f)}});
    frame();
    C::Branch& b = branch();
    EXPECT_NEAR(b.getScale(0.f), 1.f, 1e-5f);
    EXPECT_NEAR(b.getScale(b.m_visibleLength), 0.5f, 1e-5f);
    // Ratio and visible length are set by hand, with no update after them. The visible 3 units
    // then take the widths of the rest curve's last 3: the root shows the width found at 6 - 3 = 3
    // on the rest curve, which lies between 1 and 0.5.
    b.m_growRatio = 0.5f;
    b.m_visibleLength = b.m_curve.getTotalLength() * 0.5f;
    EXPECT_NEAR(b.getScale(b.m_visibleLength), 0.5f, 1e-5f) << "the tip's profile at the visible end";
    EXPECT_NEAR(b.getScale(0.f), b.getScaleFromInitialDist(b.getRestLength() * 0.5f), 1e-5f);
    EXPECT_LT(b.getScale(0.f), 1.f);
    EXPECT_GT(b.getScale(0.f), 0.5f);
}

TEST_F(BezierTreeTest, TheHeadRidesTheVisibleTipTurnedAlongTheTangent) {
    m_tpl.m_headOffset = 0.5f;
    straight();
    Actor* head = named("head");
    branch().m_headActor = ActorRef(head->getRef());
    branch().m_growRatio = 0.5f;
    m_c->m_anemone.m_state = Tree::State_OpeningLoop; // holds the ratio's direction
    // A rate of 0 in a growing state adds nothing during the update, so the ratio stays at 0.5.
    // Later tests freeze a half-grown branch in the same way.
    branch().m_growRate = 0.f;
    frame();
    EXPECT_NEAR(head->get2DPos().x, 0.f, 1e-4f);
    EXPECT_NEAR(head->get2DPos().y, 3.5f, 0.05f) << "half of 6, plus the offset";
    EXPECT_NEAR(head->getAngle(), 0.f, 1e-4f) << "up the branch: the tangent's angle minus a quarter turn";
}

TEST_F(BezierTreeTest, ASpawnedNodeActorFollowsItsNodesPlaceAndScale) {
    Spawnable leaf;
    leaf.m_name = StringID("leaf");
    leaf.m_scaleWithNode = 1;
    leaf.m_offset = Vec3d(1.f, 0.f, 0.f);
    // Added before make(), and the list must not grow afterwards, because the node below keeps the
    // address of its entry.
    m_tpl.m_spawnables.push_back(leaf);
    m_tpl.m_fullWidthTip = 0;
    // A node angle of 0 leaves the offset along x, so the actor lands at 0 + 1 * 0.5 and its
    // initial scale of 2 becomes 2 * 0.5 = 1. With m_fullWidthTip on, the node's 0.5 would be
    // replaced by 1 and both results would double.
    make({{node(Vec2d(0.f, 6.f), 0.f, 0.5f)}});
    Actor* spawned = named("leafActor");
    spawned->setLocalInitialScale(Vec2d(2.f, 2.f));
    C::Node& n = branch().m_nodes[0];
    // Node, spawnable and actor are linked by hand, so the following is tested without a spawn.
    n.m_spawnable = &m_tpl.m_spawnables[0];
    n.m_spawnedActor = ActorRef(spawned->getRef());
    frame();
    EXPECT_NEAR(spawned->get2DPos().x, 0.5f, 1e-5f) << "the offset times the node's width scale";
    EXPECT_NEAR(spawned->get2DPos().y, 6.f, 1e-5f);
    EXPECT_NEAR(spawned->getScale().x, 1.f, 1e-5f) << "its initial scale times the node's";
    // Clearing the branch destroys it.
    branch().clear();
    EXPECT_FALSE(n.m_spawnedActor.getActor() != nullptr && !spawned->isDestructionRequested());
}

TEST_F(BezierTreeTest, TheBoxCoversTheVisibleBranchWidenedByItsMargin) {
    // A width of 2 reaches 1 to either side of the axis. The checks below are bounds, so a box
    // larger than the branch also passes.
    m_tpl.m_renderer.m_midWidth = 2.f;
    straight();
    frame();
    const AABB box = m_actor->updateAbsoluteAABB();
    EXPECT_LE(box.getMin().x, -1.f + 1e-4f);
    EXPECT_GE(box.getMax().x, 1.f - 1e-4f);
    EXPECT_LE(box.getMin().y, 0.f);
    EXPECT_GE(box.getMax().y, 6.f - 1e-3f);
}

TEST_F(BezierTreeTest, TheGrowthEffectStartsAndStopsAtItsThresholdsAndFeedsTheSpeedInput) {
    m_tpl.m_growFx = StringID("grow");
    FXControllerComponent_Template fxTpl;
    fxTpl.m_fxControls.push_back(fxtest::soundControl(StringID("grow")));
    fxTpl.onTemplateLoaded();
    fxtest::RecordingFxServices rec;
    m_tpl.m_anemone.m_growSpeed = 6.f; // 1 ratio per second on a branch of 6
    m_c = nullptr;
    // The effect controller joins the actor before the tree looks it up.
    m_actor = named("vine");
    m_actor->addComponent(new SoundComponent());
    FXControllerComponent* fx = new FXControllerComponent();
    fx->setTemplate(&fxTpl);
    fx->setServices(&rec);
    m_actor->addComponent(fx);
    fx->onActorLoaded(Pickable::HotReloadType(0));
    m_tpl.onTemplateLoaded();
    m_c = static_cast<C*>(m_tpl.createComponent());
    m_c->setTemplate(&m_tpl);
    C::Branch b;
    b.m_nodes.push_back(node(Vec2d(0.f, 6.f)));
    m_c->m_branches.push_back(b);
    // Starts closed at ratio 0, so that one opening passes both the start of the effect and its
    // stop above 0.99.
    m_c->m_anemone.m_startOpen = 0;
    m_actor->addComponent(m_c);
    m_c->onActorLoaded(Pickable::HotReloadType(0));
    m_c->onResourceReady();
    ASSERT_EQ(branch().m_growRatio, 0.f);
    generic("Open");
    frame(0.1f);
    EXPECT_NE(branch().m_fxHandle, 0xFFFFFFFFu) << "growing below 0.99";
    // The input is the change of ratio over the frame's time, times the branch's length: 0.1 / 0.1
    // * 6 = 6.
    EXPECT_NEAR(m_c->m_growSpeedInput, 6.f * 1.f, 0.05f) << "ratio 0.1 in 0.1 s on 6 units";
    // Two seconds, twice what full growth needs at a ratio of 1 a second.
    for (int i = 0; i < 20; ++i)
        frame(0.1f);
    EXPECT_EQ(branch().m_fxHandle, 0xFFFFFFFFu) << "stopped above 0.99";
    EXPECT_EQ(m_c->m_growSpeedInput, 0.f);
    // The input is a change divided by the frame's time, so a frame of 0 must not reach that
    // division.
    frame(0.f);
    EXPECT_TRUE(std::isfinite(m_c->m_growSpeedInput)) << "a frame of no time keeps the input";
}

// --- polylines ------------------------------------------------------------------------

TEST_F(BezierTreeTest, PointCountsPerModeForSixSegments) {
    const struct {
        const char* name;
        i32 mode;
        f32 width;
        i32 fullWidthTip;
        u32 points;
    } rows[] = {
        {"left", C::PolylineMode_Left, 0.f, 1, 7},
        {"right extruded", C::PolylineMode_Right, 1.f, 1, 7},
        {"double-sided thin", C::PolylineMode_DoubleSided, 0.f, 1, 13},
        {"double-sided extruded", C::PolylineMode_DoubleSided, 1.f, 1, 15},
        {"double-sided extruded, sharp tip", C::PolylineMode_DoubleSided, 1.f, 0, 14},
    };
    // With n = 6 segments a single side has n + 1 = 7 points. Thin double-sided goes up and back
    // and shares the tip: 2n + 1 = 13. Extruded has two full sides and repeats its first point to
    // close the outline: 2(n + 1) + 1 = 15. A sharp tip merges the two tip points, which leaves
    // 14.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_polylineMode = row.mode;
        m_tpl.m_polylineWidth = row.width;
        m_tpl.m_fullWidthTip = row.fullWidthTip;
        // The same thin tip node serves all rows: those with a full-width tip turn its 0.1 into 1,
        // and the last row keeps it and so gets the sharp tip.
        make({{node(Vec2d(0.f, 6.f), MTH_PIBY2, 0.1f)}});
        EXPECT_EQ(branch().m_segmentCount, 6u);
        EXPECT_EQ(branch().getPolylinePointCount(m_c), row.points);
        ASSERT_NE(poly(), nullptr);
        EXPECT_EQ(poly()->getPosCount(), row.points);
    }
    m_tpl.m_polylineMode = C::PolylineMode_None;
    make({{node(Vec2d(0.f, 6.f))}});
    EXPECT_EQ(branch().m_polyline, nullptr);
}

TEST_F(BezierTreeTest, TheSegmentCountStaysBoundedWhateverTheData) {
    const struct {
        const char* name;
        f32 startOffset, endOffset, segmentLength;
        u32 count;
    } rows[] = {
        {"6 units by 1", 0.f, 0.f, 1.f, 6},
        {"offsets longer than the branch", 4.f, 4.f, 1.f, 1},
        {"a segment length of 0", 0.f, 0.f, 0.f, 1},
        {"a negative segment length", 0.f, 0.f, -1.f, 1},
        {"a tiny segment length", 0.f, 0.f, 1e-6f, C::MaxPolylineSegments},
    };
    m_tpl.m_polylineMode = C::PolylineMode_Left;
    // Offsets of 4 + 4 leave 6 - 8 = -2 units, and a segment length of 0 or less has an inverse of
    // 0; both end at the minimum of 1 segment. A length of 1e-6 would ask for six million and is
    // cut to MaxPolylineSegments.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_polylineStartOffset = row.startOffset;
        m_tpl.m_polylineEndOffset = row.endOffset;
        m_tpl.m_polylineSegmentLength = row.segmentLength;
        make({{node(Vec2d(0.f, 6.f))}});
        EXPECT_EQ(branch().m_segmentCount, row.count);
        EXPECT_EQ(poly()->getPosCount(), row.count + 1);
        frame();
        // Even the degenerate settings must not put infinite or undefined numbers into the
        // polyline's points.
        for (u32 i = 0; i < poly()->getPosCount(); ++i)
            ASSERT_TRUE(std::isfinite(poly()->getPosAt(i).x) && std::isfinite(poly()->getPosAt(i).y));
    }
}

TEST_F(BezierTreeTest, EachWriterPutsItsPointsInItsOrderOnAStraightBranch) {
    // Up the y axis from 0 to 6, six segments, width 1: P_i = (0, i), the
    // left-hand normal (-0.5, 0).
    const auto P = [](u32 i) { return Vec2d(0.f, f32(i)); };
    // Half of the width of 1, to the left of the upward direction.
    const Vec2d N(-0.5f, 0.f);
    const struct {
        const char* name;
        i32 mode;
        f32 width;
        i32 sharp;
        std::vector<Vec2d> points;
    } rows[] = {
        {"left", C::PolylineMode_Left, 0.f, 0, {P(0), P(1), P(2), P(3), P(4), P(5), P(6)}},
        {"right", C::PolylineMode_Right, 0.f, 0, {P(6), P(5), P(4), P(3), P(2), P(1), P(0)}},
        {"double-sided",
         C::PolylineMode_DoubleSided,
         0.f,
         0,
         {P(0), P(1), P(2), P(3), P(4), P(5), P(6), P(5), P(4), P(3), P(2), P(1), P(0)}},
        {"left extruded",
         C::PolylineMode_Left,
         1.f,
         0,
         {P(0) + N, P(1) + N, P(2) + N, P(3) + N, P(4) + N, P(5) + N, P(6) + N}},
        {"right extruded",
         C::PolylineMode_Right,
         1.f,
         0,
         {P(6) - N, P(5) - N, P(4) - N, P(3) - N, P(2) - N, P(1) - N, P(0) - N}},
        {"double-sided extruded",
         C::PolylineMode_DoubleSided,
         1.f,
         0,
         {P(0) + N, P(1) + N, P(2) + N, P(3) + N, P(4) + N, P(5) + N, P(6) + N, P(6) - N, P(5) - N, P(4) - N, P(3) - N,
          P(2) - N, P(1) - N, P(0) - N, P(0) + N}},
        {"double-sided extruded, sharp tip",
         C::PolylineMode_DoubleSided,
         1.f,
         1,
         {P(0) + N, P(1) + N, P(2) + N, P(3) + N, P(4) + N, P(5) + N, P(6), P(5) - N, P(4) - N, P(3) - N, P(2) - N,
          P(1) - N, P(0) - N, P(0) + N}},
    };
    // The order of the points is part of the result: left runs from root to tip, right from tip to
    // root, and the double-sided extruded outlines go up the left side, down the right one and end
    // on their first point.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_polylineMode = row.mode;
        // Equal start, middle and end widths keep the blends out of the expected points.
        m_tpl.m_polylineWidth = m_tpl.m_polylineStartWidth = m_tpl.m_polylineEndWidth = row.width;
        m_tpl.m_fullWidthTip = row.sharp ? 0 : 1;
        // Sharp tips need a thin tip node; the width scale is read at the
        // points, so the sharp row's sides narrow: only its order and the
        // tip point are compared there.
        make({{node(Vec2d(0.f, 6.f), MTH_PIBY2, row.sharp ? 0.1f : 1.f)}});
        frame();
        ASSERT_EQ(poly()->getPosCount(), row.points.size());
        EXPECT_TRUE(branch().m_polyline->isActive());
        for (u32 i = 0; i < row.points.size(); ++i) {
            const Vec2d got = poly()->getPosAt(i);
            // Index 6 is the single tip point of the sharp outline. It lies on the axis whatever
            // the width, so it is compared in full like the points of the other rows.
            if (row.sharp && i != 6) {
                EXPECT_NEAR(got.y, row.points[i].y, 0.02f) << "point " << i;
                // On the narrowed sides the sign is enough: left points have x at or below 0,
                // right points above it.
                EXPECT_EQ(got.x <= 0.f, row.points[i].x <= 0.f) << "side of point " << i;
                continue;
            }
            EXPECT_NEAR(got.x, row.points[i].x, 0.02f) << "point " << i;
            EXPECT_NEAR(got.y, row.points[i].y, 0.02f) << "point " << i;
        }
    }
}

TEST(BezierTreePolylineWidth, TheWidthBlendsFromStartToMiddleToEnd) {
    T t;
    t.m_polylineStartWidth = 0.f;
    t.m_polylineWidth = 2.f;
    t.m_polylineEndWidth = 1.f;
    t.m_polylineStartBlend = 1.f;
    t.m_polylineEndBlend = 2.f;
    const struct {
        f32 d, length, width;
    } rows[] = {{0.f, 10.f, 0.f},  {0.5f, 10.f, 1.f}, {1.f, 10.f, 2.f},  {8.f, 10.f, 2.f},
                {9.f, 10.f, 1.5f}, {10.f, 10.f, 1.f}, {-1.f, 10.f, -2.f}};
    // The start blend rises from 0 to 2 over the first unit, so 0.5 gives 1. The end blend covers
    // the last two units, from 8 to 10, so 9 lies halfway between 2 and 1 and gives 1.5. Before
    // the start the ramp is carried on rather than held, so -1 gives -2.
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(t.interpolatePolylineWidth(row.d, row.length), row.width) << row.d;
    // Blends of 0 leave no ramp to divide by. Distances outside the branch, which negative offsets
    // can produce, then take the width of the nearer end.
    t.m_polylineStartBlend = 0.f;
    t.m_polylineEndBlend = 0.f;
    EXPECT_EQ(t.interpolatePolylineWidth(-0.5f, 10.f), 0.f) << "before a zero blend: the start width";
    EXPECT_EQ(t.interpolatePolylineWidth(10.5f, 10.f), 1.f) << "after a zero blend: the end width";
}

TEST_F(BezierTreeTest, ThePolylineIsOffBelowATenthPerSegmentAndWhenDisabled) {
    m_tpl.m_polylineMode = C::PolylineMode_Left;
    straight();
    frame();
    EXPECT_TRUE(branch().m_polyline->isActive());
    m_c->m_polylineDisabled = 1;
    frame();
    EXPECT_FALSE(branch().m_polyline->isActive());
    m_c->m_polylineDisabled = 0;
    const struct {
        f32 ratio;
        bool active;
    } rows[] = {{0.09f, false}, {0.11f, true}, {1.f, true}, {0.f, false}};
    // The branch has 6 units and 6 segments, so a ratio of 0.09 leaves 0.54 units, or 0.09 a
    // segment, and 0.11 leaves 0.11 a segment. These lie on either side of the limit of 0.1.
    m_c->m_anemone.m_state = Tree::State_OpeningLoop;
    branch().m_growRate = 0.f;
    // The last row drops from full growth to 0, so switching an active polyline off again is
    // covered as well.
    for (const auto& row : rows) {
        branch().m_growRatio = row.ratio;
        frame();
        EXPECT_EQ(branch().m_polyline->isActive() != 0, row.active) << row.ratio;
    }
}

TEST_F(BezierTreeTest, NegativeOffsetsExtendThePolylineOnTheEndTangents) {
    m_tpl.m_polylineMode = C::PolylineMode_Left;
    m_tpl.m_polylineStartOffset = -1.f;
    m_tpl.m_polylineEndOffset = -2.f;
    straight();
    frame();
    const u32 n = branch().m_segmentCount;
    // A negative offset adds length: 6 + 1 + 2 = 9 units, cut by 1. The ends run straight on from
    // the curve, one unit below the root and two above the tip.
    EXPECT_EQ(n, 9u);
    EXPECT_NEAR(poly()->getPosAt(0).y, -1.f, 1e-3f);
    EXPECT_NEAR(poly()->getPosAt(0).x, 0.f, 1e-4f);
    EXPECT_NEAR(poly()->getPosAt(n).y, 8.f, 1e-3f);
    EXPECT_NEAR(poly()->getPosAt(n).x, 0.f, 1e-4f);
}

// --- drawing --------------------------------------------------------------------------

class BezierTreeDrawTest : public BezierTreeTest {
protected:
    BezierTreeDrawTest() : m_texture(Path("fx/vine.tga")) {}
    void SetUp() override {
        BezierTreeTest::SetUp();
        // Indices 0, 1 and 2 are the template's defaults for body, root cap and tip cap. Their u
        // spans are 0.5, 0.25 and 0.25 wide, and the texture positions expected below are worked
        // out from these.
        m_atlas.addUV(0, UVdata(Vec2d(0.f, 0.f), Vec2d(0.5f, 1.f)));
        m_atlas.addUV(1, UVdata(Vec2d(0.5f, 0.f), Vec2d(0.75f, 1.f)));
        m_atlas.addUV(2, UVdata(Vec2d(0.75f, 0.f), Vec2d(1.f, 1.f)));
    }
    void TearDown() override {
        // m_atlas is declared after m_texture and so destroyed before it; the texture lets go of
        // it while both still exist.
        m_texture.m_atlas = nullptr;
        BezierTreeTest::TearDown();
    }
    // The tree with the texture (and its atlas when withAtlas).
    C& textured(bool withAtlas, std::vector<std::vector<C::Node>> branches) {
        m_texture.m_atlas = withAtlas ? &m_atlas : nullptr;
        // Left unready, because the draw mode and the cap patches are settled in onResourceReady,
        // which has to see the texture.
        make(branches, Vec3d(0.f, 0.f, 0.f), 0, false);
        m_c->m_renderer.m_textureId = ResourceID(&m_texture);
        m_c->onResourceReady();
        return *m_c;
    }
    // Gives what the last drawing handed to the patch. A patch that was never drawn has a null
    // texture, which the tests take as the sign that nothing was drawn.
    const BezierPatchParams& patch(const C::PatchList& list, u32 i = 0) const { return list[i].getLastParams(); }

    Texture m_texture;
    UVAtlas m_atlas;
};

TEST_F(BezierTreeDrawTest, TheAtlasChoosesTheDrawModeAndAMissingOneDrawsPlain) {
    const struct {
        const char* name;
        bool atlas;
        f32 startLength, endLength;
        C::DrawMode mode;
    } rows[] = {
        {"no atlas", false, 1.f, 1.f, C::DrawMode_Plain},
        {"both caps", true, 1.f, 1.f, C::DrawMode_StartEnd},
        {"no root cap length", true, 0.f, 1.f, C::DrawMode_End},
        {"no tip cap length", true, 1.f, 0.f, C::DrawMode_Plain},
    };
    // A tip cap without a root cap is a mode of its own, but a root cap without a tip cap is not:
    // with an end length of 0 the tree falls back to plain drawing. The patch lists of parts that
    // the mode does not draw stay empty.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_startLength = row.startLength;
        m_tpl.m_endLength = row.endLength;
        textured(row.atlas, {{node(Vec2d(0.f, 6.f))}});
        EXPECT_EQ(m_c->m_drawMode, row.mode);
        EXPECT_EQ(branch().m_endPatches.size(), row.mode == C::DrawMode_Plain ? 0u : 1u);
        EXPECT_EQ(branch().m_startPatches.size(), row.mode == C::DrawMode_StartEnd ? 1u : 0u);
    }
}

TEST_F(BezierTreeDrawTest, PlainDrawingAnchorsTheTextureAtTheTipOrTheRoot) {
    const struct {
        const char* name;
        i32 anchorAtTip;
        f32 uRoot, uTip; // at ratio 0.5 on a 6-unit branch, tile 1, stretch on
    } rows[] = {
        {"anchored at the tip", 1, -3.f, 0.f},
        {"anchored at the root", 0, 0.f, 3.f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_anchorTextureAtTip = row.anchorAtTip;
        textured(false, {{node(Vec2d(0.f, 6.f))}});
        m_c->m_anemone.m_state = Tree::State_OpeningLoop;
        branch().m_growRate = 0.f;
        branch().m_growRatio = 0.5f;
        frame();
        m_c->Draw();
        const BezierPatchParams& p = patch(branch().m_patches);
        EXPECT_EQ(p.m_texture, &m_texture);
        // The 3 visible units at tile 1 are three repeats. Anchored at the tip, u ends at 0 and
        // the pattern travels with the growing end. Anchored at the root, u starts at 0 and the
        // pattern stands still while more of it comes into view.
        EXPECT_NEAR(p.m_uvStart.x, row.uRoot, 0.02f);
        EXPECT_NEAR(p.m_uvEnd.x, row.uTip, 0.02f);
        EXPECT_EQ(p.m_uvStart.y, 0.f);
        EXPECT_EQ(p.m_uvEnd.y, 1.f);
        EXPECT_EQ(p.m_blendMode, 2u);
        EXPECT_EQ(p.m_acrossCount, 4u);
        EXPECT_EQ(p.m_alongLimit, 128u);
        // 3 units at 10 subdivisions a unit: 30 asked.
        EXPECT_EQ(p.m_alongCount, 30u);
    }
}

TEST_F(BezierTreeDrawTest, TheEndCapModeDrawsABodyEndingWhereTheCapBegins) {
    m_tpl.m_startLength = 0.f;
    m_tpl.m_endLength = 2.f;
    m_tpl.m_stretchTexture = 0;
    textured(true, {{node(Vec2d(0.f, 6.f))}});
    ASSERT_EQ(m_c->m_drawMode, C::DrawMode_End);
    frame();
    m_c->Draw();
    // Body over 4 units, atlas body 0..0.5 wide, tile 1: u from 0 - 4/0.5.
    const BezierPatchParams& body = patch(branch().m_patches);
    EXPECT_NEAR(body.m_uvStart.x, -8.f, 0.02f);
    EXPECT_NEAR(body.m_uvEnd.x, 0.f, 0.02f);
    const BezierPatchParams& cap = patch(branch().m_endPatches);
    // The whole cap is visible at full growth, so it shows its full u span.
    EXPECT_NEAR(cap.m_uvStart.x, 0.75f, 1e-4f);
    EXPECT_NEAR(cap.m_uvEnd.x, 1.f, 1e-4f);

    // Shorter than the cap: the cap's last part only, no body.
    m_c->m_anemone.m_state = Tree::State_OpeningLoop;
    branch().m_growRate = 0.f;
    branch().m_growRatio = 0.25f; // 1.5 units
    // A fresh patch replaces the one drawn above, so that a body left undrawn shows as a null
    // texture and not as the old parameters.
    branch().m_patches.clear();
    branch().m_patches.resize(1);
    frame();
    m_c->Draw();
    EXPECT_EQ(branch().m_patches[0].getLastParams().m_texture, nullptr) << "no body drawn";
    const BezierPatchParams& shortCap = patch(branch().m_endPatches);
    // Of the cap's 2 units 1.5 are visible. The missing 0.5 is taken from the body side, so u
    // starts at 0.75 + 0.25 * 0.25 = 0.8125 and still ends at 1.
    EXPECT_NEAR(shortCap.m_uvStart.x, 0.75f + 0.25f * 0.5f / 2.f, 1e-3f);
    EXPECT_NEAR(shortCap.m_uvEnd.x, 1.f, 1e-4f);
}

TEST_F(BezierTreeDrawTest, TheEndCapModeNeverDividesByAZeroWideBody) {
    // Replaces the body's entry by one whose left and right u are both 0.3, so the repeats cannot
    // be found by dividing by its width.
    m_atlas.addUV(0, UVdata(Vec2d(0.3f, 0.f), Vec2d(0.3f, 1.f)));
    m_tpl.m_startLength = 0.f;
    textured(true, {{node(Vec2d(0.f, 6.f))}});
    frame();
    m_c->Draw();
    const BezierPatchParams& body = patch(branch().m_patches);
    EXPECT_EQ(body.m_uvStart.x, 0.3f) << "a zero u span: no repeats";
    EXPECT_EQ(body.m_uvEnd.x, 0.3f);
    // The other divisor: a tile length of 0, with a body entry of normal width back in place.
    m_c->m_renderer.m_uvTileLength = 0.f;
    m_atlas.addUV(0, UVdata(Vec2d(0.f, 0.f), Vec2d(0.5f, 1.f)));
    m_c->Draw();
    EXPECT_TRUE(std::isfinite(patch(branch().m_patches).m_uvStart.x));
}

TEST_F(BezierTreeDrawTest, StartAndEndCapsShowTheBodySidePartOfTheRootCap) {
    m_tpl.m_startLength = 2.f;
    m_tpl.m_endLength = 2.f;
    textured(true, {{node(Vec2d(0.f, 6.f))}});
    ASSERT_EQ(m_c->m_drawMode, C::DrawMode_StartEnd);
    frame();
    m_c->Draw();
    // Body from 2 to 4: whole repeats from the rest shape, round(2 / 0.5).
    const BezierPatchParams& body = patch(branch().m_patches);
    // Two body units over a u span of 0.5 make 4 repeats, counted back from 0 where the tip cap
    // begins.
    EXPECT_NEAR(body.m_uvStart.x, -4.f, 1e-4f);
    EXPECT_NEAR(body.m_uvEnd.x, 0.f, 1e-4f);
    EXPECT_NEAR(patch(branch().m_startPatches).m_uvStart.x, 0.5f, 1e-4f);
    EXPECT_NEAR(patch(branch().m_startPatches).m_uvEnd.x, 0.75f, 1e-4f);

    // 3 units visible: between E and S + E: the cap's last half, no body.
    m_c->m_anemone.m_state = Tree::State_OpeningLoop;
    branch().m_growRate = 0.f;
    // The tip cap takes its 2 units first, which leaves 1 of the root cap's 2. The root cap
    // therefore starts halfway through its span, at 0.5 + 0.125 = 0.625, and no room is left for
    // the body.
    branch().m_growRatio = 0.5f;
    branch().m_patches.clear();
    branch().m_patches.resize(1);
    frame();
    m_c->Draw();
    EXPECT_EQ(branch().m_patches[0].getLastParams().m_texture, nullptr);
    EXPECT_NEAR(patch(branch().m_startPatches).m_uvStart.x, 0.5f + 0.25f * 0.5f, 1e-3f);
    EXPECT_NEAR(patch(branch().m_endPatches).m_uvStart.x, 0.75f, 1e-4f) << "the tip cap in full";
}

TEST_F(BezierTreeDrawTest, TheProfileCornersBecomeInteriorKnots) {
    textured(false, {{node(Vec2d(0.f, 6.f))}});
    frame();
    m_c->Draw();
    const BezierPatchParams& p = patch(branch().m_patches);
    // Blends of 2 on a 6-unit piece: corners at 2 and 4, inside the edge.
    EXPECT_GT(p.m_widthRampEnd, 0.f);
    // As fractions of the edge the corners are 2 / 6 = 0.33 and 4 / 6 = 0.67. The ramp at the root
    // has to end before the ramp at the tip begins, which leaves a stretch between them at the
    // middle values.
    EXPECT_LT(p.m_widthRampEnd, p.m_widthRampStart);
    EXPECT_LT(p.m_widthRampStart, 1.f);
    EXPECT_EQ(p.m_startTipAlpha, 0.f);
    EXPECT_EQ(p.m_endTipAlpha, 0.f);
    EXPECT_NEAR(p.m_startColor.getAlpha(), 1.f, 1e-5f) << "the middle alpha at the first corner";
    EXPECT_NEAR(p.m_endColor.getAlpha(), 1.f, 1e-5f);
    // The two extra knots do not change the subdivision: 6 units at 10 a unit are still 60.
    EXPECT_EQ(p.m_alongCount, 60u);
    // A piece shorter than the two blends never reaches the middle.
    m_c->m_anemone.m_state = Tree::State_OpeningLoop;
    branch().m_growRate = 0.f;
    // Three units are less than the blends' 2 + 2, so the two ramps meet before either is complete
    // and the alpha stays below 1.
    branch().m_growRatio = 0.5f;
    frame();
    m_c->Draw();
    EXPECT_LT(patch(branch().m_patches).m_startColor.getAlpha(), 1.f);
}

TEST_F(BezierTreeDrawTest, TheTwoFlipsCancel) {
    const struct {
        i32 flipTexture, actorFlipped;
        f32 vStart;
    } rows[] = {{0, 0, 0.f}, {1, 0, 1.f}, {0, 1, 1.f}, {1, 1, 0.f}};
    for (const auto& row : rows) {
        textured(false, {{node(Vec2d(0.f, 6.f))}});
        m_c->m_flipTexture = row.flipTexture;
        // Set after the tree is loaded, unlike the start flip that mirrors the nodes; here it is
        // the texture's v direction that is checked.
        m_actor->setFlipped(row.actorFlipped);
        frame();
        m_c->Draw();
        // v starts at 1 when exactly one of the two flips is on, and a second flip turns it back
        // to 0.
        EXPECT_EQ(patch(branch().m_patches).m_uvStart.y, row.vStart) << row.flipTexture << row.actorFlipped;
    }
}

TEST_F(BezierTreeDrawTest, NothingIsDrawnAtGrowRatioZeroOrWithoutTexture) {
    textured(false, {{node(Vec2d(0.f, 6.f))}});
    // 0 forces the tree closed and 1, further down, forces it open, with no time spent on growing.
    m_c->m_anemone.applyStateForced(0);
    frame();
    m_c->Draw();
    EXPECT_EQ(patch(branch().m_patches).m_texture, nullptr);
    m_c->m_anemone.applyStateForced(1);
    m_c->m_renderer.m_textureId = ResourceID();
    frame();
    m_c->Draw();
    // The branch is now fully grown, so the absent texture is the reason that the patch is still
    // untouched.
    EXPECT_EQ(patch(branch().m_patches).m_texture, nullptr);
}

// --- the anemone ----------------------------------------------------------------------

TEST_F(BezierTreeTest, TheFirstSetUpBeforeBindingPlacesNothingAndDrawsNoRandom) {
    m_tpl.m_polylineMode = C::PolylineMode_DoubleSided;
    // Seeded right before make(), so that any draw during the set-up would move the shared source
    // past its first number.
    Seeder::resetShared(11);
    make({{node(Vec2d(0.f, 6.f))}, {node(Vec2d(3.f, 6.f))}}, Vec3d(0.f, 0.f, 0.f), 0, false);
    // Bound but resources not ready: the instance read's set-up did nothing
    // to the anemone.
    Seeder expected(11);
    EXPECT_EQ(Seeder::getSharedSeeder().GetU32(), expected.GetU32()) << "no draw before binding";
    EXPECT_EQ(m_c->m_anemone.getState(), Tree::State_None);
    EXPECT_EQ(m_c->m_anemone.m_growSpeed, 3.f) << "the template's speed, once bound";

    C loose;
    loose.m_branches.resize(1);
    loose.m_branches[0].m_nodes.push_back(node(Vec2d(0.f, 6.f)));
    loose.postChangeProperties(); // no template, no actor: nothing at all
    EXPECT_EQ(loose.m_anemone.getState(), Tree::State_None);
}

TEST_F(BezierTreeTest, TheGrowRateComesFromTheSpeedAndOneFreshDrawPerBranch) {
    m_tpl.m_anemone.m_growSpeedVariation = 0.5f;
    Seeder::resetShared(5);
    // A second source with the same seed foretells the numbers. Taking them in branch order also
    // pins that each branch draws once, in turn, and that nothing draws before them.
    Seeder expected(5);
    const f32 r0 = expected.GetFloat();
    const f32 r1 = expected.GetFloat();
    make({{node(Vec2d(0.f, 6.f))}, {node(Vec2d(0.f, 6.f))}});
    // At a variation of 0.5 the speed is multiplied by 0.5 + r, so a draw of 0.5 would give the
    // plain speed of 3. Dividing by the rest length turns units a second into ratio a second.
    EXPECT_NEAR(branch(0).m_growRate, (0.5f + r0) * 3.f / branch(0).getRestLength(), 1e-5f);
    EXPECT_NEAR(branch(1).m_growRate, (0.5f + r1) * 3.f / branch(1).getRestLength(), 1e-5f);

    // A branch of rest length 5 at speed 3 without variation: 5/3 s.
    m_tpl.m_anemone.m_growSpeedVariation = 0.f;
    make({{node(Vec2d(0.f, 5.f), 0.f, 1.f)}});
    C::Node& n = branch().m_nodes[0];
    (void)n;
    // The tip's handle points sideways, so the curve's length is not simply its height. Rate times
    // rest length gives back the speed of 3 whatever that length is.
    EXPECT_NEAR(branch().m_growRate * branch().getRestLength(), 3.f, 1e-4f);
}

TEST_F(BezierTreeTest, ABranchOfNoLengthGrowsInOneUpdate) {
    // Without the actor as root, the two nodes at the same place are the whole branch.
    m_tpl.m_attachToActor = 0;
    make({{node(Vec2d(1.f, 1.f), 0.f), node(Vec2d(1.f, 1.f), 0.f)}});
    // Handles make the edge a little loop: pull them in to nothing.
    m_c->m_anemone.m_startOpen = 0;
    for (C::Node& nd : branch().m_nodes)
        nd.m_tangentLength = 0.f;
    // The nodes were edited after the set-up, so it has to run again. With the state back at None
    // the anemone takes its start state anew, this time closed.
    m_c->m_anemone.m_state = Tree::State_None;
    m_c->init();
    EXPECT_LT(branch().getRestLength(), 1e-5f);
    EXPECT_GT(branch().m_growRate, 0.f);
    // A speed divided by a length near 0 may be huge, but it must stay a number, or the ratio
    // could never arrive at 1.
    EXPECT_FALSE(std::isnan(branch().m_growRate));
    generic("Open");
    frame();
    // The ratio stops at 1 however large the step was.
    EXPECT_EQ(branch().m_growRatio, 1.f);
}

TEST_F(BezierTreeTest, TheAnemoneRunsTheStateChainAndGrowsAndShrinksItsBranches) {
    m_tpl.m_anemone.m_openWaitTime = 0.25f;
    m_tpl.m_polylineOnlyWhenOpen = 1;
    m_tpl.m_polylineMode = C::PolylineMode_Left;
    straight();
    EXPECT_EQ(m_c->m_anemone.getState(), Tree::State_Open) << "starts open";
    EXPECT_EQ(branch().m_growRatio, 1.f);
    generic("Close");
    EXPECT_EQ(m_c->m_anemone.getState(), Tree::State_ClosingLoop);
    EXPECT_EQ(m_c->m_polylineDisabled, 1) << "polylines go as soon as closing starts";
    // The flag changes inside the event, but the polyline itself is switched off by the next
    // update.
    frame();
    EXPECT_FALSE(branch().m_polyline->isActive());
    int frames = 0;
    // The limit of 400 steps ends the loop if the state gets stuck, and the check after it then
    // fails.
    while (m_c->m_anemone.getState() != Tree::State_Closed && frames < 400) {
        frame(0.1f);
        ++frames;
    }
    EXPECT_EQ(m_c->m_anemone.getState(), Tree::State_Closed);
    EXPECT_EQ(branch().m_growRatio, 0.f);
    EXPECT_NEAR(frames, 20, 2) << "6 units at 3 a second";
    generic("Open");
    // Polylines are allowed again as soon as opening starts, although the option speaks of the
    // open tree; the growth limit still keeps them off at first.
    EXPECT_EQ(m_c->m_polylineDisabled, 0);
    // The list begins with the state right after the event and then takes each change. The wait of
    // 0.25 s spans more than one step of 0.1, so the waiting state cannot be missed between two
    // frames.
    std::vector<Tree::State> seen{m_c->m_anemone.getState()};
    for (int i = 0; i < 400 && m_c->m_anemone.getState() != Tree::State_Open; ++i) {
        frame(0.1f);
        if (seen.back() != m_c->m_anemone.getState())
            seen.push_back(m_c->m_anemone.getState());
    }
    const std::vector<Tree::State> chain = {Tree::State_OpeningLoop, Tree::State_OpeningWait, Tree::State_Open};
    EXPECT_EQ(seen, chain) << "no animation: start and end pass at once";
    EXPECT_EQ(branch().m_growRatio, 1.f);
}

TEST_F(BezierTreeTest, EventsToggleOrForceTheAnemone) {
    const struct {
        const char* name;
        i32 startOpen;
        int sent; // 0 trigger, 1 trigger from a checkpoint, 2 force open, 3 force close, 4 trigger off
        Tree::State expected;
        f32 ratio;
    } rows[] = {
        {"a trigger opens a closed tree", 0, 0, Tree::State_OpeningLoop, 0.f},
        {"a trigger closes an open tree", 1, 0, Tree::State_ClosingLoop, 1.f},
        {"a replayed trigger forces the opposite of the start", 0, 1, Tree::State_Open, 1.f},
        {"0x18751BE5 forces open", 0, 2, Tree::State_Open, 1.f},
        {"0xC5443438 forces closed", 1, 3, Tree::State_Closed, 0.f},
        {"a trigger that is not activated: nothing", 0, 4, Tree::State_Closed, 0.f},
    };
    // The forced rows reach their final state and ratio inside the event itself. The toggled rows
    // have merely begun a transition, and no frame runs here, so their ratio is still the 0 or 1
    // they started with.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_actor = nullptr;
        // Left unready, so that the start state can be set before onResourceReady applies it.
        make({{node(Vec2d(0.f, 6.f))}}, Vec3d(0.f, 0.f, 0.f), 0, false);
        m_c->m_anemone.m_startOpen = row.startOpen;
        m_c->onResourceReady();
        EventTrigger t;
        t.m_activated = row.sent != 4;
        // A trigger replayed from a checkpoint goes by the start state and skips the growing: a
        // tree that starts closed is open at once, with its ratio at 1.
        t.m_fromCheckpoint = row.sent == 1;
        if (row.sent == 2)
            generic(0x18751BE5u);
        else if (row.sent == 3)
            generic(0xC5443438u);
        else
            m_actor->onEvent(&t);
        EXPECT_EQ(m_c->m_anemone.getState(), row.expected);
        EXPECT_EQ(branch().m_growRatio, row.ratio);
    }
    // A toggle during a transition does nothing; a force interrupts it.
    EventTrigger t;
    // Goes on with the tree of the last row, which is still closed because its trigger was
    // ignored. The first trigger starts the opening, the second is dropped while that runs, and
    // the forced close takes effect in the middle of it.
    t.m_activated = 1;
    m_actor->onEvent(&t);
    EXPECT_EQ(m_c->m_anemone.getState(), Tree::State_OpeningLoop);
    m_actor->onEvent(&t);
    EXPECT_EQ(m_c->m_anemone.getState(), Tree::State_OpeningLoop);
    generic(0xC5443438u);
    EXPECT_EQ(m_c->m_anemone.getState(), Tree::State_Closed);
}

TEST_F(BezierTreeTest, TheWaitStatesHoldForTheirTimes) {
    m_tpl.m_anemone.m_openWaitTime = 0.5f;
    m_tpl.m_anemone.m_closeWaitTime = 1.f;
    straight();
    generic("Close");
    // The wait begins after the branch has shrunk away, so the shrinking is run off first and the
    // waiting frames are counted by themselves.
    while (m_c->m_anemone.getState() == Tree::State_ClosingLoop)
        frame(0.1f);
    EXPECT_EQ(m_c->m_anemone.getState(), Tree::State_ClosingWait);
    int waited = 0;
    while (m_c->m_anemone.getState() == Tree::State_ClosingWait && waited < 100) {
        frame(0.1f);
        ++waited;
    }
    // Ten steps of 0.1 come to about 1 s, which does not exceed it, so an eleventh is needed;
    // rounding may shift this by one. The opening wait of 0.5 s takes six steps for the same
    // reason.
    EXPECT_NEAR(waited, 11, 1) << "the timer must exceed 1 s";
    EXPECT_EQ(m_c->m_anemone.getState(), Tree::State_Closed);
    generic("Open");
    while (m_c->m_anemone.getState() == Tree::State_OpeningLoop)
        frame(0.1f);
    waited = 0;
    while (m_c->m_anemone.getState() == Tree::State_OpeningWait && waited < 100) {
        frame(0.1f);
        ++waited;
    }
    EXPECT_NEAR(waited, 6, 1);
    EXPECT_EQ(m_c->m_anemone.getState(), Tree::State_Open);
}

TEST_F(BezierTreeTest, AHeadWhosePlatformCannotMoveHoldsTheRatio) {
    Bor_PlatformAIComponent_Template platformTpl;
    straight();
    Actor* head = named("head");
    Bor_PlatformAIComponent* platform = zoktest::addLoadedComponent<Bor_PlatformAIComponent>(*head, platformTpl);
    // The head is linked by hand, so the platform on it is the one the branch asks before it
    // moves.
    branch().m_headActor = ActorRef(head->getRef());
    generic("Close");
    frame(0.1f);
    // One step of 0.1 s at 3 units a second takes 0.3 off 6 units, so the ratio is about 0.95
    // here.
    const f32 moved = branch().m_growRatio;
    EXPECT_LT(moved, 1.f);
    // While the platform is locked the ratio must stay exactly as it was and the state must stay
    // at closing, so that the branch can go on from the same place once it is unlocked.
    platform->setLocked(1);
    frame(0.1f);
    EXPECT_EQ(branch().m_growRatio, moved) << "the branch waits for its platform";
    EXPECT_EQ(m_c->m_anemone.getState(), Tree::State_ClosingLoop);
    platform->setLocked(0);
    // Four seconds, about twice the 1.9 s that the remaining 0.95 needs at half a ratio a second.
    for (int i = 0; i < 40; ++i)
        frame(0.1f);
    EXPECT_EQ(branch().m_growRatio, 0.f);
    EXPECT_FALSE(head->isEnabled()) << "hidden at ratio 0";
}

} // namespace beziertreetest

// Through the template database, as the game loads its trees: a record cut
// short or with a spawnable count beyond the bytes left fails the load,
// naming the file.
namespace beziertreedatabasetest {

using namespace ZOK;

class BezierTreeTemplateDatabaseTest : public tpltest::TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        // The component templates have to be known to the database's factory, or even the good
        // record could not be read.
        ObjectFactory& components = m_db->getComponentTemplateFactory();
        registerTemplatesFactory_Template_1(components);
        registerTemplatesFactory_Template_2(components);
        registerTemplatesFactory_Misc(components);
        // The failure log is shared across tests. Clearing it before and after means that a name
        // found in it comes from the test that is running.
        LoadFailureLog::clear();
    }
    void TearDown() override {
        LoadFailureLog::clear();
        TemplateFixture::TearDown();
    }
};

TEST_F(BezierTreeTemplateDatabaseTest, BadRecordsFailTheLoadNamingTheFile) {
    Bor_BezierTreeAIComponent_Template* vine = Bor_BezierTreeAIComponent_Template::CreateNewObjectStatic();
    // One spawnable with a known name marks a place in the bytes from which the count can be
    // found.
    vine->m_spawnables.resize(1);
    vine->m_spawnables[0].m_name = StringID("leaf");
    const std::vector<u8> good = gametest::templateBytes(vine);
    Bor_PlatformTreeComponent_Template* tree = Bor_PlatformTreeComponent_Template::CreateNewObjectStatic();
    const std::vector<u8> treeBytes = gametest::templateBytes(tree);
    putFile("world/trees/vine.act", good);
    // The undamaged record has to load first, so that the failures below can be put down to the
    // damage alone.
    ASSERT_NE(m_db->getTemplate<Actor_Template>(this, Path("world/trees/vine.act")), nullptr);
    // The spawnable count (1) sits right before the spawnable's name.
    std::vector<u8> counted = good;
    const u32 leaf = StringID("leaf").getId();
    size_t at = 0;
    // Looks for the name's id, high byte first, and steps back four bytes to the count. If the id
    // occurs more than once the last match is used. Starting at 4 keeps the step back inside the
    // record.
    for (size_t i = 4; i + 4 <= counted.size(); ++i)
        if (counted[i] == u8(leaf >> 24) && counted[i + 1] == u8(leaf >> 16) && counted[i + 2] == u8(leaf >> 8) &&
            counted[i + 3] == u8(leaf))
            at = i - 4;
    ASSERT_GT(at, 0u);
    // The count's low byte is 1, which confirms that the place found is the count before it is
    // changed.
    ASSERT_EQ(counted[at + 3], 1u);
    // Raises the high byte, so the count becomes 0x40000001, far more than the remaining bytes
    // could hold.
    counted[at] = 0x40;
    const struct {
        const char* file;
        std::vector<u8> bytes;
    } rows[] = {
        {"world/trees/vine_cut.act", std::vector<u8>(good.begin(), good.end() - 6)},
        {"world/trees/vine_count.act", counted},
        {"world/trees/tree_cut.act", std::vector<u8>(treeBytes.begin(), treeBytes.end() - 10)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        putFile(row.file, row.bytes);
        EXPECT_EQ(m_db->getTemplate<Actor_Template>(this, Path(row.file)), nullptr);
        // A null result alone would not say which file is broken, so the log has to hold its name
        // as well.
        EXPECT_TRUE(LoadFailureLog::hasFile(row.file));
    }
}

} // namespace beziertreedatabasetest
