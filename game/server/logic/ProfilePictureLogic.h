// Profile pictures: granted by id, or paid as a gift of free ruby when already owned.
#pragma once

#include <cstdint>

class InsideServer;

class ProfilePictureLogic {
public:
    explicit ProfilePictureLogic(InsideServer* server)
        : _server(server)
    {
    }
    virtual ~ProfilePictureLogic() = default;
    ProfilePictureLogic(const ProfilePictureLogic&) = delete;
    ProfilePictureLogic& operator=(const ProfilePictureLogic&) = delete;

    void addProfilePicture(std::int32_t pictureId);
    bool grantProfilePicture(std::int32_t pictureId, std::int32_t giftType);
    // One gift per picture of type 10 (the picture id in the gift's character field).
    void sendType10PictureGifts();

protected:
    InsideServer* _server;
};
