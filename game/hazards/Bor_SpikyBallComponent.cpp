/*
 * Animates a spiked disc and draws it as a triangle fan. Events and loading go through setState,
 * which picks the circle or transition; Update then applies its values, plays the pending FX and
 * advances the wave profile. Draw turns radius, amplitude and profile into ring points, copies
 * them through the staging buffer into the ball's own mesh and queues that mesh. The profile and
 * the staging buffer are static and shared between balls, so the profile moves once per frame and
 * each ball must finish its copy before the next one fills the buffer.
 */
#include "game/hazards/Bor_SpikyBallComponent.h"

#include <cstring>

#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/clock/FrameClock.h"
#include "engine/display/Texture.h"
#include "engine/resources/Resource.h"
#include "game/events/Bor_CreatureEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/triggers/ShapeDetectorComponent.h"

namespace ZOK {

Bor_SpikeRing::Profile Bor_SpikyBallComponent::m_profile;

// --- records -----------------------------------------------------------------------------

void Bor_SpikyBall_Circle::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    serializer->Serialize(nullptr, m_radius);
    serializer->Serialize(nullptr, m_detectorScale);
    serializer->Serialize(nullptr, m_color);
    serializer->Serialize(nullptr, m_collision);
    serializer->Serialize(nullptr, m_spikeAmplitude);
    serializer->Serialize(nullptr, m_fx);
    serializer->CloseObjectGroup();
}

void Bor_SpikyBall_Transition::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    serializer->Serialize(nullptr, m_from);
    serializer->Serialize(nullptr, m_to);
    serializer->Serialize(nullptr, m_duration);
    serializer->Serialize(nullptr, m_fx);
    serializer->CloseObjectGroup();
}

void Bor_SpikyBallComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_circles, flags);
    serializer->Serialize(nullptr, m_transitions, flags);
    serializer->Serialize(nullptr, m_texturePath);
    // A failed read may leave half-filled records, so both lists are emptied. circleAt then
    // returns null for every index and the ball keeps its member defaults.
    if (serializer->isReading() && serializer->hasFailed()) {
        m_circles.clear();
        m_transitions.clear();
    }
}

ActorComponent* Bor_SpikyBallComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_SpikyBallComponent();
}

u32 Bor_SpikyBallComponent_Template::getComponentClassCRC() const {
    return Bor_SpikyBallComponent::GetClassCRCStatic();
}

// --- the shared ring ---------------------------------------------------------------------

void Bor_SpikeRing::Profile::prepareShaper() {
    m_shaper.setRadius(virtualWaveRadius);
    m_shaper.setRampFactor(0.f);
    m_shaper.computeLinearPartCount();
    m_shaper.setPosition(Vec2d(0.f, 0.f));
}

void Bor_SpikeRing::Profile::computeWave() {
    const FrameClock& clock = FrameClock::main();
    // The separate valid flag is needed because the stored frame number starts at 0: without it, a
    // first call in frame 0 would look already computed.
    if (m_stampValid && m_lastTimeComputed == clock.getFrameCount())
        return;
    if (!m_wasInitialized) {
        for (u32 k = 0; k < Samples; ++k) {
            f32 c = 0.f;
            f32 s = 0.f;
            CosSin_0_2pi_a(f32(k) * (6.28318530718f / f32(Samples)), &c, &s);
            m_precomputedWaveCosSin[k] = Vec2d(c, s);
        }
        // Copied instead of computed from a full turn, so that the first and last directions match
        // exactly.
        m_precomputedWaveCosSin[Samples] = m_precomputedWaveCosSin[0];
        m_wasInitialized = true;
    }
    m_lastTimeComputed = clock.getFrameCount();
    m_stampValid = true;
    ++m_computations;
    for (u32 k = 0; k < Samples; ++k) {
        // Spreads the samples over the wave's width: k = 0 gives -3, k = 32 gives 0 and k = 63
        // gives 2.90625. The end at +3 is left out because on the closed rim it is the same point
        // as -3.
        const f32 x = virtualWaveRadius * 2.f * (f32(k) / f32(Samples) - 0.5f);
        i32 inRange = 0;
        f32 weight = 0.f;
        i32 drawMark = 0;
        i32 collisionMark = 0;
        m_computedWave[k] = 0.5f * m_shaper.getHeight(x, inRange, weight, drawMark, collisionMark);
    }
    // Inside the once-per-frame guard on purpose: run for each ball, it would speed the spikes up
    // with the number of balls. The heights above are sampled before this frame's time is added.
    m_shaper.addTimeSlice(clock.getFrameTime());
}

u32 Bor_SpikeRing::packColor(const Color& c) {
    auto byte = [](f32 v) -> u32 {
        const f32 clamped = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
        // Truncates, so 0.5 becomes 127. Opaque red packs to 0xFF0000FF.
        return u32(clamped * 255.f);
    };
    return (byte(c.m_r) << 24) | (byte(c.m_g) << 16) | (byte(c.m_b) << 8) | byte(c.m_a);
}

ZOK_IndexBuffer* Bor_SpikeRing::createFanIndexBuffer() {
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx)
        return nullptr;
    ZOK_IndexBuffer* ib = gfx->createIndexBuffer(IndexCount, 0);
    if (!ib)
        return nullptr;
    void* data = nullptr;
    ib->Lock(&data);
    // When Lock hands back no pointer, the buffer's own data pointer is used instead.
    if (!data)
        data = ib->m_data;
    if (data && ib->m_indexCount >= IndexCount) {
        u16* out = static_cast<u16*>(data);
        // Vertex 0 is the centre and vertices 1 to 65 are the rim. The last triangle is (0, 64,
        // 65), where 65 repeats the first rim point and closes the disc.
        for (u16 k = 1; k <= Samples; ++k) {
            *out++ = 0;
            *out++ = k;
            *out++ = u16(k + 1);
        }
    }
    ib->Unlock();
    return ib;
}

void Bor_SpikeRing::computeRing(const Profile& profile, const Vec2d& center, f32 radius, f32 factor, Vec2d* ring) {
    // With radius 2, factor 0.5 and a wave of 1 the point lies 3 from the centre. The output array
    // must hold 65 points.
    for (u32 k = 0; k < Samples; ++k)
        ring[k] = center + profile.m_precomputedWaveCosSin[k] * (radius * (1.f + factor * profile.m_computedWave[k]));
    ring[Samples] = ring[0];
}

namespace {
// The staging buffer: its texture coordinates and the rim's depth never
// change, so they are written once with the buffer's zeroing; a fill
// writes the positions, and the colour when it differs from the last one.
VertexPCT s_staging[Bor_SpikeRing::VertexCount];
bool s_stagingZeroed = false;
u32 s_stagingColor = 0;

void prepareStaging() {
    std::memset(static_cast<void*>(s_staging), 0, sizeof(s_staging));
    s_staging[0].m_uv = Vec2d(0.f, 1.f);
    // u runs from 0 to 1 around the rim, which is why the first point is repeated: the two copies
    // share a position but need u = 0 and u = 1 for the texture to close.
    for (u32 k = 0; k < Bor_SpikeRing::RingPoints; ++k)
        s_staging[k + 1].m_uv = Vec2d(f32(k) / f32(Bor_SpikeRing::Samples), 0.f);
    // Matches the zeroed vertex colours, so a packed colour of 0 rightly skips the rewrite in
    // fillMesh.
    s_stagingColor = 0;
    s_stagingZeroed = true;
}
} // namespace

const VertexPCT* Bor_SpikeRing::stagingVertices() { return s_staging; }

void Bor_SpikeRing::fillMesh(ZOK_Mesh& mesh, const Vec3d& center, const Vec2d* ring, const Color& color,
                             const ResourceID& texture) {
    if (!s_stagingZeroed)
        prepareStaging();
    const u32 packed = packColor(color);
    if (packed != s_stagingColor) {
        for (u32 k = 0; k < VertexCount; ++k)
            s_staging[k].m_color = packed;
        s_stagingColor = packed;
    }
    s_staging[0].m_pos = center;
    for (u32 k = 0; k < RingPoints; ++k) {
        s_staging[k + 1].m_pos.x = ring[k].x;
        s_staging[k + 1].m_pos.y = ring[k].y;
    }
    if (!mesh.m_elements.empty()) {
        mesh.m_elements[0].m_material.m_textureId = texture;
        mesh.m_elements[0].m_count = IndexCount;
    }
    ZOK_VertexBuffer* vb = mesh.m_vertexBuffer;
    GFXAdapter* gfx = GFXAdapter::instance();
    // Guards the memcpy below, which writes all 66 vertices in this exact layout. On an early
    // return the staging buffer is filled but the mesh keeps its former vertices.
    if (!vb || !gfx || vb->m_vertexCount < VertexCount || vb->m_stride != sizeof(VertexPCT))
        return;
    void* out = nullptr;
    GFXAdapter_VertexBufferManager& manager = gfx->getVertexBufferManager();
    if (!manager.LockVertexBuffer(vb, &out) || !out)
        return;
    std::memcpy(out, s_staging, sizeof(s_staging));
    manager.UnlockVertexBuffer(vb);
}

void Bor_SpikeRing::release(ZOK_Mesh& mesh, ZOK_IndexBuffer*& indexBuffer, Actor* actor, const ResourceID& texture) {
    // The mesh was initialised with this index buffer, so it is emptied before the buffer is given
    // back. The pointer is then nulled through the reference, and a second call does not return
    // the buffer twice.
    mesh.emptyIndexedMesh();
    if (indexBuffer) {
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->removeIndexBuffer(indexBuffer);
        indexBuffer = nullptr;
    }
    if (actor && texture.isValid())
        actor->removeResource(texture);
}

void Bor_SpikeRing::draw(ZOK_Mesh& mesh, Actor* actor, const ResourceID& texture) {
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx || !actor || !texture.isValid())
        return;
    Texture* tex = static_cast<Texture*>(texture.getResource());
    gfx->addPrimitiveInZList(&mesh, GFX_ITF_MESH, tex, actor->getDepth(), 0, actor->getRef());
}

// --- the ball ----------------------------------------------------------------------------

const Bor_SpikyBallComponent_Template* Bor_SpikyBallComponent::getSpikyTemplate() const {
    return DynamicCast<Bor_SpikyBallComponent_Template>(m_template);
}

// Points into the template's list, or is null for an index past its end or without a template.
// Event values reach this unchecked, so callers must test the result.
const Bor_SpikyBall_Circle* Bor_SpikyBallComponent::circleAt(u32 index) const {
    const Bor_SpikyBallComponent_Template* tpl = getSpikyTemplate();
    return tpl && index < tpl->m_circles.size() ? &tpl->m_circles[index] : nullptr;
}

Bor_SpikyBallComponent::~Bor_SpikyBallComponent() { Bor_SpikeRing::release(m_mesh, m_indexBuffer, m_actor, m_texture); }

void Bor_SpikyBallComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    const Bor_SpikyBallComponent_Template* tpl = getSpikyTemplate();
    if (!tpl || !m_actor)
        return;
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    m_profile.prepareShaper();
    // Cleared before setState below, which may queue the current circle's FX for the first Update.
    m_pendingFX = StringID();
    m_maxCircleRadius = 0.f;
    for (u32 i = 0; i < tpl->m_circles.size(); ++i)
        if (i == 0 || tpl->m_circles[i].m_radius > m_maxCircleRadius)
            m_maxCircleRadius = tpl->m_circles[i].m_radius;
    m_actor->registerEvent(Bor_EventSetSpikyFlower::GetClassCRCStatic(), this);
    setState(State_Circle, m_currentCircle);
    // The three guards let a repeated load keep the index buffer, mesh and texture it already has.
    // The index buffer comes first because the mesh is initialised with it.
    if (!m_indexBuffer)
        m_indexBuffer = Bor_SpikeRing::createFanIndexBuffer();
    if (m_mesh.m_elements.empty())
        m_mesh.initStaticIndexMesh(Bor_SpikeRing::VertexFormat, m_indexBuffer, Bor_SpikeRing::MeshVertexCount);
    if (!m_texture.isValid() && !tpl->m_texturePath.isEmpty())
        m_texture = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_texturePath);
    computeAABB();
}

void Bor_SpikyBallComponent::computeAABB() {
    if (!m_actor)
        return;
    // A rim point lies at radius x (1 + amplitude x wave), so doubling leaves room for spikes as
    // long as the radius itself. A largest circle of 3 at scale 1.5 gives a half-size of 9.
    const f32 h = 2.f * m_maxCircleRadius * m_actor->getScale().x;
    m_actor->growRelativeAABB(AABB(Vec2d(-h, -h), Vec2d(h, h)));
}

const Bor_SpikyBall_Transition* Bor_SpikyBallComponent::findTransition(u32 a, u32 b) const {
    const Bor_SpikyBallComponent_Template* tpl = getSpikyTemplate();
    if (!tpl)
        return nullptr;
    // Puts the smaller index first, as the records do. A request from circle 2 to circle 0 becomes
    // (0, 2) and matches a record with from 1 and to 3.
    if (a > b) {
        const u32 t = a;
        a = b;
        b = t;
    }
    // The records count circles from 1; an index at the top of the range
    // matches nothing rather than wrapping to 0.
    if (b == 0xFFFFFFFFu)
        return nullptr;
    for (u32 i = 0; i < tpl->m_transitions.size(); ++i) {
        const Bor_SpikyBall_Transition& t = tpl->m_transitions[i];
        if (t.m_from == a + 1 && t.m_to == b + 1)
            return &t;
    }
    return nullptr;
}

void Bor_SpikyBallComponent::applyCircle(const Bor_SpikyBall_Circle& circle, bool withFX) {
    m_radius = circle.m_radius;
    m_color = circle.m_color;
    m_spikeAmplitude = circle.m_spikeAmplitude;
    if (m_actor) {
        if (ShapeDetectorComponent* detector = m_actor->GetComponent<ShapeDetectorComponent>()) {
            detector->setShapeScaleFactor(circle.m_detectorScale);
            detector->scaleFactoryShape();
        }
        AIUtils::disableCollision(m_actor, circle.m_collision ? 0 : 1);
    }
    // Update calls this each frame without the FX; queuing it there would restart the effect on
    // every update.
    if (withFX)
        m_pendingFX = circle.m_fx;
}

void Bor_SpikyBallComponent::setState(State_t state, u32 circle) {
    m_state = state;
    m_stateTime = 0.f;
    if (state == State_Circle) {
        m_currentCircle = circle;
        m_transition = nullptr;
        if (const Bor_SpikyBall_Circle* c = circleAt(circle))
            applyCircle(*c, true);
        return;
    }
    // Asking for the circle already shown settles on it again, which queues its FX once more.
    if (circle == m_currentCircle) {
        setState(State_Circle, circle);
        return;
    }
    m_targetCircle = circle;
    const Bor_SpikyBall_Transition* t = findTransition(m_currentCircle, circle);
    if (!t) {
        setState(State_Circle, circle);
        return;
    }
    m_transition = t;
    // Replaces whatever was pending, even when this transition has no FX. The slot holds a single
    // FX, so the latest request wins.
    m_pendingFX = t->m_fx;
}

void Bor_SpikyBallComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    const Bor_EventSetSpikyFlower* set = DynamicCast<Bor_EventSetSpikyFlower>(event);
    if (!set)
        return;
    // A running transition is finished at once so that the new one starts from its target. If 0 to
    // 1 is half done when 2 is requested, the ball settles on 1 and then looks for a transition
    // between 1 and 2.
    if (m_state == State_Transition)
        setState(State_Circle, m_targetCircle);
    setState(State_Transition, set->m_value);
}

void Bor_SpikyBallComponent::Update(f32 dt) {
    m_stateTime += dt;
    // Played here, not in setState, so an FX queued at the end of a transition starts on the next
    // Update. The slot is emptied even without a controller.
    if (m_pendingFX.isValid()) {
        if (m_fxController) {
            m_fxController->stopAllFX();
            m_fxController->playFX(m_pendingFX);
        }
        m_pendingFX = StringID();
    }
    if (m_state == State_Circle) {
        if (const Bor_SpikyBall_Circle* c = circleAt(m_currentCircle))
            applyCircle(*c, false);
    } else {
        const f32 duration = m_transition ? m_transition->m_duration : NoTransitionDuration;
        f32 t = 1.f;
        // A duration of 0 or less keeps t at 1, which avoids the division and completes the
        // transition in this update.
        if (duration > 0.f) {
            t = m_stateTime / duration;
            if (!(t < 1.f))
                t = 1.f;
        }
        const Bor_SpikyBall_Circle* from = circleAt(m_currentCircle);
        const Bor_SpikyBall_Circle* to = circleAt(m_targetCircle);
        if (from && to) {
            // Going from radius 1 to 3 over 0.1 seconds, the radius is 1.5 after 0.025 seconds.
            const f32 r = from->m_radius + (to->m_radius - from->m_radius) * t;
            // This also sets the radius to the starting circle's, so the interpolated value has to
            // be stored afterwards. Colour, spikes, collision and detector scale stay those of the
            // starting circle until setState applies the target.
            applyCircle(*from, false);
            m_radius = r;
        }
        if (t >= 1.f)
            setState(State_Circle, m_targetCircle);
    }
    m_profile.computeWave();
}

void Bor_SpikyBallComponent::Draw() {
    if (!m_actor)
        return;
    // Only the horizontal scale counts, as in computeAABB, so the disc stays round under uneven
    // scaling.
    const f32 r = m_radius * m_actor->getScale().x;
    Bor_SpikeRing::computeRing(m_profile, m_actor->get2DPos(), r, m_spikeAmplitude, m_ringPoints);
    Bor_SpikeRing::fillMesh(m_mesh, m_actor->getPos(), m_ringPoints, m_color, m_texture);
    Bor_SpikeRing::draw(m_mesh, m_actor, m_texture);
}

} // namespace ZOK
