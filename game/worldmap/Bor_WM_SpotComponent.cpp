/*
 * Keeps a spot's state in step in three places: the actor's animation, the game manager's saved
 * record and the text boxes; changeState brings them together. Loading finds the sibling
 * components and settles the tag, the key of the later game manager lookups. Once the scene is
 * active, a spot completed earlier has its paths forced open, while one just completed leaves the
 * new paths to the unlock sequence's open request. updateAnimInput separately copies the saved
 * progress and the lead's presence into the animation inputs.
 */
#include "game/worldmap/Bor_WM_SpotComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/sound/MusicManager.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/worldmap/Bor_WM_AnimInputs.h"
#include "game/worldmap/Bor_WM_FootpathComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"
#include "gameplay/ui/UITextBoxesComponent.h"

namespace ZOK {

// --- template ----------------------------------------------------------------

void Bor_WM_SpotComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // Each call passes null and the field alone, so the order of the calls is the order of the
    // template record.
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_closedAnim);
    serializer->Serialize(nullptr, m_openAnim);
    serializer->Serialize(nullptr, m_lockedAnim);
    serializer->Serialize(nullptr, m_startedAnim);
    serializer->Serialize(nullptr, m_completedAnim);
    serializer->Serialize(nullptr, m_titleLineId);
    serializer->Serialize(nullptr, m_isMid);
}

ActorComponent* Bor_WM_SpotComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_WM_SpotComponent();
}

u32 Bor_WM_SpotComponent_Template::getComponentClassCRC() const { return Bor_WM_SpotComponent::GetClassCRCStatic(); }

StringID Bor_WM_SpotComponent_Template::getStateAnim(ESpot_State state) const {
    switch (state) {
    case Spot_Closed:
        return m_closedAnim;
    case Spot_Open:
        return m_openAnim;
    case Spot_Locked:
        return m_lockedAnim;
    case Spot_Started:
        return m_startedAnim;
    case Spot_Completed:
        return m_completedAnim;
    }
    return StringID();
}

// --- component ---------------------------------------------------------------

const Bor_WM_SpotComponent_Template* Bor_WM_SpotComponent::spotTemplate() const {
    return DynamicCast<Bor_WM_SpotComponent_Template>(m_template);
}

void Bor_WM_SpotComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_tag);
    serializer->Serialize(nullptr, m_altStand);
}

bool Bor_WM_SpotComponent::isMid() const {
    const Bor_WM_SpotComponent_Template* tpl = spotTemplate();
    return tpl && tpl->m_isMid != 0;
}

// Asks the save record and not m_state, so the answer does not depend on this spot having applied
// its state yet. Without a game manager no spot is accessible.
bool Bor_WM_SpotComponent::isAccessible() const {
    Bor_GameManager* game = Bor_GameManager::get();
    return game && game->getWMSpotState(m_tag) != Spot_Closed;
}

void Bor_WM_SpotComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    // 1, 2.
    m_textBoxes = m_actor->GetComponent<UITextBoxesComponent>();
    m_animated = m_actor->GetComponent<AnimatedComponent>();
    if (m_animated)
        m_animated->setUpdateAnimInput(this);
    // May be null; the methods below test it before each use, and a spot without a footpath takes
    // its own way in onSceneActive and onEvent.
    m_footpath = m_actor->GetComponent<Bor_WM_FootpathComponent>();
    // 3.
    if (isMid())
        m_tag = StringID(m_actor->getUserFriendly().cStr());
    // 4.
    ObjectPath path;
    // The tag must be final here, because the path is stored under it. A junction has just
    // replaced its serialized tag by its actor's name, so two junctions of one name would use the
    // same key.
    SceneObjectPathUtils::getAbsolutePathFromObject(m_actor, path);
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->setWMSpotObjectPath(m_tag, path);
    // 5. The unlock sequence's two requests.
    m_actor->registerEvent(Bor_EventWMOpenPaths::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventFetchWMOpenPaths::GetClassCRCStatic(), this);
}

void Bor_WM_SpotComponent::changeState(ESpot_State state) {
    const Bor_WM_SpotComponent_Template* tpl = spotTemplate();
    if (m_animated && tpl) {
        // A state without a valid animation leaves the current one playing; the change of state
        // still goes through.
        const StringID anim = tpl->getStateAnim(state);
        if (anim.isValid())
            m_animated->setAnim(anim, 0xFFFFFFFFu);
    }
    Bor_GameManager* game = Bor_GameManager::get();
    // Compares the new state with the old one, so it has to run before m_state is overwritten.
    // Locked to open or started raises the warning; closed to open and locked to completed do not.
    if ((state == Spot_Open || state == Spot_Started) && m_state == Spot_Locked && game)
        game->setWMSpotHasWarning(m_tag, 1);
    m_state = state;
    saveState(state);
    // Comes last because it is virtual: an override finds the new state both in m_state and in the
    // save record.
    writeInfo();
}

void Bor_WM_SpotComponent::saveState(ESpot_State state) {
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->setWMSpotState(m_tag, state);
}

// Looks up the title by tag in the game configuration. If the text boxes, the template or the
// configuration is missing, the text stays as it was.
void Bor_WM_SpotComponent::writeInfo() {
    const Bor_WM_SpotComponent_Template* tpl = spotTemplate();
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!m_textBoxes || !tpl || !game || !game->getTemplate())
        return;
    m_textBoxes->setLineId(tpl->m_titleLineId, game->getTemplate()->getTitleId(m_tag));
}

// Closed also stands for a tag with no progress yet. If the record says closed and the configured
// default is open, changeState writes open back to the record, so the next load finds open and no
// longer asks for the default.
void Bor_WM_SpotComponent::applySavedStateOrDefault() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    const ESpot_State saved = game->getWMSpotState(m_tag);
    if (saved == Spot_Closed)
        changeState(game->getTemplate() ? game->getTemplate()->getDefaultState(m_tag) : Spot_Closed);
    else
        changeState(saved);
}

// Decides by m_state and not by the save record, so a saved state counts here only after it has
// been applied. A spot that is not completed has its paths set up closed; a completed one opens at
// once whatever the unlock sequence is not going to open.
void Bor_WM_SpotComponent::onSceneActive() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    if (m_state != Spot_Completed) {
        if (m_footpath) {
            ++m_initNoOpenCount;
            m_footpath->initNoOpen();
        }
        // A junction is completed when a footpath's connecting walk reaches
        // it; with no footpath on the actor nothing ever would, and every
        // path through the junction would stay closed: it counts as
        // reached at once.
        if (isMid() && !m_footpath)
            onConnection();
        return;
    }
    if (isMid())
        return;
    // Completed on an earlier visit: there is nothing left to play, so paths and decorations go
    // straight to their open form.
    if (!game->isJustCompletedSpot(m_tag)) {
        ++m_forceOpenCount;
        if (m_footpath)
            m_footpath->forceOpen();
        sendToLinkedDecorations(StringID("forceOpen"));
    } else if (game->isJustCompletedSpotBWorldOnly(m_tag)) {
        // Only the B worlds are new, so the other paths open now and the B worlds wait for the
        // open request in onEvent.
        ++m_forceOpenCount;
        if (m_footpath)
            m_footpath->forceOpenNonBWorlds();
    }
}

void Bor_WM_SpotComponent::onEvent(Event* event) {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    if (DynamicCast<Bor_EventWMOpenPaths>(event)) {
        // Other spots were already settled in onSceneActive; answering here too would open their
        // paths a second time.
        if (isMid() || !game->isJustCompletedSpot(m_tag))
            return;
        ++m_openCount;
        // The same test as in onSceneActive, and the two must agree: the paths left out there are
        // the ones opened here.
        if (game->isJustCompletedSpotBWorldOnly(m_tag)) {
            if (m_footpath)
                m_footpath->openBWorlds();
        } else {
            if (m_footpath)
                m_footpath->open();
            sendToLinkedDecorations(StringID("open"));
        }
    } else if (Bor_EventFetchWMOpenPaths* fetch = DynamicCast<Bor_EventFetchWMOpenPaths>(event)) {
        // A spot without a footpath has nothing to open: it answers for the
        // footpath it lacks, or the unlock sequence would wait for ever.
        if (!m_footpath)
            fetch->m_opened = 1;
    }
}

void Bor_WM_SpotComponent::sendToLinkedDecorations(const StringID& id) {
    LinkComponent* link = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    if (!link)
        return;
    static const StringID s_roots("Roots");
    // One event on the stack serves all the receivers, so none of them may keep its address after
    // onEvent returns.
    EventGeneric generic;
    generic.m_id = id;
    generic.setSender(m_actor->getRef());
    for (const ChildEntry& entry : link->getChildren()) {
        if (entry.hasTag(s_roots))
            continue;
        Pickable* object = link->getChildObject(entry.getPath());
        // The link may lead to no object or to one that is not an actor; the cast below is valid
        // only after this type test.
        if (!object || object->getObjectType() != BaseObject::eActor)
            continue;
        Actor* actor = static_cast<Actor*>(object);
        if (actor->GetComponent<TrajectoryNodeComponent>())
            continue;
        actor->onEvent(&generic);
    }
}

// Completing a junction goes through changeState and is therefore saved, so the next time its
// saved state is applied it starts out completed. For other spots a connection changes nothing.
void Bor_WM_SpotComponent::onConnection() {
    if (isMid())
        changeState(Spot_Completed);
}

void Bor_WM_SpotComponent::onEnter(int) {
    // Only stored here; updateAnimInput hands it to the animation on its next run.
    m_leadHere = 1;
    if (m_footpath)
        m_footpath->onEnter();
}

void Bor_WM_SpotComponent::onExit() {
    m_leadHere = 0;
    if (m_footpath)
        m_footpath->onExit();
}

void Bor_WM_SpotComponent::loadMap() {
    Bor_GameManager* game = Bor_GameManager::get();
    // A tag without a level path starts nothing and leaves the music playing.
    if (game && !game->getLevelPath(m_tag).isEmpty()) {
        if (MusicManager* music = MusicManager::instance())
            music->stopAll(wmspot::MusicFade);
        game->loadMapThroughLoadingScreen(m_tag);
    }
    // Clears the lead's presence and tells the footpath, through the virtual call, so that a
    // derived spot's own leaving steps run as well.
    onExit();
}

void Bor_WM_SpotComponent::updateAnimInput() {
    if (!m_animated)
        return;
    Bor_GameManager* game = Bor_GameManager::get();
    const Bor_GameManagerConfig_Template* config = game ? game->getTemplate() : nullptr;
    // 1.
    wmanim::setInput(m_animated, wmspot::InputLeadHere, u32(m_leadHere));
    // 2.
    const StringID type = config ? config->getMapConfigType(m_tag) : StringID();
    const MissionConfig* mission = config ? config->findMissionConfigByType(type, 1) : nullptr;
    // Without a level record the mask keeps its last value, 0 at first, and that value is still
    // written out below.
    if (game)
        if (const Bor_PersistentGameData_Level* record = game->getLevelData(m_tag)) {
            int all = 0;
            m_brizzleMask = Bor_AIUtils::computeBrizzleMask(type, record, nullptr, 0, all);
        }
    // One input for each of the six low bits: a mask of 5 (binary 000101) sets the inputs at index
    // 0 and 2 to 1 and the other four to 0.
    for (u32 bit = 0; bit < 6; ++bit)
        wmanim::setInput(m_animated, wmspot::InputBrizzles[bit], (m_brizzleMask >> bit) & 1u);
    // 3.
    wmanim::setInput(m_animated, wmspot::InputChallenge8, u32(game && game->isChallengeWon(m_tag, 8) ? 1 : 0));
    wmanim::setInput(m_animated, wmspot::InputChallenge32, u32(game && game->isChallengeWon(m_tag, 32) ? 1 : 0));
    // 4.
    m_threeSlotMission = mission && mission->m_medalSlots.size() == 3 ? 1 : 0;
    // Not the opposite of the flag above: a mission with one or two slots leaves both at 0, and so
    // does a tag for which no mission is found.
    m_noSlotMission = mission && mission->m_medalSlots.empty() ? 1 : 0;
    wmanim::setInput(m_animated, wmspot::InputThreeSlots, u32(m_threeSlotMission));
    wmanim::setInput(m_animated, wmspot::InputNoSlot, u32(m_noSlotMission));
    // 5.
    wmanim::setInput(m_animated, wmspot::InputWarning, u32(game ? game->getWMSpotHasWarning(m_tag) : 0));
}

} // namespace ZOK
