#pragma once
// ToastView: the short message of ShowToast drawn on screen, as a phone shows it: a dark rounded
// bar with the text in white, centred near the bottom of the screen, over everything else (its
// own overlay canvas). It appears at once, stays kShowSeconds and fades out over kFadeSeconds,
// all on real time (a paused game shows it too); a new message replaces the one shown and starts
// its time again. Current() is the live view (the persistent scene makes one), null without.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class UIText;
}  // namespace engine

namespace Codes::SDK {

class ToastView : public engine::Component {
public:
    ENGINE_TYPE_NAME(ToastView)
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr int kSortingOrder = 31000;

    static ToastView* Current() { return current_.get(); }

    void Awake() override;
    void OnDestroy() override;
    void Show(std::string_view message);

    const std::string& text() const { return text_; }
    bool isShowing() const;
    engine::CanvasGroup* group() const { return group_.get(); }

private:
    static inline engine::Ref<ToastView> current_;
    engine::Ref<engine::CanvasGroup> group_;
    engine::Ref<engine::UIText> label_;
    std::string text_;
};

}  // namespace Codes::SDK
