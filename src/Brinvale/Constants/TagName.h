/*
 * Names the project's tags as string constants, so that a misspelt identifier fails to compile
 * where a misspelt literal would just not match.
 */
#pragma once
// The project's tags.
namespace Brinvale::Constants {

// These are plain character pointers, and == between two of them compares addresses. Compare the
// text instead, for example through std::string_view.
struct TagName {
    static constexpr const char* Untagged = "Untagged";
    static constexpr const char* Respawn = "Respawn";
    static constexpr const char* Finish = "Finish";
    static constexpr const char* EditorOnly = "EditorOnly";
    static constexpr const char* MainCamera = "MainCamera";
    static constexpr const char* Player = "Player";
    static constexpr const char* GameController = "GameController";
    static constexpr const char* TextRenderer = "TextRenderer";
    static constexpr const char* LookAt = "LookAt";
    // Case is part of the tag: this one and "tack" start with a small letter, unlike the others.
    static constexpr const char* rope2D = "rope2D";
    static constexpr const char* FigidToy = "FigidToy";
    static constexpr const char* tack = "tack";
    static constexpr const char* SubCamera = "SubCamera";
    static constexpr const char* L004DeskBorder = "L004DeskBorder";
    static constexpr const char* L004DrawableArea = "L004DrawableArea";
    static constexpr const char* L004Pencil = "L004Pencil";
    static constexpr const char* L004Eraser = "L004Eraser";
    static constexpr const char* L004EraserPokeableArea = "L004EraserPokeableArea";
    static constexpr const char* RenderTextureUser = "RenderTextureUser";
    static constexpr const char* RenderTextureSource = "RenderTextureSource";
    static constexpr const char* L050Block = "L050Block";
};

}  // namespace Brinvale::Constants
