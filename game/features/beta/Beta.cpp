/*
 * Forwards alpha's value unchanged, so beta has none of its own.
 */
#include "game/features/alpha/Alpha.h"
int betaValue() { return alphaValue(); }
