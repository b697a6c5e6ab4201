#pragma once
// The demo walkers' everyday actions, shared by the section writers: a
// pause of a set length and a walk that turns the actor with it and does
// not end by itself, both on the walker's walk unless told another
// animation.
#include "core/id/StringID.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIIdleAction.h"
#include "tools/demo_data/DemoWalkerAnimation.h"

namespace ZOK {
namespace demowalker {

inline AIIdleAction_Template* pause(f32 seconds, const char* anim = WalkName) {
    AIIdleAction_Template* t = AIIdleAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID(anim);
    t->m_minDuration = seconds;
    t->m_maxDuration = seconds;
    return t;
}

inline AIWalkInDirAction_Template* walk(f32 maxSpeed, const char* anim = WalkName) {
    AIWalkInDirAction_Template* t = AIWalkInDirAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID(anim);
    t->m_walkForce = 6400.f;
    t->m_maxSpeed = maxSpeed;
    t->m_flipActor = 1;
    t->m_minWalkTime = 100.f;
    t->m_maxWalkTime = 100.f;
    return t;
}

// The walk without the random spread of its force and top speed. Both are
// drawn once at load from the shared seeder, whose place in its sequence
// depends on everything the level made before (each frieze draws as it is
// made): a walker of a level that grows would change its pace with it.
inline AIWalkInDirAction_Template* steadyWalk(f32 maxSpeed, const char* anim = WalkName) {
    AIWalkInDirAction_Template* t = walk(maxSpeed, anim);
    t->m_walkForceRandom = 0.f;
    t->m_maxSpeedRandom = 0.f;
    return t;
}

} // namespace demowalker
} // namespace ZOK
