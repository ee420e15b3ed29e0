// A world from a 3D file of 200,000 triangles, as a phone's room scan gives: a finely
// meshed floor, walls and furniture tops whose corners wobble by a few millimetres.
// Targets: loading it (parse, hierarchy, planes) in 1 s on one core, a hit test in 5 µs,
// its camera image at 1080 x 2340 in 16.7 ms.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/render/DrawList.h"
#include "engine/render/GlyphQuads.h"
#include "gfx/OffscreenContext.h"
#include "gfx/Renderer.h"
#include "platform/ar/CameraWorld.h"
#include "platform/ar/MeshBvh.h"
#include "platform/ar/MeshWorld.h"
#include "platform/ar/WorldExport.h"

namespace {

using engine::Vector3;
using platform::ar::WorldMesh;
using platform::ar::WorldMeshPart;

// A grid of n × n cells over the quad a + u·s + v·t (s, t in 0 … 1), shared corners, each
// moved along `normal` by up to a millimetre, as a phone's depth scan leaves them.
void Grid(WorldMeshPart& part, Vector3 a, Vector3 u, Vector3 v, Vector3 normal, int n,
          std::mt19937& random) {
    std::uniform_real_distribution<float> wobble(-0.001f, 0.001f);
    const auto base = static_cast<std::uint32_t>(part.vertices.size());
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const Vector3 p = a + u * (static_cast<float>(i) / n) + v * (static_cast<float>(j) / n);
            part.vertices.push_back({p + normal * wobble(random), normal, {}});
        }
    }
    const auto at = [&](int i, int j) {
        return base + static_cast<std::uint32_t>(j * (n + 1) + i);
    };
    const bool flip = Vector3::Dot(Vector3::Cross(u, v), normal) < 0;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const std::uint32_t q[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            if (flip) {
                part.indices.insert(part.indices.end(), {q[0], q[2], q[1], q[0], q[3], q[2]});
            } else {
                part.indices.insert(part.indices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
            }
        }
    }
}

// The scan as .glb bytes: 2 × (200² + 3 · 130² + 12 · 30²) = 203,000 triangles.
const std::string& ScanGlb() {
    static const std::string bytes = [] {
        std::mt19937 random(5);
        WorldMesh mesh;
        mesh.materials.push_back({"scan", {0.8f, 0.75f, 0.7f, 1}, -1});
        WorldMeshPart& part = mesh.parts.emplace_back();
        Grid(part, {-3, 0, -3}, {6, 0, 0}, {0, 0, 6}, Vector3::up, 200, random);
        Grid(part, {-3, 0, 3}, {6, 0, 0}, {0, 2.5f, 0}, {0, 0, -1}, 130, random);
        Grid(part, {-3, 0, -3}, {0, 0, 6}, {0, 2.5f, 0}, {1, 0, 0}, 130, random);
        Grid(part, {3, 0, -3}, {0, 0, 6}, {0, 2.5f, 0}, {-1, 0, 0}, 130, random);
        for (int k = 0; k < 12; ++k) {
            const float x = -2.4f + 0.8f * static_cast<float>(k % 6), z = k < 6 ? -1.0f : 1.2f;
            Grid(part, {x, 0.45f + 0.05f * static_cast<float>(k), z}, {0.6f, 0, 0}, {0, 0, 0.5f},
                 Vector3::up, 30, random);
        }
        platform::ar::VirtualWorld world;
        world.phoneStart = {{0, 1.5f, -2.5f}, engine::Quaternion::Euler(20, 0, 0)};
        world.mesh = std::make_shared<WorldMesh>(std::move(mesh));
        std::string error;
        return *platform::ar::WorldExport::ToGlb(world, error);
    }();
    return bytes;
}

platform::ar::VirtualWorld Load() {
    std::string error;
    std::vector<std::string> warnings;
    auto world = platform::ar::MeshWorld::FromBytes(ScanGlb(), platform::ar::MeshFormat::Glb, {},
                                                    error, warnings);
    if (!world) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    return *world;
}

void BM_LoadScan(benchmark::State& state) {
    std::size_t triangles = 0, planes = 0;
    for (auto _ : state) {
        const platform::ar::VirtualWorld world = Load();
        triangles = world.mesh->TriangleCount();
        planes = world.planes.size();
    }
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["planes"] = static_cast<double>(planes);
}
BENCHMARK(BM_LoadScan)->Unit(benchmark::kMillisecond);

// Rays from the phone over the room, as the reticle, the feature points and the phone's
// corner cast them.
void BM_HitTest(benchmark::State& state) {
    static const platform::ar::VirtualWorld world = Load();
    std::mt19937 random(9);
    std::uniform_real_distribution<float> spread(-0.6f, 0.6f);
    std::vector<engine::Ray> rays;
    for (int i = 0; i < 1024; ++i) {
        rays.emplace_back(world.phoneStart.position,
                          world.phoneStart.zAxis() + Vector3(spread(random), spread(random), 0));
    }
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        float distance = 0;
        Vector3 normal;
        hits += world.meshBvh->Raycast(rays[i++ % rays.size()], distance, normal);
        benchmark::DoNotOptimize(distance);
    }
    state.counters["hit share"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

void BM_CameraImage(benchmark::State& state) {
    static const platform::ar::VirtualWorld world = Load();
    static const engine::CameraWorld seen = platform::ar::BuildCameraWorld(world);
    gfx::OffscreenContext context(1080, 2340);
    gfx::Renderer renderer;
    engine::DrawList list;
    list.width = 1080;
    list.height = 2340;
    const engine::GlyphQuads glyphs;
    engine::CameraImage camera;
    camera.world = &seen;
    camera.position = world.phoneStart.position;
    camera.rotation = world.phoneStart.rotation;
    renderer.Draw(list, glyphs, &camera, {0, 0, 1080, 2340});
    glFinish();
    for (auto _ : state) {
        renderer.Draw(list, glyphs, &camera, {0, 0, 1080, 2340});
        glFinish();
    }
    std::size_t drawn = 0;
    for (const engine::WorldPart& part : seen.parts) drawn += part.indices.size() / 3;
    state.counters["drawn triangles"] = static_cast<double>(drawn);
    state.SetLabel(context.rendererName());
}
BENCHMARK(BM_CameraImage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
