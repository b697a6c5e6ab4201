/*
 * Keeps an icon actor at a fixed fraction of the screen and scales it with the resolution. Loading
 * registers the actor with the game manager and clearing withdraws it, while Update recomputes
 * place and scale from the current screen size through two static helpers.
 */
#include "game/hud/Bor_LoadNotificationComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AnimLightComponent.h"
#include "game/manager/Bor_GameManager.h"

namespace ZOK {

void Bor_LoadNotificationComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_size);
}

ActorComponent* Bor_LoadNotificationComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_LoadNotificationComponent();
}

void Bor_LoadNotificationComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    // In other passes m_screenPos is neither read nor written and keeps its value.
    if (u32(flags) & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_screenPos);
}

void Bor_LoadNotificationComponent::onActorLoaded(Pickable::HotReloadType) {
    m_animLight = m_actor ? m_actor->GetComponent<AnimLightComponent>() : nullptr;
    // Without a game (a tool's scene) the icon registers nowhere.
    if (Bor_GameManager* game = Bor_GameManager::get())
        if (m_actor)
            game->setLoadNotificationActor(m_actor->getRef());
}

void Bor_LoadNotificationComponent::onActorClearComponents() {
    Bor_GameManager* game = Bor_GameManager::get();
    // A later notification that took the slot keeps it.
    if (game && m_actor && game->m_loadNotificationActor == m_actor->getRef())
        game->setLoadNotificationActor(ObjectRef());
}

void Bor_LoadNotificationComponent::onBecomeActive() {
    // The icon's animation starts from its beginning each time the actor becomes active.
    if (m_animLight)
        m_animLight->resetCurTime();
}

// For example, (0.8, 0.8) on a 1920 x 1080 screen gives (1536, 864).
Vec2d Bor_LoadNotificationComponent::computePlace(const Vec2d& fraction, const Vec2d& screen) {
    return Vec2d(fraction.x * screen.x, fraction.y * screen.y);
}

// The axes scale separately: a size of 16 x 16 becomes 24 x 24 at 1920 x 1080, but 12.8 x 17.07 at
// 1024 x 768, so another aspect ratio stretches the icon.
Vec2d Bor_LoadNotificationComponent::computeScale(const Vec2d& size, const Vec2d& screen) {
    return Vec2d(size.x * (screen.x / ReferenceWidth), size.y * (screen.y / ReferenceHeight));
}

void Bor_LoadNotificationComponent::Update(f32) {
    const auto* tpl = DynamicCast<Bor_LoadNotificationComponent_Template>(getTemplate());
    const GFXAdapter* gfx = GFXAdapter::instance();
    if (!m_actor || !tpl || !gfx)
        return;
    // Read every update, so a change of resolution takes effect on the next one.
    const Vec2d screen(f32(gfx->getScreenWidth()), f32(gfx->getScreenHeight()));
    m_actor->set2DPos(computePlace(m_screenPos, screen));
    m_actor->setScale(computeScale(tpl->m_size, screen));
}

} // namespace ZOK
