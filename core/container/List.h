#pragma once
// List<T>: the standard doubly linked list with every node in memory
// category 16. It offers every std::list operation.
#include <list>

#include "core/container/AllocVector.h"

namespace ZOK {

template <class T>
class List : public std::list<T, AllocList<T>> {
    typedef std::list<T, AllocList<T>> Base;

public:
    using Base::Base;
    using Base::operator=;
    List() = default;
};

} // namespace ZOK
