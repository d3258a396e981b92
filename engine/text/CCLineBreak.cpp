/*
 * Finds places where East Asian text may wrap, using two character tables for what must not start
 * or end a line. The pair test combines both tables with a check for ASCII runs, and the backward
 * search applies it to neighbouring characters from a proposed break. The functions work on whole
 * UTF-32 code points and keep no state.
 */
#include "engine/text/CCLineBreak.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace LineBreak {

namespace {

// Sorted, for binary search.
// clang-format off
constexpr char32_t kClosing[] = {
    U'!', U')', U',', U'.', U':', U';', U'?', U']', U'}',
    U'\u2019', U'\u201D', U'\u2025', U'\u2026',                                         // ’ ” ‥ …
    U'\u3001', U'\u3002', U'\u3005', U'\u3009', U'\u300B', U'\u300D', U'\u300F',      // 、。々〉》」』
    U'\u3011', U'\u3015', U'\u3017', U'\u3019', U'\u301B',                             // 】〕〗〙〛
    U'\u3041', U'\u3043', U'\u3045', U'\u3047', U'\u3049', U'\u3063', U'\u3083',      // ぁぃぅぇぉっゃ
    U'\u3085', U'\u3087', U'\u308E',                                                   // ゅょゎ
    U'\u30A1', U'\u30A3', U'\u30A5', U'\u30A7', U'\u30A9', U'\u30C3', U'\u30E3',      // ァィゥェォッャ
    U'\u30E5', U'\u30E7', U'\u30EE', U'\u30F5', U'\u30F6', U'\u30FB', U'\u30FC',      // ュョヮヵヶ・ー
    U'\uFF01', U'\uFF09', U'\uFF0C', U'\uFF0E', U'\uFF1A', U'\uFF1B', U'\uFF1F',      // ！），．：；？
    U'\uFF3D', U'\uFF5D', U'\uFF61', U'\uFF63', U'\uFF64',                             // ］｝｡｣､
};

// The multiplication sign of a count ("×5") goes with its number, as a bracket with its word.
constexpr char32_t kOpening[] = {
    U'(', U'[', U'{',
    U'\u00D7',                                                                         // ×
    U'\u2018', U'\u201C',                                                              // ‘ “
    U'\u3008', U'\u300A', U'\u300C', U'\u300E', U'\u3010', U'\u3014', U'\u3016',      // 〈《「『【〔〖
    U'\u3018', U'\u301A',                                                              // 〘〚
    U'\uFF08', U'\uFF3B', U'\uFF5B', U'\uFF62',                                        // （［｛｢
};
// clang-format on

template <std::size_t N> bool holds(const char32_t (&set)[N], char32_t ch)
{
    // The search needs each table in ascending code-point order; an entry added out of place could
    // go unfound or hide others.
    return std::binary_search(std::begin(set), std::end(set), ch);
}

bool asciiGraphic(char32_t ch)
{
    // Space is left out so that Latin text can still break between words.
    return ch > U' ' && ch < 0x7F;
}

} // namespace

bool cannotStartLine(char32_t ch)
{
    return holds(kClosing, ch);
}

bool cannotEndLine(char32_t ch)
{
    return holds(kOpening, ch);
}

bool canBreakBetween(char32_t before, char32_t after)
{
    return !cannotEndLine(before) && !cannotStartLine(after) && !(asciiGraphic(before) && asciiGraphic(after));
}

std::size_t keepRule(const std::u32string& text, std::size_t at)
{
    if (at == 0 || at >= text.size())
        return at;
    // For 漢字。 with at = 2, k = 2 fails because 。 cannot start a line, and k = 1 is returned, so 字
    // moves down with its full stop.
    for (std::size_t k = at; k > 0; --k)
        if (canBreakBetween(text[k - 1], text[k]))
            return k;
    // For "abcdef" with at = 3 no pair may be split, so the run is cut at 3 after all.
    return at;
}

} // namespace LineBreak
} // namespace engine
