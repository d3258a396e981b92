// The data of "event_ExternalImageDownloaded": the poster (the app shell's picture fetcher) and the
// listeners (picture icons) share this one definition. The flag comes first, so a listener that
// reads the data as a bool* reads the flag; key names the picture (CommonUtil::hashString of its
// address), so each waiting picture reacts only to its own.
#pragma once

#include <string>

struct ExternalImageResult {
    bool succeeded = false;
    std::string key;
};
