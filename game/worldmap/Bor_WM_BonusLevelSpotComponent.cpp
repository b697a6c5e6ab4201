/*
 * Drives a map spot that speaks lines through a spawned bubble, shows a spawned panel while
 * locked, and switches the blocker and camera actors linked to it. Loading spawns both actors and
 * joins the open and locked lines into one list, which the speaker then addresses by index. Each
 * Update refreshes the state first, because the blocker and panel follow from it, and then moves
 * the bubble to the blocker and the panel to a bone. Entering picks the next line from the range
 * for the current state and unpauses the camera actors; leaving hides the bubble and pauses them
 * again.
 */
#include "game/worldmap/Bor_WM_BonusLevelSpotComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "engine/ui/LocalisationManager.h"
#include "game/worldmap/Bor_WM_PanelComponent.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

namespace {

// Shared by all spots. While it is null, a spot has a speaker only through its own override.
Bor_WM_BonusLevelSpotComponent::BubbleSpeakerFinder s_speakerFinder = nullptr;

} // namespace

// --- template ------------------------------------------------------------------

void Bor_WM_BonusLevelSpotComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The fields are passed without names, so their order here has to match the record: base
    // fields first, then these.
    Bor_WM_LevelSpotComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_bubbleActorPath);
    serializer->Serialize(nullptr, m_panelActorPath);
    serializer->Serialize(nullptr, m_panelBone);
    serializer->Serialize(nullptr, m_panelOffset);
    serializer->Serialize(nullptr, m_lockedSentences, flags);
    serializer->Serialize(nullptr, m_openSentences, flags);
}

ActorComponent* Bor_WM_BonusLevelSpotComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_WM_BonusLevelSpotComponent();
}

u32 Bor_WM_BonusLevelSpotComponent_Template::getComponentClassCRC() const {
    return Bor_WM_BonusLevelSpotComponent::GetClassCRCStatic();
}

// --- the component -------------------------------------------------------------

Bor_WM_BonusLevelSpotComponent::~Bor_WM_BonusLevelSpotComponent() {}

// Null when the template is not of the bonus kind, so callers test the result before reading from
// it.
const Bor_WM_BonusLevelSpotComponent_Template* Bor_WM_BonusLevelSpotComponent::bonusTemplate() const {
    return DynamicCast<Bor_WM_BonusLevelSpotComponent_Template>(m_template);
}

void Bor_WM_BonusLevelSpotComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_WM_LevelSpotComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_bubbleOffset);
    serializer->Serialize(nullptr, m_bubbleDepthOffset);
    serializer->Serialize(nullptr, m_instanceLocked, flags);
    serializer->Serialize(nullptr, m_instanceOpen, flags);
}

// The instance's own lines replace the template's as a whole; the two lists are not merged. With
// neither instance lines nor a template, the static empty list keeps the returned reference valid.
const LocalisationIdList& Bor_WM_BonusLevelSpotComponent::openLines() const {
    static const LocalisationIdList none;
    const Bor_WM_BonusLevelSpotComponent_Template* tpl = bonusTemplate();
    if (!m_instanceOpen.empty() || !tpl)
        return m_instanceOpen.empty() ? none : m_instanceOpen;
    return tpl->m_openSentences;
}

// Chosen separately from the open lines, so an instance can replace one list and still take the
// other from the template.
const LocalisationIdList& Bor_WM_BonusLevelSpotComponent::lockedLines() const {
    static const LocalisationIdList none;
    const Bor_WM_BonusLevelSpotComponent_Template* tpl = bonusTemplate();
    if (!m_instanceLocked.empty() || !tpl)
        return m_instanceLocked.empty() ? none : m_instanceLocked;
    return tpl->m_lockedSentences;
}

void Bor_WM_BonusLevelSpotComponent::adoptBubble(Actor* bubble) { m_bubbleActor = ActorRef(bubble); }

// The panel gets the spot's tag and starts disabled; onBecomeActive and Update enable it once the
// spot is locked.
void Bor_WM_BonusLevelSpotComponent::adoptPanel(Actor* panel) {
    m_panelActor = ActorRef(panel);
    if (!panel)
        return;
    if (Bor_WM_PanelComponent* component = panel->GetComponent<Bor_WM_PanelComponent>())
        component->setLevelTag(m_tag);
    panel->disable();
}

Actor* Bor_WM_BonusLevelSpotComponent::getBubbleActor() const { return m_bubbleActor.getActor(); }
Actor* Bor_WM_BonusLevelSpotComponent::getPanelActor() const { return m_panelActor.getActor(); }

void Bor_WM_BonusLevelSpotComponent::setBubbleSpeakerFinder(BubbleSpeakerFinder finder) { s_speakerFinder = finder; }

Bor_WM_PanelComponent* Bor_WM_BonusLevelSpotComponent::getPanelComponent() const {
    Actor* panel = getPanelActor();
    return panel ? panel->GetComponent<Bor_WM_PanelComponent>() : nullptr;
}

// The override wins even without a bubble. The speaker is looked up at every call rather than
// kept, so it follows a changed bubble or finder, and every caller has to accept null.
Bor_WM_BubbleSpeaker* Bor_WM_BonusLevelSpotComponent::speaker() {
    if (m_speakerOverride)
        return m_speakerOverride;
    Actor* bubble = getBubbleActor();
    return bubble && s_speakerFinder ? s_speakerFinder(bubble) : nullptr;
}

// Returns the first tagged child that resolves to an actor; tagged children that do not resolve
// are passed over.
Actor* Bor_WM_BonusLevelSpotComponent::getBlocker() const {
    if (!m_linkComponent)
        return nullptr;
    static const StringID s_blocker(wmbonus::BlockerLinkTag);
    for (const ChildEntry& entry : m_linkComponent->getChildren()) {
        if (!entry.hasTag(s_blocker))
            continue;
        if (Actor* actor = DynamicCast<Actor>(m_linkComponent->getChildObject(entry.getPath())))
            return actor;
    }
    return nullptr;
}

// Update calls this every frame, so the comparison with the last value limits the event to real
// changes. The values are compared as integers, so callers should keep to 0 and 1.
void Bor_WM_BonusLevelSpotComponent::activateBlocker(int on) {
    if (!m_linkComponent || on == m_blockerActive)
        return;
    m_blockerActive = on;
    ++m_blockerSends;
    EventActivate activate;
    activate.setActivate(on);
    m_linkComponent->sendEventToChildren(&activate, StringID(wmbonus::BlockerLinkTag));
}

// Unlike activateBlocker, this keeps no last value: every call sends the event again.
void Bor_WM_BonusLevelSpotComponent::pauseCamMod(int pause) {
    if (!m_linkComponent)
        return;
    static const StringID s_camera(wmbonus::CameraLinkTag);
    EventPause event;
    event.m_pause = pause;
    // Walked by index: a receiver may change the links.
    ChildEntryList& children = m_linkComponent->getChildren();
    for (u32 i = 0; i < children.size(); ++i) {
        bool camera = false;
        // The tag has to be present and hold true; a child tagged with false is left alone.
        if (!children[i].getTagValue(s_camera, camera) || !camera)
            continue;
        if (Actor* actor = DynamicCast<Actor>(m_linkComponent->getChildObject(children[i].getPath()))) {
            actor->onEvent(&event);
            ++m_pauseSends;
        }
    }
}

// The generator has to be declared to the spawner before it can be asked for the actor. The actor
// appears at the spot's own position and angle, and placeBubble or placePanel moves it later.
Actor* Bor_WM_BonusLevelSpotComponent::spawn(SpawneeGenerator& generator, const Path& path) {
    if (path.isEmpty() || !m_actor)
        return nullptr;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    if (!spawner || !spawner->declareNeedsSpawnee(m_actor, &generator, path))
        return nullptr;
    return generator.getSpawnee(m_actor->getScene(), m_actor->getPos(), m_actor->getAngle());
}

void Bor_WM_BonusLevelSpotComponent::onActorLoaded(Pickable::HotReloadType type) {
    // 1.
    Bor_WM_LevelSpotComponent::onActorLoaded(type);
    m_linkComponent = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    const Bor_WM_BonusLevelSpotComponent_Template* tpl = bonusTemplate();
    if (!m_actor || !tpl)
        return;
    // 2.
    if (Actor* bubble = spawn(m_bubbleGenerator, tpl->m_bubbleActorPath))
        adoptBubble(bubble);
    // 3.
    if (Actor* panel = spawn(m_panelGenerator, tpl->m_panelActorPath))
        adoptPanel(panel);
    // 4.
    m_sentences.clear();
    // -1 marks a kind without lines. With 3 open and 2 locked lines, the open ones start at 0 and
    // the locked ones at 3; with no open lines, the locked ones start at 0.
    m_openFirst = m_lockedFirst = -1;
    const LocalisationIdList& open = openLines();
    if (!open.empty()) {
        m_openFirst = 0;
        m_sentences.insert(m_sentences.end(), open.begin(), open.end());
    }
    const LocalisationIdList& locked = lockedLines();
    if (!locked.empty()) {
        m_lockedFirst = i32(m_sentences.size());
        m_sentences.insert(m_sentences.end(), locked.begin(), locked.end());
    }
    // 5. The voices load with the spot.
    if (Bor_WM_BubbleSpeaker* talk = speaker()) {
        if (LocalisationManager* localisation = LocalisationManager::instance())
            for (const LocalisationId& line : m_sentences) {
                const Path voice = localisation->getAudioPath(line);
                if (voice.isEmpty())
                    continue;
                m_actor->addResource(Resource::ResourceType(wmbonus::VoiceResourceType), voice);
                ++m_voicePaths;
            }
        // The whole joined list is handed over, since sayLine passes indexes into it, not into the
        // open or locked list.
        talk->setSentences(m_sentences);
    }
    // 6.
    m_sentenceCursor = 0;
    m_lastLine = -1;
}

// The camera actors start paused and stay so until onEnter releases them.
void Bor_WM_BonusLevelSpotComponent::onSceneActive() {
    Bor_WM_LevelSpotComponent::onSceneActive();
    pauseCamMod(1);
}

void Bor_WM_BonusLevelSpotComponent::onBecomeActive() {
    if (m_state == Spot_Locked)
        if (Actor* panel = getPanelActor())
            panel->enable();
}

void Bor_WM_BonusLevelSpotComponent::onBecomeInactive() {
    if (Actor* panel = getPanelActor())
        panel->disable();
}

// The spot requests the end of both actors itself, then drops its references so that later lookups
// find nothing.
void Bor_WM_BonusLevelSpotComponent::onActorClearComponents() {
    if (Actor* bubble = getBubbleActor())
        bubble->requestDestruction();
    if (Actor* panel = getPanelActor())
        panel->requestDestruction();
    m_bubbleActor = ActorRef();
    m_panelActor = ActorRef();
}

void Bor_WM_BonusLevelSpotComponent::Update(f32) {
    // 1. A requirement met meanwhile opens a locked spot.
    updateState();
    // 2.
    switch (m_state) {
    case Spot_Closed:
        activateBlocker(0);
        break;
    case Spot_Open:
    case Spot_Started:
        activateBlocker(1);
        break;
    case Spot_Locked:
        if (Actor* panel = getPanelActor())
            panel->enable();
        activateBlocker(0);
        break;
    case Spot_Completed:
        // A completed spot disables the blocker actor directly instead of sending it an event, and
        // repeats this at every Update.
        if (Actor* blocker = getBlocker())
            blocker->disable();
        break;
    default:
        break;
    }
    // 3, 4.
    placeBubble();
    placePanel();
}

// The bubble follows the blocker, not the spot; without a blocker it stays where it is.
void Bor_WM_BonusLevelSpotComponent::placeBubble() {
    Actor* bubble = getBubbleActor();
    Actor* blocker = bubble ? getBlocker() : nullptr;
    if (!blocker)
        return;
    // A forced depth is the bubble's own, above its scene's.
    const f32 depth = bubble->isZForced() ? bubble->getWorldInitialZ() + m_bubbleDepthOffset
                                          : blocker->getDepth() + m_bubbleDepthOffset;
    bubble->setDepth(depth);
    bubble->set2DPos(blocker->get2DPos() + m_bubbleOffset);
}

// The spot's own position is the fallback when there is no light component, no valid bone or no
// usable bone position. The offset is added in either case: a bone at (3, 4) with depth 1 and an
// offset of (0, 2, 0.5) puts the panel at (3, 6, 1.5).
void Bor_WM_BonusLevelSpotComponent::placePanel() {
    Actor* panel = getPanelActor();
    const Bor_WM_BonusLevelSpotComponent_Template* tpl = bonusTemplate();
    if (!m_animated || !panel || !tpl)
        return;
    Vec3d pos = m_actor->getPos();
    if (AnimLightComponent* light = m_actor->GetComponent<AnimLightComponent>())
        if (tpl->m_panelBone.isValid()) {
            const i32 bone = light->getBoneIndex(tpl->m_panelBone);
            Vec2d at;
            // A bone at exactly (0, 0) with depth 0 is not evaluated yet.
            if (bone >= 0 && light->getBonePos(u32(bone), at, 0) &&
                !(at.x == 0.f && at.y == 0.f && m_actor->getDepth() == 0.f))
                pos = Vec3d(at.x, at.y, m_actor->getDepth());
        }
    panel->setPos(pos + tpl->m_panelOffset);
}

// Says the next line of a range and wraps at its end. The early return also keeps the modulo below
// from dividing by zero.
void Bor_WM_BonusLevelSpotComponent::sayLine(i32 first, u32 count) {
    if (first < 0 || count == 0)
        return;
    // Open and locked lines share one cursor, so it is wrapped to the current count before use. A
    // cursor of 3 left by three open lines becomes 1 for two locked lines starting at 3, which
    // gives index 4; the next call wraps 2 to 0 and gives index 3.
    m_sentenceCursor %= count;
    const u32 index = u32(first) + m_sentenceCursor;
    if (Bor_WM_BubbleSpeaker* talk = speaker()) {
        talk->showSentence(index);
        talk->setAppear();
    }
    m_lastLine = i32(index);
    ++m_linesSaid;
    ++m_sentenceCursor;
}

// An open or started spot releases the camera actors even if it has no lines, a locked one only if
// it has some; in other states they stay paused. The first indexes date from loading while the
// counts are read now, so the line lists must not change in between.
void Bor_WM_BonusLevelSpotComponent::onEnter(int playMusic) {
    Bor_WM_LevelSpotComponent::onEnter(playMusic);
    if (m_state == Spot_Open || m_state == Spot_Started) {
        pauseCamMod(0);
        sayLine(m_openFirst, u32(openLines().size()));
    } else if (m_state == Spot_Locked && m_lockedFirst != -1) {
        pauseCamMod(0);
        sayLine(m_lockedFirst, u32(lockedLines().size()));
    }
}

// Runs the same way in every state, so it also undoes an onEnter made before the state changed.
void Bor_WM_BonusLevelSpotComponent::onExit() {
    Bor_WM_LevelSpotComponent::onExit();
    if (Bor_WM_BubbleSpeaker* talk = speaker())
        talk->setDisappear();
    pauseCamMod(1);
}

} // namespace ZOK
