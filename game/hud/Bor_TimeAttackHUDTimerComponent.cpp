/*
 * Shows the running time and the two targets on screen and warns as a target comes near. The clock
 * itself belongs to the game manager; this code reads it each update, rewrites the strings when
 * the second changes and derives a pulse for colour, size and sound. Three separate text actors
 * display the strings: they are spawned or adopted once, follow bones of the timer's animation and
 * are enabled and disabled with the timer. The time formatting, target lookup and elapsed seconds
 * are static, and the results screen uses them too, so both show and compare the same values.
 */
#include "game/hud/Bor_TimeAttackHUDTimerComponent.h"

#include <cmath>
#include <cstdio>

#include "core/serialize/SerializerObject.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/SoundComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "gameplay/ui/UITextBox.h"

namespace ZOK {

namespace {

// The blend an animation request leaves to the tree (-1).
constexpr u32 AnyBlend = 0xFFFFFFFFu;
// The pulse's ends snap to normal or warning this close to them.
constexpr f32 BlendSnap = 0.02f;

// Does not clamp: t of 0 gives a and 1 gives b, and the callers here pass a blend already within
// that range.
f32 lerp(f32 a, f32 b, f32 t) { return a + (b - a) * t; }

Color blendColor(const Color& a, const Color& b, f32 t) {
    return Color(lerp(a.getRed(), b.getRed(), t), lerp(a.getGreen(), b.getGreen(), t),
                 lerp(a.getBlue(), b.getBlue(), t), lerp(a.getAlpha(), b.getAlpha(), t));
}

void setText(TextInfo& info, i32 seconds) {
    char text[Bor_TimeAttackHUDTimerComponent::TimeTextBytes];
    Bor_TimeAttackHUDTimerComponent::formatTime(text, seconds);
    // Written into the text's own room: a warm frame allocates nothing.
    info.m_text.setText(text);
}

} // namespace

// --- template ------------------------------------------------------------------

void Bor_TimeAttackHUDTimerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The fields are read by position, with no names, so a new or moved field must match the
    // record's order.
    serializer->Serialize(nullptr, m_scale);
    serializer->Serialize(nullptr, m_rightOffset);
    serializer->Serialize(nullptr, m_topOffset);
    serializer->Serialize(nullptr, m_timeTextBoneName);
    serializer->Serialize(nullptr, m_target1TextBoneName);
    serializer->Serialize(nullptr, m_target0TextBoneName);
    serializer->Serialize(nullptr, m_timerBoneName);
    serializer->Serialize(nullptr, m_textActorPath);
    serializer->Serialize(nullptr, m_timeTextSize);
    serializer->Serialize(nullptr, m_warningTextSize);
    serializer->Serialize(nullptr, m_targetTextSize);
    serializer->Serialize(nullptr, m_normalColor);
    serializer->Serialize(nullptr, m_warningColor);
    serializer->Serialize(nullptr, m_warningSeconds);
    serializer->Serialize(nullptr, m_blinkPeriod);
    serializer->Serialize(nullptr, m_appearAnim);
    serializer->Serialize(nullptr, m_markerAnim);
    serializer->Serialize(nullptr, m_criticSoundId);
}

ActorComponent* Bor_TimeAttackHUDTimerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_TimeAttackHUDTimerComponent();
}

// --- shared by the time attack's actors ----------------------------------------

void Bor_TimeAttackHUDTimerComponent::formatTime(char (&out)[TimeTextBytes], i32 seconds) {
    // Clamped first, because the remainder of a negative number is negative and would print a
    // second minus sign.
    if (seconds < 0)
        seconds = 0;
    // Minutes are not turned into hours: 75 gives 1:15, 605 gives 10:05 and 3600 gives 60:00. The
    // size passed in makes longer text end early instead of overrunning the buffer.
    std::snprintf(out, TimeTextBytes, "%i:%02i", int(seconds / 60), int(seconds % 60));
}

i32 Bor_TimeAttackHUDTimerComponent::getTargetTime(u32 index) {
    const i32 fallback = index == 0 ? DefaultTarget0 : DefaultTarget1;
    const Bor_GameManager* game = Bor_GameManager::get();
    const Bor_GameManagerConfig_Template* config = game ? game->getTemplate() : nullptr;
    if (!config)
        return fallback;
    // A negative threshold means the level has none and selects the default. Zero is kept as a
    // real target.
    const i32 threshold = config->getTimeAttackThreshold(game->getCurrentLevelTag(), index != 0);
    return threshold < 0 ? fallback : threshold;
}

i32 Bor_TimeAttackHUDTimerComponent::getElapsedSeconds() {
    const Bor_GameManager* game = Bor_GameManager::get();
    // The fraction is cut off, not rounded, so a clock of 60.9 is still second 60 and still meets
    // a target of 60.
    return game ? i32(game->m_timeAttackTime) : 0;
}

f32 Bor_TimeAttackHUDTimerComponent::warningBlend(f32 sinceOpen, f32 period) {
    // A period of 0 or less would make the count infinite (or NaN), whose
    // parity is meaningless: the warning is held instead.
    if (!(period > 0.f))
        return 1.f;
    // Even periods stay normal and odd ones rise to the warning and fall back, so a window always
    // opens on the normal look. With a period of 0.5, 0.25 seconds give 0.5 periods and a blend of
    // 0; 0.875 seconds give 1.75 periods, a fraction of 0.75 and a blend of 0.5.
    const f32 periods = sinceOpen / period;
    const f32 whole = std::floor(periods);
    if (std::fmod(whole, 2.f) == 0.f)
        return 0.f;
    const f32 fraction = periods - whole;
    f32 t = fraction < 0.5f ? fraction * 2.f : (1.f - fraction) * 2.f;
    // A frame seldom lands exactly on a peak or an end, so 0.99 becomes the full warning and 0.01
    // the normal look.
    if (t > 1.f - BlendSnap)
        t = 1.f;
    else if (t < BlendSnap)
        t = 0.f;
    return t;
}

// --- the component -------------------------------------------------------------

Bor_TimeAttackHUDTimerComponent::~Bor_TimeAttackHUDTimerComponent() {}

const Bor_TimeAttackHUDTimerComponent_Template* Bor_TimeAttackHUDTimerComponent::tpl() const {
    return DynamicCast<Bor_TimeAttackHUDTimerComponent_Template>(getTemplate());
}

void Bor_TimeAttackHUDTimerComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_TimeAttackHUDTimerComponent_Template* t = tpl();
    // Without a template the timer is never published to the manager and has no text actors; the
    // later methods test for each of these themselves.
    if (!m_actor || !t)
        return;
    m_animComponent = m_actor->GetComponent<AnimatedComponent>();
    m_soundComponent = m_actor->GetComponent<SoundComponent>();
    if (m_animComponent)
        m_animComponent->setUpdateAnimInput(this);
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->setTimeAttackHudTimerActor(m_actor->getRef());
    m_timeText.m_size = t->m_timeTextSize;
    m_target0Text.m_size = t->m_targetTextSize;
    m_target1Text.m_size = t->m_targetTextSize;
    // Has to come before the spawn, which copies these strings, colours and sizes into the text
    // boxes.
    resetTexts();
    spawnTextActors();
    updatePosition();
    // Taken after updatePosition, so the initial position is the place on screen and not the one
    // the actor was loaded at.
    m_actor->setLocalInitialPos(m_actor->getPos());
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
}

void Bor_TimeAttackHUDTimerComponent::spawnTextActors() {
    const Bor_TimeAttackHUDTimerComponent_Template* t = tpl();
    if (!t || !m_actor || t->m_textActorPath.isEmpty())
        return;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    if (!spawner)
        return;
    // The spawner must know the path before getSpawnee can be asked for actors of it.
    spawner->declareNeedsSpawnee(m_actor, &m_textSpawner, t->m_textActorPath);
    ActorRef* refs[] = {&m_timeTextActor, &m_target0TextActor, &m_target1TextActor};
    const TextInfo* infos[] = {&m_timeText, &m_target0Text, &m_target1Text};
    for (u32 i = 0; i < 3; ++i) {
        Actor* text = m_textSpawner.getSpawnee(m_actor->getScene(), m_actor->getPos(), 0.f);
        if (!text)
            continue;
        // Adds the entry that putText later overwrites at index 0.
        if (UITextBox* box = text->GetComponent<UITextBox>())
            box->addTextFromStr(*infos[i]);
        *refs[i] = ActorRef(text);
        text->disable();
    }
}

// Does the work of spawnTextActors for actors that already exist, but leaves them enabled or
// disabled as they are. A null argument keeps the current reference. From here on the actors
// belong to the timer, since deleteTextActors destroys whatever the references name.
void Bor_TimeAttackHUDTimerComponent::adoptTextActors(Actor* time, Actor* target0, Actor* target1) {
    Actor* actors[] = {time, target0, target1};
    ActorRef* refs[] = {&m_timeTextActor, &m_target0TextActor, &m_target1TextActor};
    const TextInfo* infos[] = {&m_timeText, &m_target0Text, &m_target1Text};
    for (u32 i = 0; i < 3; ++i) {
        if (!actors[i])
            continue;
        if (UITextBox* box = actors[i]->GetComponent<UITextBox>())
            box->addTextFromStr(*infos[i]);
        *refs[i] = ActorRef(actors[i]);
    }
}

// The references are emptied as well, so a second call, or a late putText, finds no actor to
// touch.
void Bor_TimeAttackHUDTimerComponent::deleteTextActors() {
    for (ActorRef* ref : {&m_timeTextActor, &m_target0TextActor, &m_target1TextActor}) {
        if (Actor* text = ref->getActor())
            text->requestDestruction();
        *ref = ActorRef();
    }
}

void Bor_TimeAttackHUDTimerComponent::onResourceReady() {
    const Bor_TimeAttackHUDTimerComponent_Template* t = tpl();
    if (!t || !m_animComponent)
        return;
    // Looked up once here rather than by name each frame. A negative index marks a bone that was
    // not found, and its users test for that.
    m_timerBone = m_animComponent->getBoneIndex(t->m_timerBoneName);
    m_timeTextBone = m_animComponent->getBoneIndex(t->m_timeTextBoneName);
    m_target0TextBone = m_animComponent->getBoneIndex(t->m_target0TextBoneName);
    m_target1TextBone = m_animComponent->getBoneIndex(t->m_target1TextBoneName);
}

// Returns the timer to the start of a run. It runs at load and again at each activation, so the
// targets are those of the level current at that moment.
void Bor_TimeAttackHUDTimerComponent::resetTexts() {
    const Bor_TimeAttackHUDTimerComponent_Template* t = tpl();
    m_target0 = getTargetTime(0);
    m_target1 = getTargetTime(1);
    m_targetOk0 = 1;
    m_targetOk1 = 1;
    // Must agree with the 0 written as text below, because updateTimer rebuilds the string only
    // when the second differs from this value.
    m_shownSeconds = 0;
    setText(m_timeText, 0);
    setText(m_target0Text, m_target0);
    setText(m_target1Text, m_target1);
    const u32 normal = t ? t->m_normalColor.getAsU32() : 0xFFFFFFFFu;
    m_timeText.m_color = normal;
    m_target0Text.m_color = normal;
    m_target1Text.m_color = normal;
    if (t)
        m_timeText.m_size = t->m_timeTextSize;
}

void Bor_TimeAttackHUDTimerComponent::onBecomeActive() {
    const Bor_TimeAttackHUDTimerComponent_Template* t = tpl();
    resetTexts();
    if (m_animComponent && t && t->m_appearAnim.isValid())
        m_animComponent->setAnim(t->m_appearAnim, AnyBlend);
    // The text actors were spawned hidden and are hidden again when the
    // timer goes inactive: they show with it.
    for (ActorRef ref : {m_timeTextActor, m_target0TextActor, m_target1TextActor})
        if (Actor* text = ref.getActor())
            text->enable();
    // Sent at once, so the boxes do not show the last run's strings until the next updateTexts,
    // which a pause would hold back.
    putText(m_timeTextActor, m_timeText);
    putText(m_target0TextActor, m_target0Text);
    putText(m_target1TextActor, m_target1Text);
    updatePosition();
}

void Bor_TimeAttackHUDTimerComponent::onBecomeInactive() {
    for (ActorRef ref : {m_timeTextActor, m_target0TextActor, m_target1TextActor})
        if (Actor* text = ref.getActor())
            text->disable();
    // updateTexts is what normally ends the sound, so a timer that goes inactive inside a warning
    // window has to stop it here.
    stopCriticSound();
}

void Bor_TimeAttackHUDTimerComponent::onActorClearComponents() {
    // Another timer may have been published since; its reference is left alone.
    if (Bor_GameManager* game = Bor_GameManager::get())
        if (m_actor && game->getTimeAttackHudTimerActor() == m_actor->getRef())
            game->setTimeAttackHudTimerActor(ObjectRef());
    deleteTextActors();
    stopCriticSound();
}

void Bor_TimeAttackHUDTimerComponent::onEvent(Event* event) {
    const auto* marker = DynamicCast<AnimGameplayEvent>(event);
    // Other animation markers arrive through the same event type, so the name decides.
    if (!marker || marker->m_name != StringID(MarkerEventId))
        return;
    const Bor_TimeAttackHUDTimerComponent_Template* t = tpl();
    if (m_animComponent && t && t->m_markerAnim.isValid())
        m_animComponent->setAnim(t->m_markerAnim, AnyBlend);
}

void Bor_TimeAttackHUDTimerComponent::updateAnimInput() {
    if (!m_animComponent)
        return;
    // Each input is optional: a tree that lacks one returns a negative index and only that input
    // is skipped.
    const i32 ok0 = m_animComponent->findInputIndex(StringID(TargetOk0Input));
    if (ok0 >= 0)
        m_animComponent->getInputs()[u32(ok0)].setFromU32(u32(m_targetOk0));
    const i32 ok1 = m_animComponent->findInputIndex(StringID(TargetOk1Input));
    if (ok1 >= 0)
        m_animComponent->getInputs()[u32(ok1)].setFromU32(u32(m_targetOk1));
}

void Bor_TimeAttackHUDTimerComponent::Update(f32) {
    // The order matters: the texts are placed from the actor's position and scale, so these must
    // be updated first, and the string must be current before it is sent to its box.
    updateTimer();
    updatePosition();
    updateTexts();
}

void Bor_TimeAttackHUDTimerComponent::updateTimer() {
    const i32 s = getElapsedSeconds();
    // The text is only rebuilt when the second changes, so that a warm
    // frame allocates nothing.
    if (s != m_shownSeconds) {
        setText(m_timeText, s);
        m_shownSeconds = s;
    }
    // The flags only fall here and only resetTexts raises them. The target's own second still
    // counts as met, in line with the test for a medal: with a target of 60 the flag drops at 61.
    if (s > m_target0)
        m_targetOk0 = 0;
    if (s > m_target1)
        m_targetOk1 = 0;
}

void Bor_TimeAttackHUDTimerComponent::updatePosition() {
    const Bor_TimeAttackHUDTimerComponent_Template* t = tpl();
    const GFXAdapter* gfx = GFXAdapter::instance();
    if (!t || !gfx || !m_actor)
        return;
    // The offsets are in units of a 1280x720 screen. At 1920x1080 both factors are 1.5, so a right
    // offset of 100 puts the actor at x = 1920 - 150 = 1770. Each axis scales by itself, so
    // another screen shape stretches the timer.
    const f32 sx = f32(gfx->getScreenWidth()) / 1280.f;
    const f32 sy = f32(gfx->getScreenHeight()) / 720.f;
    m_actor->set2DPos(Vec2d(f32(gfx->getScreenWidth()) - t->m_rightOffset * sx, t->m_topOffset * sy));
    m_actor->setScale(Vec2d(t->m_scale * sx, t->m_scale * sy));
}

Vec2d Bor_TimeAttackHUDTimerComponent::getTimerBonePos() const {
    if (!m_actor)
        return Vec2d(0.f, 0.f);
    Vec2d bone;
    // Falls back to the actor's own position when the bone is unknown or cannot be read.
    if (m_timerBone < 0 || !m_animComponent || !m_animComponent->getBonePos(u32(m_timerBone), bone, 0))
        return m_actor->get2DPos();
    // The bone is relative to the actor: it is turned by the actor's angle, scaled per axis and
    // then added. With no rotation, an actor at (1000, 50) with scale 2 and a bone at (10, 5) give
    // (1020, 60).
    const Vec2d turned = bone.Rotate(m_actor->getAngle());
    const Vec2d& scale = m_actor->getScale();
    return m_actor->get2DPos() + Vec2d(turned.x * scale.x, turned.y * scale.y);
}

void Bor_TimeAttackHUDTimerComponent::placeAtBone(ActorRef ref, i32 bone) {
    Actor* text = ref.getActor();
    if (!text || !m_actor || bone < 0 || !m_animComponent)
        return;
    // A bone that cannot be read leaves the text where it was last placed.
    Vec2d pos;
    if (!m_animComponent->getBonePos(u32(bone), pos, 0))
        return;
    const Vec2d turned = pos.Rotate(m_actor->getAngle());
    const Vec2d& scale = m_actor->getScale();
    text->set2DPos(m_actor->get2DPos() + Vec2d(turned.x * scale.x, turned.y * scale.y));
    // The bone's scale is used as it is, without the actor's scale, which above affects only the
    // position.
    Vec2d boneScale;
    if (m_animComponent->getBoneScale(u32(bone), boneScale))
        text->setScale(boneScale);
}

void Bor_TimeAttackHUDTimerComponent::putText(ActorRef ref, const TextInfo& info) {
    if (Actor* text = ref.getActor())
        if (UITextBox* box = text->GetComponent<UITextBox>())
            box->setTextAt(info, 0);
}

void Bor_TimeAttackHUDTimerComponent::updateTexts() {
    const Bor_TimeAttackHUDTimerComponent_Template* t = tpl();
    const Bor_GameManager* game = Bor_GameManager::get();
    // A pause freezes the display as it stands, including a warning and its sound. Only a finished
    // run clears them.
    if (!t || !game || game->m_timeAttackFinished || game->isInPause()) {
        // A finished run warns no more.
        if (game && game->m_timeAttackFinished) {
            m_warning = 0;
            stopCriticSound();
        }
        return;
    }
    // 1. Target 1 first, then target 0: the first open window drives the
    // pulse.
    const i32 s = getElapsedSeconds();
    // The pulse needs the fraction of the second, while the window test below works on whole
    // seconds, like the displayed time.
    const f32 elapsed = game->m_timeAttackTime;
    f32 blend = 0.f;
    m_warning = 0;
    for (i32 target : {m_target1, m_target0}) {
        // Both ends belong to the window: with a target of 90 and 10 warning seconds it covers
        // seconds 80 to 90, so a clock of 90.9 still warns.
        if (s > target || s < target - t->m_warningSeconds)
            continue;
        m_warning = 1;
        // Measured from the opening of the window, so the pulse starts the same way for either
        // target. In the example above, a clock of 85.5 is 5.5 seconds in.
        blend = warningBlend(elapsed - f32(target - t->m_warningSeconds), t->m_blinkPeriod);
        break;
    }
    // Outside a window the blend is 0, which puts the normal colour and size back without a
    // separate reset.
    m_timeText.m_color = blendColor(t->m_normalColor, t->m_warningColor, blend).getAsU32();
    m_timeText.m_size = lerp(t->m_timeTextSize, t->m_warningTextSize, blend);
    // 2.
    if (m_warning)
        playCriticSound();
    else
        stopCriticSound();
    // 3.
    placeAtBone(m_timeTextActor, m_timeTextBone);
    placeAtBone(m_target0TextActor, m_target0TextBone);
    placeAtBone(m_target1TextActor, m_target1TextBone);
    // Sent on every running update and not only when the second changes, because the pulse alters
    // colour and size in between.
    putText(m_timeTextActor, m_timeText);
    putText(m_target0TextActor, m_target0Text);
    putText(m_target1TextActor, m_target1Text);
}

void Bor_TimeAttackHUDTimerComponent::playCriticSound() {
    // Any handle but NoSound means this window has already asked for its sound, so calling this
    // every update does not restart it.
    if (m_criticSound != NoSound)
        return;
    const Bor_TimeAttackHUDTimerComponent_Template* t = tpl();
    ++m_criticSoundStarts;
    // Without a sound component the handle stays taken, so that the sound
    // is asked for once per window all the same.
    m_criticSound = 0;
    if (m_soundComponent && t)
        m_criticSound = m_soundComponent->playSound(t->m_criticSoundId);
    // A sound that could not be started also counts as taken; otherwise each update in the window
    // would ask again.
    if (m_criticSound == NoSound)
        m_criticSound = 0;
}

void Bor_TimeAttackHUDTimerComponent::stopCriticSound() {
    if (m_criticSound == NoSound)
        return;
    // The sound may have ended by itself while the window was still open, so it is stopped only if
    // it still plays.
    if (m_soundComponent && m_soundComponent->isPlaying(m_criticSound))
        m_soundComponent->stopSound(m_criticSound, 0);
    // Released in either case, which is what allows the next window to start the sound again.
    m_criticSound = NoSound;
}

} // namespace ZOK
