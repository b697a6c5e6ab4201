#pragma once
// The life of a run-wide manager of the game that the game interface makes
// and deletes: create allocates it (memory category 18) unless one exists,
// destroy deletes it; instance() is null before and after. A failed
// allocation leaves no instance.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/memory/Memory.h"

namespace ZOK {

template <class T>
class Bor_GameSingleton : public TemplateSingleton<T> {
public:
    virtual ~Bor_GameSingleton() { TemplateSingleton<T>::clearInstance(static_cast<T*>(this)); }

    static void create() {
        if (!TemplateSingleton<T>::instance())
            if (T* made = new (MemoryId::mId_Gameplay) T())
                TemplateSingleton<T>::setInstance(made);
    }
    static void destroy() { delete TemplateSingleton<T>::instance(); }

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
