/*
 * Builds the dialog through makeDialog; its behaviour comes from BannerBaseDialog.
 */
#include "game/features/options/BannerIndexDialog.h"

BannerIndexDialog* BannerIndexDialog::create()
{
    return makeDialog<BannerIndexDialog>();
}
