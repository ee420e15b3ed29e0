/*
 * Holds a pointer to the installed world for as long as the installing object lives. The world
 * isn't copied, so it must outlive that object.
 */
#include "platform/ar/CurrentWorld.h"

#include <cassert>

namespace platform::ar {
namespace {

const VirtualWorld* gWorld = nullptr;

}  // namespace

CurrentWorld::CurrentWorld(const VirtualWorld& world) {
    assert(!gWorld && "a world is installed already");
    gWorld = &world;
}

CurrentWorld::~CurrentWorld() {
    gWorld = nullptr;
}

bool CurrentWorld::IsInstalled() {
    return gWorld != nullptr;
}

const VirtualWorld& CurrentWorld::Get() {
    assert(gWorld && "no world installed");
    return *gWorld;
}

}  // namespace platform::ar
