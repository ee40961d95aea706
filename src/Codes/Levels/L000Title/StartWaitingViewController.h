#pragma once
// StartWaitingViewController: the start button's countdown. While the start button is inactive,
// every frame takes the frame's scaled time from waitTime and shows the translation of the
// label's term with "{START_WAIT_TIME}" replaced by waitTime truncated toward zero (so the
// default 10 s shows 9 after the first frame, ... 0 in the last second); the frame that brings
// waitTime to 0 or below still shows its number and activates the button. Once the button is
// active (at once on a second visit in one run) the label takes the term "START" and
// " True - add extra visual effect" is logged.
#include <string>
#include <string_view>

#include "Codes/Levels/L000Title/GameTitleContainer.h"
#include "engine/core/Ref.h"

namespace Codes::Modules::Localization {
class LocTextMeshElement;
}

namespace Codes::Levels::L000Title {

class StartWaitingViewController : public GameTitleViewController {
public:
    ENGINE_TYPE_NAME(StartWaitingViewController)

    static constexpr const char* kPlaceholder = "{START_WAIT_TIME}";
    static constexpr const char* kStartTerm = "START";
    static constexpr const char* kActivatedLog = " {0} - add extra visual effect";

    // Scene data: seconds left before the start button becomes active (counts down), and the
    // button's label, whose term's translation holds "{START_WAIT_TIME}".
    float waitTime = 10.0f;
    engine::Ref<Modules::Localization::LocTextMeshElement> startButtonText;

    void Start() override;
    void Update() override;

    // The label for a translation and a time left: every placeholder replaced by the whole
    // seconds (truncated toward zero).
    static std::string CountdownText(std::string_view translation, float secondsLeft);

private:
    void OnStartButtonActiveChanged(bool active);
};

}  // namespace Codes::Levels::L000Title
