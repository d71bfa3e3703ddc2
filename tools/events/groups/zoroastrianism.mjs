// Zoroastrianism as kept by Iran's Zoroastrians: their Fasli calendar starts
// with Nowruz like the Jalali year but has twelve 30-day months and five
// Gatha days, so its feasts fall on fixed Jalali dates (fasliToJalali). The
// name-day feasts (jashn) fall where the day's name matches the month's.
import { ev, mem, wiki, src, fixedJ, span, fasliToJalali, ownMembers } from '../lib.mjs';

const anjoman = src('Tehran Zoroastrian Anjoman', 'https://www.tehranzoroastrian.org/');
const z = (key, [month, day], en, fa, se, sf, page, o = {}) =>
  ev(key, o.days ? span('jalali', month, day, o.days) : fixedJ(month, day), { cat: 'ancient_festival', imp: 2, origin: 'zoroastrian', en, fa, se, sf, src: [wiki(page), anjoman], ...o, days: undefined });

export const events = [
  z('khordad-sal', fasliToJalali(1, 6), 'Khordad Sal', 'جشن خوردادسال', 'The birthday of Zarathustra, on Khordad day of Farvardin.', 'زادروز اشو زرتشت در روز خورداد از ماه فروردین.', 'Khordad_Sal', { imp: 1 }),
  z('farvardingan', fasliToJalali(1, 19), 'Farvardinegan', 'جشن فروردینگان', 'Remembrance of the souls of the departed, on Farvardin day of Farvardin.', 'یادبود فروهر درگذشتگان در روز فروردین از ماه فروردین.', 'Farvardinegan', { imp: 1 }),
  z('ordibeheshtgan', fasliToJalali(2, 3), 'Ordibeheshtgan', 'جشن اردیبهشتگان', 'The feast of Asha Vahishta, truth and order.', 'جشن اردیبهشت، امشاسپند راستی.', 'Zoroastrian_calendar'),
  z('khordadgan', fasliToJalali(3, 6), 'Khordadgan', 'جشن خوردادگان', 'The feast of Haurvatat, wholeness and water.', 'جشن خورداد، امشاسپند رسایی.', 'Zoroastrian_calendar'),
  z('tirgan-zoroastrian', fasliToJalali(4, 13), 'Tirgan (Zoroastrian)', 'جشن تیرگان (زرتشتی)', 'The water festival on Tir day of Tir in the Zoroastrian reckoning.', 'جشن آب در روز تیر از ماه تیر در گاه‌شماری زرتشتی.', 'Tirgan', { imp: 1 }),
  z('amordadgan', fasliToJalali(5, 7), 'Amordadgan', 'جشن امردادگان', 'The feast of Ameretat, immortality and plants.', 'جشن امرداد، امشاسپند جاودانگی.', 'Zoroastrian_calendar'),
  z('shahrivargan', fasliToJalali(6, 4), 'Shahrivargan', 'جشن شهریورگان', 'The feast of Khshathra Vairya, good dominion.', 'جشن شهریور، امشاسپند شهریاری نیک.', 'Zoroastrian_calendar'),
  z('mehregan-zoroastrian', fasliToJalali(7, 16), 'Mehregan (Zoroastrian)', 'جشن مهرگان (زرتشتی)', 'The autumn feast of Mithra on Mehr day of Mehr in the Zoroastrian reckoning.', 'جشن مهر در روز مهر از ماه مهر در گاه‌شماری زرتشتی.', 'Mehregan', { imp: 1 }),
  z('abangan', fasliToJalali(8, 10), 'Abangan', 'جشن آبانگان', 'The feast of the waters and of Anahita.', 'جشن آب‌ها و آناهیتا.', 'Abanagan', { imp: 1 }),
  z('azargan', fasliToJalali(9, 9), 'Azargan', 'جشن آذرگان', 'The feast of fire.', 'جشن آتش.', 'Zoroastrian_calendar'),
  z('deygan', fasliToJalali(10, 8), 'Deygan', 'جشن دیگان', 'The feast of the Creator, Dadar.', 'جشن دادار، آفریدگار.', 'Zoroastrian_calendar'),
  z('zartosht-no-diso', fasliToJalali(10, 11), 'Zartosht No-Diso', 'روز درگذشت اشو زرتشت', 'Remembrance of the death of Zarathustra, on Khorshid day of Dey.', 'یادبود درگذشت اشو زرتشت در روز خور از ماه دی.', 'Zarathustra', { imp: 1 }),
  z('bahmangan', fasliToJalali(11, 2), 'Bahmangan', 'جشن بهمنگان', 'The feast of Vohu Manah, good mind, and of animals.', 'جشن بهمن، امشاسپند اندیشه نیک و جانوران.', 'Bahmanagan'),
  z('gahambar-maidyozarem', fasliToJalali(2, 11), 'Gahambar Maidyozarem', 'گاهنبار میدیوزرم', 'The mid-spring seasonal feast, five days.', 'گاهنبار میانه بهار، پنج روز.', 'Gahanbar', { imp: 1, days: 5 }),
  z('gahambar-maidyoshahem', fasliToJalali(4, 11), 'Gahambar Maidyoshahem', 'گاهنبار میدیوشهیم', 'The midsummer seasonal feast, five days.', 'گاهنبار میانه تابستان، پنج روز.', 'Gahanbar', { imp: 1, days: 5 }),
  z('gahambar-paitishahem', fasliToJalali(6, 26), 'Gahambar Paitishahem', 'گاهنبار پیته‌شهیم', 'The harvest feast, five days.', 'گاهنبار گردآوری خرمن، پنج روز.', 'Gahanbar', { imp: 1, days: 5 }),
  z('gahambar-ayathrem', fasliToJalali(7, 26), 'Gahambar Ayathrem', 'گاهنبار ایاثرم', 'The feast of the herds\u2019 return, five days.', 'گاهنبار بازگشت رمه‌ها، پنج روز.', 'Gahanbar', { imp: 1, days: 5 }),
  z('gahambar-maidyarem', fasliToJalali(10, 16), 'Gahambar Maidyarem', 'گاهنبار میدیارم', 'The midwinter feast, five days.', 'گاهنبار میانه زمستان، پنج روز.', 'Gahanbar', { imp: 1, days: 5 }),
  z('gahambar-hamaspathmaedaem', fasliToJalali(13, 1), 'Gahambar Hamaspathmaedaem', 'گاهنبار همسپتمدم', 'The feast of all souls in the five Gatha days that end the year.', 'گاهنبار همسپتمدم در پنج روز گاتها در پایان سال.', 'Gahanbar', { imp: 1, days: 5 }),
];

const shared = ['nowruz', 'chaharshanbe-suri', 'sadeh', 'sepandarmazgan', 'yalda', 'mehregan', 'tirgan', 'sizdah-bedar'];
export default {
  key: 'zoroastrianism', kind: 'faith', name: { en: 'Zoroastrianism', fa: 'دین زرتشتی' },
  events,
  members: [...ownMembers(events), ...shared.map((k) => mem(k, { level: 1 }))],
};
