// The purchases the purchase sequence keeps between runs: one scrambled user-key pair
// ("purchases" with its check file "purchasesvrf") holding every kept purchase, saved through the
// user-key store's checked replace so an interrupted save leaves the old list whole.
//
// Files of the older form (one purchase in "pdtid", "trnid", "rct", "sign") are read as a list of
// that one purchase; the first save of the list removes them.
#pragma once

#include "game/ui/PurchaseRoles.h"

#include <string>
#include <vector>

namespace keptpurchases {

// Throws LoadUserKeyError when a kept file cannot be read or fails its check; nothing kept reads
// as an empty list.
std::vector<uirole::PendingPurchase> load();
// Throws SaveXorStringError when the new list could not be saved (the old one then stays).
void save(const std::vector<uirole::PendingPurchase>& kept);

// The list's text and back; decode throws LoadUserKeyError on text it cannot read.
std::string encode(const std::vector<uirole::PendingPurchase>& kept);
std::vector<uirole::PendingPurchase> decode(const std::string& text);

} // namespace keptpurchases
