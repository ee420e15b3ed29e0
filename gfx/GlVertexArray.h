#pragma once
// GlVertexArray: a vertex array with its vertex buffer and, when indexed, its index buffer;
// the vertices' float attributes sit at locations 0, 1, 2… in the order given. Needs a
// current context; destroy it while that context is current.

#include <cstddef>
#include <initializer_list>

namespace gfx {

class GlVertexArray {
public:
    struct Attribute {
        int floats;          // 1 to 4
        std::size_t offset;  // bytes into the vertex
    };

    GlVertexArray(std::size_t stride, std::initializer_list<Attribute> attributes, bool indexed);
    ~GlVertexArray();
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;

    // Binds the array and its vertex buffer (the index buffer goes with the array).
    void Bind() const;

private:
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
};

}  // namespace gfx
