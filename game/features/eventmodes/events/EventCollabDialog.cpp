/*
 * Builds a scrolling sheet inside the dialog's info part and picks one of two variants at set-up.
 * A process-wide flag and the event's fixed mission state decide which: the cleared sheet appears
 * only until its companion button has been tapped, after which the how-to sheet comes back. Set-up
 * fails just when the base init does; a layout without the info part or the scroll area still
 * opens, with sheet, scroll view and bar left null.
 */
#include "game/features/eventmodes/events/EventCollabDialog.h"

#include "anim/CustomSprite.h"
#include "anim/Player.h"
#include "engine/text/CCLabel.h"
#include "game/api/ClientState.h"
#include "game/api/EventData.h"
#include "game/api/EventInfo.h"
#include "game/api/PlayerData.h"
#include "game/ui/CommonDialog.h"
#include "game/ui/CommonUtil.h"
#include "game/ui/ScrollBarView.h"
#include "game/ui/UiRoles.h"

namespace {

constexpr int kCollaboration = 9;
constexpr const char* kCompanionLoginUrl = "https://companion.quroquro.example/login?uid=";
constexpr const char* kPartnerUrl = "https://partner.quroquro.example/";

// Nothing resets this, so it holds until the process ends and applies to each later dialog,
// whatever its event.
bool g_companionFollowed = false;

// Gives an empty id instead of failing while no player data is loaded.
std::string ownFriendId()
{
    ClientState* state = ClientState::getInstance();
    return state != nullptr && state->hasPlayerData() ? state->getPlayerData()->getFriendCode() : std::string();
}

void openCompanionPage()
{
    uirole::platformBridge().openUrl(EventCollabDialog::companionPageUrl(ownFriendId()));
}

} // namespace

EventCollabDialog* EventCollabDialog::create(const std::string& eventId)
{
    return makeDialogWith<EventCollabDialog>([&eventId](EventCollabDialog* d) { return d->initWithEventId(eventId); });
}

std::string EventCollabDialog::companionPageUrl(const std::string& friendId)
{
    return kCompanionLoginUrl + CommonUtil::percentEncode(friendId);
}

const char* EventCollabDialog::partnerPageUrl() { return kPartnerUrl; }

bool EventCollabDialog::companionLinkFollowed() { return g_companionFollowed; }

void EventCollabDialog::getDialogButtons(std::vector<DialogButton>& entries) const
{
    entries.push_back({ nullptr, "button_common_close2_1", RESULT_CANCEL });
}

void EventCollabDialog::scrollViewDidScroll(engine::extension::ScrollView*)
{
    // The delegate is registered before the bar is created, so a scroll reported in between finds
    // no bar yet.
    if (scrollBar != nullptr)
        scrollBar->refresh();
}

bool EventCollabDialog::initWithEventId(const std::string& eventId)
{
    if (!BaseDialog::init())
        return false;
    const std::string infoName = getInfoPartName();
    player->setPartVisible(infoName, true);
    anim::Player* info = player->getPartPlayer(infoName);
    const EventInfo* events = EventInfo::getInstance();
    const EventData* entry = events != nullptr ? events->getEventDataByType(eventId, kCollaboration) : nullptr;
    if (info != nullptr && entry != nullptr)
        CommonUtil::setEndDate(info, entry->getEndDate(), "ui_dummy_systemfont", 28);
    const bool cleared = !g_companionFollowed && events != nullptr && events->isFixedAreaMissionCleared();
    anim::PartStateInfo area;
    if (info == nullptr || !info->getPartState(area, "scroll_area"))
        return true;
    engine::Node* container = engine::Node::create();
    container->setVisible(true);
    sheet = anim::Player::create();
    sheet->setData("ui_collabomission");
    // Adapts an action without arguments to the button callback's signature; it does not limit how
    // often the action runs.
    const auto once = [](const std::function<void()>& act) {
        return [act](anim::CustomSprite*) { act(); };
    };
    if (cleared) {
        sheet->play("set_collabomission_tuto3/set_collabo_mission_clear", 0, 0);
        makeButton(sheet, "button_collabo_mission_friend_1", once([] {
            g_companionFollowed = true;
            openCompanionPage();
        }), true, false);
    } else {
        sheet->play("set_collabomission_tuto3/set_collabo_mission_tuto", 0, 0);
        makeButton(sheet, "button_collabo_mission_friend_1", once(openCompanionPage), true, false);
        makeButton(sheet, "button_collabo_mission_from_2",
            once([] { uirole::platformBridge().openUrl(kPartnerUrl); }), true, false);
        // Read once and captured by value, so the label and the copy button use the same text even
        // if the player data changes meanwhile.
        const std::string friendId = ownFriendId();
        sheet->setPartLabel("systemfont_id", friendId, engine::Color3B(124, 97, 74), 1, 1, 26);
        makeButton(sheet, "button_dummy_name_dummy_id_1", once([friendId] {
            uirole::platformBridge().copyToPasteboard(friendId);
            const uirole::TextSource& texts = uirole::textSource();
            CommonDialog::showMessage(
                texts.getText("LS_TEXT_COPY_FRIEND_ID"), texts.getText("LS_TEXT_FRIEND_ID"), 0, nullptr);
        }), true, false);
    }
    container->addChild(sheet);
    const engine::Size canvas = sheet->getCanvasSize();
    container->setContentSize(canvas);
    engine::Size view(area.sizeX, area.sizeY);
    // The view is never wider than the sheet: an area of 640 over a canvas of 600 gives a view of
    // 600.
    if (view.width > canvas.width)
        view.width = canvas.width;
    scrollView = engine::extension::ScrollView::create(view, container);
    scrollView->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    scrollView->setBounceable(false);
    scrollView->setDelegate(this);
    // Puts the view's lower edge one view height below the anchor part, so that its top edge lies
    // on the anchor.
    scrollView->setPosition(engine::Vec2(0, -view.height));
    info->addChildToPart("anc_collabo_tuto", scrollView, 0);
    // Starts at the top of the sheet. With y pointing up, a view of 500 over a canvas of 1200
    // needs the offset -700; offset 0 would show the bottom.
    scrollView->setContentOffset(engine::Vec2(0, view.height - canvas.height), false);
    scrollBar = ScrollBarView::create(scrollView, 2);
    return true;
}
