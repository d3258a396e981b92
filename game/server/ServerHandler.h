// The handler of an API path and the server's table of paths (private: brings in RapidJSON).
#pragma once

#include <rapidjson/document.h>

#include <span>

class InsideServer;

// Reads the request, changes the player database, adds its answer members ("systemResultCode"
// last) and saves where its path does. false makes the router undo the request's changes.
using ServerHandler = bool (*)(InsideServer& server, const rapidjson::Document& request, rapidjson::Document& answer);

// How a path's handler writes the save file.
enum class ServerPathSave { None, Save, SaveForICloud };

struct ServerPath {
    const char* path;
    // Null until the path's handler is built: the path then answers as one without a handler.
    ServerHandler handler;
    ServerPathSave save;
    // false for the debug path, whose result never undoes anything.
    bool resultUsed = true;
};

// Answered before any check of the player, in this order.
std::span<const ServerPath> openServerPaths();
// Answered for a consistent player after the day's bookkeeping, in this order.
std::span<const ServerPath> routedServerPaths();
