/*
 * Flies a punched actor across the screen to the HUD timer and switches the game into time-attack
 * mode. Control passes through flags, not direct calls: onEvent records the punch, the next Update
 * consumes it in updateShake, and startMovement builds the spline that later updates follow.
 * updateAnimInput hands m_state to the animation, whose marker comes back through onEvent to
 * enable the flag and timer. The bubble is a separate actor held by reference, so each use
 * resolves it again and copes with its absence.
 */
#include "game/hud/Bor_ChronoAIComponent.h"

#include <cmath>
#include <cstdio>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextInfo.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/friends/Bor_TalkingBubbleComponent.h"
#include "game/hud/Bor_TimeAttackHUDTimerComponent.h"
#include "game/manager/Bor_GameManager.h"

namespace ZOK {

namespace {

// A reference that doesn't resolve to an Actor is skipped, so a level lacking one of these actors
// needs no check at the call.
void enableRef(ObjectRef ref, bool enable) {
    if (Actor* actor = DynamicCast<Actor>(ref.getObject())) {
        if (enable)
            actor->enable();
        else
            actor->disable();
    }
}

} // namespace

// --- template ------------------------------------------------------------------

void Bor_ChronoAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The fields are passed without names, so their order has to match the record; moving a line
    // would read one field from another's place.
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_boneName);
    serializer->Serialize(nullptr, m_bubblePath);
    serializer->Serialize(nullptr, m_medalIconPath1);
    serializer->Serialize(nullptr, m_medalIconPath2);
    serializer->Serialize(nullptr, m_textColor);
    serializer->Serialize(nullptr, m_textSize);
    serializer->Serialize(nullptr, m_flightDuration);
    serializer->Serialize(nullptr, m_arcHeight);
}

ActorComponent* Bor_ChronoAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ChronoAIComponent();
}

// --- texts ---------------------------------------------------------------------

String Bor_ChronoAIComponent::makeBubbleText(const Path& icon1, i32 target0, const Path& icon2, i32 target1) {
    // These locals own the characters that cStr points to, so they have to live until snprintf has
    // run.
    const String8 a = icon1.getString8();
    const String8 b = icon2.getString8();
    if (target0 < 0)
        target0 = 0;
    // A negative target is shown as 0:00; without the clamp, -5 would print as 0:-5, since % keeps
    // the sign of its left operand.
    if (target1 < 0)
        target1 = 0;
    char text[2 * Path::TextBufferSize + 64];
    // Seconds are split into minutes and two-digit seconds: 95 gives 1:35 and 60 gives 1:00.
    // snprintf cuts the text at the buffer's size, so long icon paths can't write past it.
    std::snprintf(text, sizeof(text), "[actor:%s] %i:%02i \n [actor:%s] %i:%02i", a.cStr(), int(target0 / 60),
                  int(target0 % 60), b.cStr(), int(target1 / 60), int(target1 % 60));
    return String(text);
}

// Maps the direction to 0..1 by its angle from the +x axis: (1, 0) gives 0, (0, 1) gives 0.5 and
// (-1, 0) gives 1. The final fabs drops the sign, so (0, -1) gives 0.5 too.
f32 Bor_ChronoAIComponent::bubbleOrientation(const Vec2d& direction) {
    // Rounding can push a unit vector's x slightly past 1, and acos returns NaN outside [-1, 1].
    f32 x = direction.x;
    if (x > 1.f)
        x = 1.f;
    else if (x < -1.f)
        x = -1.f;
    f32 a = std::acos(x);
    if (direction.y < 0.f)
        a = -a;
    // acos lies in [0, pi], so a is already inside (-pi, pi] but for -pi,
    // which wraps to pi.
    if (a <= -MTH_PI)
        a += 2.f * MTH_PI;
    return std::fabs(a) / MTH_PI;
}

// --- the component -------------------------------------------------------------

Bor_ChronoAIComponent::~Bor_ChronoAIComponent() {}

const Bor_ChronoAIComponent_Template* Bor_ChronoAIComponent::tpl() const {
    return DynamicCast<Bor_ChronoAIComponent_Template>(getTemplate());
}

void Bor_ChronoAIComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_animComponent = m_actor->GetComponent<AnimatedComponent>();
    // Registers this component as the source of the animation's inputs, served by updateAnimInput.
    if (m_animComponent)
        m_animComponent->setUpdateAnimInput(this);
    spawnBubble();
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->setChronoActor(m_actor->getRef());
    // onEvent handles these two kinds: the punch starts the flight, the animation's marker ends
    // the sequence.
    m_actor->registerEvent(PunchStim::GetClassCRCStatic(), this);
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
}

void Bor_ChronoAIComponent::spawnBubble() {
    const Bor_ChronoAIComponent_Template* t = tpl();
    if (!t || t->m_bubblePath.isEmpty())
        return;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    if (!spawner)
        return;
    // The spawner is told of the bubble's path first, then the generator is asked for the actor;
    // without a spawnee m_bubble stays unset and the bubble calls do nothing.
    spawner->declareNeedsSpawnee(m_actor, &m_bubbleSpawner, t->m_bubblePath);
    Actor* bubble = m_bubbleSpawner.getSpawnee(m_actor->getScene(), m_actor->getPos(), 0.f);
    if (!bubble)
        return;
    m_bubble = ActorRef(bubble);
    // The targets are read here once, at load; a target that changes later doesn't alter the text.
    m_bubbleText = makeBubbleText(t->m_medalIconPath1, Bor_TimeAttackHUDTimerComponent::getTargetTime(0),
                                  t->m_medalIconPath2, Bor_TimeAttackHUDTimerComponent::getTargetTime(1));
    bubbleSetText(m_bubbleText, t->m_textColor.getAsU32(), t->m_textSize);
    bubbleAppear();
    // The bubble stays hidden until the first updateBubble enables it, so it doesn't show before
    // the chrono itself is updated.
    bubble->disable();
}

// The bubble actor's talking bubble says the time to beat; each call is
// counted too (for the program's report).
namespace {

Bor_TalkingBubbleComponent* talkingBubble(ActorRef& ref) {
    Actor* bubble = ref.getActor();
    return bubble ? bubble->GetComponent<Bor_TalkingBubbleComponent>() : nullptr;
}

} // namespace

void Bor_ChronoAIComponent::bubbleSetText(const String& text, u32 color, f32 size) {
    Bor_TalkingBubbleComponent* talk = talkingBubble(m_bubble);
    if (!talk)
        return;
    // Counted after the lookup, so the counters hold the calls that reached a talking bubble, not
    // the attempts.
    ++m_bubbleCalls.texts;
    Vector<TextInfo> texts;
    TextInfo info;
    info.m_text = text;
    info.m_color = color;
    info.m_size = size;
    texts.push_back(info);
    talk->setSentencesStr(texts);
}

void Bor_ChronoAIComponent::bubbleAppear() {
    if (Bor_TalkingBubbleComponent* talk = talkingBubble(m_bubble)) {
        ++m_bubbleCalls.appears;
        talk->setAppear();
    }
}

void Bor_ChronoAIComponent::bubbleDisappear() {
    if (Bor_TalkingBubbleComponent* talk = talkingBubble(m_bubble)) {
        ++m_bubbleCalls.disappears;
        talk->setDisappear();
    }
}

void Bor_ChronoAIComponent::bubbleSetOrientation(f32 value) {
    if (Bor_TalkingBubbleComponent* talk = talkingBubble(m_bubble)) {
        ++m_bubbleCalls.orientations;
        m_bubbleCalls.orientation = value;
        talk->m_orientation = value;
    }
}

void Bor_ChronoAIComponent::onResourceReady() {
    const Bor_ChronoAIComponent_Template* t = tpl();
    // Until this lookup succeeds m_boneIndex stays -1, and updateBubble leaves the bubble where it
    // was spawned.
    if (t && m_animComponent && t->m_boneName.isValid())
        m_boneIndex = m_animComponent->getBoneIndex(t->m_boneName);
}

void Bor_ChronoAIComponent::onBecomeInactive() {
    // The bubble is an actor of its own, so it has to be hidden along with the chrono;
    // updateBubble enables it again once updates resume.
    if (Actor* bubble = m_bubble.getActor())
        bubble->disable();
}

void Bor_ChronoAIComponent::onActorClearComponents() {
    if (Actor* bubble = m_bubble.getActor())
        if (!bubble->isDestructionRequested())
            if (Scene* scene = bubble->getScene())
                scene->unregisterPickable(bubble, 1);
    m_bubble = ActorRef();
    if (Bor_GameManager* game = Bor_GameManager::get())
        if (m_actor && game->getChronoActor() == m_actor->getRef())
            game->setChronoActor(ObjectRef());
}

void Bor_ChronoAIComponent::onEvent(Event* event) {
    Bor_GameManager* game = Bor_GameManager::get();
    if (DynamicCast<PunchStim>(event)) {
        // Only a player's punch counts, and none does while a page change is playing.
        if (!game || !game->getPlayerFromActor(event->getSender()) || game->isPlayingChangePageSequence())
            return;
        // Only a flag is set here; the flight starts in the next update, and several punches
        // before it count as one.
        m_punched = 1;
        return;
    }
    const auto* marker = DynamicCast<AnimGameplayEvent>(event);
    if (!marker || marker->m_name != StringID(StartMarkerId) || !game)
        return;
    enableRef(game->getTimeAttackFlagActor(), true);
    enableRef(game->getTimeAttackHudTimerActor(), true);
    game->setIsTimeAttack(1);
    if (m_actor)
        m_actor->disable();
}

void Bor_ChronoAIComponent::updateAnimInput() {
    if (!m_animComponent)
        return;
    const i32 index = m_animComponent->findInputIndex(StringID(StateInput));
    // The index is tested before the cast: -1 as a u32 would be 4294967295, far outside the
    // inputs.
    if (index >= 0)
        m_animComponent->getInputs()[u32(index)].setFromU32(u32(m_state));
}

void Bor_ChronoAIComponent::Update(f32 dt) {
    updateBubble();
    updateShake(dt);
}

void Bor_ChronoAIComponent::updateBubble() {
    Actor* bubble = m_bubble.getActor();
    if (!bubble || !m_actor)
        return;
    if (!bubble->isEnabled())
        bubble->enable();
    if (m_boneIndex < 0 || !m_animComponent)
        return;
    Vec2d pos;
    // The bone position is 2D, so the depth comes from the chrono. When the lookup fails the
    // bubble keeps its last place.
    if (m_animComponent->getBonePos(u32(m_boneIndex), pos, 0))
        bubble->setPos(Vec3d(pos.x, pos.y, m_actor->getDepth()));
    Vec2d direction;
    if (m_animComponent->getBoneOrientation(u32(m_boneIndex), direction))
        bubbleSetOrientation(bubbleOrientation(direction));
}

void Bor_ChronoAIComponent::startMovement() {
    const Bor_ChronoAIComponent_Template* t = tpl();
    // 1.
    m_state = State_Flying;
    bubbleDisappear();
    // Cleared before the checks below: if one of them returns, the spline has no points and
    // updateShake moves nothing.
    m_flight.clear();
    // 2.
    Bor_GameManager* game = Bor_GameManager::get();
    const GFXAdapter* gfx = GFXAdapter::instance();
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // durations; the spline's keys need distinct times.
    if (!t || !game || !gfx || !m_actor || !(t->m_flightDuration > 0.f))
        return;
    Actor* timer = DynamicCast<Actor>(game->getTimeAttackHudTimerActor().getObject());
    if (!timer)
        return;
    // The timer's position is used as screen coordinates without projection, unlike the start. It
    // is the fallback when the timer has no HUD component to give a bone position.
    Vec3d target(timer->getPos().x, timer->getPos().y, timer->getDepth());
    if (const auto* hud = timer->GetComponent<Bor_TimeAttackHUDTimerComponent>()) {
        const Vec2d bone = hud->getTimerBonePos();
        target = Vec3d(bone.x, bone.y, timer->getDepth());
    }
    Vec3d start;
    gfx->compute3DTo2D(m_actor->getPos(), start);
    // 3. The arc bulges sideways of the way; a target on the chrono's own
    // screen point has no way, so no bulge (d = 0) either.
    const Vec3d way = target - start;
    const f32 length = std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z);
    const Vec3d d = length > 0.f ? Vec3d(way.x / length, way.y / length, way.z / length) : Vec3d(0.f, 0.f, 0.f);
    // The midpoint is shifted at right angles to the way. From (100, 500) to (500, 500) at equal
    // depth, d is (1, 0, 0), so an arc height of 100 puts the middle at (300, 600), lower on the
    // screen as y points down; flying left bulges upwards.
    const Vec3d middle = (start + target) * 0.5f + Vec3d(-d.y, d.x, d.z) * t->m_arcHeight;
    m_flight.AddSplinePoint(start, Spline::interp_spline, 0.f);
    m_flight.AddSplinePoint(middle, Spline::interp_spline, t->m_flightDuration * 0.5f);
    // Keys are in seconds, matching m_flightTime: a duration of 0.5 gives 0, 0.25 and 0.5.
    m_flight.AddSplinePoint(target, Spline::interp_spline, t->m_flightDuration);
    // 4.
    m_flightTime = 0.f;
    // The game's sequence gets the same duration as the flight, so the two run for equal times.
    game->triggerStartTimeAttackSequence(t->m_flightDuration);
}

void Bor_ChronoAIComponent::updateShake(f32 dt) {
    if (m_punched) {
        startMovement();
        m_punched = 0;
        // This frame's dt isn't counted, so the flight begins from time 0 on the next update.
        return;
    }
    const Bor_ChronoAIComponent_Template* t = tpl();
    if (m_state != State_Flying || !t || !m_actor || m_flight.GetNumPoints() == 0)
        return;
    m_flightTime += dt;
    // The clamp makes the end tests below exact: 0.49 + 0.03 with a duration of 0.5 becomes 0.5,
    // and the last point is then taken as it stands, not interpolated.
    if (m_flightTime > t->m_flightDuration)
        m_flightTime = t->m_flightDuration;
    Vec3d screen;
    if (m_flightTime >= t->m_flightDuration)
        screen = m_flight.GetNthPoint(i32(m_flight.GetNumPoints()) - 1);
    else
        m_flight.GetInterpolatedAtTime(m_flightTime, screen);
    if (const GFXAdapter* gfx = GFXAdapter::instance()) {
        Vec3d world;
        // Converted anew each update, so the path stays fixed on the screen even if the camera
        // moves. The chrono keeps its own depth; the spline's z isn't used here.
        gfx->compute2DTo3D(Vec2d(screen.x, screen.y), m_actor->getDepth(), world);
        m_actor->setPos(Vec3d(world.x, world.y, m_actor->getDepth()));
    }
    // Leaving State_Flying stops the moves: later updates return early unless another punch
    // arrives.
    if (m_flightTime >= t->m_flightDuration)
        m_state = State_Arrived;
}

} // namespace ZOK
