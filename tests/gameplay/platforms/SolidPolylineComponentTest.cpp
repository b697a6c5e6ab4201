// The solid polyline component: its template record, and the stims a bone
// sends when it sweeps sideways between two animation updates.
#include <gtest/gtest.h>

#include <vector>

#include "PolylineTestSupport.h"
#include "core/object/ObjectFactory.h"
#include "engine/physics/PhysShapes.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/platforms/SolidPolylineComponent.h"
#include "support/Bytes.h"

namespace solidpolylinetest {

using namespace ZOK;
using polylinetest::sendAnimUpdated;
using testsupport::Bytes;

// One bone "blade" from its start to its end; the frame moves both.
class SolidPolylineTest : public polylinetest::PolylineFixture {
protected:
    // The skeleton needs both bones before setSkeleton, and m_blade must hold the index from
    // addBone before placeBlade uses it. The blade ends up pointing straight up, two units long,
    // which is the starting pose the tests count on.
    void SetUp() override {
        PolylineFixture::SetUp();
        m_owner->Pickable::setDepth(1.f);
        m_skeleton.addBone(StringID("root"));
        m_blade = m_skeleton.addBone(StringID("blade"), 0);
        m_anim = new AnimLightComponent();
        m_owner->addComponent(m_anim);
        m_anim->setActor(m_owner);
        m_owner->setFlag(Pickable::Flag_PhysicalReady, true);
        m_anim->setSkeleton(&m_skeleton);
        m_anim->setLoaded(1);
        placeBlade(Vec2d(0.f, 0.f), Vec2d(0.f, 2.f));
    }
    // Writes straight into the animation component's bones and notifies nobody. The solid
    // component reacts only once sendAnimUpdated follows, so a test can set a pose first and
    // trigger the sweep afterwards.
    void placeBlade(const Vec2d& start, const Vec2d& end) {
        m_anim->getBones()[u32(m_blade)].m_pos = start;
        m_anim->getBones()[u32(m_blade)].m_posEnd = end;
    }
    // Adds a solid component with one edge on the named bone. The pose at the time of this call
    // becomes the edge's previous position, so place the blade before loading. m_tpl is rewritten
    // on each call and the component keeps its address, so an earlier component would see the new
    // record too.
    SolidPolylineComponent* load(f32 minMove, const char* bone = "blade") {
        m_tpl.m_solidEdges.clear();
        SolidPolylineComponent_Template::SolidEdgeData edge;
        edge.m_boneName = StringID(bone);
        edge.m_minMove = minMove;
        m_tpl.m_solidEdges.push_back(edge);
        SolidPolylineComponent* c = static_cast<SolidPolylineComponent*>(m_tpl.createComponent());
        c->setTemplate(&m_tpl);
        m_owner->addComponent(c);
        c->setActor(m_owner);
        c->onActorLoaded(Pickable::HotReloadType(0));
        c->onResourceReady();
        return c;
    }

    // Passed by address to the animation component, so it has to live as long as the fixture and
    // not just through SetUp.
    AnimSkeleton m_skeleton;
    AnimLightComponent* m_anim = nullptr;
    SolidPolylineComponent_Template m_tpl;
    i32 m_blade = -1;
};

TEST_F(SolidPolylineTest, ClassesAndTemplateRecord) {
    EXPECT_EQ(SolidPolylineComponent::GetClassCRCStatic(), 0x5127E324u);
    EXPECT_EQ(SolidPolylineComponent_Template::GetClassCRCStatic(), 0xDEC09000u);
    ObjectFactory templates, components;
    GameplayFactoryFiller::fillTemplateComponents(templates);
    GameplayFactoryFiller::fillGameplayComponents(components);
    EXPECT_TRUE(templates.IsRegistered(0xDEC09000u));
    EXPECT_TRUE(components.IsRegistered(0x5127E324u));
    SolidPolylineComponent c;
    EXPECT_TRUE(c.IsClassCRC(PolylineComponent::GetClassCRCStatic()));
    // Nothing has been swept yet, so the shape starts without vertices.
    EXPECT_EQ(c.getSweptShape().getVertexCount(), 0u);

    SolidPolylineComponent_Template tpl;
    SolidPolylineComponent_Template::SolidEdgeData edge;
    edge.m_boneName = StringID("blade");
    edge.m_minMove = 2.f;
    tpl.m_solidEdges.push_back(edge);
    const Bytes bytes = testsupport::writeRecord(tpl);
    PolylineComponent_Template plain;
    const Bytes base = testsupport::writeRecord(plain);
    // The record is the base class's record followed by a 4-byte edge count and 8 bytes per edge:
    // the bone's id, then the minimum move as a big-endian float, where 2.0 is 0x40000000.
    ASSERT_EQ(bytes.size(), base.size() + 4u + 8u);
    EXPECT_EQ(testsupport::be32At(bytes, base.size()), 1u);
    EXPECT_EQ(testsupport::be32At(bytes, base.size() + 4), StringID("blade").getId());
    EXPECT_EQ(testsupport::be32At(bytes, base.size() + 8), 0x40000000u);
    SolidPolylineComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
}

TEST_F(SolidPolylineTest, SidewaysMovesSendTheSweptQuadrilateral) {
    StimsManager stims;
    // The move along the normal has to exceed 2 units before a stim is sent.
    SolidPolylineComponent* c = load(2.f);
    ASSERT_EQ(c->getSolidEdges().size(), 1u);
    EXPECT_EQ(c->getSolidEdges()[0].m_boneIndex, u32(m_blade));
    EXPECT_EQ(c->getSolidEdges()[0].m_prevEnd, Vec2d(0.f, 2.f));

    // The blade's left normal is -x: 3 units that way send one stim.
    placeBlade(Vec2d(-3.f, 0.f), Vec2d(-3.f, 2.f));
    sendAnimUpdated(m_owner);
    ASSERT_EQ(stims.getQueuedCount(), 1u);
    const PhysShapePolygon& shape = c->getSweptShape();
    ASSERT_EQ(shape.getVertexCount(), 4u);
    // Previous start, previous end, new end, new start: this order walks around the outline.
    // Listing the new start before the new end would make the sides cross.
    const Vec2d expected[4] = {Vec2d(0.f, 0.f), Vec2d(0.f, 2.f), Vec2d(-3.f, 2.f), Vec2d(-3.f, 0.f)};
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(shape.getVertex()[i], expected[i]) << i;
    EXPECT_EQ(c->getSolidEdges()[0].m_prevStart, Vec2d(-3.f, 0.f));

    // A move of 1 sends none; the other way counts as negative.
    placeBlade(Vec2d(-4.f, 0.f), Vec2d(-4.f, 2.f));
    sendAnimUpdated(m_owner);
    placeBlade(Vec2d(0.f, 0.f), Vec2d(0.f, 2.f));
    // From x = -4 back to 0 the move along the normal is -4, below the minimum of 2, so the count
    // stays at the one stim from the first sweep.
    sendAnimUpdated(m_owner);
    EXPECT_EQ(stims.getQueuedCount(), 1u);
}

TEST_F(SolidPolylineTest, MovesAlongTheBoneAndStillBones) {
    StimsManager stims;
    struct Case {
        const char* what;
        f32 minMove;
        Vec2d start, end;
        u32 sent;
    };
    // With the normal at -x, the moves along it are 0 in the first two cases and -3 in the last. A
    // move equal to the minimum is not enough: 0 against 0 sends nothing, while 0 against -2 and
    // -3 against -5 do. In the third case the start stays put while the end swings from (0, 2) to
    // (2, 0).
    const Case cases[] = {
        {"along its own direction (move . n = 0), min 0: none", 0.f, Vec2d(0.f, 1.f), Vec2d(0.f, 3.f), 0},
        {"along it with a negative minimum: sent", -2.f, Vec2d(0.f, 1.f), Vec2d(0.f, 3.f), 1},
        {"not moving, min 0, whatever the angle: none", 0.f, Vec2d(0.f, 0.f), Vec2d(2.f, 0.f), 0},
        {"toward the right (negative side), min -5: sent", -5.f, Vec2d(3.f, 0.f), Vec2d(3.f, 2.f), 1},
    };
    for (const Case& k : cases) {
        placeBlade(Vec2d(0.f, 0.f), Vec2d(0.f, 2.f));
        // Drops the previous case's solid component, which would otherwise react to the same
        // update and add to the count. The animation component is rebuilt with it, so m_anim has
        // to be replaced before placeBlade uses it again.
        m_owner->ClearComponents(1, 0);
        m_anim = new AnimLightComponent();
        m_owner->addComponent(m_anim);
        m_anim->setActor(m_owner);
        m_owner->setFlag(Pickable::Flag_PhysicalReady, true);
        m_anim->setSkeleton(&m_skeleton);
        m_anim->setLoaded(1);
        placeBlade(Vec2d(0.f, 0.f), Vec2d(0.f, 2.f));
        // The manager outlives the cases and its queue keeps growing, so each case compares
        // against the count it started with.
        const u32 before = stims.getQueuedCount();
        load(k.minMove);
        placeBlade(k.start, k.end);
        sendAnimUpdated(m_owner);
        EXPECT_EQ(stims.getQueuedCount() - before, k.sent) << k.what;
    }
}

TEST_F(SolidPolylineTest, NoStimToGiveSendsNothingAndStillFollows) {
    // Without a manager.
    {
        SolidPolylineComponent* c = load(0.f);
        placeBlade(Vec2d(-3.f, 0.f), Vec2d(-3.f, 2.f));
        sendAnimUpdated(m_owner);
        // The previous position advances even when no stim goes out. If it stayed behind, the next
        // sweep would also cover this move.
        EXPECT_EQ(c->getSolidEdges()[0].m_prevStart, Vec2d(-3.f, 0.f));
    }
    // With a manager whose polygon pool is empty.
    StimsManager stims;
    PhysShapePolygon square;
    const Vec2d pts[4] = {Vec2d(0.f, 0.f), Vec2d(1.f, 0.f), Vec2d(1.f, 1.f), Vec2d(0.f, 1.f)};
    square.setPoints(pts, 4);
    std::vector<SolidStim*> held;
    // Drains the pool until a request returns null. The break keeps the loop finite if that never
    // happens; held would then have one entry too many and the size check below fails.
    while (SolidStim* s = stims.requestStim<SolidStim>(&square)) {
        held.push_back(s);
        if (held.size() > StimsManager::PoolSize)
            break;
    }
    EXPECT_EQ(held.size(), StimsManager::PoolSize);
    // Sending moves the stims to the queue without refilling the pool, so the component's next
    // request still finds none.
    for (SolidStim* s : held)
        stims.sendStim(s);
    const u32 queued = stims.getQueuedCount();
    // The component loaded in the block above is still on the actor, and load added it last.
    SolidPolylineComponent* c =
        static_cast<SolidPolylineComponent*>(m_owner->getComponentAt(m_owner->getComponentCount() - 1));
    // Another 3 units along the normal against a minimum of 0, so only the empty pool keeps this
    // stim from being sent.
    placeBlade(Vec2d(-6.f, 0.f), Vec2d(-6.f, 2.f));
    sendAnimUpdated(m_owner);
    EXPECT_EQ(stims.getQueuedCount(), queued);
    EXPECT_EQ(c->getSolidEdges()[0].m_prevStart, Vec2d(-6.f, 0.f));
}

TEST_F(SolidPolylineTest, AMissingBoneIsSkipped) {
    StimsManager stims;
    // The skeleton has no bone of this name, so the edge stays in the list with no bone index.
    SolidPolylineComponent* c = load(0.f, "sword");
    EXPECT_EQ(c->getSolidEdges()[0].m_boneIndex, PolylineComponent::NoIndex);
    placeBlade(Vec2d(-3.f, 0.f), Vec2d(-3.f, 2.f));
    sendAnimUpdated(m_owner);
    // With the blade bone, this 3-unit move would pass the minimum of 0, so the empty queue comes
    // from the missing bone.
    EXPECT_EQ(stims.getQueuedCount(), 0u);
}

} // namespace solidpolylinetest
