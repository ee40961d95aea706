#pragma once
// The clapper board that frames the take (it claps and drops away at "Introduction", comes back
// and claps at "End") and the two film-staff members, who change their look at a power change.
#include <memory>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L051/Container/WaitFilmingContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L051::Container::ViewController {

class ClapperBoardController : public WaitFilmingViewController, public FlowMachine::IOnIntroductionEnter, public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(ClapperBoardController)
    engine::Ref<engine::Transform> upperPart;
    engine::Ref<engine::Transform> lowerPart;
    engine::Vector3 boardBodyStartRotation{0, 0, 8};
    engine::Vector3 boardBodyTargetRotation{0, 0, -4};
    engine::Vector3 upperPartStartRotation{0, 0, 25};
    engine::Vector3 upperPartTargetRotation{0, 0, 0};
    float boardBodyMoveDownY = -12.0f;
    float startLocalY = 0.0f;

    void Start() override;
    void OnIntroductionEnter() override;
    void OnEndEnter() override;

private:
    void Clap(bool thenMoveDown);
    void MoveDownAndHide();
    void ShowParts(bool shown);
};

class FilmStaffController : public WaitFilmingViewController {
public:
    ENGINE_TYPE_NAME(FilmStaffController)
    engine::Ref<engine::SpriteRenderer> staff1;
    engine::Ref<engine::SpriteRenderer> staff2;
    std::shared_ptr<engine::Sprite> staff1DefaultSprite, staff1PowerOffSprite, staff2DefaultSprite, staff2PowerOffSprite;
    float staff1PowerOffPositionX = 0.0f;
    float staff1DefaultPositionX = 0.0f;

    void Start() override;

private:
    void OnLostElectricChanged(bool lost);
};

}  // namespace Codes::Levels::L051::Container::ViewController
