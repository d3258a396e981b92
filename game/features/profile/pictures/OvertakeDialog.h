// The passed friends walking past the player's icon over the map, each pass paying its coins
// into the counter. It has no button: the last coin effect (or, with nobody passed, the end of
// its opening) closes it. Main thread only.
#pragma once

#include "engine/math/CCVec2.h"
#include "game/ui/BaseDialog.h"

#include <cstdint>
#include <string>
#include <vector>

class MapBaseWnd;
class SimplePlayerData;

namespace anim {
class Player;
}

class OvertakeDialog : public NoTutorialBaseDialog {
public:
    // Null without a map or when the base cannot be built.
    static OvertakeDialog* create(MapBaseWnd* map);

    [[nodiscard]] bool initWithMapWnd(MapBaseWnd* map);
    std::string getProjectFile() const override { return "ui/ui_map_user.abp"; }
    std::string getDataKey() const override { return "ui_map_user"; }
    std::string getAnimePackName() const override { return "anm_overtake_bg"; }
    std::string getAnimationName() const override { return "overtake_bg"; }
    void open(const CloseCallback& callback) override;
    void opened() override;
    void close(EResultCode result) override;

    // The passed friends in walking order (player ids).
    std::vector<std::string> passedFriendIds() const;
    int getCoinEffectCount() const { return coinEffectCount; }
    // Coins the effect of that index (from 1) carries: the last one carries every later friend's.
    int coinEffectAmount(int index) const;
    void getCoinEffect(const std::string& playerId, int index);

    engine::Vec2 toDialogPosition(const engine::Vec2& mapPosition) const;
    engine::Vec2 getStagePosition(int stageId) const;
    engine::Vec2 getFriendIconPosition(const SimplePlayerData& record) const;

    static constexpr int kStepFrames = 40;
    static constexpr int kCoinSe = 54;

protected:
    OvertakeDialog() = default;
    ~OvertakeDialog() override = default;

private:
    struct PassedFriend {
        anim::Player* icon = nullptr; // a child of the dialog once walking
        const SimplePlayerData* record = nullptr; // the friend state's
    };

    void setMyIcon();
    void walk(int index);
    void arrive(int index, float raise);
    int rewardOf(const std::string& playerId) const;

    MapBaseWnd* map = nullptr;
    std::vector<PassedFriend> passedFriends;
    anim::Player* myIcon = nullptr;
    anim::Player* effect = nullptr;
    int coinEffectCount = 1;
};
