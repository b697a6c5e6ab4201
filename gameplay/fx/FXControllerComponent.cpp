/*
 * Plays named bundles of sounds and effects, called controls, for an actor and tracks each play in
 * a slot whose index is the handle callers get. Requests come from animation markers, triggers and
 * direct calls, and pass through takeSlotFor, which reserves the slot, and startControl, which
 * fills it with playback handles. A stop request leaves the slot taken; Update frees it once
 * nothing in it plays. The stop list and the play-once list tie plays to animations, and Update
 * works them off when an animation ends. The template's onTemplateLoaded must have built the name
 * map before names can be found.
 */
#include "gameplay/fx/FXControllerComponent.h"

#include "engine/actors/Actor.h"
#include "engine/actors/Actor_Template.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/feedback/FeedbackFXManager.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/world/World.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

static_assert(FXControllerComponent_Template::GetClassCRCStatic() == 0x0E355C68u,
              "class CRC of FXControllerComponent_Template");

// --- services --------------------------------------------------------------------

u32 FXControllerServices::playSound(SoundComponent* sound, const StringID& name, u32 bone,
                                    const SoundDescriptor_Template* tpl, const StringID& category) {
    // The controller makes its sound and effect calls through services() and not on the components
    // directly, so a new kind of playback call belongs in this class too.
    return sound->playSound(name, bone, tpl, category);
}
void FXControllerServices::stopSound(SoundComponent* sound, u32 handle, int onlyFlagged) {
    sound->stopSound(handle, onlyFlagged);
}
bool FXControllerServices::isSoundPlaying(const SoundComponent* sound, u32 handle) { return sound->isPlaying(handle); }
void FXControllerServices::setSoundPos(SoundComponent* sound, u32 handle, const Vec3d& pos) {
    sound->setSoundPos(handle, pos);
}
void FXControllerServices::attachSoundToBone(SoundComponent* sound, u32 handle, u32 bone) {
    sound->attachToBone(handle, bone);
}
u32 FXControllerServices::playFx(FxBankComponent* bank, const StringID& name, u32 bone, int boneOrient, int onBase,
                                 int actorSpeed, int actorOrient, f32 timeScale, const FxDescriptor_Template* tpl) {
    return bank->playFx(name, bone, boneOrient, onBase, actorSpeed, actorOrient, timeScale, tpl);
}
void FXControllerServices::stopFx(FxBankComponent* bank, u32 handle) { bank->stopFx(handle); }
bool FXControllerServices::isFxPlaying(const FxBankComponent* bank, u32 handle) { return bank->isPlaying(handle); }
void FXControllerServices::setFxPos(FxBankComponent* bank, u32 handle, const Vec3d& pos) {
    bank->setFXPos(handle, pos);
}
void FXControllerServices::setFxAngle(FxBankComponent* bank, u32 handle, f32 angle) { bank->setFXAngle(handle, angle); }
void FXControllerServices::attachFxToBone(FxBankComponent* bank, u32 handle, u32 bone) {
    bank->attachToBone(handle, bone);
}
StringID FXControllerServices::getFxInstanceName(const FxBankComponent* bank, u32 handle) {
    return bank->getInstanceName(handle);
}
ZOK_ParticleGenerator* FXControllerServices::getFxGenerator(const FxBankComponent* bank, u32 handle) {
    return bank->getParticleGenerator(handle);
}

FXControllerServices& FXControllerServices::defaults() {
    // Built at the first call and shared by whoever asks for the defaults.
    static FXControllerServices s_defaults;
    return s_defaults;
}

// --- slots -----------------------------------------------------------------------

void FXControllerComponent::FXInstance::clear() {
    // A null control is what marks a slot as free for acquireSlot, getInstance and Update.
    m_control = nullptr;
    m_soundHandle = InvalidHandle;
    m_soundHandles.clear();
    m_fxHandle = InvalidHandle;
    m_fxHandles.clear();
}

FXControllerComponent::FXControllerComponent() {
    // Room made in advance, not a limit; MaxSlots bounds the slots.
    m_fxInstances.reserve(3);
    m_endedAnims.reserve(8);
}

FXControllerComponent::~FXControllerComponent() {
    m_playedOnceFx.clear();
    m_stopList.clear();
    m_fxInstances.clear();
    m_endedAnims.clear();
}

const FXControllerComponent_Template* FXControllerComponent::tpl() const {
    return DynamicCast<FXControllerComponent_Template>(m_template);
}

u32 FXControllerComponent::acquireSlot() {
    // The lowest free slot is reused before the list grows, so a handle's number can return for a
    // later play. The slot is not yet marked as taken: the caller must set m_control before
    // another slot is asked for.
    for (u32 i = 0; i < u32(m_fxInstances.size()); ++i)
        if (!m_fxInstances[i].m_control)
            return i;
    if (m_fxInstances.size() >= MaxSlots)
        return InvalidHandle;
    // Growing may move the instances, so a reference to one must not be held across this call;
    // indices stay good.
    m_fxInstances.emplace_back();
    return u32(m_fxInstances.size() - 1);
}

void FXControllerComponent::freeSlot(u32 slot) { m_fxInstances[slot].clear(); }

const FXControllerComponent::FXInstance* FXControllerComponent::getInstance(u32 handle) const {
    // Rejects InvalidHandle, indices past the list and free slots alike, which lets the handle
    // operations ignore a handle whose play is over.
    if (handle >= m_fxInstances.size() || !m_fxInstances[handle].m_control)
        return nullptr;
    return &m_fxInstances[handle];
}

u32 FXControllerComponent::getBoneIndex(const FXControl* control) const {
    const FXControllerComponent_Template* t = tpl();
    // Controls from the shared feedback manager are not in the template's list and get 0xFFFFFFFF,
    // as do the template's own before m_boneIndices has been sized.
    const i32 i = t ? t->indexOf(control) : -1;
    if (i < 0 || u32(i) >= m_boneIndices.size())
        return 0xFFFFFFFFu;
    return m_boneIndices[u32(i)];
}

void FXControllerComponent::removeStopEntries(const StringID& name, u32 handle) {
    for (u32 i = 0; i < u32(m_stopList.size());) {
        // Both must match: the same name can be playing in several slots, each with its own entry.
        if (m_stopList[i].m_name == name && m_stopList[i].m_handle == handle)
            m_stopList.erase(m_stopList.begin() + i);
        else
            ++i;
    }
}

void FXControllerComponent::forgetPlayedOnce(const StringID& name) {
    for (u32 i = 0; i < u32(m_playedOnceFx.size()); ++i) {
        // One removal is enough, because applyAnimFlags adds a name only after checking that it is
        // not there.
        if (m_playedOnceFx[i] == name) {
            m_playedOnceFx.erase(m_playedOnceFx.begin() + i);
            return;
        }
    }
}

// --- starts ----------------------------------------------------------------------

bool FXControllerComponent::applyAnimFlags(u32 slot, const FXControl* control, const StringID& animName,
                                           bool& stopListed) {
    stopListed = false;
    // Both flags depend on an animation: a play requested without an animation name ignores them
    // and is accepted.
    const bool withAnim = animName.isValid();
    const bool playOnce = withAnim && control->m_singlePlay != 0;
    const bool stopOnEnd = withAnim && control->m_stopListed != 0;
    // A play bound to an animation is refused when the animation component has no current
    // sub-animation. Without such a component the check is skipped.
    if (m_animLightComponent && (playOnce || stopOnEnd)) {
        const bool playing = m_animLightComponent->getSubAnimsToPlayCount() != 0 &&
                             m_animLightComponent->getSubAnimToPlay(0).m_cursor.getSubAnim() != nullptr;
        if (!playing) {
            // A refusal gives the slot back here, so the caller must not free it again.
            freeSlot(slot);
            return false;
        }
    }
    if (playOnce) {
        // The name blocks further plays even after its sounds and effects have finished. It leaves
        // the list when a stop entry of that name is worked off, or when the resources are
        // unloaded.
        for (const StringID& n : m_playedOnceFx) {
            if (n == control->m_name) {
                freeSlot(slot);
                return false;
            }
        }
        m_playedOnceFx.push_back(control->m_name);
    }
    if (stopOnEnd) {
        // The slot index ties the entry to this one play, so the end of the animation stops it and
        // not another play of the same control.
        m_stopList.push_back({control->m_name, animName, slot});
        stopListed = true;
    }
    return true;
}

bool FXControllerComponent::startControl(FXInstance& inst, const FXControl* control, u32 soundBone, u32 fxBone,
                                         const FeedbackFXManager* feedback, const StringID& category) {
    FXControllerServices& s = services();
    // Becomes true as soon as one sound or effect yields a valid handle; a partly failed control
    // still counts as started.
    bool started = false;
    if ((control->m_flags & FXControl::Flag_HasSound) && m_soundComponent) {
        // Descriptors are looked up in the manager for feedback controls. For the template's own
        // controls feedback is null, and so is the descriptor passed on.
        auto play = [&](const StringID& sound) {
            const u32 h = s.playSound(m_soundComponent, sound, soundBone,
                                      feedback ? feedback->getSDTemplate(sound) : nullptr, category);
            started = started || h != SoundComponent::InvalidSoundHandle;
            return h;
        };
        if (control->m_sound.isValid())
            inst.m_soundHandle = play(control->m_sound);
        // Adds a handle for each valid name, in the control's order, including the invalid value
        // where a play failed.
        for (const StringID& sound : control->m_sounds)
            if (sound.isValid())
                inst.m_soundHandles.push_back(play(sound));
    }
    // The effects follow the same pattern as the sounds: a control can have both, and a missing
    // component skips just its own half.
    if ((control->m_flags & FXControl::Flag_HasFx) && m_fxBankComponent) {
        auto play = [&](const StringID& fx) {
            const u32 h = s.playFx(m_fxBankComponent, fx, fxBone, control->m_fxPlayOption1, control->m_fxPlayOption2,
                                   control->m_fxPlayOption3, control->m_fxPlayOption4, 1.f,
                                   feedback ? feedback->getFXTemplate(fx) : nullptr);
            started = started || h != FxBankComponent::InvalidIndex;
            return h;
        };
        if (control->m_fx.isValid())
            inst.m_fxHandle = play(control->m_fx);
        for (const StringID& fx : control->m_fxs)
            if (fx.isValid())
                inst.m_fxHandles.push_back(play(fx));
    }
    return started;
}

u32 FXControllerComponent::takeSlotFor(const FXControl* control, const StringID& animName, bool& stopListed) {
    stopListed = false;
    const u32 slot = acquireSlot();
    if (slot == InvalidHandle)
        return InvalidHandle;
    // Marks the slot as taken before the flags are checked. If they refuse the play,
    // applyAnimFlags has already cleared it again, so the caller sees the same InvalidHandle as
    // when no slot was left.
    m_fxInstances[slot].m_control = control;
    return applyAnimFlags(slot, control, animName, stopListed) ? slot : InvalidHandle;
}

u32 FXControllerComponent::playFXInternal(const StringID& name, const StringID& animName) {
    const FXControllerComponent_Template* t = tpl();
    if (!name.isValid() || !t)
        return InvalidHandle;
    const FXControl* control = t->find(name);
    if (!control)
        return InvalidHandle;
    bool stopListed = false;
    const u32 slot = takeSlotFor(control, animName, stopListed);
    if (slot == InvalidHandle)
        return InvalidHandle;

    // Sounds and effects share the bone resolved in onResourceReady, unlike feedback plays, which
    // take them from two different fields.
    const u32 bone = getBoneIndex(control);
    const bool started = startControl(m_fxInstances[slot], control, bone, bone, nullptr, StringID());
    // A control that started nothing gives its slot back at once. Its stop entry, if it has one,
    // is the last in the list, since takeSlotFor has just added it.
    if (!started) {
        // A play-once name stays recorded: the marker does not retry.
        if (stopListed)
            m_stopList.pop_back();
        freeSlot(slot);
        return InvalidHandle;
    }
    return slot;
}

u32 FXControllerComponent::playFeedbackInternal(const StringID& a1, const StringID& a2, const StringID& a3,
                                                const StringID& action, const StringID& t1, const StringID& t2,
                                                const StringID& t3, const StringID& animName,
                                                const StringID& category) {
    const FeedbackFXManager* manager = FeedbackFXManager::instance();
    // The first three keys describe the acting side, the last three the side acted on, with the
    // action between them.
    const FXControl* control = manager ? manager->getFeedback(a1, a2, a3, action, t1, t2, t3) : nullptr;
    if (!control)
        return InvalidHandle;
    bool stopListed = false;
    const u32 slot = takeSlotFor(control, animName, stopListed);
    if (slot == InvalidHandle)
        return InvalidHandle;

    // getBoneIndex cannot serve here, because it knows only the template's own controls. The
    // effect's bone is looked up by its mapped name and stays 0 when there is no name or no
    // animation component; sounds use the index stored in the control.
    u32 fxBone = 0;
    if (m_animLightComponent && control->m_boneName.isValid())
        fxBone = u32(m_animLightComponent->getBoneIndex(m_animLightComponent->getMappedBoneName(control->m_boneName)));
    startControl(m_fxInstances[slot], control, control->m_boneIndex, fxBone, manager, category);
    // Returned even when nothing started: the next Update frees it.
    return slot;
}

u32 FXControllerComponent::playFX(const StringID& name) { return playFXInternal(name, StringID()); }

u32 FXControllerComponent::playMaterialFX(const StringID& name, const GameMaterial_Template* material) {
    return playMaterialFX(name, StringID(), material);
}

u32 FXControllerComponent::playMaterialFX(const StringID& name, const StringID& animName,
                                          const GameMaterial_Template* material) {
    // Without a material from the caller, the one set on this component applies, if it has one.
    if (!material)
        material = getMaterial();
    // Three sources are tried in turn. If the kit maps "step" to "step_wood", the feedback search
    // still asks for "step"; when that gives no handle "step_wood" is played from the template,
    // and plain "step" is used only where the kit has no mapping.
    StringID mapped;
    if (material) {
        if (const FxKit* kit = material->getFxKit())
            mapped = kit->getFx(name);
        const Actor_Template* actorTpl = m_actor ? m_actor->getTemplate() : nullptr;
        const FeedbackFXManager* manager = FeedbackFXManager::instance();
        if (actorTpl && manager) {
            const u32 handle = playFeedbackInternal(actorTpl->getFeedbackTag1(), actorTpl->getFeedbackTag0(),
                                                    manager->getDefaultActor(), name, material->m_fxOwner,
                                                    material->m_fxOwnerFallback, manager->getDefaultMaterial(),
                                                    animName, manager->getCustomCategory(actorTpl->getFeedbackTag1()));
            // A feedback that was found but started nothing still returns a handle, so it ends the
            // search. No match, or a refusal in takeSlotFor, leads on to the names below.
            if (handle != InvalidHandle)
                return handle;
        }
    }
    return playFXInternal(mapped.isValid() ? mapped : name, animName);
}

u32 FXControllerComponent::playFeedback(const ObjectRef& owner, const StringID& action, const ObjectRef& target,
                                        const StringID& animName) {
    if (!owner.isValid() || !target.isValid() || !action.isValid())
        return InvalidHandle;
    const Actor* ownerActor = AIUtils::getActor(owner);
    const Actor* targetActor = AIUtils::getActor(target);
    const FeedbackFXManager* manager = FeedbackFXManager::instance();
    // Both references must lead to live actors; an actor without a template still takes part, with
    // empty tags.
    if (!ownerActor || !targetActor || !manager)
        return InvalidHandle;
    const Actor_Template* o = ownerActor->getTemplate();
    const Actor_Template* t = targetActor->getTemplate();
    const StringID none;
    // The default actor is the last key on both sides, where playMaterialFX gives the default
    // material for the second. The sound category is left empty.
    return playFeedbackInternal(o ? o->getFeedbackTag1() : none, o ? o->getFeedbackTag0() : none,
                                manager->getDefaultActor(), action, t ? t->getFeedbackTag1() : none,
                                t ? t->getFeedbackTag0() : none, manager->getDefaultActor(), animName, StringID());
}

// --- handle operations -----------------------------------------------------------

namespace {

// Calls f with each sound handle of an instance (its first, then the
// others), or with each effect handle.
template <class Instance, class F>
void forEachSoundHandle(const Instance& inst, F&& f) {
    // The single handle is checked because a control may have no first sound. The handles in the
    // list are passed on unchecked.
    if (inst.m_soundHandle != SoundComponent::InvalidSoundHandle)
        f(inst.m_soundHandle);
    for (u32 h : inst.m_soundHandles)
        f(h);
}

template <class Instance, class F>
void forEachFxHandle(const Instance& inst, F&& f) {
    if (inst.m_fxHandle != FxBankComponent::InvalidIndex)
        f(inst.m_fxHandle);
    for (u32 h : inst.m_fxHandles)
        f(h);
}

} // namespace

void FXControllerComponent::stopFX(u32 handle, int onlyFlaggedSounds) {
    if (!getInstance(handle))
        return;
    FXInstance& inst = m_fxInstances[handle];
    FXControllerServices& s = services();
    // Asks for the stop but keeps the slot and its handles, so a sound that takes time to end
    // stays tracked until Update sees it finished. The flag restricts which sounds are stopped;
    // effects are stopped whatever its value.
    if (m_soundComponent)
        forEachSoundHandle(inst, [&](u32 h) { s.stopSound(m_soundComponent, h, onlyFlaggedSounds); });
    if (m_fxBankComponent)
        forEachFxHandle(inst, [&](u32 h) { s.stopFx(m_fxBankComponent, h); });
}

void FXControllerComponent::stopFX(const StringID& name) {
    for (u32 i = 0; i < u32(m_fxInstances.size()); ++i) {
        const FXControl* control = m_fxInstances[i].m_control;
        // Goes on after a match, since one name may hold several slots.
        if (!control || control->m_name != name)
            continue;
        // The stop entry goes now that the play is being stopped by hand. A play-once name stays
        // recorded, so this does not let the control play again.
        removeStopEntries(control->m_name, i);
        stopFX(i, 0);
    }
}

void FXControllerComponent::stopAllFX() {
    for (u32 i = 0; i < u32(m_fxInstances.size()); ++i)
        if (m_fxInstances[i].m_control)
            stopFX(i, 0);
    // The slots were already told to stop above; what this loop adds is releasing the play-once
    // names. Only the handle version of stopFX fits here, because the version by name erases from
    // the list being walked.
    for (const Fx& entry : m_stopList) {
        stopFX(entry.m_handle, 0);
        forgetPlayedOnce(entry.m_name);
    }
    m_stopList.clear();
}

void FXControllerComponent::setFXPos(u32 handle, const Vec3d& pos) {
    if (!getInstance(handle))
        return;
    FXInstance& inst = m_fxInstances[handle];
    FXControllerServices& s = services();
    // Sounds and effects of the play all move to the same position; offsets between them are not
    // kept.
    if (m_soundComponent)
        forEachSoundHandle(inst, [&](u32 h) { s.setSoundPos(m_soundComponent, h, pos); });
    if (m_fxBankComponent)
        forEachFxHandle(inst, [&](u32 h) { s.setFxPos(m_fxBankComponent, h, pos); });
}

void FXControllerComponent::setFXAngle(u32 handle, f32 angle) {
    // The angle goes to the effects alone, so without an effect bank there is nothing to do.
    if (!getInstance(handle) || !m_fxBankComponent)
        return;
    FXInstance& inst = m_fxInstances[handle];
    FXControllerServices& s = services();
    forEachFxHandle(inst, [&](u32 h) { s.setFxAngle(m_fxBankComponent, h, angle); });
}

void FXControllerComponent::attachToBone(u32 handle, u32 boneIndex) {
    if (!getInstance(handle))
        return;
    FXInstance& inst = m_fxInstances[handle];
    FXControllerServices& s = services();
    // Replaces the bone chosen at the start, for the sounds and the effects of this play together.
    if (m_soundComponent)
        forEachSoundHandle(inst, [&](u32 h) { s.attachSoundToBone(m_soundComponent, h, boneIndex); });
    if (m_fxBankComponent)
        forEachFxHandle(inst, [&](u32 h) { s.attachFxToBone(m_fxBankComponent, h, boneIndex); });
}

ZOK_ParticleGenerator* FXControllerComponent::getParticleGenerator(u32 handle, const StringID& fxName) const {
    const FXInstance* inst = getInstance(handle);
    if (!inst || !m_fxBankComponent)
        return nullptr;
    FXControllerServices& s = services();
    // Gives null for a different name and also for a matching effect without a generator, so the
    // search goes on to the next handle in both cases.
    auto pick = [&](u32 h) -> ZOK_ParticleGenerator* {
        if (s.getFxInstanceName(m_fxBankComponent, h) != fxName)
            return nullptr;
        return s.getFxGenerator(m_fxBankComponent, h);
    };
    if (inst->m_fxHandle != FxBankComponent::InvalidIndex)
        if (ZOK_ParticleGenerator* g = pick(inst->m_fxHandle))
            return g;
    for (u32 h : inst->m_fxHandles)
        if (ZOK_ParticleGenerator* g = pick(h))
            return g;
    return nullptr;
}

bool FXControllerComponent::isPlaying(u32 handle) const {
    // A handle past the slots (a caller that forgot the invalid value)
    // answers false rather than reading outside them.
    const FXInstance* inst = getInstance(handle);
    if (!inst)
        return false;
    FXControllerServices& s = services();
    bool playing = false;
    // Sounds are asked before effects, and the first one found playing ends the search.
    if (m_soundComponent) {
        if (inst->m_soundHandle != SoundComponent::InvalidSoundHandle)
            playing = s.isSoundPlaying(m_soundComponent, inst->m_soundHandle);
        for (u32 i = 0; !playing && i < u32(inst->m_soundHandles.size()); ++i)
            playing = s.isSoundPlaying(m_soundComponent, inst->m_soundHandles[i]);
    }
    if (!playing && m_fxBankComponent) {
        if (inst->m_fxHandle != FxBankComponent::InvalidIndex)
            playing = s.isFxPlaying(m_fxBankComponent, inst->m_fxHandle);
        for (u32 i = 0; !playing && i < u32(inst->m_fxHandles.size()); ++i)
            playing = s.isFxPlaying(m_fxBankComponent, inst->m_fxHandles[i]);
    }
    // The flag is only raised here; Update lowers it before it goes through the slots.
    if (playing)
        m_anyPlaying = 1;
    return playing;
}

const FXControl* FXControllerComponent::getFXControl(const StringID& name) const {
    const FXControllerComponent_Template* t = tpl();
    if (!t)
        return nullptr;
    // Walks the list instead of using the name map, so it also works before onTemplateLoaded has
    // filled the map. On a duplicate name the first control wins, as it does in find.
    for (const FXControl& c : t->m_fxControls)
        if (c.m_name == name)
            return &c;
    return nullptr;
}

const GameMaterial_Template* FXControllerComponent::getMaterial() const {
    return m_material.isValid() ? World::getGameMaterial(m_material) : nullptr;
}

// --- the automatic effects -------------------------------------------------------

void FXControllerComponent::startDefaultFx() {
    const FXControllerComponent_Template* t = tpl();
    if (m_defaultFxHandle == InvalidHandle && t && t->m_defaultFx.isValid() && !m_isDead)
        m_defaultFxHandle = playFX(t->m_defaultFx);
    else
        m_defaultFxHandle = InvalidHandle;
}

void FXControllerComponent::stopDefaultFx() {
    if (m_defaultFxHandle == InvalidHandle)
        return;
    stopFX(m_defaultFxHandle, 0);
    m_defaultFxHandle = InvalidHandle;
}

void FXControllerComponent::startTriggerFx() {
    const FXControllerComponent_Template* t = tpl();
    // A held handle blocks a second start, and a dead actor starts nothing.
    if (m_triggerFxHandle == InvalidHandle && t && t->m_triggerFx.isValid() && !m_isDead)
        m_triggerFxHandle = playFX(t->m_triggerFx);
}

void FXControllerComponent::stopTriggerFx() {
    if (m_triggerFxHandle == InvalidHandle)
        return;
    // The handle has to be given up as well as stopped, or startTriggerFx would take the effect
    // for still held.
    stopFX(m_triggerFxHandle, 0);
    m_triggerFxHandle = InvalidHandle;
}

// --- component -------------------------------------------------------------------

void FXControllerComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    // Just the trigger state goes into a checkpoint. Slots and handles belong to the running
    // playback and are not saved.
    if (flags & (ESerializeFlag_CheckpointRead | ESerializeFlag_CheckpointWrite))
        serializer->Serialize(nullptr, m_triggered);
}

bool FXControllerComponent::keepAlive() const {
    for (u32 i = 0; i < u32(m_fxInstances.size()); ++i)
        if (isPlaying(i))
            return true;
    return false;
}

void FXControllerComponent::Update(f32) {
    // Animations that ended since the last Update. If "jump" ended and the list holds jump in slot
    // 0, run in slot 1 and jump in slot 2, slots 0 and 2 are stopped and the entry for run stays.
    for (const StringID& anim : m_endedAnims) {
        for (u32 i = 0; i < u32(m_stopList.size());) {
            if (m_stopList[i].m_animName != anim) {
                ++i;
                continue;
            }
            const Fx entry = m_stopList[i];
            stopFX(entry.m_handle, 0);
            // Lets the control play once more the next time its animation runs.
            forgetPlayedOnce(entry.m_name);
            m_stopList.erase(m_stopList.begin() + i);
        }
    }
    m_endedAnims.clear();

    // Comes after the stops above, so a play that they ended at once is freed in the same Update.
    m_anyPlaying = 0;
    for (u32 i = 0; i < u32(m_fxInstances.size()); ++i) {
        const FXControl* control = m_fxInstances[i].m_control;
        if (!control || isPlaying(i))
            continue;
        // The entry must go before the slot is freed: left behind, it could stop a later play that
        // was given the same index.
        removeStopEntries(control->m_name, i);
        // Sent while the slot still holds its handles; freeSlot forgets them.
        stopFX(i, 0);
        freeSlot(i);
    }

    const FXControllerComponent_Template* t = tpl();
    // Tried again each Update while the trigger is on and no handle is held, which covers a start
    // that failed and a handle given up at a checkpoint. An effect that ran to its end keeps its
    // handle and is not repeated.
    if (m_triggered && t && t->m_triggerFx.isValid() && m_triggerFxHandle == InvalidHandle && !m_isDead)
        m_triggerFxHandle = playFX(t->m_triggerFx);
}

void FXControllerComponent::onActorLoaded(Pickable::HotReloadType) {
    // Goes first because it stops through the component pointers of the previous load, which are
    // fetched anew below.
    stopDefaultFx();
    const FXControllerComponent_Template* t = tpl();
    // The map holds no unnamed control, so a template without a trigger effect finds nothing here
    // and leaves the flag alone.
    if (t)
        if (const FXControl* trigger = t->find(t->m_triggerFx))
            m_triggerFxStopOnEnd = trigger->m_stopListed;
    if (m_actor) {
        m_actor->registerEvent(AnimFXEvent::GetClassCRCStatic(), this);
        m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventAnimChanged::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventDie::GetClassCRCStatic(), this);
        // These may be null when the actor lacks the component; the code that uses them checks for
        // that.
        m_soundComponent = m_actor->GetComponent<SoundComponent>();
        m_fxBankComponent = m_actor->GetComponent<FxBankComponent>();
        m_animLightComponent = m_actor->GetComponent<AnimLightComponent>();
    }
    // One entry per control of the template, at the same position. The real indices are filled in
    // by onResourceReady.
    m_boneIndices.assign(t ? t->m_fxControls.size() : 0, 0xFFFFFFFFu);
    m_isDead = 0;
}

void FXControllerComponent::onResourceReady() {
    // An actor that is not active yet gets its default effect from onBecomeActive.
    if (m_actor && m_actor->isActive())
        startDefaultFx();
    const FXControllerComponent_Template* t = tpl();
    if (!m_animLightComponent || !t)
        return;
    // Each controller keeps its own indices: actors of one template may
    // stand on different skeletons.
    m_boneIndices.assign(t->m_fxControls.size(), 0xFFFFFFFFu);
    // Controls without a bone name keep 0xFFFFFFFF. A lookup result of -1 becomes the same value
    // through the cast.
    for (u32 i = 0; i < u32(t->m_fxControls.size()); ++i) {
        const FXControl& c = t->m_fxControls[i];
        if (c.m_boneName.isValid())
            m_boneIndices[i] = u32(m_animLightComponent->getBoneIndex(c.m_boneName));
    }
}

void FXControllerComponent::onBecomeActive() {
    startDefaultFx();
    // The trigger state outlives an inactive spell, so the effect of a trigger that is still on
    // comes back.
    if (m_triggered)
        startTriggerFx();
}

void FXControllerComponent::onBecomeInactive() {
    // The default and trigger handles are given up first: stopAllFX stops their slots too but does
    // not reset the two handles, which would then look held at the next activation.
    stopDefaultFx();
    stopTriggerFx();
    stopAllFX();
}

// With the handle given up, the next Update starts the effect afresh if the trigger state is on
// and the actor is not dead.
void FXControllerComponent::onCheckpointLoaded() { stopTriggerFx(); }

void FXControllerComponent::onUnloadResources() {
    // Forgets the animation ties without stopping anything; the slots are left to Update.
    // Play-once names may play again afterwards.
    m_stopList.clear();
    m_playedOnceFx.clear();
}

void FXControllerComponent::onEvent(Event* event) {
    if (AnimFXEvent* fx = DynamicCast<AnimFXEvent>(event)) {
        if (!fx->m_name.isValid())
            return;
        // 1 starts and 0 stops; other values do nothing.
        if (fx->m_action == 1) {
            const u32 handle = playMaterialFX(fx->m_name, fx->m_subAnimName, nullptr);
            // A marker's bone overrides the one from the control; a negative index leaves the
            // control's choice.
            if (handle != InvalidHandle && fx->m_boneIndex >= 0)
                attachToBone(handle, u32(fx->m_boneIndex));
        } else if (fx->m_action == 0) {
            stopFX(fx->m_name);
        }
    } else if (EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        const FXControllerComponent_Template* t = tpl();
        if (trigger->m_activated) {
            m_triggered = 1;
            if (t && t->m_triggerFx.isValid() && !m_isDead) {
                // A held trigger effect is stopped first: replaced, it could
                // no longer be stopped and a looping one would play for ever.
                if (m_triggerFxHandle != InvalidHandle)
                    stopFX(m_triggerFxHandle, 0);
                m_triggerFxHandle = playFX(t->m_triggerFx);
            }
        } else {
            m_triggered = 0;
            // Unless the trigger control is stop-listed, its effect is left to run out. The handle
            // is dropped either way, so the next activation starts a new one.
            if (m_triggerFxHandle != InvalidHandle && m_triggerFxStopOnEnd)
                stopFX(m_triggerFxHandle, 0);
            m_triggerFxHandle = InvalidHandle;
        }
    } else if (EventAnimChanged* changed = DynamicCast<EventAnimChanged>(event)) {
        // Only noted here. The stops wait for Update, so effects started by markers before then
        // are caught as well if they carry the ended animation's name.
        m_endedAnims.push_back(changed->m_animation);
    } else if (EventDie* die = DynamicCast<EventDie>(event)) {
        // A disable-only event leaves the actor counted as alive, yet its effects are stopped
        // below all the same. Being dead blocks the trigger effect until onActorLoaded resets the
        // flag.
        m_isDead = die->m_disableOnly == 0 ? 1 : 0;
        // The 1 limits the stop to flagged sounds, while effects stop regardless. Free slots are
        // passed over inside stopFX.
        for (u32 i = 0; i < u32(m_fxInstances.size()); ++i)
            stopFX(i, 1);
    }
}

// --- template --------------------------------------------------------------------

void FXControllerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The name map is not serialised; onTemplateLoaded builds it from this list.
    serializer->Serialize(nullptr, m_fxControls, flags);
    serializer->Serialize(nullptr, m_triggerFx);
    serializer->Serialize(nullptr, m_defaultFx);
}

ActorComponent* FXControllerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) FXControllerComponent();
}

void FXControllerComponent_Template::onTemplateLoaded() {
    m_fxControlMap.clear();
    // Controls without a name, and later controls of a name already held,
    // are dropped: the first of a name wins.
    u32 kept = 0;
    // Compacts the list in place: a, unnamed, b, a becomes a, b, with the map giving 0 and 1. The
    // write position never passes the read position, so no unread control is overwritten.
    for (u32 i = 0; i < u32(m_fxControls.size()); ++i) {
        FXControl& c = m_fxControls[i];
        if (!c.m_name.isValid() || m_fxControlMap.find(c.m_name) != m_fxControlMap.end())
            continue;
        if (kept != i)
            m_fxControls[kept] = c;
        m_fxControlMap[m_fxControls[kept].m_name] = kept;
        // Runs on the control in its final place, after the copy.
        m_fxControls[kept].init();
        ++kept;
    }
    // From here on the list must keep its size and storage: slots hold pointers into it, and
    // indexOf works by address.
    m_fxControls.resize(kept);
    if (const Actor_Template* actorTpl = getActorTemplate())
        if (FeedbackFXManager* manager = FeedbackFXManager::instance())
            manager->addOwner(actorTpl->getFeedbackTag0(), actorTpl->getFeedbackTag1(),
                              actorTpl->getTemplateResourceGroup());
}

const FXControl* FXControllerComponent_Template::find(const StringID& name) const {
    // The pointer returned leads into m_fxControls and is what a slot keeps as its control.
    auto it = m_fxControlMap.find(name);
    return it == m_fxControlMap.end() ? nullptr : &m_fxControls[it->second];
}

i32 FXControllerComponent_Template::indexOf(const FXControl* control) const {
    // Tells the template's own controls from those of the feedback manager by address. The empty
    // check comes first because front and back need an element.
    if (m_fxControls.empty() || control < &m_fxControls.front() || control > &m_fxControls.back())
        return -1;
    return i32(control - &m_fxControls.front());
}

} // namespace ZOK
