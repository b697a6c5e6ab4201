#pragma once
// The single instance of a class, reached as TemplateSingleton<T>::_instance.
// The class's constructor registers itself and its destructor lets go, so
// the pointer is null before the instance exists and after it is gone.

namespace ZOK {

template <class T>
class TemplateSingleton {
public:
    static inline T* _instance = nullptr;

    static T* instance() { return _instance; }
    static bool exists() { return _instance != nullptr; }

    static void setInstance(T* object) { _instance = object; }
    // Clears the pointer only when it still names this object.
    static void clearInstance(T* object) {
        if (_instance == object)
            _instance = nullptr;
    }
};

} // namespace ZOK
