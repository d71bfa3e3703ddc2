#!/usr/bin/env bash
# The year printed as a user prints it: on the year page (1405, the local
# date is fixed in Bahman 1405) the user clicks "Print or save as PDF" with
# the pointer and answers GTK's own print dialog with the keyboard
# (xdotool): the printer list takes the focus, "Print to File" is typed to
# choose that printer, the File button opens GTK's file chooser, where the
# file's path is typed, and Alt+P presses Print. Twice: in English with
# the light theme, then in Persian with the dark theme (the dialog then
# starts on the printer chosen before).
# Each file is one A4 landscape page (842 x 595 points). The text of each,
# as pdftotext reads it and a reader's search folds it, holds the year, the
# twelve month names, each weekday heading and each day number as often as
# the page shows them (the numbers are tabular digits, the Persian month
# names joined letters: both printed as glyphs that only the fonts'
# character maps tie to text); the English one's month names stand four to
# a row in three rows, and no button of the page is printed. Drawn by
# pdftoppm, each page has ink in each of its twelve month cells and a white
# ground (light colours even in the dark theme). The PDFs and their
# pictures are kept in the build folder (e2e-screenshots/) for review.
set -euo pipefail
build_dir=$2
source "$(dirname "$0")/harness.bash"
e2e_in_own_display 220 1280x800 -- "$0" "$@"
program="$build_dir/norvel-page-e2e"
e2e_page_session "print journey" "2027-02-11 10:00"
shots="$(cd "$build_dir" && pwd)/e2e-screenshots"
mkdir -p "$shots" "$work/out"
e2e_failure_details() {
  tail -n 20 "$log"
  screenshot "$shots/journey_print_failed.png" || true
  local pdf
  for pdf in "$work"/out/*.pdf; do [ -s "$pdf" ] && pdfinfo "$pdf" && pdftotext -layout "$pdf" -; done
}

# A visible window of the program's that is none of `known` (ids between
# spaces), or with a NAME, the first such window of that name.
new_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [[ "$known" == *" $id "* ]] && continue
    [ -z "${1:-}" ] || [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] || continue
    echo "$id"
    return 0
  done
  return 1
}
no_new_window() { ! new_window "$@" >/dev/null; }
# GTK writes the file as the pages come: done once it ends in a whole PDF.
pdf_whole() { [ -s "$1" ] && tail -c 64 "$1" | grep -q '%%EOF'; }

# open_year HEADING: the year page, its print button shown.
open_year() {
  page_wait 30 main 'return visible(all("a[href=\"/year\"]")[0])' || fail "no year link"
  page_do_true main 'return click(all("a[href=\"/year\"]")[0], "the year link")' || fail "could not open the year page"
  page_wait 30 main "return document.querySelector('h1')?.textContent.trim() === '$1'
    && all('button').some((button) => button.textContent.includes('PDF'))" || fail "the year page did not show $1"
}

# print_year FILE: the whole print through the dialog, with real input.
print_year() {
  local file=$1 at x y left top dialog chooser
  known=" $(echo $(xdotool search --onlyvisible --pid "$pid")) "
  at=$(page_value main 'const button = all("button").find((b) => b.textContent.includes("PDF")); await painted();
    const box = button.getBoundingClientRect();
    return Math.round(box.left + box.width / 2) + " " + Math.round(box.top + box.height / 2)') ||
    fail "no print button"
  read -r x y <<<"$at"
  read -r left top _ <<<"$(norvel_windows | head -n1)"
  xdotool mousemove $((left + x)) $((top + y)) click 1
  # By name, as a tooltip of the page's (a window too) may come first.
  wait_for 30 new_window Print >/dev/null || fail "no print dialog came up"
  dialog=$(new_window Print)
  known="$known$dialog "
  xdotool windowfocus --sync "$dialog"
  # The printer list takes the focus; typing a printer's name chooses it,
  # and Escape closes the list's search field (not the dialog). That field
  # is a window of its own, which a busy machine may still show when the
  # File button has been pressed: it is waited out, and the chooser is
  # told from it by its name (taking the field for the chooser, the path
  # went nowhere and the chooser stayed).
  xdotool key Tab
  xdotool type --delay 40 "Print to File"
  xdotool key Escape
  wait_for 10 no_new_window || fail "the printer list's search field stayed open"
  # The File button, next in the dialog, opens the file chooser.
  xdotool key Tab space
  wait_for 20 new_window "Select a filename" >/dev/null || fail "the File button opened no file chooser"
  chooser=$(new_window "Select a filename")
  xdotool windowfocus --sync "$chooser"
  xdotool key ctrl+a
  xdotool type --delay 5 "$file"
  xdotool key Return
  wait_for 10 no_new_window "Select a filename" || fail "the file chooser did not close"
  xdotool windowfocus --sync "$dialog"
  xdotool key alt+p
  known=${known/ $dialog / }
  wait_for 20 no_new_window || fail "the print dialog did not close"
  wait_for 60 pdf_whole "$file" || fail "no PDF was written to $file: $(ls -A "$work/out")"
}

# printed_words PDF: the PDF's text as a reader's search takes it, one word
# a line: compatibility forms folded (Unicode NFKC: a joined Arabic letter,
# which the PDF gives as its presentation form, is the letter itself) and
# the direction marks that pdftotext puts around runs left out.
printed_words() {
  pdftotext "$1" - | node -e 'const text = require("fs").readFileSync(0, "utf8").normalize("NFKC");
    for (const word of text.replace(/[\u202a-\u202e]/g, "").split(/\s+/)) if (word) console.log(word)'
}

# check_printed_text PDF HEADING: the year's heading and the month names as
# the page shows them are in the PDF's text, and each weekday heading and
# day number of the twelve grids is a word of its own there as many times
# as the page shows it. Leaves the month names in `months`.
check_printed_text() {
  local words shown count text printed
  words=$(printed_words "$1")
  grep -qxF "$2" <<<"$words" || fail "the year $2 is not in the printed text: $(head -n 40 <<<"$words" | paste -sd ' ')"
  months=$(page_value main 'return all("main section > a").map((link) => link.textContent.trim()).join("\n")')
  [ "$(grep -c . <<<"$months")" -eq 12 ] || fail "the page does not show twelve months: $months"
  while read -r month; do
    grep -qF "$month" <<<"$(paste -sd ' ' <<<"$words")" || fail "$month is not in the printed text"
  done <<<"$months"
  shown=$(page_value main 'return all("main section [role=columnheader], main section [role=gridcell] button")
    .map((cell) => cell.textContent.trim()).join("\n")')
  [ "$(grep -c . <<<"$shown")" -gt 400 ] || fail "the page shows too few weekday headings and days: $(grep -c . <<<"$shown")"
  while read -r count text; do
    printed=$(grep -cxF -- "$text" <<<"$words" || true)
    [ "$printed" -eq "$count" ] || fail "\"$text\" is a printed word $printed times, not $count as on the page"
  done < <(sort <<<"$shown" | uniq -c)
}

# The page is one A4 landscape sheet.
check_sheet() {
  local info
  info=$(pdfinfo "$1") || fail "$1 does not read"
  grep -qE '^Pages: +1$' <<<"$info" || fail "the year is not on one page: $(grep Pages <<<"$info")"
  grep -qE '^Page size: +(841\.[0-9]+|842) x 595(\.[0-9]+)? pts' <<<"$info" ||
    fail "the page is not A4 landscape: $(grep 'Page size' <<<"$info")"
}
# ink_in_cells PDF NAME: the page drawn (kept as NAME.png), cut into the
# twelve cells where the months stand (four columns, three rows below the
# year's heading, inside 10 mm margins); prints the cells without ink and
# the share of white pixels of the page.
ink_in_cells() {
  pdftoppm -r 40 -png -singlefile "$1" "$shots/$2"
  pdftoppm -r 40 -gray -singlefile "$1" "$work/$2"
  /usr/bin/python3 - "$work/$2.pgm" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
# binary PGM: "P5", width, height, maximum, then one byte a pixel
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace():
        at += 1
    end = at
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[at:end])
    at = end
width, height = int(fields[1]), int(fields[2])
pixels = data[at + 1:]
margin = 10 / 25.4 * 40  # 10 mm at 40 dpi
top = margin + height * 0.08  # below the heading
empty = []
for row in range(3):
    for column in range(4):
        x0 = int(margin + column * (width - 2 * margin) / 4)
        x1 = int(margin + (column + 1) * (width - 2 * margin) / 4)
        y0 = int(top + row * (height - margin - top) / 3)
        y1 = int(top + (row + 1) * (height - margin - top) / 3)
        ink = sum(1 for y in range(y0, y1) for x in range(x0, x1) if pixels[y * width + x] < 128)
        if ink < 50:
            empty.append(f'{row + 1}.{column + 1}')
white = sum(1 for p in pixels if p > 240) / len(pixels)
print(' '.join(empty) or '-', round(white, 2))
PY
}
check_drawing() {
  local empty white
  read -r empty white <<<"$(ink_in_cells "$1" "$2")"
  [ "$empty" = - ] || fail "$2: no ink in the month cells $empty (row.column): a blank page?"
  awk -v white="$white" 'BEGIN { exit !(white > 0.6) }' ||
    fail "$2: the page is not on a white ground (white share $white)"
}

e2e_start > "$log" 2>&1
page_wait 90 main 'return visible(byText("[role=dialog] button", "Skip"))' || fail "no first-run dialog"
page_do_true main 'return click(byText("[role=dialog] button", "Skip"), "Skip")' || fail "could not skip the first-run dialog"
open_year 1405

echo "print journey: the user prints the year in English through the print dialog"
english="$work/out/year-1405.pdf"
print_year "$english"
check_sheet "$english"
cp "$english" "$shots/journey_print_year.pdf"
check_printed_text "$english" 1405
text=$(pdftotext "$english" -)
for button in "Print or save as PDF" "Export to calendar" "Previous year" "Next year"; do
  ! grep -q "$button" <<<"$text" || fail "the button \"$button\" is printed"
done
# Four months to a row, three rows: the first word of each month name
# stands at four places across and three down.
first_words=$(sed 's/ .*//' <<<"$months" | sort -u)
places=$(pdftotext -bbox "$english" - | grep -F -f <(sed 's/.*/>&</' <<<"$first_words") |
  sed -E 's/.*xMin="([0-9.]+)" yMin="([0-9.]+)".*/\1 \2/')
[ "$(awk '{print int($1 / 20)}' <<<"$places" | sort -u | wc -l)" -eq 4 ] &&
  [ "$(awk '{print int($2 / 20)}' <<<"$places" | sort -u | wc -l)" -eq 3 ] ||
  fail "the months do not stand four to a row in three rows: $places"
check_drawing "$english" journey_print_year

echo "print journey: again in Persian with the dark theme"
page_do_true main 'const settings = JSON.parse(localStorage.getItem("nv-settings"));
  localStorage.setItem("nv-settings", JSON.stringify({ ...settings, locale: "fa", theme: "dark" }));
  window.__reloading = true; setTimeout(() => location.reload(), 50); return true' || fail "could not switch to Persian"
page_wait 30 main 'return !window.__reloading && document.documentElement.lang === "fa"
  && document.documentElement.classList.contains("dark")' || fail "the page did not come back in Persian and dark"
open_year ۱۴۰۵
persian="$work/out/year-1405-fa.pdf"
print_year "$persian"
check_sheet "$persian"
cp "$persian" "$shots/journey_print_year_fa.pdf"
check_printed_text "$persian" ۱۴۰۵
check_drawing "$persian" journey_print_year_fa
e2e_kill
echo "print journey: all checks passed"
