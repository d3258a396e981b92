// TextureCube: a cube-map texture made of six square image files of one size.
#pragma once

#include <string>
#include <vector>

#include "engine/renderer/CCTexture2D.h"

namespace engine {

class TextureCube : public Texture2D {
public:
    // Faces in the order positive x, negative x, positive y, negative y, positive z, negative z.
    // Null when a face is missing, cannot be decoded, or the faces are not squares of one size.
    static TextureCube* create(const std::string& positiveX, const std::string& negativeX,
                               const std::string& positiveY, const std::string& negativeY,
                               const std::string& positiveZ, const std::string& negativeZ);

    TextureCube();
    ~TextureCube() override;
    TextureCube(const TextureCube&) = delete;
    TextureCube& operator=(const TextureCube&) = delete;

    [[nodiscard]] bool init(const std::string& positiveX, const std::string& negativeX,
                            const std::string& positiveY, const std::string& negativeY,
                            const std::string& positiveZ, const std::string& negativeZ);
    // Binds the cube map on texture unit 0 to set them, then unbinds it.
    void setTexParameters(const TexParams& texParams);
    [[nodiscard]] bool reloadTexture();

    const std::vector<std::string>& getImagePaths() const { return _imgPath; }

private:
    std::vector<std::string> _imgPath;
};

} // namespace engine
