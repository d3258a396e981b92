/*
 * Gives a screen its touch handling and its lists. init ties one swallowing listener to the
 * virtual touch handlers, so a subclass changes behaviour by overriding them and leaves the
 * listener alone. The createTableView family chooses the player, area and anchor part, and
 * buildList does the shared work: it takes over the data source, creates the list and hangs it on
 * the anchor. Sources taken over stay alive until the layer's destructor.
 */
#include "game/ui/UIBaseLayer.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/core/CCEventListener.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEventDispatcher.h"
#include "game/ui/ListLayer.h"

#include <algorithm>

engine::Size partAreaSize(anim::Player* player, const std::string& partName)
{
    anim::PartStateInfo state;
    // A null player gets the same fallback as a missing part, so callers may pass one unchecked.
    if (player == nullptr || !player->getPartState(state, partName))
        return engine::Size(500.0f, 500.0f);
    return engine::Size(state.scaledSizeX, state.scaledSizeY);
}

UIBaseLayer::~UIBaseLayer()
{
    player = nullptr;
    // buildList enters a source in this vector only once, even when several lists share it, so no
    // source is deleted twice.
    for (engine::extension::TableViewDataSource* source : _ownedDataSources)
        delete source;
}

bool UIBaseLayer::init()
{
    const bool result = engine::Layer::init();
    if (!result)
        return false;
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan
        = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    touchListener->onTouchCancelled
        = [this](engine::Touch* touch, engine::Event* event) { onTouchCancelled(touch, event); };
    touchListener->claimsTouchAt = [this](const engine::Vec2& location) { return claimsTouchAt(location); };
    getEventDispatcher()->addListenerForNode(touchListener, this);
    // Part shaders are rebuilt after the app returns to the foreground.
    eventManager.addListenerWithFlag(
        "event_EnterForeground",
        [this](engine::EventCustom*) {
            // Read when the event arrives, not at init, because the player may be set or exchanged
            // in between and can still be null.
            if (player != nullptr)
                player->clearPartShaders();
        },
        false);
    return result;
}

bool UIBaseLayer::onTouchBegan(engine::Touch*, engine::Event*)
{
    return true;
}

bool UIBaseLayer::claimsTouchAt(const engine::Vec2&) const
{
    return true;
}

engine::Size UIBaseLayer::getScrollAreaSize(anim::Player* scrollPlayer)
{
    return partAreaSize(scrollPlayer, "scroll_area");
}

ListLayer* UIBaseLayer::buildList(engine::extension::TableViewDelegate* delegate,
    engine::extension::TableViewDataSource* dataSource, engine::extension::ScrollView::Direction direction,
    const char* anchorPartName, engine::Size size, anim::Player* listPlayer, const float* topInset)
{
    // A layer that is its own data source must not own itself, or its destructor would delete it
    // again. The cast finds the layer's data source interface, whose address may differ from this,
    // and gives null when the layer has none. The takeover comes before the checks below, so a
    // source passed in belongs to the layer even when null is returned, and the caller must not
    // delete it.
    if (dataSource != nullptr && dataSource != dynamic_cast<engine::extension::TableViewDataSource*>(this)
        && std::find(_ownedDataSources.begin(), _ownedDataSources.end(), dataSource) == _ownedDataSources.end()) {
        // Earlier lists of the layer still use their sources; each is deleted with the layer.
        _ownedDataSources.push_back(dataSource);
        listDataSource = dataSource;
    }
    if (listPlayer == nullptr)
        return nullptr;
    engine::Node* anchor = listPlayer->getPart(anchorPartName);
    if (anchor == nullptr)
        return nullptr;
    anchor->setCascadeOpacityEnabled(true);
    // A null topInset means that no inset is given and ListLayer::create decides; a pointer to 0
    // passes an explicit zero.
    ListLayer* list = topInset != nullptr ? ListLayer::create(dataSource, size, direction, *topInset)
                                          : ListLayer::create(dataSource, size, direction);
    if (list == nullptr)
        return nullptr;
    list->setAnchorPoint(engine::Vec2(0, 0));
    // Hung by its area, not by its rows: a list shorter than its area would otherwise stand above it.
    list->setPosition(0, -list->getViewSize().height);
    list->setDelegate(delegate);
    list->setCascadeOpacityEnabled(true);
    anchor->addChild(list);
    return list;
}

ListLayer* UIBaseLayer::createTableView(engine::extension::TableViewDelegate* delegate,
    engine::extension::TableViewDataSource* dataSource, engine::extension::ScrollView::Direction direction,
    anim::Player* listPlayer)
{
    if (listPlayer == nullptr)
        listPlayer = player;
    // The size comes from the virtual getScrollAreaSize, so a subclass can change the area here.
    // Without a player the 500 x 500 is never used for a list: buildList only takes over the
    // source and returns null.
    const engine::Size size = listPlayer != nullptr ? getScrollAreaSize(listPlayer) : engine::Size(500, 500);
    return buildList(delegate, dataSource, direction, "anc_list_item", size, listPlayer, nullptr);
}

ListLayer* UIBaseLayer::createPageList(engine::extension::TableViewDelegate* delegate,
    engine::extension::TableViewDataSource* dataSource, anim::Player* listPlayer)
{
    ListLayer* list
        = createTableView(delegate, dataSource, engine::extension::ScrollView::Direction::VERTICAL, listPlayer);
    if (list == nullptr)
        return nullptr;
    list->setBounceable(false);
    list->reloadData();
    // buildList has already set this position; repeating it after the reload holds the list by its
    // view whatever the reload did. A view 600 high sits at -600, which puts its top edge at the
    // anchor.
    list->setPosition(0, -list->getViewSize().height);
    return list;
}

ListLayer* UIBaseLayer::createTableViewOnPart(engine::extension::TableViewDelegate* delegate,
    engine::extension::TableViewDataSource* dataSource, engine::extension::ScrollView::Direction direction,
    const char* anchorPartName, const char* areaPartName, anim::Player* listPlayer, float listValue)
{
    if (listPlayer == nullptr)
        listPlayer = player;
    // Unlike createTableView this passes listValue on as the top inset, even when it is 0, and
    // measures the named part directly, past any getScrollAreaSize override.
    return buildList(delegate, dataSource, direction, anchorPartName, partAreaSize(listPlayer, areaPartName),
        listPlayer, &listValue);
}
