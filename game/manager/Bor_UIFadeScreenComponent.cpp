/*
 * Runs one screen fade at a time as a small state machine made of the current entry's index, a
 * covering flag and a progress in seconds. The start and stop calls only set that state; Update
 * advances it, clears it when an uncovering fade has run out, and keeps the actor scaled to the
 * display. The animated component is given this component as its input source, and updateAnimInput
 * turns the state into animation inputs. The queries work from the same state and change nothing.
 * An index without a template entry reads as no fade throughout.
 */
#include "game/manager/Bor_UIFadeScreenComponent.h"

#include "core/Assert.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventShow.h"
#include "game/manager/Bor_GameManager.h"

namespace ZOK {

void UIFadeEntry::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    // The fields are unnamed, so they are matched by position and their order must stay as the
    // data has it.
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    serializer->Serialize(nullptr, m_name);
    serializer->Serialize(nullptr, m_duration);
    serializer->Serialize(nullptr, m_color);
    serializer->Serialize(nullptr, m_animation);
    serializer->CloseObjectGroup();
}

// --- template ---

void Bor_UIFadeScreenComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    UIComponent_Template::SerializeImpl(serializer, flags);
    if (serializer->isReading()) {
        // A new entry starts without names.
        m_fades.clear();
    }
    serializer->Serialize(nullptr, m_fades, flags);
    if (serializer->isReading() && serializer->hasFailed())
        m_fades.clear();
}

ActorComponent* Bor_UIFadeScreenComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_UIFadeScreenComponent();
}

// --- component ---

Bor_UIFadeScreenComponent::~Bor_UIFadeScreenComponent() {}

void Bor_UIFadeScreenComponent::onActorClearComponents() {
    UIComponent::onActorClearComponents();
    // Every component of the actor is told before any is deleted: the
    // animated component stops calling this one, which may go first.
    if (m_animated && m_animated->getUpdateAnimInput() == this)
        m_animated->setUpdateAnimInput(nullptr);
    // Forgotten even when another object had taken over the inputs; the later uses all test the
    // pointer first.
    m_animated = nullptr;
}

// Null when the template is of another class, which the callers treat as having no fades.
const Bor_UIFadeScreenComponent_Template* Bor_UIFadeScreenComponent::getFadeTemplate() const {
    return DynamicCast<Bor_UIFadeScreenComponent_Template>(m_template);
}

void Bor_UIFadeScreenComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    UIComponent::SerializeImpl(serializer, flags);
}

void Bor_UIFadeScreenComponent::onActorLoaded(Pickable::HotReloadType type) {
    // 1.
    UIComponent::onActorLoaded(type);
    // 2.
    m_animated = m_actor ? m_actor->GetComponent<AnimatedComponent>() : nullptr;
    // Switched off until a fade starts, so an idle fade screen plays nothing.
    if (m_animated) {
        m_animated->setActivity(false);
        m_animated->setUpdateAnimInput(this);
        m_animated->setInputUpdateMode(AnimInputUpdateMode);
    }
    // 3. The component tests load the actor without the game, whose hook
    // object makes the game manager in the program.
    if (Bor_GameManager* game = Bor_GameManager::get())
        if (m_actor)
            game->setFadeScreenActor(ActorRef(m_actor));
}

// An index of -1 means not found yet, so the lookup is repeated on a later call until the
// animation offers a position input.
void Bor_UIFadeScreenComponent::onResourceReady() {
    UIComponent::onResourceReady();
    if (m_posInput == -1)
        findInputs();
}

void Bor_UIFadeScreenComponent::findInputs() {
    if (!m_animated)
        return;
    m_posInput = m_animated->findInputIndex(StringID(PositionInputName));
    m_dirInput = m_animated->findInputIndex(DirectionInput);
}

void Bor_UIFadeScreenComponent::setAnimatedActivity(bool on) {
    if (m_animated)
        m_animated->setActivity(on);
}

i32 Bor_UIFadeScreenComponent::getFadeEntryIndex(const StringID& name) const {
    const Bor_UIFadeScreenComponent_Template* tpl = getFadeTemplate();
    if (!tpl)
        return -1;
    for (u32 i = 0; i < u32(tpl->m_fades.size()); ++i)
        if (tpl->m_fades[i].m_name == name)
            return i32(i);
    return -1;
}

// The index is checked against the list on each call, so one that no longer fits the template's
// fades gives null instead of reading past the end.
const UIFadeEntry* Bor_UIFadeScreenComponent::getCurrentEntry() const {
    const Bor_UIFadeScreenComponent_Template* tpl = getFadeTemplate();
    if (!tpl || m_currentFade < 0 || u32(m_currentFade) >= u32(tpl->m_fades.size()))
        return nullptr;
    return &tpl->m_fades[u32(m_currentFade)];
}

// Only covering blocks a start. A fade that is uncovering can be broken into: its progress goes
// back to 0 and the new entry takes over colour and animation. With instant, the progress is put
// at the full duration, so the state is covered before any Update has run.
void Bor_UIFadeScreenComponent::startFade(const StringID& name, int instant) {
    // 1.
    if (m_covering)
        return;
    // 2.
    const i32 index = getFadeEntryIndex(name);
    if (index < 0)
        return;
    // 3.
    m_currentFade = index;
    // Not null here: the index has just been found in the same template's list.
    const UIFadeEntry& entry = *getCurrentEntry();
    m_progress = 0.f;
    m_covering = true;
    setAnimatedActivity(true);
    // 4.
    if (instant)
        m_progress = entry.m_duration;
    // 5.
    if (m_actor) {
        EventShow show(1.f, 0.f);
        show.setChangeColor(1);
        show.setColor(entry.m_color);
        m_actor->onEvent(&show);
    }
    // 6.
    if (m_animated)
        m_animated->setAnim(entry.m_animation, AnimatedComponent::DefaultBlend);
}

// The progress restarts at 0, so uncovering takes the whole duration however far the covering had
// come. With a duration of 2 s, a stop after 0.5 s moves the position from 0.25 to 0 and still
// needs 2 s to clear.
void Bor_UIFadeScreenComponent::stopFade(int instant) {
    if (m_currentFade < 0)
        return;
    if (instant) {
        clearFade();
        return;
    }
    m_covering = false;
    m_progress = 0.f;
}

void Bor_UIFadeScreenComponent::clearFade() {
    setAnimatedActivity(false);
    m_currentFade = -1;
    m_progress = 0.f;
    m_covering = false;
}

void Bor_UIFadeScreenComponent::Update(f32 dt) {
    // 1.
    UIComponent::Update(dt);
    // Taken before the step below can clear the fade, so the frame in which uncovering ends is
    // still scaled and the idle branch starts with the next one.
    const bool wasCurrent = m_currentFade >= 0;
    // 2.
    if (const UIFadeEntry* entry = getCurrentEntry()) {
        // The progress is held at the duration, so a covered screen stays at position 1 for as
        // long as nobody stops it.
        m_progress += dt;
        if (m_progress > entry->m_duration)
            m_progress = entry->m_duration;
        // Only uncovering ends by itself; a covering fade that has run out waits for stopFade.
        if (!m_covering && m_progress >= entry->m_duration)
            clearFade();
    }
    // 3, 4.
    if (wasCurrent)
        scaleToDisplay();
    else
        setAnimatedActivity(false);
}

void Bor_UIFadeScreenComponent::scaleToDisplay() {
    const UIComponent_Template* tpl = getUITemplate();
    const GFXAdapter* gfx = GFXAdapter::instance();
    ZOK_ASSERT_MSG(gfx, "start-up makes the renderer");
    if (!m_actor || !tpl || !gfx)
        return;
    // A reference size of 0 gives no scale: the actor keeps its own.
    const Vec2d reference = tpl->m_screenScale;
    if (reference.x == 0.f || reference.y == 0.f)
        return;
    // A display 1920 wide over a reference width of 1280 gives 1.5, times the overlap 1.65. Each
    // axis is scaled on its own, and this is done in every frame of a fade, so a changed display
    // size is followed.
    m_actor->setScale(Vec2d(f32(gfx->getScreenWidth()) / reference.x * ScreenOverlap,
                            f32(gfx->getScreenHeight()) / reference.y * ScreenOverlap));
}

f32 Bor_UIFadeScreenComponent::getPosition() const {
    const UIFadeEntry* entry = getCurrentEntry();
    if (!entry)
        return 0.f;
    // A fade of no duration is covered (or clear) as soon as it starts.
    return entry->m_duration > 0.f ? m_progress / entry->m_duration : 1.f;
}

void Bor_UIFadeScreenComponent::updateAnimInput() {
    // Without a position input the direction is not written either.
    if (m_currentFade < 0 || m_posInput < 0 || !m_animated)
        return;
    SafeArray<Input>& inputs = m_animated->getInputs();
    // The list belongs to the animated component, so each index is checked against its present
    // size before writing.
    if (u32(m_posInput) < inputs.size())
        inputs[u32(m_posInput)].setFromF32(getPosition());
    if (m_dirInput >= 0 && u32(m_dirInput) < inputs.size())
        inputs[u32(m_dirInput)].setFromU32(m_covering ? 1u : 0u);
}

// Also true while uncovering or idle, so a sequence that waits for the cover goes on when the fade
// was stopped or its name was unknown.
bool Bor_UIFadeScreenComponent::isFadeOutFinished() const {
    const UIFadeEntry* entry = getCurrentEntry();
    return !entry || !m_covering || m_progress >= entry->m_duration;
}

// Looks at the progress only, so it is true for a covered screen as well; it tells that the screen
// is clear only after stopFade.
bool Bor_UIFadeScreenComponent::isFadeInFinished() const {
    const UIFadeEntry* entry = getCurrentEntry();
    return !entry || m_progress >= entry->m_duration;
}

Bor_UIFadeScreenComponent::State Bor_UIFadeScreenComponent::getState() const {
    const UIFadeEntry* entry = getCurrentEntry();
    if (!entry)
        return State_Idle;
    if (!m_covering)
        return State_Uncovering;
    // A fade of no duration is covered from its start, since 0 >= 0.
    return m_progress >= entry->m_duration ? State_Covered : State_Covering;
}

} // namespace ZOK
