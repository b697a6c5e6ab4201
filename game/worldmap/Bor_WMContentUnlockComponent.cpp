/*
 * Shows, one after another, the sentences for content unlocked by a rise in the Brizzle and tooth
 * counts. The score event stores the old and new counts; start, run on activation or at once when
 * the panel is already active, turns them into lists of sentences and shows the first. A press of
 * the next action only sets a flag, which Update turns into a disappear animation and then the
 * next sentence. m_stage and m_index mark the current sentence, and m_finished is set when none is
 * left.
 */
#include "game/worldmap/Bor_WMContentUnlockComponent.h"

#include <cmath>

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventManager.h"
#include "engine/ui/LocalisationManager.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UITextManager.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "game/hud/Bor_PlayerCostumeComponent.h"
#include "game/hud/Bor_PlayerCostumeManagerComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/ui/InGameTextComponent.h"

namespace ZOK {

namespace {

// The pad value of a player who has no pad set; Receive then listens to pad 0.
constexpr u32 NoPad = 0xFFFFFFFFu;

} // namespace

// --- template ------------------------------------------------------------------

void Bor_WMContentUnlockComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The calls pass no field names, so their order has to stay the order of the record.
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_levelKind0Sentence);
    serializer->Serialize(nullptr, m_levelKind1Sentence);
    serializer->Serialize(nullptr, m_costumeSentence);
    serializer->Serialize(nullptr, m_teethSentence);
    for (LocalisationId& id : m_levelKind2Sentences)
        serializer->Serialize(nullptr, id);
    serializer->Serialize(nullptr, m_panelScale);
    serializer->Serialize(nullptr, m_iconPath);
    serializer->Serialize(nullptr, m_iconPolyline);
    serializer->Serialize(nullptr, m_iconScale);
}

ActorComponent* Bor_WMContentUnlockComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_WMContentUnlockComponent();
}

u32 Bor_WMContentUnlockComponent_Template::getComponentClassCRC() const {
    return Bor_WMContentUnlockComponent::GetClassCRCStatic();
}

// --- component ---------------------------------------------------------------------

const Bor_WMContentUnlockComponent_Template* Bor_WMContentUnlockComponent::tpl() const {
    return DynamicCast<Bor_WMContentUnlockComponent_Template>(getTemplate());
}

// Covers a component destroyed without onActorClearComponents. The two flags make the cleanup
// harmless when that has already run.
Bor_WMContentUnlockComponent::~Bor_WMContentUnlockComponent() {
    removeListener();
    if (m_registered)
        if (EventManager* events = EventManager::instance())
            events->unregisterEvent(Bor_EventShowBrizzleToothScore::GetClassCRCStatic(), this);
}

void Bor_WMContentUnlockComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    if (u32(flags) & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_screenPos);
}

Actor* Bor_WMContentUnlockComponent::getIconActor() const { return DynamicCast<Actor>(m_icon.getObject()); }

// May be called repeatedly: the flag is cleared on the first call and later ones return at once.
// Destruction, clearing, deactivation and the end of the last sentence all come through here.
void Bor_WMContentUnlockComponent::removeListener() {
    if (!m_listening)
        return;
    m_listening = 0;
    if (GameManager* game = GameManager::instance())
        game->removeInputListener(this);
}

void Bor_WMContentUnlockComponent::onActorLoaded(Pickable::HotReloadType) {
    m_text = m_actor ? m_actor->GetComponent<InGameTextComponent>() : nullptr;
    m_animated = m_actor ? m_actor->GetComponent<AnimatedComponent>() : nullptr;
    ZOK_ASSERT_MSG(EventManager::instance(), "the singletons record makes the event manager");
    // The flag keeps a second load of the same component from registering twice.
    if (!m_registered)
        if (EventManager* events = EventManager::instance()) {
            events->registerEvent(Bor_EventShowBrizzleToothScore::GetClassCRCStatic(), this);
            m_registered = 1;
        }
    if (Bor_GameManager* game = Bor_GameManager::get())
        if (m_actor)
            game->m_contentUnlockActor = m_actor->getRef();
    const Bor_WMContentUnlockComponent_Template* t = tpl();
    ActorsManager* actors = ActorsManager::instance();
    // The icon is optional: without it (or its polyline) the sentences
    // still show.
    if (t && m_actor && actors && !t->m_iconPath.isEmpty() && t->m_iconPolyline.isValid())
        if (Actor* icon = actors->spawnActor(m_actor->getPos(), m_actor->getScene(), t->m_iconPath, 1, nullptr)) {
            if (AnimLightComponent* light = icon->GetComponent<AnimLightComponent>())
                light->m_priority2D = IconDrawPriority;
            // The icon stays hidden until start enables it together with the sentences.
            icon->disable();
            m_icon = icon->getRef();
        }
    updatePosition();
}

void Bor_WMContentUnlockComponent::onActorClearComponents() {
    if (Actor* icon = getIconActor())
        icon->requestDestruction();
    m_icon = ObjectRef();
    if (m_registered)
        if (EventManager* events = EventManager::instance()) {
            events->unregisterEvent(Bor_EventShowBrizzleToothScore::GetClassCRCStatic(), this);
            m_registered = 0;
        }
    Bor_GameManager* game = Bor_GameManager::get();
    // The manager's reference is cleared only while it still names this actor, so a panel that has
    // registered since is not dropped.
    if (game && m_actor && game->m_contentUnlockActor == m_actor->getRef())
        game->m_contentUnlockActor = ObjectRef();
    removeListener();
}

namespace {

// In range: the old count below the requirement, the new one at or above.
bool crossed(u32 oldCount, u32 requirement, u32 newCount) { return oldCount < requirement && requirement <= newCount; }

// A world map with no count recorded (all ones) announces nothing, as the
// score display shows the totals then: the old count is the new one.
u32 recordedOr(u32 recorded, u32 current) { return recorded == 0xFFFFFFFFu ? current : recorded; }

} // namespace

// The counts have no effect until the next start, when prepareSentences compares them.
void Bor_WMContentUnlockComponent::setCounts(u32 oldBrizzles, u32 newBrizzles, u32 oldTeeth, u32 newTeeth) {
    m_oldBrizzles = oldBrizzles;
    m_newBrizzles = newBrizzles;
    m_oldTeeth = oldTeeth;
    m_newTeeth = newTeeth;
}

void Bor_WMContentUnlockComponent::onEvent(Event* event) {
    if (!DynamicCast<Bor_EventShowBrizzleToothScore>(event))
        return;
    // The sequence enables the panel next and waits from then until the
    // panel finishes; it becomes active a frame later.
    m_started = 1;
    m_finished = 0;
    // The counts must be stored before the start below, which builds the sentences from them.
    // Without a game manager the previous counts stay.
    if (const Bor_GameManager* game = Bor_GameManager::get())
        setCounts(recordedOr(game->getWMLastBrizzleCount(), game->getBrizzlesCount()), game->getBrizzlesCount(),
                  recordedOr(game->getWMLastToothCount(), game->getTotalTakenToothCount()),
                  game->getTotalTakenToothCount());
    // A panel already up (active since its map loaded) is not activated by
    // the sequence's enable: it starts over with these counts, or the
    // sequence would wait for it for ever.
    if (m_actor && m_actor->isActive())
        start();
}

void Bor_WMContentUnlockComponent::onBecomeActive() { start(); }

// Begins again from the first sentence, whatever was showing. The sentences are built before
// setNextStage looks for the first one; if there is none, it sets m_finished and no input listener
// is added. A listener left from an earlier start is kept and not added twice.
void Bor_WMContentUnlockComponent::start() {
    m_stage = NoStage;
    m_index = 0;
    m_nextRequested = 0;
    m_waitingForDisappear = 0;
    m_started = 1;
    if (Actor* icon = getIconActor())
        icon->enable();
    prepareSentences();
    setNextStage();
    if (!m_finished && !m_listening)
        if (GameManager* game = GameManager::instance()) {
            game->addGamePlayInputListener(this);
            m_listening = 1;
        }
}

void Bor_WMContentUnlockComponent::onBecomeInactive() {
    m_stage = NoStage;
    m_index = 0;
    if (m_text)
        m_text->setText(LocalisationId());
    if (Actor* icon = getIconActor())
        icon->disable();
    removeListener();
}

// Fills the lists in the order they are shown: levels of kind 0, levels of kind 1, then teeth and
// costume, and levels of kind 2 last. An early return leaves the lists empty, so setNextStage
// finishes at once.
void Bor_WMContentUnlockComponent::prepareSentences() {
    for (Vector<StageSentence>& stage : m_sentences)
        stage.clear();
    m_finished = 1;
    if (m_oldBrizzles == m_newBrizzles && m_oldTeeth == m_newTeeth)
        return;
    const Bor_WMContentUnlockComponent_Template* t = tpl();
    Bor_GameManager* game = Bor_GameManager::get();
    const auto* config = game ? DynamicCast<Bor_GameManagerConfig_Template>(game->getConfig()) : nullptr;
    if (!t || !config)
        return;
    for (const MapConfig& level : config->getMaps()) {
        // A level with a Brizzle requirement is judged by that alone; its tooth requirement is
        // looked at only when the Brizzle one is 0.
        if (level.m_minBrizzles != 0) {
            // With an old count of 10 and a new one of 15, a requirement of 12 or 15 is announced,
            // while 10 was already met and 16 is still out of reach.
            if (!crossed(m_oldBrizzles, level.m_minBrizzles, m_newBrizzles))
                continue;
            if (game->getWMSpotState(level.m_tag) == ESpot_State(0))
                continue;
            const LocalisationId title = level.m_titleId;
            const u32 kind = level.m_mapType.getId();
            if (kind == LevelKind0) {
                m_sentences[0].push_back({t->m_levelKind0Sentence, title});
            } else if (kind == LevelKind1) {
                m_sentences[1].push_back({t->m_levelKind1Sentence, title});
            } else if (kind == LevelKind2) {
                LocalisationId sentence;
                // Kind 2 has a sentence for each of four levels, matched by tag. With no match the
                // sentence id stays at its default.
                for (u32 i = 0; i < 4; ++i)
                    if (level.m_tag.getId() == LevelKind2Ids[i])
                        sentence = t->m_levelKind2Sentences[i];
                m_sentences[3].push_back({sentence, title});
            }
        } else if (level.m_minTeeth != 0 && crossed(m_oldTeeth, level.m_minTeeth, m_newTeeth)) {
            // Each level whose tooth requirement was crossed adds a sentence. It has no title, so
            // setNextStage leaves the name variable alone.
            m_sentences[2].push_back({t->m_teethSentence, LocalisationId()});
        }
    }
    // The first costume the new count unlocks (the costume room's prices,
    // when its manager is loaded) adds the costume sentence.
    if (const Bor_PlayerCostumeManagerComponent* costumes = Bor_PlayerCostumeComponent::getManager())
        if (const auto* prices = DynamicCast<Bor_PlayerCostumeManagerComponent_Template>(costumes->getTemplate()))
            for (const Bor_PlayerCostumeManagerComponent_Template::CostumeInfo& costume : prices->m_costumes)
                if (crossed(m_oldBrizzles, costume.m_price, m_newBrizzles)) {
                    m_sentences[2].push_back({t->m_costumeSentence, LocalisationId()});
                    // One costume sentence is enough, however many prices the new count has
                    // passed.
                    break;
                }
}

// Steps to the next sentence, passing over empty lists, and shows it. With list sizes 2, 0, 1 and
// 0 the calls show (0, 0), (0, 1) and (2, 0), and the fourth sets m_finished. That also resets
// m_stage, so a further call would begin again from the top; callers check m_finished first.
void Bor_WMContentUnlockComponent::setNextStage() {
    m_finished = 0;
    for (;;) {
        if (m_stage == NoStage) {
            m_stage = 0;
            m_index = 0;
        } else if (m_index + 1 < m_sentences[m_stage].size()) {
            ++m_index;
        } else {
            ++m_stage;
            m_index = 0;
        }
        if (m_stage >= StageCount) {
            m_stage = NoStage;
            m_index = 0;
            m_finished = 1;
            return;
        }
        if (m_index < m_sentences[m_stage].size())
            break;
    }
    const StageSentence& s = m_sentences[m_stage][m_index];
    // The name goes into its variable before the sentence that may use it is set. A sentence
    // without a name leaves the variable as it was.
    if (s.m_name.isValid())
        if (UITextManager* texts = UITextManager::instance())
            if (const LocalisationManager* loc = LocalisationManager::instance())
                texts->addVariable(StringID(NameVariable), String8(loc->getText(s.m_name).cStr()));
    if (m_text) {
        m_text->setText(s.m_sentence);
        m_text->playAppear();
    }
}

LocalisationId Bor_WMContentUnlockComponent::getCurrentSentence() const {
    if (m_stage >= StageCount || m_index >= m_sentences[m_stage].size())
        return LocalisationId();
    return m_sentences[m_stage][m_index].m_sentence;
}

// True when the disappear animation is over and the next sentence may be set. A pending request
// counts as not done, because the finished flags may still describe the animation before it.
// Without an animated component there is nothing to wait for, so the paging does not get stuck.
bool Bor_WMContentUnlockComponent::isTextAnimationDone() const {
    if (!m_animated)
        return true;
    return !m_animated->getPendingRequest().isValid() &&
           (m_animated->isSubAnimFinished() || m_animated->isAnimToPlayFinished());
}

// Only notes the request; Update carries it out. A press counts once per sentence: it is ignored
// from the moment one is taken until the next sentence has been set.
void Bor_WMContentUnlockComponent::Receive(u32 controller, f32, const StringID& action) {
    const GameManager* game = GameManager::instance();
    if (!game || action.getId() != NextAction)
        return;
    // The main player's pad; pad 0 while none is set.
    const Player* main = game->getPlayer(game->getMainIndexPlayer());
    const u32 pad = main ? main->getPad() : NoPad;
    const u32 mainPad = pad == NoPad ? 0u : pad;
    // After the last sentence the panel stays silent.
    if (controller != mainPad || game->isInPause() || m_waitingForDisappear || m_nextRequested || m_finished)
        return;
    // A page while the sentence still appears is not taken.
    if (m_animated && (m_animated->getPendingRequest().isValid() || !m_animated->isSubAnimFinished()))
        return;
    m_nextRequested = 1;
}

// Paging takes at least two updates. The first starts the disappear animation, and a later one,
// once that is done, sets the next sentence. The else keeps the end of the animation from being
// tested in the same update that requests it.
void Bor_WMContentUnlockComponent::Update(f32) {
    if (m_nextRequested) {
        if (m_text)
            m_text->playDisappear();
        m_nextRequested = 0;
        m_waitingForDisappear = 1;
    } else if (m_waitingForDisappear && isTextAnimationDone()) {
        setNextStage();
        // Presses are accepted again from here on, unless the last sentence has gone.
        m_waitingForDisappear = 0;
        if (m_finished)
            removeListener();
    }
    updatePosition();
    updateIcon();
}

void Bor_WMContentUnlockComponent::updatePosition() {
    const Bor_WMContentUnlockComponent_Template* t = tpl();
    const GFXAdapter* gfx = GFXAdapter::instance();
    if (!m_actor || !t || !gfx)
        return;
    const Vec2d ratio = UIComponent::getScreenRatio();
    // m_screenPos is a fraction of the screen: 0.5 on a width of 1920 gives 960. Working it out on
    // each update lets the panel follow a change of screen size.
    m_actor->set2DPos(Vec2d(m_screenPos.x * f32(gfx->getScreenWidth()), m_screenPos.y * f32(gfx->getScreenHeight())));
    m_actor->setScale(Vec2d(t->m_panelScale.x * ratio.x, t->m_panelScale.y * ratio.y));
}

// Puts the icon on the first point of the panel's current polyline. It has to run after
// updatePosition, because it reads the panel's position and scale.
void Bor_WMContentUnlockComponent::updateIcon() {
    const Bor_WMContentUnlockComponent_Template* t = tpl();
    Actor* icon = getIconActor();
    if (!t || !icon || !m_actor)
        return;
    const Vec2d ratio = UIComponent::getScreenRatio();
    icon->setScale(Vec2d(t->m_iconScale.x * ratio.x, t->m_iconScale.y * ratio.y));
    const Vec2d origin = m_actor->get2DPos();
    u32 count = 0;
    const Vec2d* points = m_animated ? m_animated->getCurrentPolylinePointBuffer(t->m_iconPolyline, &count) : nullptr;
    // Without the polyline in the current animation the icon sits at the panel's origin.
    if (!points || count == 0) {
        icon->set2DPos(origin);
        return;
    }
    // The point in the panel's frame: y mirrored (screen y grows down),
    // scaled, then turned by the panel's angle.
    const Vec2d scale = m_actor->getScale();
    // A point (10, 4) at scale 2 becomes (20, -8). A quarter turn, with cosine 0 and sine 1, then
    // makes it (8, 20), which is added to the panel's position.
    const Vec2d local(points[0].x * scale.x, -points[0].y * scale.y);
    const f32 c = std::cos(m_actor->getAngle()), s = std::sin(m_actor->getAngle());
    icon->set2DPos(origin + Vec2d(local.x * c - local.y * s, local.x * s + local.y * c));
}

} // namespace ZOK
