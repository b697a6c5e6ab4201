// The hinge platform component: its template records, and on a branch of
// three hinged bones the weights of users, the targets from child hinges,
// wind, hits and pushes, the squash spring, the animation's impulse, the
// hinge order; and a character that lands on the branch and bends it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <set>

#include "PolylineTestSupport.h"
#include "core/object/ObjectFactory.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/physics/PhysForceModifier.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/HingePlatformComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"

namespace hingeplatformtest {

using namespace ZOK;
using polylinetest::sendAnimUpdated;
using testsupport::Bytes;
typedef HingePlatformComponent_Template Tpl;

// The step used by frame() and by the hand-computed expectations. Sixty steps make one second, so
// 600 frames give a spring ten seconds to settle.
constexpr f32 Dt = 1.f / 60.f;
constexpr f32 HingePi = 3.14159265f;

// Answers the physics query with a set speed, as a character's mover does.
class SpeedAnswer : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(SpeedAnswer, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SpeedAnswer, MemoryId::mId_ConfigTemplate)

public:
    // It does nothing but answer an event, so it asks for no update and no drawing.
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onEvent(Event* event) override {
        // The cast gives null for an event of another class, which is then left alone.
        if (EventQueryPhysicsData* query = DynamicCast<EventQueryPhysicsData>(event))
            query->setSpeed(m_speed);
    }
    // Set by a test before each query, so one component can stand for a character at several
    // speeds.
    Vec2d m_speed;
};

// A polyline point on a bone: x along it (0 start, 1 end).
AnimPolylinePoint pointOn(i32 bone, f32 along) {
    AnimPolylinePoint p;
    p.m_boneId = u32(bone);
    // y stays 0, which keeps the point on the bone's axis wherever the bone turns.
    p.m_localPos = Vec2d(along, 0.f);
    return p;
}

// A branch of three hinged bones of length 2 along x from the actor:
// "trunk" (0, 0)-(2, 0), its child "branch" (2, 0)-(4, 0), its child "twig"
// (4, 0)-(6, 0). Polylines: "branchline" from the branch's start over the
// twig's start to its end; "leaf" along the twig. Gravity points down.
class HingePlatformTest : public polylinetest::PolylineFixture {
protected:
    // The base set-up runs first because it provides the owner and the world used below. The
    // skeleton and its polylines must be complete before makeAnim() builds an animation on them.
    void SetUp() override {
        PolylineFixture::SetUp();
        m_trunk = m_skeleton.addBone(StringID("trunk"));
        m_branch = m_skeleton.addBone(StringID("branch"), m_trunk);
        m_twig = m_skeleton.addBone(StringID("twig"), m_branch);
        // Equal lengths of 2 put the joints at x = 2 and x = 4, the numbers that the expected
        // levers and edge fractions rest on.
        for (i32 b : {m_trunk, m_branch, m_twig})
            m_skeleton.getRestBone(u32(b)).m_length = 2.f;
        AnimPolylineBank* bank = new AnimPolylineBank();
        AnimPolyline line;
        line.m_name = StringID("branchline");
        line.m_points.push_back(pointOn(m_branch, 0.f));
        // The twig's start is also the branch's end. Edge 0 therefore runs along the branch, but
        // its two points belong to two bones, so a weight on it is shared. Edge 1 has both points
        // on the twig.
        line.m_points.push_back(pointOn(m_twig, 0.f));
        line.m_points.push_back(pointOn(m_twig, 1.f));
        bank->addPolyline(line);
        AnimPolyline leaf;
        leaf.m_name = StringID("leaf");
        leaf.m_points.push_back(pointOn(m_twig, 0.f));
        leaf.m_points.push_back(pointOn(m_twig, 1.f));
        bank->addPolyline(leaf);
        m_skeleton.setPolylineBank(bank);
        // At scale 1 a bone length of 2 is also 2 in the world, so expected positions need no
        // conversion.
        m_owner->setScale(Vec2d(1.f, 1.f));
        makeAnim();
        resetTemplate();
    }

    // m_anim points at a component of the owner. Whoever clears the owner's components has to call
    // this again before using the pointer.
    void makeAnim() { m_anim = polylinetest::addLoadedAnim(m_owner, &m_skeleton); }

    // Default records for the three bones, one default polyline set.
    void resetTemplate() {
        // Every list is emptied first, so limits, factors and flags set by an earlier case go back
        // to the record defaults. The skeleton is not touched here: a case that changes a bone has
        // to restore it itself.
        m_tpl.m_polylineParams.clear();
        m_tpl.m_hingeBones.clear();
        m_tpl.m_platforms.clear();
        m_tpl.m_movingPolylines.clear();
        m_tpl.m_polylineParams.push_back(PolylineParameters());
        for (const char* bone : {"trunk", "branch", "twig"}) {
            Tpl::HingeBoneData hinge;
            hinge.m_bone = StringID(bone);
            m_tpl.m_hingeBones.push_back(hinge);
        }
    }

    // Returns a reference into the platform list so that a caller can adjust one more field. Use
    // it before the next platform is added, since growing the list can move the records.
    Tpl::PlatformData& addPlatform(const char* polyline, const char* bone, const char* weightBone, f32 tilt = 0.f) {
        Tpl::PlatformData platform;
        platform.m_polyline = StringID(polyline);
        platform.m_bone = StringID(bone);
        platform.m_weightBone = StringID(weightBone);
        platform.m_tiltAngle = Angle(tilt);
        m_tpl.m_platforms.push_back(platform);
        return m_tpl.m_platforms.back();
    }

    // The pose evaluated first, so that the component reads world bones.
    HingePlatformComponent* load() {
        // The order matters: rest pose, then world bones, then the component. Loading reads the
        // bones' places to build the hinges' own polylines, and the last animation update fills in
        // the frame's polylines that stand() and hang() look up by name.
        m_skeleton.SetTPause(m_anim->getBones());
        polylinetest::evaluatePose(m_anim, m_skeleton, *m_owner);
        // The component keeps reading m_tpl after loading. Tests use this to change a resistance
        // or a spring constant between steps without a reload.
        HingePlatformComponent* c = zoktest::addLoadedComponent<HingePlatformComponent>(*m_owner, m_tpl);
        c->onResourceReady();
        c->onBecomeActive();
        sendAnimUpdated(m_owner);
        return c;
    }

    // A fresh animation and component (the template as it is now).
    HingePlatformComponent* reload() {
        // Component pointers and references taken before this call are dead afterwards, so each
        // case takes its component from the return value.
        m_owner->ClearComponents(1, 0);
        makeAnim();
        return load();
    }

    // One frame: the sampled pose, the update, the evaluation, the
    // animation update.
    void frame(HingePlatformComponent* c, f32 dt = Dt) {
        // Back to the rest pose first, so the hinge angles and squash scales are put on fresh
        // bones and not on last frame's result. The update then writes the bones' local values,
        // the evaluation turns them into world bones, and the event lets the component copy those
        // into its polylines.
        m_skeleton.SetTPause(m_anim->getBones());
        c->Update(dt);
        polylinetest::evaluatePose(m_anim, m_skeleton, *m_owner);
        sendAnimUpdated(m_owner, dt);
    }

    Actor* userAt(const Vec2d& pos) {
        // The position matters as much as the weight: it decides the share each hinge gets and the
        // side to which a platform tilts.
        Actor* a = makeUser();
        a->set2DPos(pos);
        return a;
    }

    void stand(HingePlatformComponent* c, Actor* user, const char* polyline, u32 edge, f32 weight, i32 on = 1,
               const Vec2d& speed = Vec2d()) {
        // With on = 0 the same event reports that the actor has left, which takes its weight away
        // again. The default speed of zero makes it a quiet arrival; a speed on arrival counts as
        // a landing and pushes the platform.
        EventStickOnPolyline e;
        // This is the animation's polyline, found by name, not a platform's or hinge's own one.
        // The name must exist in the loaded frame, because the result is used unchecked.
        e.setPolyline(c->getPolylineFromAnimRef(StringID(polyline))->getRef());
        e.setActor(user->getRef());
        e.setEdgeIndex(edge);
        e.setWeight(weight);
        e.setPosition(user->get2DPos());
        e.setSpeed(speed);
        e.setStuck(on);
        m_owner->onEvent(&e);
    }

    void hang(HingePlatformComponent* c, Actor* user, const char* polyline, u32 edge, f32 t, f32 weight) {
        EventHanging e;
        e.setPolyline(c->getPolylineFromAnimRef(StringID(polyline))->getRef());
        e.setActor(user->getRef());
        e.setEdgeIndex(edge);
        e.setWeight(weight);
        // t is the place along the edge from 0 to 1. The tilt of a hanging user comes from this
        // value and not from a lever to its position.
        e.setEnd(t);
        e.setHanging(1);
        m_owner->onEvent(&e);
    }

    void hit(const ObjectRef& polyline, const Vec2d& point, const Vec2d& direction, u32 level = 0) {
        // Sent straight to the owner with one contact. The contact's owner tells the component
        // whether a hinge's or a platform's own polyline was struck, and the point gives the lever
        // for a platform.
        HitStim stim;
        stim.setDirection(direction);
        stim.setLevel(level);
        SCollidableContact contact;
        contact.m_owner = polyline;
        contact.m_contactPoint = point;
        contact.m_edgeIndex = 0;
        stim.addContact(contact);
        m_owner->onEvent(&stim);
    }

    static ObjectRef ownRef(const HingePlatformComponent::ProceduralPolyline* own) {
        // A hinge or platform without collision has no polyline of its own, so null becomes an
        // empty reference.
        return own ? own->m_polyline->getRef() : ObjectRef();
    }

    AnimSkeleton m_skeleton;
    AnimLightComponent* m_anim = nullptr;
    // Shared with the loaded component, not just a recipe for it: a write here takes effect at the
    // component's next step.
    Tpl m_tpl;
    // -1 stands for no bone until SetUp() stores the real indices.
    i32 m_trunk = -1, m_branch = -1, m_twig = -1;
};

// --- template ---------------------------------------------------------------

u32 bitsOf(f32 v) { return std::bit_cast<u32>(v); }

TEST_F(HingePlatformTest, ClassesAndTemplateBytes) {
    // The ids are written out as literals so that a change of either class's id fails here, before
    // stored data or the factory lookups below stop matching.
    EXPECT_EQ(HingePlatformComponent::GetClassCRCStatic(), 0xEAABBA84u);
    EXPECT_EQ(HingePlatformComponent_Template::GetClassCRCStatic(), 0x0B2FF7DBu);
    ObjectFactory templates, components;
    GameplayFactoryFiller::fillTemplateComponents(templates);
    GameplayFactoryFiller::fillGameplayComponents(components);
    EXPECT_TRUE(templates.IsRegistered(0x0B2FF7DBu));
    EXPECT_TRUE(components.IsRegistered(0xEAABBA84u));
    HingePlatformComponent c;
    EXPECT_TRUE(c.IsClassCRC(PolylineComponent::GetClassCRCStatic()));
    // Starts at 0, so the 1 expected below can only come from validate().
    int valid = 0;
    c.validate(valid);
    EXPECT_EQ(valid, 1);

    // Written by hand from the layout: the base record, then one hinge, one
    // platform and one moving polyline with the default values.
    Tpl tpl;
    tpl.m_polylineParams.push_back(PolylineParameters());
    tpl.m_hingeBones.resize(1);
    tpl.m_hingeBones[0].m_bone = StringID("twig");
    tpl.m_platforms.resize(1);
    tpl.m_platforms[0].m_polyline = StringID("leaf");
    tpl.m_movingPolylines.resize(1);
    tpl.m_movingPolylines[0].m_polyline = StringID("branchline");
    PolylineComponent_Template plain;
    // With the same polyline parameters, a plain base template writes exactly the bytes that the
    // derived record must begin with. Only the hinge, platform and moving lists then need to be
    // spelled out by hand.
    plain.m_polylineParams = tpl.m_polylineParams;
    Bytes hand = testsupport::writeRecord(plain);
    const size_t base = hand.size();
    const u32 none = StringID().getId();
    // Twenty words, so 80 bytes for one hinge. The order is the file layout and must not follow a
    // reshuffle of the struct. The twelfth word, 20, is the one read back below as m_animImpulse.
    const u32 hinge[] = {StringID("twig").getId(),
                         none,
                         0,
                         0,
                         0,
                         0,
                         bitsOf(5.f),
                         bitsOf(1.f),
                         bitsOf(1.f),
                         bitsOf(5.f),
                         bitsOf(0.2f),
                         bitsOf(20.f),
                         0,
                         0,
                         0,
                         0,
                         0,
                         bitsOf(1.f),
                         0,
                         0};
    // Fifteen words, 60 bytes. The ninth is the squash minimum of 0.1, and the 1 after the two
    // zero-or-fraction words near the end is m_noCollision: a platform has no polyline of its own
    // unless a test turns that flag off.
    const u32 platform[] = {StringID("leaf").getId(),
                            none,
                            none,
                            0,
                            bitsOf(1.f),
                            bitsOf(0.5f),
                            bitsOf(10.f),
                            bitsOf(0.5f),
                            bitsOf(0.1f),
                            bitsOf(5.f),
                            bitsOf(0.2f),
                            0,
                            1,
                            bitsOf(1.f),
                            0};
    // Three words, 12 bytes: the name, no resistance, and the push factor of 100 that the test of
    // passing characters relies on.
    const u32 moving[] = {StringID("branchline").getId(), 0, bitsOf(100.f)};
    // Each list is preceded by its count, here 1 each time. The three counts are the single fours
    // in the size sum below: 4 + 80 + 4 + 60 + 4 + 12 = 164 bytes after the base record.
    testsupport::putBE32(hand, 1);
    for (u32 w : hinge)
        testsupport::putBE32(hand, w);
    testsupport::putBE32(hand, 1);
    for (u32 w : platform)
        testsupport::putBE32(hand, w);
    testsupport::putBE32(hand, 1);
    for (u32 w : moving)
        testsupport::putBE32(hand, w);
    // Checked before the content, so a field added or dropped shows up as a size and not only as
    // differing bytes.
    EXPECT_EQ(hand.size(), base + 4 + 80 + 4 + 60 + 4 + 12);
    EXPECT_EQ(testsupport::writeRecord(tpl), hand);
    // Read from the hand-written bytes, not from the writer's output, so the reader is held to the
    // layout on its own.
    Tpl back;
    ASSERT_FALSE(testsupport::readRecord(back, hand.data(), hand.size()).failed);
    ASSERT_EQ(back.m_hingeBones.size(), 1u);
    EXPECT_EQ(back.m_hingeBones[0].m_bone, StringID("twig"));
    EXPECT_EQ(back.m_hingeBones[0].m_animImpulse, 20.f);
    ASSERT_EQ(back.m_platforms.size(), 1u);
    EXPECT_EQ(back.m_platforms[0].m_noCollision, 1);
    EXPECT_EQ(back.m_platforms[0].m_squashMin, 0.1f);
    ASSERT_EQ(back.m_movingPolylines.size(), 1u);
    EXPECT_EQ(back.m_movingPolylines[0].m_pushFactor, 100.f);

    // Every field of its own value: a round trip through our writer.
    Tpl::HingeBoneData& h = tpl.m_hingeBones[0];
    h.m_endBone = StringID("tip");
    h.m_minAngle = Angle(-0.5f);
    h.m_maxAngle = Angle(0.75f);
    h.m_extraFactor = 2.f;
    h.m_resistance = 3.f;
    h.m_hitFactor = 4.f;
    h.m_windFactor = 6.f;
    h.m_forceFactor = 7.f;
    h.m_stiffness = 8.f;
    h.m_damping = 9.f;
    h.m_animImpulse = 11.f;
    h.m_noScale = h.m_noCollision = h.m_stiffnessByAngle = h.m_stiffnessOnlyAway = h.m_clampTarget = 1;
    h.m_stiffnessAngleMin = Angle(0.1f);
    h.m_stiffnessAngleMax = Angle(0.2f);
    h.m_stiffnessAtMax = 12.f;
    Tpl::PlatformData& p = tpl.m_platforms[0];
    p.m_bone = StringID("twig");
    p.m_weightBone = StringID("branch");
    p.m_tiltAngle = Angle(0.3f);
    p.m_squashWeightMin = 2.f;
    p.m_squashAtMin = 0.25f;
    p.m_squashWeightMax = 3.f;
    p.m_squashAtMax = 0.125f;
    p.m_squashMin = 0.2f;
    p.m_squashStiffness = 13.f;
    p.m_squashDamping = 14.f;
    p.m_tiltWeightMin = 15.f;
    p.m_noCollision = 0;
    p.m_hitImpulse = 16.f;
    p.m_downHitsOnly = 1;
    tpl.m_movingPolylines[0].m_pushResistance = 17.f;
    tpl.m_movingPolylines[0].m_pushFactor = 18.f;
    // A second entry, so a count other than 1 goes through the reader as well.
    tpl.m_movingPolylines.push_back(Tpl::MovingPolylineData());
    const Bytes bytes = testsupport::writeRecord(tpl);
    Tpl again;
    ASSERT_FALSE(testsupport::readRecord(again, bytes.data(), bytes.size()).failed);
    // Comparing the bytes written again covers all fields at once: one that the reader skipped
    // would come back with its default and change the output.
    EXPECT_EQ(testsupport::writeRecord(again), bytes);
    EXPECT_EQ(again.m_platforms[0].m_tiltAngle, Angle(0.3f));
    EXPECT_EQ(again.m_hingeBones[0].m_stiffnessAtMax, 12.f);
    // Cut short: the read fails, nothing is read past the end.
    Tpl cut;
    // The record ends in a four-byte word, so taking three bytes off leaves one byte of it. The
    // failure must come from the very last read.
    EXPECT_TRUE(testsupport::readRecord(cut, bytes.data(), bytes.size() - 3).failed);
}

// --- edge cases and mended faults -----------------------------------------

TEST_F(HingePlatformTest, EdgeCasesAndMendedFaults) {
    // Each case is a function, because the steps differ too much for a table of numbers. They
    // capture the fixture and run one after another on the same skeleton and world.
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"a leaf has target 0; its parent 0.05 x the child's weight, towards the child's side",
         [&] {
             m_tpl.m_hingeBones[1].m_minAngle = Angle(-0.5f);
             m_tpl.m_hingeBones[1].m_maxAngle = Angle(0.5f);
             // No bone is named, so this platform tilts and squashes nothing. It only sends its
             // users' whole weight to the twig.
             addPlatform("branchline", "", "twig");
             HingePlatformComponent* c = reload();
             stand(c, userAt(Vec2d(5.f, 0.f)), "branchline", 1, 2.f);
             // With a step of 0 the targets are worked out but speeds and angles stay as they are.
             // The branch gets 0.05 x 2 = 0.1, negative because the twig's end lies right of its
             // joint.
             c->Update(0.f);
             EXPECT_EQ(c->getHinges()[2].m_targetAngle, 0.f);
             EXPECT_NEAR(c->getHinges()[1].m_targetAngle, -0.1f, 1e-6f) << "the child lies right: clockwise";
             // Only a direct child's own weight pulls on a hinge. The twig's weight is not passed
             // on through the branch to the trunk.
             EXPECT_EQ(c->getHinges()[0].m_targetAngle, 0.f) << "no weight on the branch itself";
             // The twig turned back to the left of its joint.
             m_skeleton.getRestBone(u32(m_twig)).m_angleLocal = HingePi;
             m_skeleton.SetTPause(m_anim->getBones());
             c->Update(0.f);
             EXPECT_NEAR(c->getHinges()[1].m_targetAngle, 0.1f, 1e-6f);
             // The skeleton outlives the case and resetTemplate() does not restore it.
             m_skeleton.getRestBone(u32(m_twig)).m_angleLocal = 0.f;
         }},
        {"with resistance 20 the hinge ignores wind and hits",
         [&] {
             // Resistance scales wind and hits by 1 - resistance / 20, so at 20 nothing is left.
             m_tpl.m_hingeBones[2].m_resistance = 20.f;
             HingePlatformComponent* c = reload();
             Actor* zoneOwner = userAt(Vec2d(3.f, 0.f));
             PhysForceModifier wind;
             wind.m_shapeType = PhysForceModifier::ShapeType_Box;
             // A box of 40 around x = 3 covers the whole branch, so every hinge feels the full
             // force.
             wind.m_boxData.m_width = wind.m_boxData.m_height = 40.f;
             wind.m_force = Vec2d(0.f, 10.f);
             PhysForceModifier_Instance zone;
             zone.setModifier(&wind);
             m_world.addWindForce(zoneOwner->getRef(), &zone, 0.f);
             // Level 3 counts as 4, which would give a torque of 4 x 5 = 20 without the
             // resistance. The 0 below is therefore not just a weak hit.
             hit(ownRef(c->getHinges()[2].m_polyline), Vec2d(5.f, 0.f), Vec2d(0.f, 1.f), 3);
             c->addForces();
             EXPECT_EQ(c->getTorques()[2], 0.f);
             EXPECT_NEAR(c->getTorques()[1], 10.f, 1e-4f) << "the branch still feels the wind";
             // The zone is a local registered by its address, so it must leave the world before
             // the case returns.
             m_world.removeWindForce(zoneOwner->getRef(), &zone);
         }},
        {"two default users on a platform: target squash 0.1, the scale never below it",
         [&] {
             // The squash is taken off per user, not by summed weight. Two users of weight 1 take
             // 0.5 each, 1 - 0.5 - 0.5 = 0, and the minimum of 0.1 holds. A summed weight of 2
             // would have given 0.5.
             addPlatform("leaf", "twig", "twig");
             HingePlatformComponent* c = reload();
             stand(c, userAt(Vec2d(5.f, 0.f)), "leaf", 0, 1.f);
             stand(c, userAt(Vec2d(5.5f, 0.f)), "leaf", 0, 1.f);
             f32 lowest = 1.f;
             // The default damping is weak, so the scale swings past its target many times. That
             // is what tries the lower bound; the check against 0.2 then proves the scale really
             // came down that far.
             for (int i = 0; i < 600; ++i) {
                 frame(c);
                 lowest = std::fmin(lowest, c->getHinges()[2].m_squashScale.x);
             }
             EXPECT_EQ(c->getPlatforms()[0].m_targetSquash, 0.1f);
             EXPECT_GE(lowest, 0.1f);
             EXPECT_LT(lowest, 0.2f);
         }},
        {"a default platform (tilt 0): a landing, a push and a hit tilt nothing and give no NaN",
         [&] {
             // Collision is switched on so that the platform has a polyline of its own for the hit
             // below to strike. The tilt stays 0, the divisor that this case is about.
             addPlatform("leaf", "twig", "twig").m_noCollision = 0;
             HingePlatformComponent* c = reload();
             stand(c, userAt(Vec2d(5.f, 1.f)), "leaf", 0, 3.f, 1, Vec2d(0.f, -10.f));
             EventForceTransfer push(StringID("leaf"), StringID(), Vec2d(0.f, -5.f), Vec2d(5.5f, 1.f));
             m_owner->onEvent(&push);
             // Already turned towards the hit's side: the room left divides
             // by the tilt too.
             c->getHinges()[2].m_angle = 0.1f;
             hit(ownRef(c->getPlatforms()[0].m_polyline), Vec2d(5.f, 1.f), Vec2d(0.f, -1.f));
             // Put back by hand, so the frames that follow start from rest and show only what the
             // three events left behind.
             c->getHinges()[2].m_angle = 0.f;
             EXPECT_EQ(c->getTorques()[2], 0.f);
             EXPECT_EQ(c->getHinges()[2].m_angularSpeed, 0.f);
             for (int i = 0; i < 10; ++i)
                 frame(c);
             for (const HingePlatformComponent::HingeBone& h : c->getHinges())
                 EXPECT_TRUE(std::isfinite(h.m_angle) && std::isfinite(h.m_targetAngle));
             EXPECT_EQ(c->getHinges()[2].m_targetAngle, 0.f) << "a standing user does not tilt it either";
         }},
        {"a stick on the polyline's last point (no edge starts there) makes no user and no weight",
         [&] {
             HingePlatformComponent* c = reload();
             // Three points make edges 0 and 1. Index 2 names the last point, and a weight there
             // would need a fourth point to be split with.
             stand(c, userAt(Vec2d(6.f, 0.f)), "branchline", 2, 2.f);
             EXPECT_TRUE(c->getUsers().empty());
             // Called directly, so the weights can be read without running a whole update.
             c->calculateCurrentWeights();
             for (f32 weight : c->getWeights())
                 EXPECT_EQ(weight, 0.f);
         }},
        {"a parent cycle in the skeleton: each hinge once in the order, the frames stay finite",
         [&] {
             // Trunk, branch and twig now form a ring with no root, so a walk up the parents would
             // not end by itself.
             m_skeleton.setBoneParent(m_trunk, m_twig);
             HingePlatformComponent* c = reload();
             // The set drops repeats. Three entries in the list and three in the set together mean
             // that each hinge appears exactly once.
             const std::set<u32> listed(c->getHingeOrder().begin(), c->getHingeOrder().end());
             EXPECT_EQ(c->getHingeOrder().size(), 3u);
             EXPECT_EQ(listed.size(), 3u);
             // A little motion, so that anything fed back around the ring would grow over the ten
             // frames.
             c->getHinges()[0].m_angularSpeed = 1.f;
             for (int i = 0; i < 10; ++i)
                 frame(c);
             for (const HingePlatformComponent::HingeBone& h : c->getHinges())
                 EXPECT_TRUE(std::isfinite(h.m_angle));
             // Undone for the cases that follow, which expect the trunk to be the root.
             m_skeleton.setBoneParent(m_trunk, -1);
         }},
        {"a platform's own polyline copies only the points it and the frame both have",
         [&] {
             addPlatform("leaf", "twig", "twig", 0.3f).m_noCollision = 0;
             HingePlatformComponent* c = reload();
             const PolyLine* own = c->getPlatforms()[0].m_polyline->m_polyline;
             // The own polyline takes its size from the leaf at load time, and neither of the two
             // frames below may change it.
             ASSERT_EQ(own->getPosCount(), 2u);
             const Vec2d one[1] = {Vec2d(9.f, 9.f)};
             // A frame made by hand with fewer points than the own polyline. The animation update
             // copies point 0 and leaves point 1 at its old place, (6, 0).
             m_anim->beginPolylineFrame();
             m_anim->addCurrentPolyline(StringID("leaf"), one, 1);
             sendAnimUpdated(m_owner);
             EXPECT_EQ(own->getPosAt(0), Vec2d(9.f, 9.f));
             EXPECT_EQ(own->getPosAt(1), Vec2d(6.f, 0.f));
             // Now more points than the own polyline has: the first two are copied and the other
             // two ignored.
             const Vec2d four[4] = {Vec2d(1.f, 1.f), Vec2d(2.f, 2.f), Vec2d(3.f, 3.f), Vec2d(4.f, 4.f)};
             m_anim->beginPolylineFrame();
             m_anim->addCurrentPolyline(StringID("leaf"), four, 4);
             sendAnimUpdated(m_owner);
             EXPECT_EQ(own->getPosCount(), 2u);
             EXPECT_EQ(own->getPosAt(1), Vec2d(2.f, 2.f));
         }},
        {"stiffness by angle with equal limits: fraction 0, the spring as without it",
         [&] {
             addPlatform("branchline", "", "twig");
             // Both runs differ in the flag alone. If the equal limits gave a fraction of 1
             // instead of 0, the stiffness would be three times as high and the angles after half
             // a second would differ.
             auto run = [&](i32 byAngle) {
                 m_tpl.m_hingeBones[1].m_stiffnessByAngle = byAngle;
                 m_tpl.m_hingeBones[1].m_stiffnessAngleMin = m_tpl.m_hingeBones[1].m_stiffnessAngleMax = Angle(0.f);
                 m_tpl.m_hingeBones[1].m_stiffnessAtMax = 3.f;
                 HingePlatformComponent* c = reload();
                 stand(c, userAt(Vec2d(5.f, 0.f)), "branchline", 1, 4.f);
                 for (int i = 0; i < 30; ++i)
                     frame(c);
                 return c->getHinges()[1].m_angle;
             };
             // Shows that the branch really moved, so the exact comparison below is not one of two
             // zeros.
             const f32 plain = run(0);
             EXPECT_LT(plain, -0.01f);
             EXPECT_EQ(run(1), plain);
         }},
        {"a bone beyond the pose's bone records: the hinge keeps only its index",
         [&] {
             // The steps of reload() are done singly here, because the pose has to be shortened
             // after the animation exists and before the component reads it.
             m_owner->ClearComponents(1, 0);
             makeAnim();
             m_anim->getBones().resize(2);
             HingePlatformComponent* c = load();
             EXPECT_EQ(c->getHinges()[2].m_boneIndex, u32(m_twig));
             EXPECT_EQ(c->getHinges()[2].m_hasBone, 0);
             EXPECT_EQ(c->getHinges()[2].m_polyline, nullptr);
             for (int i = 0; i < 3; ++i) {
                 c->Update(Dt);
                 sendAnimUpdated(m_owner);
             }
             // A hinge without a bone is not linked to its parent, so the branch cannot follow an
             // index into the missing record.
             EXPECT_EQ(c->getHinges()[1].m_children.size(), 0u);
         }},
        {"the template's records changed after the read: nothing runs until the next read",
         [&] {
             HingePlatformComponent* c = reload();
             // Taken while the hinge is still served; the hit below is then aimed at a polyline
             // that does exist.
             const ObjectRef twig = ownRef(c->getHinges()[2].m_polyline);
             // The component now has three hinges but the template only two records. Looking up
             // the record of hinge 2 would run past the end, so a mismatch in size must stop the
             // hit and the update as a whole.
             m_tpl.m_hingeBones.resize(2);
             hit(twig, Vec2d(5.f, 0.f), Vec2d(0.f, 1.f));
             frame(c);
             EXPECT_EQ(c->getTorques()[2], 0.f);
             EXPECT_EQ(c->getHinges()[2].m_angularSpeed, 0.f);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Before each case, not after it, so a case that stops early cannot leave its records to
        // the next one.
        resetTemplate();
        k.run();
    }
}

// --- weights and targets -------------------------------------------------------

TEST_F(HingePlatformTest, WeightsSplitAlongAnEdge) {
    struct Case {
        const char* what;
        u32 edge;
        f32 x;
        f32 branch, twig; // shares of the weight
    };
    // Edge 0 runs from x = 2 to x = 4, so t = (x - 2) / 2. At x = 2.5, t is 0.25: the twig gets
    // 0.25 x 3 and the branch 0.75 x 3.
    const Case cases[] = {
        {"at the edge's start: the hinge of its first point", 0, 2.f, 1.f, 0.f},
        {"a quarter along", 0, 2.5f, 0.75f, 0.25f},
        {"at its end: the hinge of the second point", 0, 4.f, 0.f, 1.f},
        {"before the start: t clamped to 0", 0, 1.f, 1.f, 0.f},
        {"past the end: t clamped to 1", 0, 7.f, 0.f, 1.f},
        {"both points on the twig", 1, 5.f, 0.f, 1.f},
    };
    // No platform is defined, so weights go to the hinges of the edge's own points. One component
    // serves all the cases.
    HingePlatformComponent* c = load();
    Actor* user = userAt(Vec2d());
    for (const Case& k : cases) {
        user->set2DPos(Vec2d(k.x, 0.f));
        stand(c, user, "branchline", k.edge, 3.f);
        c->calculateCurrentWeights();
        EXPECT_NEAR(c->getWeights()[1], 3.f * k.branch, 1e-5f) << k.what;
        EXPECT_NEAR(c->getWeights()[2], 3.f * k.twig, 1e-5f) << k.what;
        EXPECT_EQ(c->getWeights()[0], 0.f) << k.what;
        // The user leaves again, or its weight would still count in the next case.
        stand(c, user, "branchline", k.edge, 3.f, 0);
    }
}

TEST_F(HingePlatformTest, PlatformWeightsTiltsAndTargetsFromChildren) {
    // The limits are wide enough for all cases but the heavy one: 0.05 x 30 = 1.5 is cut to 1.
    m_tpl.m_hingeBones[0].m_minAngle = m_tpl.m_hingeBones[1].m_minAngle = Angle(-1.f);
    m_tpl.m_hingeBones[0].m_maxAngle = m_tpl.m_hingeBones[1].m_maxAngle = Angle(1.f);
    addPlatform("leaf", "twig", "twig", 0.3f).m_tiltWeightMin = 1.f;
    // The same three bones can carry two platforms. This one puts its weight on the branch, whose
    // parent is the trunk, so the trunk bends and the twig is left alone.
    addPlatform("branchline", "", "branch");
    struct Case {
        const char* what;
        const char* polyline;
        Vec2d at;
        f32 weight;
        f32 resistance; // of the branch
        f32 targets[3]; // trunk, branch, twig
    };
    // The leaf's user at (5, 1): lever (1, 1) from the twig's start, 45
    // degrees above its axis, more than the tilt: the full 0.3.
    const Case cases[] = {
        {"on the leaf: the branch bends, the twig tilts to the user's side",
         "leaf",
         Vec2d(5.f, 1.f),
         4.f,
         0.f,
         {0.f, -0.2f, 0.3f}},
        {"below the twig's axis: tilted the other way", "leaf", Vec2d(5.f, -1.f), 4.f, 0.f, {0.f, -0.2f, -0.3f}},
        {"close to the axis: the angle itself", "leaf", Vec2d(5.f, 0.1f), 4.f, 0.f, {0.f, -0.2f, std::atan(0.1f)}},
        {"lighter than the tilt's minimum: no tilt", "leaf", Vec2d(5.f, 1.f), 0.5f, 0.f, {0.f, -0.025f, 0.f}},
        {"the resistance takes 0.05 each off the branch's pull", "leaf", Vec2d(5.f, 1.f), 4.f, 2.f, {0.f, -0.1f, 0.3f}},
        {"more resistance than pull: 0", "leaf", Vec2d(5.f, 1.f), 4.f, 10.f, {0.f, 0.f, 0.3f}},
        {"a heavy user: clamped to the limit", "leaf", Vec2d(5.f, 1.f), 30.f, 0.f, {0.f, -1.f, 0.3f}},
        {"on the branch's platform: the trunk bends", "branchline", Vec2d(3.f, 0.f), 4.f, 0.f, {-0.2f, 0.f, 0.f}},
    };
    HingePlatformComponent* c = load();
    Actor* user = userAt(Vec2d());
    for (const Case& k : cases) {
        m_tpl.m_hingeBones[1].m_resistance = k.resistance;
        user->set2DPos(k.at);
        stand(c, user, k.polyline, 0, k.weight);
        m_skeleton.SetTPause(m_anim->getBones());
        // A step of 0 again: the twig stays flat, so the levers in the table hold for every case.
        c->Update(0.f);
        for (u32 i = 0; i < 3; ++i)
            EXPECT_NEAR(c->getHinges()[i].m_targetAngle, k.targets[i], 1e-5f) << k.what << ", hinge " << i;
        stand(c, user, k.polyline, 0, k.weight, 0);
    }
    // Hanging from the leaf a quarter along: -(2t - 1) x tilt.
    hang(c, user, "leaf", 0, 0.25f, 1.f);
    m_skeleton.SetTPause(m_anim->getBones());
    c->Update(0.f);
    EXPECT_NEAR(c->getHinges()[2].m_targetAngle, 0.15f, 1e-6f);
    EXPECT_NEAR(c->getHinges()[1].m_targetAngle, -0.05f, 1e-6f) << "its weight on the twig";
}

// --- forces ---------------------------------------------------------------------

TEST_F(HingePlatformTest, WindAndHitsWithResistance) {
    HingePlatformComponent* c = load();
    Actor* zoneOwner = userAt(Vec2d(3.f, 0.f));
    PhysForceModifier wind;
    wind.m_shapeType = PhysForceModifier::ShapeType_Box;
    wind.m_boxData.m_width = wind.m_boxData.m_height = 40.f;
    // Only the part across a bone turns it, so the expected wind torque is 10 and the 3 never
    // shows.
    wind.m_force = Vec2d(3.f, 10.f); // along the bones: no torque
    PhysForceModifier_Instance zone;
    zone.setModifier(&wind);
    m_world.addWindForce(zoneOwner->getRef(), &zone, 0.f);
    struct Case {
        const char* what;
        f32 resistance, windFactor;
        Vec2d direction;
        u32 level;
        f32 wind, hit; // torques on the twig
    };
    // Both torques are scaled by 1 - resistance / 20, held between 0 and 1: 10 gives a half, 40
    // gives 0 and not a reversed push, -20 gives 1 and not 2. A hit is 5 x (level + 1), so level 2
    // makes 15.
    const Case cases[] = {
        {"no resistance", 0.f, 1.f, Vec2d(0.f, 1.f), 0, 10.f, 5.f},
        {"resistance 10 halves both", 10.f, 1.f, Vec2d(0.f, 1.f), 0, 5.f, 2.5f},
        {"resistance 20: immune", 20.f, 1.f, Vec2d(0.f, 1.f), 0, 0.f, 0.f},
        {"more than 20: still immune", 40.f, 1.f, Vec2d(0.f, 1.f), 0, 0.f, 0.f},
        {"a negative resistance adds nothing", -20.f, 1.f, Vec2d(0.f, 1.f), 0, 10.f, 5.f},
        {"the hit level counts plus one; wind factor 2", 0.f, 2.f, Vec2d(0.f, 1.f), 2, 20.f, 15.f},
        {"a hit from above turns clockwise", 0.f, 1.f, Vec2d(0.f, -1.f), 0, 10.f, -5.f},
        {"a hit along the bone: nothing", 0.f, 1.f, Vec2d(1.f, 0.f), 0, 10.f, 0.f},
    };
    const ObjectRef twig = ownRef(c->getHinges()[2].m_polyline);
    for (const Case& k : cases) {
        m_tpl.m_hingeBones[2].m_resistance = k.resistance;
        m_tpl.m_hingeBones[2].m_windFactor = k.windFactor;
        // Torques add up until an update clears them, and none runs in this loop. Each case
        // therefore compares differences, first for the hit and then for the wind.
        const f32 before = c->getTorques()[2];
        hit(twig, Vec2d(5.f, 0.f), k.direction, k.level);
        const f32 afterHit = c->getTorques()[2];
        EXPECT_NEAR(afterHit - before, k.hit, 1e-4f) << k.what;
        c->addForces();
        EXPECT_NEAR(c->getTorques()[2] - afterHit, k.wind, 1e-4f) << k.what;
    }
    // Removed before the frame below, so no new wind is added, and before the local zone goes out
    // of scope.
    m_world.removeWindForce(zoneOwner->getRef(), &zone);

    // The twig's torque reaches its ancestors' speeds; the update clears it.
    const f32 t0 = c->getTorques()[0], t1 = c->getTorques()[1], t2 = c->getTorques()[2];
    // Torque is summed from the leaf to the root: the trunk's speed takes all three, the twig's
    // only its own. With a step of 0.5 each speed is half its sum.
    c->applyForces(0.5f);
    EXPECT_NEAR(c->getHinges()[2].m_angularSpeed, 0.5f * t2, 1e-3f);
    EXPECT_NEAR(c->getHinges()[1].m_angularSpeed, 0.5f * (t1 + t2), 1e-3f);
    EXPECT_NEAR(c->getHinges()[0].m_angularSpeed, 0.5f * (t0 + t1 + t2), 1e-3f);
    frame(c);
    // Cleared by the update, so a hit or a gust acts in one step and does not push again in the
    // next.
    for (u32 i = 0; i < 3; ++i)
        EXPECT_EQ(c->getTorques()[i], 0.f);
}

TEST_F(HingePlatformTest, HitsAndPushesOnAPlatform) {
    Tpl::PlatformData& leaf = addPlatform("leaf", "twig", "twig", 0.5f);
    // Without this the platform has no polyline of its own, and a hit could not be told to be on
    // it.
    leaf.m_noCollision = 0;
    leaf.m_hitImpulse = 2.f;
    HingePlatformComponent* c = load();
    const ObjectRef own = ownRef(c->getPlatforms()[0].m_polyline);
    // Stops here if the polyline is absent, since hits with an empty reference would only show up
    // as wrong speeds.
    ASSERT_TRUE(own.isValid());
    HingePlatformComponent::HingeBone& twig = c->getHinges()[2];
    struct Case {
        const char* what;
        Vec2d point, direction;
        f32 angle;    // the twig's current angle
        i32 downOnly; // m_downHitsOnly
        f32 speed;    // angular speed given
    };
    // The lever is taken from the twig's start at (4, 0), so the point (5, 0.2) gives (1, 0.2).
    // Its angle of 0.197 over the tilt of 0.5 is a share of about 0.39.
    const f32 lowLever = std::atan(0.2f) / 0.5f; // a of (1, 0.2), over the tilt
    // The impulse is 2 x share x room. The share is the lever's angle over the tilt, at most 1.
    // The room shrinks only when the twig is already turned the same way: at 0.25 of 0.5 it is
    // (0.5 - 0.25) / 0.5 = 0.5, so the speed is 1.
    const Case cases[] = {
        {"above the axis, beyond the tilt: full impulse", Vec2d(5.f, 1.f), Vec2d(0.f, -1.f), 0.f, 0, 2.f},
        {"below it: the other way", Vec2d(5.f, -1.f), Vec2d(0.f, -1.f), 0.f, 0, -2.f},
        {"near the axis: a / tilt of it", Vec2d(5.f, 0.2f), Vec2d(0.f, -1.f), 0.f, 0, 2.f * lowLever},
        {"turned half that way already: half the room", Vec2d(5.f, 1.f), Vec2d(0.f, -1.f), 0.25f, 0, 1.f},
        {"turned the other way: the whole room", Vec2d(5.f, 1.f), Vec2d(0.f, -1.f), -0.25f, 0, 2.f},
        {"down hits only: straight down acts", Vec2d(5.f, 1.f), Vec2d(0.f, -1.f), 0.f, 1, 2.f},
        {"down hits only: a slanted hit does not", Vec2d(5.f, 1.f), Vec2d(0.5f, -1.f), 0.f, 1, 0.f},
    };
    for (const Case& k : cases) {
        m_tpl.m_platforms[0].m_downHitsOnly = k.downOnly;
        twig.m_angle = k.angle;
        // A hit adds to the speed, so it starts from zero in each case.
        twig.m_angularSpeed = 0.f;
        hit(own, k.point, k.direction);
        EXPECT_NEAR(twig.m_angularSpeed, k.speed, 1e-5f) << k.what;
    }
    // The pushes below expect a flat twig again.
    twig.m_angle = 0.f;
    twig.m_angularSpeed = 0.f;

    // A push at (5, 0.5): its x goes to the squash speed, its y to the
    // twig's torque on the point's side: 0.05 x 5 x a / tilt, a = atan(0.5).
    struct Push {
        const char* what;
        Vec2d at, force;
        f32 torque;
    };
    // About 0.23. Unlike a hit, a push becomes a torque and waits for the next update instead of
    // changing the speed at once.
    const f32 pushTorque = 0.05f * 5.f * std::atan(0.5f) / 0.5f;
    // The side comes from the point alone and the strength from the size of the force's y. Pushing
    // up or down at the same point therefore gives the same torque.
    const Push pushes[] = {
        {"above the axis, pushed down: counter-clockwise", Vec2d(5.f, 0.5f), Vec2d(2.f, -5.f), pushTorque},
        {"above the axis, pushed up: the same side", Vec2d(5.f, 0.5f), Vec2d(2.f, 5.f), pushTorque},
        {"below the axis: clockwise", Vec2d(5.f, -0.5f), Vec2d(2.f, -5.f), -pushTorque},
    };
    for (const Push& k : pushes) {
        const f32 torque = c->getTorques()[2];
        const f32 squash = c->getPlatforms()[0].m_squashSpeed;
        EventForceTransfer push(StringID("leaf"), StringID(), k.force, k.at);
        m_owner->onEvent(&push);
        EXPECT_NEAR(c->getTorques()[2] - torque, k.torque, 1e-5f) << k.what;
        EXPECT_NEAR(c->getPlatforms()[0].m_squashSpeed - squash, 2.f, 1e-5f) << k.what;
    }
    // A landing: speed x weight (x the point's two factors, 1 here).
    const f32 torque = c->getTorques()[2];
    // A speed of 5 at weight 4 acts like a push of 20, four times the push above.
    stand(c, userAt(Vec2d(5.f, 0.5f)), "leaf", 0, 4.f, 1, Vec2d(0.f, -5.f));
    EXPECT_NEAR(c->getTorques()[2] - torque, 4.f * pushTorque, 1e-5f);
    // A landing elsewhere, a push on a polyline that is no platform.
    stand(c, userAt(Vec2d(3.f, 0.5f)), "branchline", 0, 4.f, 1, Vec2d(0.f, -5.f));
    EventForceTransfer other(StringID("branchline"), StringID(), Vec2d(0.f, -5.f), Vec2d(3.f, 0.5f));
    m_owner->onEvent(&other);
    // Same value as before: neither event on the polyline without a platform added anything.
    EXPECT_NEAR(c->getTorques()[2] - torque, 4.f * pushTorque, 1e-5f);
}

TEST_F(HingePlatformTest, PassingCharactersPushTheHingeOfThePoint) {
    // The polyline needs a phantom in the world, since passing characters are found by their
    // overlap with it.
    m_tpl.m_polylineParams[0].m_hasPhantom = 1;
    Tpl::MovingPolylineData moving;
    moving.m_polyline = StringID("branchline");
    m_tpl.m_movingPolylines.push_back(moving);
    HingePlatformComponent* c = load();
    Actor* character = makeUser();
    SpeedAnswer* answer = new SpeedAnswer();
    character->addComponent(answer);
    answer->setActor(character);
    // The component is added by hand and not loaded, so its actor and its event have to be set
    // here. Without the registration the query would come back with no speed.
    character->registerEvent(EventQueryPhysicsData::GetClassCRCStatic(), answer);
    PhysShapeCircle circle(0.5f);
    PhysPhantomInitCommonInfo info;
    // The circle of radius 0.5 around (5, 0.2) reaches down over the edge from (4, 0) to (6, 0).
    // Its first point is on the twig, so the twig takes the push.
    info.m_pos = Vec2d(5.f, 0.2f);
    info.m_angle = 0.f;
    info.m_owner = character->getRef();
    info.m_shape = &circle;
    info.m_group = CollisionGroup_Actor;
    PhysPhantom* phantom = m_world.allocPhantom(info);
    m_world.insertPhantom(phantom, 0.f);
    phantom->updateAABB();

    struct Case {
        const char* what;
        Vec2d speed;
        f32 resistance;
        f32 torque; // on the twig, whose point starts the touched edge
    };
    // Torque is the speed across the bone x 100 x (1 - resistance / 20): 2 gives 200, and -2 with
    // resistance 10 gives -100.
    const Case cases[] = {
        {"moving up through it", Vec2d(0.f, 2.f), 0.f, 200.f},
        {"down, with resistance 10: half", Vec2d(0.f, -2.f), 10.f, -100.f},
        {"resistance 20: nothing", Vec2d(0.f, 2.f), 20.f, 0.f},
        {"along the bone: nothing", Vec2d(3.f, 0.f), 0.f, 0.f},
        {"standing still: nothing", Vec2d(), 0.f, 0.f},
    };
    for (const Case& k : cases) {
        answer->m_speed = k.speed;
        // This is the moving polyline's own resistance, a different field from the hinge's, which
        // stays 0 here.
        m_tpl.m_movingPolylines[0].m_pushResistance = k.resistance;
        const f32 before = c->getTorques()[2];
        c->updateMovingPolylines();
        EXPECT_NEAR(c->getTorques()[2] - before, k.torque, 1e-3f) << k.what;
        // The push goes to one hinge's torque; it reaches the ancestors only later, when forces
        // are applied.
        EXPECT_EQ(c->getTorques()[1], 0.f) << k.what;
    }
    // The phantom refers to the circle on this function's stack, so it must be gone before the
    // test returns.
    m_world.removePhantom(phantom);
    m_world.deallocPhantom(phantom);
}

// --- springs ---------------------------------------------------------------------

TEST_F(HingePlatformTest, SquashSpring) {
    addPlatform("leaf", "twig", "twig");
    HingePlatformComponent* c = load();
    Actor* user = userAt(Vec2d(5.f, 0.f));
    stand(c, user, "leaf", 0, 1.f);
    // One step by hand: target 0.5, speed dt x (0.5 - 1) x 5.
    frame(c);
    // The spring pulls with stiffness 5 towards 0.5 from a scale of 1. Damping plays no part in
    // this first step because the speed was still 0. The scale then moves by the new speed, not
    // the old one.
    const f32 speed = Dt * (-0.5f * 5.f);
    EXPECT_NEAR(c->getPlatforms()[0].m_squashSpeed, speed, 1e-6f);
    EXPECT_NEAR(c->getHinges()[2].m_squashScale.x, 1.f + speed * Dt, 1e-6f);
    // A frame taken apart, so the bone's scale can be read right after the update has written it.
    m_skeleton.SetTPause(m_anim->getBones());
    c->Update(Dt);
    EXPECT_EQ(m_anim->getBones()[u32(m_twig)].m_scale.x, c->getHinges()[2].m_squashScale.x) << "the bone takes it";
    polylinetest::evaluatePose(m_anim, m_skeleton, *m_owner);
    sendAnimUpdated(m_owner);
    // Damped enough, it settles at the target; the twig is shorter.
    m_tpl.m_platforms[0].m_squashDamping = 6.f;
    for (int i = 0; i < 600; ++i)
        frame(c);
    EXPECT_NEAR(c->getHinges()[2].m_squashScale.x, 0.5f, 1e-3f);
    // The twig starts at x = 4 and has half its length of 2 left, so its end comes to 5.
    EXPECT_NEAR(c->getPolylineFromAnimRef(StringID("leaf"))->getPosAt(1).x, 5.f, 0.03f);
    // A heavier user takes off the squash at its weight: lerp from 0.5 at
    // weight 1 to 0.2 at weight 10, here 5.5: 0.35.
    m_tpl.m_platforms[0].m_squashAtMax = 0.2f;
    // The user leaves and steps on again to arrive with its new weight. (5.5 - 1) / (10 - 1) =
    // 0.5, halfway between the two squash values, and 1 - 0.35 = 0.65.
    stand(c, user, "leaf", 0, 5.5f, 0);
    stand(c, user, "leaf", 0, 5.5f);
    frame(c);
    EXPECT_NEAR(c->getPlatforms()[0].m_targetSquash, 0.65f, 1e-6f);
    // Equal weight limits: fraction 0, the squash at the minimum's value.
    m_tpl.m_platforms[0].m_squashWeightMin = m_tpl.m_platforms[0].m_squashWeightMax = 2.f;
    frame(c);
    EXPECT_NEAR(c->getPlatforms()[0].m_targetSquash, 0.5f, 1e-6f);
    // Without users it springs back; with noScale the bone keeps its scale.
    stand(c, user, "leaf", 0, 5.5f, 0);
    for (int i = 0; i < 600; ++i)
        frame(c);
    EXPECT_NEAR(c->getHinges()[2].m_squashScale.x, 1.f, 1e-3f);
    m_tpl.m_hingeBones[2].m_noScale = 1;
    // Set away from 1 so that a scale written to the bone in spite of the flag would be seen.
    c->getHinges()[2].m_squashScale.x = 0.5f;
    m_skeleton.SetTPause(m_anim->getBones());
    c->updateTransforms(Dt);
    EXPECT_EQ(m_anim->getBones()[u32(m_twig)].m_scale.x, 1.f);
}

TEST_F(HingePlatformTest, AnimationImpulse) {
    HingePlatformComponent* c = load();
    frame(c); // the last dt is known from here on
    struct Case {
        const char* what;
        Vec2d move; // of the actor, so of every bone end
        f32 sign;   // of the impulse |move| x dt x 20
    };
    // The kick is distance x dt x 20, signed by the side to which the bone end moved: a rise of
    // 0.1 gives 0.1 / 60 x 20 = 0.033 and a drop of 0.2 gives -0.067.
    const Case cases[] = {
        {"raised: counter-clockwise", Vec2d(0.f, 0.1f), 1.f},
        {"lowered: clockwise", Vec2d(0.f, -0.2f), -1.f},
        {"along the bones: no turn", Vec2d(0.3f, 0.f), 0.f},
        {"within 0.001: nothing", Vec2d(0.f, 0.0008f), 0.f},
    };
    for (const Case& k : cases) {
        // Moving the actor shifts every bone end by the same amount, so all three hinges must get
        // the same kick. The moves add up over the cases.
        m_owner->set2DPos(m_owner->get2DPos() + k.move);
        f32 before[3];
        for (u32 i = 0; i < 3; ++i)
            before[i] = c->getHinges()[i].m_angularSpeed;
        // No update runs here, so the change in speed comes from the animation event alone.
        m_skeleton.SetTPause(m_anim->getBones());
        polylinetest::evaluatePose(m_anim, m_skeleton, *m_owner);
        sendAnimUpdated(m_owner);
        const f32 expected = k.sign * std::sqrt(k.move.sqrnorm()) * Dt * 20.f;
        for (u32 i = 0; i < 3; ++i)
            EXPECT_NEAR(c->getHinges()[i].m_angularSpeed - before[i], expected, 1e-6f) << k.what << ", hinge " << i;
    }
    // The hinge's own swing is not the animation's: no kick from it.
    HingePlatformComponent::HingeBone& swinging = c->getHinges()[2];
    swinging.m_angle = 0.2f;
    const f32 speed = swinging.m_angularSpeed;
    m_skeleton.SetTPause(m_anim->getBones());
    // A step of 0 puts the angle on the bone without moving the spring. The twig's end now
    // travels, but by the hinge's doing. If that counted as animation, each swing would feed
    // itself.
    c->updateTransforms(0.f);
    polylinetest::evaluatePose(m_anim, m_skeleton, *m_owner);
    sendAnimUpdated(m_owner);
    EXPECT_EQ(swinging.m_angularSpeed, speed);
    // Straightened again, so that the positions checked below are the actor's plus the rest pose.
    swinging.m_angle = 0.f;
    m_skeleton.SetTPause(m_anim->getBones());
    polylinetest::evaluatePose(m_anim, m_skeleton, *m_owner);
    sendAnimUpdated(m_owner);
    // The own polylines follow the bones.
    const PolyLine* twig = c->getHinges()[2].m_polyline->m_polyline;
    EXPECT_NEAR(twig->getPosAt(1).x, m_owner->get2DPos().x + 6.f, 1e-5f);
    EXPECT_NEAR(twig->getPosAt(1).y, m_owner->get2DPos().y, 1e-5f);
}

TEST_F(HingePlatformTest, StiffnessByAngleAndClampedTargets) {
    HingePlatformComponent* c = load();
    HingePlatformComponent::HingeBone& twig = c->getHinges()[2];
    Tpl::HingeBoneData& data = m_tpl.m_hingeBones[2];
    // Without damping, one step from rest gives a speed of exactly dt x (target - angle) x k, from
    // which k can be read off.
    data.m_damping = 0.f;
    struct Case {
        const char* what;
        i32 byAngle, onlyAway, clamp;
        f32 angle, target;
        f32 k; // the spring constant that applies
    };
    data.m_stiffnessAngleMin = Angle(0.1f);
    data.m_stiffnessAngleMax = Angle(0.3f);
    data.m_stiffnessAtMax = 3.f;
    data.m_minAngle = Angle(-0.2f);
    data.m_maxAngle = Angle(0.2f);
    // The factor rises from 1 at 0.1 to 3 at 0.3, by the size of the angle without its sign. At
    // 0.2 it is 2, so 5 x 2 = 10; at -0.5 it stays at 3, so 15. With onlyAway it applies only
    // while the target pulls the hinge back towards 0.
    const Case cases[] = {
        {"plain", 0, 0, 0, 0.2f, 0.f, 5.f},
        {"halfway between the limits: factor 2", 1, 0, 0, 0.2f, 0.f, 10.f},
        {"below the lower limit: 1", 1, 0, 0, 0.05f, 0.f, 5.f},
        {"beyond the upper: 3", 1, 0, 0, -0.5f, 0.f, 15.f},
        {"only away: angle x (target - angle) < 0, factor 2", 1, 1, 0, 0.2f, 0.f, 10.f},
        {"only away: a target beyond the angle, plain", 1, 1, 0, 0.2f, 0.5f, 5.f},
        {"the target clamped to the limits first", 0, 0, 1, 0.f, 0.5f, 5.f},
    };
    for (const Case& k : cases) {
        data.m_stiffnessByAngle = k.byAngle;
        data.m_stiffnessOnlyAway = k.onlyAway;
        data.m_clampTarget = k.clamp;
        twig.m_angle = k.angle;
        twig.m_angularSpeed = 0.f;
        twig.m_targetAngle = k.target;
        m_skeleton.SetTPause(m_anim->getBones());
        c->updateTransforms(0.1f);
        // The limits of 0.2 are set in every case but touch the target only with m_clampTarget:
        // the case before it keeps its 0.5.
        const f32 target = k.clamp ? 0.2f : k.target;
        EXPECT_NEAR(twig.m_angularSpeed, 0.1f * (target - k.angle) * k.k, 1e-5f) << k.what;
        // The bone takes the angle after the step; its rest angle is 0, so the two are equal.
        EXPECT_NEAR(m_anim->getBones()[u32(m_twig)].m_angleLocal, twig.m_angle, 1e-6f) << k.what;
    }
}

TEST_F(HingePlatformTest, HingeOrderAndRecords) {
    struct Case {
        const char* what;
        std::vector<const char*> bones;
        std::vector<u32> order;
        u32 leaves;
    };
    // The order holds positions in the template's list, not bone indices. Forces can then be
    // summed in one pass, since each hinge comes before its parent. A leaf is a hinge that no
    // other hinge has as parent; the bone that is not in the skeleton does not count as one.
    const Case cases[] = {
        {"root first in the template: children before parents", {"trunk", "branch", "twig"}, {2, 1, 0}, 1},
        {"leaf first", {"twig", "trunk", "branch"}, {0, 2, 1}, 1},
        {"a gap: the twig's parent bone has no hinge, so it is a root", {"trunk", "twig"}, {0, 1}, 2},
        {"a bone the skeleton lacks is listed alone", {"ghost", "branch", "twig"}, {0, 2, 1}, 1},
        {"two hinges on one bone: the first is the parent", {"branch", "branch", "twig"}, {2, 0, 1}, 2},
    };
    for (const Case& k : cases) {
        m_tpl.m_hingeBones.clear();
        for (const char* bone : k.bones) {
            Tpl::HingeBoneData hinge;
            hinge.m_bone = StringID(bone);
            m_tpl.m_hingeBones.push_back(hinge);
        }
        HingePlatformComponent* c = reload();
        // An assertion, because the loop below reads both lists by index.
        ASSERT_EQ(c->getHingeOrder().size(), k.order.size()) << k.what;
        for (u32 i = 0; i < k.order.size(); ++i)
            EXPECT_EQ(c->getHingeOrder()[i], k.order[i]) << k.what << ", " << i;
        EXPECT_EQ(c->getLeaves().size(), k.leaves) << k.what;
    }
    // The full branch: parents, children, the leaf's chain to the root, the
    // own polylines with their phantoms in the world while active.
    resetTemplate();
    m_tpl.m_hingeBones[0].m_noCollision = 1;
    HingePlatformComponent* c = reload();
    const HingePlatformComponent::HingeList& h = c->getHinges();
    EXPECT_EQ(h[0].m_parentHingeIndex, PolylineComponent::NoIndex);
    EXPECT_EQ(h[1].m_parentHingeIndex, 0u);
    EXPECT_EQ(h[2].m_parentHingeIndex, 1u);
    EXPECT_EQ(h[2].m_parentBoneIndex, u32(m_branch));
    ASSERT_EQ(c->getLeaves().size(), 1u);
    EXPECT_EQ(c->getLeaves()[0].m_hingeIndex, 2u);
    // The chain holds the twig, the branch and the trunk, so a walk from the leaf meets every
    // hinge here.
    EXPECT_EQ(c->getLeaves()[0].m_bones.size(), 3u);
    EXPECT_EQ(h[2].m_leafIndex, 0u);
    EXPECT_EQ(h[0].m_polyline, nullptr);
    ASSERT_NE(h[2].m_polyline, nullptr);
    EXPECT_EQ(h[2].m_polyline->m_polyline->getOwnerActor(), m_owner);
    EXPECT_EQ(h[2].m_polyline->m_polyline->getPosAt(0), Vec2d(4.f, 0.f));
    EXPECT_EQ(h[2].m_polyline->m_polyline->getPosAt(1), Vec2d(6.f, 0.f));
    // Counted with the trunk's collision off, so two of these belong to the hinges: the branch's
    // and the twig's.
    const u32 inUse = m_world.getPhantomsInUse();
    EXPECT_TRUE(h[2].m_polyline->m_inWorld);
    c->onBecomeInactive();
    EXPECT_FALSE(h[2].m_polyline->m_inWorld);
    c->onBecomeActive();
    EXPECT_TRUE(h[2].m_polyline->m_inWorld);
    // Hits on a hinge's own polyline are never blocked; others as the base.
    SCollidableContact contacts[PhysMaxContacts];
    contacts[0].m_owner = ownRef(h[2].m_polyline);
    contacts[0].m_edgeIndex = 0;
    EventQueryBlocksHits query;
    // Starts at 1, so the 0 below must have been set by the component. The contacts are read in
    // place, which is why the array can be changed between the queries without passing it again.
    query.setBlocks(1);
    query.setContacts(contacts, 1);
    m_owner->onEvent(&query);
    EXPECT_EQ(query.getBlocks(), 0);
    contacts[0].m_owner = c->getPolylineFromAnimRef(StringID("branchline"))->getRef();
    m_owner->onEvent(&query);
    EXPECT_EQ(query.getBlocks(), 1);
    // A stale record on the hinge's polyline past the sender's count is not
    // read: the base answers for the one record the list holds.
    contacts[1].m_owner = ownRef(h[2].m_polyline);
    contacts[1].m_edgeIndex = 0;
    m_owner->onEvent(&query);
    EXPECT_EQ(query.getBlocks(), 1);
    // Clearing has to hand the two phantoms back to the world as well as empty the list, or each
    // reload would use up more of them.
    c->clear();
    EXPECT_TRUE(c->getHinges().empty());
    EXPECT_EQ(m_world.getPhantomsInUse(), inUse - 2u);
}

// --- with the character mover ------------------------------------------------------

TEST_F(HingePlatformTest, ACharacterLandsOnTheBranchAndBendsIt) {
    m_tpl.m_polylineParams[0].m_isMoving = 1;
    // Limits that leave room for the bend, and more damping than the default so that the branch is
    // calm again after two seconds.
    for (Tpl::HingeBoneData& hinge : m_tpl.m_hingeBones) {
        hinge.m_minAngle = Angle(-0.6f);
        hinge.m_maxAngle = Angle(0.6f);
        hinge.m_damping = 3.f;
    }
    HingePlatformComponent* c = load();
    StickToPolylinePhysComponent_Template moverTpl;
    // At x = 5 the whole weight is on the twig, so the branch aims for -0.05 x 4 = -0.2.
    moverTpl.m_weight = 4.f;
    Actor* character = new Actor();
    character->setPos(Vec3d(5.f, 3.f, 0.f));
    StickToPolylinePhysComponent* mover =
        zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*character, moverTpl);
    m_users.push_back(character);

    // 100 means not landed yet; the first stuck frame replaces it and later ones leave it alone.
    f32 landedAt = 100.f;
    for (int i = 0; i < 120; ++i) {
        // The branch moves before the character, so the mover follows the polyline at its place in
        // this frame.
        frame(c);
        mover->Update(Dt);
        if (landedAt == 100.f && mover->isStuck())
            landedAt = character->get2DPos().y;
    }
    const PolyLine* line = c->getPolylineFromAnimRef(StringID("branchline"));
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(mover->isStuck());
    EXPECT_EQ(mover->getStickedPolylineRef(), line->getRef());
    ASSERT_EQ(c->getUsers().size(), 1u);
    // Standing on the twig: its weight bends the branch down; the trunk has
    // no weight of its own to carry.
    EXPECT_LT(c->getHinges()[1].m_angle, -0.05f);
    EXPECT_NEAR(c->getHinges()[0].m_angle, 0.f, 0.02f);
    // The twig's end is 4 away from the branch's joint, so at the full bend it sinks by about 4 x
    // sin(0.2) = 0.79.
    EXPECT_LT(line->getPosAt(2).y, -0.3f);
    EXPECT_LT(character->get2DPos().y, landedAt - 0.2f) << "the character rides the twig down";
    EXPECT_TRUE(std::isfinite(c->getHinges()[2].m_angle));
}

} // namespace hingeplatformtest
