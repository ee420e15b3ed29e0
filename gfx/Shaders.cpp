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

// kMeshFragment for a part without a picture: the same colour with no texture to sample.
const char* const kMeshPlainFragment = R"(#version 330 core
in float vLight;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    float a = uColor.a;
    fragColor = vec4(uColor.rgb * (vLight * a), a);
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

const char* const kArMeshPlainFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb * vColor.a, vColor.a);
})";

// The outline's fringe, placed on the CPU in clip space (MeshBatcher): `aOutside` runs
// from 0 on the edge to the fringe's reach in pixels.
const char* const kArEdgeVertex = R"(#version 330 core
layout(location = 0) in vec4 aClip;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aOutside;
out vec2 gUv;
out vec4 gColor;
noperspective out float gOutside;
void main() {
    gUv = aUv;
    gColor = aColor;
    gOutside = aOutside;
    gl_Position = aClip;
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
