#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
// Ids only need to be unique; an atomic counter keeps that true even for objects made on a worker.
std::atomic<std::uint64_t> gNextId{1};
}  // namespace

Object::Object() : id_(gNextId++), life_(std::make_shared<bool>(true)) {}

Object::~Object() {
    *life_ = false;
}

}  // namespace engine
