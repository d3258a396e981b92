// UIBaseLayer: the base of every window, dialog and tab page. It keeps the names of the
// animation the screen shows and the player that shows it, and takes every touch that reaches
// it, so that nothing below the topmost screen reacts. Main thread only.
#pragma once

#include "engine/extension/CCScrollView.h"
#include "engine/scene/CCLayer.h"
#include "game/ui/EventManager.h"

#include <string>
#include <vector>

namespace anim {
class Player;
}
namespace engine {
class EventListenerCustom;
class EventListenerTouchOneByOne;
namespace extension {
class TableViewDataSource;
class TableViewDelegate;
} // namespace extension
} // namespace engine
class ListLayer;

class UIBaseLayer : public engine::Layer {
public:
    UIBaseLayer(const UIBaseLayer&) = delete;
    UIBaseLayer& operator=(const UIBaseLayer&) = delete;

    [[nodiscard]] bool init() override;
    // Always claims the touch: the menus of the screen's players see it first (children are
    // visited after their parent), and what no button took stops here.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Whether onTouchBegan claims a touch at this location, answered without acting: the wheel
    // reaches no list under a layer that would take a touch there. A layer that claims touches
    // otherwise than onTouchBegan does here says so in both.
    virtual bool claimsTouchAt(const engine::Vec2& location) const;

    // The scaled size of the part "scroll_area" in the player's current frame; 500 x 500 when
    // the part does not exist.
    virtual engine::Size getScrollAreaSize(anim::Player* player);

    // A list hanging below the part "anc_list_item" of the player (the layer's when null), as
    // large as getScrollAreaSize; null when the part is missing. A data source that is not the
    // layer itself is owned by the layer from here on.
    ListLayer* createTableView(engine::extension::TableViewDelegate* delegate,
        engine::extension::TableViewDataSource* dataSource, engine::extension::ScrollView::Direction direction,
        anim::Player* listPlayer = nullptr);
    // A vertical list without bounce, its rows loaded, hung by its view (not by its rows) so that
    // a short list starts at the top of the area too.
    ListLayer* createPageList(engine::extension::TableViewDelegate* delegate,
        engine::extension::TableViewDataSource* dataSource, anim::Player* listPlayer);
    ListLayer* createTableViewOnPart(engine::extension::TableViewDelegate* delegate,
        engine::extension::TableViewDataSource* dataSource, engine::extension::ScrollView::Direction direction,
        const char* anchorPartName, const char* areaPartName, anim::Player* listPlayer, float listValue);

    std::string projectFile;
    std::string dataKey;
    std::string animePackName;
    std::string animationName;
    // animePackName + "/" + animationName
    std::string animeKey;
    // The screen's main player, a child of the layer; holds no reference of its own.
    anim::Player* player = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::extension::TableViewDataSource* listDataSource = nullptr;
    // Every custom-event listener of the screen; they end with it.
    EventManager eventManager;

protected:
    UIBaseLayer() = default;
    ~UIBaseLayer() override;

    ListLayer* buildList(engine::extension::TableViewDelegate* delegate,
        engine::extension::TableViewDataSource* dataSource, engine::extension::ScrollView::Direction direction,
        const char* anchorPartName, engine::Size size, anim::Player* listPlayer, const float* topInset);

    std::vector<engine::extension::TableViewDataSource*> _ownedDataSources;
};

// The scaled size of a part in the player's current frame, or 500 x 500 when it is missing.
engine::Size partAreaSize(anim::Player* player, const std::string& partName);
