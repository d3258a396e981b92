// The scene zq2 shows until the game's own screens replace it: one piece sprite, drawn by our
// own code into a texture, in the middle of the design area over the clear colour.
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

    static PlaceholderScene* create();

    bool init() override;

    // The cached piece texture, made on first use; null when the texture cache cannot take it.
    static engine::Texture2D* pieceTexture();
    // Whether a point of the texture (pixels, origin at its centre) lies inside the hexagon.
    static bool insidePiece(float x, float y);

protected:
    PlaceholderScene() = default;
};
