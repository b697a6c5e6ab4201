// The game manager's world-map progress: spot states and warnings kept in
// the universe, the spots opened when their requirements are completed, the
// warnings carried up to the worlds and the map's current world and level.
#include "core/Assert.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/Bor_PersistentGameData.h"
#include "game/hud/Bor_PlayerCostumeComponent.h"
#include "game/hud/Bor_PlayerCostumeManagerComponent.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"

namespace ZOK {

namespace {

// False without a configuration, so the callers below then treat the tag as a level's and look for
// a level record.
bool isWorldSpot(const Bor_GameManagerConfig_Template* config, const StringID& tag) {
    return config && config->getMapConfigType(tag) == GameIds::WorldMapType;
}

// The stored level record of a tag, without creating one.
Bor_PersistentGameData_Level* storedLevel(Bor_PersistentGameData_Universe* universe, const StringID& tag) {
    if (!universe)
        return nullptr;
    // Looked up with find so that asking about an unknown tag leaves the universe's levels as they
    // were; callers take null as closed, or as no warning.
    auto it = universe->getLevels().find(tag);
    return it == universe->getLevels().end() ? nullptr : DynamicCast<Bor_PersistentGameData_Level>(it->second);
}

} // namespace

// The unlock marker is tested before anything else, so while it is set each tag reads as
// completed, even an invalid one. Methods built on this one follow: setWMSpotState records no
// newly completed spot and updateWMStates finds nothing closed to open. Otherwise a world's state
// comes from the world infos and a level's from its own record, with closed as the answer when
// there is none.
ESpot_State Bor_GameManager::getWMSpotState(const StringID& tag) {
    if (m_wmUnlockMarker)
        return Spot_Completed;
    if (!tag.isValid())
        return Spot_Closed;
    Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    if (isWorldSpot(m_template, tag))
        return universe ? universe->m_worldMap.m_worldInfos[tag].m_state : Spot_Closed;
    const Bor_PersistentGameData_Level* level = storedLevel(universe, tag);
    return level ? level->m_spotState : Spot_Closed;
}

void Bor_GameManager::setWMSpotState(const StringID& tag, ESpot_State state) {
    // Compared before the new state is stored: afterwards the spot would already read as completed
    // and the change could not be seen. The special spot reports the spots of its own list, with
    // 1, in place of itself; ChainSpotC and ChainSpotD report nothing; other spots report
    // themselves, with 0.
    if (state == Spot_Completed && getWMSpotState(tag) != Spot_Completed) {
        if (tag == GameIds::SpecialSpot) {
            for (const StringID& spot : GameIds::SpecialSpotCompletes)
                m_seqWorldMapUnlock.setJustCompletedSpot(spot, 1);
        } else if (tag != GameIds::ChainSpotC && tag != GameIds::ChainSpotD) {
            m_seqWorldMapUnlock.setJustCompletedSpot(tag, 0);
        }
    }
    if (tag.isValid()) {
        Bor_PersistentGameData_Universe* universe = getPersistentGameData();
        if (isWorldSpot(m_template, tag)) {
            if (universe)
                universe->m_worldMap.m_worldInfos[tag].m_state = state;
        } else if (Bor_PersistentGameData_Level* level = storedLevel(universe, tag)) {
            // A level without a record is not given one: its state is dropped here.
            level->m_spotState = state;
        }
    }
    // Completion may meet another spot's requirements. updateWMStates calls back into this method,
    // but only with Spot_Open, so the two do not recurse any further.
    if (state == Spot_Completed)
        updateWMStates();
}

i32 Bor_GameManager::getWMSpotHasWarning(const StringID& tag) {
    if (!tag.isValid())
        return 0;
    Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    if (isWorldSpot(m_template, tag))
        return universe ? universe->m_worldMap.m_worldInfos[tag].m_hasWarning : 0;
    const Bor_PersistentGameData_Level* level = storedLevel(universe, tag);
    return level ? level->m_hasWarning : 0;
}

void Bor_GameManager::setWMSpotHasWarning(const StringID& tag, int warning) {
    if (!tag.isValid())
        return;
    Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    if (isWorldSpot(m_template, tag)) {
        if (universe)
            universe->setWorldHasWarning(tag, warning);
        return;
    }
    // The level's own flag is written first, because the update of its world reads the levels'
    // flags again. A world's tag was handled above and starts no climb to its parent.
    if (Bor_PersistentGameData_Level* level = storedLevel(universe, tag)) {
        level->setLevelHasWarning(warning);
        updateWMWorldHasWarning(m_template ? m_template->getLevelWorldTag(tag) : StringID());
    }
}

// Opens the closed spots whose requirements are all completed. One pass is enough: it only gives
// Spot_Open, which meets no other spot's requirement. For a spot that needs A and B, A completed
// and B open leaves it closed; once B is completed too it opens. An empty requirement list opens
// its spot at once.
void Bor_GameManager::updateWMStates() {
    if (!m_template)
        return;
    // A copy: opening a spot may not change the walk.
    const Map<StringID, Vector<StringID>> conditions = m_template->getLockConditionsMap();
    for (const auto& entry : conditions) {
        // Spots that are open, locked or completed are passed over, so the walk never takes a
        // state back.
        if (getWMSpotState(entry.first) != Spot_Closed)
            continue;
        bool all = true;
        for (const StringID& required : entry.second)
            if (getWMSpotState(required) != Spot_Completed) {
                all = false;
                break;
            }
        if (all)
            setWMSpotState(entry.first, Spot_Open);
    }
}

// Recomputes a world's warning from its levels, then does the same for the world that holds it,
// and so on upwards. With levels at 0 and 1 the world gets 1; when the second level drops to 0 the
// world gets 0, and its parent is worked out again from that.
void Bor_GameManager::updateWMWorldHasWarning(const StringID& worldTag) {
    // Worlds may be nested as levels of other worlds; a configuration whose
    // worlds name each other must not climb for ever: each world once.
    Vector<StringID> visited;
    StringID world = worldTag;
    Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    while (true) {
        // A tag with no list of levels ends the climb; this covers the invalid tag passed when no
        // world is known.
        auto it = m_worldMapLevels.find(world);
        if (it == m_worldMapLevels.end())
            return;
        for (const StringID& seen : visited)
            if (seen == world)
                return;
        visited.push_back(world);
        int warning = 0;
        for (const StringID& level : it->second)
            if (getWMSpotHasWarning(level)) {
                warning = 1;
                break;
            }
        if (universe)
            universe->setWorldHasWarning(world, warning);
        // A world nested in another is configured as one of its levels.
        const MapConfig* asConfigured = m_template ? m_template->getMapConfig(world) : nullptr;
        if (!asConfigured || !asConfigured->m_worldTag.isValid())
            return;
        // The flag goes to the world's level record as well, before the climb. The next turn reads
        // this world through getWMSpotHasWarning, which picks the world info or the level record
        // by the tag's map type.
        if (Bor_PersistentGameData_Level* asLevel = storedLevel(universe, world))
            asLevel->setLevelHasWarning(warning);
        world = asConfigured->m_worldTag;
    }
}

// True while at least one requirement is not completed. A tag without conditions, or a missing
// configuration, counts as free.
bool Bor_GameManager::isStillUnderLockCondition(const StringID& tag) {
    const Vector<StringID>* required = m_template ? m_template->getLockConditions(tag) : nullptr;
    if (!required)
        return false;
    for (const StringID& spot : *required)
        if (getWMSpotState(spot) != Spot_Completed)
            return true;
    return false;
}

bool Bor_GameManager::isLevelCompletedOnce(const StringID& tag) {
    if (getWMSpotState(tag) != Spot_Completed)
        return false;
    // A completed spot whose level was skipped does not count. One with no level record, such as a
    // world, counts on its state alone.
    const Bor_PersistentGameData_Level* level = storedLevel(getPersistentGameData(), tag);
    return !level || !level->m_skipped;
}

// Two spots stand for the whole game here; the other levels are not looked at.
bool Bor_GameManager::isAllGameLevelsCompleted() {
    return getWMSpotState(GameIds::FinalSpotA) == Spot_Completed &&
           getWMSpotState(GameIds::FinalSpotB) == Spot_Completed;
}

void Bor_GameManager::markWorldMapNodesAsCompleted(const Vector<StringID>& tags) {
    for (const StringID& tag : tags) {
        // Completed before the next spot is looked at, since this call may already open that one
        // through updateWMStates.
        setWMSpotState(tag, Spot_Completed);
        StringID next;
        if (tag == GameIds::SpecialSpot)
            setWMCurrentLevel(ObjectPath(), StringID());
        else if (tag == GameIds::ChainSpotC)
            next = GameIds::ChainSpotD;
        else if (tag == GameIds::ChainSpotD)
            next = GameIds::ChainSpotE;
        // Only ChainSpotC and ChainSpotD lead on to a next spot. For the tags C then D, the
        // current level moves to D, then to E, and E is opened if it was closed.
        if (!next.isValid())
            continue;
        setWMCurrentLevel(getWMSpotObjectPath(next), next);
        // Only a closed spot is opened, so that one already completed is not set back to open.
        if (getWMSpotState(next) == Spot_Closed)
            setWMSpotState(next, Spot_Open);
    }
}

void Bor_GameManager::getLevelTagsFromWorld(const StringID& worldTag, Vector<StringID>& out) const {
    out.clear();
    auto it = m_worldMapLevels.find(worldTag);
    if (it != m_worldMapLevels.end())
        out = it->second;
}

void Bor_GameManager::getWorldsWithWarnings(Vector<StringID>& out) {
    out.clear();
    for (const auto& world : m_worldMapLevels) {
        // A world without levels has only its own flag to go by. For the others the flag is worked
        // out from the levels and the world's stored one is not read.
        if (world.second.empty()) {
            if (getWMSpotHasWarning(world.first))
                out.push_back(world.first);
            continue;
        }
        for (const StringID& level : world.second)
            if (m_template && m_template->getMapConfigType(level).isValid() && getWMSpotHasWarning(level)) {
                out.push_back(world.first);
                // Stops at the first warning, so a world is listed once however many of its levels
                // warn.
                break;
            }
    }
}

void Bor_GameManager::onWorldMapBrizzlesEarned() {
    const u32 brizzles = getBrizzlesCount();
    for (const StringID& level : m_brizzleGatedLevels) {
        const ESpot_State state = getWMSpotState(level);
        // Closed and completed levels get no warning. The minimum itself is enough: a level asking
        // for 30 warns at 30 and not at 29. The setter also carries the warning up to the level's
        // world.
        if ((state == Spot_Open || state == Spot_Locked) && m_template && m_template->getMinBrizzles(level) <= brizzles)
            setWMSpotHasWarning(level, 1);
    }
    // The costume room's new costumes: more available than the universe
    // remembers (from the last time the players left the room) warn on the
    // first world. Without the room's manager loaded nothing is counted.
    const Bor_PlayerCostumeManagerComponent* costumes = Bor_PlayerCostumeComponent::getManager();
    const Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    if (costumes && universe && costumes->getAvailableCostumeCount() > universe->m_knownCostumeCount)
        setWMSpotHasWarning(GameIds::FirstWorldTag, 1);
}

void Bor_GameManager::fillWorldMapWorldsList() {
    // Both lists are rebuilt from nothing, so calling this again does not list a map twice.
    m_worldMapLevels.clear();
    m_brizzleGatedLevels.clear();
    if (m_template)
        for (const MapConfig& map : m_template->getMaps()) {
            // A map that belongs to no world enters neither list, even if it has a minimum of
            // brizzles.
            if (!map.m_worldTag.isValid())
                continue;
            m_worldMapLevels[map.m_worldTag].push_back(map.m_tag);
            if (map.m_minBrizzles)
                m_brizzleGatedLevels.push_back(map.m_tag);
        }
    // Indexing makes an empty entry when the first world has no levels or there is no
    // configuration, so the walks over the worlds still meet it.
    m_worldMapLevels[GameIds::FirstWorldTag];
}

ObjectPath Bor_GameManager::getWMSpotObjectPath(const StringID& tag) const {
    auto it = m_wmSpotObjectPaths.find(tag);
    return it == m_wmSpotObjectPaths.end() ? ObjectPath() : it->second;
}

// The path is resolved on each call and the actor is not kept; an unknown tag gives null.
Actor* Bor_GameManager::getWMSpot(const StringID& tag) const {
    auto it = m_wmSpotObjectPaths.find(tag);
    if (it == m_wmSpotObjectPaths.end())
        return nullptr;
    return DynamicCast<Actor>(SceneObjectPathUtils::getObjectFromAbsolutePath(it->second));
}

namespace {
const ObjectPath& noWMPath() {
    // Static because the getters below return a reference, which would dangle if it named a
    // temporary.
    static const ObjectPath empty;
    return empty;
}
} // namespace

const ObjectPath& Bor_GameManager::getWMCurrentWorldObjectPath() const {
    const Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    // The reference points into the universe: copy the path if it must outlive that universe or a
    // later change of the current world.
    return universe ? universe->m_worldMap.m_currentWorld : noWMPath();
}

StringID Bor_GameManager::getWMCurrentWorldTag() const {
    const Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    return universe ? universe->m_worldMap.m_currentWorldTag : StringID();
}

void Bor_GameManager::setWMCurrentWorld(const ObjectPath& path, const StringID& tag) {
    if (Bor_PersistentGameData_Universe* universe = getPersistentGameData())
        universe->m_worldMap.setCurrentWorld(path, tag);
}

const ObjectPath& Bor_GameManager::getWMCurrentLevelObjectPath() const {
    const Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    return universe ? universe->m_worldMap.m_currentLevel : noWMPath();
}

StringID Bor_GameManager::getWMCurrentLevelTag() const {
    const Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    return universe ? universe->m_worldMap.m_currentLevelTag : StringID();
}

void Bor_GameManager::setWMCurrentLevel(const ObjectPath& path, const StringID& tag) {
    if (Bor_PersistentGameData_Universe* universe = getPersistentGameData())
        universe->m_worldMap.setCurrentLevel(path, tag);
}

void Bor_GameManager::resetPlayerGlobalPowers() {
    // Everything is switched off first, then the powers of the completed maps are given back; the
    // other order would lose them. Without a configuration they stay off.
    m_powerUpManager.resetGlobalPowerups();
    if (!m_template)
        return;
    for (const MapConfig& map : m_template->getMaps())
        if (map.m_powerUp.isValid() && getWMSpotState(map.m_tag) == Spot_Completed)
            m_powerUpManager.setEnabled(map.m_powerUp, 1);
}

bool Bor_GameManager::hasCostumeBeenUsed(const StringID& id) const {
    const Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    return universe && universe->isCostumeUsed(id);
}

} // namespace ZOK
