/*
 * Reads and writes the templates of four event kinds and runs their effects when the player
 * activates, seeks or ends them. The spawn, sound and text events act on the actor bound to them
 * and do nothing visible while there is none; the banner event goes through the GameManager
 * instead. Spawn and sound events remember what they started, in m_shown and m_handle, so that
 * ending the span undoes just that. Banner events also share two static choice records, which
 * makes each draw depend on the draws of other banners.
 */
#include "gameplay/sequence/SpawnSoundTextEvents.h"

#include <cstring>

#include "core/archive/ArchiveMemory.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/display/KeepAliveComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/SequenceEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/sequence/SequencePlayerComponent.h"

namespace ZOK {

// --- templates ---

void PlaySpawn_evtTemplate::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base's fields come first, and the order of the calls is the order of the data, so
    // reading and writing must keep the same sequence.
    SequenceEventWithActor_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_unused);
    serializer->Serialize(nullptr, m_keep);
    serializer->Serialize(nullptr, m_templatePath);
    serializer->Serialize(nullptr, m_spawnOffset);
    serializer->Serialize(nullptr, m_flipped);
}

void PlaySound_evtTemplate::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    SequenceEventWithActor_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_soundPath);
    m_params.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_volume);
    serializer->Serialize(nullptr, m_bus);
    serializer->Serialize(nullptr, m_is50Hz);
}

StringID PlaySound_evtTemplate::getSoundName() const {
    const char* base = m_soundPath.getBasename();
    // Only the last dot counts: "door.open.wav" gives "door.open", and a name without a dot is
    // used whole.
    const char* dot = std::strrchr(base, '.');
    return StringID(base, dot ? u32(dot - base) : u32(std::strlen(base)));
}

void PlayText_evtTemplate::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    SequenceEventWithActor_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_unusedPath);
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        // The component's own record: its fields are placed data, read and
        // written with the template's data flags.
        m_text.SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void PlayTextBanner_evtTemplate::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    SequenceEvent_Template::SerializeImpl(serializer, flags);
    for (u32& id : m_lineIds)
        serializer->Serialize(nullptr, id);
    for (f32& value : m_unused)
        serializer->Serialize(nullptr, value);
    serializer->Serialize(nullptr, m_choiceMode);
    serializer->Serialize(nullptr, m_soundOption);
}

// --- PlaySpawn ---

PlaySpawn_evt::~PlaySpawn_evt() {
    if (m_owner)
        if (Actor* actor = getBindedActor())
            m_owner->deleteSpawnActor(actor);
}

void PlaySpawn_evt::spawnActor() {
    if (!m_owner)
        return;
    const PlaySpawn_evtTemplate* tpl = getSpawnTemplate();
    // The actor is linked only after a successful spawn; otherwise the event stays without one,
    // and the other methods test for that.
    if (m_owner->spawnActor(tpl->m_objectPath, tpl->m_actorName, tpl->m_templatePath,
                            Vec3d(tpl->m_spawnOffset.x, tpl->m_spawnOffset.y, 0.f), tpl->m_flipped))
        linkBindedActor(0);
}

void PlaySpawn_evt::onBecomeActive() {
    SequenceEventWithActor::onBecomeActive();
    // Cleared before the early return, so an activation that finds no actor leaves
    // forceCurrentFrame free to try again.
    m_shown = 0;
    Actor* actor = getBindedActor();
    if (!actor || !m_owner)
        return;
    // The sequence takes control before the activation event and before the actor is enabled.
    // m_shown is set last and records that there is a control to give back.
    m_owner->controlActor(actor->getRef(), 0);
    if (getSpawnTemplate()->m_option) {
        EventSequenceActorActivate activate;
        activate.m_active = 1;
        actor->onEvent(&activate);
    }
    actor->enable();
    m_shown = 1;
}

void PlaySpawn_evt::forceCurrentFrame(int) {
    // Shown as soon as the actor is there.
    if (!m_shown && getBindedActor())
        onBecomeActive();
}

// m_shown is saved and cleared first because the exits below differ, yet each must leave the event
// ready for its next span.
void PlaySpawn_evt::onBecomeInactive() {
    m_active = 0;
    const i32 wasShown = m_shown;
    m_shown = 0;
    Actor* actor = getBindedActor();
    if (!actor || !m_owner)
        return;
    if (getSpawnTemplate()->m_keep) {
        // Left shown, but no longer held by the sequence (only an event
        // that took it gives it back).
        if (wasShown)
            m_owner->releaseActor(actor->getRef(), 0);
        return;
    }
    // The die event takes the place of the disable and unload below.
    if (actor->GetComponent<KeepAliveComponent>()) {
        EventDie die;
        die.m_disableOnly = 0;
        actor->onEvent(&die);
        return;
    }
    if (wasShown)
        m_owner->releaseActor(actor->getRef(), 0);
    actor->disable();
    actor->unloadResources();
}

// --- PlaySound ---

PlaySound_evt::~PlaySound_evt() { forceStop(); }

void PlaySound_evt::onBecomeActive() {
    m_active = 1;
    // With no actor or no SoundComponent the handle stays NoHandle, which turns the later
    // forceStop into a no-op.
    m_handle = NoHandle;
    Actor* actor = getBindedActor();
    SoundComponent* sounds = actor ? actor->GetComponent<SoundComponent>() : nullptr;
    if (!sounds)
        return;
    const u32 handle = sounds->playSound(getSoundTemplate()->getSoundName());
    // The component's own failure value is mapped to NoHandle, so forceStop has a single value to
    // test.
    m_handle = handle == SoundComponent::InvalidSoundHandle ? NoHandle : handle;
}

void PlaySound_evt::onBecomeInactive() {
    m_active = 0;
    forceStop();
}

// Can be called repeatedly: a jump, the end of the span and the destructor may all reach it, and
// the cleared handle makes later calls return at once. The handle is dropped even when the actor
// has gone.
void PlaySound_evt::forceStop() {
    if (m_handle == NoHandle)
        return;
    Actor* actor = getBindedActor();
    if (SoundComponent* sounds = actor ? actor->GetComponent<SoundComponent>() : nullptr)
        sounds->stopSound(m_handle, 0);
    m_handle = NoHandle;
}

// --- PlayText ---

void PlayText_evt::onBecomeActive() {
    SequenceEventWithActor::onBecomeActive();
    Actor* actor = getBindedActor();
    SimpleTextComponent* text = actor ? actor->GetComponent<SimpleTextComponent>() : nullptr;
    if (!text)
        return;
    // A full serialised copy of the event's settings.
    const auto* tpl = static_cast<const PlayText_evtTemplate*>(m_template);
    ArchiveMemory archive;
    {
        // The inner scope destroys the writer before the archive is rewound for reading.
        CSerializerObjectBinary writer(&archive);
        // SerializeImpl serves both directions and so is not const; the cast allows writing out
        // the shared template. The write and read flags must stay a matching pair, or the reader
        // would expect other fields than were written.
        const_cast<SimpleTextComponent&>(tpl->m_text).SerializeImpl(&writer, ESerializeFlag_DataWrite);
    }
    archive.rewindForReading();
    CSerializerObjectBinary reader(&archive);
    text->SerializeImpl(&reader, ESerializeFlag_DataRead);
    // The copy is the actor's: it takes the actor's text box again and shows
    // the new text at its next update.
    text->onBecomeActive();
}

// --- PlayTextBanner ---

u32 PlayTextBanner_evt::s_lastChosenId = 0;
// One mask serves all banners, so a line shown by one event counts as used for another with the
// same id, and a restart of the cycle clears it for all of them.
u32 PlayTextBanner_evt::s_usedLines = 0;

namespace {

// An id's place in the used set; ids whose rest by 64 is 32 or more have
// none and stay candidates in every cycle.
u32 bannerLineBit(u32 id) {
    // Id 70 has rest 6 and gets bit 64, the same as id 6, so using either marks both. Id 40 has
    // rest 40 and gets 0.
    const u32 rest = id % 64u;
    return rest < 32u ? 1u << rest : 0u;
}

// count must not be zero; the callers test it first.
u32 drawBannerIndex(u32 count) { return Seeder::getSharedSeeder().GetU32() % count; }

} // namespace

LocalisationId PlayTextBanner_evt::getLineId() {
    const PlayTextBanner_evtTemplate* tpl = getBannerTemplate();
    const u32* ids = tpl->m_lineIds;
    u32 n = 0;
    // n is also the bound for direct draws from ids, which therefore expect the filled ids to
    // stand before the zeros.
    for (u32 id : tpl->m_lineIds)
        if (id != 0)
            ++n;
    u32 candidates[PlayTextBanner_evtTemplate::LineCount];
    u32 count = 0;
    switch (tpl->m_choiceMode) {
    case PlayTextBanner_evtTemplate::Choice_First:
        // Returned without a test: a first id of 0 is passed on, and onBecomeActive checks the
        // result with isValid.
        return LocalisationId(ids[0]);
    case PlayTextBanner_evtTemplate::Choice_RandomNoRepeat: {
        // No line: nothing to draw from (the draw would divide by zero).
        if (n == 0)
            return LocalisationId();
        u32 chosen = 0;
        if (s_lastChosenId != 0) {
            for (u32 i = 0; i < n; ++i)
                if (ids[i] != s_lastChosenId)
                    candidates[count++] = ids[i];
        }
        // Without a last line, or when every line is the last one, any of
        // the n lines.
        chosen = count ? candidates[drawBannerIndex(count)] : ids[drawBannerIndex(n)];
        s_lastChosenId = chosen;
        return LocalisationId(chosen);
    }
    case PlayTextBanner_evtTemplate::Choice_Random:
        if (n == 0)
            return LocalisationId();
        return LocalisationId(ids[drawBannerIndex(n)]);
    case PlayTextBanner_evtTemplate::Choice_EachOncePerCycle:
        // Two rounds at most: the second one after the cycle starts over.
        for (u32 round = 0; round < 2; ++round) {
            // With ids 3 and 5 and both bits set (8 + 32 = 40), the first round finds no candidate
            // and clears the mask. The second round has both again, and drawing 3 leaves the mask
            // at 8.
            count = 0;
            for (u32 id : tpl->m_lineIds)
                if (id != 0 && !(s_usedLines & bannerLineBit(id)))
                    candidates[count++] = id;
            if (count) {
                const u32 chosen = candidates[drawBannerIndex(count)];
                s_usedLines |= bannerLineBit(chosen);
                return LocalisationId(chosen);
            }
            s_usedLines = 0;
        }
        // No line at all: the cycle would start over without end.
        return LocalisationId();
    default:
        return LocalisationId();
    }
}

void PlayTextBanner_evt::onBecomeActive() {
    m_active = 1;
    // Called once per activation and the result kept, because a call can change the shared choice
    // records and a second one could give another line.
    m_shownLine = getLineId();
    if (!m_shownLine.isValid())
        return;
    if (GameManager* game = GameManager::instance())
        game->showTutorialText(m_shownLine, 0);
}

void PlayTextBanner_evt::onBecomeInactive() {
    m_active = 0;
    // Cleared so that getShownLine reports no line once the span is over.
    m_shownLine = LocalisationId();
    if (GameManager* game = GameManager::instance())
        game->hideTutorialText();
}

} // namespace ZOK
