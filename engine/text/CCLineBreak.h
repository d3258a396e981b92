#pragma once
// East Asian line-breaking rule shared by the label's wrapping and the game's measured wrapping:
// a line never starts with closing punctuation (。、」！？ ー, small kana ...) nor ends with an
// opening bracket (「『（ ...) or a count's × (its number goes down with it). A run of ASCII
// letters, digits and signs stays together so that a number or a Latin word inside a Japanese or
// Chinese text is not cut.
#include <cstddef>
#include <string>

namespace engine {
namespace LineBreak {

// Closing punctuation, prolonged-sound mark and small kana: they hang on the character before.
bool cannotStartLine(char32_t ch);
// Opening brackets and quotes, and a count's multiplication sign: they go with the character after.
bool cannotEndLine(char32_t ch);
// Whether a line may end after `before` with `after` beginning the next one.
bool canBreakBetween(char32_t before, char32_t after);

// A break before text[at] moved back (the characters before it pushed down to the next line) until
// the rule holds. Returns `at` itself when the rule holds there or no earlier break leaves a
// character on the line, so that wrapping always moves on.
std::size_t keepRule(const std::u32string& text, std::size_t at);

} // namespace LineBreak
} // namespace engine
