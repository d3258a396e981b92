// Opening a dialog over whatever window the running scene shows, for code that holds no window.
#pragma once

#include "game/ui/BaseWnd.h"

class BaseDialog;

// Adds the dialog to the current window at the z-order, positions it and opens it. False (and
// nothing opened, the callback never called) when there is no dialog or no current window.
bool openDialogOnCurrentWnd(BaseDialog* dialog, const BaseWnd::CloseCallback& callback, int zOrder);
