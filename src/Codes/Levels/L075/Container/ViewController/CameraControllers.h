#pragma once
// The camera side of taking a photo.
//
// PhotoTargetLocator marks a photo target's collider with the target a photo of it shows;
// PhotoTargetBoxLocator marks the camera's framing box (the crime scene's exit triggers answer it
// alone).
//
// ShutterController: on every photo, for a target (the crime scene included) the capture burst
// and its sound, then the click; the flash's running fades are cut off (their finish is never
// sent), it rises from 0 to 1 over fadeInTime (linear) and falls back over fadeOutTime (out-quad),
// and then FinishTakePhotoCommand lets the framing box take the next photo.
//
// DigitalCameraController follows the camera state; the camera's frame and body look the same in
// both modes.
#include "Codes/Levels/L075/Container/PhotoShootContainer.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L075::Container::ViewController {

class PhotoTargetLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(PhotoTargetLocator)
    EPhotoTarget photoTarget = EPhotoTarget::None;
};

class PhotoTargetBoxLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(PhotoTargetBoxLocator)
};

class ShutterController : public PhotoShootViewController {
public:
    ENGINE_TYPE_NAME(ShutterController)
    engine::Ref<engine::SpriteRenderer> shutterFlashRenderer;
    engine::Ref<engine::ParticleSystem> capturedTargetParticles;
    float fadeInTime = 0.05f;
    float fadeOutTime = 0.15f;

    void Start() override;
    void OnTakePhoto(const Event::NotifyTakePhotoArgs& e);

private:
    void FadeOutFlash();
    void SendFinishTakePhoto();
};

class DigitalCameraController : public PhotoShootViewController {
public:
    ENGINE_TYPE_NAME(DigitalCameraController)
    engine::Ref<engine::SpriteRenderer> cameraFrameRenderer;
    engine::Ref<engine::SpriteRenderer> cameraBodyRenderer;

    void Start() override;

private:
    void OnCameraStateChanged(ECameraState) {}
};

}  // namespace Codes::Levels::L075::Container::ViewController
