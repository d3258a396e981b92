// What the animation runtime asks of the app: sounds placed in animations and the language of
// labels. The app shell installs its implementation at start-up; with none installed every
// sound is silent and the language is Japanese (1).
#pragma once

namespace anim {

class HostServices {
public:
    virtual ~HostServices() = default;

    // Each returns the audio id, or -1 when nothing was played.
    virtual int playSe(int seId) = 0;
    virtual int playSeOnChannel(int seId, int channel, bool replace, bool loop) = 0;
    virtual int playJingleOnChannel(int jingleId, int channel, bool replace, bool loop) = 0;
    virtual int playSkillSound(int skillId, int variant, bool replace) = 0;
    virtual int playGimmickSe(int gimmickId, int variant, bool replace) = 0;
    // 1 Japanese, 2 English, 3 traditional Chinese.
    virtual int getLangId() const = 0;
};

// The installed services, or null. The caller keeps ownership; main thread only.
HostServices* hostServices();
// Installs (or with null removes) the services; returns the previous ones.
HostServices* setHostServices(HostServices* services);

} // namespace anim
