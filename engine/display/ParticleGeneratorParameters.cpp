/*
 * Reads and writes the generator and phase records field by field, runs the phase logic of single
 * particles and mirrors the generator's fields. A new particle goes through initFromPhase and an
 * ageing one through initToNextPhase. Both first call startPhase for the flags, animation range
 * and duration, then getDstBlend for the values to blend toward, so the end values of one phase
 * become the start of the next. The phase functions draw from one shared sequence, so adding,
 * dropping or reordering a draw changes the particles that follow.
 */
#include "engine/display/ParticleGeneratorParameters.h"

#include "core/serialize/SerializerObject.h"
#include "engine/display/ParticleRandom.h"
#include "engine/display/ZOK_Particle.h"

namespace ZOK {

namespace {

// The declared values of the enumerations (names recorded only when the
// serializer describes enumerations).
const CSerializerObject::EnumValue UVModeValues[] = {{0, "none"},         {1, "flipU"},         {2, "flipV"},
                                                     {3, "flipUV"},       {4, "flipULeftward"}, {5, "flipVDownward"},
                                                     {6, "flipUVBySpeed"}};
const CSerializerObject::EnumValue BlendValues[] = {{0, "blend0"},   {1, "blend1"},   {2, "blend2"},   {3, "blend3"},
                                                    {4, "blend4"},   {5, "blend5"},   {6, "blend6"},   {7, "blend7"},
                                                    {8, "blend8"},   {9, "blend9"},   {10, "blend10"}, {11, "blend11"},
                                                    {12, "blend12"}, {13, "blend13"}, {14, "blend14"}, {15, "blend15"},
                                                    {16, "blend16"}, {17, "blend17"}, {21, "blend21"}};
// The header's enum goes on to 3 and 4, which initNewParticleComplex handles as well; this table
// names the first three values only.
const CSerializerObject::EnumValue EmitShapeValues[] = {{0, "direction"}, {1, "box"}, {2, "arc"}};
const CSerializerObject::EnumValue UpdateModeValues[] = {{0, "follow"}, {1, "complex"}};

// N is deduced from the array, so the count given to SerializeEnum follows the table when an entry
// is added.
template <u32 N>
constexpr u32 countOf(const CSerializerObject::EnumValue (&)[N]) {
    return N;
}

// A NaN (a template's colour may hold one) counts as 0.
f32 clamp01(f32 v) { return !(v > 0.f) ? 0.f : (v > 1.f ? 1.f : v); }

// The clamp must come first: it keeps the product within 0 to 255, where the conversion to u8 is
// defined. For example 0.5 gives 127.5, stored as 127.
u8 toByte(f32 v) { return u8(clamp01(v) * 255.f); }

Color lerpColor(const Color& a, const Color& b, f32 t) {
    return Color(a.m_r + (b.m_r - a.m_r) * t, a.m_g + (b.m_g - a.m_g) * t, a.m_b + (b.m_b - a.m_b) * t,
                 a.m_a + (b.m_a - a.m_a) * t);
}

// Takes one draw even when lo equals hi, so narrowing a range does not shift the draws after it.
// With 2 and 4, a draw of 0.25 gives 2.5.
f32 between(f32 lo, f32 hi) { return lo + paramsRandomLCG().RandF() * (hi - lo); }

// p enters its phase at time: the phase's flags, animation range and
// duration. Whether the phase's colour and size then apply (false for a
// phase index out of the list).
bool startPhase(const ParticleGeneratorParameters& params, ZOK_Particle* p, f32 time) {
    if (p->m_phase >= params.m_phases.size())
        return false;
    const ParPhase& ph = params.m_phases[p->m_phase];
    p->m_phaseStart = time;
    p->set(ZOK_Particle::Flag_BlendToNext, ph.m_blendToNext != 0);
    p->set(ZOK_Particle::Flag_AnimStretch, ph.m_animStretch != 0);
    // A negative m_animStart leaves the range the particle already has, from the template or from
    // an earlier phase.
    if (ph.m_animStart >= 0) {
        p->m_animStart = ph.m_animStart;
        p->m_animEnd = ph.m_animEnd;
    }
    // Spreads the duration evenly around m_phaseTime. With a time of 1, a variation of 0.25, a
    // draw of 0.75 and a scale of 2: v is 0.125 and the duration 2.25 seconds. A variation larger
    // than the time can make the duration negative; the age test then finds the phase over at
    // once.
    const f32 d = ph.m_phaseTimeVariation;
    const f32 v = -d + 2.f * d * paramsRandomLCG().RandF();
    p->m_phaseDuration = (ph.m_phaseTime + v) * params.m_phaseTimeScale;
    return params.m_usePhaseColorAndSize != 0;
}

} // namespace

void ParPhase::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // The group is closed only if it was opened; otherwise the fields keep the values they had.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// The fields are passed without names, so their order and types are the format: moving one line
// shifts the meaning of the values after it in existing data.
void ParPhase::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_phaseTime);
    serializer->Serialize(nullptr, m_colorA);
    serializer->Serialize(nullptr, m_colorB);
    serializer->Serialize(nullptr, m_sizeMin);
    serializer->Serialize(nullptr, m_sizeMax);
    serializer->Serialize(nullptr, m_animStart);
    serializer->Serialize(nullptr, m_animEnd);
    serializer->Serialize(nullptr, m_phaseTimeVariation);
    serializer->Serialize(nullptr, m_animStretch);
    serializer->Serialize(nullptr, m_blendToNext);
}

void ParticleGeneratorParameters::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void ParticleGeneratorParameters::SerializeImpl(CSerializerObject* s, ESerializeFlags flags) {
    s->Serialize(nullptr, m_maxParticles);
    s->Serialize(nullptr, m_defaultColor);
    s->Serialize(nullptr, m_emitCount);
    s->Serialize(nullptr, m_position);
    s->Serialize(nullptr, m_pivot);
    s->Serialize(nullptr, m_speed);
    s->Serialize(nullptr, m_direction);
    s->Serialize(nullptr, m_acceleration);
    s->Serialize(nullptr, m_extraAcceleration);
    s->Serialize(nullptr, m_depth);
    s->Serialize(nullptr, m_useZAsDepth);
    s->Serialize(nullptr, m_speedVariation);
    s->Serialize(nullptr, m_velocityFactor);
    s->Serialize(nullptr, m_emitPeriod);
    s->Serialize(nullptr, m_reservedFloat1);
    s->Serialize(nullptr, m_angle);
    s->Serialize(nullptr, m_angleVariation);
    s->Serialize(nullptr, m_angularSpeed);
    s->Serialize(nullptr, m_angularSpeedVariation);
    s->Serialize(nullptr, m_wanderDelay);
    // Stored apart from the length of m_phases, which comes much later in the record, so the two
    // can disagree after reading. That is why the phase functions also check m_phases.size().
    s->Serialize(nullptr, m_phaseCount);
    s->Serialize(nullptr, m_depthOffset);
    s->Serialize(nullptr, m_spawnRadiusMax);
    s->Serialize(nullptr, m_spawnRadiusMin);
    s->Serialize(nullptr, m_directionScale);
    s->Serialize(nullptr, m_directionTilt);
    s->Serialize(nullptr, m_velocityAlongDirection);
    m_spawnBox.Serialize(s, flags);
    m_boundingBox.Serialize(s, flags);
    s->Serialize(nullptr, m_angleMode);
    s->SerializeEnum(nullptr, m_uvMode, UVModeValues, countOf(UVModeValues));
    s->Serialize(nullptr, m_uniformSize);
    s->Serialize(nullptr, m_depthStacking);
    s->Serialize(nullptr, m_useImpostor);
    s->Serialize(nullptr, m_drawImpostor);
    s->Serialize(nullptr, m_impostorWidth);
    s->Serialize(nullptr, m_impostorHeight);
    s->Serialize(nullptr, m_reservedFloat2);
    s->Serialize(nullptr, m_depthJitterCount);
    s->Serialize(nullptr, m_mirrorU);
    s->Serialize(nullptr, m_mirrorV);
    s->Serialize(nullptr, m_emitAngleMin);
    s->Serialize(nullptr, m_emitAngleMax);
    s->Serialize(nullptr, m_flipAngleOffset);
    s->Serialize(nullptr, m_flipAngle);
    s->Serialize(nullptr, m_flipAngularSpeed);
    s->Serialize(nullptr, m_flipPivot);
    s->Serialize(nullptr, m_flipUVMode);
    s->Serialize(nullptr, m_flipEmitArc);
    s->Serialize(nullptr, m_flipReserved2);
    s->Serialize(nullptr, m_flipAcceleration);
    s->Serialize(nullptr, m_flipOrientation);
    s->Serialize(nullptr, m_arcDivisions);
    s->Serialize(nullptr, m_arcJitter);
    s->Serialize(nullptr, m_useMatrix);
    s->Serialize(nullptr, m_usePhaseColorAndSize);
    s->Serialize(nullptr, m_localSpace);
    s->Serialize(nullptr, m_localOffset);
    s->Serialize(nullptr, m_disableLight);
    s->Serialize(nullptr, m_phases, flags);
    s->SerializeEnum(nullptr, m_blendMode, BlendValues, countOf(BlendValues));
    s->SerializeEnum(nullptr, m_emitShape, EmitShapeValues, countOf(EmitShapeValues));
    s->SerializeEnum(nullptr, m_updateMode, UpdateModeValues, countOf(UpdateModeValues));
}

// Drops the phases already there even when n is unchanged, and leaves the count and the list in
// step.
void ParticleGeneratorParameters::setNumberPhase(u32 n) {
    m_phaseCount = n;
    m_phases.clear();
    m_phases.reserve(n);
    for (u32 i = 0; i < n; ++i)
        m_phases.push_back(ParPhase());
}

f32 ParticleGeneratorParameters::computeSumPhaseTime() const {
    f32 sum = 0.f;
    for (const ParPhase& ph : m_phases)
        sum += ph.m_phaseTime;
    return sum;
}

ParColor ParticleGeneratorParameters::packColor(const Color& color, const Color& globalColor) {
    // Multiplying before clamping lets a bright colour make up for a dim global one: 2.0 x 0.5
    // still gives 255, where clamping first would give 127.
    const Color c = color * globalColor;
    ParColor out;
    out.r = toByte(c.m_r);
    out.g = toByte(c.m_g);
    out.b = toByte(c.m_b);
    out.a = toByte(c.m_a);
    return out;
}

void ParticleGeneratorParameters::initFromPhase(ZOK_Particle* p, f32 time, const Color& globalColor) const {
    // When phase colour and size are switched off, the phase has still been started, with its
    // flags and duration; only the rest is skipped.
    if (!startPhase(*this, p, time))
        return;
    const ParPhase& ph = m_phases[p->m_phase];
    p->m_startSize.x = between(ph.m_sizeMin.x, ph.m_sizeMax.x);
    p->m_startSize.y =
        p->has(ZOK_Particle::Flag_UniformSize) ? p->m_startSize.x : between(ph.m_sizeMin.y, ph.m_sizeMax.y);
    // The outer 2 percent at each end snap to the exact colours: a draw of 0.01 gives m_colorA,
    // 0.99 gives m_colorB and 0.5 the middle of the two.
    const f32 r = paramsRandomLCG().RandF();
    const Color c = r >= 0.98f ? ph.m_colorB : (r <= 0.02f ? ph.m_colorA : lerpColor(ph.m_colorA, ph.m_colorB, r));
    p->m_startColor = packColor(c, globalColor);
    // Must follow the start colour and size, which it copies as end values when a last phase does
    // not blend.
    getDstBlend(p, globalColor);
    p->m_color = p->m_startColor;
    p->m_size = p->m_startSize;
}

void ParticleGeneratorParameters::initToNextPhase(ZOK_Particle* p, f32 time, const Color& globalColor) const {
    if (!startPhase(*this, p, time))
        return;
    // The new phase starts where the old one ended.
    p->m_startSize = p->m_endSize;
    p->m_startColor = p->m_endColor;
    // Must come after the two copies above, because it overwrites the end values they read.
    getDstBlend(p, globalColor);
    p->m_color = p->m_startColor;
    p->m_size = p->m_startSize;
}

// Draws the target now, and initToNextPhase later takes it over as the next start, so a phase's
// own ranges are sampled one phase early. With 3 phases, a particle in phase 2 aims at phase 0 if
// it loops and has no next phase otherwise.
void ParticleGeneratorParameters::getDstBlend(ZOK_Particle* p, const Color& globalColor) const {
    u32 next = p->m_phase + 1;
    if (next >= m_phaseCount && p->has(ZOK_Particle::Flag_LoopPhases))
        next = 0;
    // phaseCount never exceeds the list once a generator has clamped it;
    // the list bounds the lookup all the same.
    if (next < m_phaseCount && next < m_phases.size()) {
        const ParPhase& nph = m_phases[next];
        const f32 r = paramsRandomLCG().RandF();
        p->m_endColor = packColor(lerpColor(nph.m_colorB, nph.m_colorA, r), globalColor);
        p->m_endSize.x = between(nph.m_sizeMin.x, nph.m_sizeMax.x);
        p->m_endSize.y =
            p->has(ZOK_Particle::Flag_UniformSize) ? p->m_endSize.x : between(nph.m_sizeMin.y, nph.m_sizeMax.y);
        return;
    }
    if (p->has(ZOK_Particle::Flag_BlendToNext)) {
        // The last phase fades out to transparent black and shrinks away.
        p->m_endColor = ParColor();
        p->m_endSize = Vec2d(0.f, 0.f);
    } else {
        p->m_endColor = p->m_startColor;
        p->m_endSize = p->m_startSize;
    }
}

// Each change negates the fields in place, so mirroring twice restores them, and the early return
// keeps a repeated call from undoing the flip. States are compared by value: going from 1 to 2
// would mirror again, so f must keep to two values.
void ParticleGeneratorParameters::setFlip(i32 f) {
    if (f == m_flipped)
        return;
    m_flipped = f;
    if (m_flipAcceleration)
        m_extraAcceleration.x = -m_extraAcceleration.x;
    if (m_flipAngularSpeed)
        m_angularSpeed = Angle(-m_angularSpeed.ToRadians());
    if (m_flipAngle)
        m_angle = Angle(-m_angle.ToRadians());
    if (m_flipPivot)
        m_pivot.x = -m_pivot.x;
    {
        // Negating swaps the roles of the two ends: -1 to 3 becomes -3 to 1. The old minimum is
        // saved because it is overwritten first. Unlike the other fields, the spawn box has no
        // switch of its own.
        const f32 minX = m_spawnBox.m_min.x;
        m_spawnBox.m_min.x = -m_spawnBox.m_max.x;
        m_spawnBox.m_max.x = -minX;
    }
    if (m_flipBoundingBox) {
        const f32 minX = m_boundingBox.m_min.x;
        m_boundingBox.m_min.x = -m_boundingBox.m_max.x;
        m_boundingBox.m_max.x = -minX;
    }
    if (m_flipEmitArc) {
        const f32 oldMin = m_emitAngleMin.ToRadians();
        m_emitAngleMin = Angle(-m_emitAngleMax.ToRadians());
        m_emitAngleMax = Angle(-oldMin);
    }
    if (m_flipUVMode) {
        // Toggles the U flip and keeps the V flip: 0 and 1 change places, as do 2 and 3. Modes
        // from 4 up depend on the particle's velocity and stay as they are.
        static const u32 swapped[4] = {1, 0, 3, 2};
        if (m_uvMode < 4)
            m_uvMode = swapped[m_uvMode];
    }
}

} // namespace ZOK
