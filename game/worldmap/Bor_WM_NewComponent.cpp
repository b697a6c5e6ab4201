#include "game/worldmap/Bor_WM_NewComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/EventManager.h"
#include "game/events/Bor_GameManagerEvents.h"
#include "game/manager/Bor_GameManager.h"

namespace ZOK {

void Bor_WM_NewComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_scale);
    serializer->Serialize(nullptr, m_offsetY);
    serializer->Serialize(nullptr, m_offsetX);
    serializer->Serialize(nullptr, m_fadeDuration);
    serializer->Serialize(nullptr, m_showDelay);
}

ActorComponent* Bor_WM_NewComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_WM_NewComponent();
}

Bor_WM_NewComponent::~Bor_WM_NewComponent() { unregister(); }

void Bor_WM_NewComponent::unregister() {
    if (!m_registered)
        return;
    m_registered = 0;
    if (EventManager* events = EventManager::instance())
        events->unregisterEvent(Bor_EventWMShowNewNotification::GetClassCRCStatic(), this);
}

void Bor_WM_NewComponent::onActorLoaded(Pickable::HotReloadType) {
    m_animLight = m_actor ? m_actor->GetComponent<AnimLightComponent>() : nullptr;
    if (m_animLight) {
        m_animLight->m_priority2D = DrawRank2D;
        m_animLight->setAlpha(0.f);
    }
    if (EventManager* events = EventManager::instance()) {
        events->registerEvent(Bor_EventWMShowNewNotification::GetClassCRCStatic(), this);
        m_registered = 1;
    }
}

void Bor_WM_NewComponent::onActorClearComponents() { unregister(); }

void Bor_WM_NewComponent::onEvent(Event* event) {
    if (const Bor_EventWMShowNewNotification* notify = DynamicCast<Bor_EventWMShowNewNotification>(event))
        m_enabled = notify->m_value;
}

void Bor_WM_NewComponent::setAlpha(f32 alpha) {
    if (m_animLight)
        m_animLight->setAlpha(alpha);
}

bool Bor_WM_NewComponent::fadeStep(f32 dt, bool in) {
    const Bor_WM_NewComponent_Template* tpl = DynamicCast<Bor_WM_NewComponent_Template>(m_template);
    const f32 duration = tpl ? tpl->m_fadeDuration : 0.2f;
    m_timer += dt;
    if (m_timer >= duration || duration <= 0.f) {
        m_timer = 0.f;
        setAlpha(in ? 1.f : 0.f);
        return true;
    }
    const f32 f = m_timer / duration;
    setAlpha(in ? f : 1.f - f);
    return false;
}

void Bor_WM_NewComponent::Update(f32 dt) {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    const Bor_WM_NewComponent_Template* tpl = DynamicCast<Bor_WM_NewComponent_Template>(m_template);
    switch (m_state) {
    case State_Hidden: {
        const StringID world = game->getWMCurrentWorldTag();
        if (!game->getWMCurrentLevelTag().isValid() || !m_enabled || !world.isValid())
            break;
        game->getWorldsWithWarnings(m_worldsWithWarnings);
        m_lastWorldTag = world;
        const u32 count = u32(m_worldsWithWarnings.size());
        if (count >= 2 || (count == 1 && m_worldsWithWarnings[0] != world)) {
            m_state = State_Waiting;
            m_timer = 0.f;
        }
        break;
    }
    case State_Waiting:
        m_timer += dt;
        if (m_timer >= (tpl ? tpl->m_showDelay : 2.f)) {
            m_state = State_FadingIn;
            m_timer = 0.f;
        }
        break;
    case State_FadingIn:
        if (!m_animLight || fadeStep(dt, true)) {
            m_state = State_Shown;
            m_timer = 0.f;
        }
        break;
    case State_Shown:
        if (!game->getWMCurrentLevelTag().isValid() || !m_enabled) {
            m_state = State_FadingOut;
            m_timer = 0.f;
        }
        break;
    case State_FadingOut:
        if (!m_animLight || fadeStep(dt, false)) {
            m_state = State_Hidden;
            m_timer = 0.f;
        }
        break;
    default:
        break;
    }
}

void Bor_WM_NewComponent::Draw2D() {
    const GFXAdapter* gfx = GFXAdapter::instance();
    const Bor_WM_NewComponent_Template* tpl = DynamicCast<Bor_WM_NewComponent_Template>(m_template);
    if (!gfx || !m_actor || !tpl)
        return;
    Vec2d origin, size;
    gfx->computeSafeFrame(origin, size);
    m_screenScale = Vec2d(f32(gfx->getScreenWidth()) / ReferenceWidth, f32(gfx->getScreenHeight()) / ReferenceHeight);
    m_actor->setPos(Vec3d(origin.x + m_screenScale.x * tpl->m_offsetX,
                          origin.y + size.y - m_screenScale.y * tpl->m_offsetY, Depth));
    m_actor->setScale(Vec2d(m_screenScale.x * tpl->m_scale, m_screenScale.y * tpl->m_scale));
}

} // namespace ZOK
