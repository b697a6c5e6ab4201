#pragma once
// Shared by the tests of the score's event kinds: a sequence actor in a
// scene with its player, actors linked to the score by name, events made
// with their span, and the bytes of a score through our own writer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/events/IEventListener.h"
#include "engine/events/SequenceEvents.h"
#include "engine/scene/Scene.h"
#include "gameplay/sequence/SequenceEvents.h"
#include "gameplay/sequence/SequencePlayerComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/ComponentLoading.h"
#include "tests/engine/display/SmallComponentTestSupport.h"

namespace seqevttest {

using namespace ZOK;

// An event of the kind with its span; bound to the actor of that name
// (path and name alike) when one is given.
template <class T>
T* event(i32 start, i32 length, const char* actor = nullptr, i32 offset = 0) {
    T* e = T::CreateNewObjectStatic();
    e->m_startFrame = start;
    e->m_offset = offset;
    e->m_length = length;
    if constexpr (std::is_base_of_v<SequenceEventWithActor_Template, T>)
        if (actor) {
            e->m_objectPath = ObjectPath(actor);
            e->m_actorName = StringID(actor);
        }
    return e;
}

// The score's bytes through its write pass.
inline std::vector<u8> scoreBytes(SequencePlayerComponent_Template& score) {
    return smallcomptest::writeObject(score, ESerializeFlag_DataWrite);
}

// A read of bytes into a score: its failure (none when it read whole).
inline ReadFailure readScore(SequencePlayerComponent_Template& score, const std::vector<u8>& bytes) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary serializer(&archive);
    score.Serialize(&serializer, ESerializeFlag_DataRead);
    return serializer.getReadFailure();
}

class SequenceEventFixture : public smallcomptest::SmallComponentFixture {
protected:
    void SetUp() override {
        SmallComponentFixture::SetUp();
        GameplayFactoryFiller::fillSequenceComponents(m_actors->getSequenceEventsFactory());
        GameplayFactoryFiller::fillEventComponents(m_actors->getEventsFactory());
        m_scene.reset(new Scene());
        newScore();
    }
    void TearDown() override {
        dropSequence();
        m_scene.reset();
        m_score.reset();
        SmallComponentFixture::TearDown();
    }
    // A new empty score on a new sequence actor at (2, 1) (the last one
    // and its actors gone).
    void newScore() {
        dropSequence();
        m_score.reset(new SequencePlayerComponent_Template());
        m_sequence = new Actor();
        m_sequence->setUserFriendly(String8("sequence"));
        m_sequence->setPos(Vec3d(2.f, 1.f, 0.f));
        m_sequence->setWorldInitialPos(Vec3d(2.f, 1.f, 0.f));
        m_scene->registerPickable(m_sequence);
        m_scene->processRegisterPending();
    }
    void dropSequence() {
        if (!m_sequence)
            return;
        m_scene->unregisterActor(m_sequence, 1);
        // The actor goes, then the actors its events spawned.
        m_scene->flushPending(0);
        m_scene->flushPending(0);
        m_sequence = nullptr;
        m_seq = nullptr;
    }
    SequencePlayerComponent_Template& score() { return *m_score; }
    // An actor of the scene the score names.
    Actor* sceneActor(const char* name, const Vec3d& pos = Vec3d()) {
        Actor* actor = new Actor();
        actor->setUserFriendly(String8(name));
        actor->setPos(pos);
        m_scene->registerPickable(actor);
        m_scene->processRegisterPending();
        m_named.push_back({name, actor->getRef()});
        return actor;
    }
    // The player of the score on the sequence actor, loaded, the named
    // actors linked as a level's paths would find them, not started.
    SequencePlayerComponent& load() {
        m_score->updateHierarchy();
        m_seq = zoktest::addLoadedComponent<SequencePlayerComponent>(*m_sequence, *m_score);
        for (const auto& [name, actor] : m_named)
            m_seq->forceLinkActorByObjectPath(ObjectPath(name), actor);
        m_seq->refreshActorControlled(1);
        return *m_seq;
    }
    SequencePlayerComponent& play() {
        load().start();
        return *m_seq;
    }
    // Updates of one frame each until the frame is reached (or the play
    // stops or pauses).
    void playTo(i32 frame) {
        for (int guard = 0; guard < 100000 && m_seq->isPlaying() && m_seq->getCurrentFrame() < frame; ++guard)
            m_seq->Update(SequencePlayerComponent::FrameTime);
    }

    std::unique_ptr<SequencePlayerComponent_Template> m_score; // outlives the actors made of it
    std::unique_ptr<Scene> m_scene;                            // made once the id servers are up
    Actor* m_sequence = nullptr;                               // the scene's
    SequencePlayerComponent* m_seq = nullptr;
    std::vector<std::pair<const char*, ObjectRef>> m_named;
};

} // namespace seqevttest

namespace seqevttest {

// Counts the events of a class an actor receives (registered on it), and
// keeps the last one's sender.
class EventRecorder : public ZOK::IEventListener {
public:
    EventRecorder(ZOK::Actor& actor, unsigned crc) { actor.registerEvent(crc, this); }
    void onEvent(ZOK::Event* event) override {
        ++m_count;
        m_sender = event->getSender();
        if (m_onEvent)
            m_onEvent(event);
    }
    int m_count = 0;
    ZOK::ObjectRef m_sender;
    std::function<void(ZOK::Event*)> m_onEvent; // a reaction, when set
};

} // namespace seqevttest
