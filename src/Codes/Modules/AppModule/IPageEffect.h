#pragma once
// IPageEffect: a component on an app page's object that replaces the page's default open and
// close animation (PanelEffect is one; levels add their own).

namespace Codes::Levels::Common::AppModule {

class IPageEffect {
public:
    virtual ~IPageEffect() = default;
    virtual void OnOpenEffect() = 0;
    virtual void OnCloseEffect() = 0;
};

}  // namespace Codes::Levels::Common::AppModule
