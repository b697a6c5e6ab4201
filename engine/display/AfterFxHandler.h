#pragma once
// The screen fade: one full-screen after-effect record and at most one
// running effect that drives it, the colour fade. The game manager creates
// the record in its init, updates it every frame, draws it every drawn frame
// and destroys it at shutdown; the game starts fades for its transitions.
//
// Main thread only.
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/types.h"

namespace ZOK {

class AFTERFX;

class AfterFxHandler {
public:
    // A colour fade from one colour to another over a duration. The colour
    // shown by an update is that of the time before its step.
    class Fade {
    public:
        Fade() : m_from(1.f, 1.f, 1.f, 1.f), m_to(1.f, 1.f, 1.f, 1.f), m_time(0.f), m_duration(0.f), m_endWhenDone(0) {}
        virtual ~Fade() {}

        // The record's first colour parameter takes the colour of the
        // elapsed time, then the time advances by dt.
        virtual void update(f32 dt, AFTERFX* fx);
        // The colour-fade kind of after-effect.
        virtual i32 getType() const { return 9; }
        // The time has reached the duration and the fade ends when done. A
        // duration of 0 or less is reached at once.
        virtual bool isFinished() const;
        virtual bool is2D() const { return true; }

        void restart(const Color& from, const Color& to, f32 duration, i32 endWhenDone);

        Color m_from;
        Color m_to;
        f32 m_time;
        f32 m_duration;
        i32 m_endWhenDone;
    };

    // Where draw queues the record; the renderer's sink by default. A 2D
    // record covers the screen from min to max in the 2D pass, a 3D one is
    // sorted by depth with the other primitives.
    class DrawSink {
    public:
        virtual ~DrawSink() {}
        virtual void addPrimitive2d(AFTERFX* record, const Vec2d& min, const Vec2d& max) = 0;
        virtual void addPrimitiveInZList(AFTERFX* record, f32 depth) = 0;
    };

    AfterFxHandler();
    // end().
    ~AfterFxHandler();

    AfterFxHandler(const AfterFxHandler&) = delete;
    AfterFxHandler& operator=(const AfterFxHandler&) = delete;

    // Makes the record (memory category 31): parameters at their rest values.
    void init();
    // Destroys the record; the effect stops.
    void end();
    // Restarts the fade from time 0 and makes it current.
    void startFade(const Color& from, const Color& to, f32 duration, i32 endWhenDone);
    // A finished effect is dropped and the record's type goes to 0;
    // otherwise the effect drives the record.
    void update(f32 dt);
    bool isFinished() const;
    // Queues the record while an effect runs.
    void draw();

    AFTERFX* getAfterFx() const { return m_afterFx; }
    bool hasCurrentEffect() const { return m_current != nullptr; }
    const Fade& getFade() const { return m_fade; }

    // Null restores the renderer's sink.
    static void setDrawSink(DrawSink* sink);

private:
    AFTERFX* m_afterFx;
    Fade* m_current;
    Fade m_fade;
};

} // namespace ZOK
