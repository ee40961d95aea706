/*
 * Describes the build's scenes in three parallel structs that use the same identifiers: SceneId
 * for the index, SceneName for the name and ScenePath for the path. Nothing in the code ties the
 * three together, so adding, renaming or moving a scene means editing each of them by hand.
 */
#pragma once
// The scenes of the build: index, name and authored path. Each constant is named after its
// scene; the two start-up scenes whose names begin with an underscore ("_Launch",
// "_Persistent") drop it in the identifier, since C++ reserves such names.
namespace Brinvale::Constants {

// The indexes run from 0 to 13 without a gap and are not the level numbers: L005 is 5, but L017 is
// 7 and L075 is 13. Inserting a scene shifts the indexes after it. GameplayDebugger's level jumps
// take 2 as the lowest index, which keeps them off the two start-up scenes.
struct SceneId {
    static constexpr int Launch = 0;
    static constexpr int Persistent = 1;
    static constexpr int L000 = 2;
    static constexpr int L000GameStart = 3;
    static constexpr int L001 = 4;
    static constexpr int L005 = 5;
    static constexpr int L006 = 6;
    static constexpr int L017 = 7;
    static constexpr int L018 = 8;
    static constexpr int L034 = 9;
    static constexpr int L060 = 10;
    static constexpr int L065 = 11;
    static constexpr int L069 = 12;
    static constexpr int L075 = 13;
};

struct SceneName {
    static constexpr const char* Launch = "_Launch";
    static constexpr const char* Persistent = "_Persistent";
    static constexpr const char* L000 = "L000";
    static constexpr const char* L000GameStart = "L000GameStart";
    static constexpr const char* L001 = "L001";
    static constexpr const char* L005 = "L005";
    static constexpr const char* L006 = "L006";
    static constexpr const char* L017 = "L017";
    static constexpr const char* L018 = "L018";
    static constexpr const char* L034 = "L034";
    static constexpr const char* L060 = "L060";
    static constexpr const char* L065 = "L065";
    static constexpr const char* L069 = "L069";
    static constexpr const char* L075 = "L075";
};

// "Assets/Scenes/Production/" + the scene name + the scene-file extension.
struct ScenePath {
    // The paths below are written out in full and not built from these two parts, so a change here
    // does not reach them. For L001 the parts give "Assets/Scenes/Production/" + "L001" +
    // ".scene".
    static constexpr const char* kFolder = "Assets/Scenes/Production/";
    static constexpr const char* kExtension = ".scene";

    static constexpr const char* Launch = "Assets/Scenes/Production/_Launch.scene";
    static constexpr const char* Persistent = "Assets/Scenes/Production/_Persistent.scene";
    static constexpr const char* L000 = "Assets/Scenes/Production/L000.scene";
    static constexpr const char* L000GameStart = "Assets/Scenes/Production/L000GameStart.scene";
    static constexpr const char* L001 = "Assets/Scenes/Production/L001.scene";
    static constexpr const char* L005 = "Assets/Scenes/Production/L005.scene";
    static constexpr const char* L006 = "Assets/Scenes/Production/L006.scene";
    static constexpr const char* L017 = "Assets/Scenes/Production/L017.scene";
    static constexpr const char* L018 = "Assets/Scenes/Production/L018.scene";
    static constexpr const char* L034 = "Assets/Scenes/Production/L034.scene";
    static constexpr const char* L060 = "Assets/Scenes/Production/L060.scene";
    static constexpr const char* L065 = "Assets/Scenes/Production/L065.scene";
    static constexpr const char* L069 = "Assets/Scenes/Production/L069.scene";
    static constexpr const char* L075 = "Assets/Scenes/Production/L075.scene";
};

}  // namespace Brinvale::Constants
