/*
 * Describes the demo's platforms as text: the seesaw, the crate, the state platform with its
 * chain, and the spiky platform. demoPlatformsFrameText reads the live actors and, while doing so,
 * updates the ranges and flags in the shared Seen record. demoPlatformsReportLine prints those
 * beside the counts that the platform classes keep themselves. The ranges therefore cover just the
 * frames for which the frame text was asked for.
 */
#include "game/demo/DemoPlatforms.h"

#include <algorithm>
#include <cstdio>

#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMeshScene.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/demo/DemoAI.h"
#include "game/platforms/Bor_BasculePlatformComponent.h"
#include "game/platforms/Bor_PlatformAIComponent.h"
#include "game/platforms/Bor_PlatformChainAIComponent.h"
#include "game/platforms/Bor_SpikyPlatformAIComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "gameplay/sequence/TweenComponent.h"

namespace ZOK {

namespace {

// The flags tell a value that was sampled from one still at its initial 0, and decide which parts
// the report prints.
struct Seen {
    bool seesaw = false, crate = false, statePlatform = false, spiky = false;
    f32 lowTilt = 0.f, highTilt = 0.f;
    f32 crateFrom = 0.f, crateTo = 0.f, topSpeed = 0.f;
};
Seen& seen() {
    // Built on first use and kept to the end of the program; nothing resets it between levels.
    static Seen s;
    return s;
}

const char* stateName(i32 state) {
    switch (state) {
    case Bor_PlatformAIComponent::State_Closed:
        return "closed";
    case Bor_PlatformAIComponent::State_Active:
        return "active";
    case Bor_PlatformAIComponent::State_Open:
        return "open";
    // Fully open, and any value not listed above, reads as full.
    default:
        return "full";
    }
}

// The actor owning the polyline player 0's hero stands on, or null.
const Actor* heroGround() {
    const GameManager* game = GameManager::instance();
    const Player* player = game ? game->getPlayer(0) : nullptr;
    const Actor* hero = player ? ActorRef(player->getActorForMode(0, 1)).getActor() : nullptr;
    const StickToPolylinePhysComponent* legs = hero ? hero->GetComponent<StickToPolylinePhysComponent>() : nullptr;
    const PolyLine* ground = legs ? legs->getStickedPolyline() : nullptr;
    // A null at any step above, down to legs that are stuck to no polyline, comes out as null
    // here.
    return ground ? ground->getOwnerActor() : nullptr;
}

// "platform NAME state S  chain 110 sets -a-  state platform 3 patches", or
// empty without the state platform.
std::string platformsText(const World* world) {
    const Actor* gate = findDemoActor(world, demo::StatePlatformName);
    const Bor_PlatformAIComponent* ai = gate ? gate->GetComponent<Bor_PlatformAIComponent>() : nullptr;
    if (!ai)
        return std::string();
    // Noted while the frame text is built, so the report can tell that the state platform was
    // present.
    seen().statePlatform = true;
    const Actor* on = heroGround();
    // The state platform is the default name; the loop below replaces it when the hero stands on a
    // chain link.
    std::string named = std::string("platform ") + demo::StatePlatformName + " state " + stateName(ai->getState());
    // What its look drew: the patches of its flaps (none when nothing
    // shows it).
    const AnimLightComponent* anim = gate->GetComponent<AnimLightComponent>();
    const AnimMeshScene* scene = anim ? anim->getMeshScene() : nullptr;
    // Reads 0 patches when the actor has no light component or no mesh scene yet.
    const std::string drawn =
        "  state platform " + std::to_string(scene ? scene->m_patches.m_patches.size() : 0) + " patches";
    std::string chain = "  chain ";
    std::string sets = " sets ";
    for (u32 i = 0; i < 3; ++i) {
        const Actor* link = findDemoActor(world, demo::ChainNames[i]);
        const Bor_PlatformChainAIComponent* c = link ? link->GetComponent<Bor_PlatformChainAIComponent>() : nullptr;
        // The first link stays in place and counts as there without being asked; the others must
        // have appeared. With the first two present the digits read 110.
        const bool there = c && (i == 0 || c->hasAppeared());
        chain += there ? '1' : '0';
        const TweenComponent* tween = link ? link->GetComponent<TweenComponent>() : nullptr;
        // A tween that is not playing gives an invalid id and so a dash below, even if it still
        // remembers its last set.
        const StringID set = tween && tween->isPlaying() ? tween->getCurrentSetName() : StringID();
        // One letter a link, in chain order: -a- means the second link is appearing while the
        // others rest.
        sets += set == StringID(Bor_PlatformChainAIComponent::AppearSet)      ? 'a'
                : set == StringID(Bor_PlatformChainAIComponent::DisappearSet) ? 'd'
                                                                              : '-';
        // Testing c first also rules out a missing link, which would otherwise equal a hero who
        // stands on nothing.
        if (c && link == on)
            named = std::string("platform ") + demo::ChainNames[i] + " state " +
                    (i == 0 ? "stays" : (c->hasAppeared() ? "appeared" : "hidden"));
    }
    return named + chain + sets + drawn;
}

// "spiky spiky_platform occupied users 1 y 0.50", or empty without it.
std::string spikyText(const World* world) {
    const Actor* platform = findDemoActor(world, demo::SpikyName);
    const Bor_SpikyPlatformAIComponent* ai =
        platform ? platform->GetComponent<Bor_SpikyPlatformAIComponent>() : nullptr;
    if (!ai)
        return std::string();
    seen().spiky = true;
    const Bor_SpikyPlatformAIComponent_Template* tpl =
        DynamicCast<Bor_SpikyPlatformAIComponent_Template>(ai->getTemplate());
    const TweenComponent* tween = platform->GetComponent<TweenComponent>();
    // Unlike the chain's letters, this name is read whether or not the tween is still playing.
    const StringID set = tween ? tween->getCurrentSetName() : StringID();
    const char* state = "idle";
    // The validity test matters: without it, an actor with no current set would match a template
    // whose set name was left unset. Such an actor stays idle.
    if (tpl && set.isValid() && set == tpl->m_occupiedSet)
        state = "occupied";
    else if (tpl && set.isValid() && set == tpl->m_vacatedSet)
        state = "vacated";
    const PolylineComponent* polylines = platform->GetComponent<PolylineComponent>();
    // Actors standing on the platform and actors hanging from it both count as users: one of each
    // gives 2.
    const u32 users = polylines ? polylines->getUsers().size() + polylines->getHangingActors().size() : 0;
    char text[96];
    std::snprintf(text, sizeof(text), "spiky %s %s users %u y %.2f", demo::SpikyName, state, users,
                  double(platform->get2DPos().y));
    return text;
}

} // namespace

std::string demoPlatformsFrameText(const World* world) {
    const Actor* seesaw = findDemoActor(world, demo::SeesawName);
    const Actor* crate = findDemoActor(world, demo::CrateName);
    std::string text;
    char part[96];
    // The same record that platformsText and spikyText write to further down.
    Seen& s = seen();
    if (const Bor_BasculePlatformComponent* tilt =
            seesaw ? seesaw->GetComponent<Bor_BasculePlatformComponent>() : nullptr) {
        const f32 t = tilt->getTilt();
        // The first sample sets both ends. Tilts 0.30, 0.10, 0.50 give a range of 0.10 to 0.50;
        // starting from the initial 0 would give 0.00 to 0.50. The flag must therefore be set
        // after both lines.
        s.lowTilt = s.seesaw ? std::min(s.lowTilt, t) : t;
        s.highTilt = s.seesaw ? std::max(s.highTilt, t) : t;
        s.seesaw = true;
        std::snprintf(part, sizeof(part), "seesaw tilt %.2f loads %u", double(t), u32(tilt->getLoads().size()));
        text += part;
    }
    if (crate) {
        const StickToPolylinePhysComponent* mover = crate->GetComponent<StickToPolylinePhysComponent>();
        const f32 x = crate->get2DPos().x;
        const f32 speed = mover ? mover->getSpeed().norm() : 0.f;
        // First and latest position, not smallest and largest: a crate seen at 4, 7 and then 5 is
        // reported as 4.00 to 5.00.
        if (!s.crate)
            s.crateFrom = x;
        s.crate = true;
        s.crateTo = x;
        // A speed is a length and cannot be negative, so the initial 0 is a sound start and needs
        // no first-sample case. A crate without a mover counts as speed 0.
        s.topSpeed = std::max(s.topSpeed, speed);
        std::snprintf(part, sizeof(part), "%scrate %.2f speed %.2f", text.empty() ? "" : "  ", double(x),
                      double(speed));
        text += part;
    }
    // Parts are joined by two spaces, and a part that comes back empty adds no gap.
    if (const std::string platforms = platformsText(world); !platforms.empty())
        text += (text.empty() ? "" : "  ") + platforms;
    if (const std::string spiky = spikyText(world); !spiky.empty())
        text += (text.empty() ? "" : "  ") + spiky;
    return text;
}

std::string demoPlatformsReportLine() {
    const Seen& s = seen();
    // The seesaw and the crate decide whether there is a line at all; the other platforms merely
    // add to it.
    if (!s.seesaw && !s.crate)
        return std::string();
    char text[160];
    // If just one of the two was seen, the other prints its initial zeros.
    std::snprintf(text, sizeof(text), "platforms: seesaw tilt %.2f to %.2f; crate %.2f to %.2f, top speed %.2f",
                  double(s.lowTilt), double(s.highTilt), double(s.crateFrom), double(s.crateTo), double(s.topSpeed));
    // Copied out here so that the buffer can be used again for the parts below.
    std::string line = text;
    if (s.statePlatform) {
        line += "; state platform reached";
        const u32 reached = Bor_PlatformAIComponent::getStatesReached();
        // Bit n of the mask stands for state n, and the names come out in enum order: the bits of
        // closed and open add " closed open". The loop needs the states to be consecutive, from
        // closed to fully open.
        for (i32 state = Bor_PlatformAIComponent::State_Closed; state <= Bor_PlatformAIComponent::State_FullOpen;
             ++state)
            if (reached & (1u << u32(state)))
                line += std::string(" ") + stateName(state);
        // These totals come from the chain class, not from Seen, so they include changes that
        // happened between two frame texts.
        std::snprintf(text, sizeof(text), "; chain appeared %u, disappeared %u",
                      Bor_PlatformChainAIComponent::getAppearCount(),
                      Bor_PlatformChainAIComponent::getDisappearCount());
        line += text;
    }
    // Tested apart from the state platform, so either can appear in the line without the other.
    if (s.spiky) {
        std::snprintf(text, sizeof(text), "; spiky occupied %u, vacated %u",
                      Bor_SpikyPlatformAIComponent::getOccupiedCount(),
                      Bor_SpikyPlatformAIComponent::getVacatedCount());
        line += text;
    }
    return line;
}

} // namespace ZOK
