// The game manager's event rows and the rewards it spawns: Glets and hearts
// on a circle or at once, ejected or credited to a player; teeth taken once
// per scene; world-map unlocks; the triggered sequence switches and the
// bubble achievement.
#include "game/manager/Bor_GameManager.h"

#include "core/Assert.h"
#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/managers/RewardManager.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "gameplay/gameflow/PersistentGameData.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

namespace {

constexpr u32 ActionToothTaken = 5;
constexpr u32 ActionBubblizer = 28;
// Actors one key must hold to earn the bubble achievement.
constexpr u32 BubblizerTarget = 4;
// The Glet's flight constant carried by every ejection.
constexpr f32 GletEjectionConstant = 200.f;

void reportMainAction(const GameManager& game, u32 action) {
    ZOK_ASSERT_MSG(RewardManager::instance(), "the singletons record makes the reward manager");
    if (RewardManager* rewards = RewardManager::instance())
        rewards->Action_New(action, RewardManager::getSafePlayerIndex(game.getMainIndexPlayer()), 1.f);
}

// A value within [-spread, spread) from the shared seeder.
f32 randomWithin(f32 spread) { return -spread + 2.f * spread * Seeder::getSharedSeeder().GetFloat(); }

// The ejection velocity of one reward: a new speed and angle per call.
Vec2d ejectionVelocity(const Bor_EventSpawnReward& event) {
    // A speed of 5 with a variation of 2 gives a value in [3, 7). A variation larger than the
    // speed can make it negative and so turn the direction around. The axis is not normalised
    // here, so its length scales the velocity too.
    const f32 speed = event.m_ejectionSpeed + randomWithin(event.m_ejectionSpeedVariation);
    const f32 angle = randomWithin(event.m_ejectionAngleSpread.ToRadians());
    return event.m_ejectionAxis.Rotate(angle) * speed;
}

// Only m_velocity holds the random part; m_angle passes on the event's own angle unchanged.
void sendEjection(Actor& glet, const Bor_EventSpawnReward& event) {
    Bor_EventGletEjection ejection;
    ejection.setSender(event.m_earner);
    ejection.m_velocity = ejectionVelocity(event);
    ejection.m_speedConstant = GletEjectionConstant;
    ejection.m_ejectionParam = event.m_ejectionParam;
    ejection.m_forPlayersOnly = event.m_forPlayersOnly;
    ejection.m_angle = event.m_ejectionAngle;
    glet.onEvent(&ejection);
}

// A count of 0 hands over one reward; more make it a circle pick.
void sendPickedUp(Actor& reward, const ObjectRef& picker, const Vec3d& position, f32 radius, i32 index, i32 count,
                  i32 extra) {
    Bor_EventRewardPickedUp picked;
    picked.setSender(picker);
    picked.m_activator = picker;
    picked.m_circle = count > 0 ? 1 : 0;
    picked.m_circleCenter = position;
    picked.m_circleRadius = radius;
    picked.m_circleIndex = index;
    picked.m_circleCount = count;
    picked.m_gletValue = extra;
    reward.onEvent(&picked);
}

} // namespace

// Caps the loops of both spawn methods whatever the event asks for. The surplus is dropped, not
// kept for a later frame, and 0 stays 0.
u32 Bor_GameManager::boundedRewardCount(u32 requested) {
    return requested < MaxRewardsPerEvent ? requested : MaxRewardsPerEvent;
}

// count divides the full turn and must be above 0; SpawnRewardGlet() gets here with 2 or more.
// With radius 2 and count 4 the step is a quarter turn, and indices 0 to 3 give the offsets (0,
// 2), (2, 0), (0, -2) and (-2, 0). The negative angle makes the order clockwise.
Vec3d Bor_GameManager::gletCirclePoint(const Vec3d& center, f32 radius, u32 index, u32 count) {
    const f32 step = MTH_2PI / f32(count);
    const Vec2d offset = Vec2d(0.f, 1.f).Rotate(-f32(index) * step) * radius;
    return Vec3d(center.x + offset.x, center.y + offset.y, center.z);
}

// The base class gets the event first and the sequences get it last; between them the first
// matching type is handled. Because forwarding comes last, the sequences see a reward event after
// its m_spawnedRewards has been filled.
void Bor_GameManager::onEvent(Event* event) {
    GameManager::onEvent(event);
    if (Bor_EventSpawnRewardGlet* glets = DynamicCast<Bor_EventSpawnRewardGlet>(event)) {
        // Counts requests, including those that end up spawning nothing; m_spawnedRewardCount
        // counts the actors.
        ++m_rewardRequestCount;
        SpawnRewardGlet(glets);
    } else if (DynamicCast<Bor_EventTakeTooth>(event)) {
        takeTooth(DynamicCast<Actor>(event->getSender().getObject()));
    } else if (Bor_EventSpawnRewardHeart* hearts = DynamicCast<Bor_EventSpawnRewardHeart>(event)) {
        ++m_rewardRequestCount;
        SpawnRewardHeart(hearts);
    } else if (Bor_EventGoToWorldMap* go = DynamicCast<Bor_EventGoToWorldMap>(event)) {
        endOfLevelReached(go->m_firstArgument, go->m_levelCompleted);
        resetToWorldMap(1);
    } else if (Bor_EventWorldMapUnlock* unlock = DynamicCast<Bor_EventWorldMapUnlock>(event)) {
        onWorldMapUnlock(*unlock);
    } else if (Bor_EventEndSequence* end = DynamicCast<Bor_EventEndSequence>(event)) {
        triggerEndGameSequence(end->m_value);
    } else if (Bor_EventFxScreen* fx = DynamicCast<Bor_EventFxScreen>(event)) {
        triggerFxScreen(fx);
    }
    forwardEventToSequences(event);
}

// Taken teeth are kept as object paths in the level state's record for the world's root scene. A
// missing tooth, world, root scene or record ends the call with nothing marked or reported.
void Bor_GameManager::takeTooth(Actor* tooth) {
    World* world = tooth ? tooth->getWorld() : nullptr;
    Scene* root = world ? world->getRootScene() : nullptr;
    if (!root)
        return;
    auto* scene = static_cast<Bor_PersistentGameData_ISD*>(m_currentLevelState.getISD(root->getPath()));
    if (!scene)
        return;
    const PackedObjectPath path(tooth);
    // Tested before the path is marked, as afterwards a first pick-up would look like a repeat and
    // go unreported.
    if (!Bor_PersistentGameData_ISD::isObjectTaken(scene->m_takenTeeth, path))
        reportMainAction(*this, ActionToothTaken);
    Bor_PersistentGameData_ISD::setIsObjectTaken(scene->m_takenTeeth, path, 1);
}

void Bor_GameManager::onWorldMapUnlock(const Bor_EventWorldMapUnlock& event) {
    Vector<StringID> spots;
    spots.reserve(event.m_spots.size());
    for (u32 i = 0; i < event.m_spots.size(); ++i)
        spots.push_back(event.m_spots[i]);
    markWorldMapNodesAsCompleted(spots);
    if (event.m_changeCurrentSpot) {
        m_currentLevelState.m_spotState = Spot_Completed;
        setWMSpotState(m_currentLevelTag, Spot_Completed);
        updateWMStates();
        // Committed while m_currentLevelTag still names the old spot. The tag changes next, and
        // only then is the level state made again from the universe, so the two spots' states are
        // not mixed.
        commitLevelStateToPersistentUniverse();
        m_currentLevelTag = event.m_newCurrentSpot;
        setWMCurrentLevel(getWMSpotObjectPath(m_currentLevelTag), m_currentLevelTag);
        makeLevelStateFromPersistentUniverse();
    }
    // Comes last so that the slot holds the changes above; saveGameState() writes the persistent
    // universe and does not commit the level state itself.
    if (event.m_save)
        saveGameState(0, m_currentSaveSlot, 0);
}

// --- the reward spawns ---

void Bor_GameManager::createRewardResources() {
    // Both spawn methods call this each time, but a valid group ends it early. With no template or
    // no resource manager the group stays invalid, so a later spawn tries again.
    if (m_rewardResourceGroup.isValid() || !m_template)
        return;
    // Without a resource manager (a run with no level) nothing spawns.
    ResourceManager* resources = ResourceManager::instance();
    if (!resources)
        return;
    m_rewardResourceGroup = resources->newResourceIDFromFile(Resource::ResourceType_ResourceGroup, Path::EmptyPath);
    ResourceGroup* group = static_cast<ResourceGroup*>(m_rewardResourceGroup.getResource());
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    // The heart is declared only after the Glet's declaration has succeeded.
    if (spawner && spawner->declareNeedsSpawnee(group, &m_gletSpawner, m_template->m_rewardGletPath))
        spawner->declareNeedsSpawnee(group, &m_heartSpawner, m_template->m_rewardHeartPath);
    resources->addUserToResourcePhysicalData(m_rewardResourceGroup);
}

// A nonzero m_ejectionParam wins over the credit: the Glets are thrown and no pick-up is sent.
// Only without it does a credited event hand its reward straight to the earner.
void Bor_GameManager::SpawnRewardGlet(Bor_EventSpawnRewardGlet* event) {
    if (!event)
        return;
    // 1. A credited spawn needs a player to credit.
    if (event->m_forPlayersOnly && (!event->m_earner.isValid() || !getPlayerFromActor(event->m_earner, 0)))
        return;
    // The test above has already turned away a players-only event whose earner is invalid or
    // belongs to no player.
    const bool credit = event->m_forPlayersOnly && event->m_earner.isValid();
    createRewardResources();
    // A count of 0 spawns nothing; one event spawns a bounded number.
    const u32 count = boundedRewardCount(event->m_numRewards);
    if (count == 0)
        return;
    // 2. One Glet, where the event is.
    if (count == 1) {
        Actor* glet = m_gletSpawner.getSpawnee(event->m_scene, event->m_spawnPos, 0.f);
        if (!glet)
            return;
        ++m_spawnedRewardCount;
        // The spawner leaves its actors disabled: a Glet shows from its spawn.
        glet->enable();
        if (event->m_ejectionParam != 0.f)
            sendEjection(*glet, *event);
        else if (credit)
            sendPickedUp(*glet, event->m_earner, Vec3d(), 0.f, 0, 0, event->m_gletValue);
        event->m_spawnedRewards.push_back(glet->getRef());
        return;
    }
    // 3. N Glets on a circle, clockwise from up.
    const f32 radius = m_template ? m_template->m_rewardGletCircleRadius : 0.f;
    for (u32 i = 0; i < count; ++i) {
        // The position depends on the index alone, so a failed spawn leaves a gap in the circle
        // and does not shift the others.
        Actor* glet =
            m_gletSpawner.getSpawnee(event->m_scene, gletCirclePoint(event->m_spawnPos, radius, i, count), 0.f);
        if (!glet)
            continue;
        ++m_spawnedRewardCount;
        glet->enable();
        if (event->m_ejectionParam != 0.f) {
            sendEjection(*glet, *event);
        } else if (credit) {
            // One credited Glet stands for all of them.
            sendPickedUp(*glet, event->m_earner, event->m_spawnPos, radius, i32(i), i32(count), event->m_gletValue);
            // Leaves before the push_back below. With 8 requested and the first spawn successful,
            // one actor exists, it is told index 0 of 8, and m_spawnedRewards does not list it.
            return;
        }
        event->m_spawnedRewards.push_back(glet->getRef());
    }
}

// Unlike Glets, hearts are not refused when a players-only event has no valid earner; they are
// thrown without a credit. All start at the event's position, so only the random part of the
// velocity spreads them.
void Bor_GameManager::SpawnRewardHeart(Bor_EventSpawnRewardHeart* event) {
    if (!event)
        return;
    const bool credit = event->m_forPlayersOnly && event->m_earner.isValid();
    createRewardResources();
    const u32 count = boundedRewardCount(event->m_numRewards);
    for (u32 i = 0; i < count; ++i) {
        Actor* heart = m_heartSpawner.getSpawnee(event->m_scene, event->m_spawnPos, 0.f);
        if (!heart)
            continue;
        ++m_spawnedRewardCount;
        heart->enable();
        if (credit)
            sendPickedUp(*heart, event->m_earner, Vec3d(), 0.f, 0, 0, 0);
        EventAddForce force;
        // A credited heart gets this force too, after its pick-up event.
        force.m_force = ejectionVelocity(*event);
        heart->onEvent(&force);
        event->m_spawnedRewards.push_back(heart->getRef());
    }
}

// --- the triggered switches ---

void Bor_GameManager::setSequenceSwitchTriggered(const ActorRef& sw) {
    // A full list drops the switch, and wasSequenceSwitchTriggered() then answers false for it.
    // Duplicates are not filtered, so a switch set twice takes two places.
    if (m_triggeredSwitchCount < MaxTriggeredSwitches)
        m_triggeredSwitches[m_triggeredSwitchCount++] = sw;
}

bool Bor_GameManager::wasSequenceSwitchTriggered(const ActorRef& sw) const {
    for (u32 i = 0; i < m_triggeredSwitchCount; ++i)
        if (m_triggeredSwitches[i] == sw)
            return true;
    return false;
}

// --- the bubble achievement ---

void Bor_GameManager::bubblizerAchievement(ObjectRef bubbled, ObjectRef playerActor, u32 key) {
    const Player* player = getPlayerFromActor(playerActor, 0);
    // Only the main player's bubbles count, found through the same safe index that
    // reportMainAction() reports under.
    if (!player || player->getIndex() != RewardManager::getSafePlayerIndex(getMainIndexPlayer()))
        return;
    if (!bubbled.isValid() || !ActorRef(bubbled).getActor())
        return;
    // Looked up after the tests above because operator[] makes an empty list for a new key.
    Vector<ActorRef>& actors = m_bubbledActors[key];
    const ActorRef ref(bubbled);
    // An actor is listed once per key, so reaching the target takes distinct actors.
    for (const ActorRef& listed : actors)
        if (listed == ref)
            return;
    actors.push_back(ref);
}

void Bor_GameManager::updateBubblizerAchievement() {
    for (auto it = m_bubbledActors.begin(); it != m_bubbledActors.end();) {
        Vector<ActorRef>& actors = it->second;
        // The size is tested before the actors are, so a list that reaches 4 between two updates
        // earns the achievement even if one of them has gone since. Clearing the map invalidates
        // the iterator, hence the return.
        if (actors.size() >= BubblizerTarget) {
            reportMainAction(*this, ActionBubblizer);
            m_bubbledActors.clear();
            return;
        }
        if (actors.empty()) {
            // The iterator to an erased entry cannot be advanced, so the loop goes on from the one
            // erase() returns.
            it = m_bubbledActors.erase(it);
            continue;
        }
        for (const ActorRef& ref : actors) {
            const Actor* actor = ref.getActor();
            if (!actor || !actor->isEnabled()) {
                // One missing or disabled actor voids its whole group: with 3 listed and 1
                // disabled, that key starts again from 0. The return leaves the remaining keys to
                // the next update, which also erases this entry if nothing was added to it.
                actors.clear();
                return;
            }
        }
        ++it;
    }
}

} // namespace ZOK
