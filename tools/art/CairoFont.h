// A FreeType face handed to cairo, owned together: the art and words tools draw text with it.
#pragma once

#include <cairo-ft.h>
#include <cairo.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace arttool {

struct CairoFont {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;

    CairoFont() = default;
    CairoFont(const CairoFont&) = delete;
    CairoFont& operator=(const CairoFont&) = delete;
    ~CairoFont()
    {
        if (cairoFace)
            cairo_font_face_destroy(cairoFace);
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }

    // Loads the font file; false when it cannot be read as a font.
    bool open(const std::string& file)
    {
        if (cairoFace)
            return true;
        if ((library == nullptr && FT_Init_FreeType(&library)) || FT_New_Face(library, file.c_str(), 0, &face))
            return false;
        cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
        return true;
    }
};

// The capital height over the size of the face set on cr: the ink height of "H".
double capShare(cairo_t* cr);

} // namespace arttool
