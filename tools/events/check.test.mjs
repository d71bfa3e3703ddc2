// Structural checks of the built-in event data (app/web/static/data/events.json):
// it is what the generator makes, it has the fixed header, groups and
// overrides, every rule has the fields its kind requires with the right
// types, and every event is complete in both languages with https sources.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { buildEventData, render, outputPath, GROUP_ORDER } from './build.mjs';

const text = readFileSync(outputPath, 'utf8');
const data = JSON.parse(text);
const eventKeys = new Set(data.events.map((e) => e.key));

const GROUP_KINDS = {
  iran: 'country', 'united-states': 'country', canada: 'country', 'united-kingdom': 'country', germany: 'country',
  france: 'country', australia: 'country', israel: 'country', christianity: 'faith', judaism: 'faith',
  zoroastrianism: 'faith', bahai: 'faith', mandaean: 'faith', hinduism: 'faith', sikhism: 'faith',
  armenian: 'people', assyrian: 'people', kurdish: 'people', baloch: 'people', 'iranian-arab': 'people', lur: 'people',
  azerbaijani: 'people', turkmen: 'people', qashqai: 'people', gilak: 'people', mazandarani: 'people', talysh: 'people',
  buddhism: 'faith', 'eastern-orthodox': 'faith', 'eastern-orthodox-new-calendar': 'faith', yezidi: 'faith',
  yarsan: 'faith', druze: 'faith', bakhtiari: 'people', georgian: 'people', 'persian-gulf-islanders': 'people',
};

const u8 = (v) => Number.isInteger(v) && v >= 0 && v <= 255;
const i8 = (v) => Number.isInteger(v) && v >= -128 && v <= 127;
const u16 = (v) => Number.isInteger(v) && v >= 0 && v <= 65535;
const i32 = (v) => Number.isInteger(v) && v >= -2147483648 && v <= 2147483647;
const bool = (v) => typeof v === 'boolean';
const calendar = (v) => v === 'jalali' || v === 'gregorian';
const weekday = (v) => ['sat', 'sun', 'mon', 'tue', 'wed', 'thu', 'fri'].includes(v);
const text2 = (v) => typeof v === 'string';
const monthDay = (v) => v && u8(v.month) && u8(v.day) && Object.keys(v).length === 2;
const anchorRec = (v) => v && calendar(v.calendar) && u8(v.month) && u8(v.day) && (v.year_offset === undefined || i32(v.year_offset));
const dateRef = (v) => v && calendar(v.calendar) && i32(v.year) && u8(v.month) && u8(v.day);
const orNull = (f) => (v) => v === null || f(v);

// Fields of each kind: [check, required]. Mirrors the engine's rule reader.
const KINDS = {
  fixed: { calendar: [calendar, 1], month: [u8, 1], day: [u8, 1], eve: [bool] },
  nth_weekday: { calendar: [calendar, 1], month: [u8, 1], weekday: [weekday, 1], n: [i8, 1] },
  weekday_before: { weekday: [weekday, 1], before: [anchorRec, 1], eve: [bool], n: [u8], days: [u8] },
  span: { calendar: [calendar, 1], month: [u8, 1], day: [u8, 1], days: [u8, 1] },
  easter: { offset: [i32, 1], orthodox: [bool], days: [u8], until: [orNull(monthDay)] },
  relative: { anchor: [anchorRec, 1], offset: [i32, 1], days: [u8], eve: [bool] },
  hebrew: { month: [u8, 1], day: [u8, 1], days: [u8], shift: [orNull((v) => ['shoah', 'independence', 'memorial', 'sabbath_postponed', 'thursday_before', 'selichot'].includes(v))], adar_i: [bool] },
  rosh_chodesh: { month: [orNull(u8)], first_day_only: [bool] },
  badi: { month: [u8, 1], day: [u8], days: [u8] },
  badi_twin: { day: [u8, 1] },
  badi_months: { day: [u8] },
  cycle: { epoch: [dateRef, 1], period: [u16, 1], offset: [i32], days: [u8] },
  chinese: { month: [u8, 1], day: [u8, 1], days: [u8] },
  tibetan: { month: [u8, 1], day: [u8, 1], days: [u8] },
  crescent: { day: [u8, 1], from: [monthDay, 1], to: [monthDay, 1], offset: [i32], days: [u8], eve: [bool] },
  japan_equinox: { season: [(v) => v === 'spring' || v === 'autumn', 1], offset: [i32], days: [u8] },
  catholic: { feast: [(v) => ['annunciation', 'st_joseph', 'immaculate_conception', 'holy_family'].includes(v), 1] },
  panchang: { festival: [text2, 1] },
};

// The festival names of the engine's table; a name outside it would read as
// the catch-all and never occur.
const FESTIVALS = 'vaisakhi diwali guru_nanak makar_sankranti lohri maha_shivaratri holika_dahan holi hindu_new_year rama_navami hanuman_jayanti akshaya_tritiya parashurama_jayanti sita_navami narasimha_jayanti buddha_purnima vat_savitri ganga_dussehra nirjala_ekadashi jyeshtha_purnima rath_yatra devshayani_ekadashi guru_purnima vassa_begins hariyali_teej nag_panchami varalakshmi_vrat raksha_bandhan janmashtami hartalika_teej ganesh_chaturthi radha_ashtami onam anant_chaturdashi pitru_paksha vishwakarma_puja mahalaya_amavasya navaratri durga_ashtami dussehra sharad_purnima ashvin_purnima kathina_begins karva_chauth ahoi_ashtami dhanteras narak_chaturdashi kali_puja govardhan_puja bhai_dooj chhath_puja prabodhini_ekadashi tulsi_vivah dev_deepawali gita_jayanti datta_jayanti vaikuntha_ekadashi karthigai_deepam qoltas mauni_amavasya thaipusam vasant_panchami ratha_saptami magha_purnima guru_gobind_singh guru_arjan_martyrdom guru_tegh_bahadur_martyrdom granth_prakash granth_gurgaddi hola_mohalla bandi_chhor maghi nanakshahi_new_year guru_angad chamkaur_sahibzade sirhind_sahibzade guru_amar_das guru_ram_das guru_arjan guru_hargobind guru_har_rai guru_har_krishan guru_tegh_bahadur miri_piri gurgaddi_har_rai gurgaddi_amar_das gurgaddi_hargobind gurgaddi_arjan gurgaddi_ram_das gurgaddi_angad gurgaddi_gobind_singh joti_jot_angad joti_jot_hargobind joti_jot_ram_das joti_jot_amar_das joti_jot_nanak joti_jot_har_rai joti_jot_har_krishan joti_jot_gobind_singh granth_sampuranta'.split(' ');

function ruleProblems(rule) {
  const fields = KINDS[rule.kind];
  if (!fields) return [`unknown kind ${rule.kind}`];
  const problems = [];
  for (const [name, [check, required]] of Object.entries(fields)) {
    if (!(name in rule)) { if (required) problems.push(`missing ${name}`); continue; }
    if (!check(rule[name])) problems.push(`bad ${name}: ${JSON.stringify(rule[name])}`);
  }
  for (const name of Object.keys(rule)) if (name !== 'kind' && !(name in fields)) problems.push(`field ${name} is not one of ${rule.kind}`);
  if (rule.kind === 'panchang' && !FESTIVALS.includes(rule.festival)) problems.push(`no festival ${rule.festival}`);
  return problems;
}

const bothLanguages = (t) => t && typeof t.en === 'string' && t.en.trim() !== '' && typeof t.fa === 'string' && t.fa.trim() !== '';
const KEY = /^[a-z0-9]+(-[a-z0-9]+)*$/;
const CATEGORIES = ['persian_holiday', 'ancient_festival', 'historical', 'cultural', 'international', 'national_holiday'];

test('the committed file is what the generator makes', () => {
  assert.equal(text, render(buildEventData()), 'run `node tools/events/build.mjs` and commit its output');
});

test('header, groups in their order with their kinds, and the five overrides', () => {
  assert.equal(data.schema_version, 1);
  assert.equal(data.channel, 'dev');
  assert.equal(data.package_version, 0);
  assert.equal(data.created_at, '2026-11-12T23:52:26Z');
  assert.deepEqual(data.groups.map((g) => g.key), GROUP_ORDER);
  assert.deepEqual(Object.keys(GROUP_KINDS), GROUP_ORDER);
  for (const g of data.groups) {
    assert.equal(g.kind, GROUP_KINDS[g.key], g.key);
    assert.ok(bothLanguages(g.name), `${g.key}: name in both languages`);
  }
  assert.deepEqual(data.overrides.map((o) => [o.event, o.year.year, o.date.month, o.date.day]), [
    ['early-may-bank-holiday', 1995, 5, 8], ['spring-bank-holiday', 2002, 6, 4], ['spring-bank-holiday', 2012, 6, 4],
    ['early-may-bank-holiday', 2020, 5, 8], ['spring-bank-holiday', 2022, 6, 2]]);
  for (const o of data.overrides) {
    assert.equal(o.action, 'move');
    assert.equal(o.year.calendar, 'gregorian');
    assert.equal(o.date.calendar, 'gregorian');
    assert.equal(o.date.year, o.year.year);
    assert.ok(eventKeys.has(o.event), o.event);
    assert.ok(bothLanguages(o.note), `${o.event} ${o.year.year}: note in both languages`);
  }
});

test('every event is complete, its rule well formed and its sources https', () => {
  const problems = [];
  const seen = new Set();
  for (const e of data.events) {
    const where = e.key;
    if (seen.has(e.key)) problems.push(`${where}: key used twice`);
    seen.add(e.key);
    if (!KEY.test(e.key) || e.key.length < 4 || e.key.length > 39) problems.push(`${where}: bad key`);
    problems.push(...ruleProblems(e.rule).map((p) => `${where}: ${p}`));
    if (!CATEGORIES.includes(e.category)) problems.push(`${where}: category ${e.category}`);
    if (e.importance !== 1 && e.importance !== 2) problems.push(`${where}: importance ${e.importance}`);
    if ('holiday' in e) problems.push(`${where}: days off come from the groups, not the event`);
    if (!bothLanguages(e.title)) problems.push(`${where}: title in both languages`);
    if (!bothLanguages(e.summary)) problems.push(`${where}: summary in both languages`);
    if (!Array.isArray(e.sources) || e.sources.length === 0) problems.push(`${where}: no source`);
    for (const s of e.sources ?? []) {
      if (typeof s.title !== 'string' || s.title === '') problems.push(`${where}: source without title`);
      // A title is read by people: an address's percent-escapes ("Workers%27 Day") stay in the address.
      else if (/%[0-9A-Fa-f]{2}/.test(s.title)) problems.push(`${where}: source title "${s.title}" is percent-encoded`);
      let url = null;
      try { url = new URL(s.url); } catch { /* reported below */ }
      if (!url || url.protocol !== 'https:') problems.push(`${where}: source ${s.url} is not https`);
    }
    for (const bound of ['valid_from', 'valid_to']) {
      if (bound in e && !(calendar(e[bound].calendar) && i32(e[bound].year))) problems.push(`${where}: ${bound}`);
    }
    if (e.valid_from && e.valid_to && e.valid_from.calendar === e.valid_to.calendar && e.valid_from.year > e.valid_to.year) problems.push(`${where}: empty validity`);
  }
  assert.deepEqual(problems, []);
});

test('every member names an event and every event belongs to a group', () => {
  const problems = [];
  const member = new Set();
  for (const g of data.groups) {
    const inGroup = new Set();
    for (const m of g.events) {
      if (!eventKeys.has(m.event)) problems.push(`${g.key}: ${m.event} is no event`);
      if (inGroup.has(m.event)) problems.push(`${g.key}: ${m.event} listed twice`);
      inGroup.add(m.event);
      member.add(m.event);
      if ('day_off' in m && !(m.day_off === true || (Array.isArray(m.day_off) && m.day_off.length > 0 && m.day_off.every((d) => u8(d) && d >= 1)))) problems.push(`${g.key}: ${m.event} day_off`);
      if ('substitute' in m && !['nearest_weekday', 'next_free_weekday', 'sunday_to_monday'].includes(m.substitute)) problems.push(`${g.key}: ${m.event} substitute`);
      if ('substitute' in m && !('day_off' in m)) problems.push(`${g.key}: ${m.event} substitute without a day off`);
      if ('level' in m && m.level !== 1 && m.level !== 2) problems.push(`${g.key}: ${m.event} level`);
      if ('day_off' in m && 'level' in m) problems.push(`${g.key}: ${m.event} a day off takes level 1 by itself`);
      if (g.kind !== 'country' && 'day_off' in m) problems.push(`${g.key}: only countries give days off`);
    }
  }
  for (const k of eventKeys) if (!member.has(k)) problems.push(`${k} belongs to no group`);
  assert.deepEqual(problems, []);
});

test('every rule kind appears', () => {
  const used = new Set(data.events.map((e) => e.rule.kind));
  assert.deepEqual(Object.keys(KINDS).filter((k) => !used.has(k)), []);
});
