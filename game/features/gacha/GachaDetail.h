// Opening a character's detail dialog from a gacha screen: the owned form when the player has
// the character, else the not-obtained form. The collection registers both by name; while it has
// not, nothing opens (logged by the directory).
#pragma once

class BaseWnd;

namespace gacha {

// The argument keys of the detail dialogs.
inline constexpr char kQuroIdKey[] = "quroId";
inline constexpr char kDetailModeKey[] = "mode";

// Opens the dialog on top of host with a close callback that does nothing; false when none
// could be made.
bool openQuroDetail(BaseWnd* host, int quroId);
bool ownsQuro(int quroId);

} // namespace gacha
