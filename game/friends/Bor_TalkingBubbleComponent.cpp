/*
 * Turns an owner's sentences into hidden text-box actors and lets Update decide, frame by frame,
 * which one is visible and how large the balloon is. The owner's calls mostly set flags, an index
 * or a target scale; Update consumes them, places the current text, then moves the size spring,
 * and updateAnimInput hands the result to the animation tree. Marker events flow back through
 * onEvent to end the shake and record that the text is shown. The text actors belong to the bubble
 * and are held by reference, so they are looked up again at each use.
 */
#include "game/friends/Bor_TalkingBubbleComponent.h"

#include <algorithm>
#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/ui/LocalisationManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ui/UITextBox.h"

namespace ZOK {

// Declares the need and spawns in the same call, since the generator has to know the path before
// getSpawnee can use it. The generator stays with the owner.
Actor* Bor_TalkingBubbleComponent::spawnFor(Actor& owner, SpawneeGenerator& generator, const Path& path, f32 angle) {
    if (path.isEmpty())
        return nullptr;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    if (!spawner || !spawner->declareNeedsSpawnee(&owner, &generator, path))
        return nullptr;
    return generator.getSpawnee(owner.getScene(), owner.getPos(), angle);
}

Bor_TalkingBubbleComponent* Bor_TalkingBubbleComponent::of(const ObjectRef& ref) {
    Actor* bubble = AIUtils::getActor(ref);
    return bubble ? bubble->GetComponent<Bor_TalkingBubbleComponent>() : nullptr;
}

// An id without an audio path is skipped, so a silent sentence adds no resource. Without a
// localisation manager nothing is added.
void Bor_TalkingBubbleComponent::addVoiceResources(Actor& owner, const SafeArray<LocalisationId>& sentences) {
    const LocalisationManager* texts = LocalisationManager::instance();
    if (!texts)
        return;
    for (u32 i = 0; i < sentences.size(); ++i) {
        const Path audio = texts->getAudioPath(sentences[i]);
        if (!audio.isEmpty())
            owner.addResource(Resource::ResourceType_MusicPart, audio);
    }
}

Bor_TalkingBubbleComponent_Template::Bor_TalkingBubbleComponent_Template() = default;

// Fields go through with nullptr in place of a name, so the order of the calls is what identifies
// them. Moving, adding or removing a line changes how existing data is read.
void Bor_TalkingBubbleComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_textBone);
    serializer->Serialize(nullptr, m_zoomScaleMax);
    serializer->Serialize(nullptr, m_zoomRatioMax);
    serializer->Serialize(nullptr, m_scaleStiffness);
    serializer->Serialize(nullptr, m_scaleDamping);
    serializer->Serialize(nullptr, m_textZOffset);
    serializer->Serialize(nullptr, m_charCountMin);
    serializer->Serialize(nullptr, m_charCountMax);
    serializer->Serialize(nullptr, m_boxWidthMin);
    serializer->Serialize(nullptr, m_boxWidthMax);
    serializer->Serialize(nullptr, m_boxHeightMin);
    serializer->Serialize(nullptr, m_boxHeightMax);
    serializer->Serialize(nullptr, m_textActorPath);
    serializer->Serialize(nullptr, m_textColor);
    serializer->Serialize(nullptr, m_restartOnAppear);
    serializer->Serialize(nullptr, m_autoAdvance);
}

ActorComponent* Bor_TalkingBubbleComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_TalkingBubbleComponent();
}

u32 Bor_TalkingBubbleComponent_Template::getComponentClassCRC() const {
    return Bor_TalkingBubbleComponent::GetClassCRCStatic();
}

// --- component -----------------------------------------------------------------

namespace {
bool hasPendingTransition(const AnimatedComponent* anim) {
    return anim && anim->getTree().getCurrentTransition() != nullptr;
}

UITextBox* textBoxOf(const ObjectRef& ref) {
    Actor* actor = AIUtils::getActor(ref);
    return actor ? actor->GetComponent<UITextBox>() : nullptr;
}

// The depth of a spawned actor placed at its owner: a template that forces
// its depth sits at its scene holder's depth plus its own.
f32 childDepth(const Actor* child, const Actor* owner, f32 offset) {
    // Example: a scene depth of 1, a local depth of 0.2 and an offset of 0.05 give 1.25, whatever
    // depth the owner is at. Without the forced flag the owner's own depth is the base.
    if (child->isZForced())
        return AIUtils::getSceneZFromPickable(child) + child->getLocalInitialZ() + offset;
    return owner->getDepth() + offset;
}
} // namespace

Bor_TalkingBubbleComponent::~Bor_TalkingBubbleComponent() { clearActors(); }

const Bor_TalkingBubbleComponent_Template* Bor_TalkingBubbleComponent::getBubbleTemplate() const {
    return DynamicCast<Bor_TalkingBubbleComponent_Template>(m_template);
}

void Bor_TalkingBubbleComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    const Bor_TalkingBubbleComponent_Template* tpl = getBubbleTemplate();
    if (!m_actor || !tpl)
        return;
    m_animComponent = m_actor->GetComponent<AnimatedComponent>();
    if (m_animComponent) {
        // The balloon starts hidden.
        m_animComponent->m_drawEnabled = 0;
        // From here on the tree's inputs come from updateAnimInput; onActorClearComponents takes
        // the registration back.
        m_animComponent->setUpdateAnimInput(this);
    }
    if (!tpl->m_textActorPath.isEmpty()) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_textActorGenerator, tpl->m_textActorPath);
    }
    // These two types are the ones onEvent handles; a new branch there needs its registration
    // here.
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventScaleChanged::GetClassCRCStatic(), this);
}

void Bor_TalkingBubbleComponent::onResourceReady() {
    ActorComponent::onResourceReady();
    const Bor_TalkingBubbleComponent_Template* tpl = getBubbleTemplate();
    // Reset first, so a second resource pass cannot keep an index from an earlier skeleton. With
    // NoBone, getTextPos falls back to the actor's position.
    m_boneIndex = NoBone;
    if (tpl && m_animComponent && tpl->m_textBone.isValid()) {
        const i32 bone = m_animComponent->getBoneIndex(tpl->m_textBone);
        if (bone >= 0)
            m_boneIndex = u32(bone);
    }
}

// Disables the texts but keeps the sentence list and the current index. If the bubble is still
// open at a later Update, updateSentences enables the current text again and asks for its audio
// again.
void Bor_TalkingBubbleComponent::onBecomeInactive() {
    ActorComponent::onBecomeInactive();
    for (const SentenceInfo& s : m_sentences)
        if (Actor* text = AIUtils::getActor(s.m_actor))
            if (text->isEnabled())
                text->disable();
}

void Bor_TalkingBubbleComponent::onActorClearComponents() {
    ActorComponent::onActorClearComponents();
    clearActors();
    // The input slot is cleared only while it still points here, so another component that took it
    // over keeps it.
    if (m_animComponent && m_animComponent->getUpdateAnimInput() == this)
        m_animComponent->setUpdateAnimInput(nullptr);
    m_animComponent = nullptr;
}

// Releases the text actors and empties the list; setSentences and setSentencesStr start with it,
// so a new list replaces the old one. It leaves m_currentSentence alone, which is why both callers
// reset the index themselves.
void Bor_TalkingBubbleComponent::clearActors() {
    ObjBinding* binding = m_actor ? m_actor->getBinding() : nullptr;
    for (const SentenceInfo& s : m_sentences) {
        Actor* text = AIUtils::getActor(s.m_actor);
        if (!text)
            continue;
        // Counterpart of the bindChild call in setSentences: the child is queued for removal
        // before its destruction is requested.
        if (binding)
            binding->queueChildRemoval(s.m_actor);
        text->requestDestruction();
    }
    m_sentences.clear();
}

// --- sentences -------------------------------------------------------------------

f32 Bor_TalkingBubbleComponent::sizeFactor(u32 count, u32 countMin, u32 countMax) {
    // Equal bounds would divide 0 by 0: the box is the largest from the
    // count on.
    if (countMax <= countMin)
        return count >= countMax ? 1.f : 0.f;
    // Example with the default counts 20 and 100: 60 characters give (60 - 20) / 80 = 0.5, 10
    // characters clamp to 0 and 150 clamp to 1.
    const f32 lo = f32(countMin);
    const f32 hi = f32(countMax);
    const f32 c = std::min(std::max(f32(count), lo), hi);
    return (c - lo) / (hi - lo);
}

Vec3d Bor_TalkingBubbleComponent::getTextPos() const {
    const Bor_TalkingBubbleComponent_Template* tpl = getBubbleTemplate();
    if (!m_actor)
        return Vec3d();
    Vec3d pos = m_actor->getPos();
    if (m_animComponent && m_boneIndex != NoBone) {
        Vec2d bone;
        // The bone supplies x and y only. If the lookup fails, the actor's position stays in
        // place, and the depth below is set either way.
        if (m_animComponent->getBonePos(m_boneIndex, bone, 0)) {
            pos.x = bone.x;
            pos.y = bone.y;
        }
    }
    pos.z = m_actor->getDepth() + (tpl ? tpl->m_textZOffset : 0.f);
    return pos;
}

Actor* Bor_TalkingBubbleComponent::spawnTextActor() {
    if (!m_actor || !m_textActorGenerator.isValid())
        return nullptr;
    return m_textActorGenerator.getSpawnee(m_actor->getScene(), getTextPos(), m_actor->getAngle());
}

// The text is disabled at once and stays hidden until updateSentences picks it as the current one.
// An actor without a UITextBox keeps a size factor of 0, so the balloon aims for scale 0 on that
// sentence.
void Bor_TalkingBubbleComponent::appendSentence(Actor* text, u32 count) {
    text->disable();
    SentenceInfo info;
    info.m_actor = text->getRef();
    info.m_charCount = count;
    const Bor_TalkingBubbleComponent_Template* tpl = getBubbleTemplate();
    if (tpl && text->GetComponent<UITextBox>())
        info.m_sizeFactor = sizeFactor(count, tpl->m_charCountMin, tpl->m_charCountMax);
    m_sentences.push_back(info);
}

// Rebuilds the whole list, measuring each sentence to pick its box size. It doesn't open the
// bubble; that takes setAppear and an Update.
void Bor_TalkingBubbleComponent::setSentences(const SafeArray<LocalisationId>& ids) {
    clearActors();
    m_currentSentence = 0;
    const Bor_TalkingBubbleComponent_Template* tpl = getBubbleTemplate();
    if (!tpl)
        return;
    m_sentences.reserve(ids.size());
    for (u32 i = 0; i < ids.size(); ++i) {
        Actor* text = spawnTextActor();
        // A failed spawn is skipped and leaves no gap, so later sentences move down: if the second
        // of three ids fails, the third id ends up at index 1.
        if (!text)
            continue;
        const u32 count = UITextBox::calculateNumOfCharactersFromLoc(ids[i]);
        if (UITextBox* box = text->GetComponent<UITextBox>()) {
            const f32 t = sizeFactor(count, tpl->m_charCountMin, tpl->m_charCountMax);
            // Linear between the two sizes: with the default 5 to 10 and t = 0.5, the box is 7.5
            // by 7.5.
            box->setBoxSize(tpl->m_boxWidthMin + t * (tpl->m_boxWidthMax - tpl->m_boxWidthMin),
                            tpl->m_boxHeightMin + t * (tpl->m_boxHeightMax - tpl->m_boxHeightMin));
            box->addTextFromLineId(ids[i], tpl->m_textColor);
        }
        appendSentence(text, count);
        if (m_actor)
            m_actor->getBinding()->bindChild(text->getRef());
    }
    if (!m_sentences.empty()) {
        setTargets(m_sentences[0].m_sizeFactor);
        // The scale jumps to its target with no speed, so the first sentence appears at its size
        // instead of springing there from the previous list's.
        m_scale = m_targetScale;
        m_scaleSpeed = Vec2d(0.f, 0.f);
    }
}

// Same build as setSentences, but the character count comes from the given string and the box
// takes the whole TextInfo, so the template's text colour plays no part here.
void Bor_TalkingBubbleComponent::setSentencesStr(const Vector<TextInfo>& texts) {
    clearActors();
    m_currentSentence = 0;
    const Bor_TalkingBubbleComponent_Template* tpl = getBubbleTemplate();
    if (!tpl)
        return;
    m_sentences.reserve(texts.size());
    for (const TextInfo& info : texts) {
        Actor* text = spawnTextActor();
        if (!text)
            continue;
        const u32 count = UITextBox::calculateNumOfCharactersFromStr(info.m_text);
        if (UITextBox* box = text->GetComponent<UITextBox>()) {
            const f32 t = sizeFactor(count, tpl->m_charCountMin, tpl->m_charCountMax);
            box->setBoxSize(tpl->m_boxWidthMin + t * (tpl->m_boxWidthMax - tpl->m_boxWidthMin),
                            tpl->m_boxHeightMin + t * (tpl->m_boxHeightMax - tpl->m_boxHeightMin));
            box->addTextFromStr(info);
        }
        appendSentence(text, count);
    }
    if (!m_sentences.empty()) {
        setTargets(m_sentences[0].m_sizeFactor);
        m_scale = m_targetScale;
        m_scaleSpeed = Vec2d(0.f, 0.f);
    }
}

void Bor_TalkingBubbleComponent::setTargets(f32 factor) { m_targetScale = Vec2d(factor, factor); }

// Latches a request that Update turns into the open state, so isOpen is still false right after
// this call. On an open bubble it does nothing.
void Bor_TalkingBubbleComponent::setAppear() {
    if (!m_isOpen)
        m_appearRequested = true;
}

// Ignored while the bubble isn't open, which includes the time between setAppear and the Update
// that serves it.
void Bor_TalkingBubbleComponent::setDisappear() {
    if (m_isOpen)
        m_disappearRequested = true;
}

// Steps the index by one. With three sentences and no auto-advance the order is 0, 1, 2, 0; with
// auto-advance it stops on 2, sets m_finished and further calls return at the top.
void Bor_TalkingBubbleComponent::showNextSentence() {
    const Bor_TalkingBubbleComponent_Template* tpl = getBubbleTemplate();
    const bool autoAdvance = tpl && tpl->m_autoAdvance;
    if (autoAdvance && m_finished)
        return;
    const u32 n = m_sentences.size();
    // Also protects the unsigned n - 1 below, which would wrap to a huge value for an empty list.
    if (n <= 1) {
        if (autoAdvance)
            m_finished = true;
        return;
    }
    if (m_currentSentence < n - 1) {
        ++m_currentSentence;
        setTargets(m_sentences[m_currentSentence].m_sizeFactor);
    } else if (autoAdvance) {
        m_finished = true;
    } else {
        m_currentSentence = 0;
        setTargets(m_sentences[0].m_sizeFactor);
    }
    // Besides marking the size change, m_isScaling holds back the next automatic step in Update
    // until the spring is close to its target.
    m_isScaling = true;
    m_shake = true;
}

// Jumps to a sentence with the same resize and shake as a normal step. A list of fewer than two
// sentences or an index out of range changes nothing.
void Bor_TalkingBubbleComponent::showSentence(u32 index) {
    const u32 n = m_sentences.size();
    if (n < 2 || index >= n)
        return;
    m_currentSentence = index;
    setTargets(m_sentences[index].m_sizeFactor);
    m_isScaling = true;
    m_shake = true;
}

// Moves the index without a shake or the scaling flag. An index past the list is stored but leaves
// the target size unchanged; getCurrentTextBox then returns null and isDoneTalking returns true.
void Bor_TalkingBubbleComponent::setCurrentSentence(u32 index) {
    m_currentSentence = index;
    if (index < m_sentences.size())
        setTargets(m_sentences[index].m_sizeFactor);
}

UITextBox* Bor_TalkingBubbleComponent::getCurrentTextBox() const {
    if (m_currentSentence >= m_sentences.size())
        return nullptr;
    return textBoxOf(m_sentences[m_currentSentence].m_actor);
}

bool Bor_TalkingBubbleComponent::isDialogPlaying() const {
    const UITextBox* box = getCurrentTextBox();
    if (!box)
        return false;
    if (box->isDialogPlaying())
        return true;
    // A box that still has a rebuild pending or isn't ready counts as playing. Otherwise
    // auto-advance could skip a sentence before its text had been built.
    return !(box->isRebuildRequested() == 0 && box->isReady() == 1);
}

bool Bor_TalkingBubbleComponent::isDoneTalking() const {
    // A current index past the spawned boxes (a list longer than what was
    // spawned, or none spawned for want of a text path) has nothing left to
    // say: the dialog is finished.
    if (m_currentSentence >= m_sentences.size())
        return true;
    // m_finished is set by showNextSentence only under auto-advance, so a bubble that wraps gets
    // true only through the index test above.
    return m_finished && m_textShown && !isDialogPlaying();
}

// --- frame -------------------------------------------------------------------

f32 Bor_TalkingBubbleComponent::zoomFactor(f32 ratio, f32 zoomRatioMax, f32 zoomScaleMax) {
    // A ratio max at or below 1 would divide 0 by 0: no zoom.
    if (!(zoomRatioMax > 1.f))
        return 1.f;
    // Example with a ratio max of 1.5 and a scale max of 2: a ratio of 1.25 gives t = 0.5 and a
    // factor of 1.5. A camera nearer than the reference clamps to 1, so the balloon never shrinks
    // below its initial scale for a scale max of 1 or more.
    const f32 r = std::min(std::max(ratio, 1.f), zoomRatioMax);
    const f32 t = (r - 1.f) / (zoomRatioMax - 1.f);
    return 1.f + t * (zoomScaleMax - 1.f);
}

// Updates the speed first and moves with the new speed. From rest at 0 towards 1, with stiffness
// 10, damping 2 and dt 0.1, the speed becomes 1 and the value 0.1; the next step gives 1.7 and
// 0.27.
void Bor_TalkingBubbleComponent::springStep(f32& current, f32& speed, f32 target, f32 stiffness, f32 damping, f32 dt) {
    speed += ((target - current) * stiffness - speed * damping) * dt;
    current += speed * dt;
}

void Bor_TalkingBubbleComponent::updateCameraZoom() {
    const Bor_TalkingBubbleComponent_Template* tpl = getBubbleTemplate();
    const CameraControllerManager* cameras = CameraControllerManager::instance();
    if (!tpl || !m_actor || !cameras)
        return;
    const f32 reference = cameras->getInGameDefaultDepth();
    // The reference is a divisor; written this way the test turns away zero, negative values and
    // NaN alike.
    if (!(reference > 0.f))
        return;
    const f32 k = zoomFactor(cameras->getCameraDepth() / reference, tpl->m_zoomRatioMax, tpl->m_zoomScaleMax);
    // Scaling starts from the initial scale, not the current one, so the factor doesn't build up
    // from frame to frame.
    const Vec2d initial = m_actor->getWorldInitialScale();
    m_actor->setScale(Vec2d(initial.x * k, initial.y * k));
}

void Bor_TalkingBubbleComponent::updateSentences() {
    const Bor_TalkingBubbleComponent_Template* tpl = getBubbleTemplate();
    if (!tpl || !m_actor)
        return;
    const Vec3d anchor = getTextPos();
    // While a transition is pending no text counts as current, so the loop below hides them all
    // until the balloon has finished opening or closing.
    const bool active = m_isOpen && !hasPendingTransition(m_animComponent);
    for (u32 i = 0; i < m_sentences.size(); ++i) {
        Actor* text = AIUtils::getActor(m_sentences[i].m_actor);
        if (!text)
            continue;
        if (i == m_currentSentence && active) {
            // Audio is requested only on the change from disabled to enabled, so a line starts
            // once per showing and not on each frame.
            if (!text->isEnabled()) {
                text->enable();
                if (UITextBox* box = text->GetComponent<UITextBox>())
                    box->requestLaunchAudio();
            }
            m_sentenceStarted = true;
            // Set on each pass so the text follows the moving bone. The depth is recomputed for
            // this actor because one that forces its depth can't use the anchor's z.
            text->setPos(Vec3d(anchor.x, anchor.y, childDepth(text, m_actor, tpl->m_textZOffset)));
        } else if (text->isEnabled()) {
            text->disable();
        }
    }
}

// The order matters: requests first, then the sentence step, then the texts, so a new current
// sentence replaces the old one within the same call.
void Bor_TalkingBubbleComponent::Update(f32 dt) {
    const Bor_TalkingBubbleComponent_Template* tpl = getBubbleTemplate();
    if (!tpl || !m_actor)
        return;
    // 1. An appear.
    if (m_appearRequested) {
        m_appearRequested = false;
        if (m_animComponent)
            m_animComponent->m_drawEnabled = 1;
        if (tpl->m_restartOnAppear) {
            setCurrentSentence(0);
            // Auto-advance waits for this flag, which updateSentences sets once a text is really
            // displayed. Clearing it stops the bubble from stepping past the first sentence while
            // it is still opening.
            m_sentenceStarted = false;
        }
        m_isOpen = true;
    }
    // 2. A disappear; a closed balloon whose animation has settled is hidden.
    if (m_disappearRequested) {
        m_isOpen = false;
        m_textShown = false;
        m_isScaling = false;
        m_disappearRequested = false;
    } else if (!hasPendingTransition(m_animComponent) && !m_isOpen) {
        if (m_animComponent)
            m_animComponent->m_drawEnabled = 0;
        return;
    }
    // 3. The size change, or the step to the next sentence.
    if (m_isScaling) {
        // Compares with the scale left by the previous Update's spring step. Only the gap counts,
        // not the speed, and an automatic step can come at the next Update at the earliest.
        if (std::fabs(m_targetScale.x - m_scale.x) < ScaleSettled &&
            std::fabs(m_targetScale.y - m_scale.y) < ScaleSettled)
            m_isScaling = false;
    } else if (tpl->m_autoAdvance && m_sentenceStarted && !isDialogPlaying()) {
        showNextSentence();
    }
    // 4.
    updateSentences();
    // 5.
    if (m_isOpen)
        updateCameraZoom();
    // 6.
    springStep(m_scale.x, m_scaleSpeed.x, m_targetScale.x, tpl->m_scaleStiffness, tpl->m_scaleDamping, dt);
    springStep(m_scale.y, m_scaleSpeed.y, m_targetScale.y, tpl->m_scaleStiffness, tpl->m_scaleDamping, dt);
}

void Bor_TalkingBubbleComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        // showNextSentence and showSentence raise m_shake, and this marker ends it, so the pulse
        // lasts as long as the animation needs.
        if (marker->m_name == StringID(MarkerBounceFinish))
            m_shake = false;
        else if (marker->m_name == StringID(MarkerShowText) && !m_textShown && m_isOpen)
            m_textShown = true;
    } else if (DynamicCast<EventScaleChanged>(event)) {
        if (!m_actor)
            return;
        const Vec2d initial = m_actor->getWorldInitialScale();
        if (initial.x == 0.f)
            return;
        // Carries the balloon's zoom over to the texts. With an initial x of 2 and a current x of
        // 3, f is 1.5 and each text gets 1.5 times its own initial scale. The x axis is enough for
        // both because updateCameraZoom scales them by the same factor.
        const f32 f = m_actor->getScale().x / initial.x;
        for (const SentenceInfo& s : m_sentences)
            if (Actor* text = AIUtils::getActor(s.m_actor)) {
                const Vec2d own = text->getWorldInitialScale();
                text->setScale(Vec2d(own.x * f, own.y * f));
            }
    }
}

// Needs a non-null m_animComponent, which updateAnimInput checks before calling. An input the tree
// doesn't have is skipped.
void Bor_TalkingBubbleComponent::setInput(u32 name, f32 value) {
    const i32 index = m_animComponent->findInputIndex(StringID(name));
    if (index >= 0)
        m_animComponent->getInputs()[u32(index)].setFromF32(value);
}

void Bor_TalkingBubbleComponent::setInput(u32 name, u32 value) {
    const i32 index = m_animComponent->findInputIndex(StringID(name));
    if (index >= 0)
        m_animComponent->getInputs()[u32(index)].setFromU32(value);
}

void Bor_TalkingBubbleComponent::updateAnimInput() {
    if (!m_animComponent)
        return;
    // The casts to u32 are needed: a plain int would fit the f32 and u32 overloads of setInput
    // equally well and the call would not compile.
    setInput(InputBubbleState, u32(m_isOpen ? 1 : 0));
    setInput(InputScaleX, m_scale.x);
    setInput(InputScaleY, m_scale.y);
    setInput(InputShake, u32(m_shake ? 1 : 0));
    setInput(InputBubbleOrientation, m_orientation);
}

} // namespace ZOK
