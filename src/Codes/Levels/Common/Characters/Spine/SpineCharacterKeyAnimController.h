#pragma once
// SpineCharacterKeyAnimController: the operations that keys of authored animation clips and
// timelines call on a character (play a clip, change the skin, turn). It finds the character's
// SpineBaseController on its own object, else the first one among its children, and keeps it.
// While none is found every key call logs an error and does nothing.
//
// Clip events call the keys by name (engine::MethodRegistry): "KeyPlayAction" (string: clip,
// float: time scale, int: loop when not 0), "KeyChangeSkin" (string), "KeyLockFacingDir" (int:
// 0 Left, 1 Right), "KeyPlay" (string).
#include <string>

#include "Codes/Levels/Common/Characters/Spine/SpineBaseController.h"

namespace Codes::Levels::Common::Characters::Spine {

class SpineCharacterKeyAnimController : public engine::Component {
public:
    ENGINE_TYPE_NAME(SpineCharacterKeyAnimController)

    // Data of a key that names a clip; accepted and not used.
    struct AnimActionData {
        std::string ClipName;
        bool IsLoop = true;
        float TimeScale = 1;
    };

    engine::Ref<SpineBaseController> cachedSpineController;

    // The character's controller, looked up until one is found; null after an error line.
    SpineBaseController* SpineController();

    // Plays the clip blended and always from its start.
    void KeyPlayAction(const std::string& clipName, float timeScale, bool loop);
    void KeyChangeSkin(const std::string& skin);
    // Turns the character; the facing lock is not touched.
    void KeyLockFacingDir(SpineBaseController::Direction dir);
    // Marks a point of the animation in the log (Info); plays nothing.
    void KeyPlay(const std::string& text);
    void KeyPlayData(const AnimActionData& data) {}

    // Makes sure the keys are registered for clip events.
    void Awake() override;
};

}  // namespace Codes::Levels::Common::Characters::Spine
