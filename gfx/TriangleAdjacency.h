#pragma once
// TriangleAdjacency: a mesh's triangle list with each triangle's neighbours, in the order
// GL_TRIANGLES_ADJACENCY reads it (six indices a triangle: corner, the far corner of the
// neighbour across the next edge, corner, ...). Vertices that share a position are one
// corner, so a mesh whose faces carry their own vertices still joins up. An edge without
// a neighbour names the triangle's own third corner there, which a geometry shader tells
// apart by its position. Any thread.

#include <cstdint>
#include <vector>

namespace engine {
class Mesh;
}

namespace gfx {

// Indices into the mesh's vertex list, six for every triangle of it (a Mesh holds only
// indices that name its vertices).
std::vector<std::uint32_t> TriangleAdjacency(const engine::Mesh& mesh);

}  // namespace gfx
