// Any bytes as a glTF world (.glb when they start as one, else .gltf): a world that keeps
// its rules, or an error; never a throw, a hang or a read outside the bytes. Files it
// names are not read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/MeshWorldChecks.h"
#include "platform/ar/MeshWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto format =
        bytes.starts_with("glTF") ? platform::ar::MeshFormat::Glb : platform::ar::MeshFormat::Gltf;
    std::string error;
    std::vector<std::string> warnings;
    const auto world = platform::ar::MeshWorld::FromBytes(bytes, format, {}, error, warnings);
    if (world) {
        fuzzing::CheckMeshWorld(*world);
    } else {
        fuzzing::Require(!error.empty());
    }
    return 0;
}
