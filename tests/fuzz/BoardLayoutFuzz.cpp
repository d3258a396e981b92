// Fuzz target: a stage made from bytes (board size, stage-set rows, wall rows, added rows, then
// taps), laid out and played on the board without a screen. Every tap must end its turn: the
// board waits again or the game has ended within the frame budget.
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/gimmicks/QuroGimmick.h"
#include "tools/boardreplay/PlayHarness.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Kinds the rows draw from: quros, super quros, empty cells, gimmicks of every family and ids
// the property table does not list.
constexpr int kKinds[] = { 1, 1, 1, 0, 11, 21, 10001, 10002, 10003, 10004, 20000, 30001, 99999, 201, 501, 111, 112, 121,
    161, 301, 305, 3603, 5261, 5262, 2801, 2802, 4501, 4502, 4503, 3801, 3802, 3803, 4604, 5180, 1641, 1791, 900, 910,
    1991, 5152, 3791, 3201, 3202, 3204, 4401, 4402, 5270, 5271, 311, 5120, 801, 891, 3901, 2204, 2501, 4103, 5193, 1491,
    1492, 601, 611, 2001, 4002, 1201, 1101, 2301, 3002, 4901, 7777 };
// Shooting, dropping and sweet kinds, drawn by odd row bytes of 200 and above.
constexpr int kShotKinds[] = { 1001, 1011, 3101, 2701, 2702, 2703, 2704, 2705, 2706, 1801, 5160, 5161, 5162, 1511, 1512,
    4602, 4603, 3301, 3311, 3313, 5201, 5202, 3902 };

// Kinds over several cells (sticks and eclairs, also laid off the board), dango, joined sweets,
// turn switches and boxes, drawn by even row bytes of 200 and above.
constexpr int kSweetsKinds[] = { 220, 221, 223, 229, 3401, 3402, 3403, 5101, 5102, 5104, 5105, 4802, 4803, 4804, 4805,
    4806, 4807, 4808, 5111, 5112, 5113, 5115, 5250, 5251, 5252, 5253, 5256, 5131, 5134, 5210, 5211, 5218, 5221, 5228,
    2102, 2109, 2112, 2119 };
// Box contents: kinds, pieces, boxes, nothing, what the board places nothing of, unknown ids.
constexpr int kContents[] = { 0, 1, 11, 201, 301, 401, 501, 900, 220, 224, 231, 10001, 10002, 20000, 30001, 99999, 7777,
    5211, 2102, 1011, 3201, 4802, -5 };

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size)
        : _data(data)
        , _size(size)
    {
    }
    bool more() const { return _at < _size; }
    int next() { return _at < _size ? _data[_at++] : 0; }

private:
    const uint8_t* _data;
    size_t _size;
    size_t _at = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes in(data, size);
    const int boardId = in.next() % 7; // 0 and 6 have no board
    const int setRows = in.next() % 24;
    std::string sets;
    for (int i = 0; i < setRows; ++i) {
        const int pick = in.next();
        // From 200 up, odd bytes draw the shooting kinds and even ones the kinds over several cells.
        const int kind = pick >= 200 && pick % 2 == 1
            ? kShotKinds[static_cast<size_t>(pick) % (sizeof(kShotKinds) / sizeof(kShotKinds[0]))]
            : pick >= 200 ? kSweetsKinds[static_cast<size_t>(pick) % (sizeof(kSweetsKinds) / sizeof(kSweetsKinds[0]))]
                          : kKinds[static_cast<size_t>(pick) % (sizeof(kKinds) / sizeof(kKinds[0]))];
        const int value = kind >= 220 && kind <= 229
            ? kContents[static_cast<size_t>(in.next()) % (sizeof(kContents) / sizeof(int))]
            : 0;
        const int l = in.next() % 10;
        const int r = in.next() % 10;
        const int index = in.next() % 4 == 0 ? 999 : in.next() % 6;
        sets += (sets.empty() ? "" : ",") + std::string("{\"stageId\":1,\"gimmickId\":") + std::to_string(kind)
            + ",\"quroIndex\":" + std::to_string(index) + ",\"bossId\":1,\"value\":" + std::to_string(value)
            + ",\"initialLeftIndex\":" + std::to_string(l) + ",\"initialRightIndex\":" + std::to_string(r)
            + ",\"phase\":1}";
    }
    const int wallRows = in.next() % 6;
    std::string walls;
    for (int i = 0; i < wallRows; ++i) {
        // The three wall kinds, with a wall type that may name phases or leave a wall sunk.
        const int wallKind = 151 + in.next() % 3;
        const int setTypes[] = { 0, 1, 7, 101, 1010, 2121 };
        const int setType = setTypes[static_cast<size_t>(in.next()) % 6];
        walls += (walls.empty() ? "" : ",") + std::string("{\"stageId\":1,\"gimmickId\":") + std::to_string(wallKind)
            + ",\"initialLeftIndex1\":" + std::to_string(in.next() % 9) + ",\"initialRightIndex1\":"
            + std::to_string(in.next() % 9) + ",\"initialLeftIndex2\":" + std::to_string(in.next() % 9)
            + ",\"initialRightIndex2\":" + std::to_string(in.next() % 9)
            + ",\"phase\":1,\"setType\":" + std::to_string(setType) + "}";
    }
    const int addRows = in.next() % 3;
    std::string adds;
    for (int i = 0; i < addRows; ++i) {
        adds += (adds.empty() ? "" : ",") + std::string("{\"stageId\":1,\"gimmickId\":")
            + std::to_string(in.next() % 2 ? 1 : 401) + ",\"quroIndex\":" + std::to_string(in.next() % 5)
            + ",\"value\":0,\"addWeight\":" + std::to_string(in.next() % 101)
            + ",\"limitCount\":" + std::to_string(in.next() % 5) + "}";
    }
    const int moves = 1 + in.next() % 6;
    const std::string master = "{\"masterVersion\":\"f\",\"masterData\":{\"MastStage\":[{\"stageId\":1,"
                               "\"stageNumber\":1,\"mapId\":1,\"boardId\":"
        + std::to_string(boardId) + ",\"quroGroupId\":1,\"quroTypeCount\":" + std::to_string(1 + in.next() % 5)
        + ",\"moveCount\":" + std::to_string(moves)
        + ",\"turnMode\":1,\"difficulty\":0,\"starScore1\":1,\"starScore2\":2,\"starScore3\":3,"
          "\"starScore4\":4,\"itemScoreup\":0,\"itemRainbow\":0,\"itemDrumset\":0,\"itemMovesup\":0,"
          "\"itemHandbell\":0,\"itemSnowtamb\":0,\"itemXylophone\":0,\"mapPouchFlg\":0}],"
          "\"MastStageMission\":[{\"stageId\":1,\"stageMissionId\":1,\"gimmickId\":1,\"quroId\":0,\"bossId\":0,"
          "\"count\":"
        + std::to_string(1 + in.next() % 40) + ",\"phase\":1}],\"MastStageSet\":[" + sets + "],\"MastStageSetWall\":["
        + walls + "],\"MastStageAddGimmick\":[" + adds + "]}}";

    QuroGimmick::installBoardFactory();
    PlayHarness harness;
    std::string error;
    if (!harness.loadMasterText(master, error))
        return 0;
    if (!harness.start({ 1, static_cast<unsigned>(size), { 1, 2, 3, 4, 5 }, {}, {} }, error))
        return 0;
    if (!harness.hasEnded() && !harness.isWaitingForTap())
        std::abort(); // the start never came back
    while (in.more() && !harness.hasEnded()) {
        const int l = in.next() % 10;
        const int r = in.next() % 10;
        if (!harness.tap(l, r))
            continue;
        if (!harness.hasEnded() && !harness.isWaitingForTap())
            std::abort(); // a turn that never ended
    }
    return 0;
}
