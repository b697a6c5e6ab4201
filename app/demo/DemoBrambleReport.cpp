#include "app/demo/DemoBrambleReport.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "engine/actors/Actor.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/events/IEventListener.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/demo/DemoLevel.h"
#include "game/hazards/Bor_StimComponent.h"
#include "game/platforms/Bor_SubAnchorComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayStims.h"

namespace ZOK {
namespace demobramblereport {

namespace {

struct Bramble {
    unsigned sent = 0;
    unsigned offScreenFrames = 0;
    unsigned sentOffScreen = 0;
    std::map<std::string, unsigned> hits; // by the name of the actor reached
};

// One bramble's acknowledgements: the stims manager tells the sender of
// every actor its stim reached. One listener per bramble name, kept for the
// whole run (the actors of each world hold it).
class HitListener : public IEventListener {
public:
    void onEvent(Event* event) override {
        const EventStimNotify* notify = DynamicCast<EventStimNotify>(event);
        if (!notify || !m_current)
            return;
        const Actor* reached = AIUtils::getActor(notify->getSender());
        // Players' actors carry no name of their own: the frame line calls
        // them "hero" elsewhere too.
        const char* name = "unknown";
        if (reached)
            name = reached->getUserFriendly().isEmpty() ? "hero" : reached->getUserFriendly().cStr();
        ++m_current->hits[name];
    }
    Bramble* m_current = nullptr;
};

struct Figures {
    u32 lastTotal = 0;
    bool totalSeen = false;
    std::map<std::string, Bramble> brambles;
    std::map<u32, unsigned> lastSent; // by actor reference
    std::set<u32> listened;           // actor references with the listener
    std::string anchors = "sub-anchors: checkpoint none";
};
Figures s_figures;
std::map<std::string, HitListener> s_listeners;

// Well off screen: the bramble's circle grown by its own size and half a
// unit more does not reach what the main camera shows at its depth (the
// camera's point inside the box grown by its half extent per unit of
// distance, as the engine's visibility test has it).
bool offScreen(const Actor& actor) {
    const Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
    if (!camera)
        return false;
    const Vec3d& eye = camera->getPosition();
    const f32 distance = std::fabs(eye.z - actor.getDepth());
    const Vec2d half(std::fabs(camera->getDeltaXY().x) * distance, std::fabs(camera->getDeltaXY().y) * distance);
    const f32 reach = 2.f * demo::BrambleRadius + 0.5f;
    const Vec2d at = actor.get2DPos();
    return std::fabs(at.x - eye.x) > half.x + reach || std::fabs(at.y - eye.y) > half.y + reach;
}

void format(char* out, size_t size, const char* name, const Vec3d& p) {
    std::snprintf(out, size, " %s (%.2f, %.2f, %.2f)", name, double(p.x), double(p.y), double(p.z));
}

} // namespace

void clear() {
    for (auto& listener : s_listeners)
        listener.second.m_current = nullptr;
    s_figures = Figures();
}

std::string frameText(const World* world) {
    const u32 total = Bor_StimComponent::getSentTotal();
    const u32 thisFrame = s_figures.totalSeen ? total - s_figures.lastTotal : 0u;
    s_figures.lastTotal = total;
    s_figures.totalSeen = true;
    const Scene* scene = world ? world->getRootScene() : nullptr;
    for (u32 i = 0; scene && i < scene->getActors().size(); ++i) {
        Actor* actor = scene->getActors()[i];
        if (!actor)
            continue;
        const char* name = actor->getUserFriendly().cStr();
        if (std::strcmp(name, "checkpoint_00") == 0) {
            if (const Bor_SubAnchorComponent* anchors = actor->GetComponent<Bor_SubAnchorComponent>()) {
                char spawn[64], hint[64];
                format(spawn, sizeof(spawn), demo::CheckpointSpawnAnchor,
                       anchors->getPos(StringID(demo::CheckpointSpawnAnchor)));
                format(hint, sizeof(hint), demo::CheckpointHintAnchor,
                       anchors->getPos(StringID(demo::CheckpointHintAnchor)));
                s_figures.anchors = std::string("sub-anchors: checkpoint") + spawn + hint;
            }
            continue;
        }
        if (std::strncmp(name, "bramble", 7) != 0)
            continue;
        const Bor_StimComponent* stims = actor->GetComponent<Bor_StimComponent>();
        if (!stims)
            continue;
        Bramble& figures = s_figures.brambles[name];
        const u32 ref = actor->getRef().getValue();
        // The acknowledgements of this frame's stims come in the next
        // frame's stims pass: the listener counts them for this bramble.
        HitListener& listener = s_listeners[name];
        listener.m_current = &figures;
        if (s_figures.listened.insert(ref).second)
            actor->registerEvent(EventStimNotify::GetClassCRCStatic(), &listener);
        const unsigned sent = stims->getSentCount();
        unsigned& last = s_figures.lastSent[ref];
        const unsigned now = sent - last;
        last = sent;
        figures.sent += now;
        if (offScreen(*actor)) {
            ++figures.offScreenFrames;
            figures.sentOffScreen += now;
        }
    }
    return "stims " + std::to_string(thisFrame);
}

std::string reportText() {
    if (s_figures.brambles.empty())
        return "brambles: none";
    std::string text = "brambles:";
    const char* separator = " ";
    for (const auto& entry : s_figures.brambles) {
        const Bramble& b = entry.second;
        char head[160];
        std::snprintf(head, sizeof(head), "%s%s sent %u, off screen %u frames sending %u, hits", separator,
                      entry.first.c_str(), b.sent, b.offScreenFrames, b.sentOffScreen);
        text += head;
        if (b.hits.empty())
            text += " none";
        for (const auto& hit : b.hits)
            text += " " + hit.first + " " + std::to_string(hit.second);
        separator = "; ";
    }
    return text;
}

std::string anchorsText() { return s_figures.anchors; }

} // namespace demobramblereport
} // namespace ZOK
