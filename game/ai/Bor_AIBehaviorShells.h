#pragma once
// The game's AI behaviour templates that the AI behaviour factory makes, and
// the game's bases they stand on. Each is known by class, with its ancestry
// up to TemplateAIBehavior, and default-constructible; a read of its data
// fails the load (ClassShell) until the behaviour is built. The bases have
// no entry in any factory: data naming one makes nothing. The ground
// walkers' bases, roam and follow, the water base and the floating object
// are built in game/ai/; the ground attack, Murkeled and run-away, the
// Grumbels' behaviours, the Murkels' attack, launch and trap, the Skorbos
// and the robot, and the fixed creatures' behaviours in game/enemies/; the
// orange in game/ai/; the text bubble, the note bird, the friendly order
// behaviours and the red wizard's in game/friends/; the shooter
// enemies' ejected, vacuum, step-damage and flying-bomb behaviours in
// game/shooter/; the shells on them read
// as shells still.
// WAITS:
// «The vacuum skill and the shooter player's controller» and «The hunter»
// (the hunter's attack). The shooter enemies' burst and close attacks are
// built in game/shooter/.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/ClassShell.h"
#include "game/ai/Bor_AIBounceRoamingBehavior.h"
#include "game/ai/Bor_AIBubbleDeathBehavior.h"
#include "game/ai/Bor_AIDeathBehavior.h"
#include "game/ai/Bor_AIGroundFollowBehavior.h"
#include "game/ai/Bor_AIGroundRoamBehavior.h"
#include "game/ai/Bor_AIHitWallBehavior.h"
#include "game/ai/Bor_AILookatBehavior.h"
#include "game/ai/Bor_AIOrangeFloatingBehavior.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_AIRestoreAngleBehavior.h"
#include "game/ai/Bor_AISleepBehavior.h"
#include "game/ai/Bor_AIWaterBaseBehavior.h"
#include "game/ai/Bor_AIWaterFloatingBehavior.h"
#include "game/enemies/Bor_AIBlowFishBehavior.h"
#include "game/enemies/Bor_AIBlowingBirdLookatBehavior.h"
#include "game/enemies/Bor_AIBoulderSentBackBehavior.h"
#include "game/enemies/Bor_AICornBehavior.h"
#include "game/enemies/Bor_AIFishBehavior.h"
#include "game/enemies/Bor_AIFruitRoamingBehavior.h"
#include "game/enemies/Bor_AIFruitTrapBehavior.h"
#include "game/enemies/Bor_AIGroundAttackBehavior.h"
#include "game/enemies/Bor_AIGroundBaseMovementAttackBehavior.h"
#include "game/enemies/Bor_AIGroundMurkeledBehavior.h"
#include "game/enemies/Bor_AIGroundRunAwayBehavior.h"
#include "game/enemies/Bor_AIGrumbelDrowningBehavior.h"
#include "game/enemies/Bor_AIGrumbelRoamBehavior.h"
#include "game/enemies/Bor_AIGrumbelStaticBehavior.h"
#include "game/enemies/Bor_AIGrumbelWindBehavior.h"
#include "game/enemies/Bor_AIHarissaToggleBehavior.h"
#include "game/enemies/Bor_AIMurkelAttackBehavior.h"
#include "game/enemies/Bor_AIMurkelLaunchBehavior.h"
#include "game/enemies/Bor_AIMurkelTrapBehavior.h"
#include "game/enemies/Bor_AIMurkelusVorrixBehavior.h"
#include "game/enemies/Bor_AIOceanSpiderBehavior.h"
#include "game/enemies/Bor_AIPokkaRoamingBehavior.h"
#include "game/enemies/Bor_AIPokkaTweenedBehavior.h"
#include "game/enemies/Bor_AIRobotPatrolBehavior.h"
#include "game/enemies/Bor_AISkorboPatrolBehavior.h"
#include "game/enemies/Bor_AISkorboStaticBehavior.h"
#include "game/enemies/Bor_AISkorboWaiterBehavior.h"
#include "game/enemies/Bor_AIStoneManAttackBehavior.h"
#include "game/enemies/Bor_AISwordFishBehavior.h"
#include "game/enemies/Bor_AIUmbrellaBehavior.h"
#include "game/enemies/Bor_AIUtensilTrapBehavior.h"
#include "game/shooter/Bor_AIShooterAttackBehavior.h"
#include "game/shooter/Bor_AIShooterCloseAttackBehavior.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIBehaviorKinds.h"

namespace ZOK {

// The behaviours, in the order of their registration (a base before the
// classes on it).
class Bor_AIHunterAttackBehavior_Template : public ClassShell<TemplateAIBehavior> {
    ZOK_DECLARE_CLASS_CRC(Bor_AIHunterAttackBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIHunterAttackBehavior_Template, MemoryId::mId_Factory)
};

} // namespace ZOK
