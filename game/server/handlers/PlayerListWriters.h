// The answer arrays of the player's own lists: one object per record, in list order, with every
// field of the record but the player id (private: brings in RapidJSON).
#pragma once

#include "game/server/records/RecordJson.h"
#include "game/server/records/ServerPlayerDatabase.h"

#include <rapidjson/document.h>

class InsideServer;

namespace serverhandlers {

template <class Record> rapidjson::Value writeRecordList(const RecordList<Record>& list, rapidjson::Document& doc)
{
    rapidjson::Value array(rapidjson::kArrayType);
    array.Reserve(static_cast<rapidjson::SizeType>(list.size()), doc.GetAllocator());
    for (const auto& record : list) {
        rapidjson::Value object(rapidjson::kObjectType);
        record->writeClientJson(object, doc.GetAllocator());
        array.PushBack(object, doc.GetAllocator());
    }
    return array;
}

inline rapidjson::Value writeStageList(
    InsideServer& /*server*/, const RecordList<ServerPlayerStageEntity>& list, rapidjson::Document& doc)
{
    return writeRecordList(list, doc);
}

inline rapidjson::Value writeTitleList(
    InsideServer& /*server*/, const RecordList<ServerPlayerTitleEntity>& list, rapidjson::Document& doc)
{
    return writeRecordList(list, doc);
}

inline rapidjson::Value writeProfilePictureList(
    InsideServer& /*server*/, const RecordList<ServerPlayerProfilePictureEntity>& list, rapidjson::Document& doc)
{
    return writeRecordList(list, doc);
}

inline rapidjson::Value writeQuroList(
    InsideServer& /*server*/, const RecordList<ServerPlayerQuroEntity>& list, rapidjson::Document& doc)
{
    return writeRecordList(list, doc);
}

inline rapidjson::Value writeDinnerStageList(
    InsideServer& /*server*/, const RecordList<ServerPlayerDinnerStageEntity>& list, rapidjson::Document& doc)
{
    return writeRecordList(list, doc);
}

inline rapidjson::Value writeDinnerMapMaterialList(
    InsideServer& /*server*/, const RecordList<ServerPlayerDinnerMapMaterialEntity>& list, rapidjson::Document& doc)
{
    return writeRecordList(list, doc);
}

// For the members that are always empty here (no friends, no gardening, no invitations).
inline rapidjson::Value writeEmptyList(InsideServer& /*server*/, rapidjson::Document& /*doc*/)
{
    return rapidjson::Value(rapidjson::kArrayType);
}

} // namespace serverhandlers
