// Polyline components with the character mover: a character stands on an
// animated polyline and is carried by it; a seesaw tilts under a character.
#include <gtest/gtest.h>

#include "PolylineTestSupport.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "gameplay/platforms/RotatingPolylineComponent.h"
#include "support/ComponentLoading.h"

namespace polylinemovertest {

using namespace ZOK;
using polylinetest::makeAnimPolyline;
using polylinetest::sendAnimUpdated;

// Feeds the owner actor its animation polylines by hand and steps a character's mover against
// them. A test fills m_skeleton first and only then calls loadComponent. Each of its frames shows
// the polylines, sends the animation update to the owner and updates the mover last, so the
// character meets the line where it is in that frame.
class PolylineMoverTest : public polylinetest::PolylineFixture {
protected:
    void SetUp() override {
        PolylineFixture::SetUp();
        m_owner->setScale(Vec2d(1.f, 1.f));
        m_anim = new AnimLightComponent();
        m_owner->addComponent(m_anim);
        m_anim->setActor(m_owner);
    }
    void TearDown() override {
        // The character goes before the owner whose polyline it may still be stuck to. If none was
        // made, deleting null does nothing.
        delete m_character;
        PolylineFixture::TearDown();
    }
    template <class C>
    C* loadComponent(PolylineComponent_Template& tpl) {
        // The ready flag, the skeleton and the loaded mark are set before the component is added,
        // so its resource-ready and activation calls find a finished animation.
        m_owner->setFlag(Pickable::Flag_PhysicalReady, true);
        m_anim->setSkeleton(&m_skeleton);
        m_anim->setLoaded(1);
        C* c = zoktest::addLoadedComponent<C>(*m_owner, tpl);
        c->onResourceReady();
        c->onBecomeActive();
        return c;
    }
    StickToPolylinePhysComponent* character(const Vec2d& pos) {
        m_character = new Actor();
        m_character->setPos(Vec3d(pos.x, pos.y, 0.f));
        m_mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*m_character, m_moverTpl);
        return m_mover;
    }

    AnimSkeleton m_skeleton;
    AnimLightComponent* m_anim = nullptr;
    StickToPolylinePhysComponent_Template m_moverTpl;
    Actor* m_character = nullptr;
    StickToPolylinePhysComponent* m_mover = nullptr;
};

TEST_F(PolylineMoverTest, ACharacterIsCarriedByAnAnimatedPolyline) {
    m_skeleton.addBone(StringID("root"));
    AnimPolylineBank* bank = new AnimPolylineBank();
    bank->addPolyline(makeAnimPolyline("lift", 2));
    m_skeleton.setPolylineBank(bank);
    PolylineComponent_Template tpl;
    tpl.m_polylineParams.push_back(PolylineParameters());
    tpl.m_polylineParams.back().m_isMoving = 1;
    PolylineComponent* c = loadComponent<PolylineComponent>(tpl);

    f32 y = 0.f;
    // Captures y by reference, so the loop below raises the lift by changing y alone. The points
    // go in as world positions, without a pose, and must be in the frame before the event is sent.
    auto frame = [&] {
        const Vec2d points[2] = {Vec2d(-10.f, y), Vec2d(10.f, y)};
        m_anim->beginPolylineFrame();
        m_anim->addCurrentPolyline(StringID("lift"), points, 2);
        sendAnimUpdated(m_owner);
        m_mover->Update(1.f / 60.f);
    };
    character(Vec2d(0.f, 3.f));
    for (int i = 0; i < 60; ++i)
        frame();
    PolyLine* lift = c->getPolylineFromAnimRef(StringID("lift"));
    ASSERT_NE(lift, nullptr);
    ASSERT_TRUE(m_mover->isStuck());
    EXPECT_EQ(m_mover->getStickedPolylineRef(), lift->getRef());
    ASSERT_EQ(c->getUsers().size(), 1u) << "the character's stick event reached the component";
    EXPECT_EQ(c->getUsers()[0].m_actor, m_character->getRef());
    EXPECT_GT(c->getWeight(), 0.f);
    // Measured after settling, so the final check compares rises and does not depend on how far
    // above the line the character's position rests.
    const f32 rest = m_character->get2DPos().y;

    // The lift rises 2 units over a second: the character goes with it.
    for (int i = 0; i < 60; ++i) {
        // y changes before the frame, so the last one shows the lift at 60 * 2/60 = 2. The 0.1
        // tolerance below equals three such steps.
        y += 2.f / 60.f;
        frame();
    }
    EXPECT_TRUE(m_mover->isStuck());
    EXPECT_NEAR(m_character->get2DPos().y - rest, 2.f, 0.1f);
}

TEST_F(PolylineMoverTest, ASeesawTiltsUnderACharacter) {
    const i32 root = m_skeleton.addBone(StringID("root"));
    const i32 axis = m_skeleton.addBone(StringID("axis"), root);
    const i32 plankBone = m_skeleton.addBone(StringID("plank"), axis);
    m_skeleton.getRestBone(u32(root)).m_length = 0.f;
    m_skeleton.getRestBone(u32(axis)).m_length = 0.f;
    // With the axis at the origin the plank spans x from -4 to 4: the pivot sits at its middle,
    // and polyline points 0, 1 and 2 lie at x = -4, 0 and 4.
    m_skeleton.getRestBone(u32(plankBone)).m_posLocal = Vec2d(-4.f, 0.f);
    m_skeleton.getRestBone(u32(plankBone)).m_length = 8.f;
    AnimPolylineBank* bank = new AnimPolylineBank();
    bank->addPolyline(makeAnimPolyline("plank", 3, u32(plankBone)));
    m_skeleton.setPolylineBank(bank);
    RotatingPolylineComponent_Template tpl;
    tpl.m_polylineParams.push_back(PolylineParameters());
    tpl.m_polylineParams.back().m_isMoving = 1;
    RotatingPolylineComponent_Template::RotatingPoly pivot;
    pivot.m_angularBrake = 0.2f;
    pivot.m_forceScale = 0.005f;
    pivot.m_pivotBone = StringID("axis");
    pivot.m_polylines.push_back(StringID("plank"));
    tpl.m_rotatingPolys.push_back(pivot);
    RotatingPolylineComponent* c = loadComponent<RotatingPolylineComponent>(tpl);

    // The order matters: the bones return to their rest pose, the component's Update works on
    // those local values, and evaluatePose then turns them into world positions and polylines. An
    // Update after evaluatePose would come too late for this frame's plank.
    auto frame = [&] {
        m_skeleton.SetTPause(m_anim->getBones());
        c->Update(1.f / 60.f);
        polylinetest::evaluatePose(m_anim, m_skeleton, *m_owner);
        sendAnimUpdated(m_owner);
        // The first frame runs before any character exists, which puts the plank in place before
        // something can land on it.
        if (m_mover)
            m_mover->Update(1.f / 60.f);
    };
    frame();
    // 2.5 units right of the pivot and inside the plank's end at 4, so the weight turns it
    // clockwise.
    character(Vec2d(2.5f, 3.f));
    for (int i = 0; i < 40; ++i)
        frame();
    PolyLine* plank = c->getPolylineFromAnimRef(StringID("plank"));
    ASSERT_NE(plank, nullptr);
    ASSERT_TRUE(m_mover->isStuck());
    EXPECT_EQ(m_mover->getStickedPolylineRef(), plank->getRef());
    ASSERT_EQ(c->getUsers().size(), 1u);
    // Clockwise: the character's end goes down, the other end up.
    EXPECT_LT(c->getRotatingPolys()[0].m_angle, 0.f);
    // On a half-length of 4, a drop of 0.05 is a tilt of about 0.7 degrees.
    EXPECT_LT(plank->getPosAt(2).y, -0.05f);
    EXPECT_GT(plank->getPosAt(0).y, 0.05f);
    // The character rides the plank down.
    EXPECT_LT(m_character->get2DPos().y, 1.f);
}

} // namespace polylinemovertest
