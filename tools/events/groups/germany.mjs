// Germany: the nine public holidays kept in every state (Länder law; German
// Unity Day by the Unification Treaty, Art. 2(2)). States add more (Epiphany,
// Corpus Christi, Reformation Day ...), listed here as observances. German
// law moves no holiday that falls on a weekend.
import { ev, mem, src, wiki, fixedG } from '../lib.mjs';

const bmi = src('Federal Ministry of the Interior: Public holidays in Germany', 'https://www.bmi.bund.de/DE/themen/verfassung/staatliche-symbole/nationale-feiertage/nationale-feiertage-node.html');
const nat = (key, rule, en, fa, se, sf, page, o = {}) =>
  ev(key, rule, { cat: 'national_holiday', imp: 2, origin: 'german', en, fa, se, sf, src: [bmi, wiki(page)], ...o });

export const events = [
  nat('reformation-500', fixedG(10, 31), 'Reformation Day (500th anniversary)', 'روز اصلاحات دینی (پانصدمین سالگرد)', 'A one-time public holiday in every state on 31 October 2017.',
    'تعطیلی یک‌باره در همه ایالت‌ها در ۳۱ اکتبر ۲۰۱۷.', 'Reformation_Day', { from: ['gregorian', 2017], to: ['gregorian', 2017] }),
  nat('german-unity-day', fixedG(10, 3), 'German Unity Day', 'روز وحدت آلمان', 'Anniversary of German reunification on 3 October 1990.',
    'سالروز یکپارچگی دوباره آلمان در ۳ اکتبر ۱۹۹۰.', 'German_Unity_Day', { imp: 1, from: ['gregorian', 1990] }),
  nat('reformation-day', fixedG(10, 31), 'Reformation Day', 'روز اصلاحات دینی', 'Luther\u2019s theses of 1517; a holiday in several states.',
    'سالروز رساله‌های لوتر در ۱۵۱۷؛ تعطیل در چند ایالت.', 'Reformation_Day'),
  nat('day-of-repentance', { kind: 'weekday_before', weekday: 'wed', before: { calendar: 'gregorian', month: 11, day: 23 } }, 'Day of Prayer and Repentance', 'روز توبه و دعا',
    'The Wednesday before 23 November; a holiday in Saxony.', 'چهارشنبه پیش از ۲۳ نوامبر؛ تعطیل در زاکسن.', 'Bu%C3%9F-_und_Bettag'),
];

export default {
  key: 'germany', kind: 'country', name: { en: 'Germany', fa: 'آلمان' },
  events,
  members: [
    mem('reformation-500', { off: true }),
    mem('new-years-day', { off: true }),
    mem('good-friday', { off: true }),
    mem('easter-monday', { off: true }),
    mem('labour-day', { off: true }),
    mem('ascension', { off: true }),
    mem('whit-monday', { off: true }),
    mem('german-unity-day', { off: true }),
    mem('christmas', { off: true }),
    mem('boxing-day', { off: true }),
    ...['reformation-day', 'day-of-repentance', 'epiphany', 'corpus-christi', 'assumption', 'all-saints', 'easter', 'pentecost', 'christmas-eve', 'new-years-eve', 'st-martins-day', 'advent-sunday', 'valentines-day', 'womens-day', 'ash-wednesday', 'mothers-day-us'].map((k) => mem(k, { level: 2 })),
  ],
};
