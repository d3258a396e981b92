/*
 * Pairs tab buttons with pages and switches between them by name. makeTab fills the tabs map and
 * binds the button's tap to selectTab, which walks the whole map so that showing one page also
 * hides the others. A name not in the map hides them all and enables all buttons.
 */
#include "game/ui/BaseTabDialog.h"

#include "anim/Player.h"

bool TabSubLayer::initWithPlayer(anim::Player* pagePlayer)
{
    if (!UIBaseLayer::init())
        return false;
    player = pagePlayer;
    return true;
}

bool TabSubLayer::onTouchBegan(engine::Touch*, engine::Event*)
{
    return false;
}

bool TabSubLayer::claimsTouchAt(const engine::Vec2&) const
{
    return false;
}

bool BaseTabDialog::init()
{
    return BaseWnd::init();
}

void BaseTabDialog::makeTab(const std::string& name, const std::string& pagePart, TabSubLayer* page)
{
    if (page == nullptr)
        return;
    tabs[name] = page;
    page->pagePartName = pagePart;
    if (anim::Player* tabPlayer = getTabButtonPlayer())
        makeButton(tabPlayer, name.c_str(), [this, name](anim::CustomSprite*) { selectTab(name); });
    // A page that already has a parent stays where its maker put it.
    if (page->getParent() == nullptr)
        addChild(page);
}

void BaseTabDialog::selectTab(const std::string& name)
{
    anim::Player* tabPlayer = getTabButtonPlayer();
    for (auto& [tabName, page] : tabs) {
        const bool selected = tabName == name;
        if (tabPlayer != nullptr) {
            tabPlayer->setButtonEnabled(tabName, !selected);
            tabPlayer->setPartVisible(page->pagePartName, selected);
        }
        if (selected)
            page->onTabSelected();
    }
}
