#pragma once
// engine::LabelAtlas: a light text node for fixed-pitch digit strips. Each byte of the string is one
// quad cut from a texture of equal cells in code order from a first character; one line, no
// layout, kerning or effects. The director's statistics display uses three of them.
#include <string>

#include "engine/scene/CCAtlasNode.h"
#include "engine/text/CCLabelProtocol.h"

namespace engine {

class Texture2D;

class LabelAtlas : public AtlasNode, public LabelProtocol {
public:
    static LabelAtlas* create();
    static LabelAtlas* create(const std::string& string, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startCharMap);
    // From a property list ("textureFilename", "itemWidth", "itemHeight", "firstChar").
    static LabelAtlas* create(const std::string& string, const std::string& fntFile);

    [[nodiscard]] bool initWithString(const std::string& string, const std::string& charMapFile, int itemWidth,
                                      int itemHeight, int startCharMap);
    [[nodiscard]] bool initWithString(const std::string& string, const std::string& fntFile);
    [[nodiscard]] bool initWithString(const std::string& string, Texture2D* texture, int itemWidth, int itemHeight,
                                      int startCharMap);

    void setString(const std::string& label) override;
    const std::string& getString() const override { return _string; }
    void updateAtlasValues() override;
    std::string getDescription() const override;
    int getFirstChar() const { return _mapStartChar; }

    LabelAtlas(const LabelAtlas&) = delete;
    LabelAtlas& operator=(const LabelAtlas&) = delete;

protected:
    LabelAtlas() = default;
    ~LabelAtlas() override = default;

    void updateColor() override;

    std::string _string;
    unsigned char _mapStartChar = 0;
};

}  // namespace engine
