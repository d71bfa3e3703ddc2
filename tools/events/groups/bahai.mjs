// The Bahá'í Faith: the nine holy days on which work is suspended, the
// intercalary days, the Fast and the Nineteen-Day Feasts, all by the Badí'
// calendar (Naw-Rúz at the March equinox as seen from Tehran, the Twin Holy
// Days by the eighth new moon after it).
import { ev, wiki, src, badi, badiTwin, badiMonths, ownMembers } from '../lib.mjs';

const bic = src('Bahá\u2019í International Community: Bahá\u2019í holy days', 'https://www.bahai.org/action/devotional-life/calendar');
const b = (key, rule, en, fa, se, sf, page, o = {}) =>
  ev(key, rule, { cat: 'cultural', imp: 1, origin: 'bahai', en, fa, se, sf, src: [wiki(page), bic], ...o });

export const events = [
  b('naw-ruz-bahai', badi(1, 1), 'Naw-Rúz (Bahá\u2019í New Year)', 'نوروز بهائی', 'The first day of the Badí\u2019 year, at the March equinox.', 'نخستین روز سال بدیع در اعتدال بهاری.', 'Naw-R%C3%BAz'),
  b('ridvan-first', badi(2, 13), 'First Day of Riḍván', 'روز اول رضوان', 'Bahá\u2019u\u2019lláh\u2019s declaration in the Garden of Riḍván, 1863.', 'اظهار امر بهاءالله در باغ رضوان، ۱۸۶۳.', 'Ridv%C3%A1n'),
  b('ridvan-ninth', badi(3, 2), 'Ninth Day of Riḍván', 'روز نهم رضوان', 'The ninth day of the festival of Riḍván.', 'روز نهم عید رضوان.', 'Ridv%C3%A1n'),
  b('ridvan-twelfth', badi(3, 5), 'Twelfth Day of Riḍván', 'روز دوازدهم رضوان', 'The last day of the festival of Riḍván.', 'روز پایانی عید رضوان.', 'Ridv%C3%A1n'),
  b('declaration-of-the-bab', badi(4, 8), 'Declaration of the Báb', 'بعثت حضرت باب', 'The Báb\u2019s declaration in Shiraz in 1844.', 'اظهار امر حضرت باب در شیراز در ۱۸۴۴.', 'B%C3%A1b'),
  b('ascension-of-bahaullah', badi(4, 13), 'Ascension of Bahá\u2019u\u2019lláh', 'صعود حضرت بهاءالله', 'The passing of Bahá\u2019u\u2019lláh in 1892.', 'درگذشت بهاءالله در ۱۸۹۲.', 'Bah%C3%A1%CA%BCu%27ll%C3%A1h'),
  b('martyrdom-of-the-bab', badi(6, 17), 'Martyrdom of the Báb', 'شهادت حضرت باب', 'The execution of the Báb in Tabriz in 1850.', 'اعدام حضرت باب در تبریز در ۱۸۵۰.', 'B%C3%A1b'),
  b('birth-of-the-bab', badiTwin(1), 'Birth of the Báb', 'تولد حضرت باب', 'The first of the Twin Holy Days.', 'نخستین روز از دو عید مولود.', 'Twin_Holy_Birthdays'),
  b('birth-of-bahaullah', badiTwin(2), 'Birth of Bahá\u2019u\u2019lláh', 'تولد حضرت بهاءالله', 'The second of the Twin Holy Days.', 'دومین روز از دو عید مولود.', 'Twin_Holy_Birthdays'),
  b('day-of-the-covenant', badi(14, 4), 'Day of the Covenant', 'روز میثاق', 'A day honouring the Covenant and \u2018Abdu\u2019l-Bahá.', 'روز بزرگداشت میثاق و عبدالبهاء.', 'Day_of_the_Covenant', { imp: 2 }),
  b('ascension-of-abdul-baha', badi(14, 6), 'Ascension of \u2018Abdu\u2019l-Bahá', 'صعود حضرت عبدالبهاء', 'The passing of \u2018Abdu\u2019l-Bahá in 1921.', 'درگذشت عبدالبهاء در ۱۹۲۱.', '%CA%BBAbdu%27l-Bah%C3%A1', { imp: 2 }),
  b('ayyam-i-ha', badi(0), 'Ayyám-i-Há', 'ایام‌ها', 'The intercalary days of giving and hospitality before the Fast.', 'روزهای افزوده بخشش و مهمانی پیش از روزه.', 'Ayy%C3%A1m-i-H%C3%A1', { imp: 2 }),
  b('bahai-fast', badi(19, 1, 19), 'The Nineteen-Day Fast', 'روزه نوزده‌روزه', 'Fasting from sunrise to sunset through the month of \u2018Alá.', 'روزه از طلوع تا غروب در ماه علاء.', 'Nineteen-Day_Fast', { imp: 2 }),
  b('nineteen-day-feast', badiMonths(1), 'Nineteen-Day Feast', 'ضیافت نوزده‌روزه', 'The gathering on the first day of every Badí\u2019 month.', 'گردهمایی در نخستین روز هر ماه بدیع.', 'Nineteen_Day_Feast', { imp: 2 }),
];

export default {
  key: 'bahai', kind: 'faith', name: { en: 'Bahá\u2019í Faith', fa: 'آیین بهائی' },
  events,
  members: ownMembers(events),
};
