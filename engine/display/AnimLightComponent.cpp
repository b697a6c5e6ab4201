/*
 * Plays sub-animations on an actor and turns them, frame by frame, into a posed mesh scene that
 * can be drawn and asked for bones and polylines. Update predicts visibility, steps the fades,
 * commits a requested animation to the play list, advances the cursors and fills the scene's
 * AnimInfo; updateVisuals then evaluates the pose, at once or in a job. Play list and scene frame
 * infos are parallel arrays, so a change to the list must go through commitSubAnimsToPlay before
 * code that reads entry 0 of both. Tracks are linked in onActorLoaded, and onResourceLoaded makes
 * the scene once the markers are resolved. The draw methods only queue the scene, and the query
 * methods answer from the last evaluated frame.
 */
#include "engine/display/AnimLightComponent.h"

#include <cmath>
#include <cstring>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "core/string/String.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/animation/AnimManager.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimMeshScene.h"
#include "engine/animation/AnimTrack.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "engine/events/EventShow.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/sound/MetronomeManager.h"

namespace ZOK {

namespace {

// The cast is unchecked. It holds because installBoneSource registers this function under this
// class's own CRC, so the lookup must hand it components of this class.
const ActorBindBoneSource* animLightBoneSource(const ActorComponent* component) {
    return static_cast<const AnimLightComponent*>(component);
}

// Times are kept in seconds and tracks are indexed in frames: 0.5 s divided by this is frame 30.
constexpr f32 FrameDuration = 1.f / 60.f;
// As a blend request this value asks for the template's default length, not for a hard cut;
// setCurrentBlendFrames does the replacement. A request of 0 is the hard cut.
constexpr u32 NoBlend = 0xFFFFFFFFu;

// Frames from track data kept where an i32 holds them and their neighbours
// (a value that is not a number is frame 0).
constexpr f32 FrameLimit = 1073741824.f; // 2^30
// Bounding comes before the casts to i32 because converting a float outside the integer's range is
// undefined. Infinities end at the limits, and the self-comparison catches a value that is not a
// number.
f32 boundedFrames(f32 frames) {
    if (!(frames == frames))
        return 0.f;
    return frames < -FrameLimit ? -FrameLimit : (frames > FrameLimit ? FrameLimit : frames);
}

// Halves round up, also below zero: 1.5 frames gives 2, and -1.5 frames gives -1.
i32 nearestFrame(f32 seconds) { return i32(std::floor(0.5f + boundedFrames(seconds / FrameDuration))); }

// Gives the const getBones a list to refer to while there is no scene, so its callers see a size
// of 0 and need no null test.
const AnimBoneDynList& noBones() {
    static const AnimBoneDynList empty;
    return empty;
}

// The corners are swapped at the extremes, so the first box grown into it replaces both. If
// nothing is grown the box stays invalid, which is how callers tell that no track had a box.
AABB emptyBox() { return AABB(Vec2d(MTH_HUGE, MTH_HUGE), Vec2d(-MTH_HUGE, -MTH_HUGE)); }

} // namespace

// --- the job ----------------------------------------------------------------

void JobUpdateVisual::execute(int) {
    if (m_context)
        mainJobUpdateVisuals(m_context);
}

// Shared by both routes of Update: the job calls it through its context, the synchronous route
// calls it directly. Work put into updateVisuals must therefore suit both.
void mainJobUpdateVisuals(AnimLightComponent* component) {
    if (component)
        component->updateVisuals();
}

void BoneMapping::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_source);
    serializer->Serialize(nullptr, m_replacement);
}

// --- construction -----------------------------------------------------------

void AnimLightComponent::installBoneSource() {
    // Runs in each constructor, with the same CRC and function every time. It lets the bind
    // handler reach the bones through ActorBindBoneSource without knowing this class.
    ActorBindHandler::setBoneSourceLookup(AnimLightComponent::GetClassCRCStatic(), &animLightBoneSource);
}

// Some start values carry meaning: a flip state of 1 is the unflipped one, a root index of -1
// means no root bone, and a visual box with both corners at zero counts as not set, which
// onResourceLoaded looks for.
AnimLightComponent::AnimLightComponent()
    : m_drawEnabled(1), m_externalDraw(0), m_autoUpdateTime(1), m_forceAnim(0), m_forceAnimAdvance(0), m_visible(1),
      m_updateBonesWhenHidden(0), m_scaleMultiplier(1.f), m_priority2D(0), m_extraOffset(), m_skeleton(nullptr),
      m_loaded(0), m_frameFlipped(0), m_polylines(), m_points(), m_meshScene(nullptr), m_job(nullptr),
      m_syncOffset(0.f), m_requestedBlendFrames(0), m_blendFrames(0.f), m_currentColor(Color::white()),
      m_colorStart(Color::white()), m_colorEnd(Color::white()), m_anyLooping(0), m_keepRootRotation(0), m_anyFlip(0),
      m_shadowLengthFactor(1.f), m_flipState(1), m_rootIndex(-1), m_vertexFormat(0x4005), m_resourcesReady(0),
      m_lastDt(0.f), m_scissor(0), m_localVisualAABB() {
    installBoneSource();
    m_job = new (MemoryId::mId_Animation) JobUpdateVisual();
    // One job object serves all the frames of this component and is deleted in the destructor,
    // hence the keep flag. If the allocation gave null, Update evaluates synchronously instead.
    if (m_job)
        m_job->setKeep(1);
}

AnimLightComponent::~AnimLightComponent() {
    m_subAnimSet.clear();
    delete m_meshScene;
    delete m_job;
}

// Can be null, so callers test the result and fall back on a default of their own.
const AnimLightComponent_Template* AnimLightComponent::getAnimTemplate() const {
    return DynamicCast<AnimLightComponent_Template>(m_template);
}

AnimInfo* AnimLightComponent::getAnimInfo() const { return m_meshScene ? &m_meshScene->m_animation : nullptr; }

void AnimLightComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent::SerializeImpl(serializer, flags);
    if (u32(flags) & u32(ESerializeFlag_DataOrEdit)) {
        serializer->Serialize(nullptr, m_syncOffset);
        serializer->Serialize(nullptr, m_extraAnimPath);
        // An edit read can change the offset after the sub-animations were given the old one, so
        // the set is told again. A serializer with the layout-signature property leaves the set
        // alone.
        if ((u32(flags) & u32(ESerializeFlag_EditRead)) && !serializer->hasProperty(SerializerProperty_LayoutSignature))
            m_subAnimSet.setGlobalSyncOffset(m_syncOffset);
    }
    if (u32(flags) & u32(ESerializeFlag_Checkpoint)) {
        serializer->Serialize(nullptr, m_requestedAnim);
        serializer->Serialize(nullptr, m_requestedBlendFrames);
        // When reading, this size is overwritten by the stored count; when writing, it is the
        // count that goes out.
        u32 count = m_playList.size();
        if (serializer->isReading()) {
            // Each entry takes at least its count word's worth of bytes.
            if (!serializer->ReadArrayCount(nullptr, count) || count > serializer->getReadRoom(4)) {
                // ReadArrayCount may have recorded a failure already. A count that was read but
                // exceeds the remaining room has none yet, so it is recorded here. Testing before
                // the resize keeps a damaged count from asking for a huge list.
                if (!serializer->hasFailed())
                    serializer->failRead(ReadFailureCause::BadCount, count, 4);
                // An empty list is a state the rest of the class handles: onCheckpointLoaded
                // answers it by requesting the first animation.
                m_playList.clear();
                return;
            }
            m_playList.resize(count);
        } else {
            serializer->WriteArrayCount(nullptr, count);
        }
        for (u32 i = 0; i < m_playList.size() && !serializer->hasFailed(); ++i) {
            m_playList[i].m_cursor.Serialize(serializer, flags);
            serializer->Serialize(nullptr, m_playList[i].m_weight);
            serializer->Serialize(nullptr, m_playList[i].m_showsPatches);
        }
        // A failure part way leaves some entries filled and others at their defaults, so the whole
        // list is dropped.
        if (serializer->hasFailed())
            m_playList.clear();
    }
}

// --- loading ----------------------------------------------------------------

void AnimLightComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    m_extraOffset = Vec2d();
    const AnimLightComponent_Template* tpl = getAnimTemplate();
    if (!tpl || !m_actor)
        return;
    // The set needs its template and offset before the tracks are linked. The offset comes from
    // the serialized m_syncOffset, so it is handed over again at each load.
    m_subAnimSet.setTemplate(&tpl->m_subAnimSet);
    m_subAnimSet.setGlobalSyncOffset(m_syncOffset);
    // EventShow and EventReset: registered by the graphic component.
    m_actor->registerEvent(EventActivate::GetClassCRCStatic(), this);
    m_subAnimSet.linkSubAnimToTrack(m_actor->getResourceGroup(), tpl->m_animPath);
    // Equal start and end colours mean that no colour fade is running; Update tests exactly that.
    m_currentColor = m_colorStart = m_colorEnd = tpl->m_defaultColor;
    if (!m_extraAnimPath.isEmpty()) {
        // The template belongs to this function until setOwnTemplate hands it to the
        // sub-animation, which then goes to the set. If the second allocation fails, the template
        // is deleted in the else branch.
        SubAnim_Template* extra = new (MemoryId::mId_Animation) SubAnim_Template();
        SubAnim* sub = extra ? new (MemoryId::mId_Animation) SubAnim() : nullptr;
        if (sub) {
            extra->m_trackPath = m_extraAnimPath;
            // Named by the file name without its extension.
            const char* base = m_extraAnimPath.getBasename();
            const char* dot = std::strrchr(base, '.');
            // A base name of "walk.fast.anm" gives "walk.fast", since the last dot is the one
            // looked for. Without a dot the whole base name is used.
            extra->m_name = StringID(base, dot ? u32(dot - base) : u32(std::strlen(base)));
            extra->m_loop = 1;
            // One frame before 0 for both ends, the same values addAnimByPath stores when it is
            // given no valid marker range.
            extra->m_start = extra->m_stop = -FrameDuration;
            sub->setOwnTemplate(extra);
            m_subAnimSet.addSubAnimList(sub, tpl->m_animPath.getString());
        } else {
            delete extra;
        }
    }
    // The template can switch this on but not off: a component that already has the flag keeps it.
    m_updateBonesWhenHidden = m_updateBonesWhenHidden || tpl->m_updateBonesWhenHidden;
    // Only records a request. The play list changes when processAnim runs, in onResourceLoaded or
    // in the next Update.
    setFirstAnim();
    m_boneMap.clear();
    for (const BoneMapping& mapping : tpl->m_boneMappings)
        m_boneMap.set(mapping.m_source.getId(), mapping.m_replacement);
    const AABB& setBox = m_subAnimSet.getTrackBox();
    if (setBox.isValid())
        m_actor->growRelativeAABB(scaledBox(setBox, m_actor->getScale() * m_scaleMultiplier));
}

void AnimLightComponent::onResourceLoaded() {
    // Reset first, so that the early returns below do not leave an index into a former skeleton.
    m_rootIndex = -1;
    const AnimLightComponent_Template* tpl = getAnimTemplate();
    if (!tpl || !m_actor || m_subAnimSet.getSubAnimCount() == 0)
        return;
    // This return comes before m_resourcesReady is set and before a scene is made, so a first load
    // whose markers do not resolve leaves Update idle.
    if (!m_subAnimSet.isResolveMarkersOk() && !m_subAnimSet.resolveMarkers(tpl->m_animPath.getString()))
        return; // the next notification retries
    m_vertexFormat = 0x4005;
    m_scissor = 0;
    for (u32 i = 0; i < m_subAnimSet.getSubAnimCount(); ++i) {
        const SubAnim* sub = m_subAnimSet.getSubAnimAt(i32(i));
        const AnimTrack* track = sub && sub->getTemplate() ? sub->getTemplate()->m_trackExt.getTrack() : nullptr;
        if (!track)
            continue;
        // The scene has a single vertex format for all its tracks, so one track with this flag bit
        // decides it for the whole set.
        if (track->m_flags & 1u)
            m_vertexFormat = 7;
        // A track whose second box has its corners in order turns on the screen box for the
        // component; updateScissor then fills that box each frame.
        if (track->m_box2Min.x <= track->m_box2Max.x && track->m_box2Min.y <= track->m_box2Max.y)
            m_scissor = 1;
    }
    // Plays the request left by setFirstAnim. If its name is not in the set the list is still
    // empty afterwards, and the block below plays sub-animation 0 instead.
    if (m_playList.empty())
        processAnim();
    if (m_playList.empty()) {
        SubAnimFrameInfo first;
        first.setSubAnimSet(&m_subAnimSet);
        first.setSubAnimIndex(0);
        addSubAnimToPlay(first, 1.f, 1);
    } else {
        // Entries that were already in the list did not pass through addSubAnimToPlay here, so the
        // merged flags are rebuilt from zero and the cursors are pointed at the set again.
        resetSubAnimFrameInfoFlags();
        for (SubAnimPlayEntry& entry : m_playList) {
            entry.m_cursor.setSubAnimSet(&m_subAnimSet);
            mergeEntryFlags(entry.m_cursor);
        }
    }
    // Without a scene this does nothing; createAnimMeshScene commits once more for the scene it
    // makes.
    commitSubAnimsToPlay();
    // Must be set before the scene is created: the frame forced there copies it into m_loaded, and
    // isLoaded stays false while that is 0.
    m_resourcesReady = 1;
    createAnimMeshScene();
    const AnimSkeleton* skeleton = m_meshScene ? m_meshScene->m_animation.getSkeleton() : nullptr;
    // Kept for getBone, which answers this bone in place of one whose data is not up to date. It
    // is -1 without a skeleton.
    m_rootIndex = skeleton ? skeleton->getBoneIndex(StringID("root")) : -1;
    // Filled only while both corners are zero, so a box that is already set survives a reload. The
    // template's visual animation supplies it if its track is there; otherwise it is a box of side
    // 1 around the origin.
    if (m_localVisualAABB.m_min == Vec2d() && m_localVisualAABB.m_max == Vec2d()) {
        if (tpl->m_visualAnim.isValid()) {
            const SubAnim* sub = m_subAnimSet.getSubAnim(tpl->m_visualAnim);
            const AnimTrack* track = sub ? sub->getTemplate()->m_trackExt.getTrack() : nullptr;
            if (track)
                m_localVisualAABB = AABB(track->m_boxMin, track->m_boxMax);
        }
        if (m_localVisualAABB.m_min == Vec2d() && m_localVisualAABB.m_max == Vec2d())
            m_localVisualAABB = AABB(Vec2d(-0.5f, -0.5f), Vec2d(0.5f, 0.5f));
    }
}

void AnimLightComponent::createAnimMeshScene() {
    ZOK_ASSERT_MSG(AnimManager::instance(), "the record makes the animation manager");
    // Update registers the address of the scene's AnimInfo with the manager, so that entry has to
    // go before the old scene is deleted.
    if (AnimManager* manager = AnimManager::instance())
        manager->unregisterAnimForResourceUnload(m_actor ? m_actor->getRef() : ObjectRef());
    delete m_meshScene;
    m_meshScene = AnimMeshScene::AllocNewMesh(m_vertexFormat, getMyStaticIndexBuffer(), 0);
    if (!m_meshScene)
        return;
    const AnimLightComponent_Template* tpl = getAnimTemplate();
    if (tpl) {
        m_meshScene->m_draw.setGlobalMaterialParams(0, tpl->m_materialType, tpl->m_blendMode);
        // Different depth offsets call for patches split into two groups. Draw reads a split of 0
        // as no patch behind the skeleton and queues the front alone.
        if (tpl->m_backZOffset != tpl->m_frontZOffset)
            m_meshScene->m_animation.m_patchSplit = 0;
    }
    // The new scene's play list, evaluated at once.
    commitSubAnimsToPlay();
    forceSynchronousFrame();
}

void AnimLightComponent::deleteAnimMeshScene() {
    // Whatever came from the scene goes with it. With m_skeleton null and m_loaded 0, isLoaded is
    // false and the bone and polyline queries answer nothing.
    delete m_meshScene;
    m_meshScene = nullptr;
    m_skeleton = nullptr;
    m_givenPose = 0;
    m_loaded = 0;
    m_polylines.clear();
    m_points.clear();
    m_markerEvents.clear();
}

void AnimLightComponent::onUnloadResources() {
    ZOK_ASSERT_MSG(AnimManager::instance(), "the record makes the animation manager");
    // The scene is not deleted on the spot: an evaluation of it may still be pending. The manager
    // gets the actor's reference, not a pointer to this component.
    if (AnimManager* manager = AnimManager::instance())
        manager->addPending(AnimManager::Pending_DeleteMeshScene, m_actor ? m_actor->getRef() : ObjectRef(), nullptr);
}

void AnimLightComponent::onCheckpointLoaded() {
    GraphicComponent::onCheckpointLoaded();
    const AnimLightComponent_Template* tpl = getAnimTemplate();
    if (!tpl || !tpl->m_restoreAnimOnCheckpoint)
        m_playList.clear();
    // Reached with an empty list when the template does not restore animations, when nothing was
    // playing, or when the read failed. All three start over with the first animation.
    if (m_playList.empty()) {
        setFirstAnim();
        return;
    }
    // The restored cursors hold their own state but still need the set they index into.
    for (SubAnimPlayEntry& entry : m_playList)
        entry.m_cursor.setSubAnimSet(&m_subAnimSet);
}

void AnimLightComponent::onEvent(Event* event) {
    GraphicComponent::onEvent(event);
    const AnimLightComponent_Template* tpl = getAnimTemplate();
    if (EventShow* show = DynamicCast<EventShow>(event)) {
        if (show->getChangeColor()) {
            // Starting from the colour now shown avoids a jump when a new colour arrives in the
            // middle of a fade. Update takes the progress from the alpha fade's times.
            m_colorStart = m_currentColor;
            m_colorEnd = show->getColor();
        }
    } else if (DynamicCast<EventReset>(event)) {
        const Color c = tpl ? tpl->m_defaultColor : Color::white();
        m_currentColor = m_colorStart = m_colorEnd = c;
    } else if (EventActivate* activate = DynamicCast<EventActivate>(event)) {
        // Sub-animations on the global sync start on the metronome's bar.
        const MetronomeManager* metronome = MetronomeManager::instance();
        if (!activate->getActivate() || !metronome)
            return;
        for (u32 i = 0; i < m_subAnimSet.getSubAnimCount(); ++i) {
            SubAnim* sub = m_subAnimSet.getSubAnimAt(i32(i));
            const SubAnim_Template* t = sub ? sub->getTemplate() : nullptr;
            if (!t || !t->m_globalSync)
                continue;
            // Types the metronome does not keep (data allows 0 to 3) follow the game's.
            const MetronomeType type = (t->m_metronomeType >= 0 && t->m_metronomeType < MetronomeType_Count)
                                           ? MetronomeType(t->m_metronomeType)
                                           : MetronomeType_Game;
            // The component's own offset is added to the bar position: 0.25 with a position of 0.5
            // gives 0.75. Sub-animations without global sync keep the offset they have.
            sub->setSyncOffset(m_syncOffset + metronome->getBarPercentage(0.f, t->m_syncRatio, 1, type));
        }
    }
}

// --- requests and the play list ---------------------------------------------

void AnimLightComponent::setFirstAnim() {
    const AnimLightComponent_Template* tpl = getAnimTemplate();
    if (tpl && tpl->m_defaultAnim.isValid()) {
        setAnim(tpl->m_defaultAnim, NoBlend);
        return;
    }
    // Without a default animation the first of the set is requested. An empty set leaves no
    // request at all.
    if (const SubAnim* first = m_subAnimSet.getSubAnimAt(0))
        if (first->getTemplate())
            setAnim(first->getTemplate()->m_name, NoBlend);
}

// Nothing is played yet. A second call before the request is committed replaces the first, both
// name and blend length.
void AnimLightComponent::setAnim(const StringID& name, u32 blendFrames) {
    m_requestedAnim = name;
    m_requestedBlendFrames = blendFrames;
}

void AnimLightComponent::processAnim() {
    if (m_requestedAnim.isValid())
        commitPlayAnim();
}

// The order matters. The blend is set up first, while the scene still holds the outgoing pose; the
// events then name the animations that are ending, for which the old list is still needed; only
// then is the list cleared and refilled. A name the set does not know leaves the list empty.
void AnimLightComponent::commitPlayAnim() {
    setCurrentBlendFrames(m_requestedBlendFrames);
    if (m_actor)
        for (const SubAnimPlayEntry& entry : m_playList)
            if (const SubAnim* sub = entry.m_cursor.getSubAnim()) {
                EventAnimChanged changed;
                changed.m_animation = sub->getTemplate()->m_name;
                m_actor->onEvent(&changed);
            }
    resetSubAnimsToPlay();
    addSubAnimToPlay(m_requestedAnim, 1.f, 1);
    // An invalid name means that nothing is pending. Without this, processAnim would restart the
    // animation on the next frame.
    m_requestedAnim = StringID();
}

void AnimLightComponent::resetSubAnimFrameInfoFlags() {
    m_anyLooping = 0;
    m_keepRootRotation = 0;
    m_anyFlip = 0;
    m_shadowLengthFactor = 1.f;
}

void AnimLightComponent::resetSubAnimsToPlay() {
    m_playList.clear();
    resetSubAnimFrameInfoFlags();
}

// The flags are joined by OR, so one looping or flipping entry sets them for the whole list. The
// shadow length is not joined: the last entry merged wins, so 0.5 followed by 0.8 gives 0.8.
void AnimLightComponent::mergeEntryFlags(const SubAnimFrameInfo& info) {
    const SubAnim* sub = info.getSubAnim();
    const SubAnim_Template* t = sub ? sub->getTemplate() : nullptr;
    if (t) {
        m_keepRootRotation |= t->m_keepRootRotation;
        m_anyFlip |= t->m_flip;
        const GraphicComponent_Template* g = getGraphicTemplate();
        if (g && g->m_useShadow)
            m_shadowLengthFactor = t->m_shadowLengthFactor;
    }
    m_anyLooping |= info.getIsLooped();
}

i32 AnimLightComponent::addSubAnimToPlay(const SubAnimFrameInfo& info, f32 weight, i32 showsPatches) {
    mergeEntryFlags(info);
    SubAnimPlayEntry entry;
    entry.m_cursor = info;
    entry.m_weight = weight;
    entry.m_showsPatches = showsPatches;
    m_playList.push_back(entry);
    return i32(m_playList.size()) - 1;
}

// Returns the entry's place in the play list, or -1 with the list unchanged if the set has no such
// sub-animation.
i32 AnimLightComponent::addSubAnimToPlay(const StringID& name, f32 weight, i32 showsPatches) {
    const i32 index = m_subAnimSet.getSubAnimIndex(name);
    if (index < 0 || !m_subAnimSet.getSubAnimAt(index))
        return -1;
    SubAnimFrameInfo info;
    info.setSubAnimSet(&m_subAnimSet);
    info.setSubAnimIndex(index);
    return addSubAnimToPlay(info, weight, showsPatches);
}

// Brings the scene's frame infos in line with the play list, entry by entry. Evaluation, track
// boxes and root motion read the scene's copy, so they see a change to the list only after this.
void AnimLightComponent::commitSubAnimsToPlay() {
    if (!m_meshScene)
        return;
    const AnimLightComponent_Template* tpl = getAnimTemplate();
    const bool fractional = tpl && tpl->m_fractionalFrames;
    Vector<AnimFrameInfo, MemoryId::mId_Animation>& frames = m_meshScene->m_animation.m_frameInfo;
    if (frames.size() != m_playList.size())
        frames.resize(m_playList.size());
    for (u32 i = 0; i < m_playList.size(); ++i) {
        const SubAnimPlayEntry& entry = m_playList[i];
        const SubAnim* sub = entry.m_cursor.getSubAnim();
        AnimFrameInfo& frame = frames[i];
        frame.m_track = sub ? &sub->getTemplate()->m_trackExt : nullptr;
        // A time of 0.26 s is frame 15.6. With fractional frames it is kept as it is; otherwise it
        // is rounded to 16.
        const f32 f = entry.m_cursor.getTime() / FrameDuration;
        frame.m_frame = fractional ? f : std::floor(0.5f + f);
        frame.m_weight = entry.m_weight;
        frame.m_showsPatches = entry.m_showsPatches;
        // Frame infos are reused from commit to commit, and a mask left from an earlier one would
        // apply to the new track.
        frame.m_boneMask.clear();
    }
}

void AnimLightComponent::setCurrentBlendFrames(u32 blendFrames) {
    // Without a scene there is no pose to blend from, so the request's blend length is dropped.
    if (!m_actor || !m_meshScene || !m_actor->isPhysicalReady())
        return;
    if (blendFrames == NoBlend) {
        const AnimLightComponent_Template* tpl = getAnimTemplate();
        blendFrames = tpl ? tpl->m_defaultBlendFrames : 0u;
        // A template value of all ones asks for no blend.
        if (blendFrames == NoBlend)
            blendFrames = 0;
    }
    AnimInfo& a = m_meshScene->m_animation;
    // The previous pose starts at full factor and updateData lowers it. A length of 0 instead ends
    // a blend that is still running, so a hard cut does not inherit it.
    if (blendFrames > 0) {
        m_blendFrames = f32(blendFrames);
        a.setPrev(1.f);
    } else if (m_blendFrames != 0.f) {
        a.clearPrev();
        m_blendFrames = 0.f;
    }
}

bool AnimLightComponent::updateData() {
    if (!m_meshScene)
        return true;
    AnimInfo& a = m_meshScene->m_animation;
    // The factor falls from 1 to 0 over the blend length: with 6 frames, or 0.1 s, a step of 1/60
    // s takes off about a sixth. Update calls this before processAnim, so a blend that starts in
    // this frame is first lowered in the next one.
    if (a.m_prevFactor > 0.f) {
        // A previous pose without a blend length ends at once.
        if (m_blendFrames > 0.f)
            a.m_prevFactor -= m_lastDt / (m_blendFrames / 60.f);
        else
            a.m_prevFactor = 0.f;
        if (a.m_prevFactor <= 0.f) {
            a.clearPrev();
            m_blendFrames = 0.f;
        }
    }
    return true;
}

void AnimLightComponent::updateAnimTime(f32 dt) {
    // Events live from one time step to the next. The cursors below append those they pass, and
    // isSynchronous and updateEvents read them afterwards.
    m_markerEvents.clear();
    // A forced animation stands still unless its advance flag is set. The list is committed in
    // either case, so cursors moved by hand still reach the scene.
    if (!(m_forceAnim && !m_forceAnimAdvance))
        for (SubAnimPlayEntry& entry : m_playList) {
            const SubAnim* sub = entry.m_cursor.getSubAnim();
            if (sub && sub->getTemplate()->m_trackExt.getTrack())
                entry.m_cursor.updateAnimTime(dt, &m_markerEvents);
        }
    commitSubAnimsToPlay();
}

// --- cursors ----------------------------------------------------------------

void AnimLightComponent::setPlayRate(f32 rate) {
    for (SubAnimPlayEntry& entry : m_playList)
        entry.m_cursor.setPlayRate(rate);
}

void AnimLightComponent::setProceduralCursor(f32 cursor) {
    for (SubAnimPlayEntry& entry : m_playList)
        entry.m_cursor.setProceduralCursor(cursor);
}

void AnimLightComponent::setAnimLoop(i32 loop) {
    const int wanted = loop ? 1 : 0;
    for (SubAnimPlayEntry& entry : m_playList) {
        SubAnimFrameInfo& c = entry.m_cursor;
        const SubAnim* sub = c.getSubAnim();
        // A cursor that already loops as wanted is left alone, since the steps below set it up
        // anew.
        if (!sub || !sub->getTemplate() || c.getIsLooped() == wanted)
            continue;
        // A cursor takes its loop flag from its sub-animation's template
        // only: the template lends it the wanted flag for that one call (main
        // thread), and the cursor keeps its own rate, direction, time and
        // procedural flag.
        const SubAnimFrameInfo kept = c;
        // Other cursors can use the same template, so the lent flag must be put back before
        // anything else reads it.
        SubAnim_Template* t = const_cast<SubAnim_Template*>(sub->getTemplate());
        const int own = t->m_loop;
        t->m_loop = wanted;
        // Setting the index it already has makes the cursor take the loop flag again, at the price
        // of its other state, which is why a copy was kept.
        c.setSubAnimIndex(c.getSubAnimIndex());
        t->m_loop = own;
        // The time goes back last, and with no event list, so the jump adds nothing to
        // m_markerEvents.
        c.setPlayRate(kept.getPlayRate());
        c.setReverse(kept.getIsReversed());
        c.setIsProcedural(kept.getIsProcedural());
        c.setProceduralCursor(kept.getProceduralCursor());
        c.setCurTime(kept.getTime(), nullptr);
    }
    m_anyLooping = wanted;
}

// One finished entry is enough, even if others are still playing. An empty list is not finished.
bool AnimLightComponent::isSubAnimFinished() const {
    for (const SubAnimPlayEntry& entry : m_playList)
        if (entry.m_cursor.isSubAnimFinished())
            return true;
    return false;
}

// While a request is pending the list still shows the old animation, and its end must not be taken
// for the end of the new one.
bool AnimLightComponent::isAnimToPlayFinished() const { return !m_requestedAnim.isValid() && isSubAnimFinished(); }

i32 AnimLightComponent::getUseBase() const {
    const AnimLightComponent_Template* tpl = getAnimTemplate();
    return tpl ? tpl->m_useBase : 0;
}

// The time is relative to the side the cursor starts from. With start 1 s, stop 3 s and the cursor
// at 1.5 s, it is 0.5 forwards and 1.5 in reverse. An index without an entry gives 0.
f32 AnimLightComponent::getCurTime(u32 i) const {
    if (i >= m_playList.size())
        return 0.f;
    const SubAnimFrameInfo& c = m_playList[i].m_cursor;
    const SubAnim* sub = c.getSubAnim();
    if (!sub)
        return 0.f;
    return c.getIsReversed() ? sub->getTemplate()->m_stop - c.getTime() : c.getTime() - sub->getTemplate()->m_start;
}

// The inverse of getCurTime: with start 1 s and stop 3 s, a value of 0.5 puts the cursor at 1.5 s
// forwards and at 2.5 s in reverse.
void AnimLightComponent::setCurTime(f32 t, u32 i) {
    if (i >= m_playList.size())
        return;
    SubAnimFrameInfo& c = m_playList[i].m_cursor;
    const SubAnim* sub = c.getSubAnim();
    if (!sub)
        return;
    c.setCurTime(c.getIsReversed() ? sub->getTemplate()->m_stop - t : t + sub->getTemplate()->m_start, nullptr);
}

// Counts from the start whatever the direction, which is the difference from setCurTime.
void AnimLightComponent::setFrameForSubAnim(u32 i, f32 time) {
    if (i >= m_playList.size())
        return;
    SubAnimFrameInfo& c = m_playList[i].m_cursor;
    if (const SubAnim* sub = c.getSubAnim())
        c.setCurTime(time + sub->getTemplate()->m_start, nullptr);
}

void AnimLightComponent::resetCurTime() {
    for (SubAnimPlayEntry& entry : m_playList)
        entry.m_cursor.resetCurTime();
}

void AnimLightComponent::setBankState(u32 state) {
    if (m_meshScene)
        m_meshScene->m_animation.m_bankSelector = state;
}

// True means that the sub-animation was added to the set, not that its track is loaded or that it
// plays; setAnim with the given name does that. The set takes over both objects.
bool AnimLightComponent::addAnimByPath(const String8& path, const String8& name, i32 startMarker, i32 stopMarker) {
    const AnimLightComponent_Template* tpl = getAnimTemplate();
    if (!tpl || path.isEmpty())
        return false;
    SubAnim_Template* extra = new (MemoryId::mId_Animation) SubAnim_Template();
    SubAnim* sub = extra ? new (MemoryId::mId_Animation) SubAnim() : nullptr;
    if (!sub) {
        delete extra;
        return false;
    }
    extra->m_trackPath = Path(path.cStr());
    extra->m_name = StringID(name);
    extra->m_loop = 1;
    // The markers are frame numbers: 30 and 90 become 0.5 s and 1.5 s. A negative start, or a stop
    // that is not after the start, falls through to the frame -1 pair.
    if (startMarker >= 0 && stopMarker > startMarker) {
        extra->m_start = f32(startMarker) * FrameDuration;
        extra->m_stop = f32(stopMarker) * FrameDuration;
    } else {
        extra->m_start = extra->m_stop = -FrameDuration;
    }
    sub->setOwnTemplate(extra);
    m_subAnimSet.addSubAnimList(sub, tpl->m_animPath.getString());
    return true;
}

StringID AnimLightComponent::getCurrentAnimName() const {
    const SubAnim* sub = m_playList.empty() ? nullptr : m_playList[0].m_cursor.getSubAnim();
    return sub ? sub->getTemplate()->m_name : StringID();
}

// --- the frame ----------------------------------------------------------------

bool AnimLightComponent::isSynchronous() const {
    // A frame with marker events stays on the calling thread, because updateEvents hands them to
    // the actor, whose handlers may touch other objects.
    const AnimLightComponent_Template* tpl = getAnimTemplate();
    return (tpl && tpl->m_forceSynchronous) || m_externalDraw || !m_markerEvents.empty();
}

void AnimLightComponent::Update(f32 dt) {
    // updateData takes no argument and reads the step from here.
    m_lastDt = dt;
    if (!m_meshScene || !m_resourcesReady || !m_actor || !m_actor->isPhysicalReady())
        return;
    // Comes first because fillAnimInfo and updateVisuals depend on m_visible. It works with the
    // tracks committed last frame and the alpha before this frame's fade step.
    computeVisiblePrediction();
    if (getShadow()) {
        setShadowLengthFactor(m_shadowLengthFactor);
        processShadow(dt, shadowRootAngle());
    }
    processAlpha(dt);
    // The colour follows the alpha fade.
    if (!(m_colorStart == m_colorEnd)) {
        // With a total of 0.5 s and 0.125 s remaining, t is 0.75. A total of 0 gives 1, so the
        // colour arrives at once.
        const f32 t = m_fadeTotal > 0.f ? 1.f - m_fadeRemaining / m_fadeTotal : 1.f;
        if (t >= 1.f) {
            m_colorStart = m_colorEnd;
            m_currentColor = m_colorEnd;
        } else if (t >= 0.98f) {
            // Close to either end the exact colour is shown, without rounding. The start colour is
            // left alone here, so the fade counts as running until t reaches 1.
            m_currentColor = m_colorEnd;
        } else if (t <= 0.02f) {
            m_currentColor = m_colorStart;
        } else {
            m_currentColor = Color(m_colorStart.getRed() * (1.f - t) + m_colorEnd.getRed() * t,
                                   m_colorStart.getGreen() * (1.f - t) + m_colorEnd.getGreen() * t,
                                   m_colorStart.getBlue() * (1.f - t) + m_colorEnd.getBlue() * t,
                                   m_colorStart.getAlpha() * (1.f - t) + m_colorEnd.getAlpha() * t);
        }
    }
    m_meshScene->m_animation.m_impostorBox = getVisualAABB();
    updateAABB();
    if (!updateData())
        return;
    // The request is committed before the time advances, so a new animation gets this frame's step
    // already. The AnimInfo is filled afterwards because its flip and root flags come from the
    // merged list.
    processAnim();
    // With automatic time off, whoever moves the cursors also has to commit the list; nothing
    // later in this function does it.
    if (m_autoUpdateTime)
        updateAnimTime(dt);
    fillAnimInfo();
    Scheduler* scheduler = Scheduler::m_Instance;
    if (isSynchronous() || !scheduler || !m_job) {
        mainJobUpdateVisuals(this);
        return;
    }
    // The job keeps only this pointer. The evaluation is registered with the manager before the
    // job is pushed, so it is known there by the time the job can run.
    m_job->m_context = this;
    ZOK_ASSERT_MSG(AnimManager::instance(), "the record makes the animation manager");
    if (AnimManager* manager = AnimManager::instance())
        manager->addPending(AnimManager::Pending_Evaluation, m_actor->getRef(), &m_meshScene->m_animation);
    scheduler->pushJob(m_job);
}

f32 AnimLightComponent::shadowRootAngle() const {
    // The root index comes from the first track's skeleton, while the bones are those of the last
    // evaluated pose. The two can belong to different skeletons after a change of animation, so
    // the index is checked against the bone count and 0 is the fallback.
    const GraphicComponent_Template* tpl = getGraphicTemplate();
    if (!tpl || !tpl->m_shadowFollowsRoot || m_playList.empty())
        return 0.f;
    const SubAnim* sub = m_playList[0].m_cursor.getSubAnim();
    const SubAnim_Template* t = sub ? sub->getTemplate() : nullptr;
    const AnimTrack* track = t ? t->m_trackExt.getTrack() : nullptr;
    const AnimSkeleton* skeleton = track ? track->getSkeleton() : nullptr;
    const i32 root = skeleton ? skeleton->getRootIndex() : -1;
    const AnimBoneDynList& bones = getBones();
    return (root >= 0 && u32(root) < bones.size()) ? bones[u32(root)].m_angle : 0.f;
}

// The result is 1 for unflipped and 0 for flipped. Each source inverts it, so two cancel out: a
// flipped actor starts at 0, a flipping sub-animation makes it 1, and a flipping template brings
// it back to 0.
i32 AnimLightComponent::computeFlipState() const {
    i32 f = (m_actor && m_actor->isFlipped()) ? 0 : 1;
    if (m_anyFlip)
        f = !f;
    const AnimLightComponent_Template* tpl = getAnimTemplate();
    if (tpl && tpl->m_flipAnim)
        f = !f;
    return f;
}

bool AnimLightComponent::bonesRequired() const {
    const AnimLightComponent_Template* tpl = getAnimTemplate();
    return m_updateBonesWhenHidden || (tpl && tpl->m_updateBonesWhenHidden);
}

bool AnimLightComponent::fillAnimInfo() {
    if (!m_meshScene)
        return false;
    AnimInfo& a = m_meshScene->m_animation;
    const AnimLightComponent_Template* tpl = getAnimTemplate();
    // In the 2D pass the actor's position and scale are given to the renderer by Draw2D. Putting
    // them here as well would apply them twice.
    if (tpl && tpl->m_draw2D) {
        a.m_position = Vec2d();
        a.m_depth = 0.f;
        a.m_scale = Vec2d(1.f, 1.f);
    } else if (m_actor) {
        a.m_position = m_actor->get2DPos() + getOffset();
        a.m_depth = m_actor->getDepth();
        a.m_scale = m_actor->getScale() * m_scaleMultiplier;
    }
    const i32 f = computeFlipState();
    if (f != m_flipState && a.m_prevFactor > 0.f)
        a.clearPrev(); // no blend across a mirror
    m_flipState = f;
    a.m_flipped = f;
    a.m_angle = (m_actor ? m_actor->getAngle() : 0.f) + (tpl ? tpl->m_angleOffset.ToRadians() : 0.f);
    a.m_keepRootRotation = m_keepRootRotation;
    a.m_patchHDiv = m_patchH;
    a.m_patchVDiv = m_patchV;
    a.m_vertexFormat = i32(m_vertexFormat);
    a.m_shortestAngleBlend = tpl ? tpl->m_shortestAngleBlend : 1;
    // The alpha is the product of three values: a current colour of 0.8, a factor of 1 and a fade
    // alpha of 0.5 give 0.4.
    Color factor = m_currentColor * m_colorFactor;
    factor.setAlpha(factor.getAlpha() * m_alpha);
    a.m_colorFactor = factor;
    a.m_colorAdd = tpl ? tpl->m_colorAdd : Color::zero();
    a.m_fogColor = m_colorFog;
    // Hidden components evaluate a reduced pose unless someone needs their bones. isBoneDataOk
    // uses the same condition to tell which bones can be trusted, so the two must change together.
    a.m_minimal = (!m_visible && !bonesRequired()) ? 1 : 0;
    a.m_globalData = AnimGlobalData();
    if (m_scissor)
        updateScissor();
    return true;
}

void AnimLightComponent::forceSynchronousFrame() {
    if (!m_meshScene)
        return;
    // The list keeps events that were already sent until the next time step. Without clearing it,
    // this extra frame would send them again.
    m_markerEvents.clear();
    fillAnimInfo();
    mainJobUpdateVisuals(this);
}

// Evaluates the pose again with the new flip state only. Copied polylines, events and patches stay
// those of the last full frame.
void AnimLightComponent::forceUpdateFlip() {
    if (!m_meshScene)
        return;
    m_flipState = computeFlipState();
    m_meshScene->m_animation.m_flipped = m_flipState;
    m_meshScene->m_animation.SetFrame();
}

void AnimLightComponent::updateVisuals() {
    if (!m_meshScene)
        return;
    AnimInfo& a = m_meshScene->m_animation;
    // Everything below reads the current frame this fills, so it has to come first.
    a.SetFrame();
    // An evaluated skeleton replaces a pose given through setSkeleton. If there is no skeleton,
    // the previous one and the loaded state are kept.
    if (const AnimSkeleton* skeleton = a.getSkeleton()) {
        m_skeleton = skeleton;
        m_givenPose = 0;
        m_loaded = m_resourcesReady;
    }
    // The copy is made before the events go out, so a handler that asks for a polyline gets the
    // points of this frame.
    copyFramePolylines();
    updateEvents();
    postUpdateData();
    if (!m_externalDraw && m_visible)
        updatePatches();
}

void AnimLightComponent::copyFramePolylines() {
    AnimInfo& a = m_meshScene->m_animation;
    beginPolylineFrame();
    // The actor's flip differs from the frame's exactly when the pose is
    // mirrored: the first track faces the other way from the flip state.
    const AnimTrack* track = firstTrack();
    const bool facing = track && (track->m_flags & 2u) != 0;
    const bool mirrored = facing != (m_flipState != 0);
    // Example: with the track's flag set, a flip state of 1 and an unflipped actor, the pose is
    // not mirrored and this is 0. With the flag clear, the same actor and state give a mirrored
    // pose and 1.
    m_frameFlipped = ((m_actor && m_actor->isFlipped()) != mirrored) ? 1 : 0;
    for (const StringID& name : a.m_currentFrame.m_polylineNames) {
        const Vec2d* points = a.getPolylinePointBuffer(name, 1);
        if (points)
            addCurrentPolyline(name, points, a.getPolylinePointCount(name));
    }
}

void AnimLightComponent::updatePatches() {
    if (m_meshScene)
        m_meshScene->m_patches.processPatchs(m_meshScene, 1);
}

void AnimLightComponent::updateEvents() {
    if (m_markerEvents.empty() || m_playList.empty() || !m_meshScene || !m_actor)
        return;
    AnimInfo& a = m_meshScene->m_animation;
    const AnimBoneDynList& bones = a.m_currentFrame.m_bones;
    const AnimSkeleton* skeleton = a.getSkeleton();
    const i32 root = skeleton ? skeleton->getRootIndex() : -1;
    // The root stands in for bones the pose lacks, so without a root no event can be placed and
    // none is sent.
    if (root < 0 || u32(root) >= bones.size())
        return;
    for (AnimMarkerEvent* event : m_markerEvents) {
        if (!event)
            continue;
        // A bone the pose does not have is placed on the root, as -1 is.
        const i32 b = event->m_boneIndex;
        const AnimBoneDyn& bone = bones[(b >= 0 && u32(b) < bones.size()) ? u32(b) : u32(root)];
        // The marker's x is measured from the bone's tip: a length of 2, a scale of 1 and an x of
        // 0.5 give 2.5 along the bone.
        const f32 x = bone.m_length * bone.m_scale.x + event->m_pos.x;
        const f32 y = event->m_pos.y;
        const f32 c = std::cos(bone.m_angle), s = std::sin(bone.m_angle);
        // This turns by the negative of the angle, the opposite sense to getOffset: at a quarter
        // turn, (2.5, 0) becomes (0, -2.5).
        event->m_worldPos = bone.m_pos + Vec2d(x * c + y * s, y * c - x * s);
        if (AnimPolylineEvent* polyline = DynamicCast<AnimPolylineEvent>(event)) {
            bool shown = false;
            for (const StringID& name : a.m_currentFrame.m_polylineNames)
                shown = shown || name == polyline->m_polylineName;
            // The points are set only for a polyline of this frame; the event is sent in either
            // case.
            if (shown)
                polyline->setPoints(a.getPolylinePointBuffer(polyline->m_polylineName, 1),
                                    a.getPolylinePointCount(polyline->m_polylineName));
        }
        event->setSender(m_actor->getRef());
        m_actor->onEvent(event);
    }
}

// --- root motion --------------------------------------------------------------

const AnimTrack* AnimLightComponent::firstTrack() const {
    if (!m_meshScene || m_meshScene->m_animation.m_frameInfo.empty())
        return nullptr;
    const AnimTrackExt* ext = m_meshScene->m_animation.m_frameInfo[0].m_track;
    return ext ? ext->getTrack() : nullptr;
}

// Both tests are needed: rootRange reads entry 0 of the play list as well as entry 0 of the
// scene's frame infos.
bool AnimLightComponent::canGetRootDelta() const {
    const AnimTrack* track = m_playList.empty() ? nullptr : firstTrack();
    return track && !track->m_rootPositions.empty();
}

bool AnimLightComponent::rootRange(const AnimTrack*& track, f32& frame, i32& start, i32& stop, i32& reversed) const {
    if (!canGetRootDelta())
        return false;
    track = firstTrack();
    frame = boundedFrames(m_meshScene->m_animation.m_frameInfo[0].m_frame);
    const SubAnim* sub = m_playList[0].m_cursor.getSubAnim();
    if (!sub)
        return false;
    start = nearestFrame(sub->getTemplate()->m_start);
    stop = nearestFrame(sub->getTemplate()->m_stop);
    reversed = m_playList[0].m_cursor.getIsReversed();
    return true;
}

// Turns a delta in track units into the actor's. A step of (0.1, 0) at scale 2 is (0.2, 0), or
// (-0.2, 0) when the pose is mirrored, by the same comparison as in copyFramePolylines but with a
// freshly computed flip state.
Vec2d AnimLightComponent::finishRootDelta(Vec2d delta, const AnimTrack* track) const {
    const Vec2d scale = m_actor ? m_actor->getScale() * m_scaleMultiplier : Vec2d(m_scaleMultiplier, m_scaleMultiplier);
    delta = Vec2d(delta.x * scale.x, delta.y * scale.y);
    const bool facing = (track->m_flags & 2u) != 0;
    if (facing != (computeFlipState() != 0))
        delta.x = -delta.x;
    return delta;
}

Vec2d AnimLightComponent::getRootDelta() const {
    const AnimTrack* track = nullptr;
    f32 frame = 0.f;
    i32 start = 0, stop = 0, reversed = 0;
    if (!rootRange(track, frame, start, stop, reversed))
        return Vec2d();
    i32 f = i32(0.5f + frame);
    // Taken from the frame before that is cut to the last position. With 8 positions and frame 7,
    // next is 8, gets cut to 7, and the delta is zero.
    i32 next = reversed ? f - 1 : f + 1;
    if (f >= stop)
        return Vec2d();
    // Every index is kept inside the root positions.
    const i32 last = i32(track->m_rootPositions.size()) - 1;
    if (f > last)
        f = last;
    // The stop frame is exclusive. With a stop of 30, frame 29 has no successor and gives no
    // motion, while frame 12 gives position 13 minus position 12.
    if (next >= stop)
        next = f;
    if (next > last)
        next = last;
    if (f < 0 || next < 0)
        return Vec2d();
    return finishRootDelta(track->m_rootPositions[u32(next)] - track->m_rootPositions[u32(f)], track);
}

Vec2d AnimLightComponent::getRootDeltaCumulated(i32 interpolate) const {
    const AnimTrack* track = nullptr;
    f32 frame = 0.f;
    i32 start = 0, stop = 0, reversed = 0;
    if (!rootRange(track, frame, start, stop, reversed))
        return Vec2d();
    const i32 last = i32(track->m_rootPositions.size()) - 1;
    // Cuts to the played range first and to the stored positions last, so the result is a valid
    // index even if the range exceeds the data. With start 30, stop 90 and 80 positions, 100 goes
    // to 89 and then to 79, and 10 goes to 30.
    auto clampIndex = [&](i32 k) {
        if (k > stop - 1)
            k = stop - 1;
        if (k < start)
            k = start;
        if (k > last)
            k = last;
        return k < 0 ? 0 : k;
    };
    // Motion is measured from the start frame, so the result is zero there even if the track's
    // first position is not.
    const Vec2d origin = track->m_rootPositions[u32(clampIndex(start))];
    Vec2d delta;
    if (!interpolate) {
        const i32 f = i32(0.5f + frame);
        delta = track->m_rootPositions[u32(clampIndex(f > start ? f : start))] - origin;
    } else {
        const i32 lo = clampIndex(i32(std::floor(frame + 0.5f)));
        const i32 hi = clampIndex(i32(std::ceil(frame + 0.5f)));
        const f32 u = frame - std::floor(frame + 0.5f);
        delta = track->m_rootPositions[u32(lo)] * (1.f - u) + track->m_rootPositions[u32(hi)] * u - origin;
    }
    return finishRootDelta(delta, track);
}

// --- boxes and visibility -----------------------------------------------------

Vec2d AnimLightComponent::getOffset() const {
    const GraphicComponent_Template* tpl = getGraphicTemplate();
    Vec2d v = (tpl ? tpl->m_posOffset : Vec2d()) + m_extraOffset;
    // Lowered before the rotation, so the base follows the actor as it turns. With no other offset
    // and a radius of 0.5, a quarter turn changes (0, -0.5) into (0.5, 0).
    if (getUseBase() && m_actor)
        v.y -= m_actor->getRadius();
    const f32 a = (m_actor ? m_actor->getAngle() : 0.f) + (tpl ? tpl->m_angleOffset.ToRadians() : 0.f);
    if (a == 0.f)
        return v; // unturned: the rotation by 0 leaves it as it is
    const f32 c = std::cos(a), s = std::sin(a);
    return Vec2d(v.x * c - v.y * s, v.x * s + v.y * c);
}

// Scale, mirror, rotation and translation in that order. The mirror has to come before the
// rotation, since it is made about the actor's own axis.
AABB AnimLightComponent::transformBox(const AABB& local) const {
    if (!m_actor)
        return local;
    AABB box = scaledBox(local, m_actor->getScale() * m_scaleMultiplier);
    // Negating swaps the two sides, so they are exchanged to keep the minimum below the maximum:
    // -1 to 3 becomes -3 to 1.
    if (m_actor->isFlipped())
        box = AABB(Vec2d(-box.m_max.x, box.m_min.y), Vec2d(-box.m_min.x, box.m_max.y));
    const GraphicComponent_Template* tpl = getGraphicTemplate();
    box.Rotate(m_actor->getAngle() + (tpl ? tpl->m_angleOffset.ToRadians() : 0.f));
    const Vec2d place = m_actor->get2DPos() + getOffset();
    return AABB(box.m_min + place, box.m_max + place);
}

AABB AnimLightComponent::getVisualAABB() const {
    if (!m_template || !m_actor)
        return m_actor ? const_cast<Actor*>(m_actor)->updateAbsoluteAABB() : AABB();
    return transformBox(m_localVisualAABB);
}

// Grows the box passed in, so the caller's start value decides the result: an inverted box gives
// the tracks' union alone, one at the origin makes the union include the origin. Tracks that are
// not loaded or have an invalid box add nothing.
AABB AnimLightComponent::unitePlayingTrackBoxes(AABB box, i32 scissor) const {
    if (m_meshScene)
        for (const AnimFrameInfo& frame : m_meshScene->m_animation.m_frameInfo)
            if (const AnimTrack* track = frame.m_track ? frame.m_track->getTrack() : nullptr) {
                const AABB t =
                    scissor ? AABB(track->m_box2Min, track->m_box2Max) : AABB(track->m_boxMin, track->m_boxMax);
                if (t.isValid())
                    box.grow(t);
            }
    return box;
}

// With no valid track box, for example before anything plays, the visual box stands in.
AABB AnimLightComponent::getAnimsAABB() const {
    const AABB box = unitePlayingTrackBoxes(emptyBox(), 0);
    return box.isValid() ? transformBox(box) : getVisualAABB();
}

// From the origin, so that it always lies inside.
AABB AnimLightComponent::getPatchAABB() const { return unitePlayingTrackBoxes(AABB(), 0); }

void AnimLightComponent::updateAABB() {
    if (m_actor)
        m_actor->growRelativeAABBFromAbsolute(getAnimsAABB());
}

void AnimLightComponent::updateScissor() {
    if (!m_meshScene)
        return;
    const AABB box = unitePlayingTrackBoxes(emptyBox(), 1);
    // An invalid box is stored as it is. Scaling and moving its extreme corners would be
    // meaningless, and it has to stay recognisable as no box.
    m_meshScene->m_animation.m_screenBox = box.isValid() ? transformBox(box) : box;
}

void AnimLightComponent::computeVisiblePrediction() {
    if (m_alpha <= MinDrawAlpha) {
        m_visible = 0;
        return;
    }
    // Drawn in the screen's pass, by itself or by a component that draws it
    // (its external-draw flag set): its place is in pixels, which the
    // camera's world rectangle says nothing about.
    const AnimLightComponent_Template* tpl2D = getAnimTemplate();
    if (needsDraw2D() || (tpl2D && tpl2D->m_draw2D)) {
        m_visible = 1;
        return;
    }
    const View* view = View::m_mainView;
    const Camera* camera = view ? view->getCamera() : nullptr;
    if (!camera || !m_actor) {
        m_visible = 1; // nothing to predict against
        return;
    }
    AABB box = getAnimsAABB();
    const Vec3d& eye = camera->getPosition();
    const Vec2d& half = camera->getHalfExtentPerDepth();
    const f32 d = eye.z - m_actor->getDepth();
    // Instead of testing two rectangles for overlap, the box grows by half the view and the eye's
    // position is tested against it. With 0.5 per depth unit and a distance of 10 it grows by 5: a
    // box from 3 to 4 becomes -2 to 9 and contains an eye at 0, while one from 6 to 7 becomes 1 to
    // 12 and does not.
    box.m_min -= Vec2d(half.x * d, half.y * d);
    box.m_max += Vec2d(half.x * d, half.y * d);
    m_visible = box.contains(Vec2d(eye.x, eye.y)) ? 1 : 0;
}

// --- drawing and lights --------------------------------------------------------

bool AnimLightComponent::needsDraw() const {
    const AnimLightComponent_Template* tpl = getAnimTemplate();
    return !(tpl && tpl->m_draw2D) && !m_externalDraw;
}

// The complement of needsDraw for a component that draws itself. With the external-draw flag set
// both are false, and another component has to queue the scene.
bool AnimLightComponent::needsDraw2D() const {
    const AnimLightComponent_Template* tpl = getAnimTemplate();
    return tpl && tpl->m_draw2D && !m_externalDraw;
}

// Uses the actor without a test, so the caller has to have checked it, as Draw does.
void AnimLightComponent::queueMeshScene(f32 depth) {
    ZOK_ASSERT_MSG(GFXAdapter::instance(), "start-up makes the renderer");
    if (GFXAdapter* gfx = GFXAdapter::instance())
        gfx->addPrimitiveInZList(m_meshScene, GFX_ITF_ANIMSCENE, nullptr, depth, m_renderInTarget, m_actor->getRef());
}

void AnimLightComponent::Draw() {
    if (!m_drawEnabled || m_alpha <= MinDrawAlpha || !isLoaded() || !m_meshScene || m_playList.empty() || !m_visible ||
        !m_actor)
        return;
    drawShadow();
    const AnimLightComponent_Template* tpl = getAnimTemplate();
    const f32 back = tpl ? tpl->m_backZOffset : 0.f;
    const f32 front = tpl ? tpl->m_frontZOffset : 0.f;
    AnimInfo& a = m_meshScene->m_animation;
    // Split depths: the patches behind the skeleton, [0, split), go into the
    // depth list at the back offset, the others, [split, count), at the front
    // offset. The list draws in rising depth and the patch renderer draws the
    // other side at its second call, so the first side is the one of the
    // smaller offset. Without a patch behind, the front draw alone draws
    // them all.
    if (back != front && a.m_patchSplit > 0) {
        // Example at actor depth 5: offsets of -0.1 and 0.1 queue at 4.9 and 5.1, the back is
        // drawn first and the side is 0. With the back at 0.2 and the front at 0, the front comes
        // first and the side is 1.
        a.m_drawSide = back < front ? 0 : 1;
        queueMeshScene(m_actor->getDepth() + back);
    } else {
        a.m_drawSide = 1;
    }
    queueMeshScene(m_actor->getDepth() + front);
}

// The counterpart of Draw for the screen pass. Position and scale are passed here, because
// fillAnimInfo leaves the scene at the origin with scale 1.
void AnimLightComponent::Draw2D() {
    if (!m_drawEnabled || m_alpha <= MinDrawAlpha || !isLoaded() || !m_meshScene || m_playList.empty() || !m_visible ||
        !m_actor)
        return;
    ZOK_ASSERT_MSG(GFXAdapter::instance(), "start-up makes the renderer");
    if (GFXAdapter* gfx = GFXAdapter::instance())
        gfx->addPrimitive2d(m_actor->get2DPos(), m_actor->getScale() * m_scaleMultiplier, m_priority2D,
                            GFX_ITF_ANIMSCENE, m_meshScene, nullptr, nullptr, nullptr, 1);
}

// Lights add up until clearLights is called. Without a scene, or with lighting disabled, the light
// is dropped and not kept for later.
void AnimLightComponent::addLight(const LightInfo& light) {
    if (m_meshScene && m_disableLight == 0)
        m_meshScene->m_animation.m_lights.push_back(light);
}

void AnimLightComponent::clearLights() {
    if (m_meshScene)
        m_meshScene->m_animation.m_lights.clear();
}

// --- the current frame ----------------------------------------------------------

AnimBoneDynList& AnimLightComponent::getBones() {
    // An owner may supply a pose without any track, so a scene is made on demand. The reference
    // lasts as long as that scene, which createAnimMeshScene and deleteAnimMeshScene delete.
    if (!m_meshScene)
        m_meshScene = new (MemoryId::mId_ActorAnimMesh) AnimMeshScene();
    return m_meshScene->m_animation.m_currentFrame.m_bones;
}

const AnimBoneDynList& AnimLightComponent::getBones() const {
    return m_meshScene ? m_meshScene->m_animation.m_currentFrame.m_bones : noBones();
}

// Gives the component a skeleton directly and puts the bones in its rest pose. The polylines of
// the former pose are dropped. Null empties the bone list and ends the given pose.
void AnimLightComponent::setSkeleton(const AnimSkeleton* skeleton) {
    m_skeleton = skeleton;
    m_givenPose = skeleton ? 1 : 0;
    AnimBoneDynList& bones = getBones();
    bones.resize(skeleton ? skeleton->getBoneCount() : 0u);
    if (skeleton)
        skeleton->SetTPause(bones);
    m_polylines.clear();
    m_points.clear();
}

void AnimLightComponent::beginPolylineFrame() {
    m_polylines.clear();
    m_points.clear();
}

// Appends a copy of the points to one shared array. With 5 points stored, a polyline of 3 gets
// first index 5 and the array grows to 8. It is all or nothing: if a push fails, the array is cut
// back to its former size and no entry is added.
bool AnimLightComponent::addCurrentPolyline(const StringID& name, const Vec2d* points, u32 count) {
    FramePolyline entry;
    entry.m_name = name;
    entry.m_first = m_points.size();
    entry.m_count = count;
    AnimPolyline* definition = nullptr;
    entry.m_type = (m_skeleton && m_skeleton->getPolyline(name, definition)) ? definition->m_type : 0u;
    const u32 before = m_points.size();
    for (u32 i = 0; i < count; ++i)
        if (!m_points.push_back(points[i])) {
            m_points.resize(before);
            return false;
        }
    if (!m_polylines.push_back(entry)) {
        m_points.resize(before);
        return false;
    }
    return true;
}

// The gate for the queries below. Once it is true, m_skeleton and m_actor can be used without a
// test.
bool AnimLightComponent::isLoaded() const {
    return m_actor && m_actor->isPhysicalReady() && m_meshScene && m_loaded != 0 && m_skeleton != nullptr;
}

i32 AnimLightComponent::getBoneIndex(const StringID& name) const {
    // The skeleton of the first playing track: none while nothing plays,
    // unless the owner gave the pose without tracks.
    if (!isLoaded())
        return -1;
    if (m_givenPose)
        return m_skeleton->getBoneIndex(name);
    if (m_playList.empty())
        return -1;
    const AnimTrack* track = firstTrack();
    // The playing track can have a skeleton other than the last evaluated one, so its own is
    // preferred. The fallback is not null, as isLoaded was checked above.
    const AnimSkeleton* skeleton = track && track->getSkeleton() ? track->getSkeleton() : m_skeleton;
    return skeleton->getBoneIndex(name);
}

// A hidden component that nobody needs bones from updates just the bones flagged as minimal. An
// empty play list counts as fine because no reduced evaluation is in play.
bool AnimLightComponent::isBoneDataOk(i32 index) const {
    if (m_visible || bonesRequired() || m_playList.empty())
        return true;
    const AnimBone* bone = m_skeleton ? m_skeleton->getBoneAt(index) : nullptr;
    return bone && (bone->m_flags & AnimBone::Flag_Minimal) != 0;
}

const AnimBoneDyn* AnimLightComponent::getBone(u32 index) const {
    const AnimBoneDynList& bones = getBones();
    if (!isLoaded() || bones.empty())
        return nullptr;
    // A bone without current data is answered by the root, so attached things stay near the actor.
    // An index still out of range gives null.
    if (!isBoneDataOk(i32(index)) && m_rootIndex >= 0)
        index = u32(m_rootIndex);
    return index < bones.size() ? &bones[index] : nullptr;
}

AnimBoneDyn* AnimLightComponent::getBone(u32 index) {
    return const_cast<AnimBoneDyn*>(static_cast<const AnimLightComponent*>(this)->getBone(index));
}

bool AnimLightComponent::getBonePos(u32 index, Vec2d& out, i32 end) const {
    const AnimBoneDyn* bone = getBone(index);
    if (!bone)
        return false;
    out = end ? bone->m_posEnd : bone->m_pos;
    return true;
}

bool AnimLightComponent::getBonePos(u32 index, Vec3d& out, i32 end) const {
    const AnimBoneDyn* bone = getBone(index);
    if (!bone)
        return false;
    const Vec2d p = end ? bone->m_posEnd : bone->m_pos;
    const AnimLightComponent_Template* tpl = getAnimTemplate();
    // Only the sign of the bone's depth counts, and 0 is in front. With the actor at 5 and offsets
    // of 0.1 and -0.1, a bone depth of -2 gives 4.9, not 3.
    const f32 offset = tpl ? (bone->m_depth >= 0.f ? tpl->m_frontZOffset : tpl->m_backZOffset) : 0.f;
    out = Vec3d(p.x, p.y, (m_actor ? m_actor->getDepth() : 0.f) + offset);
    return true;
}

bool AnimLightComponent::getBoneOrientation(u32 index, Vec2d& out) const {
    const AnimBoneDyn* bone = getBone(index);
    if (!bone)
        return false;
    const Vec2d d = bone->m_posEnd - bone->m_pos;
    const f32 sq = d.x * d.x + d.y * d.y;
    // A bone shorter than about 0.00001 has no usable direction and gives a zero vector, still
    // with a true result. A difference of (3, 4) gives (0.6, 0.8).
    out = sq > 1e-10f ? d * (1.f / std::sqrt(sq)) : Vec2d();
    return true;
}

bool AnimLightComponent::getBoneScale(u32 index, Vec2d& out) const {
    const AnimBoneDyn* bone = getBone(index);
    if (!bone)
        return false;
    out = bone->m_scale;
    return true;
}

// The entry stays valid until the polylines are next cleared or added to. If a name occurs twice,
// the first one is found.
const AnimLightComponent::FramePolyline* AnimLightComponent::findFramePolyline(const StringID& name) const {
    if (!isLoaded())
        return nullptr;
    for (u32 i = 0; i < m_polylines.size(); ++i)
        if (m_polylines[i].m_name == name)
            return &m_polylines[i];
    return nullptr;
}

const Vec2d* AnimLightComponent::getCurrentPolylinePointBuffer(const StringID& name, u32* count,
                                                               AnimPolyline::PolylineType* type) const {
    // The optional outputs are written even if nothing is found, with count 0 and type 0. The
    // returned pointer leads into the shared point array, so it must not be kept past the next
    // frame's copy.
    const FramePolyline* entry = findFramePolyline(name);
    if (count)
        *count = entry ? entry->m_count : 0u;
    if (type)
        *type = AnimPolyline::PolylineType(entry ? entry->m_type : 0u);
    if (!entry)
        return nullptr;
    // A polyline of no point still answers a buffer (of none).
    return m_points.data() + entry->m_first;
}

AnimPolyline* AnimLightComponent::getCurrentPolyline(const StringID& name) const {
    AnimPolyline* definition = nullptr;
    // Being known to the skeleton is not enough; the polyline has to be part of the current frame.
    // The search also covers the loaded test that the use of m_skeleton relies on.
    if (!findFramePolyline(name) || !m_skeleton->getPolyline(name, definition))
        return nullptr;
    return definition;
}

const Vec2d* AnimLightComponent::getCurrentFirstPolylinePoint(const StringID& pointName, AnimPolyline** polyline,
                                                              u32* index) const {
    if (!isLoaded())
        return nullptr;
    // Point names are looked up in frame order and the first polyline with a match wins. The
    // optional outputs are written only on success, unlike in getCurrentPolylinePointBuffer.
    for (const FramePolyline& entry : m_polylines) {
        AnimPolyline* definition = nullptr;
        if (!m_skeleton->getPolyline(entry.m_name, definition) || !definition)
            continue;
        const i32 i = definition->getPointIndex(pointName);
        // An index from the file outside the frame's run is skipped.
        if (i < 0 || u32(i) >= entry.m_count)
            continue;
        if (polyline)
            *polyline = definition;
        if (index)
            *index = u32(i);
        return m_points.data() + entry.m_first + u32(i);
    }
    return nullptr;
}

// --- ActorBindBoneSource --------------------------------------------------------

u32 AnimLightComponent::getSkeletonBoneCount() const { return isLoaded() ? m_skeleton->getBoneCount() : 0u; }

bool AnimLightComponent::getSkeletonBoneName(u32 index, StringID& name) const {
    const AnimBone* bone = isLoaded() ? m_skeleton->getBoneAt(i32(index)) : nullptr;
    if (!bone)
        return false;
    name = bone->m_name;
    return true;
}

// Serves the bind handler. Unlike the getBone that returns a pointer, it does not ask
// isBoneDataOk, and it answers an index out of range with a bone instead of failing.
bool AnimLightComponent::getBone(u32 index, Vec2d& origin, Vec2d& end) const {
    const AnimBoneDynList& bones = getBones();
    if (!isLoaded() || bones.size() == 0)
        return false;
    // An index outside the bones answers the root bone.
    if (index >= bones.size()) {
        const i32 root = m_skeleton->getRootIndex();
        index = (root >= 0 && u32(root) < bones.size()) ? u32(root) : 0u;
    }
    origin = bones[index].m_pos;
    end = bones[index].m_posEnd;
    return true;
}

// --- the template -----------------------------------------------------------------

AnimLightComponent_Template::AnimLightComponent_Template()
    : m_animPath(), m_useBase(0), m_fractionalFrames(0), m_shortestAngleBlend(1), m_defaultBlendFrames(0), m_draw2D(0),
      m_visualAnim(), m_defaultAnim(), m_defaultColor(Color::white()), m_flipAnim(0), m_backZOffset(0.f),
      m_frontZOffset(0.f), m_forceSynchronous(0), m_restoreAnimOnCheckpoint(0), m_updateBonesWhenHidden(0) {}

void AnimLightComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_animPath);
    serializer->Serialize(nullptr, m_useBase);
    serializer->Serialize(nullptr, m_fractionalFrames);
    serializer->Serialize(nullptr, m_shortestAngleBlend);
    serializer->Serialize(nullptr, m_defaultBlendFrames);
    serializer->Serialize(nullptr, m_draw2D);
    serializer->Serialize(nullptr, m_visualAnim);
    if (u32(flags) & u32(ESerializeFlag_Data))
        m_subAnimSet.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_defaultAnim);
    serializer->Serialize(nullptr, m_defaultColor);
    serializer->Serialize(nullptr, m_flipAnim);
    serializer->Serialize(nullptr, m_backZOffset);
    serializer->Serialize(nullptr, m_frontZOffset);
    serializer->Serialize(nullptr, m_forceSynchronous);
    serializer->Serialize(nullptr, m_restoreAnimOnCheckpoint);
    serializer->Serialize(nullptr, m_boneMappings, flags);
    serializer->Serialize(nullptr, m_updateBonesWhenHidden);
    // Runs once all the fields have been read, since the set needs the animation path. A failed
    // read is skipped so that half-filled sub-animations are not processed.
    if ((u32(flags) & u32(ESerializeFlag_DataRead)) && !serializer->hasProperty(SerializerProperty_LayoutSignature) &&
        !serializer->hasFailed())
        m_subAnimSet.postSerialize(m_animPath.getString());
}

ActorComponent* AnimLightComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) AnimLightComponent();
}

} // namespace ZOK
