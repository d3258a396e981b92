// TextureCube: six face files decoded, checked against each other and uploaded as one cube map.
#include "engine/renderer/CCTextureCube.h"

#include <array>
#include <cstdlib>

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/renderer/CCGLStateCache.h"
#include "engine/renderer/CCImage.h"

namespace engine {

namespace {

// A decoded face, or null when the file is missing or undecodable.
Image* createTextureCubeImage(const std::string& path)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files ? files->fullPathForFilename(path) : std::string();
    // With no FileUtils instance fullPath stays empty, so the first test short-circuits and files
    // is never dereferenced as null.
    if (fullPath.empty() || !files->isFileExist(fullPath)) {
        log("TextureCube: face %s not found", path.c_str());
        return nullptr;
    }
    auto* image = new (std::nothrow) Image();
    if (!image) return nullptr;
    if (!image->initWithImageFile(fullPath)) {
        log("TextureCube: face %s could not be decoded", path.c_str());
        // Nothing else holds the image yet, so this release gives up the only reference before
        // reporting failure.
        image->release();
        return nullptr;
    }
    // The caller owns the returned reference; init gives it back through releaseImages.
    return image;
}

// A face's pixels in the wanted format (RGBA8888 or RGB888); owned is set when a converted copy
// was made.
struct FaceData {
    // Points either into the Image's own data or into the converted copy, so the Image has to
    // outlive the upload.
    const unsigned char* pixels = nullptr;
    unsigned char* owned = nullptr;
    GLenum format = GL_RGBA;
};

// Asks convertDataToFormat for the wanted format, then accepts the result only if both the format
// and the byte count fit what glTexImage2D will read. On failure pixels stays null, yet owned may
// already be set, so the caller frees owned whatever is returned.
bool getTextureCubeImageData(const Image* image, const std::string& path, PixelFormat wanted, FaceData* out)
{
    if (image->isCompressed()) {
        log("TextureCube: face %s is compressed", path.c_str());
        return false;
    }
    // Widening the first factor keeps the product in 64 bits: a 40000 x 40000 RGBA face needs
    // 6,400,000,000 bytes, beyond a 32-bit int. A 512 x 512 RGB face needs 786,432.
    const int64_t needed = static_cast<int64_t>(image->getWidth()) * image->getHeight() *
                           (wanted == PixelFormat::RGBA8888 ? 4 : 3);
    unsigned char* converted = nullptr;
    int64_t convertedLen = 0;
    const PixelFormat got = Texture2D::convertDataToFormat(image->getData(), image->getDataLen(),
                                                           image->getRenderFormat(), wanted, &converted, &convertedLen);
    // When the conversion hands back the image's own buffer there is nothing to free, and freeing
    // it would pull memory from under the Image. Recorded before the checks so that a rejected
    // copy is still freed.
    if (converted != image->getData()) out->owned = converted;
    if (got != wanted || convertedLen < needed) {
        log("TextureCube: face %s has pixels of the wrong format or size", path.c_str());
        return false;
    }
    out->pixels = converted;
    out->format = wanted == PixelFormat::RGBA8888 ? GL_RGBA : GL_RGB;
    return true;
}

} // namespace

TextureCube::TextureCube() = default;
TextureCube::~TextureCube() = default;

TextureCube* TextureCube::create(const std::string& positiveX, const std::string& negativeX,
                                 const std::string& positiveY, const std::string& negativeY,
                                 const std::string& positiveZ, const std::string& negativeZ)
{
    auto* texture = new (std::nothrow) TextureCube();
    if (texture && texture->init(positiveX, negativeX, positiveY, negativeY, positiveZ, negativeZ)) {
        texture->autorelease();
        return texture;
    }
    // A texture whose init failed was never autoreleased, so it is released here directly.
    if (texture) texture->release();
    return nullptr;
}

bool TextureCube::init(const std::string& positiveX, const std::string& negativeX, const std::string& positiveY,
                       const std::string& negativeY, const std::string& positiveZ, const std::string& negativeZ)
{
    _imgPath = {positiveX, negativeX, positiveY, negativeY, positiveZ, negativeZ};

    // Starts as six nulls, which lets releaseImages run after a partial load: if the third face
    // fails, the first two are released and the rest are skipped.
    std::array<Image*, 6> images {};
    auto releaseImages = [&images] {
        for (Image* image : images) {
            if (image) image->release();
        }
    };
    // NOTE: face files are outside input; GL needs six squares of one size, and every face is
    // checked before anything is uploaded.
    for (size_t i = 0; i < images.size(); ++i) {
        images[i] = createTextureCubeImage(_imgPath[i]);
        if (!images[i]) {
            releaseImages();
            return false;
        }
    }
    const int size = images[0]->getWidth();
    for (size_t i = 0; i < images.size(); ++i) {
        // The first face sets the size and is tested against it too, so a 256 x 128 first face
        // fails on its own height.
        if (images[i]->getWidth() != size || images[i]->getHeight() != size || size <= 0) {
            log("TextureCube: face %s is %d x %d, not %d x %d like the first", _imgPath[i].c_str(),
                images[i]->getWidth(), images[i]->getHeight(), size, size);
            releaseImages();
            return false;
        }
    }
    // NOTE: GL completes a cube map only when all six faces share one format, so one face with
    // alpha makes every face RGBA.
    bool alpha = false;
    for (const Image* image : images) alpha = alpha || image->hasAlpha();
    const PixelFormat wanted = alpha ? PixelFormat::RGBA8888 : PixelFormat::RGB888;
    std::array<FaceData, 6> faces {};
    // The loop stops at the first bad face; later entries keep a null owned, which free ignores.
    bool ok = true;
    for (size_t i = 0; i < images.size() && ok; ++i)
        ok = getTextureCubeImageData(images[i], _imgPath[i], wanted, &faces[i]);

    if (ok) {
        GLuint handle = 0;
        glGenTextures(1, &handle);
        GL::bindTextureN(0, handle, GL_TEXTURE_CUBE_MAP);
        // Rows are tightly packed. A 5-pixel RGB row is 15 bytes, and GL's default alignment of 4
        // would step 16 and skew the face.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (size_t i = 0; i < faces.size(); ++i) {
            // The six face targets are consecutive enum values in the order of _imgPath, so i = 3
            // is negative y.
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i), 0, faces[i].format, size, size, 0,
                         faces[i].format, GL_UNSIGNED_BYTE, faces[i].pixels);
        }
        // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps; without
        // this the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // On a reload the old texture is deleted only after its replacement is uploaded, so a
        // failed load leaves the previous one in use.
        if (_name) GL::deleteTexture(_name);
        _name = handle;
        _pixelsWide = _pixelsHigh = size;
        _contentSize = Size(static_cast<float>(size), static_cast<float>(size));
        GL::bindTextureN(0, 0, GL_TEXTURE_CUBE_MAP);
    }
    // Reached on success and on failure alike. The images go last because unconverted faces point
    // into them.
    for (FaceData& face : faces) std::free(face.owned);
    releaseImages();
    return ok;
}

void TextureCube::setTexParameters(const TexParams& texParams)
{
    if (_name == 0) return;
    GL::bindTextureN(0, _name, GL_TEXTURE_CUBE_MAP);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(texParams.minFilter));
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(texParams.magFilter));
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, static_cast<GLint>(texParams.wrapS));
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, static_cast<GLint>(texParams.wrapT));
    GL::bindTextureN(0, 0, GL_TEXTURE_CUBE_MAP);
}

bool TextureCube::reloadTexture()
{
    // init assigns _imgPath while holding references to its arguments, so it gets a copy. Six
    // paths from an earlier init are expected here.
    const std::vector<std::string> paths = _imgPath;
    return init(paths[0], paths[1], paths[2], paths[3], paths[4], paths[5]);
}

} // namespace engine
