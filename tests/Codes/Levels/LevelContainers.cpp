#include "Codes/Levels/LevelContainers.h"

#include "Codes/Levels/Common/Subway/SubwayContainer.h"
#include "Codes/Levels/Common/SubwayCar/Container/SubwayCarContainer.h"
#include "Codes/Levels/L000/Container/TutorialContainer.h"
#include "Codes/Levels/L000GameStart/GameStartMenuContainer.h"
#include "Codes/Levels/L000Title/GameTitleContainer.h"
#include "Codes/Levels/L001/Container/BirthContainer.h"
#include "Codes/Levels/L002/Container/PrepareBreakfastContainer.h"
#include "Codes/Levels/L003/Container/WaitInBusStopContainer.h"
#include "Codes/Levels/L004/Container/WaitInClassContainer.h"
#include "Codes/Levels/L005/Container/WaitRainStopContainer.h"
#include "Codes/Levels/L006/Container/MobileGameAdContainer.h"
#include "Codes/Levels/L010/Container/SpookyNightContainer.h"
#include "Codes/Levels/L011/Container/WaitForBatonContainer.h"
#include "Codes/Levels/L012/Container/GoalkeeperContainer.h"
#include "Codes/Levels/L013/Container/WaitForAwardContainer.h"
#include "Codes/Levels/L014/Container/StudyFinalContainer.h"
#include "Codes/Levels/L015/Container/FinalEndsContainer.h"
#include "Codes/Levels/L016/Container/WaitForHolidayContainer.h"
#include "Codes/Levels/L017/Container/WaitForTrafficContainer.h"
#include "Codes/Levels/L018/Container/WaitForCarouselContainer.h"
#include "Codes/Levels/L019/Container/WaitInAmusementContainer.h"
#include "Codes/Levels/L020/Container/WaitInBathContainer.h"
#include "Codes/Levels/L021/Container/ParkingGameContainer.h"
#include "Codes/Levels/L022/Container/WaitForGiftContainer.h"
#include "Codes/Levels/L023/Container/PlayCardsContainer.h"
#include "Codes/Levels/L024/Container/WaitInHideSeekContainer.h"
#include "Codes/Levels/L025/Container/WaitForOnlineShoppingContainer.h"
#include "Codes/Levels/L026/Container/SneakOutContainer.h"
#include "Codes/Levels/L027/Container/StarGazeContainer.h"
#include "Codes/Levels/L028/Container/WaitForParentsLectureContainer.h"
#include "Codes/Levels/L029/Container/WaitForCountdownContainer.h"
#include "Codes/Levels/L031/Container/WaitForAdmissionNoticeContainer.h"
#include "Codes/Levels/L032/Container/DriveToAirportContainer.h"
#include "Codes/Levels/L033/Container/WaitInPlaneContainer.h"
#include "Codes/Levels/L034/Container/WaitForBaggageContainer.h"
#include "Codes/Levels/L035/Container/WaitForLightContainer.h"
#include "Codes/Levels/L036/Container/PostPhotoContainer.h"
#include "Codes/Levels/L037/Container/WaitInsomniaContainer.h"
#include "Codes/Levels/L038/Container/WaitInSubwayContainer.h"
#include "Codes/Levels/L039/Container/WaitOrientationContainer.h"
#include "Codes/Levels/LTestLevel/LTestLevel.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "scenes/Test/TestPages.h"

namespace Tests::Levels {

namespace {

struct Entry {
    const char* name;
    bool (*exists)();
    void (*clear)();
};

template <class T>
constexpr Entry Of(const char* name) {
    return {name, [] { return T::HasInstance(); }, [] {
                if (T::HasInstance()) T::Container()->Clear();
            }};
}

namespace L = Codes::Levels;
constexpr Entry kContainers[] = {
    Of<L::L000::Container::TutorialContainer>("L000"),
    Of<L::L001::Container::BirthContainer>("L001"),
    Of<L::L002::Container::PrepareBreakfastContainer>("L002"),
    Of<L::L003::Container::WaitInBusStopContainer>("L003"),
    Of<L::L004::Container::WaitInClassContainer>("L004"),
    Of<L::L005::Container::WaitRainStopContainer>("L005"),
    Of<L::L006::Container::MobileGameAdContainer>("L006"),
    Of<L::L010::Container::SpookyNightContainer>("L010"),
    Of<L::L011::Container::WaitForBatonContainer>("L011"),
    Of<L::L012::Container::GoalkeeperContainer>("L012"),
    Of<L::L013::Container::WaitForAwardContainer>("L013"),
    Of<L::L014::Container::StudyFinalContainer>("L014"),
    Of<L::L015::Container::FinalEndsContainer>("L015"),
    Of<L::L016::Container::WaitForHolidayContainer>("L016"),
    Of<L::L017::Container::WaitForTrafficContainer>("L017"),
    Of<L::L018::Container::WaitForCarouselContainer>("L018"),
    Of<L::L019::Container::WaitInAmusementContainer>("L019"),
    Of<L::L020::Container::WaitInBathContainer>("L020"),
    Of<L::L021::Container::ParkingGameContainer>("L021"),
    Of<L::L022::Container::WaitForGiftContainer>("L022"),
    Of<L::L023::Container::PlayCardsContainer>("L023"),
    Of<L::L024::Container::WaitInHideSeekContainer>("L024"),
    Of<L::L025::Container::WaitForOnlineShoppingContainer>("L025"),
    Of<L::L026::Container::SneakOutContainer>("L026"),
    Of<L::L027::Container::StarGazeContainer>("L027"),
    Of<L::L028::Container::WaitForParentsLectureContainer>("L028"),
    Of<L::L029::Container::WaitForCountdownContainer>("L029"),
    Of<L::L031::Container::WaitForAdmissionNoticeContainer>("L031"),
    Of<L::L032::Container::DriveToAirportContainer>("L032"),
    Of<L::L033::Container::WaitInPlaneContainer>("L033"),
    Of<L::L034::Container::WaitForBaggageContainer>("L034"),
    Of<L::L035::Container::WaitForLightContainer>("L035"),
    Of<L::L036::Container::PostPhotoContainer>("L036"),
    Of<L::L037::Container::WaitInsomniaContainer>("L037"),
    Of<L::L038::Container::WaitInSubwayContainer>("L038"),
    Of<L::L039::Container::WaitOrientationContainer>("L039"),
    Of<L::L000Title::GameTitleContainer>("Title"),
    Of<L::L000GameStart::GameStartMenuContainer>("GameStart"),
    Of<L::Common::Subway::SubwayContainer>("Subway"),
    Of<L::Common::SubwayCar::Container::SubwayCarContainer>("SubwayCar"),
    Of<L::LTestLevel::LTestLevelContainer>("LTestLevel"),
    Of<Scenes::TestPages::L901Container>("L901"),
    Of<Scenes::TestPages::L902Container>("L902"),
    Of<Scenes::TestPages::WiringLevelContainer>("Wiring"),
    Of<Codes::Modules::UISystem::UISystemContainer>("UISystem"),
};

}  // namespace

std::vector<std::string> LiveContainers() {
    std::vector<std::string> live;
    for (const Entry& c : kContainers)
        if (c.exists()) live.emplace_back(c.name);
    return live;
}

void ClearContainers() {
    for (const Entry& c : kContainers) c.clear();
}

}  // namespace Tests::Levels
