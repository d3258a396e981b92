// Fuzz target: a seeded play of a sample stage, then board actions from bytes: taps, skills of
// every kind (targets, counts beyond the board, success rolls) with the step events a skill
// animation might send (step 1 missing or repeated, the end step first, "subType" or "step" 99),
// and the three items. Every skill and item must call back exactly once, and the board must
// wait for a tap again or have ended.
#include "game/puzzle/QuroCell.h"
#include "game/puzzle/QuroMatrix.h"
#include "game/puzzle/gimmicks/QuroGimmick.h"
#include "tools/boardreplay/PlayHarness.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kStages[] = { 1, 5, 9, 10, 11, 12 };
constexpr int kSkillKinds[] = { 1, 2, 3, 4, 5, 6, 11, 101, 102, 111, 112, 113, 114, 201, 202, 203, 204, 211, 301, 302,
    303, 304, 401, 402, 451, 501, 511, 521 };
constexpr int kItems[] = { 401, 402, 403, 411, 412, 413 };
// Step events: the skill's own step, the shared ones, the end step, and their 99 variants.
constexpr std::array<int, 3> kSteps[] = { { 1, 0, 0 }, { 1, 3, 2 }, { 1, 99, 0 }, { 1, 0, 99 }, { 999, 0, 0 },
    { 999, 99, 0 }, { 999, 0, 99 }, { 11, 0, 0 }, { 21, 0, 0 }, { 31, 0, 0 }, { 41, 0, 0 }, { 42, 0, 0 }, { 43, 0, 0 },
    { 7, 3, 2 }, { 0, 0, 0 } };

template <class T, std::size_t N> T pick(const T (&table)[N], int byte)
{
    return table[static_cast<std::size_t>(byte) % N];
}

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

const std::string& sampleMaster()
{
    static const std::string text = [] {
        std::ifstream in(ZQ2_SAMPLE_MASTER, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    return text;
}

void checkSettled(const PlayHarness& harness)
{
    if (!harness.hasEnded() && !harness.isWaitingForTap())
        std::abort(); // an action that never gave the board back
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes in(data, size);
    QuroGimmick::installBoardFactory();
    PlayHarness harness;
    std::string error;
    if (!harness.loadMasterText(sampleMaster(), error))
        std::abort(); // the sample must load
    const int stageId = pick(kStages, in.next());
    const unsigned seed = static_cast<unsigned>(in.next() | (in.next() << 8));
    if (!harness.start({ stageId, seed, {}, {}, {} }, error))
        return 0;
    checkSettled(harness);
    for (int actions = 0; in.more() && !harness.hasEnded() && actions < 12; ++actions) {
        const int op = in.next() % 3;
        const int l = in.next() % 10;
        const int r = in.next() % 10;
        if (op == 0) {
            harness.tap(l, r);
        } else if (op == 1) {
            const int kind = pick(kSkillKinds, in.next());
            const QuroCell* cell = harness.getBoard()->findMatrix(l, r);
            const int quroId = cell && cell->getQuro() ? cell->getQuro()->getQuroId() : in.next() % 7;
            const int count = static_cast<int8_t>(in.next()) * (in.next() % 2 ? 1 : 1000);
            const bool success = in.next() % 2 == 0;
            std::vector<std::array<int, 3>> steps;
            const int n = in.next() % 6;
            for (int i = 0; i < n; ++i)
                steps.push_back(pick(kSteps, in.next()));
            // The screen's skill animation always ends with the end step.
            steps.push_back({ 999, 0, 0 });
            int completions = 0;
            if (harness.useSkill(kind, quroId, l, r, count, success, steps, &completions) && completions != 1
                && !harness.hasEnded())
                std::abort(); // a skill that ended never or twice
        } else {
            int completions = 0;
            if (harness.useItem(pick(kItems, in.next()), l, r, &completions) && completions != 1 && !harness.hasEnded())
                std::abort(); // an item that ended never or twice
        }
        checkSettled(harness);
    }
    return 0;
}
