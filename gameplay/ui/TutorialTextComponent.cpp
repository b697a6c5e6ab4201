/*
 * Runs the tutorial prompt as a small state machine fed by request flags. show() and the game
 * manager only leave requests; Update() carries them out, a forced hide at once and the others
 * when the current animation has finished, with a pending change going before a hide. Line changes
 * and the appear and disappear animations go through the actor's InGameTextComponent. Each normal
 * update then places the actor, derives the icon point from that placement and moves the matching
 * icon there, so those three steps must keep their order.
 */
#include "gameplay/ui/TutorialTextComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIMenu.h"
#include "engine/ui/UIMenuManager.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/ui/InGameTextComponent.h"

namespace ZOK {

namespace {

const char* const TutorialIconNames[3] = {"sidewayWiiIcon", "nunchukWiiIcon", "classicWiiIcon"};

} // namespace

// Pad types 3, 4 and 5 map to entries 0, 1 and 2, so 5 gives classicWiiIcon; another value, such
// as the -1 used for no pad, gives null and therefore no icon.
const char* TutorialTextComponent::iconNameOf(i32 padType) {
    return padType >= 3 && padType <= 5 ? TutorialIconNames[padType - 3] : nullptr;
}

void TutorialTextComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    if (flags & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_relativePos);
}

void TutorialTextComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_inGameText = m_actor->GetComponent<InGameTextComponent>();
    m_animated = m_actor->GetComponent<AnimatedComponent>();
    if (GameManager* game = GameManager::instance())
        game->setTutorialTextActor(m_actor->getRef());
    updatePosition();
}

void TutorialTextComponent::onActorClearComponents() {
    if (GameManager* game = GameManager::instance())
        if (m_actor && game->getTutorialTextActor() == m_actor->getRef())
            game->setTutorialTextActor(ObjectRef());
}

void TutorialTextComponent::onBecomeActive() {
    m_shown = 0;
    // Lets the first Update() handle a request without waiting for an animation to finish.
    m_firstUpdate = 1;
    m_iconPos = Vec2d(0.f, 0.f);
}

void TutorialTextComponent::onBecomeInactive() {
    if (m_inGameText)
        m_inGameText->setText(LocalisationId());
    m_shown = 0;
    m_iconPos = Vec2d(0.f, 0.f);
    if (GameManager* game = GameManager::instance())
        if (game->inTutorial())
            game->hideTutorial();
}

void TutorialTextComponent::show(const LocalisationId& id, i32 padType) {
    // Asking again for the line and pad already on screen starts no change and only withdraws the
    // hide requests below.
    if (!(id == m_shownLineId) || padType != m_shownPadType) {
        m_change = 1;
        m_pendingLineId = id;
        m_pendingPadType = padType;
    }
    m_hideRequest = 0;
    m_forcedHideRequest = 0;
}

void TutorialTextComponent::Update(f32) {
    if (!m_actor)
        return;
    GameManager* game = GameManager::instance();
    // A forced hide skips the animation wait and the disappear animation. Shown and pending values
    // are both reset, so the same line counts as new when it is asked for again.
    if (m_forcedHideRequest) {
        if (m_shown) {
            m_shown = 0;
            m_shownLineId = m_pendingLineId = LocalisationId();
            m_shownPadType = m_pendingPadType = -1;
            m_actor->disable();
            if (game && game->inTutorial())
                game->hideTutorial();
        }
        m_forcedHideRequest = 0;
        return;
    }
    // Without an animated component there is nothing to wait for, so requests are handled on the
    // next update.
    const bool finished = m_animated ? m_animated->isAnimToPlayFinished() : true;
    if (finished || m_firstUpdate) {
        if (m_change) {
            m_shownLineId = m_pendingLineId;
            m_shownPadType = m_pendingPadType;
            m_pendingLineId = LocalisationId();
            m_pendingPadType = -1;
            if (m_inGameText)
                m_inGameText->setText(m_shownLineId);
            // Replacing a line that is already shown only swaps the text; the appear animation and
            // the tutorial start belong to the step from hidden to shown.
            if (!m_shown) {
                if (game && !game->inTutorial())
                    game->showTutorial();
                if (m_inGameText)
                    m_inGameText->playAppear();
                m_shown = 1;
            }
            m_change = 0;
        } else if (m_hideRequest) {
            if (m_shown) {
                if (m_inGameText)
                    m_inGameText->playDisappear();
                m_shown = 0;
                // Forgetting the line lets show() accept the same one again. The pad type is kept,
                // so the icon choice holds while the disappear animation plays.
                m_shownLineId = LocalisationId();
            }
            m_hideRequest = 0;
        } else if (!m_shown) {
            // Reached on an update after the disappear animation has ended, with no request
            // waiting; disabling the actor earlier would cut that animation short.
            m_actor->disable();
            if (game && game->inTutorial())
                game->hideTutorial();
        }
    }
    updatePosition();
    updateIconPos();
    updateIconActor();
    m_firstUpdate = 0;
}

void TutorialTextComponent::updatePosition() {
    const TutorialTextComponent_Template* tpl = static_cast<const TutorialTextComponent_Template*>(m_template);
    const GFXAdapter* gfx = GFXAdapter::instance();
    if (!m_actor || !tpl || !gfx)
        return;
    const f32 w = f32(gfx->getScreenWidth()), h = f32(gfx->getScreenHeight());
    m_actor->set2DPos(Vec2d(w * m_relativePos.x, h * m_relativePos.y));
    // The template scale is meant for 1280 x 720: at 1920 x 1080 a scale of 300 becomes 450 on
    // both axes.
    m_actor->setScale(Vec2d(tpl->m_screenScale.x * w / 1280.f, tpl->m_screenScale.y * h / 720.f));
}

void TutorialTextComponent::updateIconPos() {
    const TutorialTextComponent_Template* tpl = static_cast<const TutorialTextComponent_Template*>(m_template);
    const Vec2d* point = m_animated && tpl ? m_animated->getCurrentFirstPolylinePoint(tpl->m_iconPolyline) : nullptr;
    if (!point || !m_actor) {
        // (0, 0) stands for no icon position, and updateIconActor() hides the icons when it finds
        // it.
        m_iconPos = Vec2d(0.f, 0.f);
        return;
    }
    const Vec2d& s = m_actor->getScale();
    // Scales the point, flips its y, then rotates and moves it with the actor. With scale 300,
    // angle 0 and the actor at (640, 360), the point (0.5, 0.25) becomes (150, -75) and ends at
    // (790, 285).
    const f32 x = point->x * s.x, y = -point->y * s.y;
    const f32 c = std::cos(m_actor->getAngle()), sn = std::sin(m_actor->getAngle());
    m_iconPos = Vec2d(c * x - sn * y + m_actor->getPos().x, sn * x + c * y + m_actor->getPos().y);
}

void TutorialTextComponent::updateIconActor() {
    const char* chosen = iconNameOf(m_shownPadType);
    const UIMenuManager* menus = UIMenuManager::instance();
    const UIMenu* menu = menus ? menus->getMenu(GameManager::getTutorialMenuId()) : nullptr;
    if (!menu)
        return;
    UIComponent* icons[3];
    // All three icons must be found before one is touched, so a partly loaded menu is left as it
    // is.
    for (u32 i = 0; i < 3; ++i) {
        icons[i] = menu->getUIComponentByFriendly(String8(TutorialIconNames[i]));
        if (!icons[i] || !icons[i]->getActor())
            return;
    }
    const bool visible = !(m_iconPos.x == 0.f && m_iconPos.y == 0.f) && m_actor && m_actor->isEnabled();
    for (u32 i = 0; i < 3; ++i) {
        Actor* icon = icons[i]->getActor();
        const bool on = visible && chosen && String8(chosen) == String8(TutorialIconNames[i]);
        if (on) {
            icon->enable();
            icon->set2DPos(m_iconPos);
        } else {
            icon->disable();
        }
    }
}

void TutorialTextComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_screenScale);
    serializer->Serialize(nullptr, m_iconPolyline);
}

ActorComponent* TutorialTextComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) TutorialTextComponent();
}

} // namespace ZOK
