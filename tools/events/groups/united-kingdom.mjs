// United Kingdom: the bank holidays of England and Wales (Banking and
// Financial Dealings Act 1971, Schedule 1, and the yearly proclamations).
// New Year's Day, Christmas Day and Boxing Day falling on a weekend are
// replaced by the next weekday that is not already a holiday. The one-year
// moves of the May bank holidays are overrides.
import { ev, mem, src, wiki, nth } from '../lib.mjs';

const gov = src('GOV.UK: UK bank holidays', 'https://www.gov.uk/bank-holidays');
const act = src('Banking and Financial Dealings Act 1971, Schedule 1', 'https://www.legislation.gov.uk/ukpga/1971/80/schedule/1');
const bank = (key, rule, en, fa, se, sf, page, o = {}) =>
  ev(key, rule, { cat: 'national_holiday', imp: 2, origin: 'british', en, fa, se, sf, src: [gov, act, wiki(page)], ...o });

export const events = [
  bank('early-may-bank-holiday', nth('gregorian', 5, 'mon', 1), 'Early May Bank Holiday', 'تعطیلی بانکی اوایل مه', 'First Monday of May; a bank holiday since 1978.',
    'نخستین دوشنبه مه؛ از ۱۹۷۸.', 'May_Day', { from: ['gregorian', 1978] }),
  bank('spring-bank-holiday', nth('gregorian', 5, 'mon', -1), 'Spring Bank Holiday', 'تعطیلی بانکی بهاره', 'Last Monday of May, since 1971 in place of Whit Monday.', 'آخرین دوشنبه مه، از ۱۹۷۱ به جای دوشنبه پنطیکاست.', 'Bank_holiday', { from: ['gregorian', 1971] }),
  bank('summer-bank-holiday', nth('gregorian', 8, 'mon', -1), 'Summer Bank Holiday', 'تعطیلی بانکی تابستانه', 'Last Monday of August in England and Wales, since 1971.',
    'آخرین دوشنبه اوت در انگلستان و ولز، از ۱۹۷۱.', 'Bank_holiday', { from: ['gregorian', 1971] }),
  ...[
    ['millennium-bank-holiday', 1999, 12, 31, 'Millennium Bank Holiday', 'تعطیلی بانکی هزاره', 'An extra bank holiday for the year 2000.', 'تعطیلی افزوده برای آغاز سال ۲۰۰۰.'],
    ['golden-jubilee-bank-holiday', 2002, 6, 3, 'Golden Jubilee Bank Holiday', 'تعطیلی جشن طلایی', 'An extra bank holiday for the Golden Jubilee of Elizabeth II.', 'تعطیلی افزوده برای جشن طلایی الیزابت دوم.'],
    ['royal-wedding-bank-holiday', 2011, 4, 29, 'Royal Wedding Bank Holiday', 'تعطیلی عروسی سلطنتی', 'The wedding of Prince William and Catherine Middleton.', 'عروسی شاهزاده ویلیام و کاترین میدلتون.'],
    ['diamond-jubilee-bank-holiday', 2012, 6, 5, 'Diamond Jubilee Bank Holiday', 'تعطیلی جشن الماس', 'An extra bank holiday for the Diamond Jubilee of Elizabeth II.', 'تعطیلی افزوده برای جشن الماس الیزابت دوم.'],
    ['platinum-jubilee-bank-holiday', 2022, 6, 3, 'Platinum Jubilee Bank Holiday', 'تعطیلی جشن پلاتینی', 'An extra bank holiday for the Platinum Jubilee of Elizabeth II.', 'تعطیلی افزوده برای جشن پلاتینی الیزابت دوم.'],
    ['queens-funeral-bank-holiday', 2022, 9, 19, 'State Funeral of Queen Elizabeth II', 'تعطیلی خاکسپاری ملکه الیزابت دوم', 'A bank holiday for the state funeral of Elizabeth II.', 'تعطیلی برای خاکسپاری رسمی الیزابت دوم.'],
    ['coronation-bank-holiday', 2023, 5, 8, 'Coronation Bank Holiday', 'تعطیلی تاج‌گذاری', 'A bank holiday for the coronation of Charles III.', 'تعطیلی برای تاج‌گذاری چارلز سوم.'],
  ].map(([key, year, month, day, en, fa, se, sf]) => ev(key, { kind: 'fixed', calendar: 'gregorian', month, day }, {
    cat: 'national_holiday', imp: 2, origin: 'british', en, fa, se, sf, src: [gov, wiki('Public_holidays_in_the_United_Kingdom')],
    from: ['gregorian', year], to: ['gregorian', year] })),
  ev('remembrance-sunday', nth('gregorian', 11, 'sun', 2), { cat: 'historical', imp: 2, origin: 'british', en: 'Remembrance Sunday', fa: 'یکشنبه یادبود',
    se: 'Second Sunday of November, remembering the war dead.', sf: 'دومین یکشنبه نوامبر، یادبود جان‌باختگان جنگ.', src: [wiki('Remembrance_Sunday')] }),
  ev('mothering-sunday', { kind: 'easter', offset: -21 }, { cat: 'cultural', imp: 2, origin: 'british', en: 'Mothering Sunday', fa: 'یکشنبه مادران',
    se: 'The fourth Sunday of Lent, the British Mother\u2019s Day.', sf: 'چهارمین یکشنبه روزه بزرگ، روز مادر در بریتانیا.', src: [wiki('Mothering_Sunday')] }),
  ev('guy-fawkes-night', { kind: 'fixed', calendar: 'gregorian', month: 11, day: 5 }, { cat: 'historical', imp: 2, origin: 'british', en: 'Guy Fawkes Night', fa: 'شب گای فاکس',
    se: 'Bonfires and fireworks recalling the failed Gunpowder Plot of 1605.', sf: 'آتش و آتش‌بازی به یاد توطئه نافرجام باروت در ۱۶۰۵.', src: [wiki('Guy_Fawkes_Night')] }),
];

export default {
  key: 'united-kingdom', kind: 'country', name: { en: 'United Kingdom', fa: 'بریتانیا' },
  events,
  members: [
    mem('new-years-day', { off: true, sub: 'next_free_weekday' }),
    mem('good-friday', { off: true }),
    mem('easter-monday', { off: true }),
    mem('early-may-bank-holiday', { off: true }),
    mem('spring-bank-holiday', { off: true }),
    mem('summer-bank-holiday', { off: true }),
    ...['millennium-bank-holiday', 'golden-jubilee-bank-holiday', 'royal-wedding-bank-holiday', 'diamond-jubilee-bank-holiday',
      'platinum-jubilee-bank-holiday', 'queens-funeral-bank-holiday', 'coronation-bank-holiday'].map((k) => mem(k, { off: true })),
    mem('christmas', { off: true, sub: 'next_free_weekday' }),
    mem('boxing-day', { off: true, sub: 'next_free_weekday' }),
    ...['remembrance-sunday', 'mothering-sunday', 'guy-fawkes-night', 'easter', 'valentines-day', 'st-patricks-day', 'halloween', 'shrove-tuesday', 'christmas-eve', 'new-years-eve', 'st-georges-day', 'st-andrews-day', 'st-davids-day'].map((k) => mem(k, { level: 2 })),
  ],
};
