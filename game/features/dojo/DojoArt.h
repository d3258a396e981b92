// The dojo screens' shared drawing: the level art (entry, first level, number with unit), the
// level and season texts, the player's icon and medal, and labels on parts. Main thread only.
#pragma once

#include "engine/math/CCTypes.h"

#include <string>

namespace anim {
class Player;
} // namespace anim

namespace dojoart {

// The brown of the dojo's labels.
inline constexpr engine::Color3B kBrown { 86, 70, 70 };
// The number style of the reward amounts.
inline constexpr int kRewardNumberStyle = 4;

// The level art of the panels: below 1 the entry art, 1 the first-level art with the unit, above
// that the number with the unit.
void showLevelArt(anim::Player* player, int level);
// The certificate's level art: 1 the first-level art, any other the number; the unit always.
void showCertificateLevel(anim::Player* player, int level);
// The texts are English (their sizes and level words differ).
bool isEnglish();
// "%d rank" in English; elsewhere "%d段", "初段" for level 1.
std::string levelText(int level);
// The season label's text for a season's text ("1", "5" ...).
std::string seasonText(const std::string& season);
// The season text of an event (its master row's extra text, "1" without one).
std::string eventSeasonText(const std::string& eventId);
// A label on the part, replacing the part's earlier label; nothing when the part is missing.
void putLabel(anim::Player* player, const std::string& part, const std::string& text, const engine::Color3B& colour,
    float size);
// The picture on "usericon" (its own image hidden), "ui_usericon_dummy" hidden, and the medal.
void showIcon(anim::Player* player, int pictureId, int pictureKind, int titleId);

} // namespace dojoart
