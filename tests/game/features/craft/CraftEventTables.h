// The craft event of the craft tests and the craft map's fuzz target: level-1 conditions, product
// names of levels 1 and 2, two trades and ranking rewards of item 1, as master tables of "cr001".
#pragma once

namespace crafttest {

inline const char* craftEventTables()
{
    return R"({"MastEventCraftCondition":[
        {"eventId":"cr001","deliverablesLv":1,"craftItemId":1,"gimmickId":0,"amount":2},
        {"eventId":"cr001","deliverablesLv":1,"craftItemId":2,"gimmickId":0,"amount":3},
        {"eventId":"cr001","deliverablesLv":1,"craftItemId":3,"gimmickId":0,"amount":1}],
        "MastEventCraftDeliverables":[
        {"eventId":"cr001","deliverablesLv":1,"deliverablesName":"Cake","craftCount":10},
        {"eventId":"cr001","deliverablesLv":2,"deliverablesName":"Big cake","craftCount":20}],
        "MastEventCraftExchange":[
        {"eventId":"cr001","index":1,"fromCraftItemId":1,"toCraftItemId":2,"fromAmount":1,"toAmount":2,"dispOrder":2},
        {"eventId":"cr001","index":2,"fromCraftItemId":3,"toCraftItemId":1,"fromAmount":5,"toAmount":1,"dispOrder":1}],
        "MastEventCraftRankingReward":[
        {"eventId":"cr001","craftItemId":1,"rankDispOrder":1,"rewardDispOrder":1,"commodityId":101,"paramId":0,
         "amount":5,"dispRankFrom":1,"dispRankTo":1},
        {"eventId":"cr001","craftItemId":1,"rankDispOrder":2,"rewardDispOrder":1,"commodityId":101,"paramId":0,
         "amount":3,"dispRankFrom":2,"dispRankTo":2},
        {"eventId":"cr001","craftItemId":1,"rankDispOrder":4,"rewardDispOrder":1,"commodityId":101,"paramId":0,
         "amount":1,"dispRankFrom":4,"dispRankTo":10}]})";
}

} // namespace crafttest
