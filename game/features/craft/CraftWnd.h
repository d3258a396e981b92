// CraftWnd: the craft event's map. It asks the server for the craft state first and builds its
// layout on the answer, by the play status of that moment (not joined, playing, ended): the
// team's product with its level and name, the crafts still needed, the team's count, the three
// craft items with owned and needed counts, the time left and team banners. Its buttons join,
// craft, choose the craft target and lead to the stage, trade, cheers, members, photo, ranking
// and missions; joining and the event's end close it with 407 / 406 so that the map scene builds
// it again on the new state.
//
//   initWithCode -> listeners, getCraftInfo(0)      (nothing built yet)
//   answer       -> layout for the status, buttons, counts; opened() steps once both are done
//   craft        -> inactive -> press effect -> product effect -> getCraftInfo(2) -> active
//
// Main thread only.
#pragma once

#include "engine/core/CCValue.h"
#include "game/api/CraftInfo.h"
#include "game/map/MapWnd.h"
#include "game/ui/AnimFontData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class HttpData;
class NumberSpriteCell;

class CraftWnd : public IndoorMapWnd {
public:
    static constexpr const char* kNoCraftEventId = "ev000";

    static CraftWnd* create(ECreateCode code);

    [[nodiscard]] bool initWithCode(ECreateCode code) override;
    void opened() override;
    void update(float delta) override;
    std::string getMenuDataName() const override { return "ui_menu_craft"; }
    std::string getMenuAnimeName() const override;
    std::string getFooterPartName() const override { return "menu_footer_craft"; }
    int getMapType() const override { return 6; }
    int getStageFlagCount(int) override { return 0; }

    void initButton();
    void craft();
    void dispCraftNotice(CraftInfo::CraftPlayStatus status);
    void selectCraftGimmick(int index);
    void dispCraftCount();
    void dispCraftItemCount();
    void updateCraftButton();
    void updateMissionButton();
    void onCraftItemCountUpdate();
    int getCraftableCount() const;

    // The crafts still needed for the next level: the sum of the level needs up to the level,
    // one more below level 5, less the team's count; never below 0.
    static int remainingCrafts(const CraftInfo& craft, const std::string& eventId, int level, int teamCount);
    // The count-down's look at r ms left: the days text (days >= 1), the hhmmss number (below a
    // day) or the end mark.
    struct Countdown {
        int days = 0;
        int hhmmss = 0;
        bool ended = false;
    };
    static Countdown countdownOf(int64_t remainingMs);

    int getCraftPlayStatus() const { return craftPlayStatus; }
    bool isBuilt() const { return built; }
    const std::string& getDaysText() const { return daysText; }
    anim::CustomSprite* getCraftButton() const { return craftButton; }
    anim::CustomSprite* getGimmickButton(int index) const { return gimmickButtons[static_cast<size_t>(index)]; }
    const std::string& getWindowEventId() const { return eventId; }

protected:
    CraftWnd() = default;
    ~CraftWnd() override;

private:
    void onCraftInfo(HttpData* answer);
    void buildLayout();
    void runOpenedSteps();
    void openRankingRewardDialogs();
    void openRankup();
    // Sends a request with the window waiting; on its answer opens the dialog made then.
    void requestThenOpen(const std::function<void(const std::function<void(HttpData*)>&)>& send,
        const std::function<BaseDialog*()>& make);
    void onJoin();
    void onCheer();
    void onPhoto();
    void onFooter();
    void onCraftAnswer(HttpData* answer);
    void openTutorialPages();
    // Opens a feature's dialog on top by name; a name no feature registers opens nothing.
    void openNamed(const std::string& name, const engine::ValueMap& args);
    // The answer's code when the event has ended (10902, 12002, 12007): the event-end dialog.
    bool endedByAnswer(HttpData* answer);
    anim::Player* missionButtonPlayer() const;
    // An answer callback that does nothing once the window has left.
    std::function<void(HttpData*)> whileOpen(const std::function<void(HttpData*)>& fn);

    int craftPlayStatus = 0;
    int64_t endDate = 0;
    ECreateCode createCode = CREATE_NORMAL_MAP;
    bool built = false;
    bool openedPending = false;
    bool openedDone = false;
    NumberSpriteCell* remainingTimeNumber = nullptr;
    std::unique_ptr<AnimFontData> remainingDaysStyle;
    std::string daysText;
    anim::CustomSprite* stageButton = nullptr;
    anim::CustomSprite* craftButton = nullptr;
    anim::CustomSprite* tradeButton = nullptr;
    anim::CustomSprite* cheerButton = nullptr;
    anim::CustomSprite* memberButton = nullptr;
    anim::CustomSprite* footerButton = nullptr;
    anim::CustomSprite* missionButton = nullptr;
    anim::CustomSprite* tutorialButton = nullptr;
    anim::CustomSprite* photoButton = nullptr;
    std::array<anim::CustomSprite*, 3> gimmickButtons {};
    anim::Player* craftEffectPlayer = nullptr;
};
