/*
 * Counts poured Glets into a gauge, gives three rewards as thresholds are crossed, then offers a
 * way out. The first trigger starts the arrival animation, whose end starts the recap: it totals
 * the scores, reads the thresholds and triggers the linked displays. These send back Glet counts,
 * summed in m_addedThisFrame until Update has used them, and a trigger when finished. Crossings
 * wait in m_pendingAwards, and an award leads, at once or after a medal's show, to startFiesta,
 * which moves animation, music and fades on one level. Update also moves the jar's Glets, which
 * Draw places from the stored corners.
 */
#include "game/hud/Bor_ScoreGuageComponent.h"

#include <algorithm>
#include <cmath>

#include "core/Assert.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/managers/RewardManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ContextIconsManager.h"
#include "engine/world/World.h"
#include "game/events/Bor_HUDEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/ui/UITextBoxesComponent.h"

namespace ZOK {

namespace scoreguage {

// Animations.
constexpr u32 AnimArrived = 0xD138B6A0u;
constexpr u32 AnimArrivedAlt = 0xA4C36E56u;
constexpr u32 AnimIdleAlt = 0x8C279A35u;
constexpr u32 AnimReward01 = 0xF14D5C87u;
constexpr u32 AnimReward02 = 0x1E33BE0Fu;
constexpr u32 AnimReward02Bis = 0xF2CA4160u;
constexpr u32 AnimReward03 = 0x72EA495Cu;
// Sounds.
constexpr u32 SoundMarker = 0x978CDC02u;
constexpr u32 SoundWait = 0xA97CB7AFu;
constexpr u32 SoundMusic1 = 0x0CFC7FD2u;
constexpr u32 SoundMusic2 = 0x85B2D848u;
constexpr u32 SoundMusic3 = 0x9960E19Du;
constexpr u32 SoundFlash = 0x97447B17u;
constexpr u32 SoundDisco = 0xE7394372u;
// The counter bones by group (A, B, C), the third of each also names the
// text field of its threshold; the glass cuts where the flashes play.
constexpr u32 CounterBones[3][3] = {{0x1EB597D2u, 0x65F73FAFu, 0xDA587738u},
                                    {0x910784AFu, 0xB8AA4520u, 0x8838FFE4u},
                                    {0x8910C596u, 0x2E3F3C14u, 0xC0BD69F1u}};
constexpr u32 GlassCutBones[3] = {0x2379A272u, 0xCD61AF13u, 0x3706A8C8u};
constexpr u32 FxFlash = 0x0A034B55u;
// Animation inputs: the three markers, then markers 0 and 1 again.
constexpr u32 MarkerInputs[3] = {0x1BD7BEEEu, 0x3745059Cu, 0xADEF5618u};
constexpr u32 MarkerInputsAgain[2] = {0xE6BDB2A4u, 0x84C4909Bu};
// The context icons of the end: confirm and restart.
constexpr i32 EndIconLeft = 5;
constexpr i32 EndIconRight = 1;
// The jar Glets are drawn just in front of the gauge.
constexpr f32 JarDepthOffset = 0.01f;

// The StringID is built on the first call and the same reference returned afterwards, so the
// lookups updateAnimInputs makes each frame do not build it again.
const StringID& gletsInput() {
    static const StringID s_id("glets");
    return s_id;
}
const StringID& idleAnim() {
    static const StringID s_id("Idle");
    return s_id;
}
const StringID& displayScoreId() {
    static const StringID s_id("displayScore");
    return s_id;
}

// A configured value of zero or less becomes 0, which crossedAwards can never report, since no
// unsigned count lies below 0.
u32 thresholdFrom(i32 value) { return value > 0 ? u32(value) : 0u; }

} // namespace scoreguage

const StringID& Bor_ScoreGuageComponent::cineTag() {
    static const StringID s_id("cine");
    return s_id;
}
const StringID& Bor_ScoreGuageComponent::scoreTag() {
    static const StringID s_id("score");
    return s_id;
}
const StringID& Bor_ScoreGuageComponent::fiestaTag() {
    static const StringID s_id("fiesta");
    return s_id;
}
const StringID& Bor_ScoreGuageComponent::trophyTag() {
    static const StringID s_id("trophy");
    return s_id;
}
const StringID& Bor_ScoreGuageComponent::discoTag() {
    static const StringID s_id("disco");
    return s_id;
}

// --- template ------------------------------------------------------------------

void Bor_ScoreGuageComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The order of these calls is the order of the record, so a field such as m_unusedFloat9 has
    // to keep its place for the fields after it to read their own values.
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_jarAtlasPath);
    serializer->Serialize(nullptr, m_jarGletCount);
    serializer->Serialize(nullptr, m_jarLeft);
    serializer->Serialize(nullptr, m_jarRight);
    serializer->Serialize(nullptr, m_jarBottom);
    serializer->Serialize(nullptr, m_jarHeight);
    serializer->Serialize(nullptr, m_jarGletSize);
    serializer->Serialize(nullptr, m_jarGletSpeed);
    serializer->Serialize(nullptr, m_unusedFloat9);
    serializer->Serialize(nullptr, m_unusedId10);
    serializer->Serialize(nullptr, m_unusedId11);
    serializer->Serialize(nullptr, m_markerSmoothing);
    serializer->Serialize(nullptr, m_unusedFloat13);
    serializer->Serialize(nullptr, m_altLevel);
    // The jar's records and quads are reserved once from this count.
    if (serializer->isReading() && !serializer->hasFailed() && m_jarGletCount > MaxJarGlets) {
        serializer->failRead(ReadFailureCause::BadCount, m_jarGletCount, 4);
        // Zeroed as well as reported, so that initAtlasGlets finds no Glets to make and reserves
        // nothing.
        m_jarGletCount = 0;
    }
}

ActorComponent* Bor_ScoreGuageComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ScoreGuageComponent();
}

u32 Bor_ScoreGuageComponent_Template::getComponentClassCRC() const {
    return Bor_ScoreGuageComponent::GetClassCRCStatic();
}

// --- rules ---------------------------------------------------------------------------

u32 Bor_ScoreGuageComponent::crossedAwards(u32 c, u32 a, const u32 thresholds[ThresholdCount]) {
    // Bit k is set when the count goes from below threshold k to at or above it. With thresholds
    // 100, 105 and 300, c = 95 and a = 10 give top = 105, which sets bits 0 and 1 for a result of
    // 3. The next frame starts at c = 105 and reports neither again. The 64-bit sum keeps a very
    // large addition from wrapping round to a small top.
    const u64 top = u64(c) + u64(a);
    u32 bits = 0;
    for (u32 k = 0; k < ThresholdCount; ++k)
        if (c < thresholds[k] && u64(thresholds[k]) <= top)
            bits |= 1u << k;
    return bits;
}

// Works like crossedAwards, but on marks that lie FlashLead below the thresholds, so a flash comes
// ahead of its award. When one frame jumps past both, updateReward still plays the flash first.
u32 Bor_ScoreGuageComponent::crossedFlashes(u32 c, u32 a, const u32 thresholds[ThresholdCount]) {
    const u64 top = u64(c) + u64(a);
    u32 bits = 0;
    for (u32 k = 0; k < ThresholdCount; ++k) {
        // The subtraction below is unsigned, and a threshold smaller than FlashLead would wrap to
        // an enormous mark. One equal to FlashLead gives mark 0, which c < mark never meets, so it
        // does not flash either.
        if (thresholds[k] < FlashLead)
            continue;
        const u32 mark = thresholds[k] - FlashLead;
        if (c < mark && u64(mark) <= top)
            bits |= 1u << k;
    }
    return bits;
}

// Turns scores by player into places by player, 0 being the best. Scores 5, 9, 9 and -1 sort to
// the order 1, 2, 0, 3, which gives the ranks 2, 0, 1, 3. The stable sort is what lets the lower
// index win between the two nines.
void Bor_ScoreGuageComponent::rankForCinematic(const i32 scores[MaxPlayers], u32 ranks[MaxPlayers]) {
    u32 order[MaxPlayers] = {0, 1, 2, 3};
    std::stable_sort(order, order + MaxPlayers, [&](u32 a, u32 b) { return scores[a] > scores[b]; });
    for (u32 place = 0; place < MaxPlayers; ++place)
        ranks[order[place]] = place;
}

// --- component -------------------------------------------------------------------------

const Bor_ScoreGuageComponent_Template* Bor_ScoreGuageComponent::tpl() const {
    return DynamicCast<Bor_ScoreGuageComponent_Template>(getTemplate());
}

Bor_ScoreGuageComponent::~Bor_ScoreGuageComponent() {
    // m_listening is set together with the registration in onBecomeActive, so a gauge that never
    // became active leaves the game's listeners and menu mode alone.
    if (m_listening)
        if (Bor_GameManager* game = Bor_GameManager::get()) {
            game->removeInputListener(this);
            game->setInputModeForMenu(0);
        }
    m_jarAtlas.clear();
}

// Sets m_gaugeMax from the last threshold, as init does. The first startRecap zeroes the three
// thresholds and reads them from the configuration, so values given before it do not last.
void Bor_ScoreGuageComponent::setThresholdsForTest(u32 t0, u32 t1, u32 t2) {
    m_threshold0 = t0;
    m_threshold1 = t1;
    m_threshold2 = t2;
    m_gaugeMax = t2;
}

void Bor_ScoreGuageComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_animComponent = m_actor->GetComponent<AnimatedComponent>();
    m_soundComponent = m_actor->GetComponent<SoundComponent>();
    m_textBoxes = m_actor->GetComponent<UITextBoxesComponent>();
    m_links = m_actor->GetComponent<LinkComponent>();
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    m_arrivalStarted = 0;
    m_finishedDisplays = 0;
    m_fiestaLevel = 0;
    m_actor->registerEvent(Bor_EventScoreGuageAddGlet::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventScoreSetup::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventMedalNonCinematicEnded::GetClassCRCStatic(), this);
    initAtlasGlets();
    const Bor_ScoreGuageComponent_Template* t = tpl();
    const Bor_GameManager* game = Bor_GameManager::get();
    // Decided once per load; without a template, a game manager or a valid tag the gauge plays its
    // standard animations.
    m_isAltLevel = t && game && t->m_altLevel.isValid() && t->m_altLevel == game->getCurrentLevelTag() ? 1 : 0;
}

void Bor_ScoreGuageComponent::onResourceReady() {
    if (!m_refsReady)
        initRef();
    if (!m_animComponent)
        return;
    // The indices are kept so that fades and flashes need no lookup by name. updateAlphaBones and
    // playFxFlash pass over a negative index.
    for (u32 g = 0; g < ThresholdCount; ++g) {
        for (u32 b = 0; b < 3; ++b)
            m_alphaGroups[g].m_bones[b] = m_animComponent->getBoneIndex(StringID(scoreguage::CounterBones[g][b]));
        m_glassCutBones[g] = m_animComponent->getBoneIndex(StringID(scoreguage::GlassCutBones[g]));
    }
}

void Bor_ScoreGuageComponent::initRef() {
    // Without links m_refsReady stays 0 and onBecomeActive tries again. Once set, it keeps a later
    // call site from filling the lists a second time.
    if (!m_links)
        return;
    // A child may carry several tags and then takes several roles. The cinematic and the trophy
    // keep the first child that resolves, while the disco, score and fiesta lists collect every
    // one that does.
    for (const ChildEntry& child : m_links->getChildren()) {
        Actor* actor = DynamicCast<Actor>(m_links->getChildObject(child.getPath()));
        if (!actor)
            continue;
        const ObjectRef ref = actor->getRef();
        if (child.hasTag(cineTag()) && !m_cineActor.isValid())
            m_cineActor = ref;
        if (child.hasTag(trophyTag()) && !m_trophyActor.isValid())
            m_trophyActor = ref;
        if (child.hasTag(discoTag()))
            m_discoActors.push_back(ref);
        if (child.hasTag(scoreTag()))
            m_scoreDisplays.push_back(ref);
        if (child.hasTag(fiestaTag()))
            m_fiestaActors.push_back(ref);
    }
    m_refsReady = 1;
}

// Calls the target directly, so what it does in its handler has happened before this returns. A
// null target is accepted, which lets callers pass the result of a failed cast straight in.
void Bor_ScoreGuageComponent::sendTrigger(Actor* target) {
    if (!target || !m_actor)
        return;
    EventTrigger trigger;
    trigger.setSender(m_actor->getRef());
    trigger.m_activator = m_actor->getRef();
    trigger.m_activated = 1;
    target->onEvent(&trigger);
}

void Bor_ScoreGuageComponent::onBecomeActive() {
    // Links resolve once the scene's actors are all there; a stage whose
    // resources were ready before it became active reads them here.
    if (!m_refsReady)
        initRef();
    if (m_animComponent)
        m_gaugeBone = m_animComponent->getBoneIndex(StringID(GaugeBone));
    Bor_GameManager* game = Bor_GameManager::get();
    // The menu mode and the listener are taken once, however often the actor becomes active; the
    // destructor gives both back.
    if (!m_listening && game) {
        m_listening = 1;
        game->setInputModeForMenu(1);
        game->addMenuInputListener(this);
    }
    if (Actor* cine = DynamicCast<Actor>(m_cineActor.getObject())) {
        // The ranks have to be in the cinematic manager before the trigger goes out, because
        // sendTrigger reaches the cinematic's actor at once.
        sortPlayerByGletScoreForCinematic();
        sendTrigger(cine);
    }
    m_waitSound = playSound(scoreguage::SoundWait);
    ++m_waitRequests;
}

void Bor_ScoreGuageComponent::onEvent(Event* event) {
    if (const Bor_EventScoreGuageAddGlet* add = DynamicCast<Bor_EventScoreGuageAddGlet>(event)) {
        // Messages from several displays in one frame add up. Update clears the sum after
        // updateReward has used it, so a message that comes after this frame's Update counts in
        // the next.
        m_addedThisFrame += add->m_count;
        return;
    }
    // The same event means two things. In State_Waiting it starts the arrival; once startRecap has
    // set m_started, it reports a finished display. While the arrival animation runs neither test
    // holds, and a trigger changes nothing.
    if (DynamicCast<EventTrigger>(event)) {
        if (m_started)
            ++m_finishedDisplays;
        if (m_state == State_Waiting)
            changeState(State_Arrived);
        return;
    }
    if (DynamicCast<Bor_EventMedalNonCinematicEnded>(event)) {
        // The end of the show lets updateReward take the next pending award and makes the fiesta
        // step that activateMedal had put off.
        m_awaitingMedal = 0;
        startFiesta();
    }
}

void Bor_ScoreGuageComponent::Receive(u32 player, f32, StringID const& action) {
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!m_listening || !game)
        return;
    // The value 0xFFFFFFFF is taken as no main player, and player 0 is listened to instead.
    const u32 mainPlayer = game->getMainIndexPlayer() == 0xFFFFFFFFu ? 0u : game->getMainIndexPlayer();
    // Presses are ignored until enough displays have finished, so the end sequence cannot be
    // skipped during the count. An accepted press stays flagged until clearListener runs at the
    // end of the next Update.
    if (player != mainPlayer || game->isInPause() || !m_started || m_finishedDisplays < DisplaysToFinish)
        return;
    if (action == StringID(ConfirmAction))
        m_confirmPressed = 1;
    else if (action == StringID(RestartAction))
        m_restartPressed = 1;
}

void Bor_ScoreGuageComponent::clearListener() {
    m_confirmPressed = 0;
    m_restartPressed = 0;
}

// m_lastAnim records the request even when the actor has no AnimatedComponent.
void Bor_ScoreGuageComponent::playAnim(const StringID& anim) {
    m_lastAnim = anim;
    if (m_animComponent)
        m_animComponent->setAnim(anim, AnimatedComponent::DefaultBlend);
}

u32 Bor_ScoreGuageComponent::playSound(u32 id) {
    return m_soundComponent ? m_soundComponent->playSound(StringID(id)) : InvalidHandle;
}

// The handle is taken by reference and made invalid, so stopping it again does nothing. The music
// changes and stopAllSounds rely on this, as they also pass handles of sounds that never started.
void Bor_ScoreGuageComponent::stopSound(u32& handle) {
    if (m_soundComponent && handle != InvalidHandle)
        m_soundComponent->stopSound(handle, 0);
    handle = InvalidHandle;
}

void Bor_ScoreGuageComponent::stopAllSounds() {
    for (u32* handle : {&m_markerSound, &m_waitSound, &m_music1, &m_music2, &m_music3, &m_discoSound})
        stopSound(*handle);
}

void Bor_ScoreGuageComponent::Update(f32 dt) {
    // 1.
    ++m_frameCount;
    // Sent on the first Update only, so the score links have to be resolved by then;
    // onResourceReady or onBecomeActive sees to that.
    if (!m_scoresShown) {
        for (const ObjectRef& ref : m_scoreDisplays)
            if (Actor* display = DynamicCast<Actor>(ref.getObject())) {
                EventGeneric show;
                show.setSender(m_actor ? m_actor->getRef() : ObjectRef());
                show.m_id = scoreguage::displayScoreId();
                display->onEvent(&show);
            }
        m_scoresShown = 1;
    }
    // 2.
    updateParticles(dt);
    // updateState runs before updateReward because startRecap resets the count and reads new
    // thresholds, and this frame's rewards must be judged by those. updateAnimInputs runs before
    // updateReward as well, so Glets added in this frame show in m_fill one frame later.
    updateState(dt);
    if (m_started)
        updateAlphaBones(dt);
    updateAnimInputs();
    updateReward();
    // 3.
    if (m_finishedDisplays >= DisplaysToFinish) {
        if (!m_endShown) {
            m_endShown = 1;
            if (ContextIconsManager* icons = ContextIconsManager::instance())
                icons->show(scoreguage::EndIconLeft, scoreguage::EndIconRight, ContextIconsManager::NoHint,
                            ContextIconsManager::NoHint);
            stopSound(m_markerSound);
            // Below the top threshold the music gives way to the waiting sound again. A gauge that
            // got there keeps its music until the player leaves.
            if (m_totalGlets < m_threshold2) {
                for (u32* music : {&m_music1, &m_music2, &m_music3, &m_discoSound})
                    stopSound(*music);
                m_waitSound = playSound(scoreguage::SoundWait);
                ++m_waitRequests;
            }
        }
        m_timer += dt;
        Bor_GameManager* game = Bor_GameManager::get();
        // m_leaving lets one way out start and blocks later presses. When both flags are set in
        // the same frame, confirm wins.
        if (!m_leaving && game) {
            if (m_confirmPressed) {
                m_leaving = 1;
                stopAllSounds();
                game->commitAndSaveGameState();
                m_exit = Exit_Credits;
                // launchCredits can refuse; the world map is then the way out, and m_exit is
                // changed to match.
                if (!game->launchCredits()) {
                    m_exit = Exit_WorldMap;
                    game->resetToWorldMap(1);
                }
            } else if (m_restartPressed) {
                m_leaving = 1;
                stopAllSounds();
                m_exit = Exit_Restart;
                game->onRestartLevelDuringEndSequence();
                game->commitAndSaveGameState();
                game->loadGameplayMap(game->getLevelPath(game->getCurrentLevelTag()), 1, 1, ObjectRef());
            }
        }
    }
    // 4.
    clearListener();
    m_addedThisFrame = 0;
}

void Bor_ScoreGuageComponent::changeState(u32 state) {
    if (state == State_Arrived)
        playAnim(StringID(m_isAltLevel ? scoreguage::AnimArrivedAlt : scoreguage::AnimArrived));
    m_state = state;
}

void Bor_ScoreGuageComponent::updateState(f32) {
    if (m_state != State_Arrived)
        return;
    // Both the sub-animation and the animation to play must have ended. Without an
    // AnimatedComponent there is nothing to wait for, and the recap starts at the next Update
    // after the trigger.
    if (m_animComponent && !(m_animComponent->isSubAnimFinished() && m_animComponent->isAnimToPlayFinished()))
        return;
    playAnim(m_isAltLevel ? StringID(scoreguage::AnimIdleAlt) : scoreguage::idleAnim());
    startRecap();
    // Set after startRecap, so until then the state is still State_Arrived. It is not
    // State_Waiting, so a trigger sent back meanwhile cannot restart the arrival.
    m_state = State_Recap;
}

void Bor_ScoreGuageComponent::startRecap() {
    Bor_GameManager* game = Bor_GameManager::get();
    // 1.
    m_totalGlets = 0;
    // The total comes from the game's scores of the active players, not from the gauge, so it is
    // known before the displays are told to pour. startFiesta and Update compare it with
    // m_threshold2 to learn whether the last reward is within reach.
    if (const RewardManager* rewards = RewardManager::instance())
        for (u32 i = 0; game && i < MaxPlayers; ++i)
            if (rewards->GetIsPlayerActif(&rewards->getCurrentSession(), i))
                m_totalGlets += game->getPlayerLevelScore(i);
    // 2.
    if (game && game->getCurrentLevelBestGletAttack() < m_totalGlets)
        game->setCurrentLevelBestGletAttack(m_totalGlets);
    // 3.
    if (m_started)
        return;
    // m_started and the reset of m_finishedDisplays must come before the displays are triggered.
    // sendTrigger acts at once, and a display with nobody to show can pass its trigger back during
    // the loop below, where it has to be counted.
    m_started = 1;
    m_gaugeCount = 0;
    m_addedThisFrame = 0;
    m_threshold0 = m_threshold1 = m_threshold2 = 0;
    m_finishedDisplays = 0;
    m_pendingAwards = 0;
    init();
    startArrival();
    for (const ObjectRef& ref : m_scoreDisplays)
        sendTrigger(DynamicCast<Actor>(ref.getObject()));
}

void Bor_ScoreGuageComponent::init() {
    const Scene* scene = m_actor ? m_actor->getScene() : nullptr;
    const World* world = scene ? scene->getWorld() : nullptr;
    const Bor_GameManager* game = Bor_GameManager::get();
    const Bor_GameManagerConfig_Template* config = game ? game->getTemplate() : nullptr;
    // On this return the thresholds keep the 0 that startRecap gave them, so neither an award nor
    // a flash can follow.
    if (!world || !world->getRootScene() || !config)
        return;
    const StringID& level = game->getCurrentLevelTag();
    m_threshold0 = scoreguage::thresholdFrom(config->getGletAttackThreshold(level, 0));
    m_threshold1 = scoreguage::thresholdFrom(config->getGletAttackThreshold(level, 1));
    m_threshold2 = scoreguage::thresholdFrom(config->getGletAttackThreshold(level, 2));
    // The gauge is full at the last threshold; Glets beyond it still count in the text, but
    // updateAnimInputs holds the fill at 1.
    m_gaugeMax = m_threshold2;
    m_gaugeCount = 0;
    if (m_textBoxes) {
        const u32 values[ThresholdCount] = {m_threshold0, m_threshold1, m_threshold2};
        for (u32 g = 0; g < ThresholdCount; ++g) {
            String8 text;
            text.setTextFormat("%d", i32(values[g]));
            m_textBoxes->setText(StringID(scoreguage::CounterBones[g][2]), text);
        }
    }
}

void Bor_ScoreGuageComponent::startArrival() {
    m_arrivalStarted = 1;
    m_markerSound = playSound(scoreguage::SoundMarker);
    stopSound(m_waitSound);
    // The first piece of a chain: startFiesta stops each one as it starts the next, from m_music1
    // through m_music2 and m_music3 to m_discoSound.
    m_music1 = playSound(scoreguage::SoundMusic1);
}

void Bor_ScoreGuageComponent::playFxFlash(u32 threshold) {
    m_flashes.push_back(threshold);
    // The actor's position is the fallback. The bone of the glass cut replaces x and y only, so
    // the effect and its sound keep the gauge's depth.
    Vec3d at = m_actor ? m_actor->getPos() : Vec3d(0.f, 0.f, 0.f);
    const i32 bone = m_glassCutBones[threshold];
    if (m_animComponent && bone >= 0) {
        Vec3d pos;
        if (m_animComponent->getBonePos(u32(bone), pos, 0))
            at = Vec3d(pos.x, pos.y, at.z);
    }
    if (m_fxController) {
        const u32 fx = m_fxController->playFX(StringID(scoreguage::FxFlash));
        if (fx != FXControllerComponent::InvalidHandle)
            m_fxController->setFXPos(fx, at);
    }
    if (m_soundComponent) {
        const u32 sound = m_soundComponent->playSound(StringID(scoreguage::SoundFlash));
        if (sound != SoundComponent::InvalidSoundHandle)
            m_soundComponent->setSoundPos(sound, at);
    }
}

void Bor_ScoreGuageComponent::updateReward() {
    // c is the count before this frame's Glets. Both crossing tests need that older value, which
    // is why m_gaugeCount is raised only after them, stopping at the largest u32 instead of
    // wrapping.
    const u32 c = m_gaugeCount;
    const u32 a = m_addedThisFrame;
    const u32 thresholds[ThresholdCount] = {m_threshold0, m_threshold1, m_threshold2};
    // 1. Every mark passed this frame flashes.
    const u32 flashes = crossedFlashes(c, a, thresholds);
    for (u32 k = 0; k < ThresholdCount; ++k)
        if (flashes & (1u << k))
            playFxFlash(k);
    // 2. Every threshold crossed is awarded, the lowest first, one a frame;
    // a medal waits for the show of the one before it.
    m_pendingAwards |= crossedAwards(c, a, thresholds);
    if (m_pendingAwards && !m_awaitingMedal) {
        // With bits 0 and 1 pending, a value of 3, k stops at 0, the mask becomes 2 and award(0)
        // runs. If that starts a medal's show, bit 1 waits here until the show's end clears
        // m_awaitingMedal.
        u32 k = 0;
        while (!(m_pendingAwards & (1u << k)))
            ++k;
        m_pendingAwards &= ~(1u << k);
        award(k);
    }
    // 3.
    m_gaugeCount = u32(std::min<u64>(u64(c) + u64(a), 0xFFFFFFFFu));
    setCountText();
}

void Bor_ScoreGuageComponent::award(u32 threshold) {
    m_awards.push_back(threshold);
    // The first two thresholds go through a medal, which may delay the fiesta. The last one wins
    // the challenge, lights the trophy and takes the fiesta step in the same call.
    if (threshold < 2) {
        activateMedal(threshold);
        return;
    }
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->setChallengeWon(TrophyChallenge);
    if (Actor* trophy = DynamicCast<Actor>(m_trophyActor.getObject()))
        if (AnimLightComponent* light = trophy->GetComponent<AnimLightComponent>())
            light->setAnim(StringID("appear"));
    startFiesta();
}

void Bor_ScoreGuageComponent::setCountText() {
    if (!m_textBoxes)
        return;
    // A count of 0 leaves this text as constructed, so an empty gauge shows no digit.
    String8 text;
    if (m_gaugeCount != 0)
        text.setTextFormat("%d", i32(m_gaugeCount));
    m_textBoxes->setText(StringID(CountTextId), text);
}

void Bor_ScoreGuageComponent::activateMedal(u32 n) {
    EventManager* events = EventManager::instance();
    Bor_GameManager* game = Bor_GameManager::get();
    Bor_EventShowBrizzleMedal medal;
    if (m_actor)
        medal.setSender(m_actor->getRef());
    // The challenges are evaluated, without the time attack's and without
    // the other medal's Glet challenge; the medal's own Glet Brizzle is
    // added to the mask.
    medal.m_challenge = 1;
    medal.m_noTimeAttack = 1;
    if (n == 0) {
        medal.m_noGletAttack4 = 1;
        medal.m_extraFlags = 2;
    } else {
        medal.m_noGletAttack2 = 1;
        medal.m_extraFlags = 4;
    }
    // The medal's stage is read after the broadcast, since the medal may begin its show while
    // handling it.
    if (events)
        events->broadcastEvent(&medal);
    // The medal answers when its show ends; one that shows nothing (no
    // medal actor, or nothing new to show) would never answer, so the
    // fiesta's step is taken here.
    if (game && game->getMedalActor() && game->getMedalStage() == 1)
        m_awaitingMedal = 1;
    else
        startFiesta();
}

void Bor_ScoreGuageComponent::startFiesta() {
    // The level counts calls and is not told the threshold. It matches because updateReward awards
    // in ascending order and waits for each medal: level 1 follows threshold 0, level 2 threshold
    // 1, level 3 threshold 2. Past 3, only the fiesta actors are triggered.
    ++m_fiestaLevel;
    m_fiestaOn = 1;
    switch (m_fiestaLevel) {
    case 1:
        // The alternative level skips the reward animation in all three cases, while fades, sounds
        // and triggers go on as usual.
        if (!m_isAltLevel)
            playAnim(StringID(scoreguage::AnimReward01));
        m_alphaGroups[0].m_active = 1;
        m_alphaGroups[0].m_remaining = AlphaFadeTime;
        stopSound(m_music1);
        m_music2 = playSound(scoreguage::SoundMusic2);
        break;
    case 2:
        // The final total is already known, so this level can play a different animation when the
        // third reward will not be reached.
        if (!m_isAltLevel)
            playAnim(StringID(m_totalGlets < m_threshold2 ? scoreguage::AnimReward02Bis : scoreguage::AnimReward02));
        m_alphaGroups[1].m_active = 1;
        m_alphaGroups[1].m_remaining = AlphaFadeTime;
        stopSound(m_music2);
        m_music3 = playSound(scoreguage::SoundMusic3);
        break;
    case 3:
        if (!m_isAltLevel)
            playAnim(StringID(scoreguage::AnimReward03));
        m_alphaGroups[2].m_active = 1;
        m_alphaGroups[2].m_remaining = AlphaFadeTime;
        stopSound(m_music3);
        m_discoSound = playSound(scoreguage::SoundDisco);
        for (const ObjectRef& ref : m_discoActors)
            sendTrigger(DynamicCast<Actor>(ref.getObject()));
        // The cinematic had a first trigger in onBecomeActive; this further one tells it that the
        // last reward has been reached.
        sendTrigger(DynamicCast<Actor>(m_cineActor.getObject()));
        break;
    default:
        break;
    }
    for (const ObjectRef& ref : m_fiestaActors)
        sendTrigger(DynamicCast<Actor>(ref.getObject()));
}

void Bor_ScoreGuageComponent::updateAlphaBones(f32 dt) {
    for (AlphaGroup& group : m_alphaGroups) {
        if (!group.m_active)
            continue;
        // The alpha is twice the time left: with 0.3 s remaining, a frame of 0.1 s leaves 0.2 s
        // and an alpha of 0.4.
        group.m_remaining -= dt;
        if (group.m_remaining > 0.f) {
            group.m_alpha = 2.f * group.m_remaining;
        } else {
            // The last step writes exactly 0 to the bones before the group drops out of the loop;
            // otherwise they would keep the small alpha of the frame before.
            group.m_alpha = 0.f;
            group.m_active = 0;
        }
        if (!m_animComponent)
            continue;
        for (i32 bone : group.m_bones)
            if (bone >= 0)
                if (AnimBoneDyn* b = m_animComponent->getBone(u32(bone)))
                    b->m_alpha = group.m_alpha;
    }
}

void Bor_ScoreGuageComponent::setAnimInput(u32 id, f32 value) {
    if (!m_animComponent)
        return;
    const i32 index = m_animComponent->findInputIndex(StringID(id));
    if (index >= 0)
        m_animComponent->getInputs()[u32(index)].setFromF32(value);
}

void Bor_ScoreGuageComponent::updateAnimInputs() {
    // A top threshold of 0 stops here, ahead of the divisions. m_fill then keeps its value, and
    // while that is 0 Draw shows no Glets.
    if (m_gaugeMax == 0)
        return;
    const Bor_ScoreGuageComponent_Template* t = tpl();
    const f32 smoothing = t ? t->m_markerSmoothing : 0.1f;
    // In float: an integer ratio would stay 0 until the gauge is full.
    const f32 max = f32(m_gaugeMax);
    m_fill = std::max(0.f, std::min(1.f, f32(m_gaugeCount) / max));
    // Each marker covers a share of its remaining way per frame. With a smoothing of 0.1 and a
    // threshold of 150 out of 300, it goes from 0 towards 0.5 by way of 0.05 and 0.095.
    m_marker0 += (f32(m_threshold0) / max - m_marker0) * smoothing;
    m_marker1 += (f32(m_threshold1) / max - m_marker1) * smoothing;
    m_marker2 += (f32(m_threshold2) / max - m_marker2) * smoothing;
    if (m_soundComponent) {
        const i32 index = m_soundComponent->findInputIndex(scoreguage::gletsInput());
        if (index >= 0)
            m_soundComponent->getInputs()[u32(index)].setFromF32(m_fill);
    }
    if (m_animComponent) {
        const i32 index = m_animComponent->findInputIndex(scoreguage::gletsInput());
        if (index >= 0)
            m_animComponent->getInputs()[u32(index)].setFromF32(m_fill);
    }
    const f32 markers[3] = {m_marker0, m_marker1, m_marker2};
    for (u32 k = 0; k < 3; ++k)
        setAnimInput(scoreguage::MarkerInputs[k], markers[k]);
    setAnimInput(scoreguage::MarkerInputsAgain[0], m_marker0);
    setAnimInput(scoreguage::MarkerInputsAgain[1], m_marker1);
}

void Bor_ScoreGuageComponent::sortPlayerByGletScoreForCinematic() {
    const Bor_GameManager* game = Bor_GameManager::get();
    i32 scores[MaxPlayers];
    for (u32 i = 0; i < MaxPlayers; ++i) {
        const Player* player = game ? game->getPlayer(i) : nullptr;
        // A player who has not joined gets -1 and so ranks behind a joined one with no Glets. The
        // cap keeps a count beyond the i32 range from turning negative.
        scores[i] = player && player->isJoined() ? i32(std::min(game->getPlayerLevelScore(i), 0x7FFFFFFFu)) : -1;
    }
    u32 ranks[MaxPlayers];
    rankForCinematic(scores, ranks);
    if (CinematicManager* cinematics = CinematicManager::instance()) {
        for (u32 i = 0; i < MaxPlayers; ++i)
            cinematics->setPlayerRank(i, ranks[i]);
        cinematics->setRanking(1);
    }
}

// --- the jar's Glets ----------------------------------------------------------------------

void Bor_ScoreGuageComponent::initAtlasGlets() {
    const Bor_ScoreGuageComponent_Template* t = tpl();
    if (!t || !m_actor)
        return;
    // Atlas and records are emptied first, so loading again replaces the Glets instead of adding
    // to them.
    m_jarAtlas.clear();
    m_jarAtlas.initialize(m_actor->getResourceGroup(), t->m_jarAtlasPath, t->m_jarGletCount);
    m_jarGlets.clear();
    m_jarGlets.reserve(t->m_jarGletCount);
    Seeder& seeder = Seeder::getSharedSeeder();
    for (u32 i = 0; i < t->m_jarGletCount; ++i) {
        ParticleGletsData glet;
        // Only the direction of this vector matters, as updateParticles normalizes it; the pace
        // comes from the template's speed and the factor below.
        glet.m_velocity = Vec2d(seeder.GetFloat(-1.f, 1.f), seeder.GetFloat(-1.f, 1.f));
        glet.m_speedFactor = seeder.GetFloat(0.8f, 1.2f);
        // Positions are kept in the jar's own frame, across and up from the gauge bone, so the
        // Glets follow when the bone moves or turns. They start along the bottom edge.
        glet.m_pos = Vec2d(t->m_jarLeft + (t->m_jarRight - t->m_jarLeft) * seeder.GetFloat(), t->m_jarBottom);
        m_jarGlets.push_back(glet);
    }
}

void Bor_ScoreGuageComponent::updateParticles(f32 dt) {
    const Bor_ScoreGuageComponent_Template* t = tpl();
    if (!t || !m_actor)
        return;
    // The glass's frame: the gauge bone's origin and direction (up), or the
    // actor's position and the world's up without the bone.
    Vec3d origin = m_actor->getPos();
    Vec2d up(0.f, 1.f);
    if (m_animComponent && m_gaugeBone >= 0) {
        Vec3d pos;
        if (m_animComponent->getBonePos(u32(m_gaugeBone), pos, 0))
            origin = Vec3d(pos.x, pos.y, origin.z);
        Vec2d dir;
        if (m_animComponent->getBoneOrientation(u32(m_gaugeBone), dir) && dir.sqrnorm() > 0.f)
            up = dir.normalized();
    }
    // A quarter turn clockwise from up: (0, 1) gives (1, 0). Draw repeats this formula and must
    // agree with it, or the Glets would be mirrored.
    const Vec2d across(up.y, -up.x);
    // The surface rises with the fill: a bottom of 0, a height of 2 and a fill of 0.5 put it at 1.
    const f32 top = t->m_jarBottom + t->m_jarHeight * m_fill;
    const Vec2d o(origin.x, origin.y);
    // The corners run top left, bottom left, bottom right, top right. Draw depends on this order,
    // since it gets the up direction from 0 and 1 and the origin from 1.
    m_jarCorners[0] = o + across * t->m_jarLeft + up * top;
    m_jarCorners[1] = o + across * t->m_jarLeft + up * t->m_jarBottom;
    m_jarCorners[2] = o + across * t->m_jarRight + up * t->m_jarBottom;
    m_jarCorners[3] = o + across * t->m_jarRight + up * top;
    // Each Glet moves straight at its speed and reflects off the filled
    // region's edges.
    const f32 lo[2] = {std::min(t->m_jarLeft, t->m_jarRight), t->m_jarBottom};
    // The maximum keeps hi from falling below lo, which the clamps in the loop need. At a fill of
    // 0 both are the bottom edge and the Glets slide along it.
    const f32 hi[2] = {std::max(t->m_jarLeft, t->m_jarRight), std::max(top, t->m_jarBottom)};
    for (ParticleGletsData& glet : m_jarGlets) {
        Vec2d dir = glet.m_velocity;
        dir = dir.sqrnorm() > 0.f ? dir.normalized() : Vec2d(1.f, 0.f);
        const f32 speed = t->m_jarGletSpeed * glet.m_speedFactor * dt;
        f32 p[2] = {glet.m_pos.x + dir.x * speed, glet.m_pos.y + dir.y * speed};
        f32 v[2] = {glet.m_velocity.x, glet.m_velocity.y};
        for (u32 axis = 0; axis < 2; ++axis) {
            if (p[axis] < lo[axis]) {
                // The overshoot is folded back inside: with an edge at 0, -0.2 becomes 0.2. The
                // clamp to the far edge matters when the filled region is thinner than the
                // overshoot.
                p[axis] = std::min(hi[axis], lo[axis] + (lo[axis] - p[axis]));
                // The sign is set, not flipped, so a Glet at the edge for several frames keeps
                // heading inwards.
                v[axis] = std::fabs(v[axis]);
            } else if (p[axis] > hi[axis]) {
                p[axis] = std::max(lo[axis], hi[axis] - (p[axis] - hi[axis]));
                v[axis] = -std::fabs(v[axis]);
            }
        }
        glet.m_pos = Vec2d(p[0], p[1]);
        glet.m_velocity = Vec2d(v[0], v[1]);
    }
}

void Bor_ScoreGuageComponent::Draw() {
    const Bor_ScoreGuageComponent_Template* t = tpl();
    // Cleared ahead of the early return, so a frame without drawing reports 0.
    m_jarDrawn = 0;
    if (!t || !m_actor || m_fill <= 0.f || !m_jarAtlas.isValid())
        return;
    const i32 cells = m_jarAtlas.getNumIndices();
    // At least one cell, because the quad loop takes a remainder by this count.
    m_jarCellCount = cells > 0 ? u32(cells) : 1u;
    // The corners come from updateParticles, which ran before m_fill was renewed. On the first
    // frame with a fill they can still coincide, and the world's up is used instead.
    const Vec2d up = (m_jarCorners[0] - m_jarCorners[1]).sqrnorm() > 0.f
                         ? (m_jarCorners[0] - m_jarCorners[1]).normalized()
                         : Vec2d(0.f, 1.f);
    const Vec2d across(up.y, -up.x);
    // Takes the jar's left and bottom offsets off the corner to get back to the gauge's origin,
    // from which Glet positions are measured.
    const Vec2d base = m_jarCorners[1] - across * t->m_jarLeft - up * t->m_jarBottom;
    const f32 half = 0.5f * t->m_jarGletSize;
    const f32 z = m_actor->getPos().z + scoreguage::JarDepthOffset;
    m_jarAtlas.resetQuads();
    for (u32 i = 0; i < m_jarGlets.size(); ++i) {
        const ParticleGletsData& glet = m_jarGlets[i];
        const Vec2d c = base + across * glet.m_pos.x + up * glet.m_pos.y;
        // Turned along its way.
        Vec2d d = glet.m_velocity.sqrnorm() > 0.f ? glet.m_velocity.normalized() : Vec2d(1.f, 0.f);
        const Vec2d dx = d * half;
        const Vec2d dy = Vec2d(-d.y, d.x) * half;
        // Cells are dealt out in turn: with 5 cells, Glet 7 gets cell 2. The quad's corners follow
        // the same order as m_jarCorners, turned to the Glet's direction.
        m_jarAtlas.addQuad(i32(i % m_jarCellCount), c - dx + dy, c - dx - dy, c + dx - dy, c + dx + dy, z, 0xFFFFFFFFu);
    }
    m_jarDrawn = m_jarAtlas.getQuadCount();
    m_jarAtlas.draw(z);
}

} // namespace ZOK
