// The fixed rules of a play's end: the stage-result type of a close code, the continue limit and
// commodity, the moves a bought continue adds, and the code the map reopens with.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class HttpData;

namespace playend {

// 105, 106, 601 -> 2 (given up); 108 -> 3 (retry); 110, 111 -> 1 (cleared); any other -> 0.
int toStagePlayResultType(int code);
// 1 in the fest and craft modes; else 4 during a continue campaign, 2 otherwise.
int getContinueLimit(int playMode, bool campaign);
// The commodity of the next continue after `bought` ones.
int getContinueCommodityId(int playMode, bool campaign, int bought);
// The integer "continueAddMove" of a buy answer; `offered` (with a log line) when it is missing,
// no integer or below 1.
int readContinueAddMove(const HttpData* answer, int offered);
// The price of a commodity row and whether the balance of its currency (0 rubies, 10 coins)
// reaches it; a missing row or another currency cannot be afforded.
bool canAfford(int priceType, int price, int64_t rubies, int64_t coins);
// The map's code after a stage-result answer: 109 for 12002/12003; for a clear the clear
// record's code (clearRecord runs only then); 111 for any other end in the dojo mode; else 0.
int returnCodeFor(int answerCode, int closeCode, int playMode, const std::function<int()>& clearRecord);

// The fest score-up of the held fest's value: level 0 (none) to 5 and the percent of the score.
struct FestScoreUp {
    int level = 0;
    int rate = 0;
};
FestScoreUp festScoreUp(int value);

// The stage's music: one id, or two (the first once, then the second looping) for the special
// event stages.
std::vector<int> musicFor(int playMode, const std::string& eventId, bool superPieceMission, bool bossMission);

} // namespace playend
