// The polyline component: its template record and parameter lookup, the
// polylines it builds from the animation frame by frame, the users and
// hanging actors it keeps, hit blocking, disabling and the detach events.
#include <gtest/gtest.h>

#include "PolylineTestSupport.h"
#include "core/object/ObjectFactory.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysTypes.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "support/Bytes.h"

namespace polylinecomponenttest {

using namespace ZOK;
using polylinetest::DetachRecorder;
using polylinetest::makeAnimPolyline;
using polylinetest::sendAnimUpdated;
using testsupport::Bytes;

// Builds a set from its two name lists alone, so every other field keeps its default and a test
// changes just the fields it is about. With both lists empty the result is the fallback set that
// fits any polyline.
PolylineParameters polylineSet(std::initializer_list<const char*> polylines,
                               std::initializer_list<const char*> points) {
    PolylineParameters set;
    for (const char* p : polylines)
        set.m_polylineNames.push_back(StringID(p));
    for (const char* p : points)
        set.m_pointNames.push_back(StringID(p));
    return set;
}

// An owner with an animated-light component whose skeleton has one bone and
// the polylines "top" (3 points, "left" and "right" named), "side" (2),
// "ring" (a loop of 3) and "bare" (2).
class PolylineComponentTest : public polylinetest::PolylineFixture {
protected:
    // The bank is filled before the skeleton gets it, and the skeleton is complete before the
    // animation component is made on it. The trailing 1 in the "ring" call is what makes it a
    // loop; the pairs in the "top" call give names to points 0 and 2 and leave point 1 unnamed.
    void SetUp() override {
        PolylineFixture::SetUp();
        m_skeleton.addBone(StringID("root"));
        AnimPolylineBank* bank = new AnimPolylineBank();
        bank->addPolyline(makeAnimPolyline("top", 3, 0, {{0, "left"}, {2, "right"}}));
        bank->addPolyline(makeAnimPolyline("side", 2));
        bank->addPolyline(makeAnimPolyline("ring", 3, 0, {}, 1));
        bank->addPolyline(makeAnimPolyline("bare", 2));
        m_skeleton.setPolylineBank(bank);
        m_anim = polylinetest::addLoadedAnim(m_owner, &m_skeleton);
    }

    // Takes a component through its loading steps in order: template, owner, onActorLoaded,
    // onResourceReady. It stops short of onBecomeActive, so what the component builds stays out of
    // the world until a test activates it.
    PolylineComponent* load(PolylineComponent_Template& tpl) {
        PolylineComponent* c = static_cast<PolylineComponent*>(tpl.createComponent());
        c->setTemplate(&tpl);
        m_owner->addComponent(c);
        c->setActor(m_owner);
        c->onActorLoaded(Pickable::HotReloadType(0));
        c->onResourceReady();
        return c;
    }

    // One frame showing the given polylines, each a run of points at
    // height y (x = 0, 1, 2, ...), then the animation update.
    void frame(std::initializer_list<std::pair<const char*, u32>> shown, f32 y = 0.f) {
        // Starts an empty list, so a polyline left out of this call counts as no longer shown.
        // That is how the tests make the component drop one.
        m_anim->beginPolylineFrame();
        for (const auto& s : shown) {
            // Room for 8 points, so a run given to frame() must not be longer than that.
            Vec2d points[8];
            for (u32 i = 0; i < s.second; ++i)
                points[i] = Vec2d(f32(i), y);
            m_anim->addCurrentPolyline(StringID(s.first), points, s.second);
        }
        // Sent after the whole list is filled: the component compares its polylines with the frame
        // on this update, and one added later would be taken for dropped.
        sendAnimUpdated(m_owner);
    }

    // Gives an empty reference when the component has not built the polyline, so an event made
    // from it names nothing the component owns.
    ObjectRef refOf(PolylineComponent* c, const char* name) {
        PolyLine* p = c->getPolylineFromAnimRef(StringID(name));
        return p ? p->getRef() : ObjectRef();
    }

    // Sends the event through the owner rather than calling the component, so the routing from
    // actor to component is covered too. With on at its default the user lands; 0 makes it leave.
    void stick(PolylineComponent* c, Actor* user, const char* polyline, u32 edge, f32 weight, i32 on = 1) {
        EventStickOnPolyline e;
        e.setPolyline(refOf(c, polyline));
        e.setActor(user->getRef());
        e.setEdgeIndex(edge);
        e.setWeight(weight);
        e.setStuck(on);
        m_owner->onEvent(&e);
    }

    // Shared by the owner's animation and by the second actor's in WhatGetsBuilt, both of which
    // get its address.
    AnimSkeleton m_skeleton;
    // The component that SetUp puts on the owner. frame() writes the shown polylines into it, and
    // tests use it to change the loaded state or the frame's flip.
    AnimLightComponent* m_anim = nullptr;
};

// Pins the two class ids, since the factories find the classes by them, and then the byte layout
// of the template record, so that a change of field order or size shows up here.
TEST_F(PolylineComponentTest, ClassesFactoriesAndTemplateRecord) {
    EXPECT_EQ(PolylineComponent::GetClassCRCStatic(), 0xFF243AF5u);
    EXPECT_EQ(PolylineComponent_Template::GetClassCRCStatic(), 0x72853946u);
    ObjectFactory templates, components;
    GameplayFactoryFiller::fillTemplateComponents(templates);
    GameplayFactoryFiller::fillGameplayComponents(components);
    EXPECT_TRUE(templates.IsRegistered(0x72853946u));
    EXPECT_TRUE(components.IsRegistered(0xFF243AF5u));

    // Hand-checked layout of one set and the flag after the sets.
    PolylineComponent_Template tpl;
    // The set mixes changed fields with defaults, so a field written at the wrong offset is seen
    // by its value.
    PolylineParameters set = polylineSet({"top"}, {});
    set.m_weightMultiplier = 2.f;
    set.m_hasPhantom = 1;
    set.m_regionType = StringID(0x01020304u);
    tpl.m_polylineParams.push_back(set);
    tpl.m_keepAnimUpdate = 1;
    const Bytes bytes = testsupport::writeRecord(tpl);
    const u32 pathBytes = 12; // empty directory, empty name, the path's id
    // The terms follow the record: set count 4, six floats 24, the path 12, the collision, phantom
    // and moving flags 12, region type 4, let-hits-through 4, a list of one name 8 (count and id),
    // an empty list 4, and the final flag 4. That makes 76 bytes, so the last field starts at 72.
    ASSERT_EQ(bytes.size(), 4u + 24u + pathBytes + 12u + 4u + 4u + 8u + 4u + 4u);
    EXPECT_EQ(testsupport::be32At(bytes, 0), 1u);           // set count
    EXPECT_EQ(testsupport::be32At(bytes, 4), 0x00000000u);  // spare 0
    EXPECT_EQ(testsupport::be32At(bytes, 8), 0x40000000u);  // weight multiplier 2
    EXPECT_EQ(testsupport::be32At(bytes, 12), 0x3F800000u); // land force 1
    EXPECT_EQ(testsupport::be32At(bytes, 16), 0x40A00000u); // spare 5
    EXPECT_EQ(testsupport::be32At(bytes, 28), 0u);          // the path: directory length
    EXPECT_EQ(testsupport::be32At(bytes, 40), 1u);          // collision
    EXPECT_EQ(testsupport::be32At(bytes, 44), 1u);          // phantom
    EXPECT_EQ(testsupport::be32At(bytes, 48), 0u);          // moving
    EXPECT_EQ(testsupport::be32At(bytes, 52), 0x01020304u); // region type
    EXPECT_EQ(testsupport::be32At(bytes, 56), 0u);          // let hits through
    EXPECT_EQ(testsupport::be32At(bytes, 60), 1u);          // one polyline name
    EXPECT_EQ(testsupport::be32At(bytes, 64), StringID("top").getId());
    EXPECT_EQ(testsupport::be32At(bytes, 68), 0u); // no point name
    EXPECT_EQ(testsupport::be32At(bytes, 72), 1u); // keepAnimUpdate

    PolylineComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    ASSERT_EQ(back.m_polylineParams.size(), 1u);
    EXPECT_EQ(back.m_polylineParams[0].m_weightMultiplier, 2.f);
    EXPECT_EQ(back.m_polylineParams[0].m_regionType, StringID(0x01020304u));
    EXPECT_EQ(back.m_keepAnimUpdate, 1);
    // Writing the loaded record again must give the same bytes, which also covers the fields not
    // compared one by one above.
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
    // Ten bytes less leaves 66, which ends in the middle of the polyline name's id at 64 to 67.
    // The reader has to report the failure instead of accepting a half-read set.
    Bytes cut(bytes.begin(), bytes.end() - 10);
    PolylineComponent_Template broken;
    EXPECT_TRUE(testsupport::readRecord(broken, cut).failed);
}

// The lookup goes through the sets in order and takes the first that names the point or the
// polyline. A set with both lists empty never ends the search; it is kept as the fallback, and a
// later one replaces an earlier one.
TEST_F(PolylineComponentTest, ParameterLookup) {
    const u32 none = PolylineComponent::NoIndex;
    struct Case {
        const char* what;
        std::vector<PolylineParameters> sets;
        const char* polyline;
        // nullptr when the lookup is for the polyline alone, without a point.
        const char* point;
        // The position of the chosen set in sets, or NoIndex when neither a name nor a fallback
        // fits.
        u32 expected;
    };
    // Two rows hold the same pair of sets in opposite order, one naming point "left" and the other
    // polyline "top", and both expect 0. So neither kind of name outranks the other; only the
    // position counts. A named set does outrank the fallback, even when the fallback stands before
    // it.
    const Case cases[] = {
        {"no set", {}, "top", nullptr, none},
        {"a set with both lists empty is everyone's default", {polylineSet({}, {})}, "top", "left", 0},
        {"the later of two defaults wins",
         {polylineSet({}, {}), polylineSet({"side"}, {}), polylineSet({}, {})},
         "top",
         nullptr,
         2},
        {"a named polyline beats the default", {polylineSet({}, {}), polylineSet({"top"}, {})}, "top", nullptr, 1},
        {"a set naming the point wins when it comes first",
         {polylineSet({}, {"left"}), polylineSet({"top"}, {})},
         "top",
         "left",
         0},
        {"a set naming the polyline wins when it comes first",
         {polylineSet({"top"}, {}), polylineSet({}, {"left"})},
         "top",
         "left",
         0},
        {"another polyline's set is skipped", {polylineSet({"side"}, {})}, "top", nullptr, none},
        {"a point set also matches by polyline name", {polylineSet({"top"}, {"left"})}, "top", "right", 0},
    };
    for (const Case& c : cases) {
        // A new template for each case, so sets from an earlier row cannot answer for a later one.
        PolylineComponent_Template tpl;
        for (const PolylineParameters& s : c.sets)
            tpl.m_polylineParams.push_back(s);
        EXPECT_EQ(tpl.getPolylineParametersIndex(StringID(c.polyline), StringID(c.point)), c.expected) << c.what;
    }
    PolylineComponent_Template tpl;
    tpl.m_polylineParams.push_back(polylineSet({"top"}, {}));
    tpl.m_polylineParams[0].m_weightMultiplier = 3.f;
    // An index in range gives the stored set itself. The checks after it compare addresses, so the
    // default has to be one shared object and not just an equal copy.
    EXPECT_EQ(tpl.getPolylineParameters(0).m_weightMultiplier, 3.f);
    // The default set for none, and (rather than reading past the sets) for
    // any index outside them.
    EXPECT_EQ(&tpl.getPolylineParameters(none), &PolylineComponent_Template::getDefaultPolylineParams());
    EXPECT_EQ(&tpl.getPolylineParameters(7), &PolylineComponent_Template::getDefaultPolylineParams());
    const PolylineParameters& d = PolylineComponent_Template::getDefaultPolylineParams();
    EXPECT_EQ(d.m_spare0, 0.f);
    EXPECT_EQ(d.m_weightMultiplier, 1.f);
    EXPECT_EQ(d.m_landForceMultiplier, 1.f);
    EXPECT_EQ(d.m_spare3, 5.f);
    EXPECT_EQ(d.m_spare4, 1.f);
    EXPECT_EQ(d.m_spare5, 1.f);
    EXPECT_FALSE(d.m_regionType.isValid());
    EXPECT_EQ(d.m_hasCollision, 1);
    EXPECT_EQ(d.m_hasPhantom + d.m_isMoving + d.m_letHitsThrough, 0);
}

TEST_F(PolylineComponentTest, WhatGetsBuilt) {
    PolylineComponent_Template tpl;
    // "top": collision with a moving shape and a phantom; "side": nothing
    // wanted; "ring": a region only; "bare" and any other: no set.
    PolylineParameters top = polylineSet({"top"}, {});
    top.m_isMoving = 1;
    top.m_hasPhantom = 1;
    top.m_gameMaterial = Path("materials/top.gmt");
    tpl.m_polylineParams.push_back(top);
    // Names a point of "top", so both this set and the one before it fit "right". The earlier one
    // has index 0 and wins, and this material is not used for that point.
    PolylineParameters right = polylineSet({}, {"right"});
    right.m_gameMaterial = Path("materials/right.gmt");
    tpl.m_polylineParams.push_back(right);
    PolylineParameters side = polylineSet({"side"}, {});
    // Collision is on by default and has to be switched off here. With no region type either,
    // there is nothing left to build for "side".
    side.m_hasCollision = 0;
    tpl.m_polylineParams.push_back(side);
    PolylineParameters ring = polylineSet({"ring"}, {});
    ring.m_hasCollision = 0;
    // The region type alone is reason enough to build the polyline, in this case without a physics
    // body.
    ring.m_regionType = StringID("water");
    tpl.m_polylineParams.push_back(ring);
    PolylineComponent* c = load(tpl);
    ASSERT_EQ(c->getAnimComponent(), m_anim);
    EXPECT_EQ(c->isModelRead(), 1);
    EXPECT_EQ(m_owner->getObjectGroupIndex(), 0);

    // "ghost" is shown but the skeleton lacks it.
    frame({{"top", 3}, {"side", 2}, {"ring", 3}, {"bare", 2}, {"ghost", 2}});
    // Of the five shown, "top" and "ring" remain: "side" wants nothing, "bare" has no set, and
    // "ghost" is not in the skeleton's bank.
    ASSERT_EQ(c->getProcPolylines().size(), 2u);
    const PolylineComponent::ProceduralPolyline* t = c->getProcPolylineFromAnimRef(StringID("top"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_paramsIndex, 0u);
    ASSERT_NE(t->m_polyline->getPhysShape(), nullptr);
    // The moving flag of the set decides the shape's class.
    EXPECT_EQ(t->m_polyline->getPhysShape()->GetObjectClassCRC(), PhysShapeMovingPolyline::GetClassCRCStatic());
    ASSERT_NE(t->m_polyline->getPhysBody(), nullptr);
    EXPECT_EQ(t->m_polyline->getPhysBody()->getCollisionGroup(), CollisionGroup_Environment);
    EXPECT_EQ(t->m_polyline->isPhysicWanted(), 1);
    ASSERT_NE(t->m_phantom, nullptr);
    // Body and phantom use one shape, so moved points serve both, and the shape has to be deleted
    // once and not by each of them.
    EXPECT_EQ(t->m_phantom->getShape(), t->m_polyline->getPhysShape());
    EXPECT_EQ(t->m_polyline->getOwnerActor(), m_owner);
    EXPECT_EQ(t->m_inWorld, 0); // not active: built, not in the world
    // Point infos: names and the set of each named point.
    ASSERT_EQ(t->m_pointInfos.size(), 3u);
    EXPECT_EQ(t->m_pointInfos[0].m_pointName, StringID("left"));
    // The set does not list "left", but it fits through the polyline's name.
    EXPECT_EQ(t->m_pointInfos[0].m_paramsIndex, 0u);
    EXPECT_EQ(t->m_pointInfos[0].m_boneName, StringID("root").getId());
    EXPECT_FALSE(t->m_pointInfos[1].m_pointName.isValid());
    // An unnamed point gets no set of its own, even though its polyline has one.
    EXPECT_EQ(t->m_pointInfos[1].m_paramsIndex, PolylineComponent::NoIndex);
    EXPECT_EQ(t->m_pointInfos[2].m_pointName, StringID("right"));
    // Both "top" sets name it: the polyline's set comes first.
    EXPECT_EQ(t->m_pointInfos[2].m_paramsIndex, 0u);
    EXPECT_EQ(t->m_polyline->getEdgeAt(0).getGameMaterial(), StringID(Path("materials/top.gmt").getStringID()));

    const PolylineComponent::ProceduralPolyline* r = c->getProcPolylineFromAnimRef(StringID("ring"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_polyline->getPhysBody(), nullptr);
    EXPECT_EQ(r->m_polyline->isPhysicWanted(), 0);
    EXPECT_EQ(r->m_regionType, StringID("water"));
    EXPECT_EQ(r->m_polyline->isLooping(), 1);
    // A loop repeats its first point as its last.
    EXPECT_EQ(r->m_polyline->getPosCount(), 4u);
    EXPECT_EQ(c->getProcPolylineFromAnimRef(StringID("side")), nullptr);
    EXPECT_EQ(c->getProcPolylineFromAnimRef(StringID("bare")), nullptr);
    EXPECT_TRUE(c->containsPolyline(t->m_polyline->getRef()));
    // A valid reference to another object, here the owning actor, must not be taken for one of the
    // polylines.
    EXPECT_FALSE(c->containsPolyline(m_owner->getRef()));
    EXPECT_EQ(c->getProcPolylineFromObjRef(t->m_polyline->getRef()), t);

    // Materials switched off: every point takes the null material.
    PolylineComponent_Template plain;
    plain.m_polylineParams.push_back(top);
    // This actor is set up by hand instead of through load(), because the material switch has to
    // be set before the polylines are built. The set is the same "top" one, so its material path
    // is there and is ignored only because of the switch.
    Actor other;
    AnimLightComponent* anim = polylinetest::addLoadedAnim(&other, &m_skeleton);
    PolylineComponent* c2 = static_cast<PolylineComponent*>(plain.createComponent());
    c2->setTemplate(&plain);
    other.addComponent(c2);
    c2->setActor(&other);
    c2->setApplyGameMaterials(0);
    c2->onActorLoaded(Pickable::HotReloadType(0));
    const Vec2d pts[3] = {Vec2d(0.f, 0.f), Vec2d(1.f, 0.f), Vec2d(2.f, 0.f)};
    anim->addCurrentPolyline(StringID("top"), pts, 3);
    sendAnimUpdated(&other);
    ASSERT_NE(c2->getPolylineFromAnimRef(StringID("top")), nullptr);
    EXPECT_EQ(c2->getPolylineFromAnimRef(StringID("top"))->getEdgeAt(1).getGameMaterial(),
              GameMaterial_Template::s_nullMatID);
}

TEST_F(PolylineComponentTest, PolylinesFollowTheFramesAndDropTogether) {
    PolylineComponent_Template tpl;
    tpl.m_polylineParams.push_back(polylineSet({}, {}));
    PolylineComponent* c = load(tpl);
    // Activated before the first frame, so polylines are put into the world as they are built.
    c->onBecomeActive();
    frame({{"top", 3}, {"side", 2}, {"bare", 2}});
    ASSERT_EQ(c->getProcPolylines().size(), 3u);
    for (const PolylineComponent::ProceduralPolyline* p : c->getProcPolylines()) {
        EXPECT_EQ(p->m_inWorld, 1);
        ASSERT_NE(p->m_polyline->getPhysBody(), nullptr);
        // A body belongs to an island while it is in the world, so the tests read a null island as
        // being outside it.
        EXPECT_NE(p->m_polyline->getPhysBody()->getIsland(), nullptr);
    }
    // Kept to show that later frames update this same object instead of building a new one.
    PolyLine* bare = c->getPolylineFromAnimRef(StringID("bare"));

    // The points move in place.
    frame({{"top", 3}, {"side", 2}, {"bare", 2}}, 4.f);
    EXPECT_EQ(c->getPolylineFromAnimRef(StringID("bare")), bare);
    EXPECT_EQ(bare->getPosAt(1), Vec2d(1.f, 4.f));
    // The update has already recomputed the edges for the moved points, so nothing is left pending
    // for the next reader.
    EXPECT_EQ(bare->needsRecompute(), 0);

    // Two drop in one frame (the first of them and the one moved into its
    // place): both go.
    frame({{"bare", 2}});
    // Removing an entry puts another into its slot, so the component must look at that slot again
    // before going on. Stepping past it would leave one of the two dropped polylines behind.
    ASSERT_EQ(c->getProcPolylines().size(), 1u);
    EXPECT_EQ(c->getProcPolylines()[0]->m_animRef, StringID("bare"));
    EXPECT_EQ(m_world.getBodiesInUse(), 1u);

    // Inactive: out of the world, still built; active again: back in.
    c->onBecomeInactive();
    EXPECT_EQ(c->isRegistered(), 0);
    EXPECT_EQ(bare->getPhysBody()->getIsland(), nullptr);
    EXPECT_EQ(c->getProcPolylines()[0]->m_inWorld, 0);
    // A frame still reaches the inactive component and must not put the body back into the world.
    frame({{"bare", 2}});
    EXPECT_EQ(bare->getPhysBody()->getIsland(), nullptr);
    c->onBecomeActive();
    // The body is looked at after another frame, not directly after onBecomeActive.
    frame({{"bare", 2}});
    EXPECT_NE(bare->getPhysBody()->getIsland(), nullptr);

    // Nothing happens while the animation is not loaded.
    m_anim->setLoaded(0);
    // An empty frame would normally drop "bare". With the animation not loaded the component
    // leaves its list alone, and the same empty frame drops it once the loaded flag is back.
    frame({});
    EXPECT_EQ(c->getProcPolylines().size(), 1u);
    m_anim->setLoaded(1);
    frame({});
    EXPECT_TRUE(c->getProcPolylines().empty());
    EXPECT_EQ(m_world.getBodiesInUse(), 0u);
}

// Regions are filed by depth, under the owner's depth of 3. Collision is off, so these polylines
// exist for their region alone, and the registry has to follow them as they are built, dropped and
// deactivated.
TEST_F(PolylineComponentTest, RegionPolylinesAreFiledWhileInTheWorld) {
    PolylineComponent_Template tpl;
    tpl.m_polylineParams.push_back(polylineSet({}, {}));
    tpl.m_polylineParams.back().m_hasCollision = 0;
    tpl.m_polylineParams.back().m_regionType = StringID("Swim");
    // Set before loading, so the depth is in place when the polylines are filed. The qualified
    // name calls Pickable's own setDepth, past any override.
    m_owner->Pickable::setDepth(3.f);
    PolylineComponent* c = load(tpl);
    frame({{"ring", 3}});
    // Null means that no list exists yet for this depth. Later the list exists and becomes empty,
    // which is a different answer.
    EXPECT_EQ(m_regions.getRegions(DepthRange(3.f)), nullptr) << "not active yet";
    c->onBecomeActive();
    frame({{"ring", 3}, {"side", 2}});
    // The pointer is used until the end of the test: entries leave the list, while the list itself
    // stays in place.
    const RegionsManager::RegionList* regions = m_regions.getRegions(DepthRange(3.f));
    ASSERT_NE(regions, nullptr);
    ASSERT_EQ(regions->size(), 2u);
    EXPECT_EQ((*regions)[0].m_object, refOf(c, "ring"));
    EXPECT_EQ((*regions)[0].m_regionType, StringID("Swim"));
    // Dropped by the frame: out of the registry.
    frame({{"ring", 3}});
    ASSERT_EQ(regions->size(), 1u);
    EXPECT_EQ((*regions)[0].m_object, refOf(c, "ring"));
    // Inactive: out, still built.
    c->onBecomeInactive();
    EXPECT_EQ(regions->size(), 0u);
    EXPECT_NE(c->getPolylineFromAnimRef(StringID("ring")), nullptr);
}

// The component is never activated here, so this also shows that points follow the frame while the
// polylines are outside the world.
TEST_F(PolylineComponentTest, MirroringAndShortBuffers) {
    PolylineComponent_Template tpl;
    tpl.m_polylineParams.push_back(polylineSet({}, {}));
    PolylineComponent* c = load(tpl);
    frame({{"top", 3}});
    PolyLine* top = c->getPolylineFromAnimRef(StringID("top"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getPosAt(0), Vec2d(0.f, 0.f));

    // The actor faces the other way from the frame: point 0 takes the last
    // point, so the edges keep their order.
    m_owner->setFlipped(1);
    // The frame runs from x = 0 to 2, so mirrored point 0 reads the frame's point 2 and point 2
    // reads point 0.
    frame({{"top", 3}}, 1.f);
    EXPECT_EQ(top->getPosAt(0), Vec2d(2.f, 1.f));
    EXPECT_EQ(top->getPosAt(2), Vec2d(0.f, 1.f));
    // Both flipped: no mirroring.
    m_anim->setFrameFlipped(1);
    frame({{"top", 3}}, 2.f);
    EXPECT_EQ(top->getPosAt(0), Vec2d(0.f, 2.f));
    m_owner->setFlipped(0);
    m_anim->setFrameFlipped(0);

    // A frame with fewer points than the polyline sets only those it has
    // (reading past the buffer before); one with more sets the polyline's.
    frame({{"top", 2}}, 5.f);
    EXPECT_EQ(top->getPosCount(), 3u);
    EXPECT_EQ(top->getPosAt(1), Vec2d(1.f, 5.f));
    // Untouched by the short frame, so it still has its place from the frame at height 2.
    EXPECT_EQ(top->getPosAt(2), Vec2d(2.f, 2.f));
    m_owner->setFlipped(1);
    frame({{"top", 2}}, 6.f);
    // The mirroring counts from the end of the frame's points, not the polyline's: with 2 points,
    // point 0 takes index 2 - 1 - 0 = 1 and point 1 takes index 0.
    EXPECT_EQ(top->getPosAt(0), Vec2d(1.f, 6.f));
    EXPECT_EQ(top->getPosAt(1), Vec2d(0.f, 6.f));
    m_owner->setFlipped(0);
    frame({{"top", 5}}, 7.f);
    EXPECT_EQ(top->getPosCount(), 3u);
    EXPECT_EQ(top->getPosAt(2), Vec2d(2.f, 7.f));
}

// Users stand on a polyline and hanging actors hang from one. They are kept in separate lists, and
// both lists are fed by events sent to the owner.
TEST_F(PolylineComponentTest, UsersAndHangingActors) {
    PolylineComponent_Template tpl;
    tpl.m_polylineParams.push_back(polylineSet({}, {}));
    PolylineComponent* c = load(tpl);
    frame({{"top", 3}, {"side", 2}});
    Actor* a = makeUser();
    Actor* b = makeUser();
    const StringID top("top"), side("side");

    // Stick and Unstick are one event with its flag on or off, and so are Hang and Release. The
    // two updates have events of their own.
    enum Kind { Stick, Unstick, ChangeEdge, Hang, Release, HangUpdate };
    // The steps run in order on one component, and each expects the state left by those before it.
    // Adding, moving or removing a row changes the expected numbers of the rows after it.
    struct Step {
        const char* what;
        Kind kind;
        Actor* who;
        const char* polyline; // nullptr: not one of the component's
        u32 edge;
        f32 weight;
        // The place along the edge from 0 at its start to 1 at its end; read by Hang and
        // HangUpdate only.
        f32 t;
        u32 users, hangers;
        // The total adds up users and hanging actors, while the largest weight looks at users
        // alone. With a listed twice at 2 and b hanging at 3, the total is 7 and the largest stays
        // 2.
        f32 totalWeight, maxUserWeight;
        // Counts entries and not different actors, so an actor listed twice counts twice.
        u32 onTop;
    };
    // The total goes 2, 4, then 7 when b hangs, and 9 when b's weight changes from 3 to 5. Moving
    // a's first entry to "side" keeps its weight, so 9 stays and "top" loses one. Dropping that
    // entry leaves 7, b's release takes 5 away, and a's last entry takes the final 2.
    const Step steps[] = {
        {"a lands on top", Stick, a, "top", 1, 2.f, 0.f, 1, 0, 2.f, 2.f, 1},
        {"a lands again without leaving: listed twice", Stick, a, "top", 0, 2.f, 0.f, 2, 0, 4.f, 2.f, 2},
        {"a stick on another polyline is ignored", Stick, b, nullptr, 0, 9.f, 0.f, 2, 0, 4.f, 2.f, 2},
        {"a stick on an edge past the end is ignored", Stick, b, "top", 3, 9.f, 0.f, 2, 0, 4.f, 2.f, 2},
        {"b hangs from side", Hang, b, "side", 0, 3.f, 0.5f, 2, 1, 7.f, 2.f, 2},
        {"a hang on an edge past the end is ignored", Hang, a, "side", 7, 1.f, 0.f, 2, 1, 7.f, 2.f, 2},
        {"b climbs: the update takes the edge, t and weight", HangUpdate, b, "side", 0, 5.f, 0.75f, 2, 1, 9.f, 2.f, 2},
        {"an update past the edges is ignored", HangUpdate, b, "side", 9, 50.f, 0.f, 2, 1, 9.f, 2.f, 2},
        {"an update on another polyline is ignored", HangUpdate, b, nullptr, 0, 50.f, 0.f, 2, 1, 9.f, 2.f, 2},
        {"a's first entry moves to side", ChangeEdge, a, "side", 0, 0.f, 0.f, 2, 1, 9.f, 2.f, 1},
        {"an edge change past the edges is ignored", ChangeEdge, a, "top", 5, 0.f, 0.f, 2, 1, 9.f, 2.f, 1},
        {"a's edge change off the component drops that entry", ChangeEdge, a, nullptr, 0, 0.f, 0.f, 1, 1, 7.f, 2.f, 1},
        {"b lets go", Release, b, "side", 0, 0.f, 0.f, 1, 0, 2.f, 2.f, 1},
        {"a leaves", Unstick, a, "top", 0, 0.f, 0.f, 0, 0, 0.f, 0.f, 0},
        {"a leaves again: nothing", Unstick, a, "top", 0, 0.f, 0.f, 0, 0, 0.f, 0.f, 0},
    };
    for (const Step& s : steps) {
        // The number is a reference that none of the component's polylines has. The real ones are
        // looked up again at each step.
        const ObjectRef polyline = s.polyline ? refOf(c, s.polyline) : ObjectRef(0x7777u);
        switch (s.kind) {
        case Stick:
        case Unstick: {
            EventStickOnPolyline e;
            e.setPolyline(polyline);
            e.setActor(s.who->getRef());
            e.setEdgeIndex(s.edge);
            e.setWeight(s.weight);
            e.setStuck(s.kind == Stick);
            m_owner->onEvent(&e);
            break;
        }
        case ChangeEdge: {
            EventStickOnPolylineChangeEdge e;
            e.setPolyline(polyline);
            e.setActor(s.who->getRef());
            e.setEdgeIndex(s.edge);
            m_owner->onEvent(&e);
            break;
        }
        case Hang:
        case Release: {
            EventHanging e;
            e.setPolyline(polyline);
            e.setActor(s.who->getRef());
            e.setEdgeIndex(s.edge);
            e.setWeight(s.weight);
            // Despite its name, this carries t, the place along the edge.
            e.setEnd(s.t);
            e.setPosition(Vec2d(0.f, -1.f)); // the speed
            e.setHanging(s.kind == Hang);
            m_owner->onEvent(&e);
            break;
        }
        case HangUpdate: {
            EventHangUpdate e;
            e.setPolyline(polyline);
            e.setActor(s.who->getRef());
            e.setEdgeIndex(s.edge);
            e.setWeight(s.weight);
            e.setPositionOnEdge(s.t);
            m_owner->onEvent(&e);
            break;
        }
        }
        EXPECT_EQ(c->getUsers().size(), s.users) << s.what;
        EXPECT_EQ(c->getHangingActors().size(), s.hangers) << s.what;
        EXPECT_FLOAT_EQ(c->getWeight(), s.totalWeight) << s.what;
        EXPECT_FLOAT_EQ(c->getMaxUserWeight(), s.maxUserWeight) << s.what;
        EXPECT_EQ(c->getUserCount(top), s.onTop) << s.what;
        // b is the only hanging actor in these rows, so entry 0 is b's. The refused hang of a must
        // leave b's values as they were, and they are checked again there.
        if (s.kind == Hang && s.hangers) {
            // Hang point: edge start + edge vector x t; the speed as sent.
            EXPECT_EQ(c->getHangingActors()[0].m_pos, Vec2d(0.5f, 0.f)) << s.what;
            EXPECT_EQ(c->getHangingActors()[0].m_speed, Vec2d(0.f, -1.f)) << s.what;
            // Both users are on "top" at this point, so the 1 is b: getUserCount includes hanging
            // actors.
            EXPECT_EQ(c->getUserCount(side), 1u) << s.what;
        }
        // The weight 5 picks out the one accepted update; the refused rows send 50.
        if (s.kind == HangUpdate && s.weight == 5.f) {
            // Moved a quarter of the edge in one frame period.
            EXPECT_EQ(c->getHangingActors()[0].m_pos, Vec2d(0.75f, 0.f));
            // The speed comes from the change of place: (0.75 - 0.5) x 60 = 15 units per second,
            // in place of the speed sent with the hang.
            EXPECT_NEAR(c->getHangingActors()[0].m_speed.x, 0.25f * 60.f, 1e-3f);
        }
    }

    // Negative weights only: the largest user weight stays 0.
    stick(c, a, "top", 0, -3.f);
    EXPECT_EQ(c->getMaxUserWeight(), 0.f);
    EXPECT_EQ(c->getWeight(), -3.f);
}

// The first contact on a real edge of one of the component's polylines decides: it blocks unless
// that polyline's set lets hits through. Contacts that do not qualify are passed over, and if none
// is left the answer already in the query stays.
TEST_F(PolylineComponentTest, HitBlocking) {
    PolylineComponent_Template tpl;
    tpl.m_polylineParams.push_back(polylineSet({"side"}, {}));
    tpl.m_polylineParams.back().m_letHitsThrough = 1;
    tpl.m_polylineParams.push_back(polylineSet({}, {}));
    PolylineComponent* c = load(tpl);
    frame({{"top", 3}, {"side", 2}});
    const ObjectRef top = refOf(c, "top"), side = refOf(c, "side");

    struct Contact {
        ObjectRef owner;
        u32 edge;
    };
    struct Case {
        const char* what;
        std::vector<Contact> contacts;
        std::vector<Contact> stale; // left in the sender's array past its count
        // before is the answer the query arrives with. It is chosen to differ from the result
        // where the component must decide, so an unchanged answer cannot pass for a decision.
        i32 before, expected;
    };
    // "top" has 3 points, so edges 0 and 1 only.
    const Case cases[] = {
        {"no contact: the answer stays", {}, {}, 0, 0},
        {"an edge of a blocking polyline without material blocks", {{top, 1}}, {}, 0, 1},
        {"the first edge contact decides: it lets hits through", {{side, 0}, {top, 1}}, {}, 1, 0},
        {"contacts without edge are skipped", {{side, PhysNoEdge}, {top, 0}}, {}, 0, 1},
        {"contacts on other polylines are skipped", {{ObjectRef(0x7777u), 0}, {side, 0}}, {}, 1, 0},
        {"edge n - 2 of an n-point polyline is its last edge", {{top, 1}}, {}, 0, 1},
        {"edge n - 1 of an n-point polyline is no edge", {{top, 2}}, {}, 0, 0},
        {"an edge past the end is skipped", {{top, 3}}, {}, 0, 0},
        {"a reused list: the stale record past its count is not read", {}, {{top, 0}}, 0, 0},
        {"a reused list: the stale record after a skipped one is not read", {{side, PhysNoEdge}}, {{side, 0}}, 1, 1},
    };
    for (const Case& k : cases) {
        // The sender's fixed array of records, reused from an earlier hit.
        SCollidableContact all[PhysMaxContacts];
        u32 n = 0;
        for (const std::vector<Contact>* part : {&k.contacts, &k.stale})
            for (const Contact& ct : *part) {
                all[n].m_owner = ct.owner;
                all[n].m_edgeIndex = ct.edge;
                ++n;
            }
        EventQueryBlocksHits query;
        // The count covers the valid contacts only; the stale records stay in the array beyond it.
        query.setContacts(all, u32(k.contacts.size()));
        query.setBlocks(k.before);
        m_owner->onEvent(&query);
        EXPECT_EQ(query.getBlocks(), k.expected) << k.what;
    }
    EventQueryBlocksHits empty; // no list at all
    m_owner->onEvent(&empty);
    EXPECT_EQ(empty.getBlocks(), 0);
}

TEST_F(PolylineComponentTest, DisablingDropsPolylinesUntilEnabledAgain) {
    PolylineComponent_Template tpl;
    tpl.m_polylineParams.push_back(polylineSet({}, {}));
    PolylineComponent* c = load(tpl);
    c->onBecomeActive();
    frame({{"top", 3}});
    DetachRecorder* recorder = nullptr;
    Actor* a = makeUser(&recorder);
    stick(c, a, "top", 0, 1.f);

    EventDisableCollision off;
    off.setDisable(1);
    m_owner->onEvent(&off);
    EXPECT_EQ(c->isDisabled(), 1);
    // Dropped on the event itself, without waiting for the next frame.
    EXPECT_TRUE(c->getProcPolylines().empty());
    // Disabling empties the user list at once. After a drop caused by a frame, the entries stay
    // until the actors send their own events.
    EXPECT_TRUE(c->getUsers().empty());
    EXPECT_EQ(recorder->m_detaches, 1);
    EXPECT_EQ(m_world.getBodiesInUse(), 0u);
    // While disabled the frames build nothing.
    frame({{"top", 3}});
    EXPECT_TRUE(c->getProcPolylines().empty());

    EventDisableCollision on;
    on.setDisable(0);
    m_owner->onEvent(&on);
    EXPECT_EQ(c->isDisabled(), 0);
    // Enabling does not rebuild anything by itself in this test; the next frame does. The
    // component stayed active all along, so the new body goes straight into the world.
    frame({{"top", 3}});
    ASSERT_EQ(c->getProcPolylines().size(), 1u);
    EXPECT_NE(c->getProcPolylines()[0]->m_polyline->getPhysBody()->getIsland(), nullptr);
}

// One drop sends at most 32 detach events, counted over both lists together. The 40 actors on
// "top" are 30 users and 10 hanging, so the limit falls inside the second list.
TEST_F(PolylineComponentTest, ADroppedPolylineTellsAtMost32ActorsToLetGo) {
    PolylineComponent_Template tpl;
    tpl.m_polylineParams.push_back(polylineSet({}, {}));
    PolylineComponent* c = load(tpl);
    frame({{"top", 3}, {"side", 2}});
    std::vector<DetachRecorder*> recorders;
    for (u32 i = 0; i < 40; ++i) {
        DetachRecorder* r = nullptr;
        Actor* user = makeUser(&r);
        recorders.push_back(r);
        if (i < 30) {
            stick(c, user, "top", 0, 1.f);
        } else {
            EventHanging e;
            e.setPolyline(refOf(c, "top"));
            e.setActor(user->getRef());
            e.setEdgeIndex(0);
            e.setHanging(1);
            m_owner->onEvent(&e);
        }
    }
    // Stands on a polyline that stays, to show that only the actors of the dropped one are told.
    DetachRecorder* sideUser = nullptr;
    stick(c, makeUser(&sideUser), "side", 0, 1.f);

    frame({{"side", 2}});
    // The 30 users first, then the first 2 hanging actors.
    for (u32 i = 0; i < 40; ++i) {
        EXPECT_EQ(recorders[i]->m_detaches, i < 32 ? 1 : 0) << i;
        if (i < 32) {
            EXPECT_EQ(recorders[i]->m_lastPolyline, ObjectRef()) << "any polyline";
            EXPECT_EQ(recorders[i]->m_lastEdge, 0xFFFFFFFFu);
        }
    }
    EXPECT_EQ(sideUser->m_detaches, 0);
    // The lists wait for the actors' own events.
    EXPECT_EQ(c->getUsers().size(), 31u);
    EXPECT_EQ(c->getHangingActors().size(), 10u);
}

// Phantom and moving shape are both on, so each polyline holds a body, a phantom and a shape
// shared by the two, and all of it has to be given back.
TEST_F(PolylineComponentTest, ClearAndDestructionGiveEverythingBack) {
    PolylineComponent_Template tpl;
    tpl.m_polylineParams.push_back(polylineSet({}, {}));
    tpl.m_polylineParams.back().m_hasPhantom = 1;
    tpl.m_polylineParams.back().m_isMoving = 1;
    PolylineComponent* c = load(tpl);
    c->onBecomeActive();
    frame({{"top", 3}, {"side", 2}});
    EXPECT_EQ(m_world.getBodiesInUse(), 2u);
    EXPECT_EQ(m_world.getPhantomsInUse(), 2u);
    // Goes back further than deactivating: the polylines are gone and the model counts as unread.
    // That is why onResourceReady and onBecomeActive are both called again before the next frame.
    c->clear();
    EXPECT_EQ(c->isModelRead(), 0);
    EXPECT_EQ(c->isRegistered(), 0);
    EXPECT_EQ(m_world.getBodiesInUse(), 0u);
    EXPECT_EQ(m_world.getPhantomsInUse(), 0u);
    c->onResourceReady();
    c->onBecomeActive();
    frame({{"top", 3}});
    EXPECT_EQ(m_world.getBodiesInUse(), 1u);
    // The actor's destruction deletes the component (and the sanitizer sees
    // each shape deleted once).
}

// The component switches off the render component's bone computing when it is the actor's only
// polyline component and the template does not ask to keep the updates. Either condition failing
// leaves it on.
TEST_F(PolylineComponentTest, APlainComponentAloneKeepsTheLastComputedFrame) {
    struct Case {
        const char* what;
        i32 keepAnimUpdate;
        bool secondPolylineComponent;
        i32 computes;
    };
    const Case cases[] = {
        {"alone: switched off", 0, false, 0},
        {"the template keeps the render's update", 1, false, 1},
        {"another polyline component on the actor", 0, true, 1},
    };
    for (const Case& k : cases) {
        Actor actor;
        RenderSimpleAnimComponent* render = new RenderSimpleAnimComponent();
        actor.addComponent(render);
        PolylineComponent_Template tpl;
        tpl.m_keepAnimUpdate = k.keepAnimUpdate;
        if (k.secondPolylineComponent) {
            // This one gets no template and is never loaded; being on the actor is enough to
            // count. It is added first because the check is made when the tested component is
            // loaded.
            PolylineComponent* other = static_cast<PolylineComponent*>(tpl.createComponent());
            actor.addComponent(other);
        }
        PolylineComponent* c = static_cast<PolylineComponent*>(tpl.createComponent());
        c->setTemplate(&tpl);
        actor.addComponent(c);
        c->setActor(&actor);
        c->onActorLoaded(Pickable::HotReloadType(0));
        // Checked before onResourceReady, so the decision has to be made in onActorLoaded.
        EXPECT_EQ(render->getComputeBones(), k.computes) << k.what;
        EXPECT_EQ(c->getAnimComponent(), nullptr);
        c->onResourceReady();
        // The actor has a render component but no animation to read polylines from, so the model
        // stays unread even after the resources are ready.
        EXPECT_EQ(c->isModelRead(), 0) << "no animation";
    }
}

} // namespace polylinecomponenttest
