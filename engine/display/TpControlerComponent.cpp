/*
 * Drives an on-screen cursor from touch input: Update polls the input adapter and either moves the
 * actor or sends its graphic component a show event that fades it.
 */
#include "engine/display/TpControlerComponent.h"

#include "core/object/ClassCRC.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/events/EventShow.h"

namespace ZOK {

// The checksums are fixed numbers, so renaming either class stops the build here.
static_assert(TpControlerComponent::GetClassCRCStatic() == 0x641B1454u, "class CRC of TpControlerComponent");
static_assert(TpControlerComponent_Template::GetClassCRCStatic() == 0x261D92A5u,
              "class CRC of TpControlerComponent_Template");
// Ties the header's literal to the hash of the class name that showCursor's lookup depends on.
static_assert(TpControlerComponent::GraphicComponentCRC == ClassCRC::hash("GraphicComponent"),
              "the graphic component's class CRC");

void TpControlerComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_actor->setScale(Vec2d(90.f, 90.f));
    m_actor->setLocalInitialPos(Vec3d(100.f, 100.f, -1.f));
    m_actor->set2DPos(Vec2d(100.f, 100.f));
}

// Needs a non-null actor, which Update checks before calling. The event lives on the stack and is
// valid only during onEvent.
void TpControlerComponent::showCursor(f32 alpha) {
    ActorComponent* graphic = m_actor->getComponentFromStaticClassCRC(GraphicComponentCRC);
    if (!graphic)
        return;
    EventShow show(alpha, FadeDuration);
    graphic->onEvent(&show);
}

void TpControlerComponent::Update(f32) {
    const InputAdapter* input = InputAdapter::instance();
    if (!input || !m_actor)
        return;
    // The coordinates are used only when isTouchHeld answers true.
    u16 x = 0, y = 0;
    if (input->isTouchReleased())
        showCursor(0.f);
    else if (input->isTouchHeld(x, y))
        m_actor->set2DPos(Vec2d(f32(x), f32(y)));
    else if (input->isTouchPressed())
        showCursor(1.f);
}

ActorComponent* TpControlerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) TpControlerComponent();
}

} // namespace ZOK
