#pragma once
// Level L097 ("L097", waiting for Julia's visit): its container, the model, the commands and
// events through which the level's parts talk, and the base of its view controllers.
//
// The model: Season (the season outside the window, Spring1 first, only ever one step on),
// SudokuState (where the newspaper and its sudoku stand), HandState (what Adam's hand holds),
// PhotoBoardCondition (the photo board on the wall and after it falls), TransitionDuration
// (1.5 s: one panel split; who takes over after a split waits this long) and DeliveryShowTime
// (1 s: how long the delivery close-up stays open). A new subscriber of a reactive value hears it
// at once; a repeat of the value reaches nobody.
//
// The container is cleared with the level's flow, so a later visit starts from a fresh model
// (Spring1, an empty hand), not from the third winter the last visit ended in.
#include <span>
#include <string_view>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L097 {

enum class ESeason {
    Spring1 = 0, Summer1, Fall1, Winter1,
    Spring2, Summer2, Fall2, Winter2,
    Spring3, Summer3, Fall3, Winter3,
};
inline constexpr int kSeasonCount = 12;

enum class ESudokuState { None = 0, PenMove = 1, ChooseNumber = 2, HandPickUp = 3, HandPutDown = 4 };
enum class EHandState { Empty = 0, Duster = 1, Newspaper = 2, PhotoBoard = 3 };
enum class EPhotoBoardCondition { OnWall = 0, Shake = 1, Dropped = 2, OnDesk = 3, Repaired = 4 };
enum class ETableItemType {
    PhotoKimono = 0, PhotoParty, PhotoEatIce,
    SouvenirMatryoshka, SouvenirSoldier, SouvenirDaruma, SouvenirDurian, SouvenirEiffel,
    Newspaper,
};

// The photo board's keepsakes, each with one place on the board.
enum class EPhotoBoardItem {
    MovieTicket = 0, ParkTicket, FamilyPhoto, WeddingPhoto, BoardingPass, DriverLicense,
    AwardPhoto, EmployeeCard, GraduationPhoto, JohnnyPhoto, StoryBook, BabyPhoto,
};

constexpr std::string_view PhotoBoardItemName(EPhotoBoardItem item) {
    switch (item) {
        case EPhotoBoardItem::MovieTicket: return "MovieTicket";
        case EPhotoBoardItem::ParkTicket: return "ParkTicket";
        case EPhotoBoardItem::FamilyPhoto: return "FamilyPhoto";
        case EPhotoBoardItem::WeddingPhoto: return "WeddingPhoto";
        case EPhotoBoardItem::BoardingPass: return "BoardingPass";
        case EPhotoBoardItem::DriverLicense: return "DriverLicense";
        case EPhotoBoardItem::AwardPhoto: return "AwardPhoto";
        case EPhotoBoardItem::EmployeeCard: return "EmployeeCard";
        case EPhotoBoardItem::GraduationPhoto: return "GraduationPhoto";
        case EPhotoBoardItem::JohnnyPhoto: return "JohnnyPhoto";
        case EPhotoBoardItem::StoryBook: return "StoryBook";
        case EPhotoBoardItem::BabyPhoto: return "BabyPhoto";
    }
    return "";
}

namespace Gameplay {
class PhotoBoardItemInteractable;
}

// The season's name as the code spells it ("" for a value outside the enum).
constexpr std::string_view SeasonName(ESeason season) {
    switch (season) {
        case ESeason::Spring1: return "Spring1";
        case ESeason::Summer1: return "Summer1";
        case ESeason::Fall1: return "Fall1";
        case ESeason::Winter1: return "Winter1";
        case ESeason::Spring2: return "Spring2";
        case ESeason::Summer2: return "Summer2";
        case ESeason::Fall2: return "Fall2";
        case ESeason::Winter2: return "Winter2";
        case ESeason::Spring3: return "Spring3";
        case ESeason::Summer3: return "Summer3";
        case ESeason::Fall3: return "Fall3";
        case ESeason::Winter3: return "Winter3";
    }
    return "";
}

constexpr std::string_view SudokuStateName(ESudokuState state) {
    switch (state) {
        case ESudokuState::None: return "None";
        case ESudokuState::PenMove: return "PenMove";
        case ESudokuState::ChooseNumber: return "ChooseNumber";
        case ESudokuState::HandPickUp: return "HandPickUp";
        case ESudokuState::HandPutDown: return "HandPutDown";
    }
    return "";
}

constexpr std::string_view HandStateName(EHandState state) {
    switch (state) {
        case EHandState::Empty: return "Empty";
        case EHandState::Duster: return "Duster";
        case EHandState::Newspaper: return "Newspaper";
        case EHandState::PhotoBoard: return "PhotoBoard";
    }
    return "";
}

constexpr std::string_view PhotoBoardConditionName(EPhotoBoardCondition condition) {
    switch (condition) {
        case EPhotoBoardCondition::OnWall: return "OnWall";
        case EPhotoBoardCondition::Shake: return "Shake";
        case EPhotoBoardCondition::Dropped: return "Dropped";
        case EPhotoBoardCondition::OnDesk: return "OnDesk";
        case EPhotoBoardCondition::Repaired: return "Repaired";
    }
    return "";
}

namespace Container::Model {

class WaitJuliaVisitModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<ESeason> Season{ESeason::Spring1};
    engine::ReactiveProperty<ESudokuState> SudokuState{ESudokuState::None};
    engine::ReactiveProperty<EHandState> HandState{EHandState::Empty};
    engine::ReactiveProperty<EPhotoBoardCondition> PhotoBoardCondition{EPhotoBoardCondition::OnWall};
    float TransitionDuration = 1.5f;
    float DeliveryShowTime = 1.0f;

    // The hand reads the newspaper or holds the photo board: the seasons, the deliveries and the
    // ambulance wait.
    bool HandIsBusy() const {
        const auto h = HandState.Value();
        return h == EHandState::Newspaper || h == EHandState::PhotoBoard;
    }

protected:
    void OnInit() override {}
};

}  // namespace Container::Model

namespace Container {

using WaitJuliaVisitContainer = Common::Kit::LevelContainer<Model::WaitJuliaVisitModel>;
// What the flow, the hand, the interactables and the bubble share: the level's container and model.
using WaitJuliaVisitContainerUser = Common::Kit::LevelContainerUser<WaitJuliaVisitContainer>;
// The base of the level's view controllers (the window, the deliveries, the table, the sudoku).
using WaitJuliaVisitViewController = Common::Kit::LevelViewController<WaitJuliaVisitContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

// A delivery was handed over with these items. The items are a read-only view of the delivery's
// own list: a listener reads them (and copies what it keeps), it cannot change the scene's list.
class NotifyReceiveDeliveryArgs : public SimpleEventArgs {
public:
    NotifyReceiveDeliveryArgs() = default;
    explicit NotifyReceiveDeliveryArgs(std::span<const ETableItemType> items) : items(items) {}
    std::span<const ETableItemType> items;
};

// The number bubble confirmed a number to write into the selected cell.
class NotifyChooseSudokuNumberArgs : public SimpleEventArgs {
public:
    NotifyChooseSudokuNumberArgs() = default;
    explicit NotifyChooseSudokuNumberArgs(int number) : number(number) {}
    int number = 0;
};

// The number bubble confirmed a pencil note for the selected cell.
class NotifyAddSudokuNoteArgs : public SimpleEventArgs {
public:
    NotifyAddSudokuNoteArgs() = default;
    explicit NotifyAddSudokuNoteArgs(int noteNumber) : noteNumber(noteNumber) {}
    int noteNumber = 0;
};

// The number bubble confirmed erasing the selected cell.
class NotifyEraseSudokuNumberArgs : public SimpleEventArgs {};

// A cell got its right number: the page checks whether every cell is right.
class NotifyCheckSudokuCompleteArgs : public SimpleEventArgs {};

// The close-up hand touched a loose keepsake, which it now takes hold of (sent while the
// keepsake's touch runs, so the hand holds it before the touch returns).
class NotifyPickPhotoBoardItemArgs : public SimpleEventArgs {
public:
    NotifyPickPhotoBoardItemArgs() = default;
    explicit NotifyPickPhotoBoardItemArgs(Gameplay::PhotoBoardItemInteractable* item) : item(item) {}
    Gameplay::PhotoBoardItemInteractable* item = nullptr;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using Model::WaitJuliaVisitModel;

using ChangeSeasonCommand = Kit::SetModelCommand<&WaitJuliaVisitModel::Season>;
using ChangeSudokuStateCommand = Kit::SetModelCommand<&WaitJuliaVisitModel::SudokuState>;
using ChangeHandStateCommand = Kit::SetModelCommand<&WaitJuliaVisitModel::HandState>;
using ChangePhotoBoardConditionCommand = Kit::SetModelCommand<&WaitJuliaVisitModel::PhotoBoardCondition>;
using ReceiveDeliveryCommand = Kit::RelayEventCommand<Event::NotifyReceiveDeliveryArgs>;
using ChooseSudokuNumberCommand = Kit::RelayEventCommand<Event::NotifyChooseSudokuNumberArgs>;
using AddSudokuNoteCommand = Kit::RelayEventCommand<Event::NotifyAddSudokuNoteArgs>;
using EraseSudokuNumberCommand = Kit::RelayEventCommand<Event::NotifyEraseSudokuNumberArgs>;
using CheckSudokuCompleteCommand = Kit::RelayEventCommand<Event::NotifyCheckSudokuCompleteArgs>;
using PickPhotoBoardItemCommand = Kit::RelayEventCommand<Event::NotifyPickPhotoBoardItemArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L097
