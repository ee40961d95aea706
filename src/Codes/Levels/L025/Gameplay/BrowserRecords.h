#pragma once
// The browser's two records. PageHistory is one entry of the back history: a page, and for the
// item page the item it showed (Missing for every other page). ItemData describes one shop item:
// the layout template the item page builds for it, its three pictures, its review stars, its
// prices and its three related items.
#include <memory>
#include <string>

#include "Codes/Levels/L025/Container/WaitForOnlineShoppingContainer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"

namespace Codes::Levels::L025::Gameplay {

struct PageHistory {
    Container::EBrowserPageType pageType = Container::EBrowserPageType::MainPage;
    Container::EItemType itemType = Container::EItemType::Missing;

    explicit PageHistory(Container::EBrowserPageType page) : pageType(page), itemType(Container::EItemType::Missing) {}
    explicit PageHistory(Container::EItemType item) : pageType(Container::EBrowserPageType::ItemPage), itemType(item) {}
    bool operator==(const PageHistory&) const = default;
};

struct ItemData {
    Container::EItemType itemType = Container::EItemType::Missing;
    std::shared_ptr<engine::Prefab> layout;
    std::shared_ptr<engine::Sprite> image;
    std::shared_ptr<engine::Sprite> smallImage;
    std::shared_ptr<engine::Sprite> largeImage;
    int numStars = 0;
    std::string priceText;
    bool onSale = false;
    std::string salePriceText;
    Container::EItemType relatedItem1 = Container::EItemType::Missing;
    Container::EItemType relatedItem2 = Container::EItemType::Missing;
    Container::EItemType relatedItem3 = Container::EItemType::Missing;
};

}  // namespace Codes::Levels::L025::Gameplay
