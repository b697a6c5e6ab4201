// A cut scene's frame: a score of 200 PlayAnim events on 20 actors (ten
// after one another on each, so that each frame every actor has one event
// running) stepped one frame an update by the sequence player, which walks
// every event, rebuilds its active and commit lists and evaluates each
// running event's colour and alpha curves; in us per frame. Beside it the
// plain loop a user would write instead: the same 200 spans tested for the
// frame and the same two curves evaluated for the running ones. Goals:
// within 3x of the plain loop, no allocation per warm frame.
//
// The mixed score: the same 200 spans on 20 actors, each actor's ten events
// of the kinds in turn (a trajectory, a gameplay event sent every frame, a
// spawn shown and held, a sound), beside the plain loop of the same spans
// with one curve evaluation per trajectory and one event send per gameplay
// event.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/sequence/SequenceEvents.h"
#include "gameplay/sequence/SequencePlayerComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/AllocationCounter.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

// Plays two prebuilt scores, each through the sequence player and through a hand-written loop. A
// scene's constructor builds the score, links its actors to the player, copies the spans for the
// plain loop and plays the score once to warm it. The accessors scene() and mixedScene() keep one
// instance of each, which the player and plain benchmarks share. Two templates time step() or
// plainStep() and count allocations through the global s_allocations and s_counting.
constexpr u32 Actors = 20;
constexpr u32 EventsPerActor = 10;
constexpr i32 SpanFrames = 100;
// Ten spans of 100 frames laid end to end give 1000 frames.
constexpr i32 ScoreFrames = i32(EventsPerActor) * SpanFrames;
constexpr f32 Dt = 1.f / 60.f;

// Keys are in frames local to the event. For a length of 100 the colour dips at frame 50 and
// returns at 100, while alpha climbs from 0 to 1 in the x component alone. At frame 25 the colour
// is (1, 0.75, 0.625) and alpha 0.25.
void addCurves(PlayAnim_evtTemplate& e, i32 length) {
    e.m_color.AddSplinePoint(Vec3d(1.f, 1.f, 1.f), Spline::interp_linear, 0.f);
    e.m_color.AddSplinePoint(Vec3d(1.f, 0.5f, 0.25f), Spline::interp_linear, f32(length / 2));
    e.m_color.AddSplinePoint(Vec3d(1.f, 1.f, 1.f), Spline::interp_linear, f32(length));
    e.m_alpha.AddSplinePoint(Vec3d(0.f, 0.f, 0.f), Spline::interp_linear, 0.f);
    e.m_alpha.AddSplinePoint(Vec3d(1.f, 0.f, 0.f), Spline::interp_linear, f32(length));
}

// The managers are declared first, so they are built before the other members and destroyed after
// them.
struct Scene200 {
    testsupport::StartupManagers managers{testsupport::StartupManagers::Ids};
    ActorsManager* actorsManager = nullptr;
    SequencePlayerComponent_Template score;
    AnimLightComponent_Template animTpl;
    std::vector<std::unique_ptr<Actor>> actors;
    std::unique_ptr<Actor> sequenceActor;
    SequencePlayerComponent* seq = nullptr;
    // The plain loop's own copy of the spans and curves.
    struct Span {
        i32 begin, end, start;
        // Both curves point into the event templates held by the score, so the spans are valid
        // only while those events stay in place.
        const Spline* color;
        const Spline* alpha;
        Color out;
    };
    std::vector<Span> spans;

    Scene200() {
        actorsManager = ActorsManager::create();
        GameplayFactoryFiller::fillSequenceComponents(actorsManager->getSequenceEventsFactory());
        for (u32 a = 0; a < Actors; ++a)
            for (u32 k = 0; k < EventsPerActor; ++k) {
                PlayAnim_evtTemplate* e = PlayAnim_evtTemplate::CreateNewObjectStatic();
                // Event k covers the frames from k * 100, so an actor's events follow one another
                // without a gap.
                e->m_startFrame = i32(k) * SpanFrames;
                e->m_length = SpanFrames;
                e->m_mode = PlayAnim_evtTemplate::Mode_SubAnim;
                e->m_anim = "walk";
                const std::string name = "actor" + std::to_string(a);
                // The same "actorN" string is used again when the actors are linked below; the two
                // must agree for an event to find its actor.
                e->m_objectPath = ObjectPath(name);
                e->m_actorName = StringID(name.c_str());
                addCurves(*e, SpanFrames);
                score.addEvent(e);
            }
        // Called once all events are in and before the player component loads the score.
        score.updateHierarchy();
        sequenceActor.reset(Actor::CreateNewObjectStatic());
        seq = zoktest::addLoadedComponent<SequencePlayerComponent>(*sequenceActor, score);
        for (u32 a = 0; a < Actors; ++a) {
            actors.emplace_back(Actor::CreateNewObjectStatic());
            zoktest::addLoadedComponent<AnimLightComponent>(*actors.back(), animTpl);
            const std::string name = "actor" + std::to_string(a);
            seq->forceLinkActorByObjectPath(ObjectPath(name), actors.back()->getRef());
        }
        // Comes after the last link, so that the refresh sees all twenty actors.
        seq->refreshActorControlled(1);
        for (const SequenceEvent_Template* t : score.m_events) {
            // The cast needs no check because this score is filled with PlayAnim events only.
            const auto* e = static_cast<const PlayAnim_evtTemplate*>(t);
            spans.push_back({e->getBegin(), e->getEnd(), e->m_startFrame, &e->m_color, &e->m_alpha, Color()});
        }
        restart();
        // Warm: one pass over the whole score.
        for (i32 f = 0; f < ScoreFrames; ++f)
            step();
    }
    ~Scene200() {
        seq->stop();
        sequenceActor.reset();
        actors.clear();
        ActorsManager::destroy();
    }
    void restart() {
        seq->stop();
        seq->start();
    }
    void step() {
        // Starts over at frame 998, short of the end at 1000, so that the player does not run off
        // the score and time empty frames. The restart's allocations are left out of the count,
        // but its time is not. Saving the flag keeps counting off during the warm-up pass, when it
        // was off already.
        if (seq->getCurrentFrame() >= ScoreFrames - 2) {
            const bool counting = s_counting;
            s_counting = false;
            restart();
            s_counting = counting;
        }
        seq->Update(Dt);
    }

    i32 plainFrame = 0;
    f32 plainStep() {
        // Steps before testing, so the first call looks at frame 1; the counter then runs to 998
        // and wraps to 0.
        if (++plainFrame >= ScoreFrames - 1)
            plainFrame = 0;
        f32 sum = 0.f;
        for (Span& s : spans) {
            // The end is exclusive: with a span from 0 to 100, frame 99 runs and frame 100 belongs
            // to the next event.
            if (plainFrame < s.begin || plainFrame >= s.end)
                continue;
            // Curves are keyed from the event's start: frame 250 of an event starting at 200 is
            // read at 50, the colour's middle key.
            const f32 local = f32(plainFrame - s.start);
            Vec3d c, a;
            s.color->GetInterpolatedAtTime(local, c);
            s.alpha->GetInterpolatedAtTime(local, a);
            // The colour is kept in the span and alpha summed into the return value, so that the
            // evaluations have a visible result.
            s.out = Color(c.x, c.y, c.z, a.x);
            sum += a.x;
        }
        return sum;
    }
};

// Built on the first call, which happens while the benchmark's arguments are evaluated and so
// before any timing. Later runs find the same warm scene, and it is deliberately reached by
// pointer so no destructor runs at exit.
Scene200& scene() {
    static Scene200* s = new Scene200();
    return *s;
}

// The mixed score's kinds, in turn on each actor.
enum MixedKind : u32 { Mixed_Trajectory, Mixed_Gameplay, Mixed_Spawn, Mixed_Sound, MixedKindCount };

struct MixedScene {
    testsupport::StartupManagers managers{testsupport::StartupManagers::Ids};
    ActorsManager* actorsManager = nullptr;
    SequencePlayerComponent_Template score;
    std::vector<std::unique_ptr<Actor>> actors;
    std::unique_ptr<Actor> sequenceActor;
    SequencePlayerComponent* seq = nullptr;
    struct Span {
        i32 begin, end, start;
        u32 kind;
        const Trajectory_Template* curves;
        Actor* actor;
    };
    std::vector<Span> spans;
    // One event reused for each send, so the plain loop does not pay for building it.
    EventGeneric plainEvent;

    MixedScene() {
        actorsManager = ActorsManager::create();
        GameplayFactoryFiller::fillSequenceComponents(actorsManager->getSequenceEventsFactory());
        for (u32 a = 0; a < Actors; ++a)
            for (u32 k = 0; k < EventsPerActor; ++k) {
                const std::string name = "actor" + std::to_string(a);
                SequenceEventWithActor_Template* e = nullptr;
                // Adding the actor's index staggers the kinds: actor 0 starts with a trajectory,
                // actor 1 with a gameplay event. As 20 actors divide evenly by 4 kinds, any frame
                // inside the score has five events of each kind running.
                switch (MixedKind((a + k) % MixedKindCount)) {
                case Mixed_Trajectory: {
                    PlayTrajectory_evtTemplate* t = PlayTrajectory_evtTemplate::CreateNewObjectStatic();
                    // Two linear position keys, from the origin to (5, 1, 0) over the span;
                    // halfway, at frame 50, the position is (2.5, 0.5, 0).
                    t->m_trajectory.addData(TrajectoryData_Position, Vec3d(0.f, 0.f, 0.f), Vec3d::Zero,
                                            Spline::interp_linear, 0.f, 0);
                    t->m_trajectory.addData(TrajectoryData_Position, Vec3d(5.f, 1.f, 0.f), Vec3d::Zero,
                                            Spline::interp_linear, f32(SpanFrames), 0);
                    e = t;
                    break;
                }
                case Mixed_Gameplay: {
                    PlayGameplay_evtTemplate* g = PlayGameplay_evtTemplate::CreateNewObjectStatic();
                    g->setStartEvent(new EventGeneric());
                    // Left at 0 so that the event repeats each frame, which is what the plain
                    // loop's onEvent call is measured against.
                    g->m_once = 0;
                    e = g;
                    break;
                }
                case Mixed_Spawn:
                    e = PlaySpawn_evtTemplate::CreateNewObjectStatic();
                    break;
                // Takes the sound kind as the default, so that e is set whichever branch runs.
                default: {
                    PlaySound_evtTemplate* sound = PlaySound_evtTemplate::CreateNewObjectStatic();
                    sound->m_soundPath = Path("sound/step.wav");
                    e = sound;
                    break;
                }
                }
                e->m_startFrame = i32(k) * SpanFrames;
                e->m_length = SpanFrames;
                e->m_objectPath = ObjectPath(name);
                e->m_actorName = StringID(name.c_str());
                // Only trajectories need this step, and it runs after their keys, start and length
                // are set.
                if (auto* t = DynamicCast<PlayTrajectory_evtTemplate>(e))
                    t->postLoad();
                score.addEvent(e);
            }
        score.updateHierarchy();
        sequenceActor.reset(Actor::CreateNewObjectStatic());
        seq = zoktest::addLoadedComponent<SequencePlayerComponent>(*sequenceActor, score);
        for (u32 a = 0; a < Actors; ++a) {
            // These actors get no component: the plain loop only moves them and sends them events.
            actors.emplace_back(Actor::CreateNewObjectStatic());
            const std::string name = "actor" + std::to_string(a);
            seq->forceLinkActorByObjectPath(ObjectPath(name), actors.back()->getRef());
        }
        seq->refreshActorControlled(1);
        for (const SequenceEvent_Template* t : score.m_events) {
            const auto* bound = static_cast<const SequenceEventWithActor_Template*>(t);
            const auto* trajectory = DynamicCast<PlayTrajectory_evtTemplate>(t);
            // The kind is read back from the event's type, so the spans do not depend on the order
            // of m_events.
            const u32 kind = trajectory                                 ? Mixed_Trajectory
                             : DynamicCast<PlayGameplay_evtTemplate>(t) ? Mixed_Gameplay
                             : DynamicCast<PlaySpawn_evtTemplate>(t)    ? Mixed_Spawn
                                                                        : Mixed_Sound;
            // Resolved through the player, so it must follow the linking above; the plain loop
            // then uses the pointer with no lookup.
            Actor* actor = seq->getActorFromObjectPath(bound->m_objectPath, bound->m_actorName);
            spans.push_back({t->getBegin(), t->getEnd(), t->m_startFrame, kind,
                             trajectory ? &trajectory->m_trajectory : nullptr, actor});
        }
        seq->stop();
        seq->start();
        for (i32 f = 0; f < ScoreFrames; ++f)
            step();
    }
    ~MixedScene() {
        seq->stop();
        sequenceActor.reset();
        actors.clear();
        ActorsManager::destroy();
    }
    void step() {
        // Same early restart as in Scene200, with its allocations kept out of the count.
        if (seq->getCurrentFrame() >= ScoreFrames - 2) {
            const bool counting = s_counting;
            s_counting = false;
            seq->stop();
            seq->start();
            s_counting = counting;
        }
        seq->Update(Dt);
    }

    i32 plainFrame = 0;
    f32 plainStep() {
        if (++plainFrame >= ScoreFrames - 1)
            plainFrame = 0;
        f32 sum = 0.f;
        for (Span& s : spans) {
            if (plainFrame < s.begin || plainFrame >= s.end)
                continue;
            // Of the twenty spans running in a frame, five evaluate a curve and five send an
            // event; spawns and sounds cost the plain loop only the frame test.
            if (s.kind == Mixed_Trajectory) {
                Vec3d pos;
                if (s.curves->computeGlobalPosAtTime(f32(plainFrame - s.start), pos, Vec3d::Zero))
                    s.actor->setPos(pos);
                sum += pos.x;
            } else if (s.kind == Mixed_Gameplay) {
                s.actor->onEvent(&plainEvent);
            }
        }
        return sum;
    }
};

MixedScene& mixedScene() {
    static MixedScene* s = new MixedScene();
    return *s;
}

// The player's frames of a scene, counting allocations once warm.
template <class S>
void timePlayerFrames(benchmark::State& state, S& s) {
    // The scene is already built and warm here, so only the frames themselves are counted.
    installCountingHooks();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        s.step();
    // Switched off before the counters are written, since filling that map can itself allocate.
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Actors * EventsPerActor);
    // A total over the whole run, not a figure per frame, so a single allocation in any iteration
    // shows.
    state.counters["allocations"] = double(s_allocations);
    // The number of events active after the last frame, a check that the player was really running
    // the score.
    state.counters["active"] = double(s.seq->getActiveEvents().size());
}

// The scene's plain loop likewise.
template <class S>
void timePlainFrames(benchmark::State& state, S& s) {
    installCountingHooks();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.plainStep());
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Actors * EventsPerActor);
    state.counters["allocations"] = double(s_allocations);
}

void BM_SequencePlayerFrame(benchmark::State& state) { timePlayerFrames(state, scene()); }
BENCHMARK(BM_SequencePlayerFrame)->Unit(benchmark::kMicrosecond);

// Uses the same scene as the player's benchmark but its own frame counter, so neither disturbs the
// other's position in the score.
void BM_SequencePlainLoop(benchmark::State& state) { timePlainFrames(state, scene()); }
BENCHMARK(BM_SequencePlainLoop)->Unit(benchmark::kMicrosecond);

void BM_SequenceMixedKindsFrame(benchmark::State& state) { timePlayerFrames(state, mixedScene()); }
BENCHMARK(BM_SequenceMixedKindsFrame)->Unit(benchmark::kMicrosecond);

void BM_SequenceMixedKindsPlainLoop(benchmark::State& state) { timePlainFrames(state, mixedScene()); }
BENCHMARK(BM_SequenceMixedKindsPlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
