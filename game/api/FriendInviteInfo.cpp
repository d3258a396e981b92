/*
 * Keeps the invitation campaign's records and picks rows from its tables. Setters overwrite the
 * record that has the same key and add one otherwise, so a pointer handed out earlier shows the
 * new values after an update. The records sit behind unique_ptr, so adding or sorting moves only
 * the owners; clearing a list is what ends its pointers.
 */
#include "game/api/FriendInviteInfo.h"

#include "game/api/ApiSessionHost.h"
#include "game/api/ClientState.h"

#include <algorithm>

FriendInviteInfo* FriendInviteInfo::getInstance()
{
    ClientState* state = ClientState::getInstance();
    return state ? state->getFriendInviteInfo() : nullptr;
}

void FriendInviteInfo::clearInviteData()
{
    _invitePlayerList.clear();
    _achievementRewardList.clear();
}

void FriendInviteInfo::setInvitePlayerData(const InvitePlayerData& data)
{
    // An update leaves the key as it was, so the ascending order holds and the sort below is
    // skipped.
    if (InvitePlayerData* held = getInvitePlayerData(data.inviteCount)) {
        *held = data;
        return;
    }
    _invitePlayerList.push_back(std::make_unique<InvitePlayerData>(data));
    std::sort(_invitePlayerList.begin(), _invitePlayerList.end(),
        [](const auto& a, const auto& b) { return a->inviteCount < b->inviteCount; });
}

InvitePlayerData* FriendInviteInfo::getInvitePlayerData(int32_t inviteCount) const
{
    for (const auto& record : _invitePlayerList)
        if (record->inviteCount == inviteCount)
            return record.get();
    return nullptr;
}

void FriendInviteInfo::setAchievementRewardData(const AchievementRewardData& data)
{
    // Unlike the invited players, these stay in arrival order: totals 10 and then 5 are listed as
    // 10, 5.
    if (AchievementRewardData* held = getAchievementRewardData(data.inviteCount))
        *held = data;
    else
        _achievementRewardList.push_back(std::make_unique<AchievementRewardData>(data));
}

AchievementRewardData* FriendInviteInfo::getAchievementRewardData(int32_t inviteCount) const
{
    for (const auto& record : _achievementRewardList)
        if (record->inviteCount == inviteCount)
            return record.get();
    return nullptr;
}

void FriendInviteInfo::clearInvitedMeData()
{
    _invitedMe.clear();
}

void FriendInviteInfo::setInvitedMeData(const InvitedMeData& data)
{
    // For a new id operator[] inserts a null slot, which is filled at once, so readers of the map
    // meet no null record.
    auto& held = _invitedMe[data.playerId];
    if (held == nullptr)
        held = std::make_unique<InvitedMeData>(data);
    else
        *held = data;
}

InvitedMeData* FriendInviteInfo::getInvitedMeData(const std::string& playerId) const
{
    if (playerId.empty())
        return _invitedMe.empty() ? nullptr : _invitedMe.begin()->second.get();
    const auto found = _invitedMe.find(playerId);
    return found != _invitedMe.end() ? found->second.get() : nullptr;
}

const EventInviteMast* FriendInviteInfo::getCurrentEventInviteMast() const
{
    ApiSessionHost* host = ClientState::sessionHost();
    return host != nullptr ? getCurrentEventInviteMast(host->getServerTime()) : nullptr;
}

const EventInviteMast* FriendInviteInfo::getCurrentEventInviteMast(int64_t now) const
{
    const EventInviteMast* current = nullptr;
    // There is no early exit, so a later id wins even with an earlier start: with "a" starting at
    // 200 and "b" at 100, a now of 300 gives "b".
    for (const auto& [eventId, row] : eventInviteMastMap)
        if (row->startDate < now)
            current = row.get();
    return current;
}

// The vector is the caller's own, but its rows still belong to the table. It is empty for an
// unknown event or when no row has the type.
std::vector<const EventInviteRewardMast*> FriendInviteInfo::getEventInviteRewardMastList(
    const std::string& eventId, int32_t rewardType) const
{
    std::vector<const EventInviteRewardMast*> rows;
    if (const auto* list = eventInviteRewardMastMap.find(eventId))
        for (const auto& row : *list)
            if (row->rewardType == rewardType)
                rows.push_back(row.get());
    return rows;
}
