// MapWndFest: the board of a fest event. Its look follows the fest's term state, read again every
// frame; a change of state leaves through the wait dialog (close 404) so that the map scene loads
// the fest again. It shows the fest points, the event's and the term's time left, and leads to the
// fest stage, the ranking and back to the normal map (close 401).
//
// Main thread only.
#pragma once

#include "game/map/MapWnd.h"
#include "game/ui/AnimFontData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class EventData;
class EventFesDetailMast;

class MapWndFest : public IndoorMapWnd {
public:
    // Term states: no fest data, before the first ranking, play, aggregation, ended.
    enum FestState : int {
        FEST_NONE = 0,
        FEST_BEFORE = 1,
        FEST_PLAY = 2,
        FEST_AGGREGATE = 3,
        FEST_END = 4,
    };
    static constexpr int kPointCap = 9999;
    static constexpr int kDaysCap = 99;

    static MapWndFest* create(ECreateCode code);

    [[nodiscard]] bool initWithCode(ECreateCode code) override;
    void opened() override;
    void update(float delta) override;
    std::string getMenuDataName() const override { return "ui_menu_fes"; }
    std::string getMenuAnimeName() const override { return menuAnimeFor(festState, currentTermId); }
    std::string getFooterPartName() const override { return "menu_footer_fes"; }
    int getMapType() const override { return 2; }
    int getStageFlagCount(int) override { return 0; }

    // The state of the event's fest at `now` (ms).
    static int getFestTermState(const std::string& eventId, int64_t now);
    // The end of the running term: the next term's start, or the event's end for the last.
    static int64_t getFestTermEndTime(const std::string& eventId, int64_t now);
    static std::string menuAnimeFor(int state, int termId);

    void initButton();
    void openPointRewardGetDialog();
    void openWaitDialog();
    void openFestRankingDialog();
    void updateTermMarks();
    void setMissionButton();
    void updateMissionEffect();
    // A reward of the event's point entries (types 2, 3, 12, 13, 19, 20) is reached and not received.
    static bool hasReceivableReward(const std::string& eventId);
    void updateRankBadge();
    void setMyIcon();
    void setMyName();
    void setBoostQuro();
    // The own rank of the running term (term 3 once no term runs); 0 without an entry.
    int getShownRank() const;
    // The term's result, then its rewards of kind 1 and 2; the end of the chain empties the
    // term's reward list and shows the point rewards.
    void openTermResult(int termId);

    int getFestState() const { return festState; }
    int getShownPoint() const { return shownPoint; }
    const std::string& getEventTimeText() const { return eventTimeText; }
    bool hasEventEndOverlay() const { return eventEndPlayer != nullptr; }

protected:
    MapWndFest() = default;
    ~MapWndFest() override;

private:
    const EventData* festEntry() const;
    void showPoint(int point);

    int festState = FEST_NONE;
    int currentTermId = 4;
    int64_t eventEnd = 0;
    int shownPoint = 0;
    std::string eventTimeText;
    anim::Player* eventEndPlayer = nullptr;
    NumberSpriteCell* pointNumber = nullptr;
    NumberSpriteCell* termTimer = nullptr;
    bool leaving = false;
    // The opening's end may come while the board is still being built (a look without an
    // opening animation ends at once): its steps then run once the board stands.
    bool built = false;
    bool openedPending = false;
    NumberSpriteCell* missionTimer = nullptr;
    std::unique_ptr<AnimFontData> eventTimeLabel;
    // The label's text and the timer's value as last written: written again only on a change.
    std::string writtenTimeText;
    int64_t shownMissionSeconds = -1;
    void openTermRewards(int termId, int kind, const std::function<void()>& then);
    void endTermChain(int termId);
};
