/*
 * Reports the stored animation as its action and clears it on leaving.
 */
#include "game/player/states/Bor_PCStatePlayAnim.h"

namespace ZOK {

StringID StatePlayAnim::getAnimAction() const { return m_animId; }

bool StatePlayAnim::checkStateChange(f32) { return false; }

void StatePlayAnim::onExit() { m_animId = StringID(); }

} // namespace ZOK
