/*
 * Keeps one process-wide list of observer pointers and passes each activity notice to them in
 * registration order. Adding skips null and repeats, removing an unknown observer does nothing,
 * and the three notices walk a snapshot, so changes to the list take effect from the next notice.
 */
#include "engine/platform/CCAppActivity.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::vector<AppActivityObserver*>& observers()
{
    // Built on first use, so observers registered from other files' static initialisers find it
    // ready.
    static std::vector<AppActivityObserver*> list;
    return list;
}

} // namespace

void AppActivityObserver::addObserver(AppActivityObserver* observer)
{
    auto& list = observers();
    if (observer && std::find(list.begin(), list.end(), observer) == list.end())
        list.push_back(observer);
}

void AppActivityObserver::removeObserver(AppActivityObserver* observer)
{
    auto& list = observers();
    list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

void AppActivityObserver::notifyWillResignActive()
{
    // An observer may unregister while told; walk a copy.
    const auto list = observers();
    for (AppActivityObserver* observer : list)
        observer->applicationWillResignActive();
}

void AppActivityObserver::notifyDidBecomeActive()
{
    const auto list = observers();
    for (AppActivityObserver* observer : list)
        observer->applicationDidBecomeActive();
}

void AppActivityObserver::notifyWillTerminate()
{
    const auto list = observers();
    for (AppActivityObserver* observer : list)
        observer->applicationWillTerminate();
}

} // namespace engine
