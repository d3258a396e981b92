// EventGetRewardData: one reward claim of an event, fest or craft reward dialog.
#pragma once

#include <cstdint>

// Names one event reward by event part, box and index within the box, and carries a received mark
// beside them. It is a plain value that can be copied freely, and it starts out all zero and not
// received.
class EventGetRewardData {
public:
    EventGetRewardData() = default;
    EventGetRewardData(int32_t eventSubId, int32_t rewardBoxId, int32_t index)
        : _eventSubId(eventSubId)
        , _rewardBoxId(rewardBoxId)
        , _index(index)
    {
    }
    EventGetRewardData(const EventGetRewardData&) = default;
    EventGetRewardData& operator=(const EventGetRewardData&) = default;
    virtual ~EventGetRewardData() = default;

    virtual int32_t getEventSubId() const { return _eventSubId; }
    virtual void setEventSubId(int32_t eventSubId) { _eventSubId = eventSubId; }
    virtual int32_t getRewardBoxId() const { return _rewardBoxId; }
    virtual void setRewardBoxId(int32_t rewardBoxId) { _rewardBoxId = rewardBoxId; }
    virtual int32_t getIndex() const { return _index; }
    virtual void setIndex(int32_t index) { _index = index; }
    // Whether the reward was received already; never sent.
    virtual bool getAlreadyGot() const { return _alreadyGot != 0; }
    // Stored as 0 or 1, and getAlreadyGot tests for non-zero, so it gives back what was set here.
    // The three-number constructor leaves it at 0.
    virtual void setAlreadyGot(bool alreadyGot) { _alreadyGot = alreadyGot ? 1 : 0; }

private:
    int32_t _eventSubId = 0;
    int32_t _rewardBoxId = 0;
    int32_t _index = 0;
    int32_t _alreadyGot = 0;
};
