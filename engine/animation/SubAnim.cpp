#include "engine/animation/SubAnim.h"

#include <cmath>

namespace ZOK {

// --- set ---

SubAnimSet::~SubAnimSet() {
    clear();
}

i32 SubAnimSet::addSubAnim(const SubAnim_Template* t) {
    SubAnim* s = new (MemoryId::mId_Animation) SubAnim(t);
    if (!s)
        return -1;
    if (!m_subAnims.push_back(s)) {
        delete s;
        return -1;
    }
    return i32(m_subAnims.size() - 1);
}

void SubAnimSet::clear() {
    for (SubAnim* s : m_subAnims)
        delete s;
    m_subAnims.clear();
}

i32 SubAnimSet::getSubAnimIndex(StringID name) const {
    for (u32 i = m_subAnims.size(); i-- > 0;)
        if (m_subAnims[i]->getTemplate()->m_name == name)
            return i32(i);
    return -1;
}

SubAnim* SubAnimSet::getSubAnim(StringID name) const {
    return getSubAnimAt(getSubAnimIndex(name));
}

// --- cursor ---

i32 SubAnimFrameInfo::timeToFrame(f32 time) {
    return i32(std::floor(0.5 + f64(time) / 0.01666666753590107));
}

void SubAnimFrameInfo::setSubAnimIndex(i32 index) {
    m_subAnimIndex = index;
    const SubAnim* s = getSubAnim();
    if (!s)
        return;
    const SubAnim_Template* t = s->getTemplate();
    m_procedural = t->m_procedural ? 1 : 0;
    m_loop = t->m_loop;
    m_playRate = t->m_playRate;
    m_reverse = t->m_reverse;
    m_time = m_reverse ? t->m_stop : t->m_start;
}

void SubAnimFrameInfo::resetCurTime() {
    if (const SubAnim* s = getSubAnim())
        m_time = m_reverse ? s->getTemplate()->m_stop : s->getTemplate()->m_start;
}

namespace {

// The remainder of d by length, where a result at or below 0, or at or
// above length, counts as 0.
f32 wrapInRange(f32 d, f32 length) {
    f32 r = d - std::floor(d / length) * length;
    if (!(r > 0.f) || r >= length)
        r = 0.f;
    return r;
}

} // namespace

void SubAnimFrameInfo::setCurTime(f32 newTime, SafeArray<AnimMarkerEvent*>* events) {
    const SubAnim* s = getSubAnim();
    if (!s)
        return;
    const SubAnim_Template* t = s->getTemplate();
    const f32 start = t->m_start;
    const f32 stop = t->m_stop;
    const f32 length = stop - start;
    const i32 p = timeToFrame(m_time);
    const i32 n = timeToFrame(newTime);
    const i32 first = timeToFrame(start);
    const i32 last = timeToFrame(stop);
    i32 r1From = -1, r1To = -1, r2From = -1, r2To = -1;
    m_time = newTime;
    if (!(length > 0.f)) {
        // A range of no length keeps the time at its start.
        m_time = start;
    } else if (!m_reverse && n >= last) {
        r1From = p;
        r1To = last;
        if (m_loop) {
            m_time = m_time > stop ? start + wrapInRange(m_time - start, length) : start;
            r2From = first;
            r2To = timeToFrame(m_time);
        } else {
            m_time = stop;
        }
    } else if (m_reverse && n <= first) {
        r1From = first;
        r1To = p;
        if (m_loop) {
            m_time = m_time < start ? start + wrapInRange(m_time + 1024.f * length - start, length) : stop;
            r2From = timeToFrame(m_time);
            r2To = last;
        } else {
            m_time = start;
        }
    } else if (!m_reverse) {
        if (p < n) {
            r1From = p;
            r1To = n;
        } else if (p > n) {
            r1From = p;
            r1To = last;
            r2From = first;
            r2To = n;
        }
    } else {
        if (p > n) {
            r1From = n;
            r1To = p;
        } else if (n > p) {
            r1From = first;
            r1To = p;
            r2From = n;
            r2To = last;
        }
    }
    if (!events || !m_set)
        return;
    if (r1From >= 0 && r1To >= 0)
        m_set->collectTrackEvents(*s, r1From, r1To, *events);
    if (r2From >= 0 && r2To >= 0)
        m_set->collectTrackEvents(*s, r2From, r2To, *events);
}

void SubAnimFrameInfo::updateAnimTime(f32 dt, SafeArray<AnimMarkerEvent*>* events) {
    const SubAnim* s = getSubAnim();
    if (!s)
        return;
    const SubAnim_Template* t = s->getTemplate();
    if (!m_procedural) {
        const f32 step = dt * m_playRate * t->m_playRate;
        setCurTime(m_reverse ? m_time - step : m_time + step, events);
    } else {
        setCurTime(t->m_start + m_proceduralCursor * (t->m_stop - t->m_start), events);
    }
}

bool SubAnimFrameInfo::isSubAnimFinished() const {
    const SubAnim* s = getSubAnim();
    if (!s)
        return false;
    if (m_reverse)
        return timeToFrame(s->getTemplate()->m_start) >= timeToFrame(m_time);
    return timeToFrame(s->getTemplate()->m_stop) <= timeToFrame(m_time);
}

f32 SubAnimFrameInfo::calculateT() const {
    const SubAnim* s = getSubAnim();
    if (!s)
        return 0.f;
    const SubAnim_Template* t = s->getTemplate();
    const f32 length = t->m_stop - t->m_start;
    if (!(length > 0.f))
        return 0.f;
    return std::fabs(m_time - (m_reverse ? t->m_stop : t->m_start)) / length;
}

} // namespace ZOK
