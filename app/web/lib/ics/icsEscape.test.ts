import { expect, test } from 'vitest';
import { icsEscape, withoutControls } from './icsEscape';

test.each([
  ['Nowruz, the new year', 'Nowruz\\, the new year'],
  ['a;b', 'a\\;b'],
  ['back\\slash', 'back\\\\slash'],
  ['\\,', '\\\\\\,'],
  ['line one\nline two', 'line one\\nline two'],
  ['windows\r\nbreak', 'windows\\nbreak'],
  ['old mac\rbreak', 'old mac\\nbreak'],
  ['two\n\nbreaks', 'two\\n\\nbreaks'],
  ['bell\u0007 nul\u0000 esc\u001b del\u007f', 'bell nul esc del'],
  ['tab\tstays', 'tab\tstays'],
  ['time: "10:30"', 'time: "10:30"'],
  ['نوروز، جشن', 'نوروز، جشن'],
])('icsEscape(%j) is %j', (text, want) => {
  expect(icsEscape(text)).toBe(want);
});

test('withoutControls keeps a UID on its one line', () => {
  expect(withoutControls('id\r\nBEGIN:VEVENT')).toBe('idBEGIN:VEVENT');
});
