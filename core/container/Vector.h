#pragma once
// Vector<T>: the standard dynamic array with its storage in the memory
// category of its element type (VectorCategory, ContainerFwd.h), or in the
// category given as second argument. It offers every std::vector operation;
// an index outside the elements asserts (no check when asserts are off).
#include <vector>

#include "core/Assert.h"
#include "core/container/AllocVector.h"

namespace ZOK {

template <class T, u32 K>
class Vector : public std::vector<T, AllocVector<T, K>> {
    typedef std::vector<T, AllocVector<T, K>> Base;

public:
    typedef AllocVector<T, K> allocator_type;

    using Base::Base;
    using Base::operator=;
    Vector() = default;

    typename Base::reference operator[](typename Base::size_type i) {
        ZOK_ASSERT(i < this->size());
        return Base::operator[](i);
    }
    typename Base::const_reference operator[](typename Base::size_type i) const {
        ZOK_ASSERT(i < this->size());
        return Base::operator[](i);
    }
};

} // namespace ZOK
