#pragma once
// SoundEventTableDefine: the sound-table ids (rows of the sound-event table) that code plays, by
// their rows' DefineKey. A level's ids are level x 100000 + n; the UI's are 1000000nn.
//
// GameParameterData: a game parameter's short id with its name, as authored data.
#include <cstdint>
#include <string>

namespace Codes::Modules::AudioSystem {

struct SoundEventTableDefine {
    static constexpr int UI_Notebook_Open = 100000001;
    static constexpr int UI_Notebook_Close = 100000002;
    static constexpr int UI_ButtonToy_Press = 100000003;
    static constexpr int UI_Sticker_Stick = 100000004;
    static constexpr int UI_Sticker_Fly = 100000005;
    static constexpr int UI_Sticker_Whoosh = 100000006;
    static constexpr int UI_FidgetPanel_Slide = 100000007;
    static constexpr int UI_LevelFinish_Melody = 100000008;
    static constexpr int UI_Title_Check = 100000009;
    static constexpr int Music_StartMenu = 100000010;
    static constexpr int L001_Voice_Baby = 100001;
    static constexpr int L068_Music_Frozen = 6800001;
    static constexpr int L068_Window_Trail = 6800007;
};

struct GameParameterData {
    std::uint32_t gameParameterId = 0;
    std::string gameParameterName;
};

}  // namespace Codes::Modules::AudioSystem
