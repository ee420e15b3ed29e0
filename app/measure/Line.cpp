/*
 * Draws a measured segment afresh from the positions of its two marker nodes, which hold its
 * geometry. Update and Finished both run drawText, which replaces the label node, and then
 * drawCylinder, which gets a tube of the current length from getCylinderMesh and lays it from
 * start to end. Finished also sets bFinished and disables the component, so the markers must be at
 * their final places before it is called.
 */
#include "app/measure/Line.h"

#include <string>

#include "app/shell/Global.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/TextMesh.h"
#include "engine/text/Format.h"

namespace Halvex {

using engine::Mesh;
using engine::Node;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Lengths above 0.1 m read in metres, the rest in centimetres: 0.25 gives "0.25m" and 0.0856 gives
// "8.56cm". The comparison is in double, where the float 0.1f lies just above 0.1, so it prints as
// "0.10m".
std::string LengthText(float metres) {
    if (static_cast<double>(metres) > 0.1) return engine::FormatNumber(metres, "0.00") + "m";
    return engine::FormatNumber(metres * 100, "0.00") + "cm";
}

}  // namespace

void Line::SetStart(float x, float y, float z) {
    engine::Log::Info(std::string("[Line] SetStart::bShowPan = ") + (bShowPan ? "True" : "False"));
    // The flag takes effect here, so setting bShowPan after this call needs another SetStart to
    // show.
    for (const auto& pan : pans) {
        if (pan) pan->SetActive(bShowPan);
    }
    start->setPosition({x, y, z});
}

void Line::SetEnd(float x, float y, float z) {
    end->setPosition({x, y, z});
}

Vector3 Line::GetStart() const {
    return start->position();
}

Vector3 Line::GetEnd() const {
    return end->position();
}

float Line::Length() const {
    return Vector3::Distance(GetStart(), GetEnd());
}

void Line::Finished() {
    bFinished = true;
    drawText();
    drawCylinder(GetStart(), GetEnd());
    // Must follow drawText, which makes a new label and puts it at the end marker.
    if (text3D) text3D->setPosition((GetStart() + GetEnd()) / 2);
    // Nothing of a finished segment changes again, so it leaves the update pass.
    setEnabled(false);
}

void Line::Update() {
    if (bFinished) return;
    drawText();
    drawCylinder(GetStart(), GetEnd());
}

void Line::drawText() {
    const Vector3 a = GetStart();
    const Vector3 b = GetEnd();
    const Vector3 direction = (b - a).normalized();

    // The old label goes first; otherwise every live frame would leave one more behind.
    if (text3D) text3D->Destroy();
    engine::TextMesh* label = engine::TextMesh::Create(LengthText(Vector3::Distance(a, b)), node());
    label->setCharacterSize(kLabelCharacterSize);
    label->setAnchor(engine::TextMesh::Anchor::LowerCenter);
    label->setCharacterWidth(kLabelCharacterWidth);
    Node* labelNode = label->node();
    labelNode->setPosition(b);
    text3D = labelNode;

    // The text runs along the segment; a level segment turns only about y, and its label
    // is laid flat, face up, rather than standing on edge.
    labelNode->setRotation(
        Quaternion::Euler(Quaternion::FromToRotation(Vector3::left, direction).eulerAngles()));
    // The casts drop fractions, so a tilt of 0.6 degrees still counts as level.
    const Vector3 e = labelNode->eulerAngles();
    if (static_cast<int>(e.x) == 0 && static_cast<int>(e.z) == 0) {
        labelNode->setRotation(Quaternion::Euler(e.x + 90, e.y, e.z));
    }
}

void Line::drawCylinder(const Vector3& a, const Vector3& b) {
    auto* filter = cylinder->GetComponent<engine::MeshFilter>();
    if (filter) filter->setMesh(getCylinderMesh(Vector3::Distance(a, b)));

    // The mesh starts at its origin and runs along +z, so placing it at `a` and turning +z towards
    // `b` makes it span the segment.
    const engine::Matrix4x4 placement =
        engine::Matrix4x4::TRS(a, Quaternion::LookRotation(b - a, Vector3::up), Vector3::one);
    cylinder->setPosition(placement.GetPosition());
    cylinder->setRotation(Global::GetRotation(placement));
    cylinder->setLocalScale(Global::GetScale(placement));
}

std::shared_ptr<Mesh> Line::getCylinderMesh(float l) const {
    constexpr int kVertices = 2 * kSides;
    const float scale = node()->lossyScale().x;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    vertices.reserve(kVertices);
    triangles.reserve(6 * kSides);
    for (int i = 0; i < kSides; ++i) {
        const float theta = i * 2 * engine::Mathf::kPI / kSides;
        const Vector3 o{kBarRadius * engine::Mathf::Cos(theta),
                        kBarRadius * engine::Mathf::Sin(theta), 0};
        vertices.push_back(o * scale);
        vertices.push_back((o + Vector3{0, 0, l}) * scale);
        // Joins side i to side i + 1; the last pair wraps round to side 0.
        const int n = static_cast<int>(vertices.size());
        // n is already 2(i + 1) here: i = 0 gives 2, 4, 3 and 4, 5, 3, using vertices that later
        // passes add. At i = 10 the modulo turns 22, 24, 23 into 22, 0, 23.
        for (int index : {n, n + 2, n + 1, n + 2, n + 3, n + 1}) {
            triangles.push_back(index % kVertices);
        }
    }
    auto mesh = std::make_shared<Mesh>("Cylinder");
    mesh->setVertices(std::move(vertices));
    mesh->setTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    // Comes last, because the bounds and normals are computed from vertex data that is given up
    // here.
    mesh->UploadMeshData(/*markNoLongerReadable=*/true);
    return mesh;
}

}  // namespace Halvex
