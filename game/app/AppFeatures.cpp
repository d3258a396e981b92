/*
 * Fills one feature registry and puts it in place as the process's feature host for as long as the
 * AppFeatures object lives. The registration list runs first, against the registry directly, and
 * only the finished registry is installed; the destructor withdraws it again. Features that need
 * something from the app get it here as a services object, so they do not have to know the app's
 * classes.
 */
#include "game/app/AppFeatures.h"

#include "game/app/AppCollectionServices.h"
#include "game/app/AppDojoServices.h"
#include "game/app/AppGachaServices.h"
#include "game/app/AppMissionsServices.h"
#include "game/app/AppOptionServices.h"
#include "game/app/AppProfileServices.h"
#include "game/features/boardgame/BoardGameFeature.h"
#include "game/features/collection/CollectionFeature.h"
#include "game/features/collection/CollectionServices.h"
#include "game/features/craft/CraftFeature.h"
#include "game/features/dojo/DojoFeature.h"
#include "game/features/event/EventFeature.h"
#include "game/features/eventmodes/EventModesFeature.h"
#include "game/features/friends/FriendsFeature.h"
#include "game/features/gacha/GachaFeature.h"
#include "game/features/garden/GardenFeature.h"
#include "game/features/giftbox/GiftboxFeature.h"
#include "game/features/missions/MissionsFeature.h"
#include "game/features/notices/NoticesFeature.h"
#include "game/features/options/OptionServices.h"
#include "game/features/options/OptionsFeature.h"
#include "game/features/profile/ProfileFeature.h"
#include "game/features/shop/ShopFeature.h"
#include "game/features/tutorial/TutorialFeature.h"
#include "game/puzzle/screen/PuzzleItemDialogs.h"
#include "game/ui/FeatureDirectory.h"
#include "game/ui/FixedDialogs.h"

// Each feature adds its registration here, with the small interface of what it needs from the
// app (implemented in game/app), e.g. registerGachaFeature(host, manager.gachaServices()).
void registerFeatures(feature::FeatureHost& host, GameManager& manager)
{
    // The dialogs of the layers below that are asked for by class name.
    registerFixedDialogs(host);
    registerPuzzleScreenDialogs(host);
    registerGiftboxFeature(host);
    registerCollectionFeature(host, makeCollectionServices(manager));
    registerNoticesFeature(host);
    registerTutorialFeature(host);
    // A reference to an object with static lifetime, unlike the dojo's services below, which are
    // made for this one registration and passed on as a unique_ptr.
    registerGachaFeature(host, appGachaServices(manager));
    registerFriendsFeature(host);
    registerShopFeature(host);
    registerEventFeature(host);
    registerOptionsFeature(host, makeOptionServices(manager));
    registerMissionsFeature(host, makeMissionsServices(manager));
    registerProfileFeature(host, makeProfileServices());
    registerEventModesFeature(host);
    registerBoardGameFeature(host);
    registerCraftFeature(host);
    registerDojoFeature(host, makeDojoServices());
    registerGardenFeature(host);
}

AppFeatures::AppFeatures(GameManager& manager)
    : _registry(std::make_unique<feature::FeatureRegistry>())
{
    // The registry is not yet the process's host at this point, so a registration function must
    // work on the host it is given and not on feature::featureHost().
    registerFeatures(*_registry, manager);
    feature::setFeatureHost(_registry.get());
}

AppFeatures::~AppFeatures()
{
    // Withdraws the host only if it is still this object's registry. If another one was installed
    // in the meantime, it stays in place.
    if (&feature::featureHost() == _registry.get())
        feature::setFeatureHost(nullptr);
}
