// Fuzz target: (protocol id, answer text) as the stage dialog reads it: the stage-play answer
// with its maintenance members, the answer codes of each play kind and of the retry, the ticket
// answers and the bonus drink's score bonus. Every answer must lead the dialog somewhere: a
// known action (a dialog on top, a close, or the dialog active again), a clear recorded only on
// result 0, a bonus that never goes below zero or above what the answer gave.
#include "game/api/HttpData.h"
#include "game/puzzle/screen/StagePlayFlow.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using namespace stageflow;

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

bool isEventEndCode(int32_t code)
{
    return code == 10902 || code == 17001;
}

void checkAnswer(const HttpData* data, bool answered, int64_t now)
{
    StagePlayAnswer answer;
    check(readStagePlayAnswer(data, answer) == answered);
    for (const bool maintenanceRead : { true, false }) {
        const AnswerAction action = decideAnswer(answered, answer, maintenanceRead);
        check(action >= AnswerAction::NoAnswer && action <= AnswerAction::PurchaseCheck);
        check((action == AnswerAction::NoAnswer) == !answered);
        // The repeat after a force-play confirmation never asks again.
        check(maintenanceRead || (action != AnswerAction::AskForcePlay && action != AnswerAction::Inform));
    }
    const int32_t code = answer.resultCode;
    for (const PlayKind kind :
        { PlayKind::Normal, PlayKind::Fest, PlayKind::Dojo, PlayKind::Craft, PlayKind::Sugoroku }) {
        const KindAnswer kindAnswer = kindAnswerCode(kind, code);
        check(kindAnswer >= KindAnswer::None && kindAnswer <= KindAnswer::FestBan);
        check(code != 0 || kindAnswer == KindAnswer::None);
    }
    const RetryAction retry = decideRetryAnswer(answered, code);
    check(retry >= RetryAction::FestTermEnd && retry <= RetryAction::NoAnswer);
    check((retry == RetryAction::NoAnswer) == !answered);

    const TicketAction ticket = decideTicketAnswer(answered, code);
    check(ticket >= TicketAction::NoAnswer && ticket <= TicketAction::Record);
    check((ticket == TicketAction::Record) == (answered && code == 0));
    check(!answered || (ticket == TicketAction::EventEnded) == isEventEndCode(code));

    const ScoreBonus bonus = readScoreBonus(data, now);
    for (const int64_t at : { now, bonus.checkDate, INT64_MIN, INT64_MAX }) {
        const int32_t shown = festBonusNow(bonus.point, bonus.checkDate, at);
        check(shown >= 0 && shown <= std::max(0, bonus.point));
        static_cast<void>(isBonusDrinkFull(shown));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size < 2)
        return 0;
    const int32_t protocol = bytes[0] | (bytes[1] << 8);
    // The clock the answer is read at comes from the protocol bytes too, so dates on both sides
    // of it are tried.
    int64_t now = 0;
    std::memcpy(&now, bytes, std::min<size_t>(size, sizeof now));

    checkAnswer(nullptr, false, now);

    const std::string text(reinterpret_cast<const char*>(bytes + 2), size - 2);
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError())
        return 0;
    HttpData data;
    data.setProtocol(protocol);
    data.setResponse(document);
    checkAnswer(&data, true, now);
    return 0;
}
