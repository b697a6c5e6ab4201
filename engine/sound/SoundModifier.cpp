/*
 * Works out how much each kind of modifier changes a playing sound, from the positions, velocities
 * and inputs held in its instance. Each kind reads its settings in SerializeImpl and answers one
 * of getVolume, getPitch, getPan or getFilter, without changing the modifier itself. Three kinds
 * share the screen point that screenPosition stores in the instance, so the first to ask pays for
 * the projection. A volume or a Doppler pitch of 1 means no change, and a pan of 0 is the centre.
 */
#include "engine/sound/SoundModifier.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/sound/SoundInstance.h"

namespace ZOK {

static_assert(SoundModifier::GetClassCRCStatic() == 0x73500C15u, "class CRC of SoundModifier");
static_assert(ScreenRollOff::GetClassCRCStatic() == 0x4EDC3030u, "class CRC of ScreenRollOff");
static_assert(ScreenRollOffXY::GetClassCRCStatic() == 0x6C8F3C79u, "class CRC of ScreenRollOffXY");
static_assert(ZRollOff::GetClassCRCStatic() == 0xDA9B18F2u, "class CRC of ZRollOff");
static_assert(ControlVolume::GetClassCRCStatic() == 0xD06EA098u, "class CRC of ControlVolume");
static_assert(SpatializedPanning::GetClassCRCStatic() == 0x6922689Du, "class CRC of SpatializedPanning");
static_assert(Doppler::GetClassCRCStatic() == 0xF0C59556u, "class CRC of Doppler");
static_assert(ControlPitch::GetClassCRCStatic() == 0x9BBD8C4Eu, "class CRC of ControlPitch");
static_assert(ControlFilter::GetClassCRCStatic() == 0x70CBD0F6u, "class CRC of ControlFilter");

namespace {

f32 clamp01(f32 v) {
    // Written as a negation so that NaN, which fails the comparison, also gives 0.
    if (!(v >= 0.f))
        return 0.f;
    return v > 1.f ? 1.f : v;
}

void serializeMapping(CSerializerObject* serializer, ProceduralInputData& mapping, ESerializeFlags flags) {
    mapping.Serialize(serializer, flags);
}

} // namespace

void SoundModifier::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

f32 SoundModifier::rollOff(f32 distance, f32 start, f32 end) {
    // This test also guards the division: past it the distance exceeds start, so start equal to
    // end gives infinity, clamped to a volume of 0, and never 0 / 0. With start 0.5 and end 1.5, a
    // distance of 1 gives 1 - 0.5 = 0.5.
    if (distance <= start)
        return 1.f;
    return 1.f - clamp01((distance - start) / (end - start));
}

void SoundModifier::screenPosition(const SoundInstance* instance, f32& nx, f32& ny) {
    nx = 0.f;
    ny = 0.f;
    if (!instance)
        return;
    if (!instance->m_screenKnown) {
        instance->m_screenX = 0.f;
        instance->m_screenY = 0.f;
        const GFXAdapter* gfx = GFXAdapter::instance();
        if (gfx && gfx->getScreenWidth() != 0 && gfx->getScreenHeight() != 0) {
            Vec3d screen;
            gfx->compute3DTo2D(instance->m_position, screen);
            // Pixels become a range from -1 to 1 across the screen: at a width of 1920, x = 960
            // gives 0 and x = 1440 gives 0.5. A point off the screen goes beyond that range. With
            // no screen size the point stays at the centre.
            instance->m_screenX = 2.f * screen.x / f32(gfx->getScreenWidth()) - 1.f;
            instance->m_screenY = 2.f * screen.y / f32(gfx->getScreenHeight()) - 1.f;
        }
        // Modifiers called outside an update (tests) project every time.
        instance->m_screenKnown = instance->m_state != SoundInstance::State_Free;
    }
    nx = instance->m_screenX;
    ny = instance->m_screenY;
}

// --- the roll-offs ---------------------------------------------------------------

void ScreenRollOff::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    // No names are passed, so the order of the calls is what tells the fields apart, here and in
    // the other kinds.
    serializer->Serialize(nullptr, m_start);
    serializer->Serialize(nullptr, m_end);
}

f32 ScreenRollOff::getVolume(const SoundInstance* instance, f32) const {
    f32 nx, ny;
    screenPosition(instance, nx, ny);
    return rollOff(std::sqrt(nx * nx + ny * ny), m_start, m_end);
}

void ScreenRollOffXY::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_xStart);
    serializer->Serialize(nullptr, m_xEnd);
    serializer->Serialize(nullptr, m_yStart);
    serializer->Serialize(nullptr, m_yEnd);
    serializer->Serialize(nullptr, m_useX);
    serializer->Serialize(nullptr, m_useY);
}

f32 ScreenRollOffXY::getVolume(const SoundInstance* instance, f32) const {
    f32 nx, ny;
    screenPosition(instance, nx, ny);
    const f32 vx = m_useX ? rollOff(std::fabs(nx), m_xStart, m_xEnd) : 1.f;
    const f32 vy = m_useY ? rollOff(std::fabs(ny), m_yStart, m_yEnd) : 1.f;
    // The mean, not the product: a sound past m_xEnd but central in y still gets 0.5, and an axis
    // not in use counts as 1.
    return 0.5f * (vx + vy);
}

void ZRollOff::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_start);
    serializer->Serialize(nullptr, m_end);
}

f32 ZRollOff::getVolume(const SoundInstance* instance, f32) const {
    if (!instance)
        return 1.f;
    return rollOff(std::fabs(instance->m_position.z - instance->m_listenerPosition.z), m_start, m_end);
}

// --- the controls ----------------------------------------------------------------

void ControlVolume::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializeMapping(serializer, m_input, flags);
}

f32 ControlVolume::getVolume(const SoundInstance* instance, f32 current) const {
    // The input gives decibels, so 0 leaves the volume alone and -6 gives a factor of about 0.5.
    // ControlPitch and ControlFilter return their input's value unconverted.
    const f32 dB = instance ? m_input.getValue(current, 0.f, instance->getInputs()) : 0.f;
    return std::pow(10.f, 0.05f * dB);
}

void ControlPitch::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializeMapping(serializer, m_input, flags);
}

f32 ControlPitch::getPitch(const SoundInstance* instance, f32 current) const {
    return instance ? m_input.getValue(current, 0.f, instance->getInputs()) : 0.f;
}

void ControlFilter::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializeMapping(serializer, m_input, flags);
}

f32 ControlFilter::getFilter(const SoundInstance* instance, f32 current) const {
    return instance ? m_input.getValue(current, 0.f, instance->getInputs()) : 0.f;
}

// --- panning and Doppler ---------------------------------------------------------

void SpatializedPanning::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_inner);
    serializer->Serialize(nullptr, m_outer);
}

f32 SpatializedPanning::getPan(const SoundInstance* instance) const {
    f32 x, y;
    screenPosition(instance, x, y);
    // Testing the outer bounds first keeps the width below from being 0 when it divides: with
    // m_inner equal to m_outer, x has been dealt with by then. With 0.2 and 1, x = 0.6 gives 0.4 /
    // 0.8 = 0.5, and x = -0.6 gives -0.5.
    if (x >= m_outer)
        return 1.f;
    if (x <= -m_outer)
        return -1.f;
    if (x >= -m_inner && x <= m_inner)
        return 0.f;
    const f32 width = m_outer - m_inner;
    if (x > m_inner)
        return (x - m_inner) / width;
    return (x + m_inner) / width;
}

void Doppler::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_factor);
}

f32 Doppler::getPitch(const SoundInstance* instance, f32) const {
    if (!instance)
        return 1.f;
    Vec3d u(instance->m_position.x - instance->m_listenerPosition.x,
            instance->m_position.y - instance->m_listenerPosition.y,
            instance->m_position.z - instance->m_listenerPosition.z);
    const f32 length = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
    // A source at the listener has no direction to project on, and dividing by its length would
    // give NaN. The negated test also catches a NaN length.
    if (!(length > 0.f))
        return 1.f;
    u = Vec3d(u.x / length, u.y / length, u.z / length);
    const f32 rx = instance->m_sourceVelocity.x - instance->m_listenerVelocity.x;
    const f32 ry = instance->m_sourceVelocity.y - instance->m_listenerVelocity.y;
    const f32 rz = instance->m_sourceVelocity.z - instance->m_listenerVelocity.z;
    // The projection on u is the speed at which source and listener move apart. Receding at a
    // tenth of SpeedOfSound with a factor of 1 gives 0.9, and approaching at that speed gives 1.1.
    return 1.f - (rx * u.x + ry * u.y + rz * u.z) * m_factor / SpeedOfSound;
}

} // namespace ZOK
