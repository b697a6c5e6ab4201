// The AI utilities about contacts and places: free positions out of
// polylines, contacts sorted along a shape, swim surfaces, travel exits,
// page-change eject forces and hit shapes from animation polylines.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AnimMarkerEvent.h"
#include "engine/boot/Singletons.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/world/DepthRange.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/RegionsManager.h"
#include "tests/gameplay/ai/AIUtilsTestSupport.h"
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

namespace aiutilstest {

class AIUtilsFreePositionTest : public movertest::MoverFixture {};

// A correction moves the test point itself by the radius, not the contact on the wall: at (0.5, 0)
// the normal is (-1, 0) and the radius 1, so x becomes 0.5 + 1 = 1.5, half a unit more than
// touching the wall would need.
TEST_F(AIUtilsFreePositionTest, OutOfOneWallAndAtMostThreePassesInAGap) {
    line({Vec2d(0, -5), Vec2d(0, 5)});
    Vec2d out;
    AIUtils::findFreeCollisionPosition(out, Vec2d(5, 0), 1.f, 0.f, 1);
    EXPECT_EQ(out, Vec2d(5, 0)) << "free already";
    AIUtils::findFreeCollisionPosition(out, Vec2d(0.5f, 0), 1.f, 0.f, 1);
    EXPECT_NEAR(out.x, 1.5f, 1e-4f) << "the test point less the normal times the radius, then free";
    EXPECT_NEAR(out.y, 0.f, 1e-4f);

    // A gap narrower than the circle: each correction pushes it into the
    // other wall (0.5, 1.5, 0.5, ...); the third pass is the last.
    line({Vec2d(2.2f, -5), Vec2d(2.2f, 5)});
    // 1.5 is only 0.7 from the wall at 2.2, so the next pass moves the point back to 0.5, where
    // the first wall is hit again. An odd number of passes ends at 1.5, an even one at 0.5;
    // without a cap this input would never settle.
    AIUtils::findFreeCollisionPosition(out, Vec2d(0.5f, 0), 1.f, 0.f, 1);
    EXPECT_NEAR(out.x, 1.5f, 1e-4f);
    AIUtils::findFreeCollisionPosition(out, Vec2d(0.5f, 0), 1.f, 0.f, 0);
    EXPECT_NEAR(out.x, 1.5f, 1e-4f) << "one pass without iterate";
    // The fourth argument is the depth searched. At 5 neither wall is met, so the point comes back
    // unchanged although it overlaps the wall at x = 0.
    AIUtils::findFreeCollisionPosition(out, Vec2d(0.5f, 0), 1.f, 5.f, 1);
    EXPECT_EQ(out, Vec2d(0.5f, 0)) << "nothing on another layer";
}

// An actor without a template keeps its depth: this places it anyway.
struct PlacedActor : public Actor {
    // Writes the member itself instead of calling a setter, so z arrives as given; nothing else in
    // the actor is brought up to date.
    void placeAt(const Vec3d& p) { m_pos = p; }
};

class AIUtilsContactsTest : public PolylineFixture {
protected:
    // The objects go before the base fixture is torn down, so their destructors still run inside
    // its set-up. The list is not cleared, since GoogleTest builds a new fixture for each test.
    void TearDown() override {
        for (BaseObject* o : m_objects)
            delete o;
        PolylineFixture::TearDown();
    }
    // T needs a default constructor and must derive from BaseObject. The fixture keeps ownership:
    // a test that deleted the result itself would cause a second delete in TearDown.
    template <class T>
    T* make() {
        T* o = new T();
        m_objects.push_back(o);
        return o;
    }
    // Fills in the four fields these tests vary and leaves the rest at their defaults. A null
    // touched object gives an empty owner ref.
    static SCollidableContact contact(BaseObject* touched, BaseObject* collidable, const Vec2d& testPos, u32 edge) {
        SCollidableContact c;
        c.m_owner = touched ? touched->getRef() : ObjectRef();
        // A null collidable becomes a ref that is set but leads to no object, which is a different
        // case from an empty ref: it stands for a body that has gone since the contact was made.
        c.m_collidable = collidable ? collidable->getRef() : ObjectRef(0x5555);
        c.m_testPos = testPos;
        c.m_edgeIndex = edge;
        return c;
    }
    std::vector<BaseObject*> m_objects;
};

// Nine contacts come down to four groups: three are skipped, and three of the other six join on
// the floor. A key is the test position along the given axis, measured from the shape's lowest
// point on that axis: the square starts at -1, so x = 0.5 gives 0.5 - (-1) = 1.5.
TEST_F(AIUtilsContactsTest, ContactsAreGroupedAndSortedAlongTheShape) {
    Actor* self = make<Actor>();
    Actor* ownerOfFloor = make<Actor>();
    Actor* crate = make<Actor>();
    Actor* ghost = make<Actor>();
    Actor* box = make<Actor>();
    PolyLine* floor = line({Vec2d(-5, -1), Vec2d(5, -1)});
    // The touched object is the polyline, but the group has to report this actor as its owner and
    // name the polyline separately.
    floor->setOwnerActor(ownerOfFloor);
    PhysCollidable* floorBody = make<PhysCollidable>();
    PhysCollidable* crateBody = make<PhysCollidable>();
    PhysCollidable* boxBody = make<PhysCollidable>();
    PhysPhantom* ghostPhantom = make<PhysPhantom>();

    PhysShapePolygon square;
    const Vec2d corners[] = {Vec2d(-1, -1), Vec2d(1, -1), Vec2d(1, 1), Vec2d(-1, 1)};
    square.setPoints(corners, 4);
    // The order of the pushes is part of the test: three bodies share the key 0.5, so their places
    // depend on arrival and on which one is a phantom.
    PhysContactsContainer contacts;
    contacts.push_back(contact(self, floorBody, Vec2d(0, 0), 0));            // its own: skipped
    contacts.push_back(contact(floor, floorBody, Vec2d(0.5f, 0), 0));        // key 1.5
    contacts.push_back(contact(crate, crateBody, Vec2d(-0.5f, 0), None));    // key 0.5
    contacts.push_back(contact(floor, floorBody, Vec2d(0.2f, 0), 0));        // key 1.2, joins the floor
    contacts.push_back(contact(floor, floorBody, Vec2d(0.3f, 0), 4));        // no edge 4: skipped
    contacts.push_back(contact(crate, nullptr, Vec2d(0.f, 0), None));        // collidable gone: skipped
    contacts.push_back(contact(ghost, ghostPhantom, Vec2d(-0.5f, 0), None)); // key 0.5: before the crate
    contacts.push_back(contact(box, boxBody, Vec2d(-0.5f, 0.5f), None));     // key 0.5: past the phantom
    contacts.push_back(contact(floor, floorBody, Vec2d(0.2f, 0.3f), 0));     // key 1.2, after its equal

    AIUtils::SortedContactInfoList out;
    f32 lo = 0.f, hi = 0.f;
    AIUtils::sortContactsOnShape(self, Vec2d(1, 0), square, contacts, out, lo, hi);
    EXPECT_EQ(lo, -1.f);
    EXPECT_EQ(hi, 1.f);
    ASSERT_EQ(out.size(), 4u);
    // At equal keys a new group goes in front of those already there, but stays behind a phantom:
    // the crate came first, the ghost went before it, and the box then stopped between the two.
    // The floor comes last, as its lowest key is 1.2.
    const ObjectRef wantCollidables[] = {ghostPhantom->getRef(), boxBody->getRef(), crateBody->getRef(),
                                         floorBody->getRef()};
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(out[i].m_collidable, wantCollidables[i]) << i;
    EXPECT_EQ(out[2].m_owner, crate->getRef());
    EXPECT_EQ(out[2].m_polyline, ObjectRef()) << "an actor was touched";
    const AIUtils::SortedContactInfo& f = out[3];
    EXPECT_EQ(f.m_owner, ownerOfFloor->getRef());
    EXPECT_EQ(f.m_polyline, floor->getRef());
    ASSERT_EQ(f.m_contacts.size(), 3u);
    EXPECT_NEAR(f.m_contacts[0].m_key, 1.2f, 1e-5f);
    EXPECT_EQ(f.m_contacts[0].m_contact.m_testPos, Vec2d(0.2f, 0)) << "equal keys keep their order";
    EXPECT_EQ(f.m_contacts[1].m_contact.m_testPos, Vec2d(0.2f, 0.3f));
    EXPECT_NEAR(f.m_contacts[2].m_key, 1.5f, 1e-5f);

    // Keys are taken in the actor's frame: turned a quarter, its right is up.
    self->setAngle(MTH_PIBY2);
    AIUtils::SortedContactInfoList turned;
    PhysContactsContainer one;
    // This position tells the two frames apart: along the world's x axis its key would be 0 - (-1)
    // = 1, along the turned axis (0, 1) it is 0.5 - (-1) = 1.5.
    one.push_back(contact(crate, crateBody, Vec2d(0, 0.5f), None));
    AIUtils::sortContactsOnShape(self, Vec2d(1, 0), square, one, turned, lo, hi);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_NEAR(turned[0].m_contacts[0].m_key, 1.5f, 1e-5f);
}

TEST_F(AIUtilsContactsTest, SwimDataInASquareAndUnderASecondBody) {
    PolyLine* water = line({Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, 10), Vec2d(0, 10)}, true);
    const Vec2d up(0, 1);
    struct Case {
        Vec3d pos;
        int wantInside;
        u32 wantSurface;
        f32 wantSurfaceRatio;
        int wantNear;
        u32 wantClosest;
        f32 wantClosestRatio;
        const char* what;
    } cases[] = {
        {Vec3d(4, 8, 0), 1, 2, 0.6f, 1, 2, 0.6f, "inside, 2 below the surface"},
        {Vec3d(4, 3, 0), 1, 2, 0.6f, 0, 0, 0.4f, "deep: the surface is far"},
        {Vec3d(4, 12, 0), 0, 2, 0.6f, 1, 2, 0.6f, "above it: found looking down"},
        {Vec3d(4, -3, 0), 0, 2, 0.6f, 0, 0, 0.4f, "below it: the surface above, far"},
    };
    for (const Case& c : cases) {
        // The starting values 77 and -1 are expected by no row, so an output that is left
        // unwritten fails the check.
        u32 surface = 77, closest = 77;
        f32 surfaceRatio = -1.f, closestRatio = -1.f;
        int nearSurface = -1, inside = -1;
        // The 9 fits the rows as a squared distance, that is 3 units: the surface is 2, 7, 2 and
        // 13 away, and only the two rows at 2 count as near. As a plain distance it would let the
        // 7 through.
        AIUtils::getSwimingPolylineData(water, c.pos, up, 9.f, surface, surfaceRatio, nearSurface, closest,
                                        closestRatio, inside);
        EXPECT_EQ(inside, c.wantInside) << c.what;
        EXPECT_EQ(surface, c.wantSurface) << c.what;
        EXPECT_NEAR(surfaceRatio, c.wantSurfaceRatio, 1e-5f) << c.what;
        EXPECT_EQ(nearSurface, c.wantNear) << c.what;
        EXPECT_EQ(closest, c.wantClosest) << c.what;
        EXPECT_NEAR(closestRatio, c.wantClosestRatio, 1e-5f) << c.what;
    }

    // A second body of water right above the surface: the surface is not
    // the air's, so the swimmer is not near it.
    RegionsManager regions;
    PolyLine* upper = line({Vec2d(0, 10), Vec2d(10, 10), Vec2d(10, 20), Vec2d(0, 20)}, true);
    regions.addRegion(water->getRef(), StringID("Swim"), DepthRange(0.f));
    u32 surface = 0, closest = 0;
    f32 surfaceRatio = 0.f, closestRatio = 0.f;
    int nearSurface = -1, inside = -1;
    AIUtils::getSwimingPolylineData(water, Vec3d(4, 8, 0), up, 9.f, surface, surfaceRatio, nearSurface, closest,
                                    closestRatio, inside);
    EXPECT_EQ(nearSurface, 1) << "its own region does not count";
    regions.addRegion(upper->getRef(), StringID("Swim"), DepthRange(0.f));
    // Same x and y as before, so the upper region alone turns the answer. The z of 0.3 need not
    // equal the region's depth of 0.
    AIUtils::getSwimingPolylineData(water, Vec3d(4, 8, 0.3f), up, 9.f, surface, surfaceRatio, nearSurface, closest,
                                    closestRatio, inside);
    EXPECT_EQ(nearSurface, 0);

    // Zero-length edges give the ratio 0, nothing undefined.
    PolyLine* pinched = line({Vec2d(0, 0), Vec2d(10, 0), Vec2d(10, 0), Vec2d(10, 10), Vec2d(0, 10)}, true);
    // The doubled corner makes edge 1 a single point, and the swimmer is exactly on it: dividing
    // by that edge's length would be 0 / 0.
    AIUtils::getSwimingPolylineData(pinched, Vec3d(10, 0, 0), up, 9.f, surface, surfaceRatio, nearSurface, closest,
                                    closestRatio, inside);
    EXPECT_TRUE(std::isfinite(closestRatio));
    EXPECT_TRUE(std::isfinite(surfaceRatio));
}

TEST_F(AIUtilsContactsTest, RegionsOfSwimAndDeathAndTravelExits) {
    RegionsManager regions;
    PolyLine* pool = line({Vec2d(0, 0), Vec2d(4, 0), Vec2d(4, 4), Vec2d(0, 4)}, true);
    PolyLine* pit = line({Vec2d(3, 0), Vec2d(8, 0), Vec2d(8, 4), Vec2d(3, 4)}, true);
    regions.addRegion(pool->getRef(), StringID("Swim"), DepthRange(2.f));
    regions.addRegion(pit->getRef(), StringID("Death"), DepthRange(2.f));
    AIUtils::PolylineRegionList found;
    // x = 3.5 lies in the strip from 3 to 4 that pool and pit share, so both are found, in the
    // order they were added.
    AIUtils::getPolylineRegions(DepthRange(2.f), Vec2d(3.5f, 1), found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].m_regionType, StringID("Swim"));
    EXPECT_EQ(found[1].m_regionType, StringID("Death"));
    EXPECT_EQ(AIUtils::getPolylineRegion(DepthRange(2.f), StringID("Death"), Vec2d(1, 1)), nullptr);
    EXPECT_EQ(AIUtils::getPolylineRegion(DepthRange(2.f), StringID("swim"), Vec2d(1, 1)), pool) << "ids fold case";

    PlacedActor* walker = make<PlacedActor>();
    walker->placeAt(Vec3d(20, 20, 2.f));
    Vec3d out;
    // (6, 1) is inside the pit but outside the pool: a Death region does not count as water. The
    // depths add up, 2 from the walker and 0.5 from the exit.
    AIUtils::getTravelExitPointWithActorFeet(Vec3d(6, 1, 0.5f), out, walker);
    EXPECT_EQ(out, Vec3d(6, 1, 2.5f)) << "on land: the feet on the exit, the depth offset";
    AIUtils::getTravelExitPointWithActorFeet(Vec3d(1, 1, 0.5f), out, walker);
    EXPECT_EQ(out, Vec3d(1, 1, 0.5f)) << "in water: the exit point itself";
    AIUtils::getTravelExitPointWithActorFeet(Vec3d(1, 1, 0.5f), out, nullptr);
    EXPECT_EQ(out, Vec3d(1, 1, 0.5f));
}

// Taking off the position (1, 1) leaves (0, 1), (1, 0), (0, -1); undoing the quarter turn maps (x,
// y) to (y, -x), which gives (1, 0), (0, -1), (-1, 0). The flipped row expects the same three
// points in reverse order.
TEST_F(AIUtilsContactsTest, HitShapesInTheActorsFrame) {
    Actor* actor = make<Actor>();
    actor->set2DPos(Vec2d(1, 1));
    actor->setAngle(MTH_PIBY2);
    const Vec2d world[] = {Vec2d(1, 2), Vec2d(2, 1), Vec2d(1, 0)};
    AnimPolylineEvent event;
    event.setPoints(world, 3);
    struct Case {
        int flipped;
        Vec2d want[3];
    } cases[] = {
        {0, {Vec2d(1, 0), Vec2d(0, -1), Vec2d(-1, 0)}}, {1, {Vec2d(-1, 0), Vec2d(0, -1), Vec2d(1, 0)}}, // last to first
    };
    for (const Case& c : cases) {
        actor->setFlipped(c.flipped);
        AIUtils::HitShape shape;
        shape.setShape(&event, nullptr, actor);
        ASSERT_EQ(shape.getPoints().size(), 3u);
        ASSERT_EQ(shape.getShape().getVertexCount(), 3u);
        for (u32 i = 0; i < 3; ++i) {
            expectNear(shape.getPoints()[i], c.want[i], "point");
            expectNear(shape.getShape().getVertex()[i], c.want[i], "shape");
        }
        // Fewer than 2 points change nothing.
        AnimPolylineEvent single;
        single.setPoints(world, 1);
        shape.setShape(&single, nullptr, actor);
        EXPECT_EQ(shape.getPoints().size(), 3u);
        // A name with no component to look it up in also leaves the earlier three points in place.
        shape.setShape(StringID("hit"), nullptr, actor);
        EXPECT_EQ(shape.getShape().getVertexCount(), 3u);
    }
}

class AIUtilsEjectTest : public movertest::MoverFixture {
protected:
    // The frame time is shared by the whole process and the test below sets it to 0. Restoring it
    // here also covers a test that ends early.
    void TearDown() override {
        Singletons::m_this.m_frameTime = Singletons::LogicFrameTime;
        movertest::MoverFixture::TearDown();
    }
};

TEST_F(AIUtilsEjectTest, PageChangeEjectForcesToBothSidesUpAndPastAQuarterTurn) {
    mover(Vec2d(0, 0))->setCurrentGravity(Vec2d(0, -10));
    const f32 fps = 1.f / Singletons::m_this.getFrameTime();
    // (4, 2): the first angle 1.3 clears it; v = 4 / cos 1.3 scaled by
    // sqrt(5 / h) with h = 4 tan 1.3 - 2.
    const f32 theta = 1.3f, h = 4.f * std::tan(theta) - 2.f;
    const f32 v = 4.f / std::cos(theta) * std::sqrt(5.f / h);
    // The horizontal part carries the cosine twice, the vertical part the sine once. With v about
    // 9.49 this is roughly (0.68, 9.15) times fps.
    const Vec2d right(std::cos(theta) * std::cos(theta) * v * fps, std::sin(theta) * v * fps);
    struct Case {
        Vec2d target;
        Vec2d want;
        const char* what;
    } cases[] = {
        {Vec2d(4, 2), right, "to the right"},
        {Vec2d(-4, 2), Vec2d(-right.x, right.y), "to the left, mirrored"},
        {Vec2d(0, 5), Vec2d(0, 0), "straight up: no horizontal distance, no force"},
    };
    for (const Case& c : cases) {
        const Vec2d f = AIUtils::computeChangePageVerticalEjectForce(m_moverActor, c.target);
        EXPECT_NEAR(f.x, c.want.x, 1e-2f) << c.what;
        EXPECT_NEAR(f.y, c.want.y, 1e-2f) << c.what;
    }
    // Far more height than width: the angle stops short of a quarter turn,
    // so the throw still goes up.
    const Vec2d steep = AIUtils::computeChangePageVerticalEjectForce(m_moverActor, Vec2d(1, 20));
    EXPECT_GT(steep.y, 0.f);
    EXPECT_GT(steep.x, 0.f);
    EXPECT_TRUE(std::isfinite(steep.x) && std::isfinite(steep.y));

    // Must come after fps is computed above. The force is scaled by one over the frame time, so a
    // zero frame time has to give no force instead of a division by zero.
    Singletons::m_this.m_frameTime = 0.f; // paused
    EXPECT_EQ(AIUtils::computeChangePageVerticalEjectForce(m_moverActor, Vec2d(4, 2)), Vec2d(0, 0));
}

} // namespace aiutilstest
