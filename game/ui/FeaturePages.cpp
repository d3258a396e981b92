/*
 * Makes tab pages by name, using the feature host's role answers as the page directory: the page
 * name is the call and PageMaker the role. A lookup that finds a maker runs its factory; otherwise
 * null is returned.
 */
#include "game/ui/FeaturePages.h"

#include "engine/core/CCLog.h"
#include "game/ui/FeatureDirectory.h"

#include <memory>
#include <set>
#include <utility>

namespace feature {

namespace {

// One registered page: the host answers the page's name with it, as it answers a role's call.
class PageMaker {
public:
    explicit PageMaker(PageFactory factory)
        : _factory(std::move(factory))
    {
    }
    TabSubLayer* make(anim::Player* pagePlayer, const engine::ValueMap& args) const
    {
        return _factory ? _factory(pagePlayer, args) : nullptr;
    }

private:
    PageFactory _factory;
};

} // namespace

void registerPage(FeatureHost& host, const std::string& name, PageFactory factory)
{
    // The host owns the maker, so the pointer given to answer stays valid; a replaced maker also
    // stays until the host goes.
    auto& maker = host.keep(std::make_unique<PageMaker>(std::move(factory)));
    host.answer<PageMaker>(&maker, { name.c_str() });
}

} // namespace feature

TabSubLayer* createFeaturePage(const std::string& name, anim::Player* pagePlayer, const engine::ValueMap& args)
{
    if (const auto* maker = feature::featureHost().answerer<feature::PageMaker>(name))
        return maker->make(pagePlayer, args);
    // Shared by the whole process, so changing the host does not bring a second log line.
    static std::set<std::string> reported;
    if (reported.insert(name).second)
        engine::log("FeaturePages: no feature registered the page \"%s\"", name.c_str());
    return nullptr;
}
