// Constant movement: world and local velocities and the turn, a few frames
// against values worked out by hand; its template.
#include "gameplay/components/ConstantMovementComponent.h"

#include <gtest/gtest.h>

#include "../../support/Bytes.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"

namespace {

using namespace ZOK;

// Depth follows setPos only once an actor has its template; this one takes
// it at once.
class DeepActor : public Actor {
public:
    // Both setters act on m_pos in place, so the start position's depth is already there when the
    // first frame is stepped. The world velocity case needs this: it starts at z = 1 and expects
    // 1.15.
    void setDepth(f32 z) override {
        m_pos.z = z;
        setModified();
    }
};

// One template serves all the tests here. MovesAndTurnsAtConstantRates refills its three speeds
// for each case, while TemplateRecord relies on the values it is constructed with.
class ConstantMovementComponentTest : public ::testing::Test {
protected:
    // Both id servers are fixture members, so they exist before a test body creates an actor or
    // component and outlive those locals.
    IdServer m_ids;
    ObjectIdServer m_objectIds;
    ConstantMovementComponent_Template m_tpl;
};

TEST_F(ConstantMovementComponentTest, MovesAndTurnsAtConstantRates) {
    struct Case {
        const char* what;
        Vec2d local;
        Vec3d world;
        f32 angularSpeed;
        Vec3d startPos;
        f32 startAngle;
        int frames;
        f32 dt;
        Vec3d pos;
        f32 angle;
        // Allowed error on each coordinate. Zero demands exact equality, which suits the case
        // where nothing may move. The arc needs 2e-3: with the turn applied before the move, 1000
        // steps of 0.001 s end about 0.0005 short in x and 0.0005 over in y.
        f32 tolerance;
    };
    // Radius of the arc, which is speed over angular speed: 1 / (pi / 2) = 2 / pi, about 0.6366.
    // After a quarter turn from the origin both coordinates equal it.
    const f32 r = 2.f / MTH_PI;
    const Case cases[] = {
        {"all zero leaves the actor untouched", Vec2d(), Vec3d(), 0.f, Vec3d(1.f, 2.f, 3.f), 0.5f, 5, 0.1f,
         Vec3d(1.f, 2.f, 3.f), 0.5f, 0.f},
        // In small steps the path is the arc (sin a, 1 - cos a) x 2 / pi.
        {"a quarter circle of radius 2 / pi in one second", Vec2d(1.f, 0.f), Vec3d(), MTH_PI * 0.5f, Vec3d(), 0.f, 1000,
         0.001f, Vec3d(r, r, 0.f), MTH_PI * 0.5f, 2e-3f},
        {"the world velocity, depth included", Vec2d(), Vec3d(1.f, -2.f, 0.5f), 0.f, Vec3d(0.f, 0.f, 1.f), 0.3f, 3,
         0.1f, Vec3d(0.3f, -0.6f, 1.15f), 0.3f, 1e-5f},
        // One frame turns a quarter, then (2, 0) turned by pi/2 moves up.
        {"the local velocity follows this frame's angle", Vec2d(2.f, 0.f), Vec3d(), MTH_PI * 0.5f, Vec3d(), 0.f, 1, 1.f,
         Vec3d(0.f, 2.f, 0.f), MTH_PI * 0.5f, 1e-5f},
        // Angle pi: local (1, 1) becomes (-1, -1); plus the world (4, 0, 0).
        {"both velocities add", Vec2d(1.f, 1.f), Vec3d(4.f, 0.f, 0.f), 0.f, Vec3d(1.f, 1.f, 0.f), MTH_PI, 2, 0.5f,
         Vec3d(4.f, 0.f, 0.f), MTH_PI, 1e-5f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        m_tpl.m_localSpeed = k.local;
        m_tpl.m_worldSpeed = k.world;
        m_tpl.m_angularSpeed = Angle(k.angularSpeed);
        // A new actor per case keeps the position and angle of one case from leaking into the
        // next.
        DeepActor actor;
        actor.setPos(k.startPos);
        actor.setAngle(k.startAngle);
        // The template makes its own component, so createComponent is exercised too. The speeds
        // are written to m_tpl before this point, and the component gets its template before it
        // joins the actor.
        auto* c = static_cast<ConstantMovementComponent*>(m_tpl.createComponent());
        c->setTemplate(&m_tpl);
        actor.addComponent(c);
        // Frames are stepped by calling Update directly, so no scene or world takes part.
        for (int i = 0; i < k.frames; ++i)
            c->Update(k.dt);
        EXPECT_NEAR(actor.getPos().x, k.pos.x, k.tolerance);
        EXPECT_NEAR(actor.getPos().y, k.pos.y, k.tolerance);
        EXPECT_NEAR(actor.getPos().z, k.pos.z, k.tolerance);
        // The angle gets an extra 1e-5 because the first case has a tolerance of 0.
        EXPECT_NEAR(actor.getAngle(), k.angle, k.tolerance + 1e-5f);
    }
}

TEST_F(ConstantMovementComponentTest, TemplateRecord) {
    // Two floats for the local speed, three for the world speed and one for the angular speed: 6 x
    // 4 = 24 bytes.
    const testsupport::Bytes bytes = testsupport::writeRecord(m_tpl);
    EXPECT_EQ(bytes, testsupport::Bytes(24, 0)) << "six zero floats";
    // Local (1, -2), world (0.5, 0, 4), 2 radians per second.
    const testsupport::Bytes set = {0x3F, 0x80, 0, 0, 0xC0, 0,    0, 0, 0x3F, 0, 0, 0,
                                    0,    0,    0, 0, 0x40, 0x80, 0, 0, 0x40, 0, 0, 0};
    ConstantMovementComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, set).failed);
    EXPECT_EQ(back.m_localSpeed, Vec2d(1.f, -2.f));
    EXPECT_EQ(back.m_worldSpeed, Vec3d(0.5f, 0.f, 4.f));
    EXPECT_EQ(back.m_angularSpeed.ToRadians(), 2.f);
    EXPECT_EQ(testsupport::writeRecord(back), set);
    // One byte less than the record, 23 of 24, has to be reported as a failed read.
    EXPECT_TRUE(testsupport::readRecord(back, testsupport::Bytes(set.begin(), set.end() - 1)).failed);
}

TEST_F(ConstantMovementComponentTest, ClassIdentity) {
    ConstantMovementComponent c;
    // A component answers to its own class CRC and to that of its base class. The template has a
    // separate CRC and also reports that of the component it creates, so the first and last values
    // checked here must agree.
    EXPECT_EQ(c.GetObjectClassCRC(), 0xBCD916DEu);
    EXPECT_TRUE(c.IsClassCRC(0xBCD916DEu));
    EXPECT_TRUE(c.IsClassCRC(0x9F18A5D3u)) << "ActorComponent";
    EXPECT_EQ(m_tpl.GetObjectClassCRC(), 0x49A81091u);
    EXPECT_EQ(m_tpl.getComponentClassCRC(), 0xBCD916DEu);
}

} // namespace
