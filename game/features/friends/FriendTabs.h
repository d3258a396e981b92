// The pages of the friend screen: search (recommended players or search results), the requests
// sent, the requests received, and the invitation page. Each keeps its rows as player ids and
// reads the records from the friend state when it fills a row, so a reloaded map never leaves a
// row pointing at a record that is gone. Main thread only.
#pragma once

#include "engine/extension/CCTableView.h"
#include "engine/ui/UIEditBox.h"
#include "game/ui/BaseTabDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Label;
}
class ListLayer;
class ScrollBarView;
class SimplePlayerData;

// A page with one list of players.
class FriendTabList : public TabSubLayer, public engine::extension::TableViewDelegate {
public:
    [[nodiscard]] bool initWithPlayer(anim::Player* pagePlayer) override;
    void refreshTab() override;
    void scrollViewDidScroll(engine::extension::ScrollView* view) override;
    void tableCellTouched(engine::extension::TableView* table, engine::extension::TableViewCell* cell) override;

    // The rows: player ids, "" for a heading row.
    const std::vector<std::string>& rows() const { return _rows; }
    // The record of a row's player (null when the friend state no longer holds it).
    virtual const SimplePlayerData* findRecord(const std::string& playerId) const = 0;
    virtual std::string rowAnimation(const std::string& playerId) const = 0;
    virtual void rowButtons(const std::string& playerId, std::vector<const char*>& names) const = 0;
    virtual void fillButtons(anim::Player* cell, const std::string& playerId) const = 0;

    ListLayer* getTable() const { return _table; }

protected:
    FriendTabList() = default;
    ~FriendTabList() override = default;

    virtual void collectRows(std::vector<std::string>& rows) = 0;
    // A row button other than the profile icon was tapped.
    virtual void onRowButton(const std::string& part, const std::string& playerId, std::int64_t index) = 0;
    // Answers a received request (the search and received pages), then refreshes and posts.
    void replyFriendOffer(const std::string& playerId, bool accept);
    // Asks before refusing; refuses on OK.
    void askThenRefuse(const std::string& playerId);
    void setButtonOfRow(const std::string& playerId, const char* button, bool enabled);

    std::vector<std::string> _rows;
    ListLayer* _table = nullptr;
    ScrollBarView* _scrollBar = nullptr;
};

class FriendTabSearch : public FriendTabList, public engine::ui::EditBoxDelegate {
public:
    static FriendTabSearch* create(anim::Player* pagePlayer);
    [[nodiscard]] bool initWithPlayer(anim::Player* pagePlayer) override;
    void editBoxReturn(engine::ui::EditBox* box) override;
    void editBoxEditingDidEnd(engine::ui::EditBox* box) override;

    const SimplePlayerData* findRecord(const std::string& playerId) const override;
    std::string rowAnimation(const std::string& playerId) const override;
    void rowButtons(const std::string& playerId, std::vector<const char*>& names) const override;
    void fillButtons(anim::Player* cell, const std::string& playerId) const override;

    // Sends a request to the player of the row.
    void friendOffer(const std::string& playerId);
    // Searches the typed code; an empty code sends nothing.
    void search(const std::string& code);
    void clearSearch();
    bool isSearching() const { return _searching; }
    engine::ui::EditBox* getEditBox() const { return _editBox; }

protected:
    void collectRows(std::vector<std::string>& rows) override;
    void onRowButton(const std::string& part, const std::string& playerId, std::int64_t index) override;

private:
    engine::ui::EditBox* _editBox = nullptr;
    std::string _code;
    bool _searching = false;
};

class FriendTabOffer : public FriendTabList {
public:
    static FriendTabOffer* create(anim::Player* pagePlayer);
    const SimplePlayerData* findRecord(const std::string& playerId) const override;
    std::string rowAnimation(const std::string&) const override { return "set_user_9/set_2_application"; }
    void rowButtons(const std::string& playerId, std::vector<const char*>& names) const override;
    void fillButtons(anim::Player* cell, const std::string& playerId) const override;

protected:
    void collectRows(std::vector<std::string>& rows) override;
    void onRowButton(const std::string& part, const std::string& playerId, std::int64_t index) override;
};

class FriendTabOffered : public FriendTabList {
public:
    static FriendTabOffered* create(anim::Player* pagePlayer);
    const SimplePlayerData* findRecord(const std::string& playerId) const override;
    std::string rowAnimation(const std::string&) const override { return "set_user_9/set_3_approval"; }
    void rowButtons(const std::string& playerId, std::vector<const char*>& names) const override;
    void fillButtons(anim::Player* cell, const std::string& playerId) const override;

protected:
    void collectRows(std::vector<std::string>& rows) override;
    void onRowButton(const std::string& part, const std::string& playerId, std::int64_t index) override;
};

// The invitation page: posts the invitation picture once per sharing period and takes the share
// bonus for a confirmed post. Its outcome handlers act only while its own post is pending.
class FriendTabInvite : public TabSubLayer {
public:
    static FriendTabInvite* create(anim::Player* pagePlayer);
    [[nodiscard]] bool initWithPlayer(anim::Player* pagePlayer) override;

    // "1/1" while sharing is open, else "0/1" with the share buttons disabled.
    void updateShareCount();
    // The post button's step.
    void post();
    // Saves the invitation picture to the album; onEnd after the success notice closes.
    void saveImage(const std::function<void()>& onEnd);
    bool isReady() const { return _ready; }
    engine::Label* getCountLabel() const { return _countLabel; }

    static constexpr const char* kPostButton = "button_share_share_twitter_1";
    static std::string imagePath();

protected:
    FriendTabInvite() = default;
    ~FriendTabInvite() override = default;

private:
    void onPostResult(bool succeeded);
    void freeButton(bool hideOverlay);

    anim::Player* _page = nullptr;
    engine::Label* _countLabel = nullptr;
    bool _ready = true;
    bool _posting = false;
    // The page's life, for answers that come after it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
