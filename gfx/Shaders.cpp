#include "gfx/Shaders.h"

namespace gfx::shaders {

const char* const kColoredVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPos, 1.0);
})";

// The world's surfaces are lit per vertex (they are flat faces, so nothing is lost): a soft
// sky, one light from above the window side, and a gentle fade with distance.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform int uLit;
uniform vec3 uEye;
out vec2 vUv;
out float vLight;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vUv = aUv;
    vLight = 1.0;
    if (uLit == 1) {
        vec3 n = normalize(mat3(uModel) * aNormal);
        float diffuse = max(dot(n, normalize(vec3(-0.35, 1.0, -0.45))), 0.0);
        float sky = 0.5 + 0.5 * n.y;
        float d = length(world.xyz - uEye);
        vLight = (0.42 + 0.2 * sky + 0.45 * diffuse) / (1.0 + 0.03 * d * d);
    }
    gl_Position = uViewProj * world;
})";

// Straight colour times a premultiplied texture.
const char* const kMeshFragment = R"(#version 330 core
in vec2 vUv;
in float vLight;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform float uTexScale;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    float a = uColor.a * t.a;
    fragColor = vec4(uColor.rgb * t.rgb * (uTexScale * vLight * a), a);
})";

const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb * vColor.a, vColor.a) * texture(uTex, vUv);
})";

// Straight colour times a premultiplied texture, as the AR meshes have always been drawn.
const char* const kArMeshFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    float a = vColor.a * t.a;
    fragColor = vec4(vColor.rgb * t.rgb * a, a);
})";

// The outline's fringe: for each edge of a triangle where the mesh folds away on screen
// (its neighbour's far corner lies on the same side as its own) or ends (no neighbour), a
// quad reaching a pixel outward. Of the two faces at a fold, the one whose corner lies
// farther from the edge draws it, so it is drawn once.
const char* const kArEdgeGeometry = R"(#version 330 core
layout(triangles_adjacency) in;
layout(triangle_strip, max_vertices = 12) out;
in vec2 vUv[];
in vec4 vColor[];
uniform vec2 uHalfViewport;
out vec2 gUv;
out vec4 gColor;
noperspective out float gOutside;
const float kReach = 1.0;
vec2 Screen(int i) { return gl_in[i].gl_Position.xy / gl_in[i].gl_Position.w * uHalfViewport; }
float Side(vec2 a, vec2 b, vec2 p) { vec2 u = b - a, v = p - a; return u.x * v.y - u.y * v.x; }
void Corner(int i, vec2 push, float outside) {
    vec4 p = gl_in[i].gl_Position;
    gl_Position = vec4(p.xy + push / uHalfViewport * p.w, p.zw);
    gUv = vUv[i];
    gColor = vColor[i];
    gOutside = outside;
    EmitVertex();
}
void Edge(int a, int neighbour, int b, int own) {
    vec2 sa = Screen(a), sb = Screen(b), so = Screen(own);
    if (distance(sa, sb) < 0.01) return;
    float mine = Side(sa, sb, so);
    bool open = gl_in[neighbour].gl_Position == gl_in[own].gl_Position;
    if (!open) {
        if (gl_in[neighbour].gl_Position.w <= 0.0) return;
        float theirs = Side(sa, sb, Screen(neighbour));
        if (mine * theirs < 0.0 || abs(theirs) > abs(mine)) return;
    }
    vec2 along = normalize(sb - sa);
    vec2 push = vec2(along.y, -along.x) * (mine > 0.0 ? kReach : -kReach);
    Corner(a, vec2(0.0), 0.0);
    Corner(a, push, kReach);
    Corner(b, vec2(0.0), 0.0);
    Corner(b, push, kReach);
    EndPrimitive();
}
void main() {
    for (int i = 0; i < 6; i += 2) if (gl_in[i].gl_Position.w <= 0.0) return;
    Edge(0, 1, 2, 4);
    Edge(2, 3, 4, 0);
    Edge(4, 5, 0, 2);
})";

// Full cover at the edge's pixel centres, none a pixel out: the steps of the edge blur
// into the background over about a pixel.
const char* const kArEdgeFragment = R"(#version 330 core
in vec2 gUv;
in vec4 gColor;
noperspective in float gOutside;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, gUv);
    float a = gColor.a * t.a * clamp(0.75 - 0.75 * gOutside, 0.0, 1.0);
    fragColor = vec4(gColor.rgb * t.rgb * a, a);
})";

}  // namespace gfx::shaders
