/*
 * Moves and draws a school of fish as two layers of textured quads. Loading binds the atlas and
 * calls init, which lays out the grid, the ripple waves and the vertex buffers. Update bobs the
 * actor, refreshes the player slots and wave values, and only then steers both layers, since
 * updateLayer reads all three. Draw turns the resulting drawPos, angle and frame of the fish into
 * vertices and leaves the simulation as it is. Fish positions are relative to the actor, so its
 * bob carries the whole school.
 */
#include "game/swarms/Bor_FishSwarmAIComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/math/AABB.h"
#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/math/Vec3d.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/events/ActorEvents.h"
#include "engine/resources/Resource.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

// A namespace of its own: the swarms share a unity batch.
namespace fishswarm {

f32 uniform(Seeder& seeder, f32 min, f32 max) { return min + (max - min) * seeder.GetFloat(); }

f32 clamp01(f32 v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// The signed turn from `from` to `to`, in [-pi, pi].
f32 shortestTurn(f32 from, f32 to) {
    // fmod keeps the sign of the difference and leaves it within one full turn, so a single
    // correction is enough. From 3 to -3 the difference is -6, which becomes about 0.28: a short
    // turn onward instead of nearly a full one back.
    f32 d = std::fmod(to - from, 2.f * MTH_PI);
    if (d > MTH_PI)
        d -= 2.f * MTH_PI;
    else if (d < -MTH_PI)
        d += 2.f * MTH_PI;
    return d;
}

} // namespace fishswarm

void Bor_FishSwarmAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_pathAtlas);
    serializer->Serialize(nullptr, m_secondLayerZOffset);
    serializer->Serialize(nullptr, m_cellWidth);
    serializer->Serialize(nullptr, m_cellHeight);
    serializer->Serialize(nullptr, m_cruiseSpeedMin);
    serializer->Serialize(nullptr, m_cruiseSpeedMax);
    serializer->Serialize(nullptr, m_avoidRadius);
    serializer->Serialize(nullptr, m_fleeSpeedMin);
    serializer->Serialize(nullptr, m_fleeSpeedMax);
    serializer->Serialize(nullptr, m_waveCount);
    serializer->Serialize(nullptr, m_waveAmplitudeMin);
    serializer->Serialize(nullptr, m_waveAmplitudeMax);
    serializer->Serialize(nullptr, m_waveFrequencyMin);
    serializer->Serialize(nullptr, m_waveFrequencyMax);
    serializer->Serialize(nullptr, m_waveTimeOffsetMin);
    serializer->Serialize(nullptr, m_waveTimeOffsetMax);
    serializer->Serialize(nullptr, m_spriteWidth);
    serializer->Serialize(nullptr, m_spriteHeight);
    serializer->Serialize(nullptr, m_scaleMin);
    serializer->Serialize(nullptr, m_scaleMax);
    serializer->Serialize(nullptr, m_variantCount);
    serializer->Serialize(nullptr, m_framesPerVariant);
    serializer->Serialize(nullptr, m_framePeriod);
    serializer->Serialize(nullptr, m_positionSmoothing);
    serializer->Serialize(nullptr, m_angleSmoothing);
    serializer->Serialize(nullptr, m_bobAmplitudeMin);
    serializer->Serialize(nullptr, m_bobAmplitudeMax);
    serializer->Serialize(nullptr, m_bobFrequencyMin);
    serializer->Serialize(nullptr, m_bobFrequencyMax);
}

ActorComponent* Bor_FishSwarmAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_FishSwarmAIComponent();
}

u32 Bor_FishSwarmAIComponent_Template::getComponentClassCRC() const {
    return Bor_FishSwarmAIComponent::GetClassCRCStatic();
}

Bor_FishSwarmAIComponent::Bor_FishSwarmAIComponent() {}

Bor_FishSwarmAIComponent::~Bor_FishSwarmAIComponent() {}

// Made by its own template only (createComponent).
const Bor_FishSwarmAIComponent_Template* Bor_FishSwarmAIComponent::tpl() const {
    return static_cast<const Bor_FishSwarmAIComponent_Template*>(m_template);
}

// These four counts serve as divisors of a modulo or as a vector size, so a 0 is raised to 1,
// which is also the answer without a template.
u32 Bor_FishSwarmAIComponent::waveCount() const { return tpl() ? std::max(tpl()->m_waveCount, 1u) : 1u; }
u32 Bor_FishSwarmAIComponent::variantCount() const { return tpl() ? std::max(tpl()->m_variantCount, 1u) : 1u; }
u32 Bor_FishSwarmAIComponent::framesPerVariant() const { return tpl() ? std::max(tpl()->m_framesPerVariant, 1u) : 1u; }
u32 Bor_FishSwarmAIComponent::framePeriod() const { return tpl() ? std::max(tpl()->m_framePeriod, 1u) : 1u; }

void Bor_FishSwarmAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent::SerializeImpl(serializer, flags);
    if (!(flags & ESerializeFlag_Data))
        return;
    serializer->Serialize(nullptr, m_areaWidth);
    serializer->Serialize(nullptr, m_areaHeight);
    serializer->Serialize(nullptr, m_firstLayerColor);
    serializer->Serialize(nullptr, m_firstLayerFogColor);
    serializer->Serialize(nullptr, m_secondLayerColor);
    serializer->Serialize(nullptr, m_secondLayerFogColor);
}

void Bor_FishSwarmAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIComponent::onActorLoaded(type);
    const Bor_FishSwarmAIComponent_Template* t = tpl();
    if (!t || !m_actor)
        return;
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    if (!t->m_pathAtlas.isEmpty()) {
        m_firstLayerAtlas.createTexture(m_actor->getResourceGroup(), t->m_pathAtlas);
        m_secondLayerAtlas.createTexture(m_actor->getResourceGroup(), t->m_pathAtlas);
    }
    readUVs();
    init();
}

void Bor_FishSwarmAIComponent::setAtlasTexture(const ResourceID& texture) {
    m_firstLayerAtlas.setTexture(texture);
    m_secondLayerAtlas.setTexture(texture);
    // readUVs returns early while m_uvs holds anything, so the old corners must go before the new
    // texture's can be read.
    m_uvs.clear();
    m_uvCellCount = 0;
    readUVs();
}

// The four corners of every cell, once the texture and its atlas are there.
void Bor_FishSwarmAIComponent::readUVs() {
    if (!m_uvs.empty() || !m_firstLayerAtlas.isValid())
        return;
    const Resource* r = m_firstLayerAtlas.getTexture().getResource();
    const UVAtlas* atlas = r ? static_cast<const Texture*>(r)->getAtlas() : nullptr;
    if (!atlas || atlas->getNumberUV() == 0)
        return;
    m_uvCellCount = atlas->getNumberUV();
    m_uvs.resize(size_t(m_uvCellCount) * 4);
    for (u32 i = 0; i < m_uvCellCount; ++i)
        atlas->get4UVAt(i32(i), &m_uvs[size_t(i) * 4]);
}

void Bor_FishSwarmAIComponent::init() {
    const Bor_FishSwarmAIComponent_Template* t = tpl();
    if (!t)
        return;
    Seeder& seeder = Seeder::getSharedSeeder();
    m_bobAmplitude = fishswarm::uniform(seeder, t->m_bobAmplitudeMin, t->m_bobAmplitudeMax);
    m_bobFrequency = fishswarm::uniform(seeder, t->m_bobFrequencyMin, t->m_bobFrequencyMax);
    m_firstLayer.clear();
    m_secondLayer.clear();
    m_waves.clear();
    m_objCount = 0;
    u32 nx = 0, ny = 0;
    const char* refused = nullptr;
    // The negated comparisons refuse a NaN size as well. The cell count is checked in f64 and
    // before truncation: an area of 128.5 by 128.5 with cells of 1 makes 16512.25 and is refused,
    // although 128 by 128 whole cells would just fit.
    if (!(t->m_cellWidth > 0.f) || !(t->m_cellHeight > 0.f))
        refused = "a cell size not above 0";
    else if (!(m_areaWidth >= 0.f) || !(m_areaHeight >= 0.f) ||
             f64(m_areaWidth / t->m_cellWidth) * f64(m_areaHeight / t->m_cellHeight) > f64(MaxFish))
        refused = "an area that is negative or holds too many cells";
    if (refused) {
        std::fprintf(stderr, "Fish swarm %s: %s: no fish\n", m_actor ? m_actor->getUserFriendly().cStr() : "(no actor)",
                     refused);
    } else {
        nx = u32(m_areaWidth / t->m_cellWidth);
        ny = u32(m_areaHeight / t->m_cellHeight);
        m_objCount = nx * ny;
    }
    const u32 waves = waveCount();
    m_waves.resize(waves);
    for (Wave& w : m_waves) {
        w.value = 0.f;
        w.amplitude = fishswarm::uniform(seeder, t->m_waveAmplitudeMin, t->m_waveAmplitudeMax);
        w.frequency = fishswarm::uniform(seeder, t->m_waveFrequencyMin, t->m_waveFrequencyMax);
        w.timeOffset = fishswarm::uniform(seeder, t->m_waveTimeOffsetMin, t->m_waveTimeOffsetMax);
    }
    m_firstLayer.reserve(m_objCount / 2 + 1);
    m_secondLayer.reserve(m_objCount / 2 + 1);
    const u32 variants = variantCount(), frames = framesPerVariant();
    if (m_objCount) {
        // The casts above dropped any part cell, so the pitch is stretched to span the area. Width
        // 10 with cells of 3 gives 3 columns, a pitch of 3.33 and fish at -5, -1.67 and 1.67; the
        // last column stands one pitch short of the right edge.
        const f32 w = m_areaWidth / f32(nx), h = m_areaHeight / f32(ny);
        u32 n = 0;
        for (u32 x = 0; x < nx; ++x)
            for (u32 y = 0; y < ny; ++y, ++n) {
                SwarmObj fish;
                fish.home = fish.pos = Vec2d(f32(x) * w - m_areaWidth * 0.5f, f32(y) * h - m_areaHeight * 0.5f);
                fish.drawPos = fish.prevDrawPos = fish.pos;
                fish.rowY = fish.pos.y;
                fish.cruiseSpeed = fishswarm::uniform(seeder, t->m_cruiseSpeedMin, t->m_cruiseSpeedMax);
                fish.group = waves > 1 ? u8(seeder.GetU32() % waves) : 0;
                fish.variant = variants > 1 ? u8(seeder.GetU32() % variants) : 0;
                fish.frame = frames > 1 ? u8(seeder.GetU32() % frames) : 0;
                fish.scale = fishswarm::uniform(seeder, t->m_scaleMin, t->m_scaleMax);
                // n runs along y first, so with an even ny it has the parity of y and a whole row
                // shares one layer and heading. With an odd ny, neighbours in a row alternate.
                if (n % 2 == 0) {
                    fish.cruiseDir = Vec2d(1.f, 0.f);
                    fish.flip = -1.f;
                    m_secondLayer.push_back(fish);
                } else {
                    fish.cruiseDir = Vec2d(-1.f, 0.f);
                    fish.flip = 1.f;
                    m_firstLayer.push_back(fish);
                }
            }
    }
    // Half the fish plus 100 spare quads: a school of 100 asks for 150 per buffer, for the 50 fish
    // in each layer.
    const u32 quads = u32(0.5f * f32(m_objCount) + 100.f);
    m_firstLayerAtlas.initVertexBuffer(quads);
    m_secondLayerAtlas.initVertexBuffer(quads);
}

void Bor_FishSwarmAIComponent::gatherPlayers() {
    AIUtils::ActorList players;
    AIUtils::getPlayers(players);
    for (u32 i = 0; i < PlayerSlotCount; ++i) {
        PlayerInfo& slot = m_players[i];
        // Resetting first clears a player who has left; a slot without one keeps present at 0,
        // which cancels its push in updateLayer. Players past the fourth are not seen by the fish.
        slot = PlayerInfo();
        if (i >= players.size() || !players[i])
            continue;
        slot.pos = players[i]->get2DPos();
        if (const StickToPolylinePhysComponent* mover = players[i]->GetComponent<StickToPolylinePhysComponent>())
            slot.speed = mover->getWorldSpeed().norm();
        slot.present = 1.f;
    }
}

void Bor_FishSwarmAIComponent::Update(f32 dt) {
    Bor_AIComponent::Update(dt);
    if (!m_actor || !tpl())
        return;
    m_firstLayerAtlas.m_colorFactor = m_firstLayerColor;
    m_firstLayerAtlas.m_colorFog = m_firstLayerFogColor;
    m_secondLayerAtlas.m_colorFactor = m_secondLayerColor;
    m_secondLayerAtlas.m_colorFog = m_secondLayerFogColor;
    m_time += dt;
    m_frameCounter += 1;
    const Vec3d home = m_actor->getBoundWorldInitialPos();
    // The bob is added to the initial position and not to the current one, so it cannot build up.
    // Amplitude 0.5 and frequency 2 reach 0.5 above it after about 0.79 seconds.
    m_actor->setPos(Vec3d(home.x, home.y + m_bobAmplitude * std::sin(m_time * m_bobFrequency), home.z));
    gatherPlayers();
    for (Wave& w : m_waves)
        w.value = w.amplitude * std::sin(w.frequency * (w.timeOffset + m_time));
    updateLayer(m_firstLayer, dt);
    updateLayer(m_secondLayer, dt);
    const Vec2d at = m_actor->get2DPos();
    // A tenth of the area is added past each edge, leaving room for fish that overshoot before
    // turning and for the ripple: width 10 gives 6 to either side of the actor.
    const Vec2d ext(0.6f * m_areaWidth, 0.6f * m_areaHeight);
    m_actor->growRelativeAABBFromAbsolute(AABB(at - ext, at + ext));
}

void Bor_FishSwarmAIComponent::updateLayer(std::vector<SwarmObj>& layer, f32 dt) {
    const Bor_FishSwarmAIComponent_Template* t = tpl();
    if (!t || !m_actor)
        return;
    const f32 halfW = m_areaWidth * 0.5f, halfH = m_areaHeight * 0.5f;
    const f32 r2 = t->m_avoidRadius * t->m_avoidRadius;
    const f32 a = t->m_fleeSpeedMin, b = t->m_fleeSpeedMax;
    f32 strength[PlayerSlotCount];
    // Speed 4 and below gives the minimum, 8 and above the maximum. With flee speeds of 4 and 8, a
    // player at speed 6 gives a factor of 0.5 and a strength of 6.
    for (u32 i = 0; i < PlayerSlotCount; ++i)
        strength[i] = a + (b - a) * fishswarm::clamp01((m_players[i].speed - 4.f) * 0.25f);
    // Update has already advanced the counter, so both layers step on the same updates: period 2
    // steps on 2, 4, 6. As the fish step together, the random offsets between their frames last.
    const bool animate = m_frameCounter % framePeriod() == 0;
    const u32 frames = framesPerVariant();
    const u32 waves = u32(m_waves.size());
    const Vec2d actorPos = m_actor->get2DPos();
    for (SwarmObj& fish : layer) {
        fish.prevDrawPos = fish.drawPos;
        if (animate)
            fish.frame = u8((fish.frame + 1u) % frames);
        // Only the heading is changed here; the velocity turns as the new cruise is added to it.
        // The first column starts exactly at -halfW, so its fish head to +x from the first update,
        // whatever their layer.
        if (fish.home.x >= halfW) {
            fish.cruiseDir.x = -1.f;
            fish.flip = 1.f;
        } else if (fish.home.x <= -halfW) {
            fish.cruiseDir.x = 1.f;
            fish.flip = -1.f;
        }
        const Vec2d p = actorPos + fish.home;
        Vec2d avoid;
        bool inside = false;
        for (u32 i = 0; i < PlayerSlotCount; ++i) {
            const Vec2d d = p - m_players[i].pos;
            const f32 d2 = d.sqrnorm();
            if (d2 > r2)
                continue;
            // The push fades with the squared distance: at half the radius 0.75 of the strength is
            // left, at the rim none. A zero radius lets through only a distance of 0, where the
            // quotient would be 0 / 0.
            const f32 falloff = r2 > 0.f ? 1.f - d2 / r2 : 0.f;
            avoid += d.normalized() * (strength[i] * falloff * m_players[i].present);
            if (m_players[i].present > 0.f)
                inside = true;
        }
        // Past the top or bottom the cruise grows fourfold and a push of 10 points back inside.
        // The cap below still applies, so these bend the path more than they raise the speed.
        const bool above = fish.home.y >= halfH, below = fish.home.y <= -halfH;
        Vec2d cruise = fish.cruiseDir * fish.cruiseSpeed;
        if (above || below)
            cruise *= 4.f;
        const Vec2d edge(0.f, above ? -10.f : (below ? 10.f : 0.f));
        Vec2d back;
        // The pull to the row rests while a player is near, so it does not work against the
        // escape. Within 0.1 of the row (0.01 squared) it is off, so a fish on its row is not
        // tugged back and forth.
        if (!inside) {
            const Vec2d v(0.f, fish.rowY - fish.pos.y);
            if (v.sqrnorm() > 0.01f)
                back = v.normalized() * fish.cruiseSpeed;
        }
        fish.velocity += avoid + cruise + back + edge;
        const f32 cap = inside ? strength[PlayerSlotCount - 1] : fish.cruiseSpeed;
        const f32 speed = fish.velocity.norm();
        // Only the length is limited: speed 12 with a cap of 3 scales by 0.25, and a slower fish
        // keeps a factor of 1. The threshold keeps a near-zero speed out of the division.
        if (speed < 0.00001f)
            fish.velocity = Vec2d();
        else
            fish.velocity = fish.velocity * (std::min(speed, cap) / speed);
        fish.home += fish.velocity * dt;
        fish.pos += (fish.home - fish.pos) * t->m_positionSmoothing;
        // The ripple goes into drawPos alone, so it does not feed back into the steering or the
        // pull to the row.
        const f32 ripple = waves ? m_waves[fish.group % waves].value : 0.f;
        fish.drawPos = fish.pos + Vec2d(0.f, ripple);
        Vec2d m = fish.drawPos - fish.prevDrawPos;
        if (m.norm() > 0.00001f)
            m.normalize();
        else
            m = Vec2d();
        // Rounding can leave a unit vector's x just past 1, where acos gives NaN, hence the clamp.
        // acos covers only 0 to pi, so the sign comes from y: (0, -1) gives pi/2 and then -pi/2.
        f32 target = std::acos(std::max(-1.f, std::min(1.f, m.x)));
        if (m.y <= 0.f)
            target = -target;
        fish.angle += t->m_angleSmoothing * fishswarm::shortestTurn(fish.angle, target);
    }
}

u32 Bor_FishSwarmAIComponent::cellOf(const SwarmObj& fish) const {
    // Look 2 with 8 frames per look and frame 3 is cell 19; an atlas of 16 cells shows cell 3
    // instead.
    const u32 cell = u32(fish.variant) * framesPerVariant() + fish.frame;
    return m_uvCellCount ? cell % m_uvCellCount : 0;
}

// The template, the actor and a filled m_uvs are preconditions that Draw checks before calling;
// they are used here without a test.
void Bor_FishSwarmAIComponent::writeLayer(AtlasDynamicObject& batch, const std::vector<SwarmObj>& layer) {
    const Bor_FishSwarmAIComponent_Template* t = tpl();
    auto* vertices = static_cast<VertexPCT*>(batch.startFillVertexBuffer());
    if (!vertices)
        return;
    const f32 hw = 0.5f * t->m_spriteWidth, hh = 0.5f * t->m_spriteHeight;
    const Vec2d corners[4] = {Vec2d(-hw, hh), Vec2d(-hw, -hh), Vec2d(hw, -hh), Vec2d(hw, hh)};
    const Vec2d origin = m_actor->get2DPos();
    const f32 z = m_actor->getDepth();
    // Fish past the buffer's capacity are left out. Draw computes the same minimum for its quad
    // count, and the two must stay equal.
    const size_t count = std::min(layer.size(), size_t(batch.getCapacity()));
    for (size_t i = 0; i < count; ++i) {
        const SwarmObj& fish = layer[i];
        const Vec2d centre = origin + fish.drawPos;
        const bool forward = fish.flip >= 0.f;
        // The unmirrored sprite belongs to a fish heading to -x, whose angle is near pi; another
        // pi completes the turn and leaves it upright. For a heading of +x the corners are taken
        // in reverse, which swaps left and right while the UV order stays.
        const f32 turn = forward ? fish.angle + MTH_PI : fish.angle;
        const f32 c = std::cos(turn), s = std::sin(turn);
        const Vec2d* uv = &m_uvs[size_t(cellOf(fish)) * 4];
        VertexPCT* q = vertices + i * 4;
        for (u32 k = 0; k < 4; ++k) {
            const Vec2d corner = corners[forward ? k : 3 - k] * fish.scale;
            const Vec2d at = centre + Vec2d(corner.x * c - corner.y * s, corner.x * s + corner.y * c);
            q[k] = {Vec3d(at.x, at.y, z), 0xFFFFFFFFu, uv[k]};
        }
    }
    batch.endFillVertexBuffer();
}

void Bor_FishSwarmAIComponent::Draw() {
    const Bor_FishSwarmAIComponent_Template* t = tpl();
    if (!t || !m_actor)
        return;
    // The texture may come in after the load.
    readUVs();
    if (m_uvs.empty())
        return;
    const f32 z = m_actor->getDepth();
    if (m_firstLayerAtlas.isValid()) {
        writeLayer(m_firstLayerAtlas, m_firstLayer);
        m_firstLayerAtlas.drawVertexBuffer(z,
                                           u32(std::min(m_firstLayer.size(), size_t(m_firstLayerAtlas.getCapacity()))));
    }
    if (m_secondLayerAtlas.isValid()) {
        writeLayer(m_secondLayerAtlas, m_secondLayer);
        m_secondLayerAtlas.drawVertexBuffer(
            z + t->m_secondLayerZOffset, u32(std::min(m_secondLayer.size(), size_t(m_secondLayerAtlas.getCapacity()))));
    }
}

// Compares the steered home, before smoothing and ripple, and in both directions from the row; a
// fish exactly at the distance is not counted.
u32 Bor_FishSwarmAIComponent::countOffRow(f32 distance) const {
    u32 n = 0;
    for (const std::vector<SwarmObj>* layer : {&m_firstLayer, &m_secondLayer})
        for (const SwarmObj& fish : *layer)
            if (std::fabs(fish.home.y - fish.rowY) > distance)
                ++n;
    return n;
}

} // namespace ZOK
