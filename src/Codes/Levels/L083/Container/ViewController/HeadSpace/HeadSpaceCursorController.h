#pragma once
// The head-space cursor: while Adam is in his head the move input steers it (through a smooth
// mover) and the interaction clicks it: it selects a node's figure, moves it to another node
// (swapping with the figure there), cancels a selection, or leaves through the exit.
//
// A head-space level's load and Adam's leaving the head space cancel the selection and end the
// hover, so that no click acts on a node of a level that is gone.
#include <memory>

#include "Codes/Levels/L083/Container/WaitForScoldingContainer.h"
#include "Codes/Levels/L083/Gameplay/HeadSpace/HeadSpaceGameplay.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::Common::Characters::Mover {
class SmoothMoverController;
}

namespace Codes::Levels::L083::Container::ViewController::HeadSpace {

class HeadSpaceCursorController : public WaitForScoldingViewController {
public:
    ENGINE_TYPE_NAME(HeadSpaceCursorController)

    engine::Ref<engine::Collider2D> selectionArea;
    engine::Ref<Common::Characters::Mover::SmoothMoverController> smoothMover;
    engine::Ref<engine::SpriteRenderer> cursorRenderer;
    std::shared_ptr<engine::Sprite> emptyHoverIcon;
    std::shared_ptr<engine::Sprite> selectNodeIcon;
    std::shared_ptr<engine::Sprite> moveLittleAdamIcon;
    std::shared_ptr<engine::Sprite> exitHeadSpaceIcon;
    float clickScale = 0.9f;
    float clickInTime = 0.08f;
    float clickOutTime = 0.12f;
    float fadeTime = 0.8f;
    float loadLevelLockoutTime = 2.2f;

    engine::Ref<Gameplay::HeadSpace::HeadSpaceNode> hoveredNode;
    engine::Ref<Gameplay::HeadSpace::HeadSpaceNode> selectedNode;
    bool hoveringExit = false;
    bool fullLockout = false;
    bool interactionLockout = false;

    void Start() override;
    void OnAdamStateChanged(EAdamState state);
    void OnFinishHeadSpaceIntro();
    void OnMoveHeadSpaceCursor(engine::Vector2 input);
    void OnClickHeadSpaceCursor();
    void OnLoadNextHeadSpaceLevel();
    void EndInteractionLockout() { interactionLockout = false; }
    void OnSelectionAreaEnter(engine::Collider2D& other);
    void OnSelectionAreaExit(engine::Collider2D& other);
    void FadeCursor(bool show);
    void PlayClickAnimation();
    void PerformClick();

private:
    void SetIcon(const std::shared_ptr<engine::Sprite>& icon);
    void ClearSelectionAndHover();
    bool wasInHeadSpace_ = false;
};

}  // namespace Codes::Levels::L083::Container::ViewController::HeadSpace
