#include "tooltip_lines.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace norvel {

namespace {

std::size_t code_points(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The marks that separate the parts of a tooltip ("·", "،", "؛", "–", "—",
// "•"), alone between two words or, as the Persian comma, closing a word.
constexpr std::string_view kMarks[] = {"\u00B7", "\u060C", "\u061B", "\u2013", "\u2014", "\u2022"};

// Punctuation that may sit alone between the words of a tooltip.
bool punctuation_only(std::string_view word) {
  while (!word.empty()) {
    const unsigned char c = static_cast<unsigned char>(word.front());
    if (c < 0x80) {
      const bool letter_or_digit = (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
      if (letter_or_digit) return false;
      word.remove_prefix(1);
      continue;
    }
    const auto mark = std::find_if(std::begin(kMarks), std::end(kMarks),
                                   [word](std::string_view m) { return word.substr(0, m.size()) == m; });
    if (mark == std::end(kMarks)) return false;
    word.remove_prefix(mark->size());
  }
  return true;
}

// The text's pieces between which a line may break, each with its width.
struct Piece {
  std::string_view text;
  std::size_t width;
};

std::vector<Piece> pieces_of(std::string_view text) {
  std::vector<Piece> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    if (!word.empty()) {
      if (!pieces.empty() && punctuation_only(word)) {
        // Joined with the space before it to the piece before.
        const char* begin = pieces.back().text.data();
        pieces.back().text = std::string_view(begin, static_cast<std::size_t>(word.data() + word.size() - begin));
        pieces.back().width = code_points(pieces.back().text);
      } else {
        pieces.push_back({word, code_points(word)});
      }
    }
    start = end + 1;
  }
  return pieces;
}

// Greedy filling of lines at most `width` wide; where each line starts.
std::vector<std::size_t> fill(const std::vector<Piece>& pieces, std::size_t width) {
  std::vector<std::size_t> starts;
  std::size_t used = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (starts.empty() || used + 1 + pieces[i].width > width) {
      starts.push_back(i);
      used = pieces[i].width;
    } else {
      used += 1 + pieces[i].width;
    }
  }
  return starts;
}

bool ends_with_separator(std::string_view text) {
  return std::any_of(std::begin(kMarks), std::end(kMarks), [text](std::string_view m) { return text.ends_with(m); });
}

// Where each line starts when the lines break only after separators: each
// part between two separators kept whole, as many parts to a line as fit.
// Nothing when the text has one part only, or a part too wide for a line.
std::vector<std::size_t> fill_parts(const std::vector<Piece>& pieces, std::size_t columns) {
  std::vector<std::size_t> starts;
  std::size_t used = 0;
  for (std::size_t first = 0; first < pieces.size();) {
    std::size_t last = first, width = pieces[first].width;
    while (last + 1 < pieces.size() && !ends_with_separator(pieces[last].text)) width += 1 + pieces[++last].width;
    if (width > columns) return {};
    if (starts.empty() || used + 1 + width > columns) {
      starts.push_back(first);
      used = width;
    } else {
      used += 1 + width;
    }
    first = last + 1;
  }
  if (starts.size() < 2) return {};
  return starts;
}

// A line that a break follows, without the separator at its end: the break
// itself now parts the two sides, and a mark left hanging there reads as if
// something were missing after it.
std::string_view without_closing_separator(const std::string_view whole) {
  std::string_view line = whole;
  for (bool cut = true; cut;) {
    cut = false;
    for (std::string_view mark : kMarks) {
      if (!line.ends_with(mark)) continue;
      line.remove_suffix(mark.size());
      while (line.ends_with(' ')) line.remove_suffix(1);
      cut = true;
      break;
    }
  }
  return line.empty() ? whole : line;  // a line of marks alone stays as it is
}

}  // namespace

std::string tooltip_lines(std::string_view text, std::size_t columns) {
  if (code_points(text) <= columns) return std::string(text);
  const std::vector<Piece> pieces = pieces_of(text);
  if (pieces.empty()) return std::string(text);
  // Between the parts that separators divide where each fits a line, as
  // between the two calendars' dates: a break inside a date ("16
  // Ordibehesht" over "1404 · May 6, 2025") tears apart what reads as one.
  std::vector<std::size_t> starts = fill_parts(pieces, columns);
  if (starts.empty()) {
    // Else the fewest lines, then the narrowest width that still gives no
    // more: greedy filling at a width needs no more lines than any other
    // breaking whose lines are all that narrow.
    const std::size_t lines = fill(pieces, columns).size();
    std::size_t width = columns;
    while (width > 1 && fill(pieces, width - 1).size() <= lines) --width;
    starts = fill(pieces, width);
  }
  std::string out;
  for (std::size_t line = 0; line < starts.size(); ++line) {
    const std::size_t first = starts[line];
    const bool broken = line + 1 < starts.size();
    const std::size_t last = broken ? starts[line + 1] : pieces.size();
    std::string joined;
    for (std::size_t i = first; i < last; ++i) {
      if (i > first) joined += ' ';
      joined += pieces[i].text;
    }
    if (line > 0) out += '\n';
    out += broken ? without_closing_separator(joined) : std::string_view(joined);
  }
  return out;
}

}  // namespace norvel
