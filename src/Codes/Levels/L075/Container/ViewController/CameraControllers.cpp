/*
 * Gives each photo its sound and flash through a chain of tween callbacks: OnTakePhoto starts the
 * rise, its completion calls FadeOutFlash, and the end of that fade calls SendFinishTakePhoto.
 * With no flash renderer set, the finish is sent at once, so taking photos does not hang on the
 * flash.
 */
#include "Codes/Levels/L075/Container/ViewController/CameraControllers.h"

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L075::Container::ViewController {

namespace tween = engine::tween;
using Modules::AudioSystem::AudioKit;
using Modules::AudioSystem::EAudioPlayerType;
using MorvLib::Core::Logger::D;

void ShutterController::Start() {
    MorvLib::MVCContainer::Listen<Event::NotifyTakePhotoArgs>(*this, [this](const Event::NotifyTakePhotoArgs& e) { OnTakePhoto(e); });
}

void ShutterController::OnTakePhoto(const Event::NotifyTakePhotoArgs& e) {
    if (e.photoTarget != EPhotoTarget::None) {
        if (auto* particles = capturedTargetParticles.get()) particles->Play();
        AudioKit::PlaySound(SoundEvent::L075_Target_Captured, EAudioPlayerType::Sound);
    }
    AudioKit::PlaySound(SoundEvent::L075_Shutter_Click, EAudioPlayerType::Sound);
    auto* flash = shutterFlashRenderer.get();
    if (!flash) {
        SendFinishTakePhoto();
        return;
    }
    // A photo taken in mid-flash restarts it: if alpha stood at 0.6, the old fade is dropped there
    // and the new one begins again from 0.
    tween::Kill(*flash, false);
    auto c = flash->color();
    c.a = 0.0f;
    flash->SetColor(c);
    tween::Fade(*flash, 1.0f, fadeInTime).SetEase(engine::Ease::Linear).OnComplete(*this, [this] { FadeOutFlash(); });
}

void ShutterController::FadeOutFlash() {
    auto* flash = shutterFlashRenderer.get();
    // The ref is read afresh because this runs fadeInTime after OnTakePhoto; a renderer gone by
    // then still leads to the finish.
    if (!flash) {
        SendFinishTakePhoto();
        return;
    }
    tween::Fade(*flash, 0.0f, fadeOutTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] { SendFinishTakePhoto(); });
}

void ShutterController::SendFinishTakePhoto() {
    D::Info("L075: the flash has faded");
    SendWhileLive(Command::FinishTakePhotoCommand());
}

void DigitalCameraController::Start() {
    if (auto* model = Model()) model->CameraState.Subscribe(*this, [this](ECameraState s) { OnCameraStateChanged(s); });
}

}  // namespace Codes::Levels::L075::Container::ViewController
