#pragma once
// The music player on Adam's phone: a cover per song, next and play buttons, a volume bar with
// two buttons. It plays no sound; its songs exist as covers.
//
// SwitchSong(step): the index moves by step; below 0 it becomes the last song, at or past the
// count it becomes 0. The fifth song (index 4) is the battle song: selecting it starts the
// countdown (rpgTimer keeps its value); any other song clears it. Every switch slides the cover
// out to the left (0.5, 0.2 s, in-cubic) while it fades, then in from the right 0.1 s later with
// the new cover. Each time the phone comes out (GameState Phone) the player goes back to the
// first song, clearing the countdown.
//
// The countdown runs in the flow's "Interaction" only, while GameState is Phone: when rpgTimer
// passes rpgTimerMax, GameState becomes Rpg (once: the next frame is no longer in Phone).
// NotifyEndLevelSequenceArgs stops it for good (until the battle song is selected again).
//
// SetVolume(step): the volume moves within 0 to 20; a call that ends at 20 asks for "L028_A1"
// (every such call); the knob moves (5 units a second, in-out cubic) to its place in
// volumeDotRangeX; the bar shows from the next frame until 5 s after the last press (the cover
// moves down to albumCoverLowerY and shrinks to 0.9 meanwhile).
#include <memory>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/L028/Container/Interaction/PhoneButtonClickable.h"
#include "Codes/Levels/L028/Container/WaitForParentsLectureContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L028::Container::ViewController {

class MusicPlayerController : public engine::Component, public WaitForParentsLectureUser, public FlowMachine::IOnInteractionUpdate {
public:
    ENGINE_TYPE_NAME(MusicPlayerController)

    static constexpr int kBattleSongIndex = 4;

    // Scene data.
    std::vector<engine::Ref<Interaction::PhoneButtonClickable>> buttons;
    engine::Ref<engine::Transform> albumCoverTransform;
    engine::Ref<engine::Transform> volumeDot;
    engine::Ref<engine::Transform> volumeBarHolder;
    std::vector<std::shared_ptr<engine::Sprite>> albumCoverSprites;
    float rpgTimerMax = 2.0f;
    float albumCoverLowerY = 0.0f;
    MorvLib::Types::MinMaxFloat volumeDotRangeX{0, 1};
    // Internal.
    int currentSongIndex = 0;
    float rpgTimer = 0.0f;
    float changeVolumeTimer = 0.0f;
    bool isRpgSongSelected = false;
    engine::Vector3 albumCoverStartPosition{0, 0, 0};
    engine::Ref<engine::SpriteRenderer> albumCoverRenderer;
    std::vector<engine::Ref<engine::SpriteRenderer>> volumeBarRenderers;
    const MorvLib::Types::MinMaxInt volumeRange{0, 20};
    engine::ReactiveProperty<int> volume{5};
    engine::ReactiveProperty<bool> isVolumeBarShown{false};
    bool IsPlaying = false;


    void Start() override;
    void Update() override;
    void OnInteractionUpdate() override;

    void SwitchSong(int step);
    void PlayAndPause() { IsPlaying = !IsPlaying; }
    void SetVolume(int step);
    // The steps (public for tests).
    void OnGameStateChanged(EGameState state);
    void OnEndLevelSequence();
    void MoveVolumeDot(int v);
    void ShowVolumeBar(bool shown);
    // The knob's local x for a volume.
    float VolumeDotX(int v) const;

private:
    void AnimateCoverChange();
};

}  // namespace Codes::Levels::L028::Container::ViewController
