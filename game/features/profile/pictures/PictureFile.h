// Drawing a layout off screen into a picture file without alpha in the writable folder.
#pragma once

#include <functional>
#include <string>

namespace anim {
class Player;
}

namespace profile {

// Draws the paused player (already filled, placed at the centre of the area) into a width ×
// height picture and writes fileName in the writable folder. done runs once the write has been
// tried, also when it failed, so that a waiting dialog never stays inactive.
void writePicture(anim::Player* content, int width, int height, const std::string& fileName,
    const std::function<void()>& done);

// The writable folder's path of a picture file.
std::string picturePath(const std::string& fileName);

} // namespace profile
