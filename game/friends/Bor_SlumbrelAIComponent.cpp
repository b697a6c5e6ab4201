/*
 * Lets players who hang on a sleeper wake it and read lines in a speech bubble. Loading joins all
 * dialogs and the random pool into one sentence list for the bubble and keeps each character's
 * range in it; playLine later turns a speaker and a line index into a position in that list.
 * onHanging drives the state: who hangs, who is being answered, which line comes next and when a
 * closed sleeper opens. Update keeps the bubble in place and runs down the window that onHanging
 * starts when the speaker lets go. The bubble is a separate actor held by reference, so it is
 * looked up again at each use.
 */
#include "game/friends/Bor_SlumbrelAIComponent.h"

#include <algorithm>

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/resources/Resource.h"
#include "engine/ui/LocalisationManager.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/friends/Bor_TalkingBubbleComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

void Bor_SlumbrelAIComponent_Template::Dialog::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // If the group does not open, the dialog keeps its values and there is no group to close.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Bor_SlumbrelAIComponent_Template::Dialog::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_playerName);
    serializer->Serialize(nullptr, m_lines, flags);
}

void Bor_SlumbrelAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_bubbleBone);
    serializer->Serialize(nullptr, m_bubblePath);
    serializer->Serialize(nullptr, m_lineContinueDelay);
    serializer->Serialize(nullptr, m_closedIdleAnim);
    serializer->Serialize(nullptr, m_closedHangAnim);
    serializer->Serialize(nullptr, m_openIdleAnim);
    serializer->Serialize(nullptr, m_openHangAnim);
    serializer->Serialize(nullptr, m_startClosed);
    serializer->Serialize(nullptr, m_bubbleZOffset);
    serializer->Serialize(nullptr, m_dialogs, flags);
    serializer->Serialize(nullptr, m_randomLines, flags);
}

ActorComponent* Bor_SlumbrelAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_SlumbrelAIComponent();
}

u32 Bor_SlumbrelAIComponent_Template::getComponentClassCRC() const {
    return Bor_SlumbrelAIComponent::GetClassCRCStatic();
}

// --- component -----------------------------------------------------------------

Bor_SlumbrelAIComponent::~Bor_SlumbrelAIComponent() {
    // onActorClearComponents empties the reference, so a bubble is found here only when that call
    // has not come first.
    if (Actor* bubble = getBubbleActor())
        bubble->requestDestruction();
}

const Bor_SlumbrelAIComponent_Template* Bor_SlumbrelAIComponent::getSlumbrelTemplate() const {
    return DynamicCast<Bor_SlumbrelAIComponent_Template>(m_template);
}

// Null when the reference leads to no actor; each caller tests for it.
Actor* Bor_SlumbrelAIComponent::getBubbleActor() const { return AIUtils::getActor(m_bubbleActor); }

Bor_TalkingBubbleComponent* Bor_SlumbrelAIComponent::getBubbleComponent() const {
    return Bor_TalkingBubbleComponent::of(m_bubbleActor);
}

void Bor_SlumbrelAIComponent::playAnim(const StringID& name) {
    // An animation left unset in the template keeps the current one playing.
    if (m_animComponent && name.isValid())
        m_animComponent->setAnim(name, AnimatedComponent::DefaultBlend);
}

void Bor_SlumbrelAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    const Bor_SlumbrelAIComponent_Template* tpl = getSlumbrelTemplate();
    if (!m_actor || !tpl)
        return;
    // 1.
    m_actor->registerEvent(EventHanging::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventQueryOpen::GetClassCRCStatic(), this);
    m_animComponent = m_actor->GetComponent<AnimatedComponent>();
    if (m_animComponent)
        m_animComponent->setUpdateAnimInput(this);
    // 2.
    if (!getBubbleActor())
        if (Actor* bubble = Bor_TalkingBubbleComponent::spawnFor(*m_actor, m_bubbleGenerator, tpl->m_bubblePath,
                                                                 m_actor->getAngle()))
            m_bubbleActor = bubble->getRef();
    // 3.
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    // The state comes from the template at each load, so a sleeper that had opened is closed again
    // if it starts closed.
    m_isClosed = tpl->m_startClosed != 0;
    // 4. Every dialog's lines, then the pool, in one list.
    SafeArray<LocalisationId> sentences;
    // Emptied first because loading can run again, and ranges from the earlier list would point at
    // the wrong sentences.
    m_dialogRanges.clear();
    for (const Bor_SlumbrelAIComponent_Template::Dialog& dialog : tpl->m_dialogs) {
        Range range;
        // With dialogs of 3 and 2 lines and a pool of 4, the ranges are {0, 3} and {3, 2},
        // m_dialogLineCount is 5 and the pool takes positions 5 to 8.
        range.m_first = sentences.size();
        range.m_count = dialog.m_lines.size();
        // When two dialogs name the same character, the later range replaces the earlier one.
        m_dialogRanges[dialog.m_playerName.getId()] = range;
        for (u32 i = 0; i < dialog.m_lines.size(); ++i)
            sentences.push_back(dialog.m_lines[i]);
    }
    // Taken before the pool is appended, since it also serves as the position of the pool's first
    // line.
    m_dialogLineCount = sentences.size();
    for (u32 i = 0; i < tpl->m_randomLines.size(); ++i)
        sentences.push_back(tpl->m_randomLines[i]);
    m_randomLineCount = tpl->m_randomLines.size();
    // 5. The voices load with the sleeper.
    if (const LocalisationManager* texts = LocalisationManager::instance())
        for (u32 i = 0; i < sentences.size(); ++i) {
            const Path audio = texts->getAudioPath(sentences[i]);
            // A sentence without a voice adds no resource but stays in the list, so the positions
            // still match the ranges.
            if (!audio.isEmpty())
                m_actor->addResource(Resource::ResourceType_MusicPart, audio);
        }
    // 6.
    if (Bor_TalkingBubbleComponent* talk = getBubbleComponent())
        talk->setSentences(sentences);
    // 7.
    playAnim(m_isClosed ? tpl->m_closedIdleAnim : tpl->m_openIdleAnim);
}

void Bor_SlumbrelAIComponent::onActorClearComponents() {
    ActorComponent::onActorClearComponents();
    if (Actor* bubble = getBubbleActor())
        bubble->requestDestruction();
    m_bubbleActor = ObjectRef();
    // The input callback is withdrawn only while it is still this component, so that another one
    // set since then is kept.
    if (m_animComponent && m_animComponent->getUpdateAnimInput() == this)
        m_animComponent->setUpdateAnimInput(nullptr);
    m_animComponent = nullptr;
    m_linkComponent = nullptr;
}

void Bor_SlumbrelAIComponent::onResourceReady() {
    ActorComponent::onResourceReady();
    const Bor_SlumbrelAIComponent_Template* tpl = getSlumbrelTemplate();
    // Reset first: if the bone is not found, NoBone remains and Update leaves the bubble where it
    // is.
    m_bubbleBoneIndex = NoBone;
    if (tpl && m_animComponent && tpl->m_bubbleBone.isValid()) {
        const i32 bone = m_animComponent->getBoneIndex(tpl->m_bubbleBone);
        if (bone >= 0)
            m_bubbleBoneIndex = u32(bone);
    }
}

// The window is tested before it is counted down, so the bubble is told to go one update after the
// timer reaches zero: with 0.01 s left and a step of 0.016 s, this update clamps it to 0 and the
// next one hides the bubble. The clamp gives exactly 0, which the equality test relies on. A
// closed sleeper does none of this.
void Bor_SlumbrelAIComponent::Update(f32 dt) {
    const Bor_SlumbrelAIComponent_Template* tpl = getSlumbrelTemplate();
    if (!tpl || !m_actor || m_isClosed)
        return;
    // 1. The bubble at its bone.
    Actor* bubble = getBubbleActor();
    Vec2d bone;
    if (bubble && m_animComponent && m_bubbleBoneIndex != NoBone &&
        m_animComponent->getBonePos(m_bubbleBoneIndex, bone, 0)) {
        // A bubble with a forced z is placed from its own scene z and initial local z, any other
        // from the sleeper's depth. At depth 2 with an offset of 0.5, the latter is put at 2.5.
        const f32 z = bubble->isZForced()
                          ? AIUtils::getSceneZFromPickable(bubble) + bubble->getLocalInitialZ() + tpl->m_bubbleZOffset
                          : m_actor->getDepth() + tpl->m_bubbleZOffset;
        bubble->setPos(Vec3d(bone.x, bone.y, z));
    }
    // 2. The window has run out with nobody answered.
    if (m_continueTimer == 0.f && !m_speaker.isValid())
        if (Bor_TalkingBubbleComponent* talk = getBubbleComponent())
            talk->setDisappear();
    // 3.
    m_continueTimer = std::max(0.f, m_continueTimer - dt);
}

void Bor_SlumbrelAIComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    if (const EventHanging* hang = DynamicCast<EventHanging>(event))
        onHanging(hang);
    else if (Bor_EventQueryOpen* query = DynamicCast<Bor_EventQueryOpen>(event))
        query->m_open = m_isClosed ? 0 : 1;
}

// Handles both grabbing and letting go, first for a closed sleeper and then for an open one.
// m_hangers holds each player once, whatever the number of grab events, and its becoming empty or
// non-empty decides the animations.
void Bor_SlumbrelAIComponent::onHanging(const EventHanging* hang) {
    const Bor_SlumbrelAIComponent_Template* tpl = getSlumbrelTemplate();
    if (!tpl)
        return;
    const ObjectRef hanger = hang->getActor();
    // Negative when this player is not in the list; a repeated grab then adds no second entry, and
    // an unmatched release removes nothing.
    const i32 at = m_hangers.find(hanger);
    if (m_isClosed) {
        if (hang->getHanging()) {
            // Tested before the player is added, so only the first one to hang starts the
            // animation.
            if (m_hangers.empty())
                playAnim(tpl->m_closedHangAnim);
            if (at < 0)
                m_hangers.push_back(hanger);
            return;
        }
        if (at >= 0)
            m_hangers.removeAtUnordered(u32(at));
        // If A and B hang and A lets go, B still keeps the sleeper closed; it opens when B lets go
        // too.
        if (m_hangers.empty()) {
            // Open for good, once: the linked actors are told.
            m_isClosed = false;
            playAnim(tpl->m_openIdleAnim);
            if (m_linkComponent && m_actor) {
                EventTrigger trigger;
                // The sleeper is both sender and activator, so the linked actors are not told
                // which player woke it.
                trigger.m_activated = 1;
                trigger.setSender(m_actor->getRef());
                trigger.setActivator(m_actor->getRef());
                m_linkComponent->sendEventToChildren(&trigger, 0);
            }
        }
        // Opening shows no line: a speaker is chosen only from a grab that arrives while the
        // sleeper is open.
        return;
    }
    if (hang->getHanging()) {
        // Players who grab while someone is being answered are only listed as hanging. They do not
        // take over when the speaker leaves, but need a new grab.
        if (!m_speaker.isValid()) {
            m_speaker = hanger;
            if (hanger == m_lastSpeaker && m_continueTimer > 0.f)
                ++m_lineIndex;
            else
                m_lineIndex = 0;
            playLine(m_speaker, m_lineIndex);
        }
        if (m_hangers.empty())
            playAnim(tpl->m_openHangAnim);
        if (at < 0)
            m_hangers.push_back(hanger);
        return;
    }
    // Only the speaker's release starts the window; others letting go leave the timer alone.
    if (hanger == m_speaker) {
        m_speaker = ObjectRef();
        m_lastSpeaker = hanger;
        m_continueTimer = tpl->m_lineContinueDelay;
    }
    if (at >= 0) {
        // The removal may reorder the list, which is harmless because only membership and
        // emptiness are used.
        m_hangers.removeAtUnordered(u32(at));
        if (m_hangers.empty())
            playAnim(tpl->m_openIdleAnim);
    }
}

// Shows one sentence and records it for the getters. The bubble must not be null, which playLine
// has tested.
void Bor_SlumbrelAIComponent::show(Bor_TalkingBubbleComponent* talk, u32 sentence, u32 dialogLine, u32 slot) {
    talk->showSentence(sentence);
    m_lastSentence = sentence;
    m_lastDialogLine = dialogLine;
    m_lastPlayerSlot = slot;
    ++m_linesShown;
}

void Bor_SlumbrelAIComponent::playLine(const ObjectRef& speaker, u32 lineIndex) {
    // 1.
    Bor_TalkingBubbleComponent* talk = getBubbleComponent();
    const GameManager* game = GameManager::instance();
    const Player* player = game ? game->getPlayerFromActor(speaker, 0) : nullptr;
    const PlayerIDInfo* identity = player ? game->getPlayerIDInfoFromPlayerIndex(player->getIndex()) : nullptr;
    // An actor that is no player, or a player without an identity, leaves the bubble unchanged.
    if (!talk || !identity)
        return;
    // 2. A character without a dialog has an empty one.
    const Range range = m_dialogRanges[StringID(identity->getId()).getId()];
    // For a range {3, 2} and a pool of 4 starting at 5, line indices 0 and 1 give sentences 3 and
    // 4, and from 2 on a random one from 5 to 8.
    if (m_randomLineCount > 0) {
        // 3.
        if (lineIndex < range.m_count) {
            show(talk, range.m_first + lineIndex, lineIndex, player->getIndex());
        } else {
            // A pool of one needs no draw, so the shared seeder is not advanced for it.
            const u32 pick = m_randomLineCount == 1 ? 0 : Seeder::getSharedSeeder().GetU32() % m_randomLineCount;
            show(talk, m_dialogLineCount + pick, NoLine, player->getIndex());
        }
    } else {
        // 4. The count is tested before it divides.
        if (range.m_count == 0)
            return;
        // Wraps round when there is no pool: in a range {3, 2}, line index 2 gives 0 and so
        // sentence 3 again.
        const u32 i = lineIndex % range.m_count;
        show(talk, range.m_first + i, i, player->getIndex());
    }
    // 5.
    talk->setAppear();
}

void Bor_SlumbrelAIComponent::updateAnimInput() {
    if (!m_animComponent)
        return;
    // Drawn before the input is looked up, so the shared seeder advances even if the animation has
    // no such input. Moving the draw would change the sequence for its other users.
    const f32 r = Seeder::getSharedSeeder().GetFloat();
    const i32 index = m_animComponent->findInputIndex(StringID(InputRandomN));
    if (index >= 0)
        m_animComponent->getInputs()[u32(index)].setFromF32(r);
}

} // namespace ZOK
