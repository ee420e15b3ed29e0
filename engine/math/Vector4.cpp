/*
 * Length and normalisation of 4D vectors, with w counting like the other three components.
 */
#include "engine/math/Vector4.h"

#include "engine/math/Mathf.h"

namespace engine {

float Vector4::magnitude() const {
    return Mathf::Sqrt(Dot(*this, *this));
}

Vector4 Vector4::normalized() const {
    const float mag = magnitude();
    if (mag > 1e-5f) return *this / mag;
    return zero;
}

}  // namespace engine
