// The Mandaeans: their year has twelve 30-day months and the five days of
// Parwanaya after the eighth, 365 days without a leap day, so every feast
// comes back after exactly 365 days and drifts one day earlier against the
// Gregorian calendar every four years. Each feast is a 365-day cycle counted
// from 1 Daula (Dehwa Rabba) of 18 July 2019.
import { ev, wiki, cycle, ownMembers } from '../lib.mjs';

const epoch = { calendar: 'gregorian', year: 2019, month: 7, day: 18 };
// Day of the Mandaean year (0 = 1 Daula) of month m, day d; the five
// Parwanaya days stand between months 8 and 9.
const dayOfYear = (m, d) => (m - 1) * 30 + (d - 1) + (m >= 9 ? 5 : 0);
const md = (key, offset, days, en, fa, se, sf, page, imp = 1) =>
  ev(key, cycle(epoch, 365, offset, days), { cat: 'cultural', imp, origin: 'mandaean', en, fa, se, sf, src: [wiki(page), wiki('Mandaean_calendar')] });

export const events = [
  md('dehwa-rabba', dayOfYear(1, 1), 2, 'Dehwa Rabba (Mandaean New Year)', 'دهوا ربا (نوروز مندایی)', 'The great feast of the new year, 1 and 2 Daula, kept at home.', 'جشن بزرگ سال نو، یکم و دوم دولا.', 'Dehwa_Rabba'),
  md('kanshiy-u-zahly', -1, 1, 'Kanshiy u-Zahly', 'کنشی و زهلی', 'New Year\u2019s Eve, the last day of Gadia, a day of baptism and preparation.', 'شب سال نو، آخرین روز ماه گدیا.', 'Dehwa_Rabba'),
  md('dehwa-hnina', dayOfYear(3, 18), 3, 'Dehwa Hnina', 'دهوا هنینا (عید کوچک)', 'The little feast, three days from 18 Taura, for the return of the spirits of light.', 'عید کوچک، سه روز از ۱۸ طورا.', 'Dehwa_Hnina'),
  md('parwanaya', dayOfYear(8, 30) + 1, 5, 'Parwanaya', 'پروانایا (پنجه)', 'The five days of creation between Šumbulta and Qaina, with baptisms.', 'پنج روز آفرینش میان ماه‌های شمبولتا و قینا.', 'Parwanaya'),
  md('dehwa-d-shishlam-rabba', dayOfYear(1, 6), 2, 'Dehwa d-Šišlam Rabba', 'دهوا د شیشلام ربا', 'The feast of the crowning of Šišlam Rabba, 6 and 7 Daula.', 'جشن تاج‌گذاری شیشلام ربا، ششم و هفتم دولا.', 'Dehwa_d-%C5%A0i%C5%A1lam_Rabba', 2),
];

export default {
  key: 'mandaean', kind: 'faith', name: { en: 'Mandaeans', fa: 'مندائیان (صابئین)' },
  events,
  members: ownMembers(events),
};
