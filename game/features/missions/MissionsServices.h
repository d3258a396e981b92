// What the missions feature needs from the app: the beginner mission jump left for the screen a
// mission leads to (the character list reads it when it opens).
#pragma once

namespace missions {

class MissionsServices {
public:
    virtual ~MissionsServices() = default;
    virtual void setBeginnerMissionJump(int missionType) = 0;
};

} // namespace missions
