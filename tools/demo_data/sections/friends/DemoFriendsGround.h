#pragma once
// The friends' row of the ground friends (game/demo/DemoFriendsOrders.h):
// friendly_03, which the order box past the pedestal sends to the order
// marker, where it waits for the hero and exits; and red_wizard_01, which
// roams by the road, greets it, and follows the hero with it, both
// avoidance members. The hero walks into the box, stands while the friend
// walks to the marker, then walks up to it.
#include <vector>

#include "core/id/StringID.h"
#include "gameplay/ai/AIUTurnAction.h"
#include "tools/demo_data/DemoWalkerActions.h"
#include "tools/demo_data/sections/friends/DemoFriends.h"

namespace ZOK {

class TemplateAIBehavior;

namespace demofriends {
namespace ground {

Row row();

// The walk every ground behaviour of the friends' walkers shares: a steady
// walk, a u-turn at walls (the ledge's side), no climbing.
template <class T>
T* walker(f32 speed, const char* name) {
    T* t = T::CreateNewObjectStatic();
    t->setName(StringID(name));
    t->m_idle = demowalker::pause(0.3f);
    t->m_move = demowalker::steadyWalk(speed);
    AIUTurnAction_Template* turn = AIUTurnAction_Template::CreateNewObjectStatic();
    turn->m_animName = StringID();
    t->m_uturn = turn;
    t->m_hitWall = demowalker::pause(0.3f);
    t->m_walkEndPause = demowalker::pause(0.3f);
    t->m_defaultPause = demowalker::pause(0.2f);
    t->m_maxClimbHeight = 0.2f;
    t->m_maxDropDepth = 0.5f;
    t->m_slopeCheckDistance = 0.2f;
    t->m_startIdleDelay = 0.f;
    return t;
}

// A red wizard's template (red_wizard_01's, the dancing one's, the
// swimming one's): roams, greets, follows a near player; its one event
// behaviour (owned by the template, or none). With a swim behaviour (owned)
// in its float slot, which the water makes current, it follows no one and
// stands once out of the water.
std::vector<u8> wizardBytes(u32 faction, TemplateAIBehavior* eventBehavior, TemplateAIBehavior* swimBehavior);

} // namespace ground
} // namespace demofriends
} // namespace ZOK
