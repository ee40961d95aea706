#pragma once
// The scratch-off module's shading, as pixel programs on the engine's CPU rasteriser. Scenes
// hand these shaders to ScratchManager; the module itself only names them through materials.
//
//   "Scratch/Brush"   draws "_MainTex" (the brush image) over each stamp quad: its alpha times
//                     the vertex alpha is added to every channel of the mask when the integer
//                     "_BlendOpValue" is 0, taken away when it is 2 (clamped to 0..1).
//   "Scratch/Mask"    shows "_MainTex" (the surface image) tinted by "_Color" and the vertex
//                     colour, hidden where the mask "_MaskTex" (red) is 1; blended over what
//                     is below by alpha. Declares "_StencilRef".
//   "Scratch/MaskProgress"        drawn into a 1 x 1 target, writes into red the mean red of
//                                 its "_MainTex" (the mask) over every mask pixel.
//   "Scratch/MaskProgressCutOff"  the same over the mask pixels where "_SourceTex" (the surface
//                                 image, sampled at the pixel's centre) has alpha 0.5 or more;
//                                 0 when no pixel is opaque.
#include <memory>

#include "engine/render/Shader.h"

namespace Codes::Modules::ScratchPaint::Core {

struct ScratchShaders {
    static std::shared_ptr<engine::Shader> Brush();
    static std::shared_ptr<engine::Shader> Mask();
    static std::shared_ptr<engine::Shader> MaskProgress();
    static std::shared_ptr<engine::Shader> MaskProgressCutOff();
};

}  // namespace Codes::Modules::ScratchPaint::Core
