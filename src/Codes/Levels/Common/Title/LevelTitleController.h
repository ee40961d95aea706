#pragma once
// LevelTitleController: the level's goal title inside its framed strip. ShowTheLevelGoal slides
// the title group in; Expand/ShrinkLevelGoalFrame resize the frame and move and scale the title
// group with it; MarkLevelGoalTitle shows the ending suffix (placed after the title, tilted,
// wobbled and faded in), then ticks the check box with its sound, strikes the title through with
// the slash line and plays the level-finish melody. With the defaults a mark runs: the check at
// 1.5 s, the slash line from 2.1 s (growing at slashSpeed units a second), the melody at 2.8 s.
//
// The suffix is placed from where it stood when the controller was created (its rest place,
// at the title's left edge in the scene), so marking again puts it at the same place.
// The scheduled steps run even if another command comes in between; they stop only with the
// controller.
#include <optional>
#include <string>

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Modules/AudioSystem/SoundEventDefines.g.h"
#include "Codes/Modules/LevelTitle/LevelTitleCommands.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::Common::Title {

using Modules::LevelTitle::AbstractLevelTitleController;

class LevelTitleController : public AbstractLevelTitleController {
public:
    ENGINE_TYPE_NAME(LevelTitleController)

    static inline const int checkTriggerId = engine::Animator::StringToHash("Check");
    static constexpr int kCheckSoundId = Modules::AudioSystem::SoundEventTableDefine::UI_Title_Check;
    static constexpr int kFinishMelodyId = Modules::AudioSystem::SoundEventTableDefine::UI_LevelFinish_Melody;

    // Scene references.
    engine::Ref<engine::WorldText> title;
    engine::Ref<engine::WorldText> titleEndingSuffix;
    engine::Ref<engine::SpriteRenderer> slashLine;
    engine::Ref<engine::Transform> slashLinePivot;
    engine::Ref<engine::Transform> titleLocator;
    engine::Ref<engine::Animator> checkBoxGroupAnimator;
    engine::Ref<FrameOutlineGroupControl> frameOutlineGroupControl;

    float frameResizeDuration = 1.0f;
    float titleSplicingTextSpace = 0.15f;
    float titleEndingSuffixShowTime = 1.5f;
    float showSlashLineWaitTime = 0.6f;
    float levelFinishMelodyWaitTime = 0.7f;
    float slashSpeed = 10.0f;
    float titleLocatorHideX = 10.0f;
    float titleLocatorShowX = 10.0f;
    float titleLocatorWhenFrameShrinkY = 10.0f;
    float titleLocatorWhenFrameExpandY = 10.0f;
    float titleLocatorSizeWhenFrameShrink = 1.5f;
    float titleLocatorSizeWhenFrameExpand = 1.0f;
    float titleEnterDuration = 1.0f;
    engine::Vector2 frameSizeWhenShrink{16.0f, 7.0f};
    // How far the title group may reach to the right of its origin, in the frame's units (0: no
    // limit): the room before the sticker bar. At its large size the group grows no further than
    // keeps the title, and the ending suffix once shown, inside it; a suffix that would not fit even
    // at the play size is narrowed to what is left (its auto-sizing shrinks its letters), and where
    // that is not enough (a title that fills the room leaves none) the group shrinks below the play
    // size.
    float titleRoomWidth = 0.0f;
    engine::Vector2 frameSizeWhenExpand{16.0f, 8.0f};

    void ShowTheLevelGoal() override;
    // Hides the suffix and sets its text; it shows only when the title is marked.
    void SetAddLevelEndingSuffix(const std::string& suffix) override;
    void MarkLevelGoalTitle() override;
    void ExpandLevelGoalFrame() override;
    void ShrinkLevelGoalFrame() override;

    void Awake() override;

    // The width of the title's text (its text bounds), 0 without a title.
    float TitleWidth() const;

protected:
    // The sound-table row on the sound emitter.
    virtual void PlaySound(int soundTableId);

private:
    void ShowEndingSuffix();
    void FitEndingSuffix();
    // How far the title (and the shown suffix) reach right of the group's origin at scale 1.
    float Extent() const;
    // `wanted`, or less where the group would reach past the room at that scale.
    float FittedScale(float wanted) const;
    float targetScale_ = 1.0f;
    void CheckLevelGoal();
    void DrawSlashLine();
    void ResizeTo(const engine::Vector2& frameSize, float scale, float y);
    bool HasSuffix() const;

    std::optional<float> suffixRestX_;
    // The suffix's box width as the scene laid it out, before a mark fitted it to its letters.
    std::optional<float> suffixBoxWidth_;
    engine::Tween locatorScale_;
    engine::Tween locatorY_;
};

}  // namespace Codes::Levels::Common::Title
