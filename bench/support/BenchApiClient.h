// An API client over an embedded server of its own, on a manual clock, for the benchmarks that
// feed answers through the client's whole handling. Header only: the support library stays
// below the game.
#pragma once

#include "engine/core/CCClock.h"
#include "game/api/ClientState.h"
#include "game/api/HttpInfo.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace benchsupport {

struct ApiClient {
    explicit ApiClient(const std::string& folderName)
        : home(std::filesystem::temp_directory_path() / folderName)
        , http(settings())
    {
    }

    // Made and named the home before anything reads it.
    struct Home {
        explicit Home(const std::filesystem::path& path)
            : folder(path)
        {
            std::filesystem::create_directories(folder);
            setenv("ZQ2_HOME", folder.c_str(), 1);
        }
        std::filesystem::path folder;
    };

    HttpInfo::Settings settings() const
    {
        HttpInfo::Settings out;
        out.serverSaveFolder = (home.folder / "zqd").string() + "/";
        out.serverMasterLanguage = 0;
        out.scheduleServer = false;
        return out;
    }

    Home home;
    engine::ManualClock clock;
    engine::ScopedClock clockScope { &clock };
    ClientState client;
    ScopedClientState registration { &client };
    HttpInfo http;
};

} // namespace benchsupport
