// The craft team's lists: the cheer list (most recently cheered first, a cheer button and a
// friend offer per member, the helpers' bonus tier) and the member list (a friend offer per
// member). Both keep the members' player ids and look each record up when a row is drawn, so
// that an answer refilling the team while a list is open leaves no row pointing at a gone
// record; a member no longer in the team draws an empty row.
#pragma once

#include "game/ui/UiListBaseDialog.h"

#include <cstdint>
#include <string>
#include <vector>

class CraftInfo;
class CraftTeamPlayerData;
class HttpData;
class _ListDataSource;

namespace craftteam {

// The team's player ids, most recently cheered first (ties in id order).
std::vector<std::string> cheerOrder(const CraftInfo& craft);
// The team's player ids in the team's own order.
std::vector<std::string> memberOrder(const CraftInfo& craft);
// The bonus tier of a number of helpers: 1-10 1, 11-20 2, 21-50 3, 51-80 4, 81-99 5, else 0.
int bonusTier(int helpPlayerCount);
// Cheered within the last hour.
bool showsCheerMarks(int64_t now, int64_t lastHelpReceiveTime);

// The friend offer's outcome for a member: what the row and the record become.
enum class OfferOutcome { Sent, AlreadyOffered, NoSuchPlayer, Unable, TooManyFriends, ListChanged, Refused };
OfferOutcome offerOutcomeOf(int resultCode);

} // namespace craftteam

class CraftTeamListDialog : public UiListBaseDialog {
public:
    std::string getProjectFile() const override { return "ui/ui_menu_craft_wnd.abp"; }
    std::string getDataKey() const override { return "ui_menu_craft_wnd"; }
    void getDialogButtons(std::vector<DialogButton>& entries) const override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    // The member of a row now; null when the row is out of the list or the member left the team.
    CraftTeamPlayerData* memberAt(int64_t index) const;
    // Draws the picture, name, title, characters and the friend button of a member's row.
    void drawMember(anim::Player* row, int64_t index);
    // Sends the friend offer and acts on its answer (only 0 counts as sent).
    void friendOffer(const std::string& playerId, int64_t index);
    void onOfferAnswer(HttpData* answer, const std::string& playerId, int64_t index);

    const std::vector<std::string>& getMemberIds() const { return memberIds; }
    int64_t getOwnRowIndex() const { return ownRowIndex; }

protected:
    CraftTeamListDialog() = default;
    // The base list dialog, then the scroll bar, the profile and own-row listeners.
    [[nodiscard]] bool initTeamList();
    // The list's holder part (its table lies on its "anc_list_item").
    virtual std::string getListHolderName() const = 0;
    virtual void onRowTouched(const std::string& part, const std::string& playerId, int64_t index);
    ListLayer* createTableView() override;
    virtual _ListDataSource* makeDataSource() = 0;
    anim::Player* rowPlayer(int64_t index) const;
    void openProfile(const std::string& playerId);

    std::vector<std::string> memberIds;
    int64_t ownRowIndex = 0;
};

class CraftCheerListDialog : public CraftTeamListDialog {
public:
    static CraftCheerListDialog* create();
    std::string getAnimePackName() const override { return "anm_dlg_craft_cheer"; }
    std::string getAnimationName() const override { return "dlg_craft_cheer"; }
    [[nodiscard]] bool init() override;

    void memberCheer(const std::string& playerId, int64_t index);
    void onCheerAnswer(HttpData* answer, const std::string& playerId);
    // The row of a member after the list was rebuilt; -1 when not listed.
    int64_t rowOf(const std::string& playerId) const;

protected:
    CraftCheerListDialog() = default;
    std::string getListHolderName() const override { return "dlg_craft_cheer_dlg_craft_chee_1"; }
    void onRowTouched(const std::string& part, const std::string& playerId, int64_t index) override;
    _ListDataSource* makeDataSource() override;
};

class CraftMemberListDialog : public CraftTeamListDialog {
public:
    static CraftMemberListDialog* create();
    std::string getAnimePackName() const override { return "anm_dlg_craft_member"; }
    std::string getAnimationName() const override { return "dlg_craft_memberlist"; }
    [[nodiscard]] bool init() override;

protected:
    CraftMemberListDialog() = default;
    std::string getListHolderName() const override { return "dlg_craft_member_dlg_craft_mem_1"; }
    _ListDataSource* makeDataSource() override;
};
