// Yazidis, Yarsan and Druze. The Yazidi feasts are set by the Julian
// calendar (13 days behind the Gregorian until 2100), so their weekday
// rules are given the Gregorian window of the Julian dates and end with 2099.
import { ev, mem, ownMembers as own, wiki, fixedG, span, weekdayBefore, anchor } from '../lib.mjs';
import { lunarMembers as lunar } from './iran.mjs';

const e = (key, rule, en, fa, se, sf, page, o = {}) =>
  ev(key, rule, { cat: 'cultural', imp: 1, en, fa, se, sf, src: [wiki(page)], ...o });
const julianEra = { to: ['gregorian', 2099] };

const yezidiEvents = [
  e('yazidi-new-year', weekdayBefore('wed', anchor('gregorian', 4, 21)), 'Yazidi New Year (Çarşema Sor)', 'سال نو ایزدی (چهارشنبه سرخ)', 'The first Wednesday of April in the Julian calendar.', 'نخستین چهارشنبه آوریل در گاه‌شماری ژولینی.', 'Yazidi_New_Year', { origin: 'yezidi', ...julianEra }),
  e('feast-of-ezid', weekdayBefore('fri', anchor('gregorian', 12, 21)), 'Feast of Ezid', 'عید ایزید', 'The first Friday of December in the Julian calendar, after three days of fasting.', 'نخستین جمعه دسامبر ژولینی، پس از سه روز روزه.', 'Yazidism', { origin: 'yezidi', ...julianEra }),
  e('feast-of-the-assembly', span('gregorian', 10, 6, 7), 'Feast of the Assembly (Cejna Cimayê)', 'عید گردهمایی (جژنا جمایی)', 'The pilgrimage to Lalish, 23 to 30 September in the Julian calendar.', 'زیارت لالش، ۲۳ تا ۳۰ سپتامبر ژولینی.', 'Feast_of_the_Assembly', { origin: 'yezidi', ...julianEra }),
];

const druzeEvents = [
  e('ziyarat-nabi-shuayb', fixedG(4, 25), 'Ziyarat al-Nabi Shu\u2019ayb', 'زیارت نبی شعیب', 'The pilgrimage to the tomb of Jethro at Hittin.', 'زیارت آرامگاه شعیب در حطین.', 'Nabi_Shu%27ayb', { origin: 'druze' }),
];

export default [
  { key: 'yezidi', kind: 'faith', name: { en: 'Yazidis', fa: 'ایزدی‌ها' }, events: yezidiEvents, members: [...own(yezidiEvents), mem('nowruz', { level: 2 })] },
  { key: 'yarsan', kind: 'faith', name: { en: 'Yarsan (Ahl-e Haqq)', fa: 'یارسان (اهل حق)' }, events: [], members: [mem('nowruz', { level: 1 }), mem('yalda', { level: 2 }), mem('sizdah-bedar', { level: 2 }), mem('chaharshanbe-suri', { level: 2 })] },
  { key: 'druze', kind: 'faith', name: { en: 'Druze', fa: 'دروزی‌ها' }, events: druzeEvents, members: [...own(druzeEvents), ...lunar('eid-al-adha', 1)] },
];
