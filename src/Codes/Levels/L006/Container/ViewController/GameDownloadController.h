#pragma once
// GameDownloadController: the store page's purchase shown as a download. It follows the model's
// crashedGameStatus from its start (the current value at once): Downloading hides the buy button
// and shows the circle, Finished hides the circle and shows the run-game button. While the game
// downloads, each frame adds the frame time to downloadElapsed (never reset), sends Finished once
// it reaches downloadTime and writes elapsed / downloadTime (not clamped) to the circle's "_Fill".
#include <string>

#include "Codes/Levels/L006/Container/MobileGameAdContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Codes::Levels::L006::Container::ViewController {

class GameDownloadController : public MobileGameViewController {
public:
    ENGINE_TYPE_NAME(GameDownloadController)

    engine::Ref<engine::Transform> buyButtonContainer;
    engine::Ref<engine::Transform> runGameButtonContainer;
    engine::Ref<engine::SpriteRenderer> downloadingCircle;
    float downloadTime = 1;
    float downloadElapsed = 0;
    std::string fillPropertyName = "_Fill";

    void Start() override;
    void Update() override;
    void OnCrashedGameStatusChanged(ECrashedGameStatus status);
};

}  // namespace Codes::Levels::L006::Container::ViewController
