#pragma once
// The cash-for-an-ad panel and the play-screen button that opens it. The offer pays
// `offerMult` seconds of income (the tuning's cashAdsMult).

namespace engine {
class Object;
}

namespace game {

class Builder;
class CashAdsMenu;
class PlayMenu;

CashAdsMenu& buildCashAdsMenu(const Builder& b, engine::Object& canvas, PlayMenu& playMenu,
                              int offerMult);

} // namespace game
