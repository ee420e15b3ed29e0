/*
 * Adds the recognised AR planes and the point under the screen's centre to a frame's draw list.
 * AddTo first calls Aim, so that the plane it finds can be coloured differently, then queues
 * fills, outlines and the hit point in that order. Meshes are cached by plane id in the plane's
 * own coordinates: a moved plane needs only a new model matrix, and a mesh is rebuilt only when
 * the polygon differs.
 */
#include "hosts/common/PlanesView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"
#include "platform/ar/ArSession.h"
#include "platform/ar/CurrentWorld.h"

namespace hosts {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kOutlineWidth = 0.012f;  // metres, inward from the boundary
constexpr float kDotRadius = 0.012f;
constexpr float kLift = 0.001f;  // the hit point sits just above its surface

// A fan over the polygon. One winding only: AR meshes draw unculled, so a second,
// back-facing copy would blend every covered pixel twice.
std::shared_ptr<const engine::Mesh> Fill(const std::vector<Vector2>& polygon) {
    auto mesh = std::make_shared<engine::Mesh>("PlaneFill");
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    // The polygon's y becomes the mesh's z: the mesh lies flat at local y = 0 and the plane's pose
    // places it in the world.
    for (const Vector2& p : polygon) vertices.push_back({p.x, 0, p.y});
    // The triangles share corner 0, which fills the outline correctly for a convex polygon. Four
    // corners give (0, 1, 2) and (0, 2, 3); fewer than three give no triangle.
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
        for (int index : {0, i, i + 1}) triangles.push_back(index);
    }
    mesh->setVertices(std::move(vertices));
    mesh->setTriangles(std::move(triangles));
    return mesh;
}

// A band along the boundary, kOutlineWidth wide towards the polygon's middle.
std::shared_ptr<const engine::Mesh> Outline(const std::vector<Vector2>& polygon) {
    auto mesh = std::make_shared<engine::Mesh>("PlaneOutline");
    Vector2 middle;
    for (const Vector2& p : polygon) middle = middle + p;
    // The max keeps an empty polygon from dividing by zero.
    middle = middle / static_cast<float>(std::max<std::size_t>(1, polygon.size()));
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    const int n = static_cast<int>(polygon.size());
    for (const Vector2& p : polygon) {
        const Vector2 in = middle - p;
        const float length = in.magnitude();
        // A corner nearer to the middle than the band's width would overshoot it, so its inner
        // vertex stops at the middle. This also keeps a zero length out of the division.
        const Vector2 inner = length > kOutlineWidth ? p + in * (kOutlineWidth / length) : middle;
        vertices.push_back({p.x, 0, p.y});
        vertices.push_back({inner.x, 0, inner.y});
    }
    for (int i = 0; i < n; ++i) {
        // Corner i has its outer vertex at 2i and its inner one at 2i + 1. The modulo joins the
        // last corner to the first: with four corners, i = 3 gives a = 6 and b = 0, so the
        // triangles are (6, 0, 7) and (0, 1, 7).
        const int a = 2 * i, b = 2 * ((i + 1) % n);
        for (int index : {a, b, a + 1, b, b + 1, a + 1}) triangles.push_back(index);
    }
    mesh->setVertices(std::move(vertices));
    mesh->setTriangles(std::move(triangles));
    return mesh;
}

// A flat disc around the local origin, facing along y so that AddTo can turn it onto the hit
// surface's normal.
std::shared_ptr<const engine::Mesh> Dot() {
    auto mesh = std::make_shared<engine::Mesh>("HitPoint");
    std::vector<Vector3> vertices{{0, 0, 0}};
    std::vector<int> triangles;
    constexpr int kSides = 16;
    for (int i = 0; i < kSides; ++i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kSides;
        vertices.push_back({kDotRadius * std::cos(a), 0, kDotRadius * std::sin(a)});
        // Vertex 0 is the centre, so the rim starts at 1. The last side, i = 15, joins vertex 16
        // back to vertex 1.
        const int b = 1 + i, c = 1 + (i + 1) % kSides;
        for (int index : {0, b, c}) triangles.push_back(index);
    }
    mesh->setVertices(std::move(vertices));
    mesh->setTriangles(std::move(triangles));
    return mesh;
}

// The world's name for the solid that the centre ray enters about `distance` away.
std::string SolidAt(const platform::ar::ArFrame& frame, float distance) {
    const engine::Ray ray =
        frame.screenPointToRay(static_cast<float>(frame.displayWidth()) * 0.5f,
                               static_cast<float>(frame.displayHeight()) * 0.5f);
    std::string best = "surface";
    // Both the tolerance, in metres, and the best gap so far. For a distance of 1.20, a solid
    // entered at 1.23 is taken first and one at 1.21 then replaces it; one at 1.30 never
    // qualifies, and with no match the name stays "surface".
    float bestGap = 0.05f;
    for (const platform::ar::WorldSolid& solid : platform::ar::CurrentWorld::Get().solids) {
        float d = 0;
        Vector3 normal;
        if (solid.Raycast(ray, d, normal) && std::abs(d - distance) < bestGap) {
            bestGap = std::abs(d - distance);
            best = solid.name;
        }
    }
    return best;
}

engine::MeshDraw Draw(std::shared_ptr<const engine::Mesh> mesh, const engine::Matrix4x4& model,
                      engine::Color color) {
    return {std::move(mesh), model, color, nullptr, 0, true, 0, 0};
}

}  // namespace

PlanesView::Hit PlanesView::Aim() {
    Hit hit;
    const platform::ar::ArSession* session = platform::ar::ArSession::Current();
    if (!session) return hit;
    const platform::ar::ArFrame& frame = session->frame();
    // The results are taken as ordered nearest first: front() below stands for whatever the ray
    // meets first.
    const auto results = frame.hitTest(static_cast<float>(frame.displayWidth()) * 0.5f,
                                       static_cast<float>(frame.displayHeight()) * 0.5f);
    // The reticle lies on the first recognised plane along the ray; anything the ray
    // passes before it (a solid whose plane is not recognised yet) is said too, as that is
    // where the user thinks the reticle is.
    const auto plane = std::find_if(results.begin(), results.end(), [](const auto& r) {
        return r.trackableType == platform::ar::ArTrackableType::Plane;
    });
    if (plane == results.end()) {
        hit.surface = results.empty() ? "no plane: the ray meets nothing"
                                      : "no plane: the ray meets the " +
                                            SolidAt(frame, results.front().distance) + " first";
        return hit;
    }
    hit.any = true;
    hit.distance = plane->distance;
    hit.point = plane->hitPose.position;
    hit.normal = plane->hitPose.yAxis();
    hit.planeId = plane->plane->id();
    const auto& planes = platform::ar::CurrentWorld::Get().planes;
    // Ids are taken to count from 1 in the order of the world's planes, so id 3 reads planes[2].
    // An id of 0 wraps to a huge index, fails the bounds check and gets the general name.
    const auto index = static_cast<std::size_t>(hit.planeId - 1);
    hit.surface = index < planes.size() ? planes[index].name : "a plane";
    // The one-centimetre margin ignores a surface at practically the plane's own depth. With the
    // first hit at 1.20 m and the plane at 1.45 m, the text says 25 cm nearer.
    if (plane != results.begin() && results.front().distance < plane->distance - 0.01f) {
        hit.surface += " (behind the " + SolidAt(frame, results.front().distance) + ", " +
                       std::to_string(static_cast<int>(
                           std::lround((plane->distance - results.front().distance) * 100))) +
                       " cm nearer)";
    }
    return hit;
}

void PlanesView::AddTo(engine::DrawList& list) {
    const platform::ar::ArSession* session = platform::ar::ArSession::Current();
    if (!session || !list.hasCamera) return;
    const Hit aimed = Aim();
    std::vector<engine::MeshDraw>& draws = draws_;
    std::vector<engine::MeshDraw>& outlines = outlines_;
    // The entries must go, as they are last frame's draws; clear() keeps the capacity for this
    // one.
    draws.clear();
    outlines.clear();
    for (const platform::ar::ArPlane* plane : session->allPlanes()) {
        PlaneMeshes& m = meshes_[plane->id()];
        // A plane seen for the first time has an empty entry, so the missing fill triggers the
        // build.
        if (!m.fill || m.polygon != plane->polygon()) {
            m.polygon = plane->polygon();
            m.fill = Fill(plane->polygon());
            m.outline = Outline(plane->polygon());
        }
        const platform::ar::ArPose& pose = plane->centerPose();
        const engine::Matrix4x4 model =
            engine::Matrix4x4::TRS(pose.position, pose.rotation, Vector3::one);
        // Without a hit, planeId stays 0, the value for no plane, and the plain colours are used.
        const bool isAimed = plane->id() == aimed.planeId;
        draws.push_back(Draw(m.fill, model, isAimed ? kAimedFill : kFill));
        outlines.push_back(Draw(m.outline, model, isAimed ? kAimedOutline : kOutline));
    }
    // Outlines follow all the fills, so that no other plane's fill is blended over them.
    draws.insert(draws.end(), outlines.begin(), outlines.end());
    if (aimed.any) {
        if (!dot_) dot_ = Dot();
        const engine::Quaternion up = engine::Quaternion::FromToRotation(Vector3::up, aimed.normal);
        draws.push_back(
            Draw(dot_, engine::Matrix4x4::TRS(aimed.point + aimed.normal * kLift, up, Vector3::one),
                 kHitPoint));
    }
    // This relies on the list holding its opaque meshes before its transparent ones. With no
    // transparent mesh the search returns end() and the planes are appended.
    const auto firstTransparent =
        std::find_if(list.meshes.begin(), list.meshes.end(),
                     [](const engine::MeshDraw& d) { return d.transparent; });
    list.meshes.insert(firstTransparent, draws.begin(), draws.end());
}

}  // namespace hosts
