#pragma once
// Adam's eyelids while he sits: a full-screen overlay whose material's "_EyeOpen" is how far his
// eyes are open (eyelidBounds: -0.1 shut to 2.0 wide open). The up and down input of its own
// GameInput (on only while he sits) opens and closes them at eyelidSpeed a second; released, the
// input falls back to 0 over eyelidSpeedDecayTime. At or below prayThreshold the seated figure
// wears its praying look. Eyes held shut (at or below min + toMemoriesTolerance) for
// timeBeforeMemories make Adam pray: the overlay fades out and the memories show behind it. A
// fade-in request (the interact button) or the clock's forced opening fades it back in, the eyes
// open to afterFadeInEyeOpenVal and Adam sits again. After the forced opening he cannot pray
// again. Standing up opens the eyes fully.
#include "Codes/Levels/L088/Container/DadInHospitalContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L088::Container::ViewController {

class EyelidController : public DadInHospitalViewController, public Modules::InputSystem::Actor::Base::IInputMoveActor {
public:
    ENGINE_TYPE_NAME(EyelidController)
    static constexpr const char* kEyeOpenProperty = "_EyeOpen";

    engine::Ref<engine::SpriteRenderer> eyelidRenderer;
    engine::Ref<Modules::InputSystem::GameInput> eyelidInput;
    float eyelidSpeed = 1.0f;
    float eyelidSpeedDecayTime = 0.3f;
    MorvLib::Types::MinMaxFloat eyelidBounds{-0.1f, 2.0f};
    float prayThreshold = 0.8f;
    float afterFadeInEyeOpenVal = 0.2f;
    float timeBeforeMemories = 1.0f;
    float toMemoriesTolerance = 0.05f;
    float fadeOutTime = 1.0f;
    float fadeInTime = 0.3f;
    float afterFadeInTweenTime = 0.3f;
    float standTweenTime = 0.1f;

    float inputY = 0.0f;
    bool inTween = false;
    bool toMemoriesTimerStarted = false;
    bool appliedAdamPrayingLook = false;
    bool blockMemories = false;
    bool activated = false;

    void Start() override;
    void Update() override;
    void OnPerformMove(engine::Vector2 input) override;
    void OnCancelMove(engine::Vector2 input) override;
    void UpdateEyelid(float deltaTime);
    void UpdatePrayingLook();
    void OnAdamStateChanged(EAdamState state);
    void TweenEyeOpen(float target, float duration);
    void FadeEyelid(bool fadeOut);
    void OnStartEyelidFade(const Event::NotifyStartEyelidFadeArgs& args);
    void OnForceEyelidFadeIn();
    // The eyes' opening as the material holds it.
    float EyeOpen() const;

private:
    void SetEyeOpen(float value);
    void CancelPrayingTimer();
    static int EyeOpenId();
    std::shared_ptr<engine::Material> material_;
    engine::Tween inputDecay_;
    TesskUtil::Core::FluentExt::RxTimerInfo prayingTimer_;
    Model::DadInHospitalModel* model_ = nullptr;
};

}  // namespace Codes::Levels::L088::Container::ViewController
