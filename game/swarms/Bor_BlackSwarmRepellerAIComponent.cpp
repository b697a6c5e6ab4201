/*
 * Runs a circular repeller whose radius rests, grows, stays open and shrinks in a cycle timed by
 * its own clock or by the music, and draws a pulsing halo on it. Loading settles the tunings, lays
 * the states out along a cycle from 0 to 1, builds the halo's mesh and registers the actor with
 * the zone manager; activation then enters the initial state. In each Update the cycle gives
 * m_radius and the pulse gives m_pulseOffset; their sum, m_repelRadius, sizes the bounds and the
 * halo's vertices, which Draw copies to the GPU buffer. A punch on an interactive repeller forces
 * the growing state from the current radius.
 */
#include "game/swarms/Bor_BlackSwarmRepellerAIComponent.h"

#include <cstring>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/Texture.h"
#include "engine/resources/Resource.h"
#include "engine/sound/MetronomeManager.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/manager/Bor_BlackSwarmZoneManager.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {

namespace {

constexpr const char* GongAnim = "Gong";
constexpr const char* IdleAnim = "Idle";
constexpr const char* ToIdleMarker = "MRK_ToIdle";
constexpr const char* LoopFx = "Swarm_Idle";
// Marks an effect handle as free: playFx and playLoopSound start an effect only while their handle
// has this value, and stopFx puts it back.
constexpr u32 InvalidFx = 0xFFFFFFFFu;
// The halo is drawn just in front of its actor.
constexpr f32 HaloDepthOffset = 0.001f;
// Textured, coloured vertices (VertexPCT).
constexpr u32 HaloVertexFormat = 7;

f32 clamp01(f32 v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// The alpha fills the low byte under a white RGB and is truncated, not rounded: 0.5 gives 127, 1
// gives 255. Alphas outside 0 to 1 are clamped first, so they cannot spill into the colour bytes.
u32 packWhite(f32 alpha) { return 0xFFFFFF00u | u32(clamp01(alpha) * 255.f); }

} // namespace

// --- template ------------------------------------------------------------------

void Bor_BlackSwarmRepellerAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The fields are written without names, so their order is the record's layout: moving, adding
    // or removing a line shifts each field after it for data already stored.
    serializer->Serialize(nullptr, m_interactive);
    serializer->Serialize(nullptr, m_radiusMargin);
    serializer->Serialize(nullptr, m_minRadius);
    serializer->Serialize(nullptr, m_maxRadius);
    serializer->Serialize(nullptr, m_musicOffset);
    serializer->Serialize(nullptr, m_initialState);
    serializer->Serialize(nullptr, m_cyclePeriod);
    serializer->Serialize(nullptr, m_maxCycles);
    serializer->Serialize(nullptr, m_restFraction);
    serializer->Serialize(nullptr, m_growFraction);
    serializer->Serialize(nullptr, m_openFraction);
    serializer->Serialize(nullptr, m_shrinkFraction);
    serializer->Serialize(nullptr, m_syncToMusic);
    serializer->Serialize(nullptr, m_pulseAmplitude);
    serializer->Serialize(nullptr, m_pulseDuration);
    serializer->Serialize(nullptr, m_pulseAlphaLow);
    serializer->Serialize(nullptr, m_pulseAlphaHigh);
    serializer->Serialize(nullptr, m_centerOffset);
    serializer->Serialize(nullptr, m_pulseTexture);
    serializer->Serialize(nullptr, m_gongFx);
    serializer->Serialize(nullptr, m_ratio);
    serializer->Serialize(nullptr, m_pulseBlendMode);
    serializer->Serialize(nullptr, m_interactiveFx);
    serializer->Serialize(nullptr, m_periodicFx);
}

ActorComponent* Bor_BlackSwarmRepellerAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BlackSwarmRepellerAIComponent();
}

u32 Bor_BlackSwarmRepellerAIComponent_Template::getComponentClassCRC() const {
    return Bor_BlackSwarmRepellerAIComponent::GetClassCRCStatic();
}

// --- life cycle ------------------------------------------------------------------

// The component is made by its own template only (createComponent), so the
// template is that class: no class test on every call of the frame.
const Bor_BlackSwarmRepellerAIComponent_Template* Bor_BlackSwarmRepellerAIComponent::tpl() const {
    // A null template stays null through the cast, which is why the callers test the result before
    // they use it.
    return static_cast<const Bor_BlackSwarmRepellerAIComponent_Template*>(m_template);
}

Bor_BlackSwarmRepellerAIComponent::~Bor_BlackSwarmRepellerAIComponent() {
    // The manager may be gone before the actor at shutdown, hence the test on the singleton.
    if (m_registered && m_actor)
        if (Bor_BlackSwarmZoneManager* zones = Bor_BlackSwarmZoneManager::getSingleton())
            zones->unregisterSwarmRepeller(ActorRef(m_actor));
    if (m_actor && m_haloTexture.isValid())
        m_actor->removeResource(m_haloTexture);
    destroyPulseMesh();
}

void Bor_BlackSwarmRepellerAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    // The instance's overrides travel only with the data flag; in other passes they keep their
    // values.
    if (!(flags & ESerializeFlag_Data))
        return;
    serializer->Serialize(nullptr, m_instanceMusicOffset);
    serializer->Serialize(nullptr, m_instanceMaxRadius);
    serializer->Serialize(nullptr, m_instanceMinRadius);
    serializer->Serialize(nullptr, m_instanceCyclePeriod);
}

void Bor_BlackSwarmRepellerAIComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_BlackSwarmRepellerAIComponent_Template* t = tpl();
    if (!t || !m_actor)
        return;
    // The instance's sentinels stand for the template's values.
    m_maxRadius = m_instanceMaxRadius < 0.f ? t->m_maxRadius : m_instanceMaxRadius;
    // A negative override falls back to the template. A negative period can therefore reach
    // m_cyclePeriod only from the template, where it means that there is no cycle.
    m_minRadius = m_instanceMinRadius < 0.f ? t->m_minRadius : m_instanceMinRadius;
    m_cyclePeriod = m_instanceCyclePeriod < 0.f ? t->m_cyclePeriod : m_instanceCyclePeriod;
    // The offset is compared with one exact sentinel rather than with 0, so that a negative offset
    // remains a usable override.
    m_musicOffset = m_instanceMusicOffset == UnsetOffset ? t->m_musicOffset : m_instanceMusicOffset;
    m_anim = m_actor->GetComponent<AnimLightComponent>();
    m_fx = m_actor->GetComponent<FXControllerComponent>();
    // Must come before createPulseMesh, which copies the texture's id into the mesh's material.
    // The validity test keeps a second load from adding the resource twice.
    if (!m_haloTexture.isValid() && !t->m_pulseTexture.isEmpty())
        m_haloTexture = m_actor->addResource(Resource::ResourceType_Texture, t->m_pulseTexture);
    computeRepellerStateData();
    if (t->m_interactive)
        m_actor->registerEvent(PunchStim::GetClassCRCStatic(), this);
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
    createPulseMesh();
    computeRepelCenter();
    if (!m_registered)
        // A level without dark zones runs without the manager.
        if (Bor_BlackSwarmZoneManager* zones = Bor_BlackSwarmZoneManager::getSingleton()) {
            zones->registerSwarmRepeller(ActorRef(m_actor));
            m_registered = true;
        }
}

void Bor_BlackSwarmRepellerAIComponent::onBecomeActive() {
    const Bor_BlackSwarmRepellerAIComponent_Template* t = tpl();
    if (!t)
        return;
    const i32 initial = t->m_initialState;
    // A state outside the known range becomes State_None, in which neither the timer nor the music
    // moves the repeller: it keeps its radius until a state is forced.
    ChangeRepellerState(initial >= State_None && initial <= State_Shrink ? initial : State_None);
    // Without a cycle and without punches no state change would bring a sound, so a steady
    // repeller gets a loop instead.
    if (!t->m_interactive && m_cyclePeriod < 0.f)
        playLoopSound();
}

void Bor_BlackSwarmRepellerAIComponent::onBecomeInactive() {
    // Stopping also frees the handle. Were it left set, playLoopSound would refuse to start the
    // loop at the next activation.
    stopFx(m_loopHandle);
    if (m_fx) {
        m_fx->stopFX(StringID("Swarm_Interactive"));
        m_fx->stopFX(StringID("Swarm_Periodic"));
    }
    stopFx(m_gongHandle);
}

// --- the cycle -------------------------------------------------------------------

void Bor_BlackSwarmRepellerAIComponent::computeRepellerStateData() {
    // Places the four states end to end on the cycle, each start being the previous end. Lengths
    // of 0.4, 0.1, 0.4 and 0.1 give 0 to 0.4, 0.4 to 0.5, 0.5 to 0.9 and 0.9 to 1. The array
    // follows the order rest, grow, open, shrink, because m_windows is indexed by state.
    const Bor_BlackSwarmRepellerAIComponent_Template* t = tpl();
    if (!t)
        return;
    const f32 lengths[StateCount] = {t->m_restFraction, t->m_growFraction, t->m_openFraction, t->m_shrinkFraction};
    f32 at = 0.f;
    for (u32 s = 0; s < StateCount; ++s) {
        StateWindow& w = m_windows[s];
        // A negative length marks a state that does not end by itself. It takes no room in the
        // cycle, so the next state starts at the same point.
        w.held = lengths[s] < 0.f;
        w.start = at;
        at += w.held ? 0.f : lengths[s];
        w.end = at;
    }
    m_windowCount = StateCount;
}

f32 Bor_BlackSwarmRepellerAIComponent::getCurrentCycleRatio() const {
    const Bor_BlackSwarmRepellerAIComponent_Template* t = tpl();
    // Not above 0 there is no cycle: nothing divides by the period.
    if (!(m_cyclePeriod > 0.f))
        return 0.f;
    // In this mode the phase comes from the music alone: m_cycleTimer still advances, but nothing
    // done to it shifts the cycle. Without a metronome the phase stays at 0.
    if (t && t->m_syncToMusic) {
        const MetronomeManager* music = MetronomeManager::instance();
        return music ? music->getBarPercentage(m_musicOffset, 2.f / m_cyclePeriod, 0, MetronomeType_Game) : 0.f;
    }
    // May pass 1 when a frame oversteps the end of the cycle; the caller clamps it to the state's
    // window.
    return m_cycleTimer / m_cyclePeriod;
}

f32 Bor_BlackSwarmRepellerAIComponent::getCurrentRepellerStateTimeRatio() const {
    // Gives the progress through the current state, from 0 to 1, where 1 tells UpdateRepellerState
    // to move on. Without a period or a valid state it stays 0, so nothing advances. The range
    // test also guards the index into m_windows.
    if (!(m_cyclePeriod > 0.f) || m_state < State_Rest || m_state > State_Shrink)
        return 0.f;
    const StateWindow& w = m_windows[m_state];
    if (w.held)
        return 0.f;
    const f32 length = w.end - w.start;
    // A state of length 0 is over at once; this also keeps the division below from dividing by 0.
    if (!(length > 0.f))
        return 1.f;
    const f32 c = getCurrentCycleRatio();
    // A phase before the window counts as the state being over. This is what ends the shrink under
    // music: with a window of 0.9 to 1, the phase can wrap from 0.98 to 0.02 without a frame ever
    // landing on 1.
    if (c < w.start)
        return 1.f;
    // With a window of 0.5 to 0.9, a phase of 0.6 gives 0.1 / 0.4 = 0.25, and a phase of 0.95 is
    // clamped to 0.9 and gives 1.
    return ((c < w.end ? c : w.end) - w.start) / length;
}

// Does the work of entering a state: radius, pulse, sounds and timer. Entering the same state
// again repeats it all, so call it on a transition and not every frame.
void Bor_BlackSwarmRepellerAIComponent::ChangeRepellerState(i32 state) {
    const Bor_BlackSwarmRepellerAIComponent_Template* t = tpl();
    m_state = state;
    switch (state) {
    case State_Rest:
        m_radius = m_minRadius;
        // A repeller that rests at radius 0 must not pulse, or the pulse's offset alone would give
        // it a circle and a halo.
        ChangeRadiusPulseState(m_minRadius > 0.f ? Pulse_Rising : Pulse_Off);
        // The cycle restarts from exactly 0, and the time by which the last frame overshot is
        // dropped. The count goes up on entering rest, so it counts rests begun.
        m_cycleTimer = 0.f;
        ++m_cycleCount;
        stopFx(m_gongHandle);
        break;
    case State_Expand:
        ChangeRadiusPulseState(Pulse_Off);
        if (m_anim)
            m_anim->setAnim(StringID(GongAnim));
        if (t)
            playFx(t->m_gongFx, m_gongHandle);
        // An interactive repeller is left out because its punch plays its own sound, in
        // playInteractiveSound.
        if (t && !t->m_interactive)
            playPeriodicSound();
        break;
    case State_Full:
        m_radius = m_maxRadius;
        ChangeRadiusPulseState(Pulse_Rising);
        // Usually does nothing, as the handle taken while growing is still held. It starts the
        // gong when this state is entered without one playing.
        if (t)
            playFx(t->m_gongFx, m_gongHandle);
        break;
    case State_Shrink:
        ChangeRadiusPulseState(Pulse_Off);
        stopFx(m_gongHandle);
        break;
    default:
        break;
    }
}

void Bor_BlackSwarmRepellerAIComponent::UpdateRepellerState(f32 dt) {
    // The timer moves before the ratio is read, and at most one transition happens per call. After
    // a very long frame the states are therefore still entered one by one over the next frames,
    // each with its entry work done.
    m_cycleTimer += dt;
    const f32 k = getCurrentRepellerStateTimeRatio();
    switch (m_state) {
    case State_Rest:
        if (k >= 1.f)
            ChangeRepellerState(State_Expand);
        break;
    case State_Expand:
        // With radii 1 and 3, a ratio of 0.25 gives 1.5 here and 2.5 when shrinking. The final
        // value is not computed here: entering the next state sets it exactly.
        if (k < 1.f)
            m_radius = m_minRadius + k * (m_maxRadius - m_minRadius);
        else
            ChangeRepellerState(State_Full);
        break;
    case State_Full:
        if (k >= 1.f)
            ChangeRepellerState(State_Shrink);
        break;
    case State_Shrink:
        if (k < 1.f)
            m_radius = m_maxRadius - k * (m_maxRadius - m_minRadius);
        else
            ChangeRepellerState(State_Rest);
        break;
    default:
        break;
    }
}

f32 Bor_BlackSwarmRepellerAIComponent::computeCycleTimerFromRadius() const {
    if (!(m_maxRadius > m_minRadius))
        return 1.f;
    // Inverts the growing interpolation, to find the time at which the cycle would have the
    // current radius. With radii 1 and 3, a radius of 2, a window of 0.4 to 0.5 and a period of
    // 10, the result is (0.4 + 0.5 * 0.1) * 10 = 4.5 seconds; the state's ratio is then 0.5 and
    // the radius 2 again, so there is no jump.
    const StateWindow& grow = m_windows[State_Expand];
    return (grow.start + (m_radius - m_minRadius) / (m_maxRadius - m_minRadius) * (grow.end - grow.start)) *
           m_cyclePeriod;
}

void Bor_BlackSwarmRepellerAIComponent::forceRepellerState(i32 state) {
    // The timer is computed first because entering a state can overwrite m_radius, on which it
    // depends. Forcing the rest state sets the timer back to 0 afterwards.
    m_cycleTimer = computeCycleTimerFromRadius();
    ChangeRepellerState(state);
}

// --- the halo's pulse ------------------------------------------------------------

void Bor_BlackSwarmRepellerAIComponent::ChangeRadiusPulseState(i32 state) {
    const Bor_BlackSwarmRepellerAIComponent_Template* t = tpl();
    // Starts a phase at its first values. Falling begins at full amplitude and high alpha, just
    // where rising ends, so the halo does not jump at the turn; off and rising both begin at
    // offset 0 and low alpha.
    m_pulseState = state;
    m_pulseTimer = 0.f;
    if (!t)
        return;
    if (state == Pulse_Falling) {
        m_pulseOffset = t->m_pulseAmplitude;
        m_haloAlpha = t->m_pulseAlphaHigh;
    } else {
        m_pulseOffset = 0.f;
        m_haloAlpha = t->m_pulseAlphaLow;
    }
}

void Bor_BlackSwarmRepellerAIComponent::UpdateRadiusPulse(f32 dt) {
    const Bor_BlackSwarmRepellerAIComponent_Template* t = tpl();
    if (!t || m_pulseState == Pulse_Off)
        return;
    // The phase lasts until the timer passes the duration, and the extra time is not carried over.
    // With a duration of 0.5 and an amplitude of 0.2, 0.25 seconds into rising u is 0.5 and the
    // offset 0.1.
    m_pulseTimer += dt;
    const f32 duration = t->m_pulseDuration;
    // A pulse of no length is at its end at once (it flips every frame).
    const f32 u = duration > 0.f ? (m_pulseTimer / duration < 1.f ? m_pulseTimer / duration : 1.f) : 1.f;
    const f32 a = t->m_pulseAmplitude, lo = t->m_pulseAlphaLow, hi = t->m_pulseAlphaHigh;
    if (m_pulseState == Pulse_Rising) {
        m_pulseOffset = a * u;
        m_haloAlpha = lo + u * (hi - lo);
        if (m_pulseTimer > duration)
            ChangeRadiusPulseState(Pulse_Falling);
    } else {
        m_pulseOffset = a * (1.f - u);
        m_haloAlpha = hi - u * (hi - lo);
        if (m_pulseTimer > duration)
            ChangeRadiusPulseState(Pulse_Rising);
    }
}

// --- the frame -------------------------------------------------------------------

void Bor_BlackSwarmRepellerAIComponent::computeRepelCenter() {
    const Bor_BlackSwarmRepellerAIComponent_Template* t = tpl();
    if (!m_actor)
        return;
    m_repelCenter = m_actor->get2DPos();
    // Most repellers sit on their actor: no rotation to compute.
    if (t && !(t->m_centerOffset.x == 0.f && t->m_centerOffset.y == 0.f)) {
        // The vertical scale is applied to both axes of the offset, before any rotation.
        const Vec2d offset = t->m_centerOffset * m_actor->getScale().y;
        m_repelCenter += m_actor->getAngle() != 0.f ? offset.Rotate(m_actor->getAngle()) : offset;
    }
}

void Bor_BlackSwarmRepellerAIComponent::updateAABB() {
    if (!m_actor)
        return;
    const Vec2d half(m_repelRadius, m_repelRadius);
    // The actor takes a box relative to itself, so its position is subtracted. With a radius of 2
    // and a centre 1 to the right of the actor, the box runs from (-1, -2) to (3, 2).
    const Vec2d centre = m_repelCenter - m_actor->get2DPos();
    m_actor->growRelativeAABB(AABB(centre - half, centre + half));
}

Bor_BlackSwarmRepellerAIComponent::Bor_BlackSwarmRepellerAIComponent() {
    // The halo's texture coordinates never change: (0, 0), (2, 0), (2, 2),
    // (0, 2), the texture twice across.
    const Vec2d uvs[4] = {Vec2d(0.f, 0.f), Vec2d(2.f, 0.f), Vec2d(2.f, 2.f), Vec2d(0.f, 2.f)};
    for (u32 k = 0; k < 4; ++k) {
        m_haloVertices[k].m_pos = Vec3d(0.f, 0.f, 0.f);
        m_haloVertices[k].m_color = 0;
        m_haloVertices[k].m_uv = uvs[k];
    }
}

void Bor_BlackSwarmRepellerAIComponent::computePulseVertexBuffer() {
    const f32 h = HaloScale * m_repelRadius;
    const f32 z = m_actor ? m_actor->getDepth() : 0.f;
    const f32 x0 = m_repelCenter.x - h, x1 = m_repelCenter.x + h;
    const f32 y0 = m_repelCenter.y - h, y1 = m_repelCenter.y + h;
    const u32 colour = packWhite(m_haloAlpha);
    // The corners go round the square in the same order as the texture coordinates set in the
    // constructor and the index order of createPulseMesh; change the three together. Only the copy
    // in memory is filled here.
    m_haloVertices[0].m_pos = Vec3d(x0, y0, z);
    m_haloVertices[1].m_pos = Vec3d(x1, y0, z);
    m_haloVertices[2].m_pos = Vec3d(x1, y1, z);
    m_haloVertices[3].m_pos = Vec3d(x0, y1, z);
    for (VertexPCT& v : m_haloVertices)
        v.m_color = colour;
}

void Bor_BlackSwarmRepellerAIComponent::Update(f32 dt) {
    const Bor_BlackSwarmRepellerAIComponent_Template* t = tpl();
    if (!t)
        return;
    // A negative limit means no limit. Otherwise the cycle freezes in the rest that takes the
    // count past the limit: if the first rest counts as 1, a limit of 2 allows two full cycles and
    // stops in the third rest. The pulse, the bounds and the halo go on.
    if (!(t->m_maxCycles >= 0 && m_cycleCount > u32(t->m_maxCycles)))
        UpdateRepellerState(dt);
    UpdateRadiusPulse(dt);
    // The pulse is added to a separate sum and not to m_radius; otherwise the offset would build
    // up from frame to frame and disturb the timer that is derived from the radius.
    m_repelRadius = m_radius + m_pulseOffset;
    computeRepelCenter();
    updateAABB();
    computePulseVertexBuffer();
    m_sincePunchEffect += dt;
}

// --- the halo's mesh -------------------------------------------------------------

void Bor_BlackSwarmRepellerAIComponent::createPulseMesh() {
    // A reload comes through here again, so the previous index buffer is released before a new one
    // is made.
    destroyPulseMesh();
    GFXAdapter* gfx = GFXAdapter::instance();
    const Bor_BlackSwarmRepellerAIComponent_Template* t = tpl();
    if (!gfx || !t)
        return;
    m_haloIndices = gfx->createIndexBuffer(HaloIndexCount, 0);
    if (m_haloIndices) {
        void* data = nullptr;
        m_haloIndices->Lock(&data);
        // When the lock yields no pointer, the indices are written to the buffer's own memory, if
        // it has any.
        if (!data)
            data = m_haloIndices->m_data;
        if (data && m_haloIndices->m_indexCount >= HaloIndexCount) {
            // Two triangles that share the diagonal from corner 0 to corner 2.
            static const u16 order[HaloIndexCount] = {0, 1, 2, 2, 3, 0};
            std::memcpy(data, order, sizeof(order));
        }
        m_haloIndices->Unlock();
    }
    m_haloMesh.initStaticIndexMesh(HaloVertexFormat, m_haloIndices, HaloVertexCount);
    if (!m_haloMesh.m_elements.empty()) {
        ZOK_MeshElement& element = m_haloMesh.m_elements[0];
        element.m_material.m_textureId = m_haloTexture;
        element.m_material.m_blendMode = t->m_pulseBlendMode;
        element.m_count = HaloIndexCount;
    }
}

void Bor_BlackSwarmRepellerAIComponent::destroyPulseMesh() {
    // The mesh is emptied before the index buffer it was built on is removed. Clearing the pointer
    // afterwards lets this run again, from a reload or the destructor, without removing the buffer
    // twice.
    m_haloMesh.emptyIndexedMesh();
    m_haloMesh.m_elements.clear();
    if (m_haloIndices) {
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->removeIndexBuffer(m_haloIndices);
        m_haloIndices = nullptr;
    }
}

void Bor_BlackSwarmRepellerAIComponent::Draw() {
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx || !m_actor || !m_haloTexture.isValid() || !(m_repelRadius > 0.f))
        return;
    ZOK_VertexBuffer* vb = m_haloMesh.m_vertexBuffer;
    // The vertices are copied as raw bytes, so the buffer must hold at least four of exactly this
    // layout; any other buffer is left alone and no halo is drawn.
    if (!vb || vb->m_vertexCount < 4 || vb->m_stride != sizeof(VertexPCT))
        return;
    void* out = nullptr;
    GFXAdapter_VertexBufferManager& manager = gfx->getVertexBufferManager();
    if (!manager.LockVertexBuffer(vb, &out) || !out)
        return;
    std::memcpy(out, m_haloVertices, sizeof(m_haloVertices));
    manager.UnlockVertexBuffer(vb);
    Texture* texture = static_cast<Texture*>(m_haloTexture.getResource());
    // The smaller depth applies only to the sort key of the draw list; the vertices keep the
    // actor's depth.
    gfx->addPrimitiveInZList(&m_haloMesh, GFX_ITF_MESH, texture, m_actor->getDepth() - HaloDepthOffset, 0,
                             m_actor->getRef());
}

// --- events and effects ----------------------------------------------------------

void Bor_BlackSwarmRepellerAIComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    if (DynamicCast<PunchStim>(event)) {
        // Only an interactive repeller listens to punches.
        if (!getFlag())
            return;
        // Each punch restarts the growth, but the sound that follows is limited by its own
        // interval.
        forceRepellerState(State_Expand);
        playInteractiveSound();
    } else if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        processAnimEvent(marker);
    }
}

void Bor_BlackSwarmRepellerAIComponent::processAnimEvent(const AnimGameplayEvent* event) {
    // Ends the gong animation that the growing state started. Markers with another name are
    // ignored.
    if (event->m_name == StringID(ToIdleMarker) && m_anim)
        m_anim->setAnim(StringID(IdleAnim));
}

void Bor_BlackSwarmRepellerAIComponent::playFx(const StringID& name, u32& handle) {
    // A held handle blocks a new start until stopFx frees it, even if the effect has ended by
    // itself.
    if (handle != InvalidFx)
        return;
    // Counts the request even when the actor has no effect controller.
    ++m_gongs;
    if (m_fx)
        handle = m_fx->playFX(name);
}

void Bor_BlackSwarmRepellerAIComponent::stopFx(u32& handle) {
    // The handle is freed in any case, also when the effect is already over or there is no
    // controller.
    if (m_fx && handle != InvalidFx && m_fx->isPlaying(handle))
        m_fx->stopFX(handle, 0);
    handle = InvalidFx;
}

void Bor_BlackSwarmRepellerAIComponent::playLoopSound() {
    if (m_fx && m_loopHandle == InvalidFx)
        m_loopHandle = m_fx->playFX(StringID(LoopFx));
}

void Bor_BlackSwarmRepellerAIComponent::playPeriodicSound() {
    const Bor_BlackSwarmRepellerAIComponent_Template* t = tpl();
    if (!m_fx || !t)
        return;
    // No handle is kept for this effect, so it is stopped by name first and each cycle restarts
    // it.
    m_fx->stopFX(t->m_periodicFx);
    m_fx->playFX(t->m_periodicFx);
}

void Bor_BlackSwarmRepellerAIComponent::playInteractiveSound() {
    const Bor_BlackSwarmRepellerAIComponent_Template* t = tpl();
    // Update advances this time. Punches that come sooner than the interval give no sound and do
    // not reset the time, so rapid punching cannot postpone the next sound.
    if (!t || !(m_sincePunchEffect > PunchEffectInterval))
        return;
    ++m_punchEffects;
    m_sincePunchEffect = 0.f;
    if (m_fx) {
        m_fx->stopFX(t->m_interactiveFx);
        m_fx->playFX(t->m_interactiveFx);
    }
}

// --- the zone's tunings ----------------------------------------------------------

i32 Bor_BlackSwarmRepellerAIComponent::getFlag() const {
    const Bor_BlackSwarmRepellerAIComponent_Template* t = tpl();
    return t ? t->m_interactive : 0;
}

f32 Bor_BlackSwarmRepellerAIComponent::getRadiusMargin() const {
    const Bor_BlackSwarmRepellerAIComponent_Template* t = tpl();
    return t ? t->m_radiusMargin : 0.f;
}

i32 Bor_BlackSwarmRepellerAIComponent::getMaxCycleCount() const {
    const Bor_BlackSwarmRepellerAIComponent_Template* t = tpl();
    // Without a template the answer is -1, which Update's test reads as no limit.
    return t ? t->m_maxCycles : -1;
}

} // namespace ZOK
