#pragma once
// TvVolumeController: the TV's volume bar, a row of cells (lowest first). When it starts the
// volume becomes initVolume and the cells are painted (its visibility stays as the scene has it).
// Increase and Decrease move the volume by one within volumeRange (both ends included), then show
// the bar: the pending hide is dropped, a new one is due 1 s of game time later (tied to the
// bar), the bar's object is activated and the cells below the volume take filledColor, the
// others white. The volume is only shown; nothing here applies it to sound.
#include <vector>

#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::Common::AppModule::TvApp {

class TvVolumeController : public engine::Component {
public:
    ENGINE_TYPE_NAME(TvVolumeController)

    int volume = 0;
    // Run time: the pending hide of the bar.
    engine::Disposable hideTimer;
    // Scene data.
    engine::Color filledColor = engine::Color(1, 1, 1, 1);
    std::vector<engine::Ref<engine::SpriteRenderer>> volCells;
    MorvLib::Types::MinMaxInt volumeRange = MorvLib::Types::MinMaxInt(0, 7);
    int initVolume = 3;

    void Start() override;
    void Increase();
    void Decrease();
    int GetVolume() const { return volume; }

private:
    void ShowVolume();
    void PaintCells();
};

}  // namespace Codes::Levels::Common::AppModule::TvApp
