// Where a draw's answer leads, from its code and members alone.
#include "game/features/gacha/GachaWnd.h"

#include <rapidjson/document.h>

namespace {

// Gives null for an answer that is not an object, which covers text that failed to parse, since
// FindMember() may only be called on an object. A member that is no 32-bit integer also counts as
// absent. The pointer is valid only while the document lives.
const rapidjson::Value* intMember(const rapidjson::Document& answer, const char* name)
{
    if (!answer.IsObject())
        return nullptr;
    const auto found = answer.FindMember(name);
    return found != answer.MemberEnd() && found->value.IsInt() ? &found->value : nullptr;
}

} // namespace

// The order of the tests matters: 11002 wins for every kind, and a box is settled before the codes
// of the other draws, so 11001 completes a single draw but not a box. The spotlight flag counts
// only for single draws.
GachaWnd::AnswerStep GachaWnd::answerStep(DrawKind kind, int code, bool spotlightEmpty)
{
    if (code == 11002)
        return AnswerStep::OutOfTerm;
    if (kind == DrawKind::Box)
        return code == 11101 ? AnswerStep::Complete : AnswerStep::Success;
    if (code == 11001 || code == 11103)
        return AnswerStep::Complete;
    if (kind == DrawKind::Single && spotlightEmpty)
        return AnswerStep::Complete;
    return AnswerStep::Success;
}

GachaWnd::AnswerStep GachaWnd::placedStep(AnswerStep step, DrawKind kind, bool placed)
{
    return kind == DrawKind::Box && step == AnswerStep::Success && !placed ? AnswerStep::Unplaced : step;
}

GachaWnd::AnswerStep GachaWnd::answerStepOf(DrawKind kind, const std::string& text)
{
    rapidjson::Document answer;
    answer.Parse(text.c_str(), text.size());
    const rapidjson::Value* code = intMember(answer, "systemResultCode");
    const rapidjson::Value* spotlight = intMember(answer, "isSpotlightGachaEmpty");
    // Both members are needed: a box answer with "order" but no "quroId" turns from Success into
    // Unplaced, while the other kinds keep their step.
    const bool placed = intMember(answer, "order") != nullptr && intMember(answer, "quroId") != nullptr;
    const AnswerStep step
        = answerStep(kind, code != nullptr ? code->GetInt() : -1, spotlight != nullptr && spotlight->GetInt() != 0);
    return placedStep(step, kind, placed);
}
