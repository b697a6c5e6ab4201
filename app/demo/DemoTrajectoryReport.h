#pragma once
// The demo's trajectory worm on the frame line and in the closing report.
#include <string>

namespace ZOK {

class World;

namespace demotrajreport {

// "traj trajectory_worm traj_node_2 1.25": the node the worm walks from
// and its distance on the segment from it; "still" before it starts;
// "no traj" without the worm or its follower. Also keeps the figures of
// reportText.
std::string frameText(const World* world);
// "trajectory_worm: nodes traj_node_0 ... traj_node_4; 2.00 above the jump's
// chord at most; mean speed 2.50 with the hero in range (n frames), 1.10
// beyond (m frames); vine drawn in k frames".
std::string reportText();
void clear();

} // namespace demotrajreport
} // namespace ZOK
