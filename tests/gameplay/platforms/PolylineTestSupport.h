#pragma once
// Shared by the polyline component tests: the managers a component needs
// (ids, physics world, the actors manager with the event classes), an
// owner actor with an animated-light component over a small skeleton, and
// user actors that record the detach events they get (and may answer with
// their own unstick and release events, as characters do).
#include <gtest/gtest.h>

#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/AnimPolyline.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysWorld.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/services/GameplayFactoryFiller.h"

namespace polylinetest {

using namespace ZOK;

// A character's side of the detach protocol: counts the detach events and,
// when asked, lets go of the polyline it was told about by sending its
// unstick (and release) event to the polyline's owner.
class DetachRecorder : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(DetachRecorder, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(DetachRecorder, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onEvent(Event* event) override {
        EventDetach* detach = DynamicCast<EventDetach>(event);
        if (!detach)
            return;
        ++m_detaches;
        m_lastPolyline = detach->getPolyline();
        m_lastEdge = detach->getEdgeIndex();
        if (m_answerTo) {
            EventStickOnPolyline unstick;
            unstick.setPolyline(m_answerPolyline);
            unstick.setActor(m_actor->getRef());
            unstick.setStuck(0);
            m_answerTo->onEvent(&unstick);
            EventHanging release;
            release.setPolyline(m_answerPolyline);
            release.setActor(m_actor->getRef());
            release.setHanging(0);
            m_answerTo->onEvent(&release);
        }
    }

    int m_detaches = 0;
    ObjectRef m_lastPolyline;
    u32 m_lastEdge = 0;
    Actor* m_answerTo = nullptr; // the polyline's owner, or null: no answer
    ObjectRef m_answerPolyline;
};

// The managers and an owner actor at the origin.
class PolylineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory());
        m_owner = new Actor();
    }
    void TearDown() override {
        delete m_owner;
        for (Actor* a : m_users)
            delete a;
    }

    // A character that records its detach events.
    Actor* makeUser(DetachRecorder** recorder = nullptr) {
        Actor* a = new Actor();
        DetachRecorder* r = new DetachRecorder();
        a->addComponent(r);
        r->setActor(a);
        a->registerEvent(EventDetach::GetClassCRCStatic(), r);
        m_users.push_back(a);
        if (recorder)
            *recorder = r;
        return a;
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    PhysWorld m_world;
    ActorsManager m_actors;
    RegionsManager m_regions;
    Actor* m_owner = nullptr;
    std::vector<Actor*> m_users;
};

// An animation polyline of count points on one bone, the named points
// given as (index, name) pairs.
inline AnimPolyline makeAnimPolyline(const char* name, u32 count, u32 bone = 0,
                                     std::vector<std::pair<i32, const char*>> named = {}, u32 loop = 0) {
    AnimPolyline p;
    p.m_name = StringID(name);
    p.m_loop = loop;
    for (u32 i = 0; i < count; ++i) {
        AnimPolylinePoint point;
        point.m_localPos = Vec2d(count > 1 ? f32(i) / f32(count - 1) : 0.f, 0.f);
        point.m_boneId = bone;
        p.m_points.push_back(point);
    }
    for (const auto& n : named) {
        p.m_pointNameKeys.push_back(StringID(n.second).getId());
        p.m_pointNameIndices.push_back(n.first);
    }
    return p;
}

// A seesaw skeleton: "root" and its child "axis" at the origin (no length),
// and the "plank" bone on the axis from (-half, 0) to (half, 0); the
// polyline "plank" runs along it (three points, the last named "end") and
// "post" lies on the root.
struct SeesawBones {
    i32 m_root = -1, m_axis = -1, m_plank = -1;
};
inline SeesawBones buildSeesaw(AnimSkeleton& skeleton, f32 half) {
    SeesawBones b;
    b.m_root = skeleton.addBone(StringID("root"));
    b.m_axis = skeleton.addBone(StringID("axis"), b.m_root);
    b.m_plank = skeleton.addBone(StringID("plank"), b.m_axis);
    skeleton.getRestBone(u32(b.m_root)).m_length = 0.f;
    skeleton.getRestBone(u32(b.m_axis)).m_length = 0.f;
    skeleton.getRestBone(u32(b.m_plank)).m_posLocal = Vec2d(-half, 0.f);
    skeleton.getRestBone(u32(b.m_plank)).m_length = 2.f * half;
    AnimPolylineBank* bank = new AnimPolylineBank();
    bank->addPolyline(makeAnimPolyline("plank", 3, u32(b.m_plank), {{2, "end"}}));
    bank->addPolyline(makeAnimPolyline("post", 2, u32(b.m_root)));
    skeleton.setPolylineBank(bank);
    return b;
}

// The rest pose of a root bone and its child pivot bone, as the pivot
// cases of the turning platforms vary it.
struct PivotChainPose {
    Vec2d rootPos, rootScale, pivotPos;
    f32 rootLength, rootAngle, pivotAngle;
};

inline void setPivotChainPose(AnimSkeleton& skeleton, i32 root, i32 pivot, const PivotChainPose& pose) {
    AnimBoneDyn& r = skeleton.getRestBone(u32(root));
    r.m_posLocal = pose.rootPos;
    r.m_scale = pose.rootScale;
    r.m_length = pose.rootLength;
    r.m_angleLocal = pose.rootAngle;
    AnimBoneDyn& p = skeleton.getRestBone(u32(pivot));
    p.m_posLocal = pose.pivotPos;
    p.m_angleLocal = pose.pivotAngle;
}

// An animated-light component on the actor over the skeleton, loaded (its
// actor physically ready).
inline AnimLightComponent* addLoadedAnim(Actor* actor, const AnimSkeleton* skeleton) {
    actor->setFlag(Pickable::Flag_PhysicalReady, true);
    AnimLightComponent* anim = new AnimLightComponent();
    actor->addComponent(anim);
    anim->setSkeleton(skeleton);
    anim->setLoaded(1);
    return anim;
}

// Sends the frame's animation update to the actor, as the renderer does.
inline void sendAnimUpdated(Actor* actor, f32 dt = 1.f / 60.f) {
    EventAnimUpdated updated;
    updated.setDt(dt);
    actor->onEvent(&updated);
}

} // namespace polylinetest

namespace polylinetest {

// What the animation does each frame, for a pose whose local values are
// set: bones from local to animation space (y down), then into the world
// with the root bone at the actor's position (the actor's scale, y up; the
// actor's angle is not applied), and every polyline of the skeleton's bank
// computed from them and shown in the frame.
inline void evaluatePose(AnimLightComponent* anim, const AnimSkeleton& skeleton, const Actor& actor) {
    AnimBoneDynList& bones = anim->getBones();
    skeleton.ComputeBonesGlobalPos(bones);
    skeleton.ComputeBonesEnd(bones, 0);
    const i32 rootIndex = skeleton.getRootIndex();
    const Vec2d root = rootIndex >= 0 && u32(rootIndex) < bones.size() ? bones[u32(rootIndex)].m_pos : Vec2d();
    const Vec2d origin = actor.get2DPos();
    const Vec2d scale = actor.getScale();
    auto toWorld = [&](const Vec2d& p) { return origin + Vec2d((p.x - root.x) * scale.x, -(p.y - root.y) * scale.y); };
    for (u32 i = 0; i < bones.size(); ++i) {
        bones[i].m_pos = toWorld(bones[i].m_pos);
        bones[i].m_posEnd = toWorld(bones[i].m_posEnd);
    }
    anim->beginPolylineFrame();
    AnimPolylineBank* bank = skeleton.getPolylineBank();
    for (u32 p = 0; bank && p < bank->getPolylineCount(); ++p) {
        const AnimPolyline& polyline = bank->getPolylineAt(p);
        Vec2d points[32];
        if (polyline.getPointCount() > 32)
            continue;
        polyline.ComputeGlobalPos(bones, points, AnimGlobalData());
        anim->addCurrentPolyline(polyline.getName(), points, polyline.getPointCount());
    }
}

} // namespace polylinetest
