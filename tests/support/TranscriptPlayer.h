// Plays a request transcript against a fresh embedded server: a JSON list of {"path", "body"}
// answered one after the other in a temporary save folder, with the time zone, the device clock
// and the random seed fixed. When a check of the test failed, the destructor prints every request
// and answer, so the reader sees the whole road that led there.
//
// Header only: the test executables that use it link the server themselves (the shared support
// library stays free of game code).
#pragma once

#include "engine/core/CCClock.h"
#include "engine/core/CCRandom.h"
#include "game/server/InsideServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class TranscriptPlayer {
public:
    struct Step {
        std::string path;
        std::string body;
        std::string answerText;
        rapidjson::Document answer;
    };

    // deviceSeconds: the device clock (and every request's "clientDate" when the body has none).
    TranscriptPlayer(std::int64_t deviceSeconds, const char* timeZone, std::uint32_t seed)
        : _clock(deviceSeconds * 1'000'000)
        , _useClock(&_clock)
    {
        if (const char* old = std::getenv("TZ"))
            _oldZone = old;
        _hadZone = std::getenv("TZ") != nullptr;
        setenv("TZ", timeZone, 1);
        tzset();
        engine::setRandomSeed(seed);
        InsideServer::Settings settings;
        settings.saveFolder = _folder.str();
        settings.scheduleUpdate = false;
        settings.masterLanguage = 0;
        _server = InsideServer::create(settings);
    }

    ~TranscriptPlayer()
    {
        if (::testing::Test::HasFailure())
            std::cout << transcript();
        if (_hadZone)
            setenv("TZ", _oldZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    TranscriptPlayer(const TranscriptPlayer&) = delete;
    TranscriptPlayer& operator=(const TranscriptPlayer&) = delete;

    InsideServer& server() { return *_server; }
    engine::ManualClock& clock() { return _clock; }

    // Plays every step of the transcript text; false (with a test failure) when it is no list of
    // {"path": string, "body": object}.
    bool play(const std::string& transcriptText)
    {
        rapidjson::Document transcript;
        transcript.Parse(transcriptText.c_str());
        if (transcript.HasParseError() || !transcript.IsArray()) {
            ADD_FAILURE() << "the transcript is no JSON list";
            return false;
        }
        for (auto& entry : transcript.GetArray()) {
            if (!entry.IsObject() || !entry.HasMember("path") || !entry["path"].IsString() || !entry.HasMember("body")
                || !entry["body"].IsObject()) {
                ADD_FAILURE() << "a transcript step needs a text \"path\" and an object \"body\"";
                return false;
            }
            rapidjson::Value& body = entry["body"];
            if (!body.HasMember("clientDate"))
                body.AddMember("clientDate", _clock.systemMilliseconds(), transcript.GetAllocator());
            rapidjson::StringBuffer text;
            rapidjson::Writer<rapidjson::StringBuffer> writer(text);
            body.Accept(writer);
            send(entry["path"].GetString(), text.GetString());
        }
        return true;
    }

    // Answers one request and keeps it as a step.
    const Step& send(const std::string& path, const std::string& body)
    {
        auto step = std::make_unique<Step>();
        step->path = path;
        step->body = body;
        step->answerText = _server->answerRequest(path, body);
        step->answer.Parse(step->answerText.c_str());
        _steps.push_back(std::move(step));
        return *_steps.back();
    }

    std::size_t size() const { return _steps.size(); }
    const Step& step(std::size_t index) const { return *_steps.at(index); }
    const rapidjson::Document& answer(std::size_t index) const { return _steps.at(index)->answer; }

    std::string transcript() const
    {
        std::string out;
        for (std::size_t i = 0; i < _steps.size(); ++i)
            out += "#" + std::to_string(i) + " " + _steps[i]->path + " " + _steps[i]->body + "\n  -> "
                + _steps[i]->answerText + "\n";
        return out;
    }

private:
    engine::ManualClock _clock;
    engine::ScopedClock _useClock;
    TempDir _folder;
    bool _hadZone = false;
    std::string _oldZone;
    std::unique_ptr<InsideServer> _server;
    std::vector<std::unique_ptr<Step>> _steps;
};

} // namespace testsupport
