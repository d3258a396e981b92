/*
 * Answers chosen API paths from test scripts by rewriting the server's response text inside the
 * API client's answer hook. Each answer's path is logged first; a path with a script must then
 * carry the no-handler result before the scripted members and result code are merged into it. Any
 * other outcome for a scripted path adds a test failure and leaves the response as it was.
 */
#include "tests/support/features/ScriptedAnswers.h"

#include "game/api/HttpInfo.h"
#include "game/server/ServerRequest.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace featureroad {

namespace {

std::string pathOf(const std::string& url)
{
    const std::size_t scheme = url.find("//");
    const std::size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 2);
    return slash == std::string::npos ? url : url.substr(slash);
}

} // namespace

std::string withMembers(const std::string& answerText, const std::string& membersText)
{
    rapidjson::Document answer;
    answer.Parse(answerText.c_str());
    rapidjson::Document members;
    members.Parse(membersText.c_str());
    if (answer.HasParseError() || !answer.IsObject() || members.HasParseError() || !members.IsObject())
        return {};
    auto& allocator = answer.GetAllocator();
    for (auto& member : members.GetObject()) {
        // AddMember does not look for an existing name, so the old member goes first; otherwise
        // the object would hold the name twice.
        answer.RemoveMember(member.name.GetString());
        answer.AddMember(rapidjson::Value(member.name, allocator), rapidjson::Value(member.value, allocator), allocator);
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    answer.Accept(writer);
    return text.GetString();
}

ScriptedAnswers::ScriptedAnswers(HttpInfo& http)
    : _http(http)
{
    _http.setAnswerHook([this](const std::string& url, std::string&, ServerResponse& response) {
        const std::string path = pathOf(url);
        _asked.push_back(path);
        auto script = _scripts.find(path);
        if (script == _scripts.end())
            return;
        rapidjson::Document answer;
        answer.Parse(response.data.c_str());
        if (answer.HasParseError() || !answer.IsObject()) {
            ADD_FAILURE() << path << ": the server's answer is not a JSON object: " << response.data;
            return;
        }
        const auto code = answer.FindMember("systemResultCode");
        if (code == answer.MemberEnd() || !code->value.IsInt() || code->value.GetInt() != kNoHandlerResult) {
            ADD_FAILURE() << path << " has a handler in the server; walk it for real instead of scripting it";
            return;
        }
        // The result code is merged last, so it also wins over a systemResultCode among the
        // scripted members.
        const std::string scripted = withMembers(withMembers(response.data, script->second.members),
            "{\"systemResultCode\":" + std::to_string(script->second.resultCode) + "}");
        if (scripted.empty()) {
            ADD_FAILURE() << path << ": the scripted members are not a JSON object: " << script->second.members;
            return;
        }
        response.data = scripted;
        response.succeeded = true;
        ++script->second.answered;
    });
}

ScriptedAnswers::~ScriptedAnswers()
{
    // The hook holds this object's address, so it has to go before the scripts do.
    _http.setAnswerHook(nullptr);
}

void ScriptedAnswers::script(const std::string& path, const std::string& members, int resultCode)
{
    // Scripting a path again also starts its answered count from 0.
    _scripts[path] = Script { members, resultCode, 0 };
}

int ScriptedAnswers::answeredCount(const std::string& path) const
{
    auto it = _scripts.find(path);
    return it == _scripts.end() ? 0 : it->second.answered;
}

} // namespace featureroad
