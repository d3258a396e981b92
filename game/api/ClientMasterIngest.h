// The client's master-data ingest: one master-data answer replaces every master table of the
// client holders. The app shell calls it from GameManager::setMasterData for every accepted
// answer to "/master/getAllMasterData".
#pragma once

#include <rapidjson/fwd.h>

#include <string>

class ClientState;

// Replaces the tables with those of the answer's "masterData", holder by holder in the ingest
// order (each holder cleared right before its own loaders), and sets masterVersion to the
// answer's "masterVersion". An answer without a string "masterVersion" or an object
// "masterData" changes nothing (version and tables kept), is logged and gives false.
[[nodiscard]] bool ingestClientMasterData(
    ClientState& state, const rapidjson::Value& answer, std::string& masterVersion);
