// abp: writes animation projects from JSON descriptions and describes projects back as JSON.
//
// A description names everything (cell maps and cells, packs, parts, animations with key frames,
// labels, user data and effects); the writer resolves the names, checks what the loader and the
// screens rely on, and lays the records out deterministically: the same description always
// gives the same bytes. `describeProject` gives the canonical description (every key frame
// expanded), which writes back to the same bytes.
// Description members (all optional unless marked):
//   "imageBaseDir": header image folder (normally left out: the loader thread ignores it)
//   "cellMaps": [{"name"*, "image"*, "wrap" 0-2, "filter" 0-1, "cells": [{"name"*, "x", "y", "w", "h",
//       "pivotX", "pivotY"}], "sheet": "x.plist" (cells from a sprite sheet; rotated frames refused),
//       "shape": {"width", "height", "color": [r,g,b,a], "border", "borderColor"} (PNG written)}]
//   "packs": [{"name"*, "parts"*: [{"name"*, "parent" (a part listed before; default the root),
//       "type", "bounds", "blend" (mix|multiply|add|subtract or 0-3), "instance": "pack/anime",
//       "effect", "colorLabel"}],
//     "animations": [{"name"*, "fps", "frames", "canvas": [w, h], "pivot": [x, y], "role":
//       window|button|slider, "labels": [[name, frame]], "initial": {part: {attribute: value,
//       "instance": {...}, "effect": {...}}}, "keys": {part: {attribute: [[frame, value]]}},
//       "order": [[frame, [every part name]]], "userData": [{"frame", "part", "integer", "rect",
//       "point", "string", or a sound: "se"|"jingle"|"skill"|"gimmick": [id, arg, replace]}]}]}]
//   "effects": [{"name"*, "fps", "seedLocked", "lockedSeed", "layoutScale": [x, y],
//       "emitters": [{"parent": emitter index, "cell": "map/cell", "blend", "elements": [{"kind":
//       basic|seed|delay|gravity|..., named parameters}]}]}]; initColor and transColor take "min"
//       and "max" as numbers 0xAARRGGBB; "basic" needs "maxParticles" 0-4096, and a "lifetime"
//       of 0 only beside "infiniteEmit" (the endless emitter)
// Attributes: cell ("map/cell"), x, y, z, anchorX, anchorY, rotX, rotY, rotZ, scaleX, scaleY,
// opacity, radius (linear between keys; cell held); sizeX, sizeY, uvMoveX, uvMoveY, uvRotation,
// uvScaleX, uvScaleY, vertex {"tl"|"tr"|"bl"|"br": [dx, dy]}, colorBlend {"type", "all" or a
// corner: [rate, 0xRRGGBB]} (flagged from their first key on; a null key ends them); hide, flipX,
// flipY (held booleans); instance, effect (held objects).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace abptool {

struct WriteOptions {
    // Folder that relative "shape" image outputs and sprite-sheet inputs are taken against.
    std::string baseDir;
    // When set, images described by "shape" are generated as PNG files below baseDir.
    bool writeImages = true;
};

// Builds the project bytes from a JSON description. On failure `error` names the place.
[[nodiscard]] bool writeProject(
    const std::string& json, const WriteOptions& options, std::vector<std::uint8_t>& out, std::string& error);

// The canonical description of a project; false (with `error`) when the reader refuses it.
[[nodiscard]] bool describeProject(const std::vector<std::uint8_t>& bytes, std::string& json, std::string& error);

// Each record's offset, flag word (frame part records) and length, one per line.
[[nodiscard]] bool describeLayout(const std::vector<std::uint8_t>& bytes, std::string& text, std::string& error);

// An 8-bit RGBA PNG of width x height pixels, rows top first.
std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace abptool
