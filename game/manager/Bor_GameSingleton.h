#pragma once
// The life of a run-wide manager of the game that the game interface makes
// and deletes: makeInstance allocates it (memory category 18) unless one
// exists, deleteInstance deletes it; instance() is null before and after.
// A failed allocation leaves no instance. Each manager names the two
// calls as its callers know them (create, createSingleton ...).
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/memory/Memory.h"

namespace ZOK {

template <class T>
class Bor_GameSingleton : public TemplateSingleton<T> {
public:
    virtual ~Bor_GameSingleton() { TemplateSingleton<T>::clearInstance(static_cast<T*>(this)); }

    ZOK_ENGINE_ALLOCATION()

protected:
    static void makeInstance() {
        if (!TemplateSingleton<T>::instance())
            if (T* made = new (MemoryId::mId_Gameplay) T())
                TemplateSingleton<T>::setInstance(made);
    }
    static void deleteInstance() { delete TemplateSingleton<T>::instance(); }
};

} // namespace ZOK
