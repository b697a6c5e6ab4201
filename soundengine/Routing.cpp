/*
 * Converts linear volumes to decibels and sums them along a tree of groups down to the voices. A
 * group's level changes at once or through updateFade, and applying it marks the group as updated.
 * A child's updateVolume sees that mark through its group and sends the new sum, so children must
 * be updated before resetVolumeUpdateFlag clears it.
 */
#include "soundengine/Routing.h"

#include <cmath>

namespace sorn {

namespace {
const float RoutingDbPerNeper = 0.115129255f; // ln 10 / 20
}

float Calcs::getLinearVolumeFromDecibelVolume(float dB) { return std::exp(dB * RoutingDbPerNeper); }

// Half amplitude gives ln 0.5 / 0.1151, about -6.02 dB. Zero would give minus infinity, which is
// why setLinearVolume handles it before calling.
float Calcs::getDecibelVolumeFromLinearVolume(float linear) { return std::log(linear) / RoutingDbPerNeper; }

void RoutingChild::setLinearVolume(float linear) {
    if (linear > 1.f)
        linear = 1.f;
    // NaN fails the comparison and is silence too.
    const float dB = linear > 0.f ? Calcs::getDecibelVolumeFromLinearVolume(linear) : -96.f;
    if (std::fabs(m_volume - dB) >= 0.00001f) {
        m_volume = dB;
        m_changed = true;
    }
}

void RoutingChild::updateVolume(bool force) {
    bool needed = force || m_changed;
    if (m_group && m_group->childrenNeedVolumeUpdate())
        needed = true;
    if (!needed)
        return;
    // Own volume -6, group -10 and that group's parent -3 send -19 dB.
    const float total = m_volume + (m_group ? m_group->getDecibelVolume() : 0.f);
    internalSetDecibelVolume(total);
    m_changed = false;
}

void RoutingGroup::setDecibelVolume(float dB, float fadeTime) {
    if (!(dB <= 0.f))
        dB = dB > 0.f ? 0.f : -96.f; // NaN is silence
    if (dB < -96.f)
        dB = -96.f;
    if (fadeTime > 0.01f && fadeTime < 100.f) {
        m_fadeDuration = fadeTime;
        m_fadeElapsed = 0.f;
        // Starting from the current level lets a new fade replace a running one without a jump.
        m_fadeStart = m_volume;
        m_fadeTarget = dB;
        m_fading = true;
        return;
    }
    m_volume = dB;
    internalSetDecibelVolume(dB);
    m_fading = false;
}

void RoutingGroup::updateFade(float dt) {
    if (!m_fading)
        return;
    m_fadeElapsed += dt;
    if (m_fadeElapsed >= m_fadeDuration) {
        m_volume = m_fadeTarget;
        m_fadeDuration = 0.f;
        m_fadeElapsed = 0.f;
        m_fading = false;
    } else {
        // From 0 to -20 dB over 2 s, 0.5 s in gives -5 dB.
        m_volume = m_fadeStart + (m_fadeTarget - m_fadeStart) * m_fadeElapsed / m_fadeDuration;
    }
    internalSetDecibelVolume(m_volume);
}

void SoftwareRoutingGroup::internalSetDecibelVolume(float dB) {
    m_applied = dB;
    m_updated = true;
}

float SoftwareRoutingGroup::getDecibelVolume() const {
    return m_applied + (m_parent ? m_parent->getDecibelVolume() : 0.f);
}

bool SoftwareRoutingGroup::childrenNeedVolumeUpdate() const {
    if (m_updated)
        return true;
    return m_parent ? m_parent->childrenNeedVolumeUpdate() : false;
}

} // namespace sorn
