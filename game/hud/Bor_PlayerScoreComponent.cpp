#include "game/hud/Bor_PlayerScoreComponent.h"

#include <algorithm>
#include <cmath>

#include "core/Assert.h"
#include "core/id/StringID.h"
#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/resources/Resource.h"
#include "game/events/Bor_HUDEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/BezierCurveComponent.h"
#include "gameplay/ui/UITextBoxesComponent.h"

namespace ZOK {

namespace {

const StringID& playerScoreDisplayId() {
    static const StringID s_id("displayScore");
    return s_id;
}

// Whole particles: a negative or not-a-number product releases none.
u32 wholeParticleCount(f64 v) {
    if (!(v > 0.0))
        return 0;
    return v >= 4294967295.0 ? 0xFFFFFFFFu : u32(v);
}

// arccos on [-1, 1] to float precision (the polynomial of Abramowitz and
// Stegun 4.4.46, error below 2e-8): the libm call was a quarter of a pouring
// frame's time.
f32 arcCos(f32 x) {
    const f32 a = std::fabs(x);
    // Estrin's order: the four pairs at once, so that the sum does not wait
    // on eight products in a row.
    const f32 a2 = a * a;
    const f32 a4 = a2 * a2;
    const f32 p01 = 1.5707963050f - 0.2145988016f * a;
    const f32 p23 = 0.0889789874f - 0.0501743046f * a;
    const f32 p45 = 0.0308918810f - 0.0170881256f * a;
    const f32 p67 = 0.0066700901f - 0.0012624911f * a;
    const f32 p = (p01 + p23 * a2) + (p45 + p67 * a2) * a4;
    const f32 r = std::sqrt(1.f - a) * p;
    return x < 0.f ? MTH_PI - r : r;
}

} // namespace

// --- template ------------------------------------------------------------------

void Bor_PlayerScoreComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_particleSpeed);
    serializer->Serialize(nullptr, m_releaseRate);
    m_particleGenerator.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_particleTexturePath);
    serializer->Serialize(nullptr, m_rank);
    serializer->Serialize(nullptr, m_particleSize);
    serializer->Serialize(nullptr, m_lateralSpread);
    serializer->Serialize(nullptr, m_burstAmount);
    serializer->Serialize(nullptr, m_burstFrequency);
    serializer->Serialize(nullptr, m_followFactor);
    serializer->Serialize(nullptr, m_rateFactor1);
    serializer->Serialize(nullptr, m_rateFactor2);
    serializer->Serialize(nullptr, m_rateFactor3);
    serializer->Serialize(nullptr, m_rateFactor4);
}

ActorComponent* Bor_PlayerScoreComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_PlayerScoreComponent();
}

u32 Bor_PlayerScoreComponent_Template::getComponentClassCRC() const {
    return Bor_PlayerScoreComponent::GetClassCRCStatic();
}

// --- ranking and release ------------------------------------------------------------

void Bor_PlayerScoreComponent::rankEntries(Entry* entries, u32 count) {
    // Stable on the player order the entries come in: equal counts keep the
    // lower index first.
    std::stable_sort(entries, entries + count, [](const Entry& a, const Entry& b) { return a.score > b.score; });
}

u32 Bor_PlayerScoreComponent::releasedAt(f32 pourTimer, f32 rateFactor, f32 releaseRate, u32 burstAmount,
                                         f32 burstFrequency, u32 total) {
    const u32 steady = wholeParticleCount(f64(pourTimer * rateFactor * releaseRate));
    const f32 swing = std::fabs(std::sin(MTH_2PI * pourTimer * burstFrequency));
    const u32 burst = wholeParticleCount(f64(f32(burstAmount) * swing));
    const u64 r = u64(steady) + u64(burst);
    return r < u64(total) ? u32(r) : total;
}

// --- component -------------------------------------------------------------------------

const Bor_PlayerScoreComponent_Template* Bor_PlayerScoreComponent::tpl() const {
    return DynamicCast<Bor_PlayerScoreComponent_Template>(getTemplate());
}

u32 Bor_PlayerScoreComponent::getRank() const {
    const Bor_PlayerScoreComponent_Template* t = tpl();
    return t ? t->m_rank : 0;
}

Bor_PlayerScoreComponent::~Bor_PlayerScoreComponent() {
    if (m_actor && m_textureId.isValid())
        m_actor->removeResource(m_textureId);
}

void Bor_PlayerScoreComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_textBoxes = m_actor->GetComponent<UITextBoxesComponent>();
    m_curve = m_actor->GetComponent<BezierCurveComponent>();
    m_links = m_actor->GetComponent<LinkComponent>();
    m_animComponent = m_actor->GetComponent<AnimatedComponent>();
    ZOK_ASSERT_MSG(m_textBoxes && m_curve && m_links, "a count display's actor carries its text, curve and links");
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventGeneric::GetClassCRCStatic(), this);
    const Bor_PlayerScoreComponent_Template* t = tpl();
    if (!t)
        return;
    if (!m_textureId.isValid() && !t->m_particleTexturePath.isEmpty())
        m_textureId = m_actor->addResource(Resource::ResourceType_Texture, t->m_particleTexturePath);
    m_generator.init(&t->m_particleGenerator);
    m_generator.setMaxParticles(MaxGeneratorParticles);
    ParticleGeneratorParameters& params = m_generator.getParameters();
    params.m_texture = m_textureId;
    params.m_position = m_actor->getPos();
    params.m_updateMode = ParticleGeneratorParameters::UpdateMode_Manual;
}

void Bor_PlayerScoreComponent::playAnim(u32 rank0Anim, u32 otherAnim) {
    if (m_animComponent)
        m_animComponent->setAnim(StringID(getRank() == 0 ? rank0Anim : otherAnim), AnimatedComponent::DefaultBlend);
}

void Bor_PlayerScoreComponent::triggerChildren() {
    if (!m_links || !m_actor)
        return;
    EventTrigger trigger;
    trigger.setSender(m_actor->getRef());
    trigger.m_activator = m_actor->getRef();
    trigger.m_activated = 1;
    m_links->sendEventToChildren(&trigger, 0);
}

void Bor_PlayerScoreComponent::onEvent(Event* event) {
    if (const EventGeneric* generic = DynamicCast<EventGeneric>(event)) {
        if (generic->m_id == playerScoreDisplayId())
            processDisplayScore();
        else if (generic->m_id == StringID(PauseId) && !m_isDone)
            m_isPouring = 0;
        else if (generic->m_id == StringID(ResumeId) && !m_isDone)
            m_isPouring = 1;
        return;
    }
    if (DynamicCast<EventTrigger>(event)) {
        if (isPlayerActive()) {
            setupParticles();
            m_isPouring = 1;
            m_pourTimer = 0.f;
            playAnim(PourAnim0, PourAnim);
        } else if (!m_isDone) {
            // Nobody at this rank: the turn passes on at once.
            m_isDone = 1;
            triggerChildren();
        }
    }
}

void Bor_PlayerScoreComponent::processDisplayScore() {
    const Bor_PlayerScoreComponent_Template* t = tpl();
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!t || !game)
        return;
    Entry entries[MaxPlayers];
    u32 count = 0;
    for (u32 i = 0; i < MaxPlayers; ++i) {
        const Player* player = game->getPlayer(i);
        if (player && player->isJoined())
            entries[count++] = {i, game->getPlayerLevelScore(i)};
    }
    setRankedPlayerCount(count);
    rankEntries(entries, count);
    if (count <= t->m_rank)
        return;
    showPlayer(entries[t->m_rank].player, entries[t->m_rank].score);
}

void Bor_PlayerScoreComponent::setRankedPlayerCount(u32 count) {
    const Bor_PlayerScoreComponent_Template* t = tpl();
    if (!t)
        return;
    m_rankedPlayerCount = count;
    m_rateFactor = count <= 1   ? t->m_rateFactor1
                   : count == 2 ? t->m_rateFactor2
                   : count == 3 ? t->m_rateFactor3
                                : t->m_rateFactor4;
}

void Bor_PlayerScoreComponent::showPlayer(u32 player, u32 score) {
    m_playerIndex = player;
    // Capped here, before any particle is made from it: the text and the
    // end test then agree with the particles poured.
    m_score = std::min(score, MaxShownScore);
    m_shownLeft = 0xFFFFFFFFu;
    playAnim(AppearAnim0, AppearAnim);
}

void Bor_PlayerScoreComponent::setupParticles() {
    const Bor_PlayerScoreComponent_Template* t = tpl();
    if (!t || !m_actor)
        return;
    m_generator.spawnNParticle(m_score, 0.f);
    if (m_particles.capacity() < m_score)
        ++m_particleAllocations;
    m_particles.resize(m_score);
    m_moves.resize(m_score);
    Seeder& seeder = Seeder::getSharedSeeder();
    const Vec3d start = m_actor->getPos();
    for (u32 i = 0; i < m_score; ++i) {
        ScoreParticle& p = m_particles[i];
        p.m_pos = start;
        p.m_unused = 0.f;
        p.m_distance = 0.f;
        p.m_offset = -t->m_lateralSpread + 2.f * t->m_lateralSpread * seeder.GetFloat();
        // Not drawn until released.
        m_generator.changeManualParticleState(i, 0);
    }
    m_arrivedCount = 0;
    m_releasedCount = 0;
}

u32 Bor_PlayerScoreComponent::updateParticles(f32 dt) {
    const Bor_PlayerScoreComponent_Template* t = tpl();
    if (!t || !m_actor)
        return 0;
    const Vec3d origin = m_actor->getPos();
    m_generator.startManualUpdate(origin);
    m_generator.update(dt, 0);
    const u32 total = u32(m_particles.size());
    // The sine's swing goes down as well as up: a particle once released
    // goes on to the glass instead of stopping where it is.
    m_releasedCount = std::max(m_releasedCount, releasedAt(m_pourTimer, m_rateFactor, t->m_releaseRate,
                                                           t->m_burstAmount, t->m_burstFrequency, total));
    const BezierCurve* curve = m_curve ? &m_curve->getCurve() : nullptr;
    const u32 edges = curve ? curve->getEdgeCount() : 0;
    const f32 length = m_curve ? m_curve->getLength() : 0.f;
    const f32 step = dt * t->m_particleSpeed;
    const f32 follow = t->m_followFactor;
    u32 arrived = 0;
    // First the window's new places, without a call: from the last released
    // (the shortest way along) to the first not arrived the distances only
    // grow, so the curve's segment and table entry are walked forward once
    // for the whole window. Then the generator is given them.
    //
    // The Glets released in one frame are neighbours and have made the same
    // steps since, so they share one distance: the curve's point and unit
    // normal there are worked out once for the run of them and only the
    // sideways offset is a Glet's own.
    u32 edge = 0, sample = 0;
    bool placed = false;
    f32 placedAt = 0.f;
    f32 baseX = 0.f, baseY = 0.f, baseZ = 0.f; // origin + the curve's point
    f32 sideX = 0.f, sideY = 0.f;              // the unit tangent, turned a quarter
    for (u32 i = m_releasedCount; i-- > m_arrivedCount;) {
        ScoreParticle& p = m_particles[i];
        Move& m = m_moves[i];
        p.m_distance = std::min(p.m_distance + step, length);
        m.m_arrived = p.m_distance >= length ? 1 : 0;
        if (m.m_arrived) {
            ++arrived;
            continue;
        }
        if (!placed || p.m_distance != placedAt) {
            placed = true;
            placedAt = p.m_distance;
            Vec3d point(0.f, 0.f, 0.f), tangent(1.f, 0.f, 0.f);
            while (edge < edges && p.m_distance > curve->m_edges[edge].m_start + curve->m_edges[edge].m_length) {
                ++edge;
                sample = 0;
            }
            if (edge < edges) {
                // The parameter at the distance in the segment's table (as
                // BezierCurve::Edge::getTAtDistance, from the entry reached).
                const BezierCurve::Edge& e = curve->m_edges[edge];
                const u32 n = e.m_samples.size();
                while (sample < n && p.m_distance > e.m_samples[sample])
                    ++sample;
                f32 u = 1.f; // past the table's last entry by rounding: the segment's end
                if (sample < n) {
                    const f32 entry = e.m_samples[sample];
                    const f32 previous = sample ? e.m_samples[sample - 1] : e.m_start;
                    const f32 span = entry - previous;
                    u = (f32(sample) + (span > 0.f ? (p.m_distance - previous) / span : 1.f)) / f32(n);
                }
                // The position and the derivative of the cubic, sharing
                // their terms.
                const f32 v = 1.f - u;
                const f32 uu = u * u, vv = v * v;
                const f32 b0 = vv * v, b1 = 3.f * u * vv, b2 = 3.f * uu * v, b3 = uu * u;
                const f32 d0 = -3.f * vv, d1 = 3.f * v * (1.f - 3.f * u), d2 = 3.f * u * (2.f - 3.f * u), d3 = 3.f * uu;
                point = Vec3d(e.m_p0.x * b0 + e.m_p1.x * b1 + e.m_p2.x * b2 + e.m_p3.x * b3,
                              e.m_p0.y * b0 + e.m_p1.y * b1 + e.m_p2.y * b2 + e.m_p3.y * b3,
                              e.m_p0.z * b0 + e.m_p1.z * b1 + e.m_p2.z * b2 + e.m_p3.z * b3);
                tangent = Vec3d(e.m_p0.x * d0 + e.m_p1.x * d1 + e.m_p2.x * d2 + e.m_p3.x * d3,
                                e.m_p0.y * d0 + e.m_p1.y * d1 + e.m_p2.y * d2 + e.m_p3.y * d3, 0.f);
            }
            // The sideways offset is in curve units: the tangent is made
            // unit.
            const f32 norm2 = tangent.x * tangent.x + tangent.y * tangent.y;
            const f32 inv = norm2 > 0.f ? 1.f / std::sqrt(norm2) : 0.f;
            baseX = origin.x + point.x;
            baseY = origin.y + point.y;
            baseZ = origin.z + point.z;
            sideX = tangent.y * inv;
            sideY = tangent.x * inv;
        }
        const Vec3d target(baseX - sideX * p.m_offset, baseY + sideY * p.m_offset, baseZ);
        m.m_move = (target - p.m_pos) * follow;
        p.m_pos = p.m_pos + m.m_move;
        const f32 cx = std::max(-1.f, std::min(1.f, m.m_move.x));
        const f32 angle = arcCos(cx);
        m.m_angle = m.m_move.y > 0.f ? angle : -angle;
    }
    const f32 size = t->m_particleSize;
    for (u32 i = m_arrivedCount; i < m_releasedCount; ++i) {
        const Move& m = m_moves[i];
        m_generator.changeManualParticleSize(i, size);
        m_generator.changeManualParticleState(i, m.m_arrived ? 0 : 1);
        if (!m.m_arrived)
            m_generator.updateManualParticle(i, m_particles[i].m_pos, m.m_move, m.m_angle);
    }
    m_arrivedCount += arrived;
    m_actor->growRelativeAABBFromAbsolute(m_generator.getParameters().m_boundingBox);
    return arrived;
}

void Bor_PlayerScoreComponent::showCount() {
    const u32 left = getLeft();
    if (left == m_shownLeft || !m_textBoxes)
        return;
    m_shownLeft = left;
    m_text.setTextFormat("%d", i32(left));
    m_textBoxes->setText(StringID(ScoreTextId), m_text);
}

void Bor_PlayerScoreComponent::Update(f32 dt) {
    if (!isPlayerActive())
        return;
    showCount();
    if (!m_isPouring)
        return;
    const u32 n = updateParticles(dt);
    if (m_links && m_actor) {
        Bor_EventScoreGuageAddGlet add;
        add.setSender(m_actor->getRef());
        add.m_count = n;
        m_links->sendEventToChildren(&add, 0);
    }
    m_pourTimer += dt;
    if (m_arrivedCount >= m_score) {
        m_isPouring = 0;
        m_isDone = 1;
        showCount();
        playAnim(EndAnim0, EndAnim);
        triggerChildren();
    }
}

void Bor_PlayerScoreComponent::Draw() {
    if (m_isPouring)
        m_generator.render();
}

} // namespace ZOK
