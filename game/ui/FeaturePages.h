// Tab pages by class name: a tab dialog of one feature hosts the pages of another (the rankings'
// tab dialogs host the event pages) without seeing it. Pages are made on the tab's page player;
// their arguments come as one value map, as dialogs' do. Main thread only.
#pragma once

#include "engine/core/CCValue.h"

#include <functional>
#include <string>

class TabSubLayer;

namespace anim {
class Player;
}

namespace feature {

class FeatureHost;

// Makes an autoreleased page on the page player, or null when it cannot be made.
using PageFactory = std::function<TabSubLayer*(anim::Player* pagePlayer, const engine::ValueMap& args)>;

// The factory lives as long as the host; a later registration of the name replaces it.
void registerPage(FeatureHost& host, const std::string& name, PageFactory factory);

} // namespace feature

// A feature's page by class name through the process's host; null (logged once per name) when no
// feature registered it.
TabSubLayer* createFeaturePage(
    const std::string& name, anim::Player* pagePlayer, const engine::ValueMap& args = engine::ValueMap());
