#pragma once
// Every event kind of the cut-scene score, by family: the animation kinds
// (PlayAnim, RedirectPatchBank), the spawn, sound and text kinds, the flow
// kinds, the gameplay event and the trajectory. The sequence-event factory
// makes their templates; SqEvtMapping their runtime events.
#include "gameplay/sequence/FlowEvents.h"
#include "gameplay/sequence/GameplayEvents.h"
#include "gameplay/sequence/PlayAnimEvent.h"
#include "gameplay/sequence/RedirectPatchBankEvent.h"
#include "gameplay/sequence/SpawnSoundTextEvents.h"
#include "gameplay/sequence/TrajectoryEvent.h"
