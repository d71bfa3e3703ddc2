// Builds app/web/static/data/events.json from the group modules of
// groups/: the package header, every event, the 36 groups in their fixed
// order and the one-year overrides. Run with `node tools/events/build.mjs`;
// the committed JSON is its output and `check.test.mjs` keeps the two in step.
import { writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

import iran from './groups/iran.mjs';
import unitedStates from './groups/united-states.mjs';
import canada from './groups/canada.mjs';
import unitedKingdom from './groups/united-kingdom.mjs';
import germany from './groups/germany.mjs';
import france from './groups/france.mjs';
import australia from './groups/australia.mjs';
import israel from './groups/israel.mjs';
import christianity from './groups/christianity.mjs';
import judaism from './groups/judaism.mjs';
import zoroastrianism from './groups/zoroastrianism.mjs';
import bahai from './groups/bahai.mjs';
import mandaean from './groups/mandaean.mjs';
import hinduism from './groups/hinduism.mjs';
import sikhism from './groups/sikhism.mjs';
import peoples from './groups/peoples.mjs';
import buddhism from './groups/buddhism.mjs';
import easternOrthodox from './groups/eastern-orthodox.mjs';
import smallFaiths from './groups/small-faiths.mjs';
import { overrides } from './groups/overrides.mjs';
import { events as commonEvents } from './groups/common.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const outputPath = path.resolve(here, '../../app/web/static/data/events.json');

/** The group keys in their fixed order; the engine and the page index groups by this position. */
export const GROUP_ORDER = [
  'iran', 'united-states', 'canada', 'united-kingdom', 'germany', 'france', 'australia', 'israel',
  'christianity', 'judaism', 'zoroastrianism', 'bahai', 'mandaean', 'hinduism', 'sikhism',
  'armenian', 'assyrian', 'kurdish', 'baloch', 'iranian-arab', 'lur', 'azerbaijani', 'turkmen',
  'qashqai', 'gilak', 'mazandarani', 'talysh', 'buddhism', 'eastern-orthodox',
  'eastern-orthodox-new-calendar', 'yezidi', 'yarsan', 'druze', 'bakhtiari', 'georgian',
  'persian-gulf-islanders',
];

export function buildEventData() {
  const modules = [iran, unitedStates, canada, unitedKingdom, germany, france, australia, israel,
    christianity, judaism, zoroastrianism, bahai, mandaean, hinduism, sikhism, ...peoples,
    buddhism, ...easternOrthodox, ...smallFaiths];
  const byKey = new Map(modules.map((g) => [g.key, g]));
  const events = [...commonEvents, ...modules.flatMap((g) => g.events)];
  const groups = GROUP_ORDER.map((key) => {
    const g = byKey.get(key);
    if (!g) throw new Error(`no module for group ${key}`);
    return { key: g.key, kind: g.kind, name: g.name, events: g.members };
  });
  return {
    schema_version: 1,
    channel: 'dev',
    package_version: 0,
    created_at: '2026-11-12T23:52:26Z',
    events,
    groups,
    overrides,
  };
}

/** The file's text: one event, group member or override a line, so diffs stay readable. */
export function render(data) {
  const line = (v) => JSON.stringify(v);
  const list = (items, indent) => items.length === 0 ? '[]' : `[\n${items.map((i) => indent + i).join(',\n')}\n${indent.slice(2)}]`;
  const groups = data.groups.map((g) =>
    `{"key":${line(g.key)},"kind":${line(g.kind)},"name":${line(g.name)},"events":${list(g.events.map(line), '      ')}}`);
  return `{"schema_version":${data.schema_version},"channel":${line(data.channel)},"package_version":${data.package_version},` +
    `"created_at":${line(data.created_at)},\n"events":${list(data.events.map(line), '  ')},\n` +
    `"groups":${list(groups, '  ')},\n"overrides":${list(data.overrides.map(line), '  ')}}\n`;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const text = render(buildEventData());
  writeFileSync(outputPath, text);
  console.log(`wrote ${outputPath} (${Buffer.byteLength(text)} bytes)`);
}
