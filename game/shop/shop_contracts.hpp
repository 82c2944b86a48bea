#pragma once
// What --check-scenes holds the shop's screens to, beyond what loading checks:
// the figures a purchase works with, which would fault only in play (a
// vehicle without a price, a price that gives coins, two goods under one
// number).
namespace game {

void requireShopContracts();

}  // namespace game
