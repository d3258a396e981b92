// The calls of the map's and the UI helpers' roles that the gacha feature answers: the lineup
// request, the lineup rows the map badges, a gacha's banner. Every other call of these roles
// gives the neutral answer (the app never routes them here). Main thread only.
#pragma once

#include "game/map/MapNeutralRoles.h"
#include "game/ui/UiRoles.h"

namespace gacha {

class GachaMapState final : public maprole::NeutralMapFeatureState {
public:
    std::vector<maprole::GachaLineup> getGachaLineups() const override;
};

class GachaMapDialogs final : public maprole::NeutralMapDialogs {
public:
    // With refresh the last answer's time is forgotten first; done runs after a good answer.
    void requestGachaLineup(bool refresh, const std::function<void()>& done) override;
};

class GachaBannerSource final : public uirole::NeutralBannerSource {
public:
    // The first banner of the gacha: its cached picture path and end time.
    bool findGachaBanner(int gachaId, std::string& path, long long& endTime) const override;
};

} // namespace gacha
