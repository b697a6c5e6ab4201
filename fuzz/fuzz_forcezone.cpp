// Fuzzes the force-zone records that gravity and wind templates hold: the
// fields in order, the shape value, then the block of that shape (none for
// any other value).
//
// A record that reads must round-trip (written, read back taking every
// byte, written again to the same bytes), and its zone must answer a few
// points without a NaN force, whatever its sizes, falloff or centring.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/physics/PhysForceModifier.h"
#include "fuzz/FuzzSupport.h"

using namespace ZOK;

namespace {

std::vector<u8> writeZone(PhysForceModifier& zone) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    zone.Serialize(&s, ESerializeFlag_DataWrite);
    zokfuzz::check(!s.hasFailed(), "a zone writes");
    return zokfuzz::bytesOf(archive);
}

bool readZone(PhysForceModifier& zone, const u8* data, size_t size, bool whole) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    zone.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed() && (!whole || archive.getBytesLeft() == 0);
}

bool finite(f32 v) { return std::isfinite(v); }

// Sizes and forces of ordinary magnitude: huge or non-finite data may give
// huge or non-finite forces, which is the data's own doing.
bool ordinary(const PhysForceModifier& z) {
    const f32 values[] = {z.m_force.x,
                          z.m_force.y,
                          z.m_offset.x,
                          z.m_offset.y,
                          z.m_angle.ToRadians(),
                          z.m_falloff,
                          z.m_centeringForce,
                          z.m_centeringSpeed,
                          z.m_boxData.m_width,
                          z.m_boxData.m_height,
                          z.m_circleData.m_radius,
                          z.m_circleData.m_startAngle.ToRadians(),
                          z.m_circleData.m_endAngle.ToRadians()};
    for (f32 v : values)
        if (!finite(v) || std::fabs(v) > 1e6f)
            return false;
    return true;
}

void probeZone(const PhysForceModifier& zone) {
    PhysForceModifier_Instance instance;
    instance.setModifier(&zone);
    instance.setFalloff(zone.m_falloff);
    const bool sane = ordinary(zone);
    const Vec2d points[] = {Vec2d(), Vec2d(0.5f, 0.f), Vec2d(-1.f, 1.f), Vec2d(3.f, -2.f), zone.m_offset};
    for (const Vec2d& p : points) {
        Vec2d force, mult;
        if (instance.checkForce(Vec2d(), 0.25f, p, Vec2d(1.f, -1.f), force, mult) && sane)
            zokfuzz::check(!std::isnan(force.x) && !std::isnan(force.y), "a zone gives no NaN force");
    }
    Vec2d wind(1.f, 2.f);
    PhysForceModifier::applySpeedLimitation(zone.m_speedMultiplier.x, zone.m_centeringSpeed, zone.m_falloff,
                                            Vec2d(-1.f, 0.5f), wind);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PhysForceModifier zone;
    if (!readZone(zone, data, size, false))
        return 0;
    probeZone(zone);
    const std::vector<u8> first = writeZone(zone);
    PhysForceModifier back;
    zokfuzz::check(readZone(back, first.data(), first.size(), true), "a written zone reads back whole");
    zokfuzz::checkSame(first, writeZone(back), "a zone round-trips");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, PhysForceModifier zone) {
        const std::vector<u8> bytes = writeZone(zone);
        PhysForceModifier back;
        if (!readZone(back, bytes.data(), bytes.size(), true) || writeZone(back) != bytes) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    PhysForceModifier box;
    box.m_boxData.m_width = 10.f;
    box.m_boxData.m_height = 2.f;
    box.m_force = Vec2d(3.f, 0.f);
    box.m_falloff = 0.3f;
    box.m_centeringForce = 2.f;
    box.m_centeringSpeed = 4.f;
    put("box", box);
    // A geyser's nested zone: the polyline kind whose outline the column
    // lays, its force up the column and its fade.
    PhysForceModifier column;
    column.m_shapeType = PhysForceModifier::ShapeType_Polyline;
    column.m_polylineData.m_polylineName = StringID("geyser_column");
    column.m_force = Vec2d(0.f, 25.f);
    column.m_falloff = 0.5f;
    column.m_speedMultiplier = Vec2d(1.f, 0.5f);
    put("geyser_column", column);
    PhysForceModifier circle;
    circle.m_shapeType = PhysForceModifier::ShapeType_Circle;
    circle.m_circleData.m_radius = 10.f;
    circle.m_circleData.m_endAngle = Angle(MTH_PI * 0.5f);
    circle.m_force = Vec2d(0.f, 4.f);
    circle.m_falloff = 0.2f;
    circle.m_radial = 1;
    put("circle_sector", circle);
    PhysForceModifier polyline;
    polyline.m_shapeType = PhysForceModifier::ShapeType_Polyline;
    polyline.m_polylineData.m_polylineName = StringID(0x12345678u);
    polyline.m_invert = 1;
    put("polyline", polyline);
    PhysForceModifier other;
    other.m_shapeType = PhysForceModifier::ShapeType(3);
    put("shape_3", other);
    return failures;
}
