// A tooltip broken into lines of reasonable length: a tray icon sits at the
// screen's edge, and a tooltip longer than the room beside it runs off the
// screen, since GTK does not wrap tooltip texts by itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace norvel {

// The widest line of a tray tooltip, in characters.
inline constexpr std::size_t kTooltipColumns = 24;

// `text` (UTF-8, words separated by single spaces) broken at spaces into
// lines of at most `columns` characters (code points), joined by "\n". Where
// the separators in it ("·", "،", "؛", "–", "—", "•", alone between two
// words or, as the Persian comma, closing one) divide it into parts that
// each fit a line, it breaks only between parts, as many to a line as fit
// ("1 Dey 1404 · December 22, 2025" is "1 Dey 1404" over "December 22,
// 2025"); else into as few lines as fit, made as even as that number of
// lines allows, a word of punctuation alone kept with the word before it
// and a word longer than `columns` on a line of its own, unbroken. A
// separator that ends a line is left out, the break parting the two sides
// in its place. A text that fits stays one line, unchanged.
std::string tooltip_lines(std::string_view text, std::size_t columns = kTooltipColumns);

}  // namespace norvel
