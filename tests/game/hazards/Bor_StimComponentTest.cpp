// The stim component: the hit direction, the sweep's start (none at first,
// after (0, 0) and after being switched back on), the view test on the
// doubled swept box (a hazard in front of the camera included), the punch's
// fields, the AI manager's record while active, and, with the real stims
// manager, physics world and AI manager, a shape swept across a phantom
// frame after frame, paused and resumed. Also its template record, read
// back and refused when cut short or naming an unknown shape.
#include "game/hazards/Bor_StimComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/archive/ReadFailure.h"
#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "game/events/Bor_GameplayStims.h"
#include "support/Bytes.h"
#include "tests/gameplay/events/StimsSupport.h"

namespace stimcomponenttest {
namespace {

using namespace ZOK;

constexpr f32 Radius = 0.5f;

// What one punch carried when it reached the phantom's owner.
struct Punch {
    u32 classCRC = 0;
    Vec2d pos, prevPos;
    ObjectRef sender;
    f32 depth = 0.f, angle = 0.f;
    u32 faction = 0, level = 0;
    i32 type = 0, param = 0, guard = 0;
    Vec2d direction;
    Vec3d fxPos;
};

class StimComponentTest : public ::testing::Test, public stimstest::StimsWorld {
protected:
    void SetUp() override {
        m_tpl.reset(Bor_StimComponent_Template::CreateNewObjectStatic());
        m_tpl->setShape(new PhysShapeCircle(Radius));
        m_victim = actor();
        phantom(m_victim->getRef(), 0.f);
        recorderOf(m_victim).m_onStim = [this](EventStim* stim) {
            Punch p;
            p.classCRC = stim->GetObjectClassCRC();
            p.pos = stim->getPos();
            p.prevPos = stim->getPrevPos();
            p.sender = stim->getSender();
            p.depth = stim->getDepth();
            p.angle = stim->getAngle();
            if (PunchStim* punch = DynamicCast<PunchStim>(stim)) {
                p.faction = punch->getFactionField();
                p.level = punch->getLevel();
                p.type = punch->m_receiveHitType;
                p.param = punch->m_radial;
                p.guard = punch->m_flag;
                p.direction = punch->getDirection();
                p.fxPos = punch->getFxPos();
            }
            m_punches.push_back(p);
        };
    }
    void TearDown() override {
        m_hazards.clear();
        clearStimsWorld();
        View::deleteAll();
    }

    // A hazard actor at a place, its component loaded from the template.
    Bor_StimComponent* hazard(const Vec3d& at) {
        m_hazards.emplace_back(new Actor());
        Actor* a = m_hazards.back().get();
        a->setPos(at);
        // An actor without a template keeps its depth: set it as placed.
        a->Pickable::setDepth(at.z);
        auto* c = static_cast<Bor_StimComponent*>(m_tpl->createComponent());
        c->setTemplate(m_tpl.get());
        a->addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        return c;
    }
    // The component's update unless paused (as the actor's update skips
    // it), then the stims pass.
    void frame(Bor_StimComponent* c) {
        if (!c->isPaused())
            c->Update(1.f / 60.f);
        m_stims.update(0.f);
    }
    // A main view whose camera stands at a point, its extents computed.
    Camera* camera(const Vec3d& at) {
        View* view = View::createView("main", 1, 0);
        view->createCamera();
        Camera* cam = view->getCamera();
        cam->computeDeltaXY();
        cam->forcePosition(at);
        return cam;
    }

    std::unique_ptr<Bor_StimComponent_Template> m_tpl;
    std::vector<std::unique_ptr<Actor>> m_hazards;
    Actor* m_victim = nullptr;
    std::vector<Punch> m_punches;
};

TEST_F(StimComponentTest, TheHitDirectionIsTheFixedAngleOrTheActorsAngleWithItsOffset) {
    struct Row {
        const char* name;
        bool fixed;
        f32 fixedDegrees, offsetDegrees, actorDegrees;
        bool flipped;
        Vec2d expected;
    } rows[] = {
        {"fixed at 90 degrees whatever the actor's angle", true, 90.f, 45.f, 30.f, false, Vec2d(0.f, 1.f)},
        {"fixed, the actor flipped", true, 90.f, 0.f, 0.f, true, Vec2d(0.f, 1.f)},
        {"the actor's angle", false, 90.f, 0.f, 180.f, false, Vec2d(-1.f, 0.f)},
        {"the actor's angle plus the offset", false, 0.f, 90.f, 90.f, false, Vec2d(-1.f, 0.f)},
        {"a flipped actor turns nothing", false, 0.f, 0.f, 0.f, true, Vec2d(1.f, 0.f)},
    };
    for (const Row& row : rows) {
        m_tpl->m_useFixedAngle = row.fixed ? 1 : 0;
        m_tpl->m_fixedAngle = Angle(true, row.fixedDegrees);
        m_tpl->m_angleOffset = Angle(true, row.offsetDegrees);
        Bor_StimComponent* c = hazard(Vec3d(0.2f, 0.f, 0.f));
        c->getActor()->setAngle(row.actorDegrees * MTH_DEGTORAD);
        c->getActor()->setFlipped(row.flipped ? 1 : 0);
        const Vec2d d = c->getHitDirection();
        EXPECT_NEAR(d.x, row.expected.x, 1e-5f) << row.name;
        EXPECT_NEAR(d.y, row.expected.y, 1e-5f) << row.name;
        // The punch carries it.
        m_punches.clear();
        frame(c);
        ASSERT_EQ(m_punches.size(), 1u) << row.name;
        EXPECT_NEAR(m_punches[0].direction.x, row.expected.x, 1e-5f) << row.name;
        EXPECT_NEAR(m_punches[0].direction.y, row.expected.y, 1e-5f) << row.name;
    }
    // The fixed angle in use may be turned at run time.
    m_tpl->m_useFixedAngle = 1;
    Bor_StimComponent* c = hazard(Vec3d(0.2f, 0.f, 0.f));
    c->setAngle(MTH_PI);
    EXPECT_NEAR(c->getHitDirection().x, -1.f, 1e-5f);
}

// Each row moves the hazard and switches it, then runs one frame; the
// punch that reaches the phantom says where its sweep started.
TEST_F(StimComponentTest, TheSweepStartsAtTheLastPositionExceptAtFirstAfterZeroAndAfterReenabling) {
    Bor_StimComponent* c = hazard(Vec3d(0.2f, 0.f, 0.f));
    enum Switch { Keep, Off, On };
    struct Row {
        const char* name;
        Switch before;
        f32 x;
        bool sent;
        f32 expectedStart;
    } rows[] = {
        {"the first stim is not swept", Keep, 0.2f, true, 0.2f},
        {"then from the last position", Keep, 0.4f, true, 0.2f},
        {"switched off: nothing", Off, 0.5f, false, 0.f},
        {"on again: not swept", On, 0.6f, true, 0.6f},
        {"switched on while on: the sweep is kept", On, 0.7f, true, 0.6f},
        {"at exactly (0, 0)", Keep, 0.f, true, 0.7f},
        {"after (0, 0): as none", Keep, 0.3f, true, 0.3f},
    };
    for (const Row& row : rows) {
        if (row.before == Off)
            c->setDisabled(1);
        if (row.before == On)
            c->setDisabled(0);
        c->getActor()->set2DPos(Vec2d(row.x, 0.f));
        m_punches.clear();
        frame(c);
        ASSERT_EQ(m_punches.size(), row.sent ? 1u : 0u) << row.name;
        if (!row.sent)
            continue;
        EXPECT_EQ(m_punches[0].pos, Vec2d(row.x, 0.f)) << row.name;
        EXPECT_EQ(m_punches[0].prevPos, Vec2d(row.expectedStart, 0.f)) << row.name;
    }
}

// The camera stands at (0, 0, 10); the view's half extents per unit of
// distance are (1, tan(pi/4 * 456/812)). A circle of radius 0.5: its
// doubled box reaches 1 from its centre.
TEST_F(StimComponentTest, OnlyHazardsWhoseDoubledBoxIsInViewSendStims) {
    struct Row {
        const char* name;
        bool withCamera;
        i32 onScreenOnly;
        Vec3d at;
        bool sent;
    } rows[] = {
        {"in the middle of the view", true, 1, Vec3d(0.f, 0.f, 0.f), true},
        {"its own box outside, its doubled box inside", true, 1, Vec3d(10.8f, 0.f, 0.f), true},
        {"both outside", true, 1, Vec3d(11.5f, 0.f, 0.f), false},
        {"above the view", true, 1, Vec3d(0.f, 20.f, 0.f), false},
        {"off screen, sent all the same when the template says so", true, 0, Vec3d(50.f, 0.f, 0.f), true},
        {"between the camera and the level", true, 1, Vec3d(2.5f, 0.f, 12.f), true},
        {"no camera: counts as in view", false, 1, Vec3d(500.f, 0.f, 0.f), true},
    };
    for (const Row& row : rows) {
        View::deleteAll();
        if (row.withCamera)
            camera(Vec3d(0.f, 0.f, 10.f));
        m_tpl->m_onScreenOnly = row.onScreenOnly;
        Bor_StimComponent* c = hazard(row.at);
        const u32 total = Bor_StimComponent::getSentTotal();
        c->Update(1.f / 60.f);
        EXPECT_EQ(c->getSentCount(), row.sent ? 1u : 0u) << row.name;
        EXPECT_EQ(Bor_StimComponent::getSentTotal(), total + c->getSentCount()) << row.name;
        EXPECT_EQ(c->getPreviousPos(), row.at.truncateTo2D()) << row.name << ": the last position advances";
        if (row.onScreenOnly) {
            EXPECT_NEAR(c->getSweptBox().getMin().x, row.at.x - 1.f, 1e-5f) << row.name;
            EXPECT_NEAR(c->getSweptBox().getMax().y, row.at.y + 1.f, 1e-5f) << row.name;
        }
        m_stims.update(0.f);
    }
}

TEST_F(StimComponentTest, ThePunchCarriesTheTemplatesFieldsAndTheShapesPlace) {
    m_tpl->m_faction = 3;
    m_tpl->m_punchType = 6;
    m_tpl->m_hitLevel = 2;
    m_tpl->m_punchParam = 7;
    m_tpl->m_reserved = 99;
    m_tpl->m_noRehitBySameSender = 1;
    m_tpl->m_offset = Vec2d(0.25f, 0.f);
    Bor_StimComponent* c = hazard(Vec3d(0.f, 0.1f, 0.f));
    c->getActor()->setAngle(0.5f);
    EXPECT_EQ(c->getFaction(), 3u);
    frame(c);
    ASSERT_EQ(m_punches.size(), 1u);
    const Punch& p = m_punches[0];
    EXPECT_EQ(p.classCRC, PunchStim::GetClassCRCStatic());
    EXPECT_EQ(p.sender, c->getActor()->getRef());
    EXPECT_EQ(p.faction, 3u);
    EXPECT_EQ(p.type, 6);
    EXPECT_EQ(p.level, 2u);
    EXPECT_EQ(p.param, 7) << "the integer after the punch's first float";
    EXPECT_EQ(p.guard, 1) << "the repeat guard";
    EXPECT_EQ(p.angle, 0.5f);
    EXPECT_EQ(p.depth, 0.f);
    // The shape's place: the actor's, moved by the offset turned with it.
    const Vec2d shapeAt = c->getShapePosition();
    EXPECT_NEAR(shapeAt.x, 0.25f * std::cos(0.5f), 1e-5f);
    EXPECT_EQ(p.pos, shapeAt);
    EXPECT_EQ(p.fxPos, Vec3d(shapeAt, 0.f));
    // Without a shape nothing goes out.
    m_tpl->setShape(nullptr);
    Bor_StimComponent* bare = hazard(Vec3d(0.f, 0.f, 0.f));
    m_punches.clear();
    frame(bare);
    EXPECT_TRUE(m_punches.empty());
    EXPECT_EQ(bare->getSentCount(), 0u);
}

TEST_F(StimComponentTest, AnActiveHazardIsFiledWithItsFactionUntilInactiveMovedOrDestroyed) {
    m_tpl->m_faction = 1;
    Bor_StimComponent* c = hazard(Vec3d(3.f, 0.f, 0.f));
    const ActorRef ref(c->getActor());
    EXPECT_EQ(m_ai.getAIData(ref, DepthRange(0.f)), nullptr) << "loaded, not active yet";
    c->getActor()->onBecomeActive();
    AIData* data = m_ai.getAIData(ref, DepthRange(0.f));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_faction, 1u);
    c->onBecomeActive();
    EXPECT_EQ(m_ai.getActorCount(DepthRange(0.f)), 1u) << "filed once";
    c->onDepthChanged(0.f, 2.f);
    EXPECT_EQ(m_ai.getAIData(ref, DepthRange(0.f)), nullptr);
    ASSERT_NE(m_ai.getAIData(ref, DepthRange(2.f)), nullptr);
    c->onDepthChanged(2.f, 0.f);
    c->getActor()->onBecomeInactive();
    EXPECT_EQ(m_ai.getAIData(ref, DepthRange(0.f)), nullptr);
    EXPECT_EQ(c->isRegistered(), 0);
    // Destroyed while filed: its record goes with it.
    c->getActor()->onBecomeActive();
    ASSERT_NE(m_ai.getAIData(ref, DepthRange(0.f)), nullptr);
    m_hazards.clear();
    EXPECT_EQ(m_ai.getActorCount(DepthRange(0.f)), 0u);

    // A template that keeps its hazards out of the manager files nothing.
    m_tpl->m_registerInAIManager = 0;
    Bor_StimComponent* quiet = hazard(Vec3d(3.f, 0.f, 0.f));
    quiet->getActor()->onBecomeActive();
    EXPECT_EQ(m_ai.getActorCount(DepthRange(0.f)), 0u);
    EXPECT_EQ(quiet->isRegistered(), 1);
}

// The real stims manager, physics world and AI manager: the shape moves
// 0.25 a frame from x -2.1 to 1.9 across the phantom at 0, paused for frames 6
// to 8 in the middle of the crossing.
TEST_F(StimComponentTest, AShapeSweptAcrossAPhantomHitsItOnceAFrameUntilPausedAndAgainWhenResumed) {
    Bor_StimComponent* c = hazard(Vec3d(-2.1f, 0.f, 0.f));
    Actor* a = c->getActor();
    a->onBecomeActive();
    const ActorRef ref(a);
    f32 last = -2.1f; // where the last stim went out
    for (int f = 0; f <= 16; ++f) {
        if (f == 6) {
            c->pause();
            EXPECT_EQ(m_ai.getAIData(ref, DepthRange(0.f)), nullptr) << "paused: out of the AI manager";
        }
        if (f == 9) {
            c->unpause();
            EXPECT_NE(m_ai.getAIData(ref, DepthRange(0.f)), nullptr) << "resumed: filed again";
        }
        const f32 x = -2.1f + 0.25f * f32(f);
        a->set2DPos(Vec2d(x, 0.f));
        m_punches.clear();
        frame(c);
        if (c->isPaused()) {
            EXPECT_TRUE(m_punches.empty()) << "frame " << f;
            continue;
        }
        // Touching: the swept circle comes within 1 of the phantom's centre.
        const bool touches = last <= 1.f && x >= -1.f;
        ASSERT_EQ(m_punches.size(), touches ? 1u : 0u) << "frame " << f;
        if (touches) {
            EXPECT_EQ(m_punches[0].pos, Vec2d(x, 0.f)) << "frame " << f;
            EXPECT_EQ(m_punches[0].prevPos, Vec2d(last, 0.f)) << "frame " << f;
            EXPECT_EQ(m_punches[0].sender, a->getRef());
        }
        last = x;
    }
    EXPECT_EQ(c->getSentCount(), 14u) << "every frame it ran: 17 frames, 3 paused";
    EXPECT_EQ(m_stims.getShapesInUseCount(), 0u) << "every shape back in its pool";
}

// --- the template record ------------------------------------------------------------------

TEST_F(StimComponentTest, TheTemplateReadsBackAndFailsWhenCutAfterAnyFieldOrNamingAnUnknownShape) {
    m_tpl->m_faction = 2;
    m_tpl->m_useFixedAngle = 1;
    m_tpl->m_fixedAngle = Angle(1.5f);
    m_tpl->m_angleOffset = Angle(-0.5f);
    m_tpl->m_punchType = 3;
    m_tpl->m_hitLevel = 4;
    m_tpl->m_punchParam = 5;
    m_tpl->m_reserved = 6;
    m_tpl->m_registerInAIManager = 0;
    m_tpl->m_onScreenOnly = 0;
    m_tpl->m_noRehitBySameSender = 1;
    const testsupport::Bytes bytes = testsupport::writeRecord(*m_tpl);
    Bor_StimComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    ASSERT_NE(back.m_shape, nullptr);
    EXPECT_EQ(back.m_shape->GetObjectClassCRC(), PhysShapeCircle::GetClassCRCStatic());
    EXPECT_EQ(back.m_faction, 2u);
    EXPECT_EQ(back.m_useFixedAngle, 1);
    EXPECT_EQ(back.m_fixedAngle.ToRadians(), 1.5f);
    EXPECT_EQ(back.m_angleOffset.ToRadians(), -0.5f);
    EXPECT_EQ(back.m_punchType, 3);
    EXPECT_EQ(back.m_hitLevel, 4u);
    EXPECT_EQ(back.m_punchParam, 5);
    EXPECT_EQ(back.m_reserved, 6);
    EXPECT_EQ(back.m_registerInAIManager, 0);
    EXPECT_EQ(back.m_onScreenOnly, 0);
    EXPECT_EQ(back.m_noRehitBySameSender, 1);
    // The eleven fields are the record's last 44 bytes, in order.
    const size_t own = bytes.size() - Bor_StimComponent_Template::OwnFieldBytes;
    EXPECT_EQ(testsupport::be32At(bytes, own), 2u);
    EXPECT_EQ(testsupport::be32At(bytes, own + 8), 0x3FC00000u) << "1.5f";
    EXPECT_EQ(testsupport::be32At(bytes, own + 40), 1u);

    // Cut after any of its fields (and inside the first): the read fails.
    for (u32 kept = 0; kept < 11; ++kept) {
        const testsupport::Bytes cut(bytes.begin(), bytes.begin() + own + 4 * kept + (kept == 0 ? 2 : 0));
        Bor_StimComponent_Template t;
        EXPECT_TRUE(testsupport::readRecord(t, cut).failed) << kept << " fields";
    }

    // A shape class nobody makes, under "NAME": the read fails naming it.
    testsupport::Bytes unknown = bytes;
    size_t at = 0;
    for (; at + 4 <= unknown.size(); ++at)
        if (testsupport::be32At(unknown, at) == PhysShapeCircle::GetClassCRCStatic())
            break;
    ASSERT_LT(at + 4, unknown.size());
    const u32 stranger = 0x13572468u;
    unknown[at] = u8(stranger >> 24);
    unknown[at + 1] = u8(stranger >> 16);
    unknown[at + 2] = u8(stranger >> 8);
    unknown[at + 3] = u8(stranger);
    ArchiveMemory archive(unknown.data(), u32(unknown.size()));
    CSerializerObjectBinary s(&archive);
    Bor_StimComponent_Template t;
    t.Serialize(&s, ESerializeFlag_DataRead);
    const ReadFailure f = s.getReadFailure();
    EXPECT_EQ(f.cause, ReadFailureCause::UnknownClass);
    EXPECT_EQ(f.detail, stranger);
    EXPECT_EQ(t.m_shape, nullptr);
}

} // namespace
} // namespace stimcomponenttest
