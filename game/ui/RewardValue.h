// A reward as the reward and gift dialogs show it: what, which one, how many. The dialogs keep
// their own copies of the rewards they are given.
#pragma once

struct RewardValue {
    int commodityId = 0;
    int paramId = 0;
    int amount = 0;

    bool operator==(const RewardValue& other) const
    {
        return commodityId == other.commodityId && paramId == other.paramId && amount == other.amount;
    }
};
