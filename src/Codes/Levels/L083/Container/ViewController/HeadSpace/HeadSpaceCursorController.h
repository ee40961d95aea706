#pragma once
// The head-space cursor, in its least form: of the head space only its exit is built, so every
// click in the head space (NotifyClickHeadSpaceCursorArgs while Adam is InHeadSpace) is a click
// on the exit and sends Adam back to Crawling. The first time Adam enters the head space it warns
// once that the puzzle is not built yet; moves of the cursor are not followed yet.
#include "Codes/Levels/L083/Container/WaitForScoldingContainer.h"

namespace Codes::Levels::L083::Container::ViewController::HeadSpace {

class HeadSpaceCursorController : public WaitForScoldingViewController {
public:
    ENGINE_TYPE_NAME(HeadSpaceCursorController)

    void Start() override;
    void OnAdamStateChanged(EAdamState state);
    void OnClickHeadSpaceCursor();

private:
    bool warned_ = false;
};

}  // namespace Codes::Levels::L083::Container::ViewController::HeadSpace
