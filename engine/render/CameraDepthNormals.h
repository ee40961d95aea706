#pragma once
// A camera's depth and normals: what the solid geometry it sees leaves in each pixel of its
// target, for render passes that find edges or shade by the surface (an outline pass reads it).
//
// A pass asks for it with ScriptableRenderPass::ConfigureInput (Depth, Normal or both). When a
// camera's queued passes ask, its renderer fills the target once for that camera, after the
// camera drew and before the passes run, and current() names it while they run (their
// materials' pixel programs read it there, as shaders sample the camera's depth and normals
// textures); no camera fills it when no pass asks.
//
// What counts as solid: the visible mesh renderers (by the camera's culling mask and frustum)
// whose material's shader blends Opaque. Sprites, lines and canvases are flat pictures drawn
// with alpha and leave nothing, as transparent objects leave no depth. The geometry is
// rasterised with a depth test (nearest wins, both faces of a triangle) at pixel centres,
// perspective-correct.
//
// Per pixel: the eye depth (world units in front of the camera, along its forward axis;
// +infinity where nothing solid drew) and the unit normal in camera space (x right, y up, z
// towards the camera; turned to face the camera; zero where nothing drew). A mesh with a
// normal per vertex is shaded by them, interpolated; one without takes each triangle's own.
//
// Which renderers the camera sees is frame assembly: the frame module installs the fill
// (SetFillPass) when the program starts; a fill asked for while none is installed leaves the
// target empty and logs a warning once.
//
// The target keeps its storage between frames: a camera of an unchanged size fills it without
// allocating, and emptying it touches only the pixels the last fill wrote. Reserve makes (and
// first touches) the storage for a size ahead, so that the first fill at that size does not.
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Mesh;

class CameraDepthNormals {
public:
    int width() const { return width_; }
    int height() const { return height_; }

    // Pixels outside the target read as empty.
    float depth(int x, int y) const;
    Vector3 normal(int x, int y) const;
    // Something solid drew in this pixel.
    bool covered(int x, int y) const;
    // Nothing solid drew anywhere.
    bool empty() const { return dirtyX1_ <= dirtyX0_; }

    // Empties the target to `width` x `height` pixels for `camera` drawing into `viewport`
    // (pixels of the target, bottom-left origin).
    void Begin(const Camera& camera, int width, int height, const Rect& viewport);
    // Rasterises the Triangles sub-meshes of `mesh` placed by `objectToWorld`; triangles with a
    // vertex at or behind the camera's near plane are skipped.
    void DrawMesh(const Mesh& mesh, const Matrix4x4& objectToWorld);

    // Grows the storage to hold `width` x `height` pixels, empty, keeping what the last fill
    // wrote (the storage never shrinks).
    void Reserve(int width, int height);

    // Begin for `camera` at its target's size, then the installed fill.
    void Fill(const Camera& camera, int width, int height);

    // The target of the camera whose passes run now (null outside them).
    static const CameraDepthNormals* current();
    // Set by the renderer around a camera's passes.
    static void SetCurrent(const CameraDepthNormals* target);

    // Draws the solid geometry a camera sees into the target (after Begin); installed by the
    // frame module.
    using FillPass = void (*)(const Camera& camera, CameraDepthNormals& target);
    static void SetFillPass(FillPass pass);
    static FillPass fillPass();

private:
    int width_ = 0;
    int height_ = 0;
    Rect viewport_;
    Matrix4x4 worldToCamera_ = Matrix4x4::identity();
    Matrix4x4 projection_ = Matrix4x4::identity();
    float near_ = 0.0f;
    std::vector<float> depth_;
    std::vector<Vector3> normal_;
    // The box of the pixels written since Begin (x0 >= x1: none).
    int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;
};

}  // namespace engine
