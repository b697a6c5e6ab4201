// The shooter player's flight: stick to speed, water regions and their
// surface, the screen clamp, the out-of-screen death and the contacts.
#include "game/shooter/Bor_ShooterControllerComponent.h"

namespace ZOK {

// WAITS: «Shooter flight, states and the game mode»: the bodies of these
// steps. The frame already calls them in its order.

void Bor_ShooterControllerComponent::checkWaterRegion() {}

void Bor_ShooterControllerComponent::setCurrentWaterPolyline(const ObjectRef& polyline) { m_waterPolyline = polyline; }

void Bor_ShooterControllerComponent::setCurrentFluidContactPolyline(const ObjectRef& polyline) {
    m_fluidContactPolyline = polyline;
}

void Bor_ShooterControllerComponent::updateFluidStickToEdge() {}

void Bor_ShooterControllerComponent::updateMove(f32 dt) {}

void Bor_ShooterControllerComponent::updateClamp(f32 dt) {}

void Bor_ShooterControllerComponent::processCollisions(f32 dt) {}

void Bor_ShooterControllerComponent::checkOutOfScreen(f32 dt) {}

void Bor_ShooterControllerComponent::checkContacts() {}

} // namespace ZOK
