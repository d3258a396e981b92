#include "game/features/gacha/GachaDialogs.h"

#include "game/ui/FeatureDirectory.h"

namespace gacha {

void registerGachaDialogs(feature::FeatureHost& host)
{
    (void)host;
}

} // namespace gacha
