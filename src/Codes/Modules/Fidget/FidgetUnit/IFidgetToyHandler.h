#pragma once
// What the fidget system asks of the toy on show.
namespace Codes::Modules::Fidget::FidgetUnit {

class IFidgetToyHandler {
public:
    virtual ~IFidgetToyHandler() = default;
    virtual void OnTapToy(bool pressed) = 0;
    virtual void WhilePressingToy(float deltaTime) = 0;
    virtual bool CheckIfDisappear() = 0;
    virtual bool CheckIfBroken() = 0;
    virtual void OnDisappearing() = 0;
    virtual void OnUnBox() = 0;
    virtual float GetNormalizedProgress() = 0;
};

}  // namespace Codes::Modules::Fidget::FidgetUnit
