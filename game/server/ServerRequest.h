// A request handed to the embedded server and the answer it gives back: the server's own stand-ins
// for the engine's HTTP request and response, carrying the same bytes through the same callback.
#pragma once

#include <functional>
#include <string>

struct ServerResponse {
    // The answer JSON, compact UTF-8.
    std::string data;
    // Always set: every failure of a request is told inside the answer.
    bool succeeded = false;
};

struct ServerRequest {
    using Callback = std::function<void(const ServerResponse& response)>;

    // The base address followed by the API path; only the path at its end matters.
    std::string url;
    // The JSON body, exactly as sent (no terminator expected).
    std::string body;
    // Called once with the answer, on the main thread; may be empty.
    Callback callback;
};
