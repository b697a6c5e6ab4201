/*
 * Carries an animation event through its span. onBecomeActive links the actor, takes control of it
 * through the player and raises the component's force count; forceCurrentFrame turns the sequence
 * frame into an animation frame, queues the sub-animation and applies flip and colour;
 * onBecomeInactive gives back the control and the count. Queued entries wait for
 * commitSubAnimsToPlay. The public queries look up the loaded component and hand it to private
 * twins, which forceCurrentFrame calls directly with the component it already holds.
 */
#include "gameplay/sequence/PlayAnimEvent.h"

#include <cmath>
#include <cstring>

#include "core/math/Color.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "gameplay/sequence/SequencePlayerComponent.h"

namespace ZOK {

namespace {

// The file name of a path text: after its last separator.
const char* fileNameOf(const char* text) {
    const char* name = text;
    for (const char* c = text; *c; ++c)
        if (*c == '/' || *c == '\\')
            name = c + 1;
    return name;
}

} // namespace

// --- the template ---

void PlayAnim_evtTemplate::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // Reading and writing share this one sequence of calls, so its order is the record's layout:
    // moving a line changes what stored data means.
    SequenceEventWithActor_Template::SerializeImpl(serializer, flags);
    serializer->SerializeEnum(nullptr, m_mode);
    serializer->Serialize(nullptr, m_anim);
    serializer->Serialize(nullptr, m_freeRunning);
    serializer->Serialize(nullptr, m_loop);
    serializer->Serialize(nullptr, m_playRate);
    serializer->Serialize(nullptr, m_startMarker);
    serializer->Serialize(nullptr, m_stopMarker);
    m_flips.Serialize(serializer, flags);
    m_weight.Serialize(serializer, flags);
    m_usePatches.Serialize(serializer, flags);
    m_color.Serialize(serializer, flags);
    m_alpha.Serialize(serializer, flags);
}

String8 PlayAnim_evtTemplate::getAnimName() const {
    const char* name = fileNameOf(m_anim.cStr());
    // Searched from the file name on, so a dot in a folder name is not taken for the extension:
    // "a.b/run" gives "run".
    const char* dot = std::strrchr(name, '.');
    String8 base;
    base.setText(name, dot ? u32(dot - name) : u32(std::strlen(name)));
    // One marker above 0 is enough, and both are then printed as they are: "x/run.anm" with 10 and
    // 40 gives "run_10_40", with 10 and -1 "run_10_-1".
    if (m_startMarker > 0 || m_stopMarker > 0) {
        String8 marked;
        marked.setTextFormat("%s_%i_%i", base.cStr(), m_startMarker, m_stopMarker);
        return marked;
    }
    return base;
}

bool PlayAnim_evtTemplate::isAnmPath() const {
    const char* name = fileNameOf(m_anim.cStr());
    const char* dot = std::strrchr(name, '.');
    if (!dot)
        return false;
    const char* ext = dot + 1;
    // The tests stop at the first mismatch, the terminator included, so a shorter extension is not
    // read past its end; the last test turns down longer ones such as "anmx".
    return (ext[0] == 'a' || ext[0] == 'A') && (ext[1] == 'n' || ext[1] == 'N') && (ext[2] == 'm' || ext[2] == 'M') &&
           ext[3] == 0;
}

// --- the runtime event ---

PlayAnim_evt::~PlayAnim_evt() {
    // Gives back the actor and the force count while the event's members still exist; inside a
    // destructor the call reaches this class's onBecomeInactive.
    if (m_active)
        onBecomeInactive();
}

AnimLightComponent* PlayAnim_evt::loadedAnimComponent() const {
    Actor* actor = getBindedActor();
    AnimLightComponent* anim = actor ? actor->GetComponent<AnimLightComponent>() : nullptr;
    return anim && anim->isLoaded() ? anim : nullptr;
}

i32 PlayAnim_evt::getAnimationIndex() const { return animationIndexOn(loadedAnimComponent()); }

i32 PlayAnim_evt::animationIndexOn(const AnimLightComponent* anim) const {
    const PlayAnim_evtTemplate* tpl = getAnimTemplate();
    if (!anim || tpl->m_anim.isEmpty())
        return -1;
    const SubAnimSet& set = anim->getSubAnimSet();
    if (tpl->m_mode == PlayAnim_evtTemplate::Mode_Path && tpl->isAnmPath()) {
        // The whole path is tried as an id first, then the bare name with its markers. Other texts
        // are looked up unchanged below.
        const i32 index = set.getSubAnimIndex(StringID(tpl->m_anim));
        return index >= 0 ? index : set.getSubAnimIndex(StringID(tpl->getAnimName()));
    }
    if (tpl->m_mode == PlayAnim_evtTemplate::Mode_Path || tpl->m_mode == PlayAnim_evtTemplate::Mode_SubAnim)
        return set.getSubAnimIndex(StringID(tpl->m_anim));
    return -1;
}

i32 PlayAnim_evt::getAnimationDuration(i32 index) const { return durationOn(loadedAnimComponent(), index); }

i32 PlayAnim_evt::durationOn(const AnimLightComponent* anim, i32 index) const {
    if (index < 0 || !anim)
        return -1;
    const SubAnim* sub = anim->getSubAnimSet().getSubAnimAt(index);
    const SubAnim_Template* t = sub ? sub->getTemplate() : nullptr;
    if (!t)
        return -1;
    // Rounds to the nearest count at 60 frames per unit: a span of 1.25 gives floor(75.5) = 75.
    return i32(std::floor((t->m_stop - t->m_start) * 60.f + 0.5f));
}

i32 PlayAnim_evt::animationFrame(i32 localFrame, f32 playRate, i32 length, i32 loop) {
    // The half rounds positive values to the nearest frame: local frame 3 at rate 0.5 gives 1.5 +
    // 0.5 = 2.
    const f32 scaled = f32(localFrame) * playRate + 0.5f;
    // Held to the range of an i32 before the cast (a huge rate is bad data).
    i32 frame = scaled >= 2147483520.f ? 2147483520 : scaled <= -2147483520.f ? -2147483520 : i32(scaled);
    if (!(scaled == scaled))
        frame = 0;
    if (length < 0)
        return frame;
    if (length == 0)
        return 0;
    // A looped frame stays below the length, while the clamp below lets the length itself through:
    // with length 50, frame 50 becomes 0 here and stays 50 there.
    if (loop)
        return i32(u32(frame) % u32(length));
    return frame < 0 ? 0 : frame > length ? length : frame;
}

i32 PlayAnim_evt::getFlip(i32 localFrame, const Actor* actor) const {
    return getAnimTemplate()->m_flips.getValue(localFrame, actor ? actor->isFlipped() : 0);
}

i32 PlayAnim_evt::getUsePatches(i32 localFrame, const AnimLightComponent*) const {
    return getAnimTemplate()->m_usePatches.getValue(localFrame, 1);
}

i32 PlayAnim_evt::setAnimation(i32 localFrame) { return setAnimationOn(loadedAnimComponent(), localFrame); }

i32 PlayAnim_evt::setAnimationOn(AnimLightComponent* anim, i32 localFrame) {
    const PlayAnim_evtTemplate* tpl = getAnimTemplate();
    if (!anim)
        return -1;
    // Full weight holds when the curve has no points or gives no value at this frame.
    f32 weight = 1.f;
    if (tpl->m_weight.GetNumPoints() > 0) {
        Vec3d w;
        if (tpl->m_weight.GetInterpolatedAtTime(f32(localFrame), w))
            weight = w.x;
    }
    const i32 patches = getUsePatches(localFrame, anim);
    if (tpl->m_mode == PlayAnim_evtTemplate::Mode_Path && tpl->isAnmPath())
        return anim->addSubAnimToPlay(StringID(tpl->getAnimName()), weight, patches);
    if ((tpl->m_mode == PlayAnim_evtTemplate::Mode_Path || tpl->m_mode == PlayAnim_evtTemplate::Mode_SubAnim) &&
        !tpl->m_anim.isEmpty())
        return anim->addSubAnimToPlay(StringID(tpl->m_anim), weight, patches);
    return -1;
}

void PlayAnim_evt::forceCurrentFrame(int frame) {
    // A frame can be forced on an event that has not entered its span; activation comes first
    // because it links the actor fetched next.
    if (!m_active)
        onBecomeActive();
    Actor* actor = getBindedActor();
    if (!actor || !actor->isEnabled())
        return;
    const PlayAnim_evtTemplate* tpl = getAnimTemplate();
    const i32 localFrame = frame - tpl->m_startFrame;
    // The component is looked up once for the frame.
    AnimLightComponent* anim = actor->GetComponent<AnimLightComponent>();
    // Both pointers are kept: queuing an animation needs a loaded component, while the tint at the
    // end is applied to an unloaded one too.
    AnimLightComponent* loaded = anim && anim->isLoaded() ? anim : nullptr;
    // The length is asked for again each frame until it is known, then kept; while it is negative,
    // animationFrame neither wraps nor clamps.
    if (m_animLength < 0)
        m_animLength = durationOn(loaded, animationIndexOn(loaded));
    const i32 animFrame = animationFrame(localFrame, tpl->m_playRate, m_animLength, tpl->m_loop);

    if (loaded) {
        const i32 entry = setAnimationOn(loaded, localFrame);
        if (entry != -1) {
            setForceAnim(1);
            if (tpl->m_freeRunning) {
                anim->setPlayRate(tpl->m_playRate);
                anim->setAnimLoop(1);
            } else {
                // At rate 0 the animation does not advance by itself, so the shown frame is the
                // one set below.
                anim->setPlayRate(0.f);
                anim->setAnimLoop(0);
            }
            // The entry is the index the queuing call just returned, so the frame can only be set
            // after it; the division turns frames into seconds.
            anim->setFrameForSubAnim(u32(entry), f32(animFrame) / SequencePlayerComponent::FramesPerSecond);
            if (m_owner)
                m_owner->addActorPlayAnimControlled(ActorRef(actor));
        }
    }
    const i32 flip = getFlip(localFrame, actor);
    if (flip != actor->isFlipped())
        actor->setFlipped(flip);
    if (anim) {
        Color color = anim->getColorFactor();
        // The component's present alpha is the fallback. An alpha curve replaces it, a colour
        // curve replaces only red, green and blue, and the two combine when both have points.
        f32 alpha = color.getAlpha();
        Vec3d value;
        if (tpl->m_alpha.GetNumPoints() > 0 && tpl->m_alpha.GetInterpolatedAtTime(f32(localFrame), value))
            alpha = value.x;
        if (tpl->m_color.GetNumPoints() > 0 && tpl->m_color.GetInterpolatedAtTime(f32(localFrame), value))
            color = Color(value.x, value.y, value.z, alpha);
        else
            color.setAlpha(alpha);
        anim->setColorFactor(color);
    }
}

void PlayAnim_evt::onBecomeActive() {
    // The base call marks the event active and links the actor, so it must precede the lookup
    // below.
    SequenceEventWithActor::onBecomeActive();
    Actor* actor = getBindedActor();
    if (!actor)
        return;
    const i32 send = getAnimTemplate()->getSendActivation() && getAnimationIndex() != -1 ? 1 : 0;
    if (m_owner)
        m_owner->controlActor(actor->getRef(), send);
    setForceAnim(send);
}

void PlayAnim_evt::onBecomeInactive() {
    // Cleared before the actor is checked, so the event leaves its span even when its actor no
    // longer resolves.
    m_active = 0;
    Actor* actor = getBindedActor();
    if (!actor)
        return;
    if (m_owner)
        m_owner->releaseActor(actor->getRef(),
                              getAnimTemplate()->getSendActivation() && getAnimationIndex() != -1 ? 1 : 0);
    setForceAnim(0);
}

void PlayAnim_evt::setForceAnim(i32 on) {
    on = on ? 1 : 0;
    // m_forceAnim holds this event's own share, 0 or 1, so repeated calls count once. Two events
    // on one component bring the count to 2, and one leaving takes it to 1.
    if (on == m_forceAnim)
        return;
    AnimLightComponent* anim = loadedAnimComponent();
    // m_forceAnim is left unchanged here, so a later call can still apply the switch once a
    // component is loaded.
    if (!anim)
        return;
    anim->m_forceAnim += on ? 1 : -1;
    anim->m_forceAnimAdvance = 0;
    m_forceAnim = on;
    // Undoes the rate forceCurrentFrame set, which is 0 unless the event runs freely.
    if (!on)
        anim->setPlayRate(1.f);
}

int PlayAnim_evt::linkBindedActor(int force) {
    // An actor that still resolves keeps its link (and the count on it):
    // the frame pass asks every frame.
    if (!force && getBindedActor())
        return 1;
    const i32 forced = m_forceAnim;
    // Lowered while the reference still names the old actor; after the base call setForceAnim
    // would reach the new one.
    setForceAnim(0);
    const int linked = SequenceEventWithActor::linkBindedActor(force);
    setForceAnim(forced);
    return linked;
}

void PlayAnim_evt::resetSubAnimsToPlay() {
    if (!m_owner || getAnimTemplate()->m_mode == PlayAnim_evtTemplate::Mode_None)
        return;
    if (AnimLightComponent* anim = loadedAnimComponent())
        anim->resetSubAnimsToPlay();
}

void PlayAnim_evt::commitSubAnimsToPlay(const ActorRef& ref, u32 bankState) {
    Actor* actor = ref.getActor();
    AnimLightComponent* anim = actor ? actor->GetComponent<AnimLightComponent>() : nullptr;
    if (!anim || !anim->isLoaded())
        return;
    // Set ahead of the commit, so that the commit runs with this bank state in place.
    anim->setBankState(bankState);
    anim->commitSubAnimsToPlay();
}

} // namespace ZOK
