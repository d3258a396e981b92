// The levels of a craft event's product, as its window and its rank-up dialogs count them.
#pragma once

namespace craftlevels {

// The product's last level: the rank-up to it completes the product.
inline constexpr int kMaxLevel = 5;

} // namespace craftlevels
