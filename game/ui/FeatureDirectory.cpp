/*
 * Holds what features register and finds it again by name. Dialog factories sit in one map, role
 * implementations in another keyed by role type and call, and kept objects in a list that owns
 * them. createFeatureDialog goes through featureHost(), which falls back to an empty registry
 * while no host is installed. The answers are bare pointers, so their objects must outlive the
 * registry or be kept in it.
 */
#include "game/ui/FeatureDirectory.h"

#include "engine/core/CCLog.h"

#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace feature {

namespace {
FeatureHost* g_host = nullptr;
} // namespace

struct FeatureRegistry::Impl {
    std::unordered_map<std::string, DialogFactory> dialogs;
    std::map<std::pair<std::type_index, std::string>, void*> answers;
    std::set<std::string> reportedMissing;
    std::vector<std::shared_ptr<void>> kept;
};

FeatureRegistry::FeatureRegistry()
    : _impl(new Impl)
{
}

FeatureRegistry::~FeatureRegistry()
{
    // A host that goes away is no longer the process's host: nothing may reach it afterwards.
    if (g_host == this)
        g_host = nullptr;
    // Factories may hold kept objects, and kept objects may refer to each other in keeping order.
    _impl->dialogs.clear();
    // These pointers may lead into kept objects, so they go before the objects do.
    _impl->answers.clear();
    // Popping from the back frees the last kept object first; the vector's own destructor promises
    // no such order.
    while (!_impl->kept.empty())
        _impl->kept.pop_back();
    delete _impl;
}

void FeatureRegistry::registerDialog(const std::string& name, DialogFactory factory)
{
    _impl->dialogs[name] = std::move(factory);
}

bool FeatureRegistry::hasDialog(const std::string& name) const
{
    auto it = _impl->dialogs.find(name);
    // A name registered with an empty factory counts as missing, as it does in createDialog.
    return it != _impl->dialogs.end() && it->second;
}

BaseDialog* FeatureRegistry::createDialog(const std::string& name, const engine::ValueMap& args)
{
    auto it = _impl->dialogs.find(name);
    if (it == _impl->dialogs.end() || !it->second) {
        // insert reports true only the first time, so a screen that keeps asking logs one line.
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

void FeatureRegistry::keepObject(std::shared_ptr<void> object)
{
    if (object)
        _impl->kept.push_back(std::move(object));
}

namespace {
FeatureRegistry& emptyHost()
{
    // Built on first use and shared by every call made without an installed host.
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
