#pragma once
// ComponentCast: the type test behind every component lookup. Each concrete component
// class gets a small index when its first instance is added; for each type asked about, a
// table says per class index whether that class is one, and where the asked-for part sits
// in it. The first test of a class against a type runs one dynamic_cast, every later one
// reads the table, so lookups never compare type names. Main thread only.

#include <cstddef>
#include <limits>
#include <vector>

namespace engine {

class Component;

namespace detail {

// The next free class index (0, 1, 2, …).
int NextComponentClassIndex();

template <class T>
int ComponentClassIndex() {
    static const int index = NextComponentClassIndex();
    return index;
}

// Per class index, the byte offset from a Component to its U part; the layout of a
// complete object is fixed by its class, so one answer serves every instance.
template <class U>
struct CastOffsets {
    static constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
    static constexpr std::ptrdiff_t kNotA = kUnknown + 1;
    static std::vector<std::ptrdiff_t>& Table() {
        static std::vector<std::ptrdiff_t> table;
        return table;
    }
};

}  // namespace detail

// `c` as a U (a component class or any other base of components), or null when it is
// not one. Defined in Component.h.
template <class U>
U* ComponentAs(Component* c);

}  // namespace engine
