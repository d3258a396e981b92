// The scene zq2 shows until the game's own screens replace it: one piece sprite, drawn by our
// own code into a texture, in the middle of the design area over the clear colour, and a title
// label above it.
#pragma once

#include "engine/scene/CCScene.h"

namespace engine {
class Texture2D;
}

class PlaceholderScene : public engine::Scene {
public:
    // The piece texture: a flat-topped hexagon filled with PIECE_RGB, transparent around it.
    static constexpr int PIECE_SIZE = 256;
    static constexpr unsigned char PIECE_RGB[3] = { 236, 148, 40 };
    static constexpr const char* PIECE_TEXTURE_KEY = "/zq2_placeholder_piece";
    // The title: white text centred this far above the piece's centre (the outline font when the
    // resources hold it, else the system font of that name).
    static constexpr const char* TITLE = "zq2";
    static constexpr const char* TITLE_FONT = "fonts/TT_SPSeurat-EB.ttf";
    static constexpr float TITLE_SIZE = 72.0f;
    static constexpr float TITLE_RISE = 220.0f;

    static PlaceholderScene* create();

    bool init() override;

    // The cached piece texture, made on first use; null when the texture cache cannot take it.
    static engine::Texture2D* pieceTexture();
    // Whether a point of the texture (pixels, origin at its centre) lies inside the hexagon.
    static bool insidePiece(float x, float y);

protected:
    PlaceholderScene() = default;
};
