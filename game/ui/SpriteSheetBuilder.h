// Packs a numbered family of image files (user icons, NPC icons, medals) at run time into
// screen-sized page textures, writes one sheet document per page into the writable folder and
// registers the frames, named like the files, in the sprite-frame cache. Main thread only (GL).
#pragma once

#include <climits>
#include <string>

// nameFormat: a printf format with one integer ("ui_usericon_%04d.png"); an image's path is folder
// + the formatted name. A last index of INT_MAX means: until the first missing image. An image
// larger than a page is skipped. Returns the number of pages written.
int buildSpriteSheets(
    const std::string& nameFormat, const std::string& folder, const std::string& baseName, int first, int last);
// The same on pages of a given size (the one above uses the visible size of the screen).
int buildSpriteSheets(const std::string& nameFormat, const std::string& folder, const std::string& baseName, int first,
    int last, int pageWidth, int pageHeight);
// Drops the frames of the first pageCount pages and deletes their documents; false when the last
// page's document was missing or could not be deleted.
bool removeSpriteSheets(const std::string& baseName, int pageCount);

inline int packImageSheets(
    const std::string& nameFormat, const std::string& folder, const std::string& baseName, int first, int last)
{
    return buildSpriteSheets(nameFormat, folder, baseName, first, last);
}
inline bool releaseImageSheets(const std::string& baseName, int pageCount)
{
    return removeSpriteSheets(baseName, pageCount);
}

// The sheet document name of page n.
std::string spriteSheetFileName(const std::string& baseName, int page);
