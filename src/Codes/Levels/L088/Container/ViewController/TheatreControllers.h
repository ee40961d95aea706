#pragma once
// The props that follow the flow without input.
//
// OperatingTheaterLightController: the light over the theatre keeps the scene's look until "End",
// then takes completeColor.
//
// VickeyAndJuliaController: from "Introduction" Julia and Vickey whisper by turns, Julia first;
// each finished whisper starts the other's a random betweenWhisperTime later. At "End" the
// pending pause is cancelled and the current whisper closed without its report. A finish heard
// after "End" (the doctor's, whose bubble reports the same event) starts nothing: the two stay
// quiet through the fade to black.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L088/Container/DadInHospitalContainer.h"
#include "Codes/Levels/L088/Container/ViewController/EndingControllers.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L088::Container::ViewController {

class OperatingTheaterLightController : public DadInHospitalViewController, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(OperatingTheaterLightController)

    engine::Ref<engine::SpriteRenderer> lightRenderer;
    engine::Color completeColor{0.3f, 0.85f, 0.4f, 1.0f};

    void Start() override;
    void OnEndEnter() override;
};

class VickeyAndJuliaController : public DadInHospitalViewController,
                                 public FlowMachine::IOnIntroductionEnter,
                                 public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(VickeyAndJuliaController)

    engine::Ref<WhisperBubbleController> juliaBubble;
    engine::Ref<WhisperBubbleController> vickeyBubble;
    MorvLib::Types::MinMaxFloat betweenWhisperTime{3.0f, 5.0f};
    engine::Ref<WhisperBubbleController> currentBubble;
    TesskUtil::Core::FluentExt::RxTimerInfo whisperTimer;

    void Start() override;
    void OnIntroductionEnter() override;
    void OnEndEnter() override;
    void SwitchWhisperer();

private:
    void WhisperNow();
    bool ended_ = false;
};

}  // namespace Codes::Levels::L088::Container::ViewController
