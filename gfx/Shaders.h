#pragma once
// Shaders: every GLSL source the renderer compiles (OpenGL 3.3 core), in one place.

namespace gfx::shaders {

// Coloured, textured vertices laid out as position (3 floats), uv (2) and straight colour
// (4), placed by the uniform matrix `uMatrix`; it hands `vUv` and `vColor` on.
extern const char* const kColoredVertex;
// The world's surfaces and the 3D meshes: position, normal, uv; lit when `uLit` is 1.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// kMeshFragment's colour without a texture, for the 3D files' parts that have no picture.
extern const char* const kMeshPlainFragment;
// The UI: premultiplied vertex colour times the texture.
extern const char* const kUiFragment;
// The AR meshes: straight colour times a premultiplied texture.
extern const char* const kArMeshFragment;
// The same for a plain colour, the same pixels as over a white texture with no texture
// read, which a software renderer pays for on every pixel of a large plane.
extern const char* const kArMeshPlainFragment;
// The AR meshes' smooth outlines (MeshBatcher): the fringe's vertices, in clip space, and
// its fragments.
extern const char* const kArEdgeVertex;
extern const char* const kArEdgeFragment;

}  // namespace gfx::shaders
