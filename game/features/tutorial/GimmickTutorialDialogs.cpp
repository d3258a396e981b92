/*
 * Shows gimmick help in two steps: a list of picture buttons, then a scrolling page for the tapped
 * one. Entering the index fills a static id list and a static texture map, and the list's data
 * source reads both back when it sets up a row, so they must be filled before the list is built. A
 * tapped row is turned into a gimmick id by its position in that same list and opens the popup on
 * top. The popup picks and loads its own sheet on entering. Each dialog's destructor gives back
 * the art that the dialog loaded.
 */
#include "game/features/tutorial/GimmickTutorialDialogs.h"

#include "anim/Player.h"
#include "engine/core/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/renderer/CCTextureCache.h"
#include "engine/scene/CCSprite.h"
#include "game/api/GameData.h"
#include "game/features/tutorial/TutorialPageParts.h"
#include "game/puzzle/screen/MainWnd.h"
#include "game/ui/ListDataSource.h"
#include "game/ui/ListLayer.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/ScrollPage.h"

#include <cstdio>

namespace {

using tutorialpage::kAnchor;
using tutorialpage::kArea;

// Puts the id, then the variant, into the pattern, so a pattern must use them in that order:
// "ui_tuto_gi_%05d_%s" with 12 and "ab" gives "ui_tuto_gi_00012_ab". A pattern without %s ignores
// the variant. Text beyond 127 characters is cut off.
std::string named(const char* pattern, int id, const std::string& variant = {})
{
    char text[128];
    std::snprintf(text, sizeof(text), pattern, id, variant.c_str());
    return text;
}

engine::TextureCache* textures()
{
    return engine::Director::getInstance()->getTextureCache();
}

// Keeps no rows of its own: the count and the art are read from the index dialog's static
// containers at each call, so a row number means a position in gimmickList().
class GimmickListDataSource final : public ListDataSource {
public:
    engine::Size cellSizeForTable(TableView*) override { return engine::Size(580, 98); }
    std::int64_t numberOfCellsInTableView(TableView*) override
    {
        return static_cast<std::int64_t>(GimmickTutorialIndexDialog::gimmickList().size());
    }
    std::string getDataKey() const override { return "ui_menu_option"; }
    std::string getAnimeKey() const override { return "set_tuto_gi_index/set_tuto_gi_index"; }
    void getButtonNames(std::vector<const char*>& names) const override { names.push_back(kButton); }
    void setupCell(anim::Player* row, std::int64_t index) override
    {
        const auto& list = GimmickTutorialIndexDialog::gimmickList();
        // Keeps a row number that no longer fits the list from indexing past its end.
        if (row == nullptr || index < 0 || index >= static_cast<std::int64_t>(list.size()))
            return;
        const auto& art = GimmickTutorialIndexDialog::buttonTextures();
        const auto found = art.find(list[static_cast<std::size_t>(index)]);
        anim::Player* button = row->getPartPlayer(kButton);
        // A gimmick without button art keeps the layout's own picture.
        if (button != nullptr && found != art.end() && found->second != nullptr)
            button->replaceCellMapTexture("ui_dummy_tuto_gi_button", found->second);
    }

private:
    static constexpr const char* kButton = "button_tuto_gi_tuto_gi_1";
};

} // namespace

// --- GimmickTutorialBaseDialog -------------------------------------------------------------------

GimmickTutorialBaseDialog::ArtVariant GimmickTutorialBaseDialog::artVariant()
{
    const GameData* game = GameData::getInstance();
    if (game == nullptr)
        return {};
    // The event mode is tested first, so it wins when the dinner mode is on as well; dinner is
    // then reported as false.
    if (game->isEventMode())
        return { game->getEventId(), false };
    return { {}, game->isDinnerMode() };
}

void GimmickTutorialBaseDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

void GimmickTutorialBaseDialog::scrollViewDidScroll(engine::extension::ScrollView*)
{
    // The bar stays null until content is hung, and also for a popup picture that fits its view,
    // yet scroll callbacks can still arrive.
    if (scrollBar != nullptr)
        scrollBar->refresh();
}

// --- GimmickTutorialIndexDialog ------------------------------------------------------------------

std::vector<std::int32_t>& GimmickTutorialIndexDialog::gimmickList()
{
    // One list for the whole program, so the data source can reach it without a pointer to the
    // dialog. It outlives the dialog and is emptied at the next onEnter.
    static std::vector<std::int32_t> list;
    return list;
}

std::map<std::int32_t, engine::Texture2D*>& GimmickTutorialIndexDialog::buttonTextures()
{
    static std::map<std::int32_t, engine::Texture2D*> loaded;
    return loaded;
}

GimmickTutorialIndexDialog* GimmickTutorialIndexDialog::create()
{
    return makeDialog<GimmickTutorialIndexDialog>();
}

GimmickTutorialIndexDialog::~GimmickTutorialIndexDialog()
{
    // Ids whose art failed to load are kept with a null texture, hence the check.
    for (const auto& [id, texture] : buttonTextures())
        if (texture != nullptr)
            textures()->removeTexture(texture);
    // The map holds plain pointers, so it is emptied together with the cache entries; otherwise
    // the next index would find the ids present and use removed textures.
    buttonTextures().clear();
}

// Tries the variant's name first and the plain one last; the first that loads wins. For id 7 in
// the dinner mode that is ui_tuto_gi_00007_button_di.png, then ui_tuto_gi_00007_button.png.
engine::Texture2D* GimmickTutorialIndexDialog::loadButtonTexture(std::int32_t id, const ArtVariant& variant)
{
    std::vector<std::string> names;
    if (!variant.eventId.empty())
        names.push_back(named("ui/texture/ui_tuto_gi_%05d_button_%s.png", id, variant.eventId));
    else if (variant.dinner)
        names.push_back(named("ui/texture/ui_tuto_gi_%05d_button_di.png", id));
    names.push_back(named("ui/texture/ui_tuto_gi_%05d_button.png", id));
    for (const std::string& name : names)
        if (engine::Texture2D* texture = textures()->addImage(name))
            return texture;
    return nullptr;
}

void GimmickTutorialIndexDialog::onEnter()
{
    GimmickTutorialBaseDialog::onEnter();
    // onEnter can run more than once for a dialog; a list that is already built is kept.
    if (tableView != nullptr)
        return;
    gimmickList().clear();
    const ArtVariant variant = artVariant();
    for (const std::int32_t id : MainWnd::getStageRelatedGimmicks()) {
        gimmickList().push_back(id);
        // Loads once per id, even if the stage names it twice. A failed load is stored as null
        // too, so it isn't tried again while the map lives.
        if (buttonTextures().count(id) == 0)
            buttonTextures()[id] = loadButtonTexture(id, variant);
    }
    // The list and the art are filled by now, as the data source may be asked for rows as soon as
    // the list is created.
    anim::Player* list = player != nullptr ? player->getPartPlayer(getLayoutPartName()) : nullptr;
    if (list == nullptr)
        return;
    tableView = createPageList(this, new GimmickListDataSource(), list);
    if (tableView == nullptr)
        return;
    scrollBar = ScrollBarView::create(tableView, 2);
}

void GimmickTutorialIndexDialog::tableCellTouched(engine::extension::TableView*, engine::extension::TableViewCell* cell)
{
    // Ignores taps while this dialog isn't the active one, such as a second tap after the popup
    // has opened.
    if (!isActive() || cell == nullptr)
        return;
    const std::int64_t index = cell->getIdx();
    if (index < 0 || index >= static_cast<std::int64_t>(gimmickList().size()))
        return;
    openDialogOnTop(GimmickTutorialPopupDialog::create(gimmickList()[static_cast<std::size_t>(index)]), nullptr);
}

// --- GimmickTutorialPopupDialog ------------------------------------------------------------------

GimmickTutorialPopupDialog* GimmickTutorialPopupDialog::create(std::int32_t id)
{
    // The id is set before init, so it is in place by the time onEnter chooses the page.
    return makeDialogWith<GimmickTutorialPopupDialog>([id](GimmickTutorialPopupDialog* dialog) {
        dialog->gimmickId = id;
        return dialog->init();
    });
}

GimmickTutorialPopupDialog::~GimmickTutorialPopupDialog()
{
    // An empty name means onEnter never ran, so there is no sheet to give back.
    if (!pageName.empty())
        scrollpage::unloadSheet("ui/texture/" + pageName);
}

// The returned name serves three times: as the sheet to load, as the frame's name with ".png"
// added, and as the sheet to unload in the destructor.
std::string GimmickTutorialPopupDialog::loadPage(std::int32_t id, const ArtVariant& variant)
{
    if (!variant.eventId.empty() || variant.dinner) {
        const std::string name = variant.eventId.empty() ? named("ui_tuto_gi_%05d_di", id)
                                                         : named("ui_tuto_gi_%05d_%s", id, variant.eventId);
        // A variant without its own sheet falls through to the plain page.
        if (scrollpage::loadSheet("ui/texture/" + name))
            return name;
    }
    const std::string plain = named("ui_tuto_gi_%05d", id);
    scrollpage::loadSheet("ui/texture/" + plain);
    return plain;
}

void GimmickTutorialPopupDialog::onEnter()
{
    GimmickTutorialBaseDialog::onEnter();
    // The name doubles as the mark that the page was already loaded, so entering again neither
    // loads the sheet nor hangs the picture twice.
    if (!pageName.empty())
        return;
    pageName = loadPage(gimmickId, artVariant());
    engine::SpriteFrame* frame = scrollpage::findFrame(pageName + ".png");
    anim::Player* page = player != nullptr ? player->getPartPlayer(getLayoutPartName()) : nullptr;
    // The name stays set on this path, so the destructor still unloads the sheet and a later
    // onEnter doesn't try again.
    if (frame == nullptr || page == nullptr || page->getPart(kArea) == nullptr) {
        engine::log("GimmickTutorialPopupDialog: no page for %d", gimmickId);
        return;
    }
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrame(frame);
    scrollView = scrollpage::hang(page, kArea, kAnchor, picture, this);
    if (scrollView == nullptr)
        return;
    // Lets touches on the page travel on to the listeners behind the scroll view.
    scrollView->setSwallowTouches(false);
    // Only a picture taller than the view gets a bar; at equal height there is nothing to scroll.
    if (picture->getContentSize().height > scrollView->getViewSize().height)
        scrollBar = ScrollBarView::create(scrollView, 2);
}
