// Where a window puts its tutorial's veil, talk and guide.
#pragma once

namespace tutoriallayers {

// The three keep their order among themselves (veil lowest, guide highest) above all else the
// window shows: its picture, the dialogs inside it and its header. Below the picture a veil
// would darken nothing and its hand would not be seen.
constexpr int kTutorialZOrder = 2000;
constexpr int kFocusZOrder = kTutorialZOrder - 3;
constexpr int kTalkZOrder = kTutorialZOrder - 2;
constexpr int kGuideZOrder = kTutorialZOrder - 1;

} // namespace tutoriallayers
