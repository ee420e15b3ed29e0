#pragma once
// GlProgram: a linked vertex + fragment shader pair (GLSL 3.30 core) and its uniforms.
// Needs a current context; destroy it while that context is current.

#include <string>

namespace gfx {

class GlProgram {
public:
    // Throws std::runtime_error with the compiler's log when a shader does not build.
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    // The location of uniform `name`; -1 when the program has none (GL ignores -1).
    int Uniform(const char* name) const;

private:
    unsigned program_ = 0;
};

}  // namespace gfx
