/*
 * Runs the results screen as a small state machine over m_step, driven by events but advanced only
 * from Update. onBecomeActive snapshots the times and rewinds the steps. Animation markers and the
 * end of a medal set m_playNextPending, which the next Update turns into one playNext call. After
 * the last step updateFinish hands the time to the game manager and starts listening, and Receive
 * then saves and leaves the level. m_reveal is the link to the animation: the steps write it and
 * updateAnimInput copies it into the tree's inputs.
 */
#include "game/hud/Bor_TimeAttackHUDResultsComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventManager.h"
#include "engine/sound/MusicManager.h"
#include "engine/ui/ContextIconsManager.h"
#include "game/events/Bor_HUDEvents.h"
#include "game/hud/Bor_TimeAttackHUDTimerComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ui/UITextBoxesComponent.h"

namespace ZOK {

namespace {

// The music slot the results fade out, and its fade.
constexpr u32 ResultsMusicSlot = 2;
constexpr f32 ResultsMusicFade = 0.25f;

} // namespace

// --- template ------------------------------------------------------------------

void Bor_TimeAttackHUDResultsComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The fields are read without names, so their order has to match the record: target 1's text
    // id comes before target 0's.
    serializer->Serialize(nullptr, m_resultsScale);
    serializer->Serialize(nullptr, m_finalTimeTextId);
    serializer->Serialize(nullptr, m_target1TextId);
    serializer->Serialize(nullptr, m_target0TextId);
}

ActorComponent* Bor_TimeAttackHUDResultsComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_TimeAttackHUDResultsComponent();
}

// --- the component -------------------------------------------------------------

Bor_TimeAttackHUDResultsComponent::~Bor_TimeAttackHUDResultsComponent() {}

const Bor_TimeAttackHUDResultsComponent_Template* Bor_TimeAttackHUDResultsComponent::tpl() const {
    return DynamicCast<Bor_TimeAttackHUDResultsComponent_Template>(getTemplate());
}

void Bor_TimeAttackHUDResultsComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_animComponent = m_actor->GetComponent<AnimatedComponent>();
    // Makes this component the source of the tree's inputs, which updateAnimInput fills from
    // m_reveal.
    if (m_animComponent)
        m_animComponent->setUpdateAnimInput(this);
    m_textBoxes = m_actor->GetComponent<UITextBoxesComponent>();
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->setTimeAttackHudResultsActor(m_actor->getRef());
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventMedalNonCinematicEnded::GetClassCRCStatic(), this);
}

void Bor_TimeAttackHUDResultsComponent::onActorClearComponents() {
    // Done first, so that the manager does not keep a listener pointer to a component that is
    // being cleared.
    stopListening();
    if (Bor_GameManager* game = Bor_GameManager::get())
        if (m_actor && game->getTimeAttackHudResultsActor() == m_actor->getRef())
            game->setTimeAttackHudResultsActor(ObjectRef());
}

// Only raises a flag and leaves the step to Update, so a marker and a medal's end arriving between
// two updates advance the screen by one step, not two.
void Bor_TimeAttackHUDResultsComponent::onEvent(Event* event) {
    if (DynamicCast<Bor_EventMedalNonCinematicEnded>(event)) {
        m_playNextPending = 1;
        return;
    }
    if (const auto* marker = DynamicCast<AnimGameplayEvent>(event))
        if (marker->m_name == StringID(RevealMarker0) || marker->m_name == StringID(RevealMarker1))
            m_playNextPending = 1;
}

void Bor_TimeAttackHUDResultsComponent::updateAnimInput() {
    if (!m_animComponent)
        return;
    for (u32 i = 0; i < 3; ++i) {
        const i32 index = m_animComponent->findInputIndex(StringID(RevealInputs[i]));
        // A tree without this input gives a negative index, which must not reach the unsigned cast
        // below.
        if (index >= 0)
            m_animComponent->getInputs()[u32(index)].setFromU32(u32(m_reveal[i]));
    }
}

// A missing text box component or an unset id skips the text, so the steps still run on an actor
// that shows only part of the results.
void Bor_TimeAttackHUDResultsComponent::setTimeText(const StringID& id, i32 seconds) {
    if (!m_textBoxes || !id.isValid())
        return;
    char text[Bor_TimeAttackHUDTimerComponent::TimeTextBytes];
    Bor_TimeAttackHUDTimerComponent::formatTime(text, seconds);
    m_textBoxes->setText(id, String8(text));
}

void Bor_TimeAttackHUDResultsComponent::updatePosition() {
    const Bor_TimeAttackHUDResultsComponent_Template* t = tpl();
    const GFXAdapter* gfx = GFXAdapter::instance();
    if (!t || !gfx || !m_actor)
        return;
    const f32 w = f32(gfx->getScreenWidth());
    const f32 h = f32(gfx->getScreenHeight());
    m_actor->set2DPos(Vec2d(w * 0.5f, h * 0.5f));
    // The smaller side sets one scale for both axes, so the picture keeps its proportions: at
    // 1280x720 a template scale of 15 gives 15 * 720 = 10800.
    const f32 scale = t->m_resultsScale * (w < h ? w : h);
    m_actor->setScale(Vec2d(scale, scale));
}

void Bor_TimeAttackHUDResultsComponent::onBecomeActive() {
    const Bor_TimeAttackHUDResultsComponent_Template* t = tpl();
    // The three times are copied once here, so every later step compares the same values even if
    // the manager's clock or level data changes.
    m_target0 = Bor_TimeAttackHUDTimerComponent::getTargetTime(0);
    m_target1 = Bor_TimeAttackHUDTimerComponent::getTargetTime(1);
    m_finalTime = Bor_TimeAttackHUDTimerComponent::getElapsedSeconds();
    if (t)
        setTimeText(t->m_finalTimeTextId, m_finalTime);
    if (m_animComponent)
        m_animComponent->resetTree();
    // Only the first input is on at the start; playNext turns on the other two, using the step
    // number as the index.
    m_reveal[0] = 1;
    m_reveal[1] = 0;
    m_reveal[2] = 0;
    m_step = 0;
    m_medalsShown = 0;
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->m_timeAttackStarted = 1;
    if (MusicManager* music = MusicManager::instance())
        music->stop(ResultsMusicSlot, ResultsMusicFade);
}

void Bor_TimeAttackHUDResultsComponent::onBecomeInactive() {
    // All three inputs return to 1, the value they also have before the first activation.
    m_reveal[0] = m_reveal[1] = m_reveal[2] = 1;
    m_playNextPending = 0;
    if (const Bor_TimeAttackHUDResultsComponent_Template* t = tpl())
        if (m_textBoxes)
            for (const StringID& id : {t->m_finalTimeTextId, t->m_target1TextId, t->m_target0TextId})
                if (id.isValid())
                    m_textBoxes->setText(id, String8(""));
    // m_listening is set in the same place that shows the icons, so icons are hidden here only if
    // this screen still has them up.
    if (m_listening) {
        stopListening();
        if (ContextIconsManager* icons = ContextIconsManager::instance())
            icons->hide();
    }
}

void Bor_TimeAttackHUDResultsComponent::Update(f32) {
    // A pending step goes before the finish check and excludes it for this update, so the end of
    // the animation is tested on a later update than the one that set the last reveal.
    if (m_playNextPending) {
        playNext();
        m_playNextPending = 0;
    } else if (m_step == 2) {
        updateFinish();
    }
    updatePosition();
}

void Bor_TimeAttackHUDResultsComponent::showMedal() {
    Bor_EventShowBrizzleMedal medal;
    medal.setSender(m_actor ? m_actor->getRef() : ObjectRef());
    medal.m_challenge = 1;
    // Counted before the broadcast, so the count also grows when there is no event manager.
    ++m_medalsShown;
    if (EventManager* events = EventManager::instance())
        events->broadcastEvent(&medal);
}

void Bor_TimeAttackHUDResultsComponent::playNext() {
    const Bor_TimeAttackHUDResultsComponent_Template* t = tpl();
    // With 3 steps the last is 2, and a request that comes then is dropped. This also keeps m_step
    // a valid index into m_reveal.
    if (m_step >= m_stepCount - 1)
        return;
    ++m_step;
    // Step 1 reveals target 0, step 2 target 1; a final time within the
    // revealed target earns its medal.
    const i32 target = m_step == 1 ? m_target0 : m_target1;
    m_reveal[m_step] = 1;
    if (t)
        setTimeText(m_step == 1 ? t->m_target0TextId : t->m_target1TextId, target);
    // Equal counts as beaten. With targets 60 and 90, a final time of 75 earns nothing at step 1
    // and a medal at step 2.
    if (m_finalTime <= target)
        showMedal();
}

void Bor_TimeAttackHUDResultsComponent::updateFinish() {
    // Without this test each update after the last reveal would add the listener and show the
    // icons again.
    if (m_listening)
        return;
    if (m_animComponent && !m_animComponent->isSubAnimFinished())
        return;
    Bor_GameManager* game = Bor_GameManager::get();
    // Nothing has been changed yet, so the next update simply tries again.
    if (!game)
        return;
    game->addGamePlayInputListener(this);
    if (ContextIconsManager* icons = ContextIconsManager::instance())
        icons->show(ConfirmIcon, BackIcon, ContextIconsManager::NoHint, ContextIconsManager::NoHint);
    // Receive ignores input until m_listening is set below, so the time is with the manager before
    // a confirm or back can save the game.
    game->setCurrentLevelTimeAttackTime(u32(m_finalTime));
    m_listening = 1;
}

void Bor_TimeAttackHUDResultsComponent::stopListening() {
    // Pairs each removal with an earlier add, which lets the input, deactivation and clearing
    // paths all call this in any order.
    if (!m_listening)
        return;
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->removeInputListener(this);
    m_listening = 0;
}

void Bor_TimeAttackHUDResultsComponent::Receive(u32 player, f32, StringID const& action) {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game || !m_listening || player != game->getMainIndexPlayer() || game->isInPause())
        return;
    if (action == StringID(ConfirmAction)) {
        // Listening ends before the save and the map change, so a second action cannot start
        // another one.
        stopListening();
        game->commitAndSaveGameState();
        game->resetToWorldMap(1);
    } else if (action == StringID(BackAction)) {
        stopListening();
        game->commitAndSaveGameState();
        game->reloadCurrentMap();
    }
}

} // namespace ZOK
