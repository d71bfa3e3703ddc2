// Iran: the official public holidays (the solar ones by the Jalali calendar,
// the religious ones by the lunar months as Iran observes them) and the main
// national and cultural days of the official calendar.
//
// The days off follow the Law on the Public Holidays of the Country
// (قانون تعطیلات رسمی کشور) as amended, which lists 27 days: 1 to 4
// Farvardin, 12 and 13 Farvardin, 14 and 15 Khordad, 22 Bahman, 29 Esfand,
// and 17 lunar days. Friday is the weekly day off; a holiday on a Friday
// gives no substitute day.
import { ev, mem, src, wiki, fixedJ, span, weekdayBefore, anchor } from '../lib.mjs';
import { crescentRules } from '../crescent-rules.mjs';

const law = wiki('Public_holidays_in_Iran');
const calendarCenter = src('Calendar Center, Institute of Geophysics, University of Tehran', 'https://calendar.ut.ac.ir/');
const solar = (key, rule, t) => ev(key, rule, { cat: 'persian_holiday', imp: 1, origin: 'iranian', ...t, src: [...(t.src ?? []), law] });

export const solarHolidays = [
  solar('nowruz', span('jalali', 1, 1, 4), {
    en: 'Nowruz', fa: 'نوروز', tr: 'Nowruz', cat: 'persian_holiday',
    se: 'The Persian New Year at the spring equinox; the first four days of Farvardin are public holidays.',
    sf: 'آغاز سال نو خورشیدی در اعتدال بهاری؛ چهار روز نخست فروردین تعطیل رسمی است.',
    src: [wiki('Nowruz')],
  }),
  solar('islamic-republic-day', fixedJ(1, 12), {
    en: 'Islamic Republic Day', fa: 'روز جمهوری اسلامی', cat: 'national_holiday',
    se: 'Marks the referendum of 12 Farvardin 1358 (1 April 1979) that established the Islamic Republic.',
    sf: 'سالروز همه‌پرسی ۱۲ فروردین ۱۳۵۸ و برقراری جمهوری اسلامی.',
    src: [wiki('Islamic_Republic_Day')], from: ['jalali', 1359],
  }),
  solar('sizdah-bedar', fixedJ(1, 13), {
    en: 'Sizdah Bedar (Nature Day)', fa: 'سیزده‌بدر (روز طبیعت)', tr: 'Sizdah Be-dar',
    se: 'The thirteenth day of the new year, spent outdoors; the last day of the Nowruz holidays.',
    sf: 'سیزدهمین روز سال که در دامان طبیعت سپری می‌شود؛ پایان جشن‌های نوروزی.',
    src: [wiki('Sizdah_Be-dar')],
  }),
  solar('khomeini-death', fixedJ(3, 14), {
    en: 'Death of Ayatollah Khomeini', fa: 'رحلت امام خمینی', cat: 'historical',
    se: 'Anniversary of the death of the founder of the Islamic Republic on 14 Khordad 1368 (3 June 1989).',
    sf: 'سالروز رحلت بنیان‌گذار جمهوری اسلامی در ۱۴ خرداد ۱۳۶۸.',
    src: [wiki('Death_and_state_funeral_of_Ruhollah_Khomeini')], from: ['jalali', 1369],
  }),
  solar('khordad-15-uprising', fixedJ(3, 15), {
    en: 'Uprising of 15 Khordad', fa: 'قیام ۱۵ خرداد', cat: 'historical',
    se: 'Remembers the protests of 15 Khordad 1342 (5 June 1963).',
    sf: 'یادبود قیام ۱۵ خرداد ۱۳۴۲.',
    src: [wiki('June_5,_1963_demonstrations_in_Iran')], from: ['jalali', 1358],
  }),
  solar('revolution-day', fixedJ(11, 22), {
    en: 'Victory of the Islamic Revolution', fa: 'پیروزی انقلاب اسلامی', cat: 'national_holiday',
    se: 'Anniversary of the victory of the revolution on 22 Bahman 1357 (11 February 1979).',
    sf: 'سالروز پیروزی انقلاب اسلامی در ۲۲ بهمن ۱۳۵۷.',
    src: [wiki('Anniversary_of_Islamic_Revolution')], from: ['jalali', 1358],
  }),
  solar('oil-nationalization-day', fixedJ(12, 29), {
    en: 'Oil Nationalization Day', fa: 'روز ملی شدن صنعت نفت', cat: 'historical',
    se: 'Marks the nationalization of the Iranian oil industry on 29 Esfand 1329 (20 March 1951).',
    sf: 'سالروز ملی شدن صنعت نفت ایران در ۲۹ اسفند ۱۳۲۹.',
    src: [wiki('Nationalization_of_the_Iranian_oil_industry')], from: ['jalali', 1330],
  }),
];

// The lunar public holidays: [key, lunar month, lunar day, offset, texts,
// Wikipedia page, first Jalali year]. The martyrdom of Imam Reza falls on
// the last day of Safar, whether the 29th or the 30th: the day before the
// first of Rabi' al-Awwal. The 8th of Rabi' al-Awwal became a holiday by the
// Law of the Permanent Provisions of the Development Plans (art. 37),
// published on 16 Farvardin 1396; it was first kept on 6 Azar 1396.
export const lunarHolidayList = [
  ['tasua', 1, 9, 0, 'Tasua', 'تاسوعای حسینی', 'The ninth of Muharram, eve of Ashura, mourning Imam Husayn and his companions.', 'نهم محرم، روز عزاداری برای امام حسین (ع) و یارانش.', 'Tasua'],
  ['ashura', 1, 10, 0, 'Ashura', 'عاشورای حسینی', 'The tenth of Muharram, the martyrdom of Imam Husayn at Karbala in 680.', 'دهم محرم، سالروز شهادت امام حسین (ع) در کربلا.', 'Ashura'],
  ['arbaeen', 2, 20, 0, 'Arbaeen', 'اربعین حسینی', 'The fortieth day after Ashura.', 'چهلمین روز پس از عاشورا.', 'Arbaeen'],
  ['prophet-death', 2, 28, 0, 'Death of the Prophet and martyrdom of Imam Hasan', 'رحلت پیامبر اکرم (ص) و شهادت امام حسن مجتبی (ع)', 'The 28th of Safar, the death of Prophet Muhammad and the martyrdom of Imam Hasan.', 'بیست‌وهشتم صفر، رحلت پیامبر اسلام و شهادت امام حسن (ع).', 'Muhammad_in_Islam'],
  ['imam-reza-martyrdom', 3, 1, -1, 'Martyrdom of Imam Reza', 'شهادت امام رضا (ع)', 'The last day of Safar, the martyrdom of the eighth Imam, buried in Mashhad.', 'آخرین روز ماه صفر، سالروز شهادت امام هشتم شیعیان.', 'Ali_al-Ridha'],
  ['imam-askari-martyrdom', 3, 8, 0, 'Martyrdom of Imam Hasan al-Askari', 'شهادت امام حسن عسکری (ع)', 'The 8th of Rabi\u2019 al-Awwal, the martyrdom of the eleventh Imam.', 'هشتم ربیع‌الاول، سالروز شهادت امام یازدهم شیعیان.', 'Hasan_al-Askari', 1396],
  ['mawlid', 3, 17, 0, 'Birth of the Prophet and Imam Ja\u2019far al-Sadiq', 'میلاد رسول اکرم (ص) و امام جعفر صادق (ع)', 'The 17th of Rabi\u2019 al-Awwal, the birthday of Prophet Muhammad in the Shia reckoning.', 'هفدهم ربیع‌الاول، سالروز میلاد پیامبر اسلام و امام صادق (ع).', 'Mawlid'],
  ['fatima-martyrdom', 6, 3, 0, 'Martyrdom of Fatimah', 'شهادت حضرت فاطمه زهرا (س)', 'The 3rd of Jumada al-Thani, the death of Fatimah, daughter of the Prophet.', 'سوم جمادی‌الثانی، سالروز شهادت حضرت فاطمه (س).', 'Fatima'],
  ['imam-ali-birth', 7, 13, 0, 'Birth of Imam Ali', 'ولادت امام علی (ع)', 'The 13th of Rajab, the birthday of Imam Ali; also Father\u2019s Day in Iran.', 'سیزدهم رجب، سالروز ولادت امام علی (ع) و روز پدر.', 'Ali'],
  ['mabath', 7, 27, 0, 'Mab\u2019ath', 'مبعث رسول اکرم (ص)', 'The 27th of Rajab, the beginning of the prophethood of Muhammad.', 'بیست‌وهفتم رجب، سالروز بعثت پیامبر اسلام.', 'Mab%27ath'],
  ['mahdi-birth', 8, 15, 0, 'Birth of Imam Mahdi', 'ولادت حضرت قائم (عج)', 'The 15th of Sha\u2019ban, the birthday of the twelfth Imam.', 'نیمه شعبان، سالروز ولادت امام دوازدهم.', 'Mid-Sha%27ban'],
  ['imam-ali-martyrdom', 9, 21, 0, 'Martyrdom of Imam Ali', 'شهادت امام علی (ع)', 'The 21st of Ramadan, the martyrdom of Imam Ali in Kufa.', 'بیست‌ویکم رمضان، سالروز شهادت امام علی (ع).', 'Assassination_of_Ali'],
  ['eid-al-fitr', 10, 1, 0, 'Eid al-Fitr', 'عید سعید فطر', 'The first of Shawwal, the feast that ends the month of fasting.', 'یکم شوال، جشن پایان ماه روزه.', 'Eid_al-Fitr'],
  ['eid-al-fitr-holiday', 10, 2, 0, 'Eid al-Fitr holiday', 'تعطیل به مناسبت عید سعید فطر', 'The second of Shawwal, the second day off of Eid al-Fitr.', 'دوم شوال، روز دوم تعطیلی عید فطر.', 'Eid_al-Fitr'],
  ['imam-sadiq-martyrdom', 10, 25, 0, 'Martyrdom of Imam Ja\u2019far al-Sadiq', 'شهادت امام جعفر صادق (ع)', 'The 25th of Shawwal, the martyrdom of the sixth Imam.', 'بیست‌وپنجم شوال، سالروز شهادت امام ششم شیعیان.', 'Ja%27far_al-Sadiq'],
  ['eid-al-adha', 12, 10, 0, 'Eid al-Adha', 'عید سعید قربان', 'The 10th of Dhu al-Hijjah, the feast of the sacrifice at the end of the Hajj.', 'دهم ذی‌الحجه، عید قربان.', 'Eid_al-Adha'],
  ['eid-al-ghadir', 12, 18, 0, 'Eid al-Ghadir', 'عید سعید غدیر خم', 'The 18th of Dhu al-Hijjah, the feast of Ghadir Khumm.', 'هجدهم ذی‌الحجه، عید غدیر خم.', 'Eid_al-Ghadir'],
];

/** Event keys of every rule generated for one lunar holiday, in order. */
const lunarKeys = {};

/** Members for every rule of lunar holiday `base`, at one level. */
export const lunarMembers = (base, level) => lunarKeys[base].map((k) => mem(k, { level }));

export const lunarHolidays = lunarHolidayList.flatMap(([base, month, day, offset, en, fa, se, sf, page, since]) => {
  lunarKeys[base] = [];
  const rules = crescentRules(month, day, offset)
    .filter((r) => !since || r.validTo >= since)
    .map((r) => (since && r.validFrom < since ? { ...r, validFrom: since, keySuffix: String(since) } : r));
  return rules.map((r) => {
    const key = `${base}-${r.keySuffix}`;
    lunarKeys[base].push(key);
    return ev(key, r.rule, {
      cat: 'persian_holiday', imp: 1, origin: 'islamic', en, fa, se, sf,
      src: [wiki(page), law, calendarCenter],
      from: ['jalali', r.validFrom], to: ['jalali', r.validTo],
    });
  });
});

const day = (key, rule, en, fa, se, sf, page, o = {}) =>
  ev(key, rule, { cat: 'cultural', imp: 2, origin: 'iranian', en, fa, se, sf, src: [wiki(page)], ...o });

// Observances of the official calendar and the old Iranian festivals.
export const observances = [
  day('chaharshanbe-suri', weekdayBefore('wed', anchor('jalali', 1, 1, 1), { eve: true }), 'Chaharshanbe Suri', 'چهارشنبه‌سوری',
    'The fire festival on the eve of the last Wednesday of the year.', 'جشن آتش در شب آخرین چهارشنبه سال.', 'Chaharshanbe_Suri', { cat: 'ancient_festival', imp: 1, tr: 'Chaharshanbe Suri' }),
  day('yalda', fixedJ(9, 30), 'Yalda Night', 'شب یلدا', 'The longest night of the year, at the winter solstice, spent with family.',
    'بلندترین شب سال در انقلاب زمستانی که با خانواده سپری می‌شود.', 'Yalda_Night', { cat: 'ancient_festival', imp: 1, tr: 'Shab-e Yalda' }),
  day('mehregan', fixedJ(7, 16), 'Mehregan', 'جشن مهرگان', 'The autumn festival of Mithra and of friendship, on Mehr day of the month Mehr.',
    'جشن پاییزی مهر و دوستی در روز مهر از ماه مهر.', 'Mehregan', { cat: 'ancient_festival', imp: 1, tr: 'Mehregan' }),
  day('tirgan', fixedJ(4, 13), 'Tirgan', 'جشن تیرگان', 'The summer water festival on Tir day of the month Tir.',
    'جشن تابستانی آب‌پاشی در روز تیر از ماه تیر.', 'Tirgan', { cat: 'ancient_festival', tr: 'Tirgan' }),
  day('sadeh', fixedJ(11, 10), 'Sadeh', 'جشن سده', 'The mid-winter fire festival, a hundred days after the start of winter.',
    'جشن آتش در میانه زمستان، صد روز پس از آغاز زمستان.', 'Sadeh', { cat: 'ancient_festival', tr: 'Sadeh' }),
  day('sepandarmazgan', fixedJ(11, 29), 'Sepandarmazgan', 'سپندارمذگان', 'The old festival of the earth and of women, on Sepandarmaz day of the month Esfand in the Zoroastrian reckoning (29 Bahman).',
    'جشن زمین و بانوان در روز سپندارمذ از ماه اسفند در گاه‌شماری زرتشتی (۲۹ بهمن).', 'Sepandarmazgan', { cat: 'ancient_festival', tr: 'Sepandarmazgan' }),
  day('persian-gulf-day', fixedJ(2, 10), 'National Persian Gulf Day', 'روز ملی خلیج فارس', 'Marks the expulsion of the Portuguese from the Strait of Hormuz in 1622.',
    'سالروز بیرون راندن پرتغالی‌ها از تنگه هرمز.', 'National_Persian_Gulf_Day', { cat: 'historical' }),
  day('ferdowsi-day', fixedJ(2, 25), 'Ferdowsi Day', 'روز بزرگداشت فردوسی', 'Honours the poet of the Shahnameh and the Persian language.',
    'بزرگداشت حکیم ابوالقاسم فردوسی و پاسداشت زبان فارسی.', 'Ferdowsi'),
  day('saadi-day', fixedJ(2, 1), 'Saadi Day', 'روز بزرگداشت سعدی', 'Honours the poet Saadi of Shiraz.', 'بزرگداشت سعدی شیرازی.', 'Saadi_Shirazi'),
  day('khayyam-day', fixedJ(2, 28), 'Khayyam Day', 'روز بزرگداشت خیام', 'Honours the poet, mathematician and astronomer Omar Khayyam.',
    'بزرگداشت حکیم عمر خیام نیشابوری.', 'Omar_Khayyam'),
  day('rumi-day', fixedJ(7, 8), 'Rumi Day', 'روز بزرگداشت مولوی', 'Honours the poet Jalal al-Din Rumi.', 'بزرگداشت مولانا جلال‌الدین محمد بلخی.', 'Rumi'),
  day('hafez-day', fixedJ(7, 20), 'Hafez Day', 'روز بزرگداشت حافظ', 'Honours the poet Hafez of Shiraz.', 'بزرگداشت خواجه حافظ شیرازی.', 'Hafez'),
  day('teachers-day-iran', fixedJ(2, 12), 'Teachers\u2019 Day', 'روز معلم', 'Honours teachers, on the anniversary of the death of Morteza Motahhari.',
    'بزرگداشت معلمان در سالروز شهادت استاد مرتضی مطهری.', 'Teachers%27_Day'),
  day('cyrus-day', fixedJ(8, 7), 'Cyrus the Great Day', 'روز کوروش بزرگ', 'An unofficial day remembering Cyrus the Great at Pasargadae.',
    'روزی غیررسمی در بزرگداشت کوروش بزرگ در پاسارگاد.', 'Cyrus_the_Great_Day', { cat: 'historical' }),
  day('chelleh-ye-bozorg', fixedJ(10, 1), 'Start of Winter', 'آغاز زمستان', 'The first day of Dey and of winter, the day after Yalda.',
    'نخستین روز دی و آغاز زمستان.', 'Yalda_Night'),
];

export default {
  key: 'iran', kind: 'country', name: { en: 'Iran', fa: 'ایران' },
  events: [...solarHolidays, ...lunarHolidays, ...observances],
  members: [
    ...solarHolidays.map((e) => mem(e.key, { off: true })),
    ...lunarHolidays.map((e) => mem(e.key, { off: true })),
    ...observances.map((e) => mem(e.key)),
    ...['world-environment-day', 'mother-language-day', 'world-nowruz-day', 'womens-day', 'international-peace-day', 'human-rights-day', 'new-years-day', 'christmas'].map((k) => mem(k, { level: 2 })),
  ],
};
