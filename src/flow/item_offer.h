#pragma once
// The level flow's single-product offers: extra moves, the switch booster,
// free coins. Each grants the product's pack and then runs `granted`; a
// refused purchase (too few coins, a video not watched) grants nothing and
// runs nothing. Until the purchase panel is built these buy at once, with
// the same rules it applies: coins are spent through Utils::TrySpendCoins
// (a tip when they are too few), a video is the placement "PanelBuyItem" +
// the product id.
#include <functional>
#include <string>

namespace hexpop {

// Fire and forget, like the panel it stands for.
void OfferForCoins(std::string productId, std::function<void()> granted);
void OfferForVideo(std::string productId, std::function<void()> granted);

}  // namespace hexpop
