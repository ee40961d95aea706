/*
 * The video commands look up the level's model and write its reactive properties, whose
 * subscribers then redraw; opening an application bypasses the model and goes straight to the
 * interface the command was given.
 */
#include "Codes/Levels/L052/Container/WaitForDownloadContainer.h"

#include "Codes/Levels/L052/Container/ViewController/DownloadItemController.h"

namespace Codes::Levels::L052 {

namespace Container::Model {

void WebAppModel::NextVideoSpeed() {
    const int current = VideoSpeed.Value();
    if (current == VideoSpeedSteps.back()) {
        VideoSpeed.SetValue(VideoSpeedSteps.front());
        return;
    }
    // Relies on VideoSpeedSteps being in ascending order: the first larger entry is taken as the
    // next step.
    for (int step : VideoSpeedSteps)
        if (step > current) {
            VideoSpeed.SetValue(step);
            return;
        }
    VideoSpeed.SetValue(VideoSpeedSteps.front());
}

}  // namespace Container::Model

namespace Container::Command {

void ChangeVideoSpeedCommand::OnExecute() {
    auto* m = Kit::ModelOf<Model::WebAppModel>(*this);
    if (!m) return;
    if (speed == -1)
        m->NextVideoSpeed();
    else
        m->VideoSpeed.SetValue(speed);
}

void ToggleVideoIsPauseCommand::OnExecute() {
    if (auto* m = Kit::ModelOf<Model::WebAppModel>(*this)) m->VideoIsPause.SetValue(!m->VideoIsPause.Value());
}

void OpenApplicationCommand::OnExecute() {
    // Both pointers are borrowed and either may be null, in which case the command does nothing.
    if (application && downloadItem) application->OpenApplication(*downloadItem);
}

}  // namespace Container::Command

}  // namespace Codes::Levels::L052
