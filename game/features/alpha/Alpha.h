/*
 * Declares the value that betaValue() passes on to its callers.
 */
#pragma once
int alphaValue();
