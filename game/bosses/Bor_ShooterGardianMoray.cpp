/*
 * Drives a snake boss from its first appearance to the rewards that follow its death. Each Update
 * runs the base snake step first, then the fight timer, the death report and its rewards, and last
 * the water step. The water step picks a region, keeps its surface height and walks the chain of
 * body segments, sending splash events to the region's frieze and playing effects. Some state
 * passes between frames: the segments that cut the surface in one pass are the bubble candidates
 * of the next, and stored cut positions serve later splashes. Boss data events hand a health
 * multiplier to the parts.
 */
#include "game/bosses/Bor_ShooterGardianMoray.h"

#include <cmath>

#include "core/math/Geometry.h"
#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/View.h"
#include "engine/events/EventManager.h"
#include "engine/events/FluidEvents.h"
#include "engine/frieze/Frise.h"
#include "engine/managers/RewardManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "engine/world/World.h"
#include "game/bosses/Bor_ShooterGardianMorayBodyPart.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_ShooterEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

typedef Bor_ShooterGardianMoray GardianMoray;

// Both pairs are ranges, x the low end and y the high end, with angles in radians. With these
// defaults a reward lands within 1 unit of its anchor, on the upper half circle.
Bor_ShooterGardianMoray_Template::Bor_ShooterGardianMoray_Template()
    : m_deathRewardDistance(0.f, 1.f), m_deathRewardAngle(0.f, MTH_PI) {}

// The base fields come first and the order of the calls is the layout of the data. Moving, adding
// or removing a line shifts every field read after it.
void Bor_ShooterGardianMoray_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_SnakeAIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_splashSpeedFactor);
    serializer->Serialize(nullptr, m_bodyWidth);
    serializer->Serialize(nullptr, m_tobbonWidth);
    serializer->Serialize(nullptr, m_tailLength);
    serializer->Serialize(nullptr, m_tailWidth);
    serializer->Serialize(nullptr, m_noseLength);
    serializer->Serialize(nullptr, m_headWidth);
    serializer->Serialize(nullptr, m_bubbleInterval);
    serializer->Serialize(nullptr, m_deathRewardPath);
    serializer->Serialize(nullptr, m_deathRewardCount);
    serializer->Serialize(nullptr, m_deathRewardDuration);
    serializer->Serialize(nullptr, m_deathRewardDistance);
    serializer->Serialize(nullptr, m_deathRewardAngle);
}

ActorComponent* Bor_ShooterGardianMoray_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) GardianMoray();
}

u32 Bor_ShooterGardianMoray_Template::getComponentClassCRC() const { return GardianMoray::GetClassCRCStatic(); }

// The result is null when the component runs on a template of another class, so the methods here
// test it before reading a field.
const Bor_ShooterGardianMoray_Template* GardianMoray::getGardianTemplate() const {
    return DynamicCast<Bor_ShooterGardianMoray_Template>(m_template);
}

GardianMoray::~Bor_ShooterGardianMoray() {
    // The flag tells whether this instance registered itself. Leaving the list here keeps the
    // EventManager from calling a destroyed component.
    if (m_listening)
        if (EventManager* events = EventManager::instance())
            events->unregisterEvent(EventPlayerActivationChanged::GetClassCRCStatic(), this);
}

void GardianMoray::onActorLoaded(Pickable::HotReloadType type) {
    Bor_SnakeAIComponent::onActorLoaded(type);
    if (m_actor)
        m_actor->registerEvent(Bor_EventShooterBossDataSet::GetClassCRCStatic(), this);
    // Loading can run again on a hot reload. The flag keeps the component in the manager's list
    // once, which the single removal in the destructor relies on.
    if (!m_listening)
        if (EventManager* events = EventManager::instance()) {
            events->registerEvent(EventPlayerActivationChanged::GetClassCRCStatic(), this);
            m_listening = 1;
        }
    const Bor_ShooterGardianMoray_Template* tpl = getGardianTemplate();
    // With an empty path the generator is never declared, and updateDeathReward then stops at its
    // isValid test.
    if (tpl && !tpl->m_deathRewardPath.isEmpty() && m_actor) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_rewardGenerator, tpl->m_deathRewardPath);
    }
    // A due time of 0 makes the first reward due at the first step of the clock, whatever the
    // frame time.
    m_rewardClock = m_nextRewardTime = m_lastJitter = 0.f;
}

// Clearing both flags lets a boss that becomes active again start its timer and report its death
// once more.
void GardianMoray::onBecomeActive() {
    Bor_SnakeAIComponent::onBecomeActive();
    m_deathHandled = 0;
    m_fightTimerStarted = 0;
}

// The base class sees every event first. Past it, only boss data of kind 1 is used here, and it
// reaches the parts still in the live list.
void GardianMoray::onEvent(Event* event) {
    Bor_SnakeAIComponent::onEvent(event);
    const Bor_EventShooterBossDataSet* data = DynamicCast<Bor_EventShooterBossDataSet>(event);
    if (!data || data->m_value != 1)
        return;
    for (u32 i = 0; i < getLivePartCount(); ++i) {
        BodyPartBase* part = getLivePart(i);
        // A part of another class has no multiplier to take.
        if (!part || !part->IsClassCRC(Bor_ShooterGardianMorayBodyPart::GetClassCRCStatic()))
            continue;
        Bor_ShooterGardianMorayBodyPart* gardian = static_cast<Bor_ShooterGardianMorayBodyPart*>(part);
        // The three steps must stay in this order. updateMultiPlayerHealth divides by the previous
        // multiplier and multiplies by the new one: with 100 of 100 health, a previous value of 1
        // and a new one of 2, the part ends at 200.
        gardian->m_healthMultiplier = data->m_float;
        gardian->updateMultiPlayerHealth();
        // Recorded only after the update, so that a later call divides the same factor out again.
        // With both at 2, a health of 200 goes to 100 and back to 200 instead of growing to 400.
        gardian->m_prevHealthMultiplier = gardian->m_healthMultiplier;
    }
}

// Gives the reward calls an index in every case: a missing manager and the value 0xFFFFFFFF both
// become player 0.
static u32 mainPlayerIndex() {
    const GameManager* manager = GameManager::instance();
    const u32 index = manager ? manager->getMainIndexPlayer() : 0;
    return index == 0xFFFFFFFFu ? 0 : index;
}

// Runs every frame but does its work once per activation. The test is on the last live part, so
// the timer waits until the far end of the snake shows, not the head.
void GardianMoray::updateFightTimer() {
    const u32 n = getLivePartCount();
    if (m_fightTimerStarted || n == 0)
        return;
    BodyPartBase* last = getLivePart(n - 1);
    Actor* actor = last && last->IsClassCRC(BodyPart::GetClassCRCStatic())
                       ? static_cast<BodyPart*>(last)->m_actorRenderer.getActor()
                       : nullptr;
    if (!actor)
        return;
    bool visible = false;
    // A value of 0 or 1 replaces the camera test; the default of -1 leaves the decision to the
    // main view. Without a view or a camera the part counts as not visible and the test runs again
    // next frame.
    if (m_forceVisible >= 0)
        visible = m_forceVisible != 0;
    else if (View::m_mainView && View::m_mainView->getCamera())
        visible = actor->isVisible(View::m_mainView->getCamera());
    if (!visible)
        return;
    // Set before the manager is looked up, so the start is tried once even when there is no
    // RewardManager.
    m_fightTimerStarted = 1;
    if (RewardManager* rewards = RewardManager::instance())
        rewards->Action_TimerStart(FightTimer, mainPlayerIndex());
}

void GardianMoray::Update(f32 dt) {
    Bor_SnakeAIComponent::Update(dt);
    updateFightTimer();
    // The base step has already run, so a death it brings about is reported in the same frame. The
    // flag limits the report to one kill and one timer stop.
    if (isDead() && !m_deathHandled) {
        if (RewardManager* rewards = RewardManager::instance()) {
            rewards->Action_New(KillAction, mainPlayerIndex(), 1.f);
            rewards->Action_TimerStop(FightTimer, mainPlayerIndex());
        }
        m_deathHandled = 1;
    }
    // This is a separate test and not part of the block above, because the rewards are spread over
    // many frames after the death.
    if (m_deathHandled)
        updateDeathReward(dt);
    updateWaterStep(dt);
}

// Null for a part that is not drawn as an actor. The water code then skips the segments that need
// its position.
Actor* GardianMoray::getPartActor(u32 i) const {
    const BodyPart* part = DynamicCast<BodyPart>(getLivePart(i));
    return part && part->m_renderKind == BodyPartRender_Actor ? part->m_actorRenderer.getActor() : nullptr;
}

// Resolves the stored reference on each call, so a region that has gone away gives null and
// updateWaterRegion starts a fresh search.
PolyLine* GardianMoray::getWaterRegion() const {
    return m_waterRegion.isValid() ? DynamicCast<PolyLine>(m_waterRegion.getObject()) : nullptr;
}

// The first water region under the head or a part; then the one under the
// head just below the surface when it is another (the next pool).
void GardianMoray::updateWaterStep(f32 dt) { passWater(dt, updateWaterRegion()); }

// Runs the pass on the region already chosen, without looking for another one.
void GardianMoray::updateWater(f32 dt) { passWater(dt, getWaterRegion()); }

PolyLine* GardianMoray::updateWaterRegion() {
    if (!m_actor)
        return nullptr;
    const DepthRange depth(m_actor->getDepth());
    const StringID water(WaterRegionType);
    PolyLine* current = getWaterRegion();
    PolyLine* found = nullptr;
    if (!current) {
        // Without a region the head is tried first, then the parts in order, and the first hit
        // ends the search. A boss whose tail alone is in the water still finds its pool.
        found = AIUtils::getPolylineRegion(depth, water, m_actor->get2DPos());
        for (u32 i = 0; !found && i < getLivePartCount(); ++i)
            if (const Actor* part = getPartActor(i))
                found = AIUtils::getPolylineRegion(depth, water, part->get2DPos());
    } else {
        // The probe takes the head's x but a height half a unit under the known surface: at a
        // surface of 10 it looks at 9.5. The head may therefore be high above the water and still
        // pick up the next pool it passes over.
        PolyLine* under = AIUtils::getPolylineRegion(depth, water, Vec2d(m_actor->get2DPos().x, m_waterSurface - 0.5f));
        if (under && under != current)
            found = under;
    }
    // Finding nothing new keeps the current region, so the body can leave the water and come back
    // without losing its surface.
    if (!found)
        return current;
    m_waterRegion = found->getRef();
    // The top of the region's box is taken as the surface height. It is read when a region is
    // picked and kept with it until another is found.
    m_waterSurface = found->updateWorldAABB().getMax().y;
    return found;
}

namespace {

// Where p0-p1 cuts the surface line at height y drawn under it, each end
// pushed 1 outward.
bool cutsSurface(const Vec2d& p0, const Vec2d& p1, f32 y, Vec2d& at) {
    // The push keeps the surface line from shrinking to a point under an upright segment. From (3,
    // 0) to (3, 4) with y = 2, the line runs from x = 2 to x = 4 and the cut is at (3, 2).
    const f32 push = p0.x <= p1.x ? 1.f : -1.f;
    return Segment_Segment(p0, p1, Vec2d(p0.x - push, y), Vec2d(p1.x + push, y), at);
}

Vec2d unitOf(const Vec2d& v) {
    const f32 sq = v.sqrnorm();
    // A length close to zero gives the default vector instead of a division by almost nothing, as
    // when two parts stand on the same spot.
    return sq > 1e-10f ? v * (1.f / std::sqrt(sq)) : Vec2d();
}

} // namespace

// The body as a chain of segments from the nose (i = -1) to the tail
// (i = n - 1), each tested along itself and across its width.
void GardianMoray::passWater(f32 dt, const PolyLine* region) {
    const Bor_ShooterGardianMoray_Template* tpl = getGardianTemplate();
    Frise* frieze = region ? region->getOwnerFrise() : nullptr;
    // Leaving here skips the whole pass, so the bubble timer, the candidates and the in-water
    // flags keep their values until a region with a frieze is back.
    if (!tpl || !m_actor || !frieze)
        return;
    Seeder& seeder = Seeder::getSharedSeeder();
    const f32 s = m_actor->getScale().x;
    const f32 y = m_waterSurface;
    const i32 n = i32(getLivePartCount());
    // One wave event for the pass, its place set at each cut.
    EventSwimingPlouf plouf;
    plouf.setSender(m_actor->getRef());
    plouf.setValue1(m_speed * tpl->m_splashSpeedFactor);
    plouf.setValue2(1.f);
    plouf.setValue(0);

    // The timer also runs down while nothing cuts the surface, and it is reset only when a segment
    // is chosen. After a long dry spell the first candidates therefore get a bubble in the next
    // pass.
    m_bubbleTimer -= dt;
    i32 chosen = NoSegment;
    if (!m_bubbleCandidates.empty() && m_bubbleTimer <= 0.f) {
        m_bubbleTimer = tpl->m_bubbleInterval;
        const u32 count = m_bubbleCandidates.size();
        // The entry is a segment index from the previous pass. With three candidates and a random
        // value of 7, 7 % 3 = 1 picks the second one.
        chosen = m_bubbleCandidates[count == 1 ? 0u : seeder.GetU32() % count];
    }
    // Must come after the choice and before the loop, which fills the list again for the next
    // pass.
    m_bubbleCandidates.clear();

    bool headCut = false;
    bool tailCut = false;
    Vec2d p = m_actor->get2DPos();
    // Each part's actor is looked up once: the one ending a segment starts
    // the next.
    const Actor* current = n > 0 ? getPartActor(0) : nullptr;
    for (i32 i = -1; i < n; ++i) {
        Vec2d v;
        f32 a = 0.f; // half-widths of the cross-section, each side
        f32 b = 0.f;
        const Actor* next = nullptr;
        if (i == -1) {
            // An actor at angle 0 points up, hence the quarter turn. With a nose length of 2 and a
            // scale of 1, the segment starts 2 above the head and runs down to it.
            const f32 angle = m_actor->getAngle() + MTH_PIBY2;
            const Vec2d f(std::cos(angle), std::sin(angle));
            p = m_actor->get2DPos() + f * (tpl->m_noseLength * s);
            v = -(f * (tpl->m_noseLength * s));
            a = b = 0.5f * tpl->m_headWidth * s;
        } else if (i < n - 1) {
            next = getPartActor(u32(i + 1));
            const Actor* here = current;
            current = next;
            if (!here || !next)
                continue;
            v = next->get2DPos() - p;
            // The body is wider on each side where a weak point is still there. With the default
            // widths and a scale of 1, each side is 2.5, or 4.5 with its weak point; a dead first
            // weak point brings only b back to 2.5.
            a = b = 0.5f * tpl->m_bodyWidth * s;
            if (const Bor_ShooterGardianMorayBodyPart* part =
                    DynamicCast<Bor_ShooterGardianMorayBodyPart>(getLivePart(u32(i)))) {
                if (part->m_secondTobbon.m_state != Bor_ShooterGardianMorayBodyPart::Tobbon_Dead)
                    a += tpl->m_tobbonWidth * s;
                if (part->m_firstTobbon.m_state != Bor_ShooterGardianMorayBodyPart::Tobbon_Dead)
                    b += tpl->m_tobbonWidth * s;
            }
        } else {
            if (!current)
                continue;
            // The tail runs from the last part against its forward direction, so it needs that
            // part's actor alone and no following one.
            const f32 angle = current->getAngle() + MTH_PIBY2;
            v = -(Vec2d(std::cos(angle), std::sin(angle)) * (tpl->m_tailLength * s));
            a = b = 0.5f * tpl->m_tailWidth * s;
        }
        const Vec2d e = p + v;
        bool crossed = false;
        i32 bubbleKind = 0;
        Vec2d bubbleAt;
        // Called for each cut, so a segment can send two events in one pass. The lambda captures
        // by reference and has to be used within the same turn of the loop.
        auto cut = [&](const Vec2d& x, i32 kind) {
            plouf.setPosition(x);
            frieze->onEvent(&plouf);
            ++m_splashEventsSent;
            crossed = true;
            // The first cut found decides the bubble's place, so a cut along the segment wins over
            // one across its width.
            if (i == chosen && !bubbleKind) {
                bubbleAt = x;
                bubbleKind = kind;
            }
            if (i == -1) {
                m_headCrossing = x;
                headCut = true;
            }
            if (i == n - 1) {
                m_tailCrossing = x;
                tailCut = true;
            }
        };
        Vec2d x;
        if (cutsSurface(p, e, y, x))
            cut(x, 1);
        // The cross-section stands in the middle of the segment at a right angle to it: a lies on
        // the side of the normal, b on the other.
        const Vec2d m = p + v * 0.5f;
        const Vec2d d = unitOf(v);
        const Vec2d normal(-d.y, d.x);
        const Vec2d c1 = m + normal * a;
        const Vec2d c2 = m - normal * b;
        // Catches a body swimming level with the surface, which the line along it never crosses. A
        // level segment at y = 9 with half-widths of 2.5 spans 6.5 to 11.5 and cuts a surface at
        // 10.
        if (cutsSurface(c1, c2, y, x))
            cut(x, 2);
        // The next segment starts where this one ends on the body: the
        // head after the nose, the next part after a part, the last part
        // after the tail.
        if (i == -1)
            p = m_actor->get2DPos();
        else if (i < n - 1)
            p = next->get2DPos();
        else
            p = current->get2DPos();
        // The chosen segment must cut the surface in this pass too. If it has left the water
        // since, no bubble is played and the timer has already been reset.
        if (i == chosen && bubbleKind && m_fxController) {
            // The bubble is spread in the direction that was not cut: across the width for a cut
            // along the body, along the body for a cut across it. An upright segment 5 wide gives
            // w = 2.5, so x varies by up to 2.5 each way.
            const Vec2d across = bubbleKind == 1 ? c2 - c1 : v;
            const f32 w = 0.5f * std::fabs(across.x);
            const u32 handle = m_fxController->playFX(StringID(BubbleFx));
            m_fxController->setFXPos(handle,
                                     Vec3d(bubbleAt.x + seeder.GetFloat(-w, w), bubbleAt.y, m_actor->getDepth()));
            ++m_bubblesPlayed;
        }
        if (crossed)
            m_bubbleCandidates.push_back(i);
    }
    if (m_fxController) {
        // A splash plays only when the state changes, on the way in and on the way out. On the way
        // out nothing was cut in this pass, so the stored crossing gives the place.
        if (i32(headCut) != m_headInWaterLine) {
            const u32 handle = m_fxController->playFX(StringID(HeadSplashFx));
            m_fxController->setFXPos(handle, Vec3d(m_headCrossing.x, m_headCrossing.y, m_actor->getDepth()));
            m_headInWaterLine = headCut ? 1 : 0;
            ++m_headSplashes;
        }
        if (i32(tailCut) != m_tailInWaterLine) {
            const u32 handle = m_fxController->playFX(StringID(TailSplashFx));
            m_fxController->setFXPos(handle, Vec3d(m_tailCrossing.x, m_tailCrossing.y, m_actor->getDepth()));
            m_tailInWaterLine = tailCut ? 1 : 0;
            ++m_tailSplashes;
        }
    }
}

// The first reward in the first frame of the death, reward k somewhere in
// the last 80 % of its interval; one at most a frame.
void GardianMoray::updateDeathReward(f32 dt) {
    const Bor_ShooterGardianMoray_Template* tpl = getGardianTemplate();
    if (!tpl || !m_deathHandled || !m_rewardGenerator.isValid())
        return;
    const f32 duration = tpl->m_deathRewardDuration;
    const u32 count = tpl->m_deathRewardCount;
    // With no duration the clock serves as a done mark: it goes from 0 to 1 with the whole batch,
    // and later frames find it set.
    if (duration == 0.f) {
        if (m_rewardClock == 0.f) {
            m_rewardClock = 1.f;
            for (u32 i = 0; i < count; ++i)
                spawnDeathReward();
        }
        return;
    }
    // Once the clock reaches the duration the shower is over, and the clock stays where it is.
    if (!(m_rewardClock < duration))
        return;
    m_rewardClock += dt;
    if (m_rewardClock < m_nextRewardTime)
        return;
    spawnDeathReward();
    if (count > 0) {
        const f32 interval = duration / f32(count);
        const f32 jitter = interval * (0.2f + 0.8f * Seeder::getSharedSeeder().GetFloat());
        // Taking the last jitter out keeps the rewards on a fixed grid, so delays do not add up.
        // For 4 rewards in 2 s the interval is 0.5: a jitter of 0.3 puts the second at 0.8, and a
        // jitter of 0.1 then puts the third at 0.8 + 0.5 + 0.1 - 0.3 = 1.1.
        m_nextRewardTime += interval + jitter - m_lastJitter;
        m_lastJitter = jitter;
    }
}

void GardianMoray::spawnDeathReward() {
    const Bor_ShooterGardianMoray_Template* tpl = getGardianTemplate();
    if (!tpl || !m_actor)
        return;
    Seeder& seeder = Seeder::getSharedSeeder();
    // Angle and distance are drawn separately, each evenly between the two ends of its range.
    const f32 angle =
        tpl->m_deathRewardAngle.x + (tpl->m_deathRewardAngle.y - tpl->m_deathRewardAngle.x) * seeder.GetFloat();
    const f32 distance = tpl->m_deathRewardDistance.x +
                         (tpl->m_deathRewardDistance.y - tpl->m_deathRewardDistance.x) * seeder.GetFloat();
    const Vec2d offset = Vec2d(std::cos(angle), std::sin(angle)) * distance;
    // Over the screen, a third of its width right of its centre; around
    // the boss when no camera manager gives the screen.
    Vec2d anchor = m_actor->get2DPos();
    if (CameraControllerManager* cameras = CameraControllerManager::instance()) {
        const AABB& screen = cameras->getScreenAABB();
        // On a screen 30 wide centred at x = 100, the anchor is at about x = 110, at the height of
        // the centre.
        anchor = screen.getCenter() + Vec2d((screen.getMax().x - screen.getMin().x) * 0.3333f, 0.f);
    }
    WorldManager* worlds = WorldManager::instance();
    World* world = worlds ? worlds->getCurrentWorldPtr() : nullptr;
    Scene* scene = world ? world->getRootScene() : nullptr;
    // An actor spawned in no scene would belong to nothing: without a
    // current world the reward goes to the boss's own scene.
    if (!scene)
        scene = m_actor->getScene();
    const Vec3d at(anchor.x + offset.x, anchor.y + offset.y, m_actor->getDepth());
    // Counted before the spawn, so the total is of attempts, including those that gave no actor.
    ++m_rewardsSpawned;
    if (Actor* reward = m_rewardGenerator.getSpawnee(scene, at, 0.f)) {
        Bor_EventChildLaunch launch;
        launch.setSender(m_actor->getRef());
        // The reward is placed at its target, and the boss's position goes along in the event as
        // the point it is launched from.
        launch.m_launchOrigin = m_actor->getPos();
        reward->onEvent(&launch);
    }
}

} // namespace ZOK
