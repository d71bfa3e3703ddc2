// Australia: the holidays kept in every state and territory (Fair Work Act
// 2009, s. 115). New Year's Day, Australia Day, Christmas Day and Boxing Day
// falling on a weekend give the next free weekday as an additional or
// substitute day in every state; Anzac Day is not moved in most of them.
import { ev, mem, src, wiki, fixedG } from '../lib.mjs';

const fw = src('Fair Work Ombudsman: Public holidays', 'https://www.fairwork.gov.au/employment-conditions/public-holidays');
const gov = src('Australian Government: Australian public holidays', 'https://www.australia.gov.au/public-holidays');
const act = src('Fair Work Act 2009, s. 115', 'https://www.legislation.gov.au/C2009A00028/latest/text');
const nat = (key, rule, en, fa, se, sf, page, o = {}) =>
  ev(key, rule, { cat: 'national_holiday', imp: 2, origin: 'australian', en, fa, se, sf, src: [act, fw, gov, wiki(page)], ...o });

export const events = [
  nat('queen-elizabeth-mourning-au', { kind: 'fixed', calendar: 'gregorian', month: 9, day: 22 }, 'National Day of Mourning for Queen Elizabeth II', 'روز سوگ ملی ملکه الیزابت دوم',
    'A one-off public holiday on 22 September 2022.', 'تعطیلی یک‌باره عمومی در ۲۲ سپتامبر ۲۰۲۲.', 'Death_and_state_funeral_of_Elizabeth_II', { from: ['gregorian', 2022], to: ['gregorian', 2022] }),
  nat('australia-day', fixedG(1, 26), 'Australia Day', 'روز استرالیا', 'Anniversary of the arrival of the First Fleet in 1788.',
    'سالروز رسیدن نخستین ناوگان در ۱۷۸۸.', 'Australia_Day', { imp: 1 }),
  nat('anzac-day', fixedG(4, 25), 'Anzac Day', 'روز آنزاک', 'Remembers the Australian and New Zealand forces, from the Gallipoli landing of 1915.',
    'یادبود نیروهای استرالیا و نیوزیلند از پیاده‌شدن در گالیپولی در ۱۹۱۵.', 'Anzac_Day'),
  ev('kings-birthday-au', { kind: 'nth_weekday', calendar: 'gregorian', month: 6, weekday: 'mon', n: 2 }, { cat: 'cultural', imp: 2, origin: 'australian',
    en: 'King\u2019s Birthday', fa: 'زادروز پادشاه', se: 'Second Monday of June in most states (Queensland and Western Australia differ).',
    sf: 'دومین دوشنبه ژوئن در بیشتر ایالت‌ها.', src: [wiki('King%27s_Official_Birthday')] }),
];

const sub = 'next_free_weekday';
export default {
  key: 'australia', kind: 'country', name: { en: 'Australia', fa: 'استرالیا' },
  events,
  members: [
    mem('queen-elizabeth-mourning-au', { off: true }),
    mem('new-years-day', { off: true, sub }),
    mem('australia-day', { off: true, sub }),
    mem('good-friday', { off: true }),
    mem('easter-monday', { off: true }),
    mem('anzac-day', { off: true }),
    mem('christmas', { off: true, sub }),
    mem('boxing-day', { off: true, sub }),
    ...['kings-birthday-au', 'easter', 'holy-saturday', 'remembrance-day', 'mothers-day-us', 'valentines-day', 'christmas-eve', 'new-years-eve', 'halloween'].map((k) => mem(k, { level: 2 })),
  ],
};
