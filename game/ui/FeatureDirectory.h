// The directory of feature dialogs and the host that features register with.
//
// Features (game/features/*) never see each other or the app shell. Each exposes one registration
// function taking a FeatureHost; through it the feature registers a factory per dialog class name
// it owns, and the calls of role interfaces (declared by the layers below it) that it answers.
// Anyone below the app opens a feature dialog by name through createFeatureDialog; the app's role
// routers ask the host which feature answers a call and keep their stand-in answer when none does.
// Main thread only.
#pragma once

#include "engine/core/CCValue.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

class BaseDialog;

namespace feature {

// Makes a dialog from its arguments (ids, kinds, counts, texts; the keys are written once beside
// the factory). Returns an autoreleased dialog, or null when it cannot be made.
using DialogFactory = std::function<BaseDialog*(const engine::ValueMap& args)>;

class FeatureHost {
public:
    virtual ~FeatureHost() = default;

    // A later registration of the same name replaces the earlier one.
    virtual void registerDialog(const std::string& name, DialogFactory factory) = 0;
    virtual bool hasDialog(const std::string& name) const = 0;
    // Null, with one log line per name, when no feature registered the name.
    virtual BaseDialog* createDialog(const std::string& name, const engine::ValueMap& args) = 0;

    // Keeps an object of a feature (a role implementation, the feature's state) as long as the
    // host; the host lets go of its factories and answers first, then of the kept objects, the
    // last kept first.
    template <class T> T& keep(std::unique_ptr<T> object)
    {
        T& kept = *object;
        keepObject(std::shared_ptr<void>(std::move(object)));
        return kept;
    }

    // The feature answers these calls of a role with its implementation, which must live as long
    // as the host (keep it there, or make it static).
    template <class Role> void answer(Role* implementation, std::initializer_list<const char*> calls)
    {
        std::vector<std::string> names(calls.begin(), calls.end());
        answerCalls(std::type_index(typeid(Role)), implementation, names);
    }
    // The feature's implementation that answers a call of a role; null when none registered it.
    template <class Role> Role* answerer(const std::string& call) const
    {
        return static_cast<Role*>(findAnswerer(std::type_index(typeid(Role)), call));
    }

protected:
    virtual void answerCalls(std::type_index role, void* implementation, const std::vector<std::string>& calls) = 0;
    virtual void* findAnswerer(std::type_index role, const std::string& call) const = 0;
    virtual void keepObject(std::shared_ptr<void> object) = 0;
};

// The process's host; the app installs it at start-up (null puts back an empty one, which
// answers nothing and opens no dialog).
void setFeatureHost(FeatureHost* host);
FeatureHost& featureHost();

// A plain host: a map of names to factories and of (role, call) to implementations. The app
// uses one; tests make their own.
class FeatureRegistry : public FeatureHost {
public:
    FeatureRegistry();
    ~FeatureRegistry() override;
    FeatureRegistry(const FeatureRegistry&) = delete;
    FeatureRegistry& operator=(const FeatureRegistry&) = delete;

    void registerDialog(const std::string& name, DialogFactory factory) override;
    bool hasDialog(const std::string& name) const override;
    BaseDialog* createDialog(const std::string& name, const engine::ValueMap& args) override;

protected:
    void answerCalls(std::type_index role, void* implementation, const std::vector<std::string>& calls) override;
    void* findAnswerer(std::type_index role, const std::string& call) const override;
    void keepObject(std::shared_ptr<void> object) override;

private:
    struct Impl;
    Impl* _impl;
};

} // namespace feature

// A feature dialog by class name through the process's host; null (logged once per name) when no
// feature registered it.
BaseDialog* createFeatureDialog(const std::string& name, const engine::ValueMap& args = {});
