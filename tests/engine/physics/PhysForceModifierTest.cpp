/*
 * Checks which points a force zone covers, the force it gives there, how that force is limited by
 * speed, and the binary record the zone is stored in. Most tests build a modifier with zoneCircle
 * or zoneBox and pass a table of points to checkZoneRows, which wraps the modifier in an instance
 * and calls checkForce. The outline of a polyline zone, its direction and its range belong to the
 * instance and are set there by hand. The record tests compare whole byte strings, so the order
 * and the width of the stored values are checked as well.
 */
#include "engine/physics/PhysForceModifier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "../../support/Bytes.h"
#include "core/math/MathConstants.h"

namespace forcezonetest {

using namespace ZOK;
using testsupport::Bytes;

// memcpy takes the exact bits of the float without breaking the aliasing rules; they are then
// stored big-endian like the integers of the record.
void zonePutF32(Bytes& out, f32 v) {
    u32 bits;
    std::memcpy(&bits, &v, 4);
    testsupport::putBE32(out, bits);
}

// The instance is given the modifier's address, so the modifier has to stay alive while the
// instance is in use. Falloff and scale are set on the instance itself, and leaving out the
// falloff would test a zone without the modifier's fade.
PhysForceModifier_Instance zoneInstance(const PhysForceModifier& modifier, const Vec2d& scale = Vec2d(1.f, 1.f)) {
    PhysForceModifier_Instance i;
    i.setModifier(&modifier);
    i.setFalloff(modifier.m_falloff);
    i.setScale(scale);
    return i;
}

// One point tested against one zone: inside or not, and the force there.
struct ZoneRow {
    const char* what;
    Vec2d pos;
    bool inside;
    // Compared for points inside; rows for points outside leave it at zero and it is not read.
    Vec2d force;
};

// The zone's owner sits at the origin, so row positions are relative to it. The count has to match
// the array, since a pointer carries no length.
void checkZoneRows(const PhysForceModifier& modifier, const ZoneRow* rows, u32 count, f32 ownerAngle = 0.f,
                   const Vec2d& speed = Vec2d(), const Vec2d& scale = Vec2d(1.f, 1.f)) {
    const PhysForceModifier_Instance zone = zoneInstance(modifier, scale);
    for (u32 i = 0; i < count; ++i) {
        const ZoneRow& row = rows[i];
        // 99 is a value no row expects, so an output left untouched can be told from one set to
        // zero.
        Vec2d force(99.f, 99.f), mult(99.f, 99.f);
        const bool inside = zone.checkForce(Vec2d(), ownerAngle, row.pos, speed, force, mult);
        EXPECT_EQ(inside, row.inside) << row.what;
        if (!row.inside) {
            // Nothing is written for a point outside.
            EXPECT_EQ(force, Vec2d(99.f, 99.f)) << row.what;
            EXPECT_EQ(mult, Vec2d(99.f, 99.f)) << row.what;
            continue;
        }
        EXPECT_FALSE(std::isnan(force.x) || std::isnan(force.y)) << row.what;
        EXPECT_NEAR(force.x, row.force.x, 1e-4f) << row.what;
        EXPECT_NEAR(force.y, row.force.y, 1e-4f) << row.what;
        // The multiplier is passed on exactly as the modifier holds it, whatever the falloff does
        // to the force.
        EXPECT_EQ(mult, modifier.m_speedMultiplier) << row.what;
    }
}

// The start and end angles keep their defaults, which the rows below treat as a full circle; a
// sector is made by changing them afterwards.
PhysForceModifier zoneCircle(f32 radius, const Vec2d& force, f32 falloff, i32 radial) {
    PhysForceModifier m;
    m.m_shapeType = PhysForceModifier::ShapeType_Circle;
    m.m_circleData.m_radius = radius;
    m.m_force = force;
    m.m_falloff = falloff;
    m.m_radial = radial;
    return m;
}

// Width and height are full sides around the centre, so a width of 10 reaches from -5 to 5.
PhysForceModifier zoneBox(f32 width, f32 height, const Vec2d& force, f32 falloff, i32 radial) {
    PhysForceModifier m;
    m.m_shapeType = PhysForceModifier::ShapeType_Box;
    m.m_boxData.m_width = width;
    m.m_boxData.m_height = height;
    m.m_force = force;
    m.m_falloff = falloff;
    m.m_radial = radial;
    return m;
}

TEST(PhysForceModifier, DefaultsOfTheRecordAndTheInstance) {
    const PhysForceModifier m;
    EXPECT_EQ(m.m_shapeType, PhysForceModifier::ShapeType_Box);
    EXPECT_EQ(m.m_boxData.m_width, 1.f);
    EXPECT_EQ(m.m_circleData.m_radius, 1.f);
    EXPECT_FALSE(m.m_polylineData.m_polylineName.isValid());
    EXPECT_EQ(m.m_speedMultiplier, Vec2d(1.f, 1.f));
    const PhysForceModifier_Instance i;
    EXPECT_EQ(i.getModifier(), nullptr);
    EXPECT_EQ(i.getDirection(), Vec2d(1.f, 0.f));
    EXPECT_EQ(i.getScale(), Vec2d(1.f, 1.f));
    EXPECT_FALSE(i.getOutline().isValid());
    Vec2d f, s;
    // The outputs are passed in as usual, and without a modifier the answer is simply outside.
    EXPECT_FALSE(i.checkForce(Vec2d(), 0.f, Vec2d(), Vec2d(), f, s)); // no modifier
}

TEST(PhysForceModifier, CircleZones) {
    // Border of a radius-2 zone, and the scale's x doubling it.
    const PhysForceModifier plain = zoneCircle(2.f, Vec2d(1.f, 0.f), 0.f, 0);
    const ZoneRow border[] = {
        {"exactly at the radius", Vec2d(2.f, 0.f), true, Vec2d(1.f, 0.f)},
        {"just past it", Vec2d(2.0001f, 0.f), false, Vec2d()},
        {"centre", Vec2d(), true, Vec2d(1.f, 0.f)},
    };
    checkZoneRows(plain, border, 3);
    const ZoneRow scaled[] = {{"radius 4 with scale x 2", Vec2d(0.f, 3.9f), true, Vec2d(1.f, 0.f)},
                              {"outside 4", Vec2d(0.f, 4.1f), false, Vec2d()}};
    // Only the scale's x acts on a circle: the radius is 2 * 2 = 4 even along y, where the 0.5
    // would have made it 1.
    checkZoneRows(plain, scaled, 2, 0.f, Vec2d(), Vec2d(2.f, 0.5f));

    // Sector from 0 to pi/2; the centre's direction is (0, 0): a = -pi/2.
    PhysForceModifier sector = plain;
    sector.m_circleData.m_endAngle = Angle(MTH_PI * 0.5f);
    // A point counts by its angle: (1, 1) lies at pi/4 and is in, (1, -1) at -pi/4 and (-1, 1) at
    // 3 pi/4 are out.
    const ZoneRow sectorRows[] = {
        {"up-right", Vec2d(1.f, 1.f), true, Vec2d(1.f, 0.f)},
        {"down-right", Vec2d(1.f, -1.f), false, Vec2d()},
        {"centre", Vec2d(), false, Vec2d()},
        {"up-left", Vec2d(-1.f, 1.f), false, Vec2d()},
    };
    checkZoneRows(sector, sectorRows, 4);
    // The owner turned by pi/2 turns the sector (and the force) with it.
    const ZoneRow turned[] = {
        {"up-left now inside", Vec2d(-1.f, 1.f), true, Vec2d(0.f, 1.f)},
        {"up-right now outside", Vec2d(1.f, 1.f), false, Vec2d()},
    };
    checkZoneRows(sector, turned, 2, MTH_PI * 0.5f);

    // Radial, radius 10, force length 4, falloff 0.2 (the fade is 8 to 10).
    const PhysForceModifier radial = zoneCircle(10.f, Vec2d(0.f, 4.f), 0.2f, 1);
    // Only the length of the force counts, its direction being toward the centre. At distance 9
    // half of the fade from 8 to 10 is left, so 4 becomes 2; the border itself is still inside,
    // with no force.
    const ZoneRow radialRows[] = {
        {"distance 5", Vec2d(5.f, 0.f), true, Vec2d(-4.f, 0.f)},
        {"distance 9", Vec2d(0.f, 9.f), true, Vec2d(0.f, -2.f)},
        {"distance 10", Vec2d(10.f, 0.f), true, Vec2d(0.f, 0.f)},
    };
    checkZoneRows(radial, radialRows, 3);
    // Inverted: away from the centre.
    PhysForceModifier away = radial;
    away.m_invert = 1;
    const ZoneRow awayRows[] = {{"distance 5 inverted", Vec2d(5.f, 0.f), true, Vec2d(4.f, 0.f)}};
    checkZoneRows(away, awayRows, 1);

    // Directional, radius 10, force (3, 0), falloff 0.5.
    const PhysForceModifier directional = zoneCircle(10.f, Vec2d(3.f, 0.f), 0.5f, 0);
    // The fade of a directional circle is on the upstream side, growing from 0 at x = -10 to full
    // at the centre: at x = -5 it gives 3 * 5 / 10 = 1.5. Downstream the force stays full.
    const ZoneRow dirRows[] = {
        {"upstream edge", Vec2d(-10.f, 0.f), true, Vec2d(0.f, 0.f)},
        {"half way in the fade", Vec2d(-5.f, 0.f), true, Vec2d(1.5f, 0.f)},
        {"centre", Vec2d(0.f, 0.f), true, Vec2d(3.f, 0.f)},
        {"downstream", Vec2d(5.f, 0.f), true, Vec2d(3.f, 0.f)},
    };
    checkZoneRows(directional, dirRows, 4);

    // A radial zone of radius 0 with a falloff gives a zero force, not NaN.
    const PhysForceModifier point = zoneCircle(0.f, Vec2d(0.f, 4.f), 0.5f, 1);
    // At the centre there is no direction to pull in, and the radius leaves no length to fade
    // over.
    const ZoneRow pointRows[] = {{"radius 0", Vec2d(), true, Vec2d()}};
    checkZoneRows(point, pointRows, 1);

    // A directional fade band of no width: radius 0, or a radius and a
    // falloff whose product underflows to 0. A point a rounding upstream of
    // the centre (its distance underflows to 0 too) is at the fade's start:
    // no force, and no NaN from a division by the band.
    const PhysForceModifier noBand = zoneCircle(0.f, Vec2d(3.f, 0.f), 0.5f, 0);
    const ZoneRow noBandRows[] = {{"radius 0, just upstream", Vec2d(-1e-30f, 0.f), true, Vec2d()}};
    checkZoneRows(noBand, noBandRows, 1);
    // 1e-30 * 1e-20 is 1e-50, below the smallest float, so the band becomes exactly 0 although
    // neither factor is. The first row's point is two radii out and still counts as inside at this
    // scale.
    const PhysForceModifier underflow = zoneCircle(1e-30f, Vec2d(3.f, 0.f), 1e-20f, 0);
    const ZoneRow underflowRows[] = {{"band underflowing, just upstream", Vec2d(-2e-30f, 0.f), true, Vec2d()},
                                     {"band underflowing, centre", Vec2d(), true, Vec2d(3.f, 0.f)}};
    checkZoneRows(underflow, underflowRows, 2);
}

TEST(PhysForceModifier, BoxZones) {
    // Directional, 10 wide, falloff 0.3: full from -5 to -2, fading to 0 at 5.
    const PhysForceModifier fade = zoneBox(10.f, 2.f, Vec2d(2.f, 0.f), 0.3f, 0);
    // The full part is 0.3 * 10 = 3 long, leaving 7 for the fade. At x = 1.5 there are 3.5 of
    // these left, hence half of the force 2. The point (0, 1.1) is within the bounding circle,
    // whose radius is about 5.1, and is refused by the half height of 1.
    const ZoneRow fadeRows[] = {
        {"-x side", Vec2d(-5.f, 0.f), true, Vec2d(2.f, 0.f)},
        {"end of the full part", Vec2d(-2.f, 0.f), true, Vec2d(2.f, 0.f)},
        {"half", Vec2d(1.5f, 0.f), true, Vec2d(1.f, 0.f)},
        {"+x side", Vec2d(5.f, 0.f), true, Vec2d(0.f, 0.f)},
        {"above", Vec2d(0.f, 1.1f), false, Vec2d()},
        {"past the bounding circle", Vec2d(6.f, 0.f), false, Vec2d()},
    };
    checkZoneRows(fade, fadeRows, 6);
    // The fade of no length: falloff 1 or width 0 give the fade's end at
    // the +x border instead of dividing by zero.
    const PhysForceModifier full = zoneBox(10.f, 2.f, Vec2d(2.f, 0.f), 1.f, 0);
    // The full part now reaches the +x border, so x = 4 has the whole force and the border itself
    // none.
    const ZoneRow fullRows[] = {{"falloff 1, +x border", Vec2d(5.f, 0.f), true, Vec2d()},
                                {"falloff 1, inside", Vec2d(4.f, 0.f), true, Vec2d(2.f, 0.f)}};
    checkZoneRows(full, fullRows, 2);
    const PhysForceModifier thin = zoneBox(0.f, 2.f, Vec2d(2.f, 0.f), 0.5f, 0);
    // With no width x = 0 is both borders at once, and the end of the fade wins: inside, but
    // without force.
    const ZoneRow thinRows[] = {{"width 0", Vec2d(0.f, 0.5f), true, Vec2d()}};
    checkZoneRows(thin, thinRows, 1);

    // Rotated by pi/2: a 10 x 2 box stands upright.
    PhysForceModifier upright = zoneBox(10.f, 2.f, Vec2d(1.f, 0.f), 0.f, 0);
    // The zone's own angle turns the box and its force together, so (1, 0) pushes along +y.
    upright.m_angle = Angle(MTH_PI * 0.5f);
    // Turned back into the box, (0, 4) is (4, 0) and fits the half sides 5 and 1, whereas (4, 0)
    // becomes (0, -4) and does not.
    const ZoneRow uprightRows[] = {
        {"(0, 4) in the turned box", Vec2d(0.f, 4.f), true, Vec2d(0.f, 1.f)},
        {"(4, 0) out of it", Vec2d(4.f, 0.f), false, Vec2d()},
    };
    checkZoneRows(upright, uprightRows, 2);
    // The same through the owner's angle, and with an offset turned by it.
    PhysForceModifier offset = zoneBox(10.f, 2.f, Vec2d(1.f, 0.f), 0.f, 0);
    // The offset is in the owner's frame: with the owner turned by pi/2, (10, 0) puts the centre
    // at (0, 10).
    offset.m_offset = Vec2d(10.f, 0.f);
    const ZoneRow offsetRows[] = {
        {"centre turned to (0, 10)", Vec2d(0.f, 10.f), true, Vec2d(0.f, 1.f)},
        {"unturned centre", Vec2d(10.f, 0.f), false, Vec2d()},
    };
    checkZoneRows(offset, offsetRows, 2, MTH_PI * 0.5f);

    // Radial with falloff 0.5: inner box 2.5, fading to the border at 5.
    const PhysForceModifier radial = zoneBox(10.f, 10.f, Vec2d(0.f, 4.f), 0.5f, 1);
    // Inside the inner box the pull has its full length 4, along the diagonal at (1, 1). At x =
    // 3.75 the way left to the border is 1.25 of 2.5, so half remains.
    const ZoneRow radialRows[] = {
        {"inner box", Vec2d(1.f, 1.f), true, Vec2d(-4.f, -4.f) * (1.f / std::sqrt(2.f))},
        {"inner border", Vec2d(2.5f, 0.f), true, Vec2d(-4.f, 0.f)},
        {"half way out", Vec2d(3.75f, 0.f), true, Vec2d(-2.f, 0.f)},
        {"outer border", Vec2d(0.f, -5.f), true, Vec2d(0.f, 0.f)},
    };
    checkZoneRows(radial, radialRows, 4);
    PhysForceModifier inverted = radial;
    // Inverting flips the direction and leaves the fade as it was, giving +2 where the plain zone
    // gives -2.
    inverted.m_invert = 1;
    const ZoneRow invertedRows[] = {{"half way out, inverted", Vec2d(3.75f, 0.f), true, Vec2d(2.f, 0.f)}};
    checkZoneRows(inverted, invertedRows, 1);
}

TEST(PhysForceModifier, BoxCentringDependsOnTheSidewaysSpeed) {
    // 10 x 4 box, force (1, 0), pull 2 that vanishes at a sideways speed 4.
    PhysForceModifier m = zoneBox(10.f, 4.f, Vec2d(1.f, 0.f), 0.f, 0);
    m.m_centeringForce = 2.f;
    m.m_centeringSpeed = 4.f;
    struct Row {
        Vec2d pos, speed, force;
    };
    // The pull is 2 * t * k toward the centre line, with t the distance over the half height 2. At
    // y = 1, t is 0.5 and the pull 1; moving toward the line at 2 of the limit 4 halves it, and at
    // 4 nothing is left. The force along x is untouched throughout.
    const Row rows[] = {
        {Vec2d(0.f, 1.f), Vec2d(), Vec2d(1.f, -1.f)},           // t 0.5, k 1
        {Vec2d(0.f, 1.f), Vec2d(0.f, -2.f), Vec2d(1.f, -0.5f)}, // toward the line: k = s / limit
        {Vec2d(0.f, 1.f), Vec2d(0.f, -4.f), Vec2d(1.f, 0.f)},   // at the limit: none
        {Vec2d(0.f, 1.f), Vec2d(0.f, 3.f), Vec2d(1.f, -1.f)},   // moving away: full
        {Vec2d(0.f, -2.f), Vec2d(), Vec2d(1.f, 2.f)},           // t 1 below the line
        {Vec2d(0.f, 0.f), Vec2d(0.f, 9.f), Vec2d(1.f, 0.f)},    // on the line: no pull
    };
    const PhysForceModifier_Instance zone = zoneInstance(m);
    for (const Row& row : rows) {
        Vec2d force, mult;
        // Stops the test if the point is outside, because the outputs are then not written and
        // comparing them would mean nothing.
        ASSERT_TRUE(zone.checkForce(Vec2d(), 0.f, row.pos, row.speed, force, mult));
        EXPECT_NEAR(force.x, row.force.x, 1e-5f) << row.pos.y << " " << row.speed.y;
        EXPECT_NEAR(force.y, row.force.y, 1e-5f) << row.pos.y << " " << row.speed.y;
    }
    // A zero speed limit: any sideways speed toward the line cancels it.
    m.m_centeringSpeed = 0.f;
    const PhysForceModifier_Instance noLimit = zoneInstance(m);
    Vec2d force, mult;
    ASSERT_TRUE(noLimit.checkForce(Vec2d(), 0.f, Vec2d(0.f, 1.f), Vec2d(0.f, -1.f), force, mult));
    // The pull is dropped entirely instead of dividing the sideways speed by the limit 0.
    EXPECT_EQ(force, Vec2d(1.f, 0.f));
}

TEST(PhysForceModifier, PolylineZonesAndUnknownShapes) {
    PhysForceModifier m;
    m.m_shapeType = PhysForceModifier::ShapeType_Polyline;
    m.m_force = Vec2d(0.f, 3.f); // only its length counts
    m.m_falloff = 0.5f;
    PhysForceModifier_Instance zone = zoneInstance(m);
    Vec2d force, mult;
    // No outline: never applies.
    EXPECT_FALSE(zone.checkForce(Vec2d(), 0.f, Vec2d(), Vec2d(), force, mult));

    const Vec2d square[] = {Vec2d(-1.f, -1.f), Vec2d(-1.f, 1.f), Vec2d(1.f, 1.f), Vec2d(1.f, -1.f)};
    zone.getOutline().setPoints(square, 4);
    // Edges are built from the points, so this has to follow setPoints.
    zone.getOutline().buildEdges();
    // Set by hand next to the outline, and it must enclose it for points inside the outline to be
    // found.
    zone.setOutlineAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 1.f)));
    zone.setDirection(Vec2d(1.f, 0.f));
    // Positions along the direction are mapped from this range to u in 0 to 1, here u = (x + 1) /
    // 2.
    zone.setRange(-1.f, 1.f);
    // With falloff 0.5 the force is full up to u = 0.5 and fades to the end: at x = 0.5, u is 0.75
    // and (1 - 0.75) / 0.5 leaves half of 3. The y of a point decides only whether it is inside.
    const ZoneRow rows[] = {
        {"middle: u 0.5", Vec2d(0.f, 0.f), true, Vec2d(3.f, 0.f)},
        {"u 0.75", Vec2d(0.5f, 0.f), true, Vec2d(1.5f, 0.f)},
        {"upstream", Vec2d(-0.5f, 0.5f), true, Vec2d(3.f, 0.f)},
        {"outside the outline", Vec2d(1.5f, 0.f), false, Vec2d()},
    };
    for (const ZoneRow& row : rows) {
        Vec2d f(99.f, 99.f), s(99.f, 99.f);
        EXPECT_EQ(zone.checkForce(Vec2d(), 0.f, row.pos, Vec2d(), f, s), row.inside) << row.what;
        if (row.inside) {
            EXPECT_NEAR(f.x, row.force.x, 1e-5f) << row.what;
            EXPECT_NEAR(f.y, row.force.y, 1e-5f) << row.what;
        }
    }
    // A copy keeps the outline.
    PhysForceModifier_Instance copy;
    // Assignment and copy construction are separate paths, and both have to carry the outline over
    // to the new instance.
    copy = zone;
    EXPECT_TRUE(copy.checkForce(Vec2d(), 0.f, Vec2d(), Vec2d(), force, mult));
    const PhysForceModifier_Instance constructed(zone);
    EXPECT_EQ(constructed.getOutline().getVertexCount(), 4u);

    // Shape 3: outside everywhere.
    PhysForceModifier three = zoneCircle(100.f, Vec2d(1.f, 0.f), 0.f, 0);
    // A value beyond the named shapes; even the centre of a radius of 100 must be refused.
    three.m_shapeType = PhysForceModifier::ShapeType(3);
    EXPECT_FALSE(zoneInstance(three).checkForce(Vec2d(), 0.f, Vec2d(), Vec2d(), force, mult));
}

TEST(PhysForceModifier, SpeedLimitation) {
    struct Row {
        const char* what;
        f32 multiplier, limit, boost;
        Vec2d speed, force;
    };
    const Vec2d wind(2.f, 0.f);
    // With the wind, the force 2 is scaled by 1 - speed / limit: 2 * (1 - 5 / 10) = 1, and zero
    // from the limit on. Against it, the force grows by the boost to 2 * 1.5 = 3, no matter how
    // fast. Only the speed along the force counts, and multipliers 0, 1 and 2 give the same
    // result.
    const Row rows[] = {
        // The mended divisions first: a zero limit, a zero multiplier.
        {"limit 0, with the wind", 1.f, 0.f, 0.5f, Vec2d(3.f, 0.f), Vec2d()},
        {"limit 0, still", 1.f, 0.f, 0.5f, Vec2d(), Vec2d()},
        {"limit 0, against", 1.f, 0.f, 0.5f, Vec2d(-3.f, 0.f), Vec2d(3.f, 0.f)},
        {"multiplier 0 as any positive one", 0.f, 10.f, 0.5f, Vec2d(5.f, 0.f), Vec2d(1.f, 0.f)},
        {"multiplier 2", 2.f, 10.f, 0.5f, Vec2d(5.f, 0.f), Vec2d(1.f, 0.f)},
        {"faster than the limit", 1.f, 10.f, 0.5f, Vec2d(12.f, 0.f), Vec2d()},
        {"at the limit", 1.f, 10.f, 0.5f, Vec2d(10.f, 0.f), Vec2d()},
        {"half the limit", 1.f, 10.f, 0.5f, Vec2d(5.f, 0.f), Vec2d(1.f, 0.f)},
        {"still", 1.f, 10.f, 0.5f, Vec2d(), Vec2d(2.f, 0.f)},
        {"against at -5", 1.f, 10.f, 0.5f, Vec2d(-5.f, 0.f), Vec2d(3.f, 0.f)},
        {"against at -1", 1.f, 10.f, 0.5f, Vec2d(-1.f, 0.f), Vec2d(3.f, 0.f)},
        {"sideways speed counts nothing", 1.f, 10.f, 0.5f, Vec2d(0.f, 7.f), Vec2d(2.f, 0.f)},
    };
    for (const Row& row : rows) {
        // The function changes the force in place, so each row starts from a fresh copy of the
        // wind.
        Vec2d force = wind;
        PhysForceModifier::applySpeedLimitation(row.multiplier, row.limit, row.boost, row.speed, force);
        EXPECT_FALSE(std::isnan(force.x) || std::isnan(force.y)) << row.what;
        EXPECT_NEAR(force.x, row.force.x, 1e-5f) << row.what;
        EXPECT_NEAR(force.y, row.force.y, 1e-5f) << row.what;
    }
    Vec2d none;
    // A zero force has no direction to measure the speed along; it must stay zero and not become
    // NaN.
    PhysForceModifier::applySpeedLimitation(1.f, 10.f, 0.5f, Vec2d(1.f, 0.f), none);
    EXPECT_EQ(none, Vec2d());
}

// --- the record --------------------------------------------------------------

Bytes zoneRecordHead(u32 shape) {
    Bytes b;
    for (f32 f : {1.f, 2.f, 3.f, 4.f, 0.5f, 6.f, 7.f, 8.f, 0.25f, 1.5f, 2.5f})
        zonePutF32(b, f);
    testsupport::putBE32(b, 1); // radial
    testsupport::putBE32(b, 0); // invert
    testsupport::putBE32(b, shape);
    return b;
}

TEST(PhysForceModifier, RecordFromHandWrittenBytes) {
    Bytes bytes = zoneRecordHead(0);
    // The circle's own part: radius, start angle and end angle, 12 bytes on top of the 56.
    for (f32 f : {5.f, 0.f, 1.f})
        zonePutF32(bytes, f);
    PhysForceModifier m;
    const auto r = testsupport::readRecord(m, bytes);
    ASSERT_FALSE(r.failed);
    // Nothing left over means the reader took exactly the bytes that belong to this shape.
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(m.m_force, Vec2d(1.f, 2.f));
    EXPECT_EQ(m.m_offset, Vec2d(3.f, 4.f));
    EXPECT_EQ(m.m_angle.ToRadians(), 0.5f);
    EXPECT_EQ(m.m_centeringForce, 6.f);
    EXPECT_EQ(m.m_centeringSpeed, 7.f);
    EXPECT_EQ(m.m_spareFloat, 8.f);
    EXPECT_EQ(m.m_falloff, 0.25f);
    EXPECT_EQ(m.m_speedMultiplier, Vec2d(1.5f, 2.5f));
    EXPECT_EQ(m.m_radial, 1);
    EXPECT_EQ(m.m_invert, 0);
    EXPECT_EQ(m.m_shapeType, PhysForceModifier::ShapeType_Circle);
    EXPECT_EQ(m.m_circleData.m_radius, 5.f);
    EXPECT_EQ(m.m_circleData.m_endAngle.ToRadians(), 1.f);
    // Writing the record back must reproduce the input byte for byte, including the spare float.
    EXPECT_EQ(testsupport::writeRecord(m), bytes);
    EXPECT_EQ(bytes.size(), 68u);

    // Shape 3: the record ends after the shape value.
    Bytes three = zoneRecordHead(3);
    PhysForceModifier m3;
    const auto r3 = testsupport::readRecord(m3, three);
    EXPECT_FALSE(r3.failed);
    EXPECT_EQ(r3.left, 0u);
    EXPECT_EQ(testsupport::writeRecord(m3).size(), 56u);
    Vec2d f, s;
    EXPECT_FALSE(zoneInstance(m3).checkForce(Vec2d(), 0.f, Vec2d(), Vec2d(), f, s));

    // Cut short: the stream fails.
    Bytes cut = zoneRecordHead(1);
    // Head and one float make 60 bytes, while a box needs a width and a height, 64 in all.
    zonePutF32(cut, 2.f);
    PhysForceModifier mc;
    EXPECT_TRUE(testsupport::readRecord(mc, cut).failed);
}

TEST(PhysForceModifier, RecordRoundTripsPerShape) {
    PhysForceModifier box = zoneBox(3.f, 4.f, Vec2d(1.f, -1.f), 0.5f, 0);
    box.m_centeringForce = 2.f;
    PhysForceModifier circle = zoneCircle(2.f, Vec2d(0.f, 1.f), 0.f, 1);
    circle.m_circleData.m_startAngle = Angle(-1.f);
    PhysForceModifier polyline;
    polyline.m_shapeType = PhysForceModifier::ShapeType_Polyline;
    polyline.m_polylineData.m_polylineName = StringID(0x12345678u);
    struct Row {
        PhysForceModifier* m;
        size_t size;
    };
    // After the 56 shared bytes come two floats for the box, three for the circle and one 32-bit
    // name for the polyline.
    const Row rows[] = {{&box, 64u}, {&circle, 68u}, {&polyline, 60u}};
    for (const Row& row : rows) {
        const Bytes bytes = testsupport::writeRecord(*row.m);
        EXPECT_EQ(bytes.size(), row.size);
        // Thirteen four-byte values precede the shape, which puts it at offset 52.
        EXPECT_EQ(testsupport::be32At(bytes, 52), u32(row.m->m_shapeType));
        // Starts as a default box, so the circle and polyline rows also prove that the shape is
        // taken from the bytes.
        PhysForceModifier back;
        ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
        // Comparing the rewritten bytes covers each stored field at once, without a list of
        // members to keep up to date.
        EXPECT_EQ(testsupport::writeRecord(back), bytes);
    }
}

} // namespace forcezonetest
