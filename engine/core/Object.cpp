/*
 * Numbers objects and nulls their shared slot on destruction, so outstanding Refs read null.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextId{1};
}

Object::Object() : slot_(std::make_shared<detail::RefSlot>(detail::RefSlot{this})), id_(nextId++) {}

Object::~Object() {
    slot_->target = nullptr;
}

}  // namespace engine
