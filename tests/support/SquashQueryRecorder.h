#pragma once
// A stand-in for the squash query (which edge squashes an actor standing on
// a polyline): it records every question and gives the answer a test sets.
// The hero's tests hand it their questions through a controller of their own.
#include <vector>

#include "core/id/ObjectRef.h"
#include "core/types.h"

namespace ZOK {
class Actor;
class PolyLineEdge;
} // namespace ZOK

namespace testsupport {

class SquashQueryRecorder {
public:
    struct Question {
        const ZOK::Actor* actor;
        ZOK::ObjectRef polyline;
        const ZOK::PolyLineEdge* edge;
        f32 radius;
        f32 reducedRadius;
    };

    const ZOK::PolyLineEdge* ask(const ZOK::Actor* actor, ZOK::ObjectRef polyline, const ZOK::PolyLineEdge* edge,
                                 f32 radius, f32 reducedRadius) {
        m_questions.push_back({actor, polyline, edge, radius, reducedRadius});
        return m_answer;
    }

    // The edge answered to every question; null for "no squashing polyline".
    const ZOK::PolyLineEdge* m_answer = nullptr;
    std::vector<Question> m_questions;
};

} // namespace testsupport
