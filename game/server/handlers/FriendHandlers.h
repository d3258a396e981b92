// The friend paths' handlers (private: brings in RapidJSON): the own entry, empty lists, and
// refusals of every request aimed at another player.
#pragma once

#include "game/server/ServerHandler.h"

bool handleFriendFriendList(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleFriendFriendOfferList(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleFriendSearchFriend(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleFriendReplyFriendOffer(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
// Send, stop and cancel an offer: a target player id only.
bool handleFriendTargetOnly(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleFriendReplyGift(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
// Clover requests and presents.
bool handleFriendCloverSend(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
bool handleFriendRequestMapUnlock(
    InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);
