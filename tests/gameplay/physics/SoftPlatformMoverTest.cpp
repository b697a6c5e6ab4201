// Soft platforms with the real character mover and the physics frame: a
// mover lands on a self-drawn bridge, which sags under it and springs back
// once it is gone; a normal-size hanger stiffens a rope that its impulses
// then swing.
#include <gtest/gtest.h>

#include "StickToPolylineTestSupport.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/platforms/ProceduralSoftPlatformComponent.h"
#include "gameplay/platforms/SwingSoftPlatform.h"

namespace softplatformmovertest {

using namespace ZOK;

class SoftPlatformMoverTest : public movertest::MoverFixture {
protected:
    void TearDown() override {
        delete m_bridgeActor;
        m_bridgeActor = nullptr;
        MoverFixture::TearDown();
    }
    ProceduralSoftPlatformComponent* bridge(const Vec3d& endOffset) {
        m_bridgeActor = new Actor();
        m_bridgeActor->setLocalInitialRot(0.f);
        auto* c = static_cast<ProceduralSoftPlatformComponent*>(m_bridgeTpl.createComponent());
        c->m_endOffset = endOffset;
        c->setTemplate(&m_bridgeTpl);
        m_bridgeActor->addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        c->onBecomeActive();
        return c;
    }
    void step(ProceduralSoftPlatformComponent* c, int n) {
        for (int i = 0; i < n; ++i) {
            m_world.update(1.f / 60.f);
            c->Update(1.f / 60.f);
            if (m_mover)
                m_mover->Update(1.f / 60.f);
        }
    }
    ProceduralSoftPlatformComponent_Template m_bridgeTpl;
    Actor* m_bridgeActor = nullptr;
};

TEST_F(SoftPlatformMoverTest, AMoverLandsOnTheBridgeWhichSagsAndSpringsBack) {
    // Weightless bodies held straight by springs; links may stretch by 0.3.
    m_bridgeTpl.m_gravityMultiplier = 0.f;
    m_bridgeTpl.m_limitLength = 1;
    m_bridgeTpl.m_maxLengthOffset = 0.3f;
    m_bridgeTpl.m_stiffness = 40.f;
    m_bridgeTpl.m_damping = 1.f;
    ProceduralSoftPlatformComponent* c = bridge(Vec3d(10.f, 0.f, 0.f));
    step(c, 30);
    const f32 rest = c->getSag();
    EXPECT_LT(rest, 0.05f);

    mover(Vec2d(4.6f, 1.5f));
    step(c, 90);
    const PolyLine* polyline = c->getSoftPlatform()->getPolyline();
    ASSERT_EQ(m_mover->getStickedPolylineRef(), polyline->getRef());
    EXPECT_EQ(c->getSoftPlatform()->getUsers().size(), 1u);
    const f32 loaded = c->getSag();
    EXPECT_GT(loaded, rest + 0.3f);

    // The mover goes away: its record adds no force and the springs pull
    // the bridge straight again.
    delete m_moverActor;
    m_moverActor = nullptr;
    m_mover = nullptr;
    step(c, 240);
    EXPECT_LT(c->getSag(), loaded * 0.5f);
}

TEST_F(SoftPlatformMoverTest, ANormalHangerStiffensARopeThatImpulsesSwing) {
    m_bridgeTpl.m_isSwing = 1;
    m_bridgeTpl.m_freeEnd = 1;
    ProceduralSoftPlatformComponent* c = bridge(Vec3d(0.f, -5.f, 0.f));
    SwingSoftPlatform* rope = static_cast<SwingSoftPlatform*>(c->getSoftPlatform());
    step(c, 600); // laid along x, the loose rope swings down and settles
    const u32 freeEnd = rope->getFreeEndIndex();
    ASSERT_EQ(freeEnd, 4u);
    const f32 restX = rope->getBody(freeEnd)->getPos().x;
    EXPECT_NEAR(restX, 0.f, 0.2f);

    Actor hanger;
    const ObjectRef polyline = rope->getPolyline()->getRef();
    EventHanging grab;
    grab.setPolyline(polyline);
    grab.setActor(hanger.getRef());
    grab.setEdgeIndex(3);
    grab.setEnd(1.f);
    grab.setWeight(1.f);
    grab.setCharacterSize(1);
    grab.setHanging(1);
    m_bridgeActor->onEvent(&grab);
    ASSERT_EQ(rope->isStiff(), 1);
    EXPECT_EQ(rope->getBody(2)->getGravityMultiplier(), 0.f);

    for (int i = 0; i < 30; ++i) {
        EventRopeSwingImpulse push;
        push.setSender(hanger.getRef());
        push.setPolyline(polyline);
        push.setEdgeIndex(3);
        push.setWeight(1.f);
        push.setImpulse(Vec2d(20.f, 0.f));
        m_bridgeActor->onEvent(&push);
        step(c, 1);
    }
    EXPECT_GT(rope->getBody(freeEnd)->getPos().x, restX + 0.5f);
    grab.setHanging(0);
    m_bridgeActor->onEvent(&grab);
    EXPECT_EQ(rope->isStiff(), 0);
    EXPECT_EQ(rope->getBody(2)->getGravityMultiplier(), 1.f);
}

} // namespace softplatformmovertest
