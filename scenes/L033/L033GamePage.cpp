// The Game page of L033's seat-back screen: the battleship's part of the builder.
//
// ==== The battleship's objects are built here. ====
// Until the battleship game is built, the Game key holds a plain page with its background and
// the game's banner; the battleship's builder (L033Battleship.cpp) replaces this file and
// returns its PlaneScreenAppGamePage.
#include "scenes/L033/L033Scene.h"

namespace Scenes::L033 {

using Codes::Levels::L033::Container::EPlaneScreenPageType;
using Codes::Levels::L033::PlaneScreen::PlaneScreenAppPage;

PlaneScreenAppPage& BuildGamePage(const ScreenParts& parts) {
    auto& go = PageObject("GamePage", *parts.screen, *parts.pageTarget, 2, engine::Color(0.1f, 0.35f, 0.4f, 1));
    Prop("l033_game_battleship_banner", &go.transform(), {0, 2.4f, 0}, {9.0f, 1.0f}, 5, engine::Color(0.35f, 0.75f, 0.45f, 1));
    auto& page = go.AddComponent<PlaneScreenAppPage>();
    page.planeScreenPageType = EPlaneScreenPageType::Game;
    return page;
}

}  // namespace Scenes::L033
