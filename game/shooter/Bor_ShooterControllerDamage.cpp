// The shooter player's hits, death and revive.
#include "game/shooter/Bor_ShooterControllerComponent.h"

namespace ZOK {

// WAITS: «Shooter damage and the bubble»: the hit, death and bubble
// reactions. Until then death and revive only set and clear the dead flag
// (a solid stim's death included).

void Bor_ShooterControllerComponent::die() { m_dead = 1; }

void Bor_ShooterControllerComponent::receiveDamage(int amount) {}

void Bor_ShooterControllerComponent::revive() { m_dead = 0; }

void Bor_ShooterControllerComponent::bounceBackFromHit(const Vec2d& dir, int alternative) {}

Vec3d Bor_ShooterControllerComponent::getUndeadActorPos() const {
    return m_actor ? m_actor->getPos() : Vec3d(0.f, 0.f, 0.f);
}

void Bor_ShooterControllerComponent::processHitStim(PunchStim* stim) {}

void Bor_ShooterControllerComponent::processVacuumStim(VacuumStim* stim) {}

void Bor_ShooterControllerComponent::processBounceStim(BounceStim* stim) {}

// A solid stim kills at once.
void Bor_ShooterControllerComponent::processSolidStim(SolidStim* stim) { die(); }

void Bor_ShooterControllerComponent::processPlayerActivationChanged(Event* event) {}

} // namespace ZOK
