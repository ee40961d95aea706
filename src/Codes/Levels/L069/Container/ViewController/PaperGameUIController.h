#pragma once
// The territory game's display on the slide: the countdown (two digits of minutes, two of
// seconds, in the warning colour from countdownWarningTimeLimit + 0.5 s left, jolting once per
// shown second in the last ones), the two share bars (x scale = the side's share), a head per side
// shaken when that side loses its territory, and a win picture per side. It starts hidden; the
// countdown fades in at every match start (a reset of None).
//
// PaperGameCameraController sits on the game's camera and shakes it whenever a side loses its
// territory.
#include <string>

#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"

namespace Codes::Levels::L069::Container::ViewController {

class PaperGameUIController : public DailyMeetingViewController {
public:
    ENGINE_TYPE_NAME(PaperGameUIController)

    // Scene data.
    engine::Ref<engine::WorldText> countDownText;
    engine::Ref<engine::SpriteRenderer> adamHead;
    engine::Ref<engine::SpriteRenderer> bossHead;
    engine::Ref<engine::SpriteRenderer> adamWin;
    engine::Ref<engine::SpriteRenderer> bossWin;
    engine::Ref<engine::Transform> adamPercentageBar;
    engine::Ref<engine::Transform> bossPercentageBar;
    float transitionDuration = 0.5f;
    float countdownWarningTimeLimit = 5.0f;
    float lastTimeLeft = 30.0f;

    static constexpr const char* kWarningPrefix = "<color=#B97971>";

    void Start() override;
    void ShowUI();
    void HideUI(bool instantly);
    void UpdateCountDownText(float secondsLeft);
    void UpdateTerritoryPercentage(float adamShare);
    void ShowGameOverPanel(bool adamWins);
    void OnPaperIOReset(GridBelong belong);

    // The text the countdown shows for t seconds left (a time below 0, the frame in which the
    // match ran out, shows as 00:00).
    static std::string CountDownText(float secondsLeft, float warningTimeLimit);

private:
    std::string shown_;
};

class PaperGameCameraController : public DailyMeetingViewController {
public:
    ENGINE_TYPE_NAME(PaperGameCameraController)
    void Start() override;
    void OnPaperIOReset(GridBelong belong);
};

}  // namespace Codes::Levels::L069::Container::ViewController
