// An API client over an embedded server of its own, on a manual clock, for the fuzz targets that
// feed answers through the client's whole handling. A target adds its dialog presenter, or takes
// the one that only counts.
#pragma once

#include "engine/core/CCClock.h"
#include "game/api/ApiDialogPresenter.h"
#include "game/api/ClientState.h"
#include "game/api/HttpInfo.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// Counts the error dialogs the client opens (each one blocks its pipeline).
class CountingPresenter final : public ApiDialogPresenter {
public:
    int opened = 0;
    bool open(const ApiDialog&, CloseAction) override
    {
        ++opened;
        return true;
    }
    bool isOpen(const std::string&) const override { return false; }
    void showLoading() override { }
    void hideLoading() override { }
};

struct FuzzApiClient {
    explicit FuzzApiClient(const std::string& folderName)
    {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / folderName;
        std::filesystem::create_directories(folder);
        setenv("ZQ2_HOME", folder.c_str(), 1);
        HttpInfo::Settings settings;
        settings.serverSaveFolder = (folder / "zqd").string() + "/";
        settings.serverMasterLanguage = 0;
        settings.scheduleServer = false;
        http = std::make_unique<HttpInfo>(settings);
    }

    // A fresh start for the next input: no request left queued or blocked, the default server,
    // and the clock past the request spacing of the input before.
    void beginInput()
    {
        http->clearRequests();
        http->setBlocked(false);
        HttpInfo::setBaseUrl(HttpInfo::getDefaultBaseUrl());
        clock.advanceMicroseconds(2'000'000);
    }

    engine::ManualClock clock;
    engine::ScopedClock clockScope { &clock };
    ClientState state;
    ScopedClientState registration { &state };
    std::unique_ptr<HttpInfo> http;
};

struct SilentFuzzApiClient : FuzzApiClient {
    explicit SilentFuzzApiClient(const std::string& folderName)
        : FuzzApiClient(folderName)
    {
        state.setDialogPresenter(&presenter);
    }

    CountingPresenter presenter;
};
