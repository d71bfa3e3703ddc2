// Days kept across many countries, which the country groups list with their
// own day-off policies: the civil new year and the international days.
import { ev, wiki, src, fixedG } from '../lib.mjs';

const un = (page) => src('United Nations: International Days', `https://www.un.org/en/observances/${page}`);
const day = (key, month, day, en, fa, se, sf, sources, o = {}) =>
  ev(key, fixedG(month, day), { cat: 'international', imp: 2, origin: 'international', en, fa, se, sf, src: sources, ...o });

export const events = [
  day('new-years-day', 1, 1, 'New Year\u2019s Day', 'آغاز سال نو میلادی', 'The first day of the Gregorian year.', 'نخستین روز سال میلادی.', [wiki('New_Year%27s_Day')], { imp: 1 }),
  day('new-years-eve', 12, 31, 'New Year\u2019s Eve', 'شب سال نو میلادی', 'The last day of the Gregorian year.', 'آخرین روز سال میلادی.', [wiki('New_Year%27s_Eve')]),
  day('labour-day', 5, 1, 'Labour Day', 'روز جهانی کارگر', 'International Workers\u2019 Day.', 'روز جهانی کارگر.', [wiki('International_Workers%27_Day')]),
  day('valentines-day', 2, 14, 'Valentine\u2019s Day', 'روز ولنتاین', 'The feast of Saint Valentine, a day of lovers.', 'روز قدیس والنتین، روز دلدادگان.', [wiki('Valentine%27s_Day')], { cat: 'cultural' }),
  day('womens-day', 3, 8, 'International Women\u2019s Day', 'روز جهانی زن', 'A day for the rights of women.', 'روز حقوق زنان.', [un('womens-day'), wiki('International_Women%27s_Day')]),
  day('earth-day', 4, 22, 'Earth Day', 'روز زمین', 'A day for the protection of the environment.', 'روز پاسداری از محیط زیست.', [un('mother-earth-day'), wiki('Earth_Day')]),
  day('world-environment-day', 6, 5, 'World Environment Day', 'روز جهانی محیط زیست', 'The United Nations day for the environment.', 'روز جهانی محیط زیست سازمان ملل.', [un('environment-day'), wiki('World_Environment_Day')]),
  day('international-peace-day', 9, 21, 'International Day of Peace', 'روز جهانی صلح', 'A day of ceasefire and non-violence.', 'روز آتش‌بس و پرهیز از خشونت.', [un('international-day-peace'), wiki('International_Day_of_Peace')]),
  day('human-rights-day', 12, 10, 'Human Rights Day', 'روز جهانی حقوق بشر', 'Anniversary of the Universal Declaration of Human Rights (1948).', 'سالروز اعلامیه جهانی حقوق بشر (۱۹۴۸).', [un('human-rights-day'), wiki('Human_Rights_Day')]),
  day('mother-language-day', 2, 21, 'International Mother Language Day', 'روز جهانی زبان مادری', 'A day for linguistic and cultural diversity.', 'روز تنوع زبانی و فرهنگی.', [un('mother-language-day'), wiki('International_Mother_Language_Day')]),
  day('world-nowruz-day', 3, 21, 'International Day of Nowruz', 'روز جهانی نوروز', 'The United Nations day for Nowruz, proclaimed in 2010.', 'روز جهانی نوروز که سازمان ملل در ۲۰۱۰ اعلام کرد.', [un('international-nowruz-day'), wiki('Nowruz')], { from: ['gregorian', 2010] }),
];
