/*
 * Lays a row of shells along the actor's axis and runs them as one hazard. Loading builds the row
 * and its mesh from a generator seeded by the actor's id, and moving the actor repeats the same
 * random draws so that the shells keep their look and state. Update collects nearby enemies,
 * signals the nearest distance to each shell, lets the shells move and gather victims into one
 * list, then punches each victim once. Draw refills the vertex and index buffers from the shells
 * and queues only the indices written. The working lists are shared between traps, so one Update
 * has to finish before another begins.
 */
#include "game/hazards/Bor_SpikyShellTrapComponent.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/math/AABB.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/Texture.h"
#include "engine/physics/PhysShapes.h"
#include "engine/resources/Resource.h"
#include "engine/world/DepthRange.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

namespace {
// Position, colour and texture coordinates.
constexpr u32 ShellVertexFormat = 7;

// The lists every trap empties and fills again each frame.
struct SharedLists {
    // What the faction search returns, before the distance filter; entries are tested for null.
    Bor_SpikyShellElement::ActorList enemies;
    // The enemies near enough to matter to this trap, with no null entries, so later loops use
    // them unchecked.
    Bor_SpikyShellElement::ActorList kept;
    Bor_SpikyShellElement::ActorList hits;
    Bor_SpikyShellElement::BodyList bodies;
};
SharedLists& sharedLists() {
    static SharedLists s_lists;
    return s_lists;
}
} // namespace

// The values are passed without names, so the order of the calls is what tells them apart. Moving
// or inserting a line changes which stored value lands in which field.
void Bor_SpikyShellTrapComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_texturePath);
    serializer->Serialize(nullptr, m_shellSize);
    serializer->Serialize(nullptr, m_minShellScale);
    serializer->Serialize(nullptr, m_minGap);
    serializer->Serialize(nullptr, m_maxGap);
    serializer->Serialize(nullptr, m_shellHeight);
    serializer->Serialize(nullptr, m_restExtension);
    serializer->Serialize(nullptr, m_attackExtension);
    serializer->Serialize(nullptr, m_spikeLength);
    serializer->Serialize(nullptr, m_restFrontTile);
    serializer->Serialize(nullptr, m_alertFrontTileFirst);
    serializer->Serialize(nullptr, m_alertFrontTileLast);
    serializer->Serialize(nullptr, m_restBackTile);
    serializer->Serialize(nullptr, m_alertBackTileFirst);
    serializer->Serialize(nullptr, m_spikeTileFirst);
    serializer->Serialize(nullptr, m_spikeTileLast);
    serializer->Serialize(nullptr, m_spikeWidth);
    serializer->Serialize(nullptr, m_alertDistance);
    serializer->Serialize(nullptr, m_attackDistance);
    serializer->Serialize(nullptr, m_releaseDistance);
    serializer->Serialize(nullptr, m_faction);
    serializer->Serialize(nullptr, m_minAlertTime);
    serializer->Serialize(nullptr, m_minAttackTime);
    serializer->Serialize(nullptr, m_alertWobble);
    serializer->Serialize(nullptr, m_pulseRiseTime);
    serializer->Serialize(nullptr, m_pulseFallTime);
    serializer->Serialize(nullptr, m_pulseAmplitude);
    serializer->Serialize(nullptr, m_spikeBaseOffset);
    serializer->Serialize(nullptr, m_collisionMargin);
    serializer->Serialize(nullptr, m_hitLevel);
    serializer->Serialize(nullptr, m_spikeTileHoldTime);
    serializer->Serialize(nullptr, m_spikeTileFrameTime);
    serializer->Serialize(nullptr, m_alertTileFrameTime);
    serializer->Serialize(nullptr, m_attackSmoothTimeFar);
    serializer->Serialize(nullptr, m_fastSmoothTime);
    serializer->Serialize(nullptr, m_restSmoothTime);
    serializer->Serialize(nullptr, m_smoothBlendDistance);
    serializer->Serialize(nullptr, m_springGain);
    serializer->Serialize(nullptr, m_collisionWidthFactor);
    serializer->Serialize(nullptr, m_maxTilt);
}

ActorComponent* Bor_SpikyShellTrapComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_SpikyShellTrapComponent();
}

u32 Bor_SpikyShellTrapComponent_Template::getComponentClassCRC() const {
    return Bor_SpikyShellTrapComponent::GetClassCRCStatic();
}

// --- component -----------------------------------------------------------------

const Bor_SpikyShellTrapComponent_Template* Bor_SpikyShellTrapComponent::getTrapTemplate() const {
    // Null when the template is of another class; the callers test for it before use.
    return DynamicCast<Bor_SpikyShellTrapComponent_Template>(m_template);
}

Bor_SpikyShellTrapComponent::~Bor_SpikyShellTrapComponent() {
    releaseMesh();
    // Gives back the texture that onActorLoaded added to the actor; without a valid id there is
    // nothing to return.
    if (m_actor && m_textureId.isValid())
        m_actor->removeResource(m_textureId);
}

// Can be called repeatedly, as pointers and counts are reset. The mesh was set up with the index
// buffer, so it is emptied before that buffer is removed.
void Bor_SpikyShellTrapComponent::releaseMesh() {
    m_mesh.emptyIndexedMesh();
    m_mesh.m_elements.clear();
    if (m_indexBuffer) {
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->removeIndexBuffer(m_indexBuffer);
        m_indexBuffer = nullptr;
    }
    m_vertexCount = 0;
    m_indexCount = 0;
    m_meshShells = 0;
}

// Only six bits of the id, 12 to 17, reach the state, which gives 64 different sequences. An id of
// 0x5000 adds 5 << 8 = 1280, while ids that differ just in their low 12 bits produce the same
// draws.
void Bor_SpikyShellTrapComponent::seed(u32 id) {
    m_y = 362436069u;
    m_z = 521288629u;
    m_x = 123456789u + (((id >> 12) & 63u) << 8);
}

// A xorshift generator on three words. The words move down before the last line mixes them, so
// their order is part of the sequence. A state of all zeros would stay zero; the fixed nonzero
// seeds rule that out.
u32 Bor_SpikyShellTrapComponent::nextU32() {
    u32 t = m_x ^ (m_x << 16);
    t ^= t >> 5;
    t ^= t << 1;
    m_x = m_y;
    m_y = m_z;
    m_z = t ^ m_x ^ m_y;
    return m_z;
}

f32 Bor_SpikyShellTrapComponent::nextFloat() {
    const u32 v = nextU32();
    // Moves bit 7 into the top bit that the shift left empty; the upper 23 bits of the result
    // become the mantissa.
    const u32 m = (v >> 1) | ((v & 0x80u) << 24);
    // The exponent of 1.0 with a random mantissa gives a float in [1, 2), so the result lies in
    // [0, 1) and never reaches 1. For v = 0x80 the bits are 0x3FC00000, which is 1.5, and 0.5 is
    // returned.
    const u32 bits = 0x3F800000u | (m >> 9);
    f32 f;
    std::memcpy(&f, &bits, sizeof(f));
    return f - 1.f;
}

void Bor_SpikyShellTrapComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    const Bor_SpikyShellTrapComponent_Template* tpl = getTrapTemplate();
    if (!m_actor || !tpl)
        return;
    if (!tpl->m_texturePath.isEmpty())
        m_textureId = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_texturePath);
    // Remembered here so that the first Update does not lay out the row again unless the actor has
    // moved.
    m_lastLayoutPosition = m_actor->getPos();
    populate(true);
    updateAABB();
}

// With reset the shells are built anew; without it only their geometry is replaced, so an attack
// goes on while the trap moves.
void Bor_SpikyShellTrapComponent::populate(bool reset) {
    const Bor_SpikyShellTrapComponent_Template* tpl = getTrapTemplate();
    if (!m_actor || !tpl)
        return;
    // Seeding again on each call makes the draws repeat, so that shell i gets the same scale, tilt
    // and gap as before.
    seed(m_actor->getObjectId().getLow());
    if (reset)
        m_elements.clear();
    const Vec3d pos = m_actor->getPos();
    const f32 sx = m_actor->getScale().x;
    const f32 c = std::cos(m_actor->getAngle());
    const f32 s = std::sin(m_actor->getAngle());
    // The row is centred on the actor and its half length is the x scale: a scale of 3 gives a row
    // 6 long.
    const Vec3d a(pos.x - c * sx, pos.y - s * sx, pos.z);
    const Vec3d b(pos.x + c * sx, pos.y + s * sx, pos.z);
    const Vec3d ab = b - a;
    const f32 length = std::sqrt(ab.x * ab.x + ab.y * ab.y + ab.z * ab.z);
    // A zero scale gives a zero direction instead of a division by zero.
    const Vec3d d = length > 0.f ? ab * (1.f / length) : Vec3d(0.f, 0.f, 0.f);
    const f32 maxTilt = tpl->m_maxTilt.ToRadians();
    // Distance along the row to the next shell's corner. The loop stops while a full-sized shell
    // still has room, so a scaled-down one fits as well.
    f32 t = 0.f;
    u32 i = 0;
    // 16-bit indices: the row stops where they would wrap.
    while (t < length - tpl->m_shellSize && i < MaxShells) {
        if (reset)
            m_elements.push_back(Bor_SpikyShellElement());
        // Each shell takes three numbers in a fixed order: scale, tilt, gap. Another draw between
        // them would change the look of the whole row.
        const f32 u1 = nextFloat();
        // Ranges from the minimum scale up to 1: a minimum of 0.6 and a draw of 0.5 give 0.8.
        const f32 k = tpl->m_minShellScale + (1.f - tpl->m_minShellScale) * u1;
        if (!reset && i >= m_elements.size())
            break;
        const f32 u2 = nextFloat();
        const f32 tilt = (2.f * u2 - 1.f) * maxTilt;
        const f32 t2 = tilt * tilt;
        // The first terms of the cosine and sine series, accurate for small tilts only. At 0.5
        // radians the cosine comes out as 0.87760 against 0.87758, and the error grows quickly
        // with a larger maximum tilt.
        const f32 ca = 1.f + t2 * (-0.5f + t2 / 24.f);
        const f32 sa = tilt * (1.f + t2 * (-1.f / 6.f + t2 / 120.f));
        const Vec3d r(d.x * ca - d.y * sa, d.x * sa + d.y * ca, d.z);
        // The width direction turned a quarter to the left. Both row ends share the actor's z, so
        // d.z is 0 and the normal keeps unit length. An untilted row along +x points its spikes to
        // +y.
        const Vec3d n(-r.y, r.x, d.z);
        const Vec3d p = a + d * t;
        const Vec3d w = r * (tpl->m_shellSize * k);
        const Vec3d h = n * (tpl->m_shellHeight * k);
        // Not scaled by k, and neither is the spike length: small shells carry full-sized spikes.
        const Vec3d spikeWidth = r * tpl->m_spikeWidth;
        const Vec3d offset = n * (tpl->m_spikeBaseOffset * k);
        if (reset)
            m_elements[i].setup(m_actor, tpl, tpl->m_restBackTile, tpl->m_restFrontTile, tpl->m_spikeTileFirst, p, n, w,
                                h, spikeWidth, offset, tpl->m_restExtension, tpl->m_spikeLength);
        else
            m_elements[i].setup_dontChangeState(m_actor, tpl, p, n, w, h, spikeWidth, offset, tpl->m_restExtension,
                                                tpl->m_spikeLength);
        ++i;
        const f32 u3 = nextFloat();
        // With a size of 1, a scale of 0.8, gaps from 0.1 to 0.3 and a draw of 0.5, the next shell
        // starts 0.8 + 0.2 = 1.0 further on.
        t += tpl->m_shellSize * k + tpl->m_minGap + (tpl->m_maxGap - tpl->m_minGap) * u3;
    }
    fitMesh();
}

void Bor_SpikyShellTrapComponent::fitMesh() {
    const u32 shells = m_elements.size();
    // Moving the trap normally keeps the shell count, so the buffers are reused; they are rebuilt
    // when the count changes or the vertex buffer is missing.
    if (shells == m_meshShells && (m_mesh.m_vertexBuffer || shells == 0))
        return;
    releaseMesh();
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx || shells == 0)
        return;
    m_indexBuffer = gfx->createIndexBuffer(shells * Bor_SpikyShellElement::IndicesPerShell, 0);
    m_mesh.initStaticIndexMesh(ShellVertexFormat, m_indexBuffer, shells * Bor_SpikyShellElement::VerticesPerShell);
    m_vertexCount = shells * Bor_SpikyShellElement::VerticesPerShell;
    // Set only once the buffers were requested. If there was no adapter it stays 0, so the next
    // layout tries again.
    m_meshShells = shells;
}

void Bor_SpikyShellTrapComponent::updateAABB() {
    const Bor_SpikyShellTrapComponent_Template* tpl = getTrapTemplate();
    if (!m_actor || !tpl)
        return;
    const Vec2d pos = m_actor->get2DPos();
    const f32 sx = m_actor->getScale().x;
    const f32 c = std::cos(m_actor->getAngle());
    const f32 s = std::sin(m_actor->getAngle());
    const Vec2d a(pos.x - c * sx, pos.y - s * sx);
    const Vec2d b(pos.x + c * sx, pos.y + s * sx);
    // A quarter turn left from the row, as long as a fully extended spike; the extension is
    // clamped to 1, so no spike grows longer than this.
    const Vec2d up = Vec2d(-s, c) * tpl->m_spikeLength;
    AABB box(a);
    box.grow(b);
    box.grow(a + up);
    box.grow(b + up);
    m_actor->growRelativeAABBFromAbsolute(box);
}

void Bor_SpikyShellTrapComponent::countStates(u32& rest, u32& alert, u32& attack) const {
    rest = alert = attack = 0;
    for (const Bor_SpikyShellElement& e : m_elements) {
        rest += e.getState() == Bor_SpikyShellElement::State_Rest ? 1 : 0;
        alert += e.getState() == Bor_SpikyShellElement::State_Alert ? 1 : 0;
        attack += e.getState() == Bor_SpikyShellElement::State_Attack ? 1 : 0;
    }
}

void Bor_SpikyShellTrapComponent::Update(f32 dt) {
    const Bor_SpikyShellTrapComponent_Template* tpl = getTrapTemplate();
    if (!m_actor || !tpl)
        return;
    const Vec3d moved = m_actor->getPos() - m_lastLayoutPosition;
    // The limit is squared, so it means a move of 0.01. Smaller moves are not lost: the remembered
    // position stays until their sum passes the limit.
    if (moved.x * moved.x + moved.y * moved.y + moved.z * moved.z > 0.0001f) {
        populate(false);
        m_lastLayoutPosition = m_actor->getPos();
    }
    updateAABB();
    // The largest of the three distances, so that a shell waiting for its release distance still
    // sees the enemy holding it in attack.
    const f32 margin = std::max(tpl->m_alertDistance, std::max(tpl->m_attackDistance, tpl->m_releaseDistance));
    AABB search = m_actor->getAABB();
    // An invalid or empty box falls back to the actor's position, which the margin then widens.
    if (!search.isValid() || (search.getWidth() == 0.f && search.getHeight() == 0.f))
        search = AABB(m_actor->get2DPos());
    search = AABB(search.getMin() - Vec2d(margin, margin), search.getMax() + Vec2d(margin, margin));
    SharedLists& lists = sharedLists();
    lists.enemies.clear();
    lists.kept.clear();
    lists.hits.clear();
    AIUtils::getEnemies(tpl->m_faction, DepthRange(m_actor->getDepth()), lists.enemies);
    for (u32 i = 0; i < lists.enemies.size(); ++i)
        if (Actor* enemy = lists.enemies[i])
            if (enemy->getAABB().checkOverlap(search) || search.contains(enemy->get2DPos()))
                lists.kept.push_back(enemy);
    for (Bor_SpikyShellElement& element : m_elements) {
        // Compared squared; one root for the nearest.
        f32 nearestSq = -1.f;
        const Vec2d p(element.getPosition().x, element.getPosition().y);
        for (u32 i = 0; i < lists.kept.size(); ++i) {
            const Vec2d d = lists.kept[i]->get2DPos() - p;
            const f32 sq = d.x * d.x + d.y * d.y;
            if (nearestSq < 0.f || sq < nearestSq)
                nearestSq = sq;
        }
        const f32 nearest = nearestSq < 0.f ? Bor_SpikyShellElement::NoEnemy : std::sqrt(nearestSq);
        // An enemy can be inside the search box yet too far from this particular shell; it then
        // counts as none.
        element.signalNearestEnemy(nearest <= margin ? nearest : Bor_SpikyShellElement::NoEnemy);
    }
    // Each kept enemy's body asked once for the whole row.
    Bor_SpikyShellElement::gatherBodies(m_actor, lists.kept, lists.bodies);
    // Runs after the distances are signalled, and all shells add to the same hit list.
    for (Bor_SpikyShellElement& element : m_elements)
        element.updateCurrentState(dt, lists.bodies, lists.hits);
    // The punches come after the whole row: an enemy touched by three shells gets one, directed
    // along the first shell's normal. It is repeated on later frames while contact lasts.
    if (!m_elements.empty())
        for (u32 i = 0; i < lists.hits.size(); ++i)
            sendStim(lists.hits[i], m_elements[0].getNormal());
}

// Builds the punch on the stack and delivers it at once, so the receiver has it only for the
// length of the call.
void Bor_SpikyShellTrapComponent::sendStim(Actor* victim, const Vec3d& direction) {
    const Bor_SpikyShellTrapComponent_Template* tpl = getTrapTemplate();
    if (!victim || !m_actor || !tpl)
        return;
    // The circle is placed on the victim itself, not on the spike, since contact has already been
    // established by the shell's triangle.
    static PhysShapeCircle s_circle(1.f);
    PunchStim punch;
    punch.setSender(m_actor->getRef());
    punch.setShape(&s_circle);
    punch.setPos(victim->get2DPos());
    punch.setPrevPos(victim->get2DPos());
    punch.setAngle(m_actor->getAngle());
    punch.setDepth(m_actor->getDepth());
    punch.setLevel(tpl->m_hitLevel);
    punch.setDirection(Vec2d(direction.x, direction.y));
    punch.setFxPos(victim->getPos());
    punch.setFaction(tpl->m_faction);
    punch.m_receiveHitType = i32(PunchType);
    punch.m_hitParam = 0.f;
    punch.m_radial = 0;
    punch.m_hitFactor = 1.f;
    ++m_punchCount;
    victim->onEvent(&punch);
}

void Bor_SpikyShellTrapComponent::Draw() {
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!m_actor || !gfx || !m_textureId.isValid() || !m_mesh.m_vertexBuffer || !m_indexBuffer ||
        m_mesh.m_elements.empty())
        return;
    const Texture* texture = static_cast<const Texture*>(m_textureId.getResource());
    void* vertexData = nullptr;
    GFXAdapter_VertexBufferManager& manager = gfx->getVertexBufferManager();
    // Nothing has been locked when this fails, so leaving here needs no unlock.
    if (!manager.LockVertexBuffer(m_mesh.m_vertexBuffer, &vertexData) || !vertexData)
        return;
    void* indexData = nullptr;
    m_indexBuffer->Lock(&indexData);
    if (!indexData)
        indexData = m_indexBuffer->m_data;
    u32 written = 0;
    if (indexData) {
        VertexPCT* vertices = static_cast<VertexPCT*>(vertexData);
        // The smaller of the two counts bounds the writing, so a buffer shorter than expected
        // drops shells instead of overrunning.
        const VertexPCT* verticesEnd = vertices + std::min(m_vertexCount, m_mesh.m_vertexBuffer->m_vertexCount);
        u16* indices = static_cast<u16*>(indexData);
        u16* const indicesStart = indices;
        const u16* indicesEnd = indices + m_indexBuffer->m_indexCount;
        // Passed by reference through the shells with the two cursors, so each one continues where
        // the last stopped.
        u16 base = 0;
        for (const Bor_SpikyShellElement& element : m_elements)
            element.fillBuffers(texture, vertices, verticesEnd, indices, indicesEnd, base);
        written = u32(indices - indicesStart);
    }
    // Both buffers are unlocked on this path even when no index memory was found and nothing was
    // written.
    m_indexBuffer->Unlock();
    manager.UnlockVertexBuffer(m_mesh.m_vertexBuffer);
    // Only what was written is drawn: nothing of a previous frame's memory.
    m_indexCount = written;
    m_mesh.m_elements[0].m_material.m_textureId = m_textureId;
    m_mesh.m_elements[0].m_count = written;
    // The counts above are already zero by now, so no old count stays in the mesh when nothing is
    // queued.
    if (written == 0)
        return;
    gfx->addPrimitiveInZList(&m_mesh, GFX_ITF_MESH, const_cast<Texture*>(texture), m_actor->getDepth(), 0,
                             m_actor->getRef());
}

} // namespace ZOK
