// A FreeType face handed to cairo, owned together: the art and words tools draw text with it.
#pragma once

#include <cairo-ft.h>
#include <cairo.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace arttool {

// cairo keeps a font face (and the FreeType face under it) in its caches after its last owner
// lets it go: the FreeType face is freed only when cairo destroys the font face, and the library
// the faces come from lives as long as the process. Freed earlier, a later face opened at the
// same address met cairo's cached metrics of the old one and measured words wrongly.
struct CairoFont {
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;

    CairoFont() = default;
    CairoFont(const CairoFont&) = delete;
    CairoFont& operator=(const CairoFont&) = delete;
    ~CairoFont()
    {
        if (cairoFace)
            cairo_font_face_destroy(cairoFace);
    }

    // Loads the font file; false when it cannot be read as a font.
    bool open(const std::string& file)
    {
        if (cairoFace)
            return true;
        FT_Library lib = library();
        if (lib == nullptr || FT_New_Face(lib, file.c_str(), 0, &face))
            return false;
        cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
        static const cairo_user_data_key_t kFaceKey {};
        if (cairo_font_face_set_user_data(cairoFace, &kFaceKey, face, doneFace) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(cairoFace);
            cairoFace = nullptr;
            FT_Done_Face(face);
            face = nullptr;
            return false;
        }
        return true;
    }

private:
    static FT_Library library()
    {
        static FT_Library lib = [] {
            FT_Library l = nullptr;
            return FT_Init_FreeType(&l) ? nullptr : l;
        }();
        return lib;
    }
    static void doneFace(void* f) { FT_Done_Face(static_cast<FT_Face>(f)); }
};

// The capital height over the size of the face set on cr: the ink height of "H".
double capShare(cairo_t* cr);

} // namespace arttool
