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
    m_rankedPlayerCount = count;
    m_rateFactor = count <= 1   ? t->m_rateFactor1
                   : count == 2 ? t->m_rateFactor2
                   : count == 3 ? t->m_rateFactor3
                                : t->m_rateFactor4;
    rankEntries(entries, count);
    if (count <= t->m_rank)
        return;
    m_playerIndex = entries[t->m_rank].player;
    // Capped here, before any particle is made from it: the text and the
    // end test then agree with the particles poured.
    m_score = std::min(entries[t->m_rank].score, MaxShownScore);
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
    const f32 length = m_curve ? m_curve->getLength() : 0.f;
    const f32 step = dt * t->m_particleSpeed;
    u32 arrived = 0;
    // From the last released (the shortest way along) to the first not
    // arrived: the distances only grow, so the curve's place is walked
    // forward once for the whole window.
    u32 edge = 0, sample = 0;
    for (u32 i = m_releasedCount; i-- > m_arrivedCount;) {
        ScoreParticle& p = m_particles[i];
        p.m_distance = std::min(p.m_distance + step, length);
        m_generator.changeManualParticleSize(i, t->m_particleSize);
        if (p.m_distance >= length) {
            ++arrived;
            m_generator.changeManualParticleState(i, 0);
            continue;
        }
        m_generator.changeManualParticleState(i, 1);
        Vec3d point(0.f, 0.f, 0.f), tangent(1.f, 0.f, 0.f);
        if (curve) {
            curve->getEdgeIndexAtDistance(edge, sample, p.m_distance);
            if (edge != BezierCurve::InvalidIndex) {
                f32 u = curve->m_edges[edge].getTAtDistance(sample, p.m_distance);
                if (u < 0.f) {
                    // Past the table's last entry by rounding: the edge's end.
                    u = 1.f;
                    sample = 0;
                }
                point = curve->getPosAtT(u, edge);
                tangent = curve->getTanAtT(u, edge);
            } else {
                edge = 0;
                sample = 0;
            }
        }
        // The sideways offset is in curve units: the tangent is made unit.
        const f32 norm = std::sqrt(tangent.x * tangent.x + tangent.y * tangent.y);
        const Vec3d side = norm > 0.f ? Vec3d(-tangent.y / norm, tangent.x / norm, 0.f) : Vec3d(0.f, 0.f, 0.f);
        const Vec3d target = origin + point + side * p.m_offset;
        const Vec3d move = (target - p.m_pos) * t->m_followFactor;
        const Vec3d next = p.m_pos + move;
        const f32 cx = std::max(-1.f, std::min(1.f, move.x));
        f32 angle = std::acos(cx);
        if (!(move.y > 0.f))
            angle = -angle;
        m_generator.updateManualParticle(i, next, move, angle);
        p.m_pos = next;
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
    String8 text;
    text.setTextFormat("%d", i32(left));
    m_textBoxes->setText(StringID(ScoreTextId), text);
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
