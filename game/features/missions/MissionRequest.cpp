/*
 * Ties a reward request's fate to the lifetime of its callback. The copies of the callback share
 * one PendingAnswer: a run marks it answered, and its destructor, run when the last copy goes,
 * wakes the list if no run came.
 */
#include "game/features/missions/MissionRequest.h"

#include "engine/core/CCLog.h"
#include "game/ui/BaseWnd.h"

#include <string>

namespace {

// Lives as long as some copy of the request's callback; tells a list left waiting when the last
// copy goes without having run.
struct PendingAnswer {
    std::weak_ptr<BaseWnd*> alive;
    std::string who;
    bool answered = false;

    PendingAnswer(std::weak_ptr<BaseWnd*> alive_, std::string who_)
        : alive(std::move(alive_))
        , who(std::move(who_))
    {
    }
    // A copy would have its own destructor and could report a request as unanswered while the
    // callback is still out.
    PendingAnswer(const PendingAnswer&) = delete;
    PendingAnswer& operator=(const PendingAnswer&) = delete;
    ~PendingAnswer()
    {
        if (answered)
            return;
        const std::shared_ptr<BaseWnd*> list = alive.lock();
        if (list == nullptr || *list == nullptr)
            return;
        engine::log("%s: the reward request ended without an answer; nothing received", who.c_str());
        (*list)->setActive(true);
    }
};

} // namespace

HttpInfo::Callback missionrequest::guarded(
    BaseWnd* list, std::weak_ptr<BaseWnd*> alive, const char* who, std::function<void(HttpData*)> answered)
{
    list->setActive(false);
    auto pending = std::make_shared<PendingAnswer>(alive, who);
    return [pending, answered = std::move(answered)](HttpData* answer) {
        // Set before the liveness test and the handler, so the destructor stays quiet even for an
        // answer that is ignored.
        pending->answered = true;
        const std::shared_ptr<BaseWnd*> living = pending->alive.lock();
        if (living == nullptr || *living == nullptr) {
            engine::log("%s: a reward answer after the list closed; ignored", pending->who.c_str());
            return;
        }
        answered(answer);
    };
}
