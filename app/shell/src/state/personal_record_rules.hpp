// The rules a personal event's record keeps, the same as the page's: an id
// that is not empty, the calendar "jalali" or "gregorian", a year within
// ±2147483647, a month 1 to 12, a day 1 to 31 and a reminder time "HH:MM"
// (00:00 to 23:59). The JSON reader has already given every field its type.
// The faults are named in the page's own words ("bad month"), so that one
// table of cases tests both sides.
//
// Only what the page sends is held to them. A file written by an earlier
// version or by hand may hold records that break them; those are loaded and
// kept as they are (dropping them would lose the user's events), and a
// field that the shell already holds that way for the record's id may come
// back unchanged, so that such an event can still be edited or deleted.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell_state.hpp"

namespace norvel {

// A personal event's record as the state file's reader takes one: every
// field of its type (a month and a day 0 to 255, a year of 32 bits), the
// members this version does not know kept; the reader's message otherwise.
// The rules above are not applied: a file may hold records that break them,
// and the user sees and edits those as they are.
Expected<PersonalEvent, std::string> read_personal_record(const kavra::json::JsonValue& record);

// The page's name for the first rule `event` breaks, with the value that
// breaks it ("bad month (13)"); none when it keeps them all. A field equal
// to that of `held` (the shell's record of the same id) breaks none.
std::optional<std::string> personal_event_fault(const PersonalEvent& event, const PersonalEvent* held = nullptr);

// The first record of `events` that breaks a rule, against `stored` (the
// shell's list), as "events[3] (id \"x\") is refused: bad month (13)";
// none when every record may be stored.
std::optional<std::string> refused_personal_record(const std::vector<PersonalEvent>& events,
                                                   const std::vector<PersonalEvent>& stored);

}  // namespace norvel
