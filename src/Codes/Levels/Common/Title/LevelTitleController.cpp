#include "Codes/Levels/Common/Title/LevelTitleController.h"

#include <algorithm>
#include <cctype>

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::Common::Title {

namespace tween = engine::tween;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

void LevelTitleController::Awake() {
    if (auto* suffix = titleEndingSuffix.get()) {
        suffixRestX_ = suffix->transform().localPosition().x;
        suffixBoxWidth_ = suffix->rectSize().x;
    }
}

void LevelTitleController::PlaySound(int soundTableId) {
    Modules::AudioSystem::AudioKit::PlaySound(soundTableId, Modules::AudioSystem::EAudioPlayerType::Sound);
}

float LevelTitleController::TitleWidth() const {
    auto* text = title.get();
    return text ? text->textBounds().size().x : 0.0f;
}

bool LevelTitleController::HasSuffix() const {
    auto* suffix = titleEndingSuffix.get();
    return suffix && !IsBlank(suffix->text());
}

void LevelTitleController::ShowTheLevelGoal() {
    engine::Transform* locator = titleLocator.get();
    if (!locator) return;
    locator->SetLocalPosition(engine::Vector3(titleLocatorHideX, titleLocatorWhenFrameShrinkY, 0.0f));
    const float s = FittedScale(titleLocatorSizeWhenFrameShrink);
    targetScale_ = s;
    locator->SetLocalScale(engine::Vector3(s, s, s));
    tween::LocalMoveX(*locator, titleLocatorShowX, titleEnterDuration).SetEase(engine::Ease::OutCubic);
}

void LevelTitleController::ResizeTo(const engine::Vector2& frameSize, float scale, float y) {
    if (auto* frame = frameOutlineGroupControl.get()) frame->ResizeFrame(frameSize.x, frameSize.y, frameResizeDuration, 0.0f);
    engine::Transform* locator = titleLocator.get();
    if (!locator) return;
    // A widening right after a narrowing (or the other way round) takes over from where it is.
    locatorScale_.Kill();
    locatorY_.Kill();
    scale = FittedScale(scale);
    targetScale_ = scale;
    locatorScale_ = tween::Scale(*locator, scale, frameResizeDuration).SetEase(engine::Ease::InOutCubic);
    locatorY_ = tween::LocalMoveY(*locator, y, frameResizeDuration).SetEase(engine::Ease::InOutCubic);
}

void LevelTitleController::ExpandLevelGoalFrame() {
    ResizeTo(frameSizeWhenExpand, titleLocatorSizeWhenFrameExpand, titleLocatorWhenFrameExpandY);
}

void LevelTitleController::ShrinkLevelGoalFrame() {
    ResizeTo(frameSizeWhenShrink, titleLocatorSizeWhenFrameShrink, titleLocatorWhenFrameShrinkY);
}

void LevelTitleController::SetAddLevelEndingSuffix(const std::string& suffix) {
    auto* text = titleEndingSuffix.get();
    if (!text) return;
    text->SetEnabled(false);
    text->SetText(suffix);
}

void LevelTitleController::MarkLevelGoalTitle() {
    ShowEndingSuffix();
    RxTimerExtension::AttachRxTimer(*this, titleEndingSuffixShowTime, [this] { CheckLevelGoal(); });
}

void LevelTitleController::ShowEndingSuffix() {
    if (!HasSuffix()) return;
    engine::WorldText& suffix = *titleEndingSuffix;
    engine::Transform& t = suffix.transform();
    if (!suffixRestX_) suffixRestX_ = t.localPosition().x;
    engine::Vector3 p = t.localPosition();
    p.x = *suffixRestX_ + TitleWidth() + titleSplicingTextSpace;
    t.SetLocalPosition(p);
    FitEndingSuffix();
    tween::Kill(t);  // a wobble and a fade still running from an earlier mark
    tween::Kill(suffix);
    t.SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 14.0f));
    engine::Color c = suffix.color();
    c.a = 0.0f;
    suffix.SetColor(c);
    suffix.SetEnabled(true);
    // With the suffix the group may have to grow less (or shrink back) to keep to the room.
    if (engine::Transform* locator = titleLocator.get(); locator && titleRoomWidth > 0.0f) {
        const float fitted = FittedScale(targetScale_);
        if (fitted < targetScale_ - 1e-4f || locator->localScale().x > fitted + 1e-4f) {
            targetScale_ = fitted;
            locatorScale_.Kill();
            locatorScale_ = tween::Scale(*locator, fitted, 0.3f).SetEase(engine::Ease::OutCubic);
        }
    }

    tween::NewSequence()
        .AppendInterval(0.2f)
        .Append(tween::LocalRotateZ(t, -14.0f, 0.45f).SetLoops(2, engine::LoopType::Yoyo))
        .AppendInterval(0.1f)
        .Append(tween::LocalRotateZ(t, 0.0f, 0.45f))
        .SetTarget(t);
    tween::Fade(suffix, 1.0f, titleEndingSuffixShowTime);
}

float LevelTitleController::Extent() const {
    if (!title) return 0.0f;
    float right = title->transform().localPosition().x + TitleWidth();
    if (HasSuffix() && titleEndingSuffix->enabled())
        right = std::max(right, titleEndingSuffix->transform().localPosition().x + titleEndingSuffix->textBounds().size().x);
    return right;
}

float LevelTitleController::FittedScale(float wanted) const {
    if (titleRoomWidth <= 0.0f) return wanted;
    const float extent = Extent();
    if (extent <= 0.0f) return wanted;
    const float fit = std::min(wanted, titleRoomWidth / extent);
    // The title alone keeps its play size (its box is laid out to the room); once the suffix shows
    // after it, the whole group shrinks below that size where the two would reach past the room.
    if (HasSuffix() && titleEndingSuffix->enabled()) return fit;
    return std::max(fit, std::min(wanted, 1.0f));
}

void LevelTitleController::FitEndingSuffix() {
    if (!titleEndingSuffix) return;
    engine::WorldText& suffix = *titleEndingSuffix;
    if (!suffixBoxWidth_) suffixBoxWidth_ = suffix.rectSize().x;
    suffix.SetRectSize({*suffixBoxWidth_, suffix.rectSize().y});
    // Placed after the title (ShowEndingSuffix), the suffix keeps to what the room leaves it at
    // the play size.
    const float rest = titleRoomWidth - suffix.transform().localPosition().x;
    if (titleRoomWidth > 0.0f && rest > 0.0f && rest < suffix.rectSize().x) suffix.SetRectSize({rest, suffix.rectSize().y});
    suffix.ForceMeshUpdate();
    // Its box then closes round its letters: the slash line, drawn through the title, the gap and
    // the suffix's box, ends at the suffix's last letter instead of running on to the right.
    const float letters = suffix.textBounds().size().x;
    if (letters > 0.0f && letters < suffix.rectSize().x) {
        suffix.SetRectSize({letters + suffix.rectSize().y * 0.05f, suffix.rectSize().y});
        suffix.ForceMeshUpdate();
    }
}

void LevelTitleController::CheckLevelGoal() {
    if (auto* animator = checkBoxGroupAnimator.get()) animator->SetTrigger(checkTriggerId);
    PlaySound(kCheckSoundId);
    RxTimerExtension::AttachRxTimer(*this, showSlashLineWaitTime, [this] { DrawSlashLine(); });
    RxTimerExtension::AttachRxTimer(*this, showSlashLineWaitTime + levelFinishMelodyWaitTime,
                                    [this] { PlaySound(kFinishMelodyId); });
}

void LevelTitleController::DrawSlashLine() {
    engine::SpriteRenderer* slash = slashLine.get();
    if (!slash) return;
    const float h = slash->size().y;
    float w = TitleWidth();
    if (HasSuffix()) w += titleSplicingTextSpace + titleEndingSuffix->rectSize().x;
    slash->SetSize(engine::Vector2(w, h));
    slash->transform().SetLocalPosition(engine::Vector3(w * 0.5f, 0.0f, 0.0f));
    if (engine::Transform* pivot = slashLinePivot.get()) {
        tween::Kill(*pivot);
        pivot->SetLocalScale(engine::Vector3(0.0f, 1.0f, 1.0f));
        tween::ScaleX(*pivot, 1.0f, slashSpeed > 0.0f ? w / slashSpeed : 0.0f);
    }
}

}  // namespace Codes::Levels::Common::Title
