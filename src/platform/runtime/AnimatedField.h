#pragma once
#include <cmath>
#include <type_traits>

#include <glm/glm.hpp>

namespace plat {

// How an animation curve's number lands in a component field of type V, written straight into
// the member: a float, a whole number (rounded), a bool (on from one half) or one element of a
// float vector. `write` is false for a type it does not know, and the caller goes through the
// field's content codec instead; an element past the vector's end writes nothing.
template <class V>
struct AnimatedField {
    static bool write(V& field, int index, float v) {
        if constexpr (std::is_same_v<V, bool>) {
            if (index >= 0) return false;
            field = v >= 0.5f;
            return true;
        } else if constexpr (std::is_floating_point_v<V>) {
            if (index >= 0) return false;
            field = static_cast<V>(v);
            return true;
        } else if constexpr (std::is_integral_v<V>) {
            if (index >= 0) return false;
            field = static_cast<V>(std::lround(v));
            return true;
        } else {
            return false;
        }
    }
};

template <glm::length_t L>
struct AnimatedField<glm::vec<L, float, glm::defaultp>> {
    static bool write(glm::vec<L, float, glm::defaultp>& field, int index, float v) {
        if (index < 0) return false;
        if (index < L) field[index] = v;
        return true;
    }
};

} // namespace plat
