// United States: the eleven federal holidays of 5 U.S.C. 6103. A federal
// holiday on a Saturday is observed on the Friday before and one on a Sunday
// on the Monday after (Executive Order 11582), which only concerns the
// fixed-date ones.
import { ev, mem, src, wiki, fixedG, nth, weekdayBefore, anchor } from '../lib.mjs';

const usc = src('5 U.S. Code § 6103 - Holidays', 'https://www.law.cornell.edu/uscode/text/5/6103');
const opm = src('U.S. Office of Personnel Management: Federal Holidays', 'https://www.opm.gov/policy-data-oversight/pay-leave/federal-holidays/');
const fed = (key, rule, en, fa, se, sf, page, o = {}) =>
  ev(key, rule, { cat: 'national_holiday', imp: 2, origin: 'american', en, fa, se, sf, src: [usc, opm, wiki(page)], ...o });
const obs = (key, rule, en, fa, se, sf, page) =>
  ev(key, rule, { cat: 'cultural', imp: 2, origin: 'american', en, fa, se, sf, src: [wiki(page)] });

export const events = [
  fed('martin-luther-king-day', nth('gregorian', 1, 'mon', 3), 'Martin Luther King Jr. Day', 'روز مارتین لوتر کینگ',
    'Third Monday of January, honouring the civil-rights leader; a federal holiday since 1986.', 'سومین دوشنبه ژانویه در بزرگداشت رهبر جنبش حقوق مدنی؛ تعطیل فدرال از ۱۹۸۶.',
    'Martin_Luther_King_Jr._Day', { from: ['gregorian', 1986] }),
  fed('washingtons-birthday', nth('gregorian', 2, 'mon', 3), 'Washington\u2019s Birthday (Presidents\u2019 Day)', 'زادروز واشینگتن (روز رؤسای جمهور)',
    'Third Monday of February since 1971 (the Uniform Monday Holiday Act); 22 February before.', 'سومین دوشنبه فوریه از ۱۹۷۱؛ پیش از آن ۲۲ فوریه.', 'Washington%27s_Birthday', { from: ['gregorian', 1971] }),
  fed('washingtons-birthday-1885', fixedG(2, 22), 'Washington\u2019s Birthday', 'زادروز واشینگتن', '22 February, a federal holiday from 1885 to 1970.',
    '۲۲ فوریه، تعطیل فدرال از ۱۸۸۵ تا ۱۹۷۰.', 'Washington%27s_Birthday', { from: ['gregorian', 1885], to: ['gregorian', 1970] }),
  fed('memorial-day', nth('gregorian', 5, 'mon', -1), 'Memorial Day', 'روز یادبود', 'Last Monday of May since 1971, honouring those who died in military service.',
    'آخرین دوشنبه مه از ۱۹۷۱، در یاد جان‌باختگان ارتش.', 'Memorial_Day', { from: ['gregorian', 1971] }),
  fed('memorial-day-1888', fixedG(5, 30), 'Memorial Day (Decoration Day)', 'روز یادبود', '30 May, a federal holiday from 1888 to 1970.',
    '۳۰ مه، تعطیل فدرال از ۱۸۸۸ تا ۱۹۷۰.', 'Memorial_Day', { from: ['gregorian', 1888], to: ['gregorian', 1970] }),
  fed('juneteenth', fixedG(6, 19), 'Juneteenth', 'جونتینث (روز آزادی)', 'Marks the end of slavery in the United States; a federal holiday since 2021.',
    'سالروز پایان برده‌داری در ایالات متحده؛ تعطیل فدرال از ۲۰۲۱.', 'Juneteenth', { from: ['gregorian', 2021] }),
  fed('independence-day-us', fixedG(7, 4), 'Independence Day', 'روز استقلال آمریکا', 'Anniversary of the Declaration of Independence of 4 July 1776.',
    'سالروز اعلامیه استقلال ۴ ژوئیه ۱۷۷۶.', 'Independence_Day_(United_States)', { imp: 1 }),
  fed('labor-day-us', nth('gregorian', 9, 'mon', 1), 'Labor Day', 'روز کارگر', 'First Monday of September, honouring workers.',
    'نخستین دوشنبه سپتامبر در بزرگداشت کارگران.', 'Labor_Day'),
  fed('columbus-day', nth('gregorian', 10, 'mon', 2), 'Columbus Day', 'روز کلمب', 'Second Monday of October since 1971; also observed as Indigenous Peoples\u2019 Day.',
    'دومین دوشنبه اکتبر از ۱۹۷۱؛ در برخی ایالت‌ها روز مردم بومی.', 'Columbus_Day', { from: ['gregorian', 1971] }),
  fed('columbus-day-1937', fixedG(10, 12), 'Columbus Day', 'روز کلمب', '12 October, a federal holiday from 1937 to 1970.',
    '۱۲ اکتبر، تعطیل فدرال از ۱۹۳۷ تا ۱۹۷۰.', 'Columbus_Day', { from: ['gregorian', 1937], to: ['gregorian', 1970] }),
  fed('veterans-day-1938', fixedG(11, 11), 'Armistice Day (Veterans Day)', 'روز آتش‌بس (روز کهنه‌سربازان)', '11 November, a federal holiday from 1938, renamed Veterans Day in 1954, until 1970.',
    '۱۱ نوامبر، تعطیل فدرال از ۱۹۳۸ تا ۱۹۷۰.', 'Veterans_Day', { from: ['gregorian', 1938], to: ['gregorian', 1970] }),
  fed('veterans-day-1971', nth('gregorian', 10, 'mon', 4), 'Veterans Day', 'روز کهنه‌سربازان', 'The fourth Monday of October, from 1971 to 1977.',
    'چهارمین دوشنبه اکتبر، از ۱۹۷۱ تا ۱۹۷۷.', 'Veterans_Day', { from: ['gregorian', 1971], to: ['gregorian', 1977] }),
  fed('veterans-day', fixedG(11, 11), 'Veterans Day', 'روز کهنه‌سربازان', 'Honours military veterans on 11 November, the anniversary of the 1918 armistice (back on this date since 1978).',
    'بزرگداشت کهنه‌سربازان در ۱۱ نوامبر، سالروز آتش‌بس ۱۹۱۸.', 'Veterans_Day', { from: ['gregorian', 1978] }),
  fed('thanksgiving-us', nth('gregorian', 11, 'thu', 4), 'Thanksgiving Day', 'روز شکرگزاری', 'Fourth Thursday of November, a harvest feast.',
    'چهارمین پنجشنبه نوامبر، جشن شکرگزاری.', 'Thanksgiving_(United_States)', { imp: 1 }),
  obs('mothers-day-us', nth('gregorian', 5, 'sun', 2), 'Mother\u2019s Day', 'روز مادر', 'Second Sunday of May.', 'دومین یکشنبه مه.', 'Mother%27s_Day_(United_States)'),
  obs('fathers-day-us', nth('gregorian', 6, 'sun', 3), 'Father\u2019s Day', 'روز پدر', 'Third Sunday of June.', 'سومین یکشنبه ژوئن.', 'Father%27s_Day'),
  obs('halloween', fixedG(10, 31), 'Halloween', 'هالووین', 'The eve of All Saints\u2019 Day, kept with costumes and sweets.', 'شب پیش از روز همه مقدسان، با لباس‌های مبدل و شیرینی.', 'Halloween'),
  obs('groundhog-day', fixedG(2, 2), 'Groundhog Day', 'روز موش‌خرما', 'A folk custom forecasting the end of winter.', 'رسمی عامیانه برای پیش‌بینی پایان زمستان.', 'Groundhog_Day'),
  obs('flag-day-us', fixedG(6, 14), 'Flag Day', 'روز پرچم', 'Marks the adoption of the flag in 1777.', 'سالروز پذیرش پرچم آمریکا در ۱۷۷۷.', 'Flag_Day_(United_States)'),
  obs('election-day-us', weekdayBefore('tue', anchor('gregorian', 11, 9)), 'Election Day', 'روز انتخابات', 'The Tuesday after the first Monday of November, the day of general elections.', 'سه‌شنبه پس از نخستین دوشنبه نوامبر، روز انتخابات عمومی.', 'Election_Day_(United_States)'),
];

const sub = 'nearest_weekday';
export default {
  key: 'united-states', kind: 'country', name: { en: 'United States', fa: 'ایالات متحده' },
  events,
  members: [
    mem('new-years-day', { off: true, sub }),
    mem('martin-luther-king-day', { off: true }),
    mem('washingtons-birthday', { off: true }),
    mem('washingtons-birthday-1885', { off: true, sub }),
    mem('memorial-day', { off: true }),
    mem('memorial-day-1888', { off: true, sub }),
    mem('juneteenth', { off: true, sub }),
    mem('independence-day-us', { off: true, sub }),
    mem('labor-day-us', { off: true }),
    mem('columbus-day', { off: true }),
    mem('columbus-day-1937', { off: true, sub }),
    mem('veterans-day', { off: true, sub }),
    mem('veterans-day-1938', { off: true, sub }),
    mem('veterans-day-1971', { off: true }),
    mem('thanksgiving-us', { off: true }),
    mem('christmas', { off: true, sub }),
    ...['mothers-day-us', 'fathers-day-us', 'halloween', 'groundhog-day', 'flag-day-us', 'election-day-us', 'womens-day', 'earth-day', 'valentines-day', 'st-patricks-day', 'easter', 'good-friday', 'christmas-eve', 'new-years-eve'].map((k) => mem(k, { level: 2 })),
  ],
};
