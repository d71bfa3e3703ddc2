// Canada: the ten general holidays of the Canada Labour Code (s. 166), which
// bind federally regulated workplaces; provinces add their own. Canada Day
// falling on a Sunday is kept on Monday 2 July (Holidays Act, s. 2); for the
// other holidays the Code gives a day with pay instead of a fixed substitute.
import { ev, mem, src, wiki, fixedG, nth, weekdayBefore, anchor } from '../lib.mjs';

const code = src('Canada Labour Code, s. 166 (general holidays)', 'https://laws-lois.justice.gc.ca/eng/acts/L-2/section-166.html');
const holidaysAct = src('Holidays Act (R.S.C. 1985, c. H-5)', 'https://laws-lois.justice.gc.ca/eng/acts/H-5/page-1.html');
const gc = src('Government of Canada: Public holidays', 'https://www.canada.ca/en/revenue-agency/services/tax/public-holidays.html');
const hol = (key, rule, en, fa, se, sf, page, o = {}) =>
  ev(key, rule, { cat: 'national_holiday', imp: 2, origin: 'canadian', en, fa, se, sf, src: [code, gc, wiki(page)], ...o });

export const events = [
  hol('queen-elizabeth-mourning-ca', fixedG(9, 19), 'National Day of Mourning for Queen Elizabeth II', 'روز سوگ ملی ملکه الیزابت دوم',
    'A one-time federal holiday on the day of the state funeral, 19 September 2022.', 'تعطیلی یک‌باره فدرال در روز خاکسپاری، ۱۹ سپتامبر ۲۰۲۲.', 'Death_and_state_funeral_of_Elizabeth_II', { from: ['gregorian', 2022], to: ['gregorian', 2022] }),
  hol('victoria-day', weekdayBefore('mon', anchor('gregorian', 5, 25)), 'Victoria Day', 'روز ویکتوریا',
    'The last Monday before 25 May, the sovereign\u2019s official birthday in Canada.', 'آخرین دوشنبه پیش از ۲۵ مه، زادروز رسمی پادشاه در کانادا.', 'Victoria_Day'),
  hol('canada-day', fixedG(7, 1), 'Canada Day', 'روز کانادا', 'Anniversary of Confederation on 1 July 1867.', 'سالروز تشکیل کنفدراسیون کانادا در ۱ ژوئیه ۱۸۶۷.', 'Canada_Day',
    { imp: 1, src: [code, holidaysAct, wiki('Canada_Day')] }),
  hol('labour-day-ca', nth('gregorian', 9, 'mon', 1), 'Labour Day', 'روز کارگر', 'First Monday of September.', 'نخستین دوشنبه سپتامبر.', 'Labour_Day'),
  hol('truth-and-reconciliation-day', fixedG(9, 30), 'National Day for Truth and Reconciliation', 'روز ملی حقیقت و آشتی',
    'Remembers the children of the residential schools; a federal holiday since 2021.', 'یادبود کودکان مدارس شبانه‌روزی بومیان؛ تعطیل فدرال از ۲۰۲۱.',
    'National_Day_for_Truth_and_Reconciliation', { from: ['gregorian', 2021] }),
  hol('thanksgiving-ca', nth('gregorian', 10, 'mon', 2), 'Thanksgiving', 'روز شکرگزاری', 'Second Monday of October.', 'دومین دوشنبه اکتبر.', 'Thanksgiving_(Canada)'),
  hol('remembrance-day', fixedG(11, 11), 'Remembrance Day', 'روز یادبود', 'Remembers those who died in war, at the hour of the 1918 armistice.',
    'یادبود جان‌باختگان جنگ در ساعت آتش‌بس ۱۹۱۸.', 'Remembrance_Day'),
  ev('family-day-ca', nth('gregorian', 2, 'mon', 3), { cat: 'cultural', imp: 2, origin: 'canadian', en: 'Family Day', fa: 'روز خانواده',
    se: 'Third Monday of February, a holiday in several provinces.', sf: 'سومین دوشنبه فوریه، تعطیل در چند استان.', src: [wiki('Family_Day_(Canada)')] }),
  ev('civic-holiday-ca', nth('gregorian', 8, 'mon', 1), { cat: 'cultural', imp: 2, origin: 'canadian', en: 'Civic Holiday', fa: 'تعطیلی مدنی',
    se: 'First Monday of August, a holiday in most provinces.', sf: 'نخستین دوشنبه اوت، تعطیل در بیشتر استان‌ها.', src: [wiki('Civic_Holiday')] }),
];

export default {
  key: 'canada', kind: 'country', name: { en: 'Canada', fa: 'کانادا' },
  events,
  members: [
    mem('queen-elizabeth-mourning-ca', { off: true }),
    mem('new-years-day', { off: true }),
    mem('good-friday', { off: true }),
    mem('victoria-day', { off: true }),
    mem('canada-day', { off: true, sub: 'sunday_to_monday' }),
    mem('labour-day-ca', { off: true }),
    mem('truth-and-reconciliation-day', { off: true }),
    mem('thanksgiving-ca', { off: true }),
    mem('remembrance-day', { off: true }),
    mem('christmas', { off: true }),
    mem('boxing-day', { off: true }),
    ...['family-day-ca', 'civic-holiday-ca', 'easter', 'easter-monday', 'valentines-day', 'st-patricks-day', 'halloween', 'mothers-day-us', 'fathers-day-us', 'christmas-eve', 'new-years-eve'].map((k) => mem(k, { level: 2 })),
  ],
};
