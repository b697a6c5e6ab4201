/*
 * Flies picked Glets across the screen and turns each into a single score event. Pushed followers
 * sit in m_followers; each Update samples their curves, rebuilds the quad batch and erases the
 * finished ones, and Draw2D submits that batch. Arrival, leaving the depth range, overflow and a
 * checkpoint save all report through reachScoreGletIfNotAlreadyDone, whose m_reported mark
 * prevents counting twice. Reverting or loading a checkpoint drops the flights unreported.
 */
#include "game/collectibles/Bor_ScoreGletAIComponent.h"

#include "core/Assert.h"
#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/EventManager.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/hud/Bor_PlayerHudScoreComponent.h"
#include "gameplay/events/CheckpointEvents.h"

namespace ZOK {

namespace {

// The sounds of an arrival and of a player joining.
const StringID& arrivalSound() {
    static const StringID name("glet_reach_score");
    return name;
}
const StringID& joinSound() {
    static const StringID name("glet_score_join");
    return name;
}

f32 clampScoreUnit(f32 v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

} // namespace

// --- template ------------------------------------------------------------------

void Bor_ScoreGletAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_FixedAIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_atlasPath);
    serializer->Serialize(nullptr, m_animRate);
}

ActorComponent* Bor_ScoreGletAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ScoreGletAIComponent();
}

u32 Bor_ScoreGletAIComponent_Template::getComponentClassCRC() const {
    return Bor_ScoreGletAIComponent::GetClassCRCStatic();
}

// --- component -----------------------------------------------------------------

Bor_ScoreGletAIComponent::Bor_ScoreGletAIComponent() : m_overflowCount(0), m_registered(0) {}

Bor_ScoreGletAIComponent::~Bor_ScoreGletAIComponent() {
    m_quads.clear();
    if (m_registered)
        if (EventManager* events = EventManager::instance()) {
            // The manager was given this pointer at registration, so both entries must go before
            // the object does. The manager itself may already be gone, hence the null test.
            events->unregisterEvent(EventRevertToLastCheckpoint::GetClassCRCStatic(), this);
            events->unregisterEvent(EventPreCheckpointSave::GetClassCRCStatic(), this);
        }
}

const Bor_ScoreGletAIComponent_Template* Bor_ScoreGletAIComponent::getScoreTemplate() const {
    return DynamicCast<Bor_ScoreGletAIComponent_Template>(m_template);
}

void Bor_ScoreGletAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    Bor_FixedAIComponent::onActorLoaded(type);
    // Reserving the full capacity keeps push_back from reallocating, so a reference returned by
    // pushGletTrajectoryFollower holds until an erase or clear.
    m_followers.reserve(MaxFlyingGlets);
    const Bor_ScoreGletAIComponent_Template* tpl = getScoreTemplate();
    // One quad per follower is the most a frame can add, so the batch has the same limit as the
    // list.
    if (m_actor && tpl)
        m_quads.initialize(m_actor->getResourceGroup_Slow(), tpl->m_atlasPath, MaxFlyingGlets);
    ZOK_ASSERT_MSG(EventManager::instance(), "the singletons record makes the event manager");
    if (!m_registered)
        if (EventManager* events = EventManager::instance()) {
            events->registerEvent(EventRevertToLastCheckpoint::GetClassCRCStatic(), this);
            events->registerEvent(EventPreCheckpointSave::GetClassCRCStatic(), this);
            // Remembered so that loading the actor again does not register a second time, and so
            // that the destructor knows there is something to undo.
            m_registered = 1;
        }
}

void Bor_ScoreGletAIComponent::onCheckpointLoaded() {
    Bor_FixedAIComponent::onCheckpointLoaded();
    m_followers.clear();
}

void Bor_ScoreGletAIComponent::onEvent(Event* event) {
    if (DynamicCast<EventPreCheckpointSave>(event)) {
        // Reports go first, so that score increments they leave pending are included in the flush
        // that follows.
        reportAll();
        for (u32 i = 0; i < Bor_PlayerHudScoreComponent::MaxPlayers; ++i)
            Bor_PlayerHudScoreComponent::flushPendingScoreIncrements(i);
        return;
    }
    if (DynamicCast<EventRevertToLastCheckpoint>(event)) {
        m_followers.clear();
        return;
    }
    // The two checkpoint events return above, so the base class does not receive them here.
    Bor_FixedAIComponent::onEvent(event);
}

// Reported followers stay in the list and finish their flight; their mark stops the arrival from
// counting again.
void Bor_ScoreGletAIComponent::reportAll() {
    for (Bor_PickedGletTrajectoryFollower& f : m_followers)
        reachScoreGletIfNotAlreadyDone(f);
}

Bor_PickedGletTrajectoryFollower&
Bor_ScoreGletAIComponent::pushGletTrajectoryFollower(const Bor_PickedGletTrajectoryFollower& follower) {
    if (m_followers.size() < MaxFlyingGlets) {
        m_followers.push_back(follower);
        return m_followers.back();
    }
    // The flights are full: the Glet counts now and is not drawn.
    ++m_overflowCount;
    // The parameter is const and reporting sets a mark, so a member copy is used. The next
    // overflow overwrites it, so the caller should not keep the returned reference.
    m_scratch = follower;
    reachScoreGletIfNotAlreadyDone(m_scratch);
    return m_scratch;
}

void Bor_ScoreGletAIComponent::reachScoreGletIfNotAlreadyDone(Bor_PickedGletTrajectoryFollower& follower) {
    if (follower.m_reported || !m_actor)
        return;
    // Marked before the event is sent, so a handler that comes back here with the same follower
    // does nothing. Without an actor the follower stays unmarked and can still be reported later.
    follower.m_reported = 1;
    Bor_EventGletReachesScore reach;
    reach.setSender(m_actor->getRef());
    reach.m_value = i32(follower.m_reportedValue);
    reach.m_amount = follower.m_reportedValue;
    reach.m_playerIndex = follower.m_playerIndex;
    m_actor->onEvent(&reach);
}

u32 Bor_ScoreGletAIComponent::s_joinSoundsPlayed = 0;

void Bor_ScoreGletAIComponent::playJoinSound(int) {
    if (!m_soundComponent)
        return;
    m_soundComponent->playSound(joinSound(), SoundComponent::NoBone, nullptr, StringID());
    ++s_joinSoundsPlayed;
}

void Bor_ScoreGletAIComponent::Update(f32 dt) {
    Bor_FixedAIComponent::Update(dt);
    // The batch is rebuilt from nothing each frame; without the reset, quads of earlier frames
    // would pile up.
    m_quads.resetQuads();
    const Bor_ScoreGletAIComponent_Template* tpl = getScoreTemplate();
    const f32 rate = tpl ? tpl->m_animRate : 0.f;
    const i32 cells = m_quads.getNumIndices();
    // At least 1, because it is the divisor of the modulo below and an atlas without cells would
    // give 0.
    const u32 frames = cells > 0 ? u32(cells) : 1u;
    const GFXAdapter* gfx = GFXAdapter::instance();
    for (u32 i = 0; i < m_followers.size();) {
        Bor_PickedGletTrajectoryFollower& f = m_followers[i];
        const f32 t = rate * f.m_timeSinceFlightReset;
        // At rate 30 and 0.5 seconds t is 15, which in an 8-cell atlas is frame 7. Negative times
        // give frame 0, since converting a negative float to unsigned is undefined.
        const u32 frame = (t > 0.f ? u32(t) : 0u) % frames;
        Vec3d pos;
        Vec2d dir;
        i32 unused = 0;
        f32 fade = 1.f, scale = 1.f;
        i32 reached = 0;
        f32 progress = f.computePosOnTrajectory(pos, dir, unused, 0.f, fade, reached, scale);
        if (pos.z > 0.f && pos.z < 1.f) {
            // The sprite's size: its box at the start, on the screen.
            Vec3d lo(f.m_startPos.x + f.m_box.getMin().x, f.m_startPos.y + f.m_box.getMin().y, f.m_startPos.z);
            Vec3d hi(f.m_startPos.x + f.m_box.getMax().x, f.m_startPos.y + f.m_box.getMax().y, f.m_startPos.z);
            // Without a graphics adapter the corners keep their world values, so the size is then
            // in world units.
            Vec3d slo = lo, shi = hi;
            if (gfx) {
                gfx->compute3DTo2D(lo, slo);
                gfx->compute3DTo2D(hi, shi);
            }
            // Projected x values of 100 and 140 at scale 0.5 give a half width of 10.
            Vec2d half((shi.x - slo.x) * 0.5f * scale, (shi.y - slo.y) * 0.5f * scale);
            // Projection can swap the corners, for instance where screen y runs downwards; the
            // absolute value keeps the quad's corner order the same.
            half.x = half.x < 0.f ? -half.x : half.x;
            half.y = half.y < 0.f ? -half.y : half.y;
            const Vec2d c(pos.x, pos.y);
            const u32 color = Color(1.f, 1.f, 1.f, clampScoreUnit(fade)).getAsU32();
            m_quads.addQuad(i32(frame), Vec2d(c.x - half.x, c.y - half.y), Vec2d(c.x - half.x, c.y + half.y),
                            Vec2d(c.x + half.x, c.y + half.y), Vec2d(c.x + half.x, c.y - half.y), QuadDepth, color);
            if (reached) {
                if (m_soundComponent)
                    m_soundComponent->playSound(arrivalSound(), SoundComponent::NoBone, nullptr, StringID());
                // Reaching the score and ending the flight are separate: with progress below 1 the
                // follower stays listed, and the report further down then has no effect.
                f.m_reached = 1;
                reachScoreGletIfNotAlreadyDone(f);
            }
        } else {
            // A position outside the open depth range 0 to 1 ends the flight at once: the Glet
            // still counts, but without a quad or the arrival sound.
            progress = 1.f;
        }
        if (progress >= 1.f) {
            reachScoreGletIfNotAlreadyDone(f);
            // The report comes before the erase because f no longer refers to this follower
            // afterwards. The index stays put, as the next follower moves into slot i: erasing B
            // from A, B, C at 1 puts C there.
            m_followers.erase(m_followers.begin() + i);
            continue;
        }
        // Time advances after sampling, so a new follower is first drawn at the time it was pushed
        // with.
        f.addTime(dt);
        ++i;
    }
}

void Bor_ScoreGletAIComponent::Draw2D() {
    // Submits what the last Update built; an empty batch is skipped.
    if (m_quads.getQuadCount())
        m_quads.draw2d(DrawPriority, false);
}

} // namespace ZOK
