// Fuzz target: (draw kind, answer text) into the gacha window's step after a draw answer. Any text
// leads to exactly one step; "out of term" wins over every member; a box draw goes on only with
// its place named; the step read from the text is the one the code and flags give.
#include "game/features/gacha/GachaWnd.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

bool intMember(const rapidjson::Document& answer, const char* name, int& value)
{
    if (!answer.IsObject())
        return false;
    const auto found = answer.FindMember(name);
    if (found == answer.MemberEnd() || !found->value.IsInt())
        return false;
    value = found->value.GetInt();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte is the draw's kind; the rest the answer.
    if (size < 1)
        return 0;
    using Kind = GachaWnd::DrawKind;
    using Step = GachaWnd::AnswerStep;
    const Kind kind = static_cast<Kind>(data[0] % 4);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const Step step = GachaWnd::answerStepOf(kind, text);
    check(step == Step::Complete || step == Step::OutOfTerm || step == Step::Success || step == Step::Unplaced);
    check(GachaWnd::answerStepOf(kind, text) == step);

    rapidjson::Document answer;
    answer.Parse(text.c_str(), text.size());
    int code = -1;
    intMember(answer, "systemResultCode", code);
    int spotlight = 0;
    const bool empty = intMember(answer, "isSpotlightGachaEmpty", spotlight) && spotlight != 0;
    int order = 0;
    int quroId = 0;
    const bool placed = intMember(answer, "order", order) && intMember(answer, "quroId", quroId);
    if (code == 11002)
        check(step == Step::OutOfTerm);
    if (kind != Kind::Box)
        check(step != Step::Unplaced);
    if (kind == Kind::Box && step == Step::Success)
        check(placed);
    if (kind == Kind::Box && code != 11002 && code != 11101)
        check(step == (placed ? Step::Success : Step::Unplaced));
    check(GachaWnd::placedStep(GachaWnd::answerStep(kind, code, empty), kind, placed) == step);
    return 0;
}
