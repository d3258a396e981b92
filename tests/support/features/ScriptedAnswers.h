// Scripted answers for the API paths the embedded server has no handler for (the server answers
// them with the result for a path without a handler): the walk says what such a path answers,
// and the answer goes on through the API client as a real one would, envelope kept.
//
// Installed over the API client's answer hook; paths not scripted pass untouched. Scripting a
// path the server does handle is a test fault (the real road must be walked there) and fails
// the test.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

class HttpInfo;

namespace featureroad {

// The answer text with the given members (a JSON object's text) in place of its own of the same
// names; empty when either text is not a JSON object. For walks that add to a real answer.
std::string withMembers(const std::string& answer, const std::string& members);

class ScriptedAnswers {
public:
    // The server's answer to a path without a handler.
    static constexpr int kNoHandlerResult = 980001;

    // Takes over the client's answer hook until destroyed (which removes it); it must not
    // outlive the client.
    explicit ScriptedAnswers(HttpInfo& http);
    ~ScriptedAnswers();
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

    // The members (a JSON object's text) the path answers from now on, with the system result
    // code; they replace the answer's members of the same names.
    void script(const std::string& path, const std::string& members, int resultCode = 0);
    // The paths asked for, in order, scripted or not.
    const std::vector<std::string>& asked() const { return _asked; }
    // How many times a scripted path was answered from its script.
    int answeredCount(const std::string& path) const;

private:
    struct Script {
        std::string members;
        int resultCode = 0;
        int answered = 0;
    };
    HttpInfo& _http;
    std::map<std::string, Script> _scripts;
    std::vector<std::string> _asked;
};

} // namespace featureroad
