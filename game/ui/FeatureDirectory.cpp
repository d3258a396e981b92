#include "game/ui/FeatureDirectory.h"

#include "engine/core/CCLog.h"

#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace feature {

struct FeatureRegistry::Impl {
    std::unordered_map<std::string, DialogFactory> dialogs;
    std::map<std::pair<std::type_index, std::string>, void*> answers;
    std::set<std::string> reportedMissing;
};

FeatureRegistry::FeatureRegistry()
    : _impl(new Impl)
{
}

FeatureRegistry::~FeatureRegistry() { delete _impl; }

void FeatureRegistry::registerDialog(const std::string& name, DialogFactory factory)
{
    _impl->dialogs[name] = std::move(factory);
}

bool FeatureRegistry::hasDialog(const std::string& name) const
{
    auto it = _impl->dialogs.find(name);
    return it != _impl->dialogs.end() && it->second;
}

BaseDialog* FeatureRegistry::createDialog(const std::string& name, const engine::ValueMap& args)
{
    auto it = _impl->dialogs.find(name);
    if (it == _impl->dialogs.end() || !it->second) {
        if (_impl->reportedMissing.insert(name).second)
            engine::log("FeatureDirectory: no feature registered the dialog \"%s\"", name.c_str());
        return nullptr;
    }
    return it->second(args);
}

void FeatureRegistry::answerCalls(std::type_index role, void* implementation, const std::vector<std::string>& calls)
{
    for (const std::string& call : calls)
        _impl->answers[{ role, call }] = implementation;
}

void* FeatureRegistry::findAnswerer(std::type_index role, const std::string& call) const
{
    auto it = _impl->answers.find({ role, call });
    return it == _impl->answers.end() ? nullptr : it->second;
}

namespace {
FeatureHost* g_host = nullptr;

FeatureRegistry& emptyHost()
{
    static FeatureRegistry host;
    return host;
}
} // namespace

void setFeatureHost(FeatureHost* host) { g_host = host; }

FeatureHost& featureHost() { return g_host != nullptr ? *g_host : emptyHost(); }

} // namespace feature

BaseDialog* createFeatureDialog(const std::string& name, const engine::ValueMap& args)
{
    return feature::featureHost().createDialog(name, args);
}
