#pragma once
// Named sub-animations and their playback cursor, as far as blend trees use
// them: a sub-animation is a play range of a track with its rate, loop,
// reverse and procedural flags; an actor's set finds them by name; the
// cursor (SubAnimFrameInfo) advances time by the frame step, loops or
// clamps, plays in reverse or follows a procedural position, and collects
// the marker events it crosses.
//
// Times are seconds in the track; a frame number is floor(0.5 + time / (1/60)).
#include "core/container/ContainerFwd.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {

class AnimMarkerEvent;

class SubAnim_Template {
public:
    SubAnim_Template()
        : m_name(), m_playRate(1.f), m_loop(0), m_reverse(0), m_procedural(0), m_start(0.f), m_stop(0.f) {}

    StringID m_name;
    f32 m_playRate;
    int m_loop;
    int m_reverse;    // plays from stop to start
    int m_procedural; // the time follows the cursor's procedural position
    f32 m_start;      // seconds; the range's first frame
    f32 m_stop;       // seconds; the range's end
};

class SubAnim {
public:
    explicit SubAnim(const SubAnim_Template* t) : m_template(t) {}
    const SubAnim_Template* getTemplate() const { return m_template; }

    ZOK_ENGINE_ALLOCATION()

private:
    const SubAnim_Template* m_template;
};

// An actor's sub-animations by name. The marker events of a range come from
// the sub-animation's track (collectTrackEvents).
class SubAnimSet {
public:
    SubAnimSet() {}
    virtual ~SubAnimSet();
    SubAnimSet(const SubAnimSet&) = delete;
    SubAnimSet& operator=(const SubAnimSet&) = delete;

    // Appends a sub-animation of that template (a later one of the same name
    // is the one found). Its index, or -1 when out of memory.
    i32 addSubAnim(const SubAnim_Template* t);
    void clear();

    // The index of the sub-animation of that name (the last added), or -1.
    i32 getSubAnimIndex(StringID name) const;
    SubAnim* getSubAnim(StringID name) const;
    SubAnim* getSubAnimAt(i32 index) const {
        return index >= 0 && u32(index) < m_subAnims.size() ? m_subAnims[u32(index)] : nullptr;
    }
    u32 getSubAnimCount() const { return m_subAnims.size(); }

    // Appends the track's marker events of frames [from, to) of the
    // sub-animation, animation-range markers left out. The set alone holds
    // no track: nothing.
    virtual void collectTrackEvents(const SubAnim& subAnim, i32 from, i32 to,
                                    SafeArray<AnimMarkerEvent*>& events) const {}

private:
    SafeArray<SubAnim*> m_subAnims; // owned
};

// The playback cursor on one sub-animation of a set.
class SubAnimFrameInfo {
public:
    SubAnimFrameInfo()
        : m_set(nullptr), m_subAnimIndex(-1), m_proceduralCursor(0.f), m_playRate(1.f), m_time(0.f), m_procedural(0),
          m_loop(0), m_reverse(0) {}

    // The frame number of a time.
    static i32 timeToFrame(f32 time);

    void setSubAnimSet(const SubAnimSet* set) { m_set = set; }
    const SubAnimSet* getSubAnimSet() const { return m_set; }
    // Takes the sub-animation's procedural flag, loop, rate and reverse, and
    // puts the time at the first played end.
    void setSubAnimIndex(i32 index);
    i32 getSubAnimIndex() const { return m_subAnimIndex; }
    // Null without set, with a negative index or one not below the count.
    SubAnim* getSubAnim() const { return m_set ? m_set->getSubAnimAt(m_subAnimIndex) : nullptr; }

    // Back to the start (the stop when reversed).
    void resetCurTime();
    // Sets the time, looping or clamping at the range's ends, and appends to
    // events (when given) the marker events of the frames crossed.
    void setCurTime(f32 time, SafeArray<AnimMarkerEvent*>* events);
    // One step of dt seconds at the cursor's and the sub-animation's rates,
    // or the procedural position.
    void updateAnimTime(f32 dt, SafeArray<AnimMarkerEvent*>* events);
    bool isSubAnimFinished() const;
    // The position in the range, 0 at its first played end (0 for a range of
    // no length).
    f32 calculateT() const;

    f32 getTime() const { return m_time; }
    f32 getPlayRate() const { return m_playRate; }
    void setPlayRate(f32 rate) { m_playRate = rate; }
    f32 getProceduralCursor() const { return m_proceduralCursor; }
    void setProceduralCursor(f32 position) { m_proceduralCursor = position; }
    int getIsProcedural() const { return m_procedural; }
    void setIsProcedural(int procedural) { m_procedural = procedural; }
    int getIsLooped() const { return m_loop; }
    int getIsReversed() const { return m_reverse; }
    void setReverse(int reverse) { m_reverse = reverse; }

private:
    const SubAnimSet* m_set;
    i32 m_subAnimIndex; // -1: none
    f32 m_proceduralCursor;
    f32 m_playRate;
    f32 m_time;
    int m_procedural;
    int m_loop;
    int m_reverse;
};

} // namespace ZOK
