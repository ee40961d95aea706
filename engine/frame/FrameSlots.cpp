// The frame module's passes that lower modules call at run time, installed when the program
// starts (before main). The engine library asks the linker to keep this file in every program
// (engine/CMakeLists.txt: --undefined=engine_frame_slots_installed), so no program runs without
// them even when nothing else of the frame module is linked in.
#include "engine/frame/CameraView.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraDepthNormals.h"

extern "C" {
extern const bool engine_frame_slots_installed;
const bool engine_frame_slots_installed = [] {
    engine::Camera::SetViewPass(&engine::frame::DrawCameraView);
    engine::CameraDepthNormals::SetFillPass(&engine::frame::DrawCameraDepthNormals);
    return true;
}();
}
