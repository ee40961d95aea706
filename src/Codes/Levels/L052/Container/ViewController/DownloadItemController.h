#pragma once
// One download task of the download manager's page: a progress bar, its percentage, the current
// speed, the size and a status button whose picture shows the task's state.
//
// The app manager writes currentSpeed (kb per second, the task's share of the bandwidth) every
// frame and then calls Tick. Each full second of frame time a Downloading task adds a random
// factor in [minSpeedMultiply, maxSpeedMultiply] x currentSpeed x currentSpeedFader x
// networkMultiply to its size (one step a frame at most; the excess over the second is dropped).
// A task with isLimitPercentage is held at limitPercentage x maxFileSize and sends
// LostNetworkCommand (every Downloading task, this one too, becomes Stuck: sound `SoundEvent::L052_Download_Stuck`); any
// other task is held at maxFileSize and becomes Finished (sound `SoundEvent::L052_Download_Finish`).
//
// A start (Resume, Restart) connects first: the fader stays 0 for a random hold of
// connectDelayMin..Max seconds, then rises to 1 over a random speedUpDurationMin..Max; both
// tweens are the task's own and a new start kills them first. Pause only from Downloading,
// Resume only from Paused, Restart from any status (size 0, the network factor back to 1).
//
// Texts (the invariant culture: "," between thousands, "." before decimals): the progress
// "{0:0.0}%.", the speed FormatSize(speed) + "/s" ("..." while it is 0, "---" when stuck, empty
// when paused or finished), the size FormatSize(size) + "/" + FormatSize(max) (the file size alone
// once finished or stuck). FormatSize: below 1000 "{0:N0}kb", below 1000000 kb/1000 "{0:N1}mb",
// else kb/1000000 "{0:N1}gb". The fill's material clip box follows leftClipMark every frame.
#include <memory>
#include <string>

#include "Codes/Levels/L052/Container/WaitForDownloadContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L052::Container::ViewController {

class DownloadItemController : public WaitForDownloadViewController {
public:
    ENGINE_TYPE_NAME(DownloadItemController)

    // Scene data.
    engine::Ref<engine::Transform> progressFill;
    engine::Ref<engine::WorldText> progressText;
    engine::Ref<engine::WorldText> speedText;
    engine::Ref<engine::WorldText> sizeText;
    engine::Ref<engine::Transform> leftClipMark;
    std::shared_ptr<engine::Sprite> pauseSprite, playSprite, finishSprite, failSprite;
    engine::Ref<engine::SpriteRenderer> pauseButtonRenderer;
    std::shared_ptr<engine::Material> fillMaterial;
    std::string clipRangeProperty = "_ClipRange";
    float clipRangeExtent = 999.0f;
    float maxFileSize = 2.0e6f;  // kb: 2 gb until the scene gives the task its size
    float currentFileSize = 0.0f;
    bool isLimitPercentage = false;
    float maxSpeedMultiply = 1.2f;
    float minSpeedMultiply = 0.8f;
    float fillEmptyX = -6.76f;
    float fillFullX = 6.62f;
    ETaskStatus status = ETaskStatus::Downloading;
    float lastSpeedMultiply = 1.0f;
    float limitPercentage = 0.996f;
    float networkMultiply = 1.0f;
    float connectDelayMin = 1.0f, connectDelayMax = 4.0f;
    float speedUpDurationMin = 15.0f, speedUpDurationMax = 20.0f;
    engine::Tween holdTween, rampTween;
    float tickTimer = 0.0f;
    float currentSpeedFader = 0.0f;
    float currentSpeed = 1300.0f;
    ETaskContent contentType = ETaskContent::BrinvelGame;

    ETaskStatus Status() const { return status; }
    void SetStatus(ETaskStatus value);
    bool IsOpen() const { return isOpen_; }

    void Start() override;
    void LateUpdate() override;
    void SetUp();
    void Tick(float deltaTime);
    void Pause();
    void Resume();
    void Restart();
    void RefreshDisplay();
    void ApplyStatusIcon(ETaskStatus value);
    static std::string FormatSize(float kb);
    static void FormatSizeTo(std::string& out, float kb);
    static std::string FormatProgress(float fraction);

private:
    void ConnectAndRamp(bool fromZero);
    void OnControlMultipleTask(EDownloadMultipleControlOperation operation);
    void OnLostNetwork();
    bool isOpen_ = false;
    engine::Vector4 lastClip_;
    bool clipWritten_ = false;
    std::string progressBuffer_, speedBuffer_, sizeBuffer_, partBuffer_;
};

}  // namespace Codes::Levels::L052::Container::ViewController
