#pragma once
// The memories behind Adam's closed eyes, shown only while he prays.
//
// MemoryGroupController shows the group of memories while Adam prays and hides it otherwise.
// MemoryPannerController pans every memory and star with the move input (reversed, eased a share
// per frame, stopped below smoothMoveCutoff), wraps them inside xBounds/yBounds (one wrap length
// per axis a frame), and counts the memories found: "L088_A1" when the count reaches the length
// of `memories`. Its own object carries the lens collider and is shown only while Adam prays, so
// the field pans only then. It listens to the input component it is given; the scene gives it
// the main actor's, which is always switched on (an input component of its own would start with
// its game switch off and never move the field).
// MemoryController fades its picture in while the lens is in its trigger and out when it leaves;
// a fade-in that completes while the memory is unfound finds it (FoundMemoryCommand, once).
// MemoryStarFlicker fades its star in and out, shown and hidden for random spells.
#include <vector>

#include "Codes/Levels/L088/Container/DadInHospitalContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L088::Container::ViewController {

class MemoryGroupController : public DadInHospitalViewController {
public:
    ENGINE_TYPE_NAME(MemoryGroupController)

    engine::Ref<engine::Transform> memoryGroup;
    Model::DadInHospitalModel* model = nullptr;

    void Start() override;
    void OnAdamStateChanged(EAdamState state);
};

class MemoryPannerController : public DadInHospitalViewController, public Modules::InputSystem::Actor::Base::IInputMoveActor {
public:
    ENGINE_TYPE_NAME(MemoryPannerController)

    std::vector<engine::Ref<engine::Transform>> memories;
    std::vector<engine::Ref<engine::Transform>> stars;
    engine::Ref<Modules::InputSystem::GameInput> gameInput;
    float speed = 1.0f;
    MorvLib::Types::MinMaxFloat xBounds;
    MorvLib::Types::MinMaxFloat yBounds;
    float smoothMoveCutoff = 0.05f;
    float smoothMoveEaseStep = 0.2f;
    int memoriesFound = 0;
    engine::Vector2 inputVec{0, 0};
    engine::Vector2 moveVec{0, 0};
    float xWrapLength = 0.0f;
    float yWrapLength = 0.0f;

    void Start() override;
    void OnPerformMove(engine::Vector2 input) override;
    void OnCancelMove(engine::Vector2 input) override;
    void OnAdamStateChanged(EAdamState state);
    void PanAll(float dt);
    void PanTransform(engine::Transform& t, float dt);
    engine::Vector3 WrapIntoBounds(engine::Vector3 p) const;
    void OnMemoryFound();
};

class MemoryController : public DadInHospitalViewController {
public:
    ENGINE_TYPE_NAME(MemoryController)

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float fadeDuration = 1.0f;
    bool found = false;

    void Start() override;
    void FadeInMemory();
    void FadeOutMemory();
    void MarkMemoryFound();
};

class MemoryStarFlicker : public engine::Component {
public:
    ENGINE_TYPE_NAME(MemoryStarFlicker)
    enum class EStarState : int { Hidden = 0, Fading = 1, Shown = 2 };

    engine::Ref<engine::SpriteRenderer> starRenderer;
    float fadeTime = 2.0f;
    MorvLib::Types::MinMaxFloat showTimeRange{2.0f, 4.0f};
    MorvLib::Types::MinMaxFloat hiddenTimeRange{3.0f, 5.0f};
    float timer = 0.0f;
    EStarState starState = EStarState::Hidden;

    void Start() override;
    void TickFlicker(float dt);
    void FadeStar(EStarState target);
};

}  // namespace Codes::Levels::L088::Container::ViewController
