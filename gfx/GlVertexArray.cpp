/*
 * Records a vertex layout once in a vertex array object, so that later binds restore it without
 * describing the attributes again.
 */
#include "gfx/GlVertexArray.h"

#include <epoxy/gl.h>

namespace gfx {

GlVertexArray::GlVertexArray(std::size_t stride, std::initializer_list<Attribute> attributes,
                             bool indexed) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    if (indexed) glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Bound while the array is, since the array object remembers its index buffer.
    if (indexed) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    GLuint location = 0;
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, a.floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<void*>(a.offset));
        ++location;
    }
    glBindVertexArray(0);
}

GlVertexArray::~GlVertexArray() {
    if (ebo_) glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GlVertexArray::Bind() const {
    glBindVertexArray(vao_);
    // The array object doesn't record this binding, and glBufferData on GL_ARRAY_BUFFER needs it.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

}  // namespace gfx
