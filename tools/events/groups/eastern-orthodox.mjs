// Eastern Orthodoxy. Both groups keep Easter by the Julian computus; the
// churches of the Julian calendar (Russia, Serbia, Georgia, Jerusalem ...)
// keep the fixed feasts on Julian dates, shown here on the Gregorian day
// they fall on (13 days later until 2100, then 14, 15 ...), while the
// churches of the Revised Julian calendar (Constantinople, Greece, Romania
// ...) keep them on the Gregorian dates.
import { ev, mem, wiki, fixedG, easter, julianFeast, ownMembers } from '../lib.mjs';

const o = (key, rule, en, fa, se, sf, page, imp = 2, extra = {}) =>
  ev(key, rule, { cat: 'cultural', imp, origin: 'orthodox', en, fa, se, sf, src: [wiki(page)], ...extra });

// A fixed feast of the Julian calendar: one event for each run of years in
// which it falls on one Gregorian day; the first carries the plain key.
function julian(key, month, day, en, fa, se, sf, page, imp) {
  return julianFeast(key, month, day).map((f) => o(f.key, f.rule, en, fa, se, sf, page, imp, f.years));
}

export const movable = [
  o('orthodox-easter', easter(0, { orthodox: true }), 'Orthodox Easter (Pascha)', 'عید پاک ارتدکس', 'The resurrection, by the Julian computus.', 'عید رستاخیز به حساب گاه‌شماری ژولینی.', 'Easter', 1),
  o('orthodox-good-friday', easter(-2, { orthodox: true }), 'Orthodox Good Friday', 'جمعه مقدس ارتدکس', 'The crucifixion, two days before Pascha.', 'یادبود مصلوب شدن، دو روز پیش از عید پاک.', 'Good_Friday', 1),
  o('orthodox-palm-sunday', easter(-7, { orthodox: true }), 'Orthodox Palm Sunday', 'یکشنبه نخل ارتدکس', 'The entry into Jerusalem.', 'ورود به اورشلیم.', 'Palm_Sunday'),
  o('clean-monday', easter(-48, { orthodox: true }), 'Clean Monday', 'دوشنبه پاک', 'The first day of Great Lent.', 'نخستین روز روزه بزرگ.', 'Clean_Monday', 1),
  o('orthodox-easter-monday', easter(1, { orthodox: true }), 'Bright Monday', 'دوشنبه روشن', 'The day after Pascha.', 'روز پس از عید پاک.', 'Bright_Week'),
  o('orthodox-ascension', easter(39, { orthodox: true }), 'Orthodox Ascension', 'عید صعود ارتدکس', 'Forty days after Pascha.', 'چهل روز پس از عید پاک.', 'Feast_of_the_Ascension'),
  o('orthodox-pentecost', easter(49, { orthodox: true }), 'Orthodox Pentecost (Trinity)', 'عید پنجاهه ارتدکس', 'Fifty days after Pascha.', 'پنجاه روز پس از عید پاک.', 'Pentecost', 1),
  o('apostles-fast', easter(57, { orthodox: true, until: { month: 7, day: 11 } }), 'Apostles\u2019 Fast', 'روزه حواریون', 'From the Monday after All Saints to the eve of Saints Peter and Paul (Julian 28 June).', 'از دوشنبه پس از یکشنبه همه مقدسان تا شب عید پطرس و پولس.', 'Apostles%27_Fast'),
];

export const julianFeasts = [
  ...julian('orthodox-christmas', 12, 25, 'Orthodox Christmas', 'کریسمس ارتدکس', 'The Nativity on Julian 25 December.', 'میلاد مسیح در ۲۵ دسامبر ژولینی.', 'Christmas', 1),
  ...julian('orthodox-theophany', 1, 6, 'Theophany (Julian)', 'عید ظهور (ژولینی)', 'The baptism of Christ on Julian 6 January.', 'تعمید مسیح در ۶ ژانویه ژولینی.', 'Epiphany_(holiday)', 1),
  ...julian('old-new-year', 1, 1, 'Old New Year', 'سال نو کهنه', 'The new year of the Julian calendar.', 'سال نو گاه‌شماری ژولینی.', 'Old_New_Year', 2),
  ...julian('orthodox-annunciation', 3, 25, 'Annunciation (Julian)', 'عید بشارت (ژولینی)', 'The Annunciation on Julian 25 March.', 'بشارت در ۲۵ مارس ژولینی.', 'Annunciation', 1),
  ...julian('orthodox-transfiguration', 8, 6, 'Transfiguration (Julian)', 'تبدیل هیئت (ژولینی)', 'The Transfiguration on Julian 6 August.', 'تبدیل هیئت در ۶ اوت ژولینی.', 'Transfiguration_of_Jesus', 2),
  ...julian('orthodox-dormition', 8, 15, 'Dormition of the Theotokos (Julian)', 'آرمیدن مریم (ژولینی)', 'The falling asleep of Mary on Julian 15 August.', 'آرمیدن مریم در ۱۵ اوت ژولینی.', 'Dormition_of_the_Mother_of_God', 1),
  ...julian('orthodox-nativity-theotokos', 9, 8, 'Nativity of the Theotokos (Julian)', 'زادروز مریم (ژولینی)', 'The birth of Mary on Julian 8 September.', 'زادروز مریم در ۸ سپتامبر ژولینی.', 'Nativity_of_Mary', 2),
  ...julian('orthodox-exaltation-cross', 9, 14, 'Exaltation of the Cross (Julian)', 'عید صلیب (ژولینی)', 'The Exaltation of the Holy Cross on Julian 14 September.', 'بزرگداشت صلیب مقدس در ۱۴ سپتامبر ژولینی.', 'Feast_of_the_Cross', 2),
  ...julian('orthodox-peter-paul', 6, 29, 'Saints Peter and Paul (Julian)', 'عید پطرس و پولس (ژولینی)', 'The feast of the two apostles on Julian 29 June.', 'عید دو حواری در ۲۹ ژوئن ژولینی.', 'Feast_of_Saints_Peter_and_Paul', 2),
];

export const newCalendarFeasts = [
  o('annunciation-fixed', fixedG(3, 25), 'Annunciation (25 March)', 'عید بشارت (۲۵ مارس)', 'The Annunciation, kept on 25 March whatever the day.', 'بشارت که همیشه در ۲۵ مارس برگزار می‌شود.', 'Annunciation', 1),
  o('nativity-theotokos', fixedG(9, 8), 'Nativity of the Theotokos', 'زادروز مریم', 'The birth of Mary, 8 September.', 'زادروز مریم، ۸ سپتامبر.', 'Nativity_of_Mary'),
  o('exaltation-cross', fixedG(9, 14), 'Exaltation of the Cross', 'عید صلیب', 'The Exaltation of the Holy Cross, 14 September.', 'بزرگداشت صلیب مقدس، ۱۴ سپتامبر.', 'Feast_of_the_Cross'),
  o('peter-and-paul', fixedG(6, 29), 'Saints Peter and Paul', 'عید پطرس و پولس', 'The feast of the two apostles, 29 June.', 'عید دو حواری، ۲۹ ژوئن.', 'Feast_of_Saints_Peter_and_Paul'),
  o('presentation-of-mary', fixedG(11, 21), 'Presentation of the Theotokos', 'تقدیم مریم به معبد', 'The entry of Mary into the Temple, 21 November.', 'ورود مریم به معبد، ۲۱ نوامبر.', 'Presentation_of_Mary'),
];

const oldCalendar = {
  key: 'eastern-orthodox', kind: 'faith', name: { en: 'Eastern Orthodox (Julian calendar)', fa: 'ارتدکس شرقی (گاه‌شماری ژولینی)' },
  events: [...movable, ...julianFeasts, ...newCalendarFeasts],
  members: ownMembers([...movable, ...julianFeasts]),
};
const newCalendar = {
  key: 'eastern-orthodox-new-calendar', kind: 'faith', name: { en: 'Eastern Orthodox (Revised Julian calendar)', fa: 'ارتدکس شرقی (گاه‌شماری ژولینی بازنگری‌شده)' },
  events: [],
  members: [
    ...ownMembers(movable),
    ...ownMembers(newCalendarFeasts),
    mem('christmas', { level: 1 }), mem('epiphany', { level: 1 }),
    mem('transfiguration', { level: 2 }), mem('assumption', { level: 1 }), mem('st-nicholas-day', { level: 2 }), mem('new-years-day', { level: 2 }),
  ],
};
export default [oldCalendar, newCalendar];
