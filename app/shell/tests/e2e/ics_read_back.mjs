// Reads an exported calendar file back the way a calendar program would,
// with ical.js (the page's own dependency), and checks what every export
// promises: valid UTF-8, CR LF after every line, one all-day event a day
// (DTEND the day after DTSTART) inside the given days, unique UIDs and the
// given calendar name. Prints the number of events; exits 1 with the
// first broken promise.
//
// node ics_read_back.mjs FILE WEB_DIR CALENDAR_NAME FIRST_DAY LAST_DAY
// (days as YYYYMMDD, both included; WEB_DIR holds ical.js in node_modules)
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

const [file, webDir, calendarName, firstDay, lastDay] = process.argv.slice(2);
const ICAL = createRequire(join(webDir, 'package.json'))('ical.js');

function broken(what) {
  console.error(`${file}: ${what}`);
  process.exit(1);
}

const bytes = readFileSync(file);
let text;
try {
  text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
} catch {
  broken('not valid UTF-8');
}
if (text.startsWith('\uFEFF')) broken('begins with a byte order mark');
if (!text.endsWith('END:VCALENDAR\r\n')) broken('does not end with "END:VCALENDAR" and CR LF');
if (/[\r\n]/.test(text.replaceAll('\r\n', ''))) broken('has a line end other than CR LF');

const calendar = new ICAL.Component(ICAL.parse(text));
if (calendar.name !== 'vcalendar') broken(`holds a ${calendar.name}, not a calendar`);
const name = calendar.getFirstPropertyValue('x-wr-calname');
if (name !== calendarName) broken(`calendar name ${JSON.stringify(name)}, not ${JSON.stringify(calendarName)}`);

const day = (time) => time.toString().replaceAll('-', '');
const uids = new Set();
const events = calendar.getAllSubcomponents('vevent');
for (const event of events) {
  const uid = event.getFirstPropertyValue('uid');
  const start = event.getFirstPropertyValue('dtstart');
  const end = event.getFirstPropertyValue('dtend');
  if (!uid || uids.has(uid)) broken(`UID ${JSON.stringify(uid)} is missing or repeated`);
  uids.add(uid);
  if (!start?.isDate || !end?.isDate) broken(`${uid} is not an all-day event`);
  if (end.subtractDate(start).toSeconds() !== 86_400) broken(`${uid} does not last one day`);
  if (day(start) < firstDay || day(start) > lastDay) broken(`${uid} falls on ${day(start)}, outside the year`);
  if (!event.getFirstPropertyValue('summary')) broken(`${uid} has no title`);
}
console.log(events.length);
