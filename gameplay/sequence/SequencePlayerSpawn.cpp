// The actors a sequence makes for itself and the resources it prepares:
// generic actors equipped with exactly the animations, sounds and voice
// lines the score names for them, and the players' stand-ins dressed in the
// players' costumes.
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "core/archive/ArchiveMemory.h"
#include "core/container/SafeArray.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/ActorsManager.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/clock/FrameClock.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/resources/AliasManager.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/scene/Scene.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundDescriptor.h"
#include "engine/ui/LocalisationManager.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/sequence/SequenceEvents.h"
#include "gameplay/sequence/SequencePlayerComponent.h"
#include "gameplay/ui/UITextBox.h"

namespace ZOK {

namespace {

// The four generic templates, by what the actor's name needs.
constexpr const char* TextSpawnAlias = "tpl_ActorInSequenceText_Spawn";
constexpr const char* AnimSpawnAlias = "tpl_ActorInSequenceAnim_Spawn";
constexpr const char* SoundSpawnAlias = "tpl_ActorInSequenceSound_Spawn";
constexpr const char* AnimSoundSpawnAlias = "tpl_ActorInSequence_Spawn";

// Scans the score until one event of type T names this actor. spawnActor asks it once per kind of
// event to choose a generic template.
template <class T>
bool hasEventFor(const SequencePlayerComponent_Template* tpl, const StringID& name) {
    for (const SequenceEvent_Template* event : tpl->m_events)
        if (const T* typed = DynamicCast<T>(event))
            if (typed->m_actorName == name)
                return true;
    return false;
}

// The first event for this name with a non-empty change list wins, and later ones are not looked
// at. An event with an empty list is passed over, so null means there is nothing to apply. The
// pointer belongs to the template's event list.
const RedirectPatchBank_evtTemplate* bankChangesFor(const SequencePlayerComponent_Template* tpl, const StringID& name) {
    for (const SequenceEvent_Template* event : tpl->m_events)
        if (const auto* typed = DynamicCast<RedirectPatchBank_evtTemplate>(event))
            if (typed->m_actorName == name && !typed->m_bankChanges.empty())
                return typed;
    return nullptr;
}

// Shrinks the span [begin, end) from both sides. A text of blanks only ends with begin equal to
// end and gives an empty string, which spawnActor takes as having no template path of its own.
String8 trimmed(const String8& text) {
    const char* s = text.cStr();
    u32 begin = 0, end = text.getLen();
    // The u8 cast matters: isspace is undefined for negative values, which bytes above 127 become
    // where char is signed.
    while (begin < end && std::isspace(u8(s[begin])))
        ++begin;
    while (end > begin && std::isspace(u8(s[end - 1])))
        --end;
    String8 out;
    out.setText(s + begin, end - begin);
    return out;
}

// Gives an empty path both when there is no alias manager and when the alias has no path, so
// callers test isEmpty before they spawn.
Path aliasPath(const char* alias) {
    const AliasManager* aliases = AliasManager::instance();
    if (!aliases)
        return Path();
    const String& path = aliases->getPath(String(alias));
    return path.isEmpty() ? Path() : Path(path);
}

// The display runs at 50 Hz.
bool runsAt50Hz() {
    const GFXAdapter* gfx = GFXAdapter::instance();
    // Half a hertz of tolerance accepts rates such as 49.95. Any other display rate does not
    // settle the answer: the application loop's rate is tried next, and 50 there is enough.
    if (gfx && std::fabs(gfx->getRefreshRate() - 50.f) < 0.5f)
        return true;
    return std::fabs(FrameClock::main().getAppLoopFps() - 50.f) < 0.5f;
}

// a/b.wav -> a/b_50fps.wav
Path fiftyHertzVariant(const Path& path) {
    const String8 text = path.getString8();
    const char* s = text.cStr();
    const char* slash = std::strrchr(s, '/');
    const char* back = std::strrchr(s, '\\');
    const char* name = slash > back ? slash : back;
    // The dot is searched only after the last separator, so a dot in a folder name does not count:
    // "a.b/c" has no extension and comes back unchanged.
    const char* dot = std::strrchr(name ? name : s, '.');
    if (!dot)
        return path;
    std::string out(s, u32(dot - s));
    out += "_50fps.";
    // Skips the dot, since the suffix added before already ends with one: "a/b" + "_50fps." +
    // "wav".
    out += dot + 1;
    return Path(out.c_str());
}

} // namespace

void SequencePlayerComponent::allActorsSpawn() {
    for (SequenceEvent* event : m_events)
        if (auto* spawn = DynamicCast<PlaySpawn_evt>(event))
            spawn->spawnActor();
    // Refreshed once after the loop, so that it runs with all the spawns already tried.
    refreshActorControlled(1);
}

// Returns 1 when the name already has an actor or a new one was made, 0 when nothing could be
// spawned. The template is chosen in order: the event's own path, the text template if a PlayText
// event names the actor, then one by its animations and sounds. A name with both PlayAnim and
// PlaySound events but no PlayText gets AnimSoundSpawnAlias.
int SequencePlayerComponent::spawnActor(const ObjectPath& path, const StringID& name, const String8& templatePath,
                                        const Vec3d& offset, int flipped) {
    Scene* scene = m_actor ? m_actor->getScene() : nullptr;
    if (!m_actor || !scene || !m_template)
        return 0;
    // Makes repeated calls harmless: a linked name that still resolves to an actor is kept as it
    // is. A link whose object is gone falls through, and the new actor replaces it below.
    if (name.isValid()) {
        auto found = m_forcedActors.find(name);
        if (found != m_forcedActors.end() && DynamicCast<Actor>(found->second.getObject()))
            return 1;
    }
    ActorsManager* actors = ActorsManager::instance();
    if (!actors)
        return 0;
    const Vec3d pos = m_actor->getPos() + offset;
    const String8 own = trimmed(templatePath);
    Actor* actor = nullptr;
    // An actor with its own template is spawned as that template describes it; only the generic
    // ones are equipped from the score.
    if (!own.isEmpty()) {
        actor = actors->spawnActor(pos, scene, Path(own.cStr()), 1, nullptr);
    } else if (hasEventFor<PlayText_evtTemplate>(m_template, name)) {
        const Path tpl = aliasPath(TextSpawnAlias);
        actor = tpl.isEmpty() ? nullptr : actors->spawnActor(pos, scene, tpl, 1, nullptr);
        if (actor)
            addTextSounds(actor, name);
    } else {
        const bool anim = hasEventFor<PlayAnim_evtTemplate>(m_template, name);
        const bool sound = hasEventFor<PlaySound_evtTemplate>(m_template, name);
        // Without an animation or sound event there is nothing to equip a generic actor with, so
        // none is made.
        if (!anim && !sound)
            return 0;
        const Path tpl = aliasPath(anim && sound ? AnimSoundSpawnAlias : anim ? AnimSpawnAlias : SoundSpawnAlias);
        const RedirectPatchBank_evtTemplate* banks = anim ? bankChangesFor(m_template, name) : nullptr;
        if (!tpl.isEmpty()) {
            if (banks) {
                // This spawn passes 0 where the others pass 1, and onLoaded is called by hand
                // below. The order matters: the changed template copy must be on the actor before
                // it loads. addAnims is not needed here, as the copy already lists the score's
                // animations.
                actor = actors->spawnActor(pos, scene, tpl, 0, nullptr);
                if (actor) {
                    applyBankChangeOnActor(name, actor, &banks->m_bankChanges);
                    actor->onLoaded(Pickable::HotReload_None);
                }
            } else {
                actor = actors->spawnActor(pos, scene, tpl, 1, nullptr);
                if (actor && anim)
                    addAnims(actor, name);
            }
        }
        // Shared by both branches above, so the sounds are added after a bank-changed actor has
        // been loaded.
        if (actor && sound)
            addSounds(actor, name);
    }
    if (!actor)
        return 0;
    // Recorded twice: this list is what lets deleteSpawnActor accept the actor, while the link by
    // name lets later look-ups and spawns find it. An actor with an invalid name gets only the
    // first record.
    m_spawnedActors.push_back(actor->getRef());
    if (name.isValid())
        m_forcedActors[name] = actor->getRef();
    std::string text;
    path.toString(text);
    actor->setUserFriendly(String8(text.c_str()));
    actor->setSerializable(0);
    actor->setAllowedCell(0);
    actor->setFlipped(flipped);
    // A new actor is handed over disabled. The early return for an already linked actor does not
    // touch that actor's state.
    actor->disable();
    return 1;
}

// Acts only on actors found in m_spawnedActors; null or an actor the sequence did not spawn is
// left alone.
void SequencePlayerComponent::deleteSpawnActor(Actor* actor) {
    if (!actor)
        return;
    u32 i = 0;
    while (i < m_spawnedActors.size() && m_spawnedActors[i] != actor->getRef())
        ++i;
    if (i == m_spawnedActors.size())
        return;
    // Both entries the spawn may have made go: the event's name and the
    // actor's path (its user-friendly name is the path's text).
    for (auto it = m_forcedActors.begin(); it != m_forcedActors.end();)
        it = it->second == actor->getRef() ? m_forcedActors.erase(it) : std::next(it);
    removeForcedActor(StringID(actor->getUserFriendly()));
    // The last entry fills the gap, so removal moves one element but the list does not keep spawn
    // order.
    m_spawnedActors[i] = m_spawnedActors.back();
    m_spawnedActors.pop_back();
    // Kept last because the steps above still read the actor's reference and name.
    if (Scene* scene = actor->getScene())
        scene->unregisterActor(actor, 1);
}

// Appends to both lists. known works as a filter as well as a result: names already in it are
// skipped, so addAnims fills it first with what the actor has, while applyBankChangeOnActor starts
// it empty to collect them all.
void SequencePlayerComponent::fillAnimInfoMarkers(const StringID& name, Vector<AnimInfoMarkers>& out,
                                                  Vector<StringID>& known) const {
    if (!m_template)
        return;
    for (const SequenceEvent_Template* event : m_template->m_events) {
        const auto* anim = DynamicCast<PlayAnim_evtTemplate>(event);
        if (!anim || anim->m_actorName != name)
            continue;
        const String8 animName = anim->getAnimName();
        const StringID id(animName);
        bool seen = false;
        for (const StringID& k : known)
            seen = seen || k == id;
        // When several events share an animation name, the first in the score gives the path and
        // markers.
        if (seen)
            continue;
        AnimInfoMarkers markers;
        markers.m_path = anim->m_anim;
        markers.m_name = animName;
        markers.m_startMarker = anim->m_startMarker;
        markers.m_stopMarker = anim->m_stopMarker;
        out.push_back(markers);
        known.push_back(id);
    }
}

int SequencePlayerComponent::addAnims(Actor* actor, const StringID& name) {
    AnimLightComponent* anim = actor ? actor->GetComponent<AnimLightComponent>() : nullptr;
    if (!anim)
        return 0;
    // Starts with the animations the actor already holds, so that the score adds only new names.
    Vector<StringID> known;
    const SubAnimSet& set = anim->getSubAnimSet();
    for (u32 i = 0; i < set.getSubAnimCount(); ++i)
        if (const SubAnim* sub = set.getSubAnimAt(i32(i)))
            if (sub->getTemplate())
                known.push_back(sub->getTemplate()->m_name);
    Vector<AnimInfoMarkers> markers;
    fillAnimInfoMarkers(name, markers, known);
    for (const AnimInfoMarkers& m : markers)
        anim->addAnimByPath(m.m_path, m.m_name, m.m_startMarker, m.m_stopMarker);
    // Also 1 when there was nothing to add; 0 means that the actor is null or has no animation
    // component.
    return 1;
}

// Builds one descriptor per PlaySound event of this name, without merging equal ones, and hands
// the whole list to the component at the end.
int SequencePlayerComponent::addSounds(Actor* actor, const StringID& name) {
    SoundComponent* sounds = actor ? actor->GetComponent<SoundComponent>() : nullptr;
    if (!sounds || !m_template)
        return 0;
    const bool at50Hz = runsAt50Hz();
    SafeArray<SoundDescriptor_Template*> list;
    for (const SequenceEvent_Template* event : m_template->m_events) {
        const auto* sound = DynamicCast<PlaySound_evtTemplate>(event);
        if (!sound || sound->m_actorName != name)
            continue;
        SoundDescriptor_Template* descriptor = new (MemoryId::mId_Gameplay) SoundDescriptor_Template();
        if (!descriptor)
            continue;
        // Both conditions are needed: a 50 Hz display and an event flagged for it. Otherwise the
        // event's own path is used.
        const Path file = at50Hz && sound->m_is50Hz ? fiftyHertzVariant(sound->m_soundPath) : sound->m_soundPath;
        descriptor->addFile(file);
        // Named after the event's path, not the 50 Hz file, so that the
        // event finds its sound by its own name.
        descriptor->m_name = sound->getSoundName();
        // Turns decibels into a linear factor, 10^(dB/20): 0 gives 1, -6 gives about 0.5 and 20
        // gives 10.
        descriptor->m_volume = Volume(std::pow(10.f, 0.05f * sound->m_volume));
        descriptor->m_bus = StringID(sound->m_bus);
        descriptor->m_is50Hz = sound->m_is50Hz;
        descriptor->setFullParams(sound->m_params);
        // Called once the file, name, volume, bus and parameters are all set.
        descriptor->onTemplateLoaded();
        descriptor->addToResourceGroup(actor->getResourceGroup());
        list.push_back(descriptor);
    }
    sounds->setSoundList(list);
    return 1;
}

// The passed actor only has to own a UITextBox; the voice files are added as resources to the
// sequence's own actor. Lines without audio are skipped, and without a localisation manager the
// result is still 1 with nothing added.
int SequencePlayerComponent::addTextSounds(Actor* actor, const StringID& name) {
    if (!actor || !actor->GetComponent<UITextBox>() || !m_template || !m_actor)
        return 0;
    const LocalisationManager* texts = LocalisationManager::instance();
    for (const SequenceEvent_Template* event : m_template->m_events) {
        const auto* text = DynamicCast<PlayText_evtTemplate>(event);
        if (!text || text->m_actorName != name || !texts)
            continue;
        const Path audio = texts->getAudioPath(text->getLineId());
        if (!audio.isEmpty())
            m_actor->addResource(Resource::ResourceType_Sound, audio);
    }
    return 1;
}

// Walks the runtime events instead of the template's list, and returns 1 on every path, even when
// nothing was added.
int SequencePlayerComponent::addTextBannerSounds() {
    const LocalisationManager* texts = LocalisationManager::instance();
    if (!texts || !m_actor)
        return 1;
    for (const SequenceEvent* event : m_events) {
        const auto* banner = DynamicCast<PlayTextBanner_evtTemplate>(event->getTemplate());
        if (!banner)
            continue;
        for (u32 id : banner->m_lineIds) {
            // 0 is no line.
            if (id == 0 || id == LocalisationId::InvalidValue)
                continue;
            const Path audio = texts->getAudioPath(LocalisationId(id));
            if (audio.isEmpty())
                continue;
            const ResourceID resource = m_actor->addResource(Resource::ResourceType_Sound, audio);
            // The option is set on the loaded object itself, so it is skipped when the resource
            // gives no Sound.
            if (Sound* sound = DynamicCast<Sound>(resource.getResource()))
                sound->setSequenceOption(banner->m_soundOption);
        }
    }
    return 1;
}

// --- costumes ---

const BankChangeList* SequencePlayerComponent::getPlayerBankChange(const StringID& name) const {
    // Null covers every case without a costume: the name is no player's, the player has no actor,
    // was not in play, or has no animation component. A returned list belongs to the player's
    // actor template and may be empty.
    u32 index = 0;
    if (!actorIsSequencePlayer(name, index))
        return nullptr;
    const GameManager* game = GameManager::instance();
    const Player* player = game ? game->getPlayer(index) : nullptr;
    const Actor* actor = player ? player->getCurrentActorObject() : nullptr;
    if (!actor)
        return nullptr;
    const CinematicManager* cinematics = CinematicManager::instance();
    bool inPlay = player->isActive() != 0;
    // Once the cinematic manager has saved the players, their saved state replaces the current
    // one, since a sequence may have taken them out of play. An index past the saved list counts
    // as not in play: with two saved players, index 2 gives false.
    if (cinematics && !cinematics->getSavedPlayers().empty())
        inPlay = index < cinematics->getSavedPlayers().size() && cinematics->getSavedPlayers()[index].m_wasActive;
    if (!inPlay || !actor->getTemplate())
        return nullptr;
    for (const TemplateActorComponent* component : actor->getTemplate()->getComponents())
        if (const auto* anim = DynamicCast<AnimLightComponent_Template>(component))
            return &anim->m_subAnimSet.m_bankChanges;
    return nullptr;
}

// Dresses the actors bound to events that carry a player's name, using that player's current bank
// changes.
void SequencePlayerComponent::processPlayerBankChange() {
    for (SequenceEvent* event : m_events) {
        auto* bound = DynamicCast<SequenceEventWithActor>(event);
        if (!bound)
            continue;
        const BankChangeList* list = getPlayerBankChange(bound->getActorTemplate()->m_actorName);
        Actor* actor = list ? bound->getBindedActor() : nullptr;
        if (!actor)
            continue;
        applyBankChangeOnActor(bound->getActorTemplate()->m_actorName, actor, list);
        // The actor already exists here, so a hot reload follows the template change, where
        // spawnActor calls onLoaded instead.
        ActorHotReload data;
        actor->fillHotReloadDataAndHotReload(data, 1, 0);
    }
}

// Works on a private copy of the template, made by writing it to memory and reading it back, so
// other actors that share the original keep their look. Returns 0 with the actor's template
// unchanged when the copy cannot be made or read.
int SequencePlayerComponent::applyBankChangeOnActor(const StringID& name, Actor* actor, const BankChangeList* list) {
    if (!actor || !list || !actor->getTemplate())
        return 0;
    m_usedTemplates.addUsedTemplate(StringID(actor->getTemplatePathRef().getStringID()));
    // A full serialised copy of the actor's template.
    ArchiveMemory archive;
    {
        // The inner scope ends the writer's life before the archive is rewound for reading.
        CSerializerObjectBinary writer(&archive);
        const_cast<Actor_Template*>(actor->getTemplate())->Serialize(&writer, ESerializeFlag_DataWrite);
    }
    Actor_Template* copy = Actor_Template::CreateNewObjectStatic();
    if (!copy)
        return 0;
    archive.rewindForReading();
    {
        CSerializerObjectBinary reader(&archive);
        copy->Serialize(&reader, ESerializeFlag_DataRead);
        // A partly read copy must not reach the actor, so it is deleted here, before anything else
        // refers to it.
        if (reader.hasFailed()) {
            delete copy;
            return 0;
        }
    }
    AnimLightComponent_Template* anim = nullptr;
    for (TemplateActorComponent* component : copy->getComponents())
        if (!anim)
            anim = DynamicCast<AnimLightComponent_Template>(component);
    if (anim) {
        anim->m_subAnimSet.m_bankChanges = *list;
        // Adds a patch bank for each change, except those keyed 0xFFFFFFFF or equal to this
        // player's m_bankState.
        for (const BankChange_Template& change : anim->m_subAnimSet.m_bankChanges)
            if (change.m_key != 0xFFFFFFFFu && change.m_key != m_bankState)
                anim->m_extraPatchBanks.push_back(change.getPatchBankPath().getString8());
        Vector<AnimInfoMarkers> markers;
        Vector<StringID> known;
        fillAnimInfoMarkers(name, markers, known);
        // The copied animations are dropped, so the set ends up with exactly those the score names
        // for this actor.
        anim->m_subAnimSet.m_subAnims.clear();
        for (const AnimInfoMarkers& m : markers) {
            SubAnim_Template sub;
            sub.m_trackPath = Path(m.m_path.cStr());
            sub.m_name = StringID(m.m_name);
            sub.m_loop = 1;
            // Markers are in frames and the sub-animation takes seconds: 90 becomes 1.5. An unset
            // marker of -1 becomes about -0.017 and so stays negative.
            sub.m_start = f32(m.m_startMarker) / FramesPerSecond;
            sub.m_stop = f32(m.m_stopMarker) / FramesPerSecond;
            anim->m_subAnimSet.m_subAnims.push_back(sub);
        }
        // The set was changed after it was read, so the flag is cleared before postSerialize runs
        // on the new contents.
        anim->m_subAnimSet.m_resolved = 0;
        anim->m_subAnimSet.postSerialize(anim->m_animPath.getString());
    }
    // Reached even when the template has no animation component; the actor then gets an unchanged
    // copy and the result is still 1.
    actor->setInstanceTemplate(copy, 1);
    return 1;
}

} // namespace ZOK
