/*
 * Plain records with no logic: one gathers references to page objects, which read as null once the
 * object is gone, and the rest carry small values or, when empty, speak by their presence alone.
 */
#pragma once
// The shop's pages and the requests every purchase shares.

#include "core/components/common.hpp"

#include <vector>

namespace game {
class PlayerMenuState;
} // namespace game

namespace core {

struct ShopViewData : iData {
    ObjectRef bandPage;
    ObjectRef bandContent;
    ObjectRef itemPage;
    ObjectRef instrumContent;
    ObjectRef stylePage;
    ObjectRef styleContent;
    ObjectRef locationPage;
    ObjectRef locationContent;
    std::vector<Ref<game::PlayerMenuState>> playerMenuStates;
};

struct UpgradeItemLevelData : iData {
    int addLevel = 0;
    bool isBonus = false;
};

struct AddItemTag : iData {
    bool isShop = false;
};

struct ShoppingTag : iData {};
struct CloseShopTag : iData {};

} // namespace core
