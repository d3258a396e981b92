// The calls of the map's and the UI helpers' roles that the gacha feature answers: the lineup
// request, the lineup rows the map badges, a gacha's banner, the draw counts and lineup entries
// the sale checks and notices read. Every other call of these roles
// gives the neutral answer (the app never routes them here). Main thread only.
#pragma once

#include "game/map/MapNeutralRoles.h"
#include "game/ui/NeutralSaleEvents.h"
#include "game/ui/UiRoles.h"

namespace gacha {

class GachaMapState final : public maprole::NeutralMapFeatureState {
public:
    std::vector<maprole::GachaLineup> getGachaLineups() const override;
};

class GachaMapDialogs final : public maprole::NeutralMapDialogs {
public:
    // With refresh the last answer's time is forgotten first; done runs after a good answer.
    void requestGachaLineup(bool refresh, const std::function<void()>& done) override;
};

class GachaBannerSource final : public uirole::NeutralBannerSource {
public:
    // The first banner of the gacha: its cached picture path and end time.
    bool findGachaBanner(int gachaId, std::string& path, long long& endTime) const override;
};

// The gacha is open to a player who cleared its tutorial or drew the first gacha.
class GachaSaleEvents final : public uirole::NeutralSaleEvents {
public:
    bool isTutorialCleared(int tutorialId) const override;
    int getGachaCount(int gachaId) const override;
    // Rebuilt from the lineup on every call.
    const std::vector<uirole::GachaLineupEntry>& getGachaLineupEntries() const override;

private:
    mutable std::vector<uirole::GachaLineupEntry> _entries;
};

} // namespace gacha

namespace gacha {

// The character get and power-up flows' gacha parts: the growth step, the duplicate's
// conversion, the result and message dialogs and the two presentations.
class GachaQuroFlow final : public uirole::QuroFlowServices {
public:
    int getQuroSkillLevel(int quroId) const override;
    bool isQuroSkillLevelMax(int quroId) const override;
    int getDeliverFlag(int quroId) const override;
    std::string getQuroName(int quroId) const override;
    int getSkillGrowthLevel(int quroId, int skillLevel) const override;
    int getCommodityPrice(int commodityId) const override;
    void convertMaxedQuro(int quroId) override;
    void addQuro(int quroId) override;
    void playSe(int id) override;
    bool openResultDialog(engine::Node* window, ResultDialog dialog, int quroId, bool onTop, Closed onClosed) override;
    bool openMessageDialog(
        engine::Node* window, const std::string& title, const std::string& message, Closed onClosed) override;
    void playSkillLevelUp(
        engine::Node* window, int gachaType, int quroId, int skillLevel, std::function<void()> onEnd) override;
    void playPowerUp(int quroId, int skillLevel, std::function<void()> onEnd) override;
};

} // namespace gacha
