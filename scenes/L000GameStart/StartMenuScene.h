#pragma once
// The authored parts of the start menu "L000GameStart" that tests reach by name.
namespace Scenes::L000GameStart {

// The templates the scene uses: the info panel and the edition's title (at its address).
inline constexpr const char* kInfoPanelTemplate = "GameStartInfoPanel";
inline constexpr const char* kEditionTitleName = "Title_Cn_Qorm";

// Where the menu's buttons stand (world units; the camera shows 19.2 x 10.8 around the origin).
inline constexpr float kButtonTop = 0.35f;
inline constexpr float kButtonSpacing = 1.05f;

}  // namespace Scenes::L000GameStart
