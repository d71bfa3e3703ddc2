// The peoples of Iran and its neighbours: each group lists the days its
// people keep, its own festivals here and the shared Iranian, Christian and
// Islamic days by key. Lunar feasts point at every generated rule of the
// holiday (see crescent-rules.mjs).
import { ev, mem, ownMembers as own, wiki, src, fixedG, fixedJ, easter, weekdayBefore, anchor, julianFeast } from '../lib.mjs';
import { lunarMembers as lunar } from './iran.mjs';

const e = (key, rule, en, fa, se, sf, page, o = {}) =>
  ev(key, rule, { cat: 'cultural', imp: 1, en, fa, se, sf, src: [wiki(page)], ...o });
const shared = (keys, level) => keys.map((k) => mem(k, { level }));

const armenianEvents = [
  e('armenian-christmas', fixedG(1, 6), 'Armenian Christmas and Theophany', 'کریسمس ارمنی (عید ظهور)', 'The Armenian Church keeps the Nativity and the Baptism together on 6 January.', 'کلیسای ارمنی میلاد و تعمید مسیح را با هم در ۶ ژانویه جشن می‌گیرد.', 'Armenian_Christmas', { origin: 'armenian' }),
  e('vardanants', easter(-52), 'Vardanants', 'وارتاناتس', 'The battle of Avarayr (451), the Thursday before Great Lent.', 'یادبود نبرد آوارایر (۴۵۱)، پنجشنبه پیش از روزه بزرگ.', 'Vartanants', { origin: 'armenian' }),
  e('trndez', fixedG(2, 14, true), 'Trndez', 'تیارن‌داراج (تِرِندز)', 'Bonfires on the eve of the Presentation of the Lord, 13 February.', 'آتش‌افروزی در شب عید تقدیم مسیح، ۱۳ فوریه.', 'Trndez', { origin: 'armenian', imp: 2 }),
  e('armenian-genocide-remembrance', fixedG(4, 24), 'Armenian Genocide Remembrance Day', 'روز یادبود نسل‌کشی ارمنیان', 'Remembers the victims of 1915.', 'یادبود قربانیان ۱۹۱۵.', 'Armenian_Genocide_Remembrance_Day', { origin: 'armenian', cat: 'historical' }),
  e('vardavar', easter(98), 'Vardavar', 'وارداوار (جشن آب)', 'The Transfiguration, 98 days after Easter, kept with water splashing.', 'عید تبدیل هیئت، ۹۸ روز پس از عید پاک، با آب‌پاشی.', 'Vardavar', { origin: 'armenian' }),
  e('armenian-assumption', weekdayBefore('sun', anchor('gregorian', 8, 19)), 'Assumption of the Holy Mother of God (Armenian)', 'عید عروج مریم (ارمنی)', 'The Sunday nearest 15 August, with the blessing of grapes.', 'یکشنبه نزدیک به ۱۵ اوت، با تبرک انگور.', 'Assumption_of_Mary', { origin: 'armenian' }),
  e('khachverats', weekdayBefore('sun', anchor('gregorian', 9, 18)), 'Exaltation of the Holy Cross (Armenian)', 'خاچ‌وراتس (عید صلیب ارمنی)', 'The Sunday nearest 14 September.', 'یکشنبه نزدیک به ۱۴ سپتامبر.', 'Feast_of_the_Cross', { origin: 'armenian', imp: 2 }),
  e('navasard', fixedG(8, 11), 'Navasard', 'ناواسارد', 'The ancient Armenian new year.', 'سال نو باستانی ارمنی.', 'Navasard', { origin: 'armenian', cat: 'ancient_festival', imp: 2 }),
  e('armenian-independence-day', fixedG(9, 21), 'Armenian Independence Day', 'روز استقلال ارمنستان', 'The referendum of 21 September 1991.', 'همه‌پرسی ۲۱ سپتامبر ۱۹۹۱.', 'Independence_Day_(Armenia)', { origin: 'armenian', cat: 'historical', imp: 2 }),
  e('spitak-earthquake-remembrance', fixedG(12, 7), 'Spitak Earthquake Remembrance', 'یادبود زلزله اسپیتاک', 'Remembers the earthquake of 7 December 1988.', 'یادبود زلزله ۷ دسامبر ۱۹۸۸.', '1988_Armenian_earthquake', { origin: 'armenian', cat: 'historical', imp: 2 }),
  e('motherhood-and-beauty-day', fixedG(4, 7), 'Motherhood and Beauty Day', 'روز مادر و زیبایی', 'The Armenian mothers\u2019 day, on the Annunciation.', 'روز مادر ارمنی در روز بشارت.', 'Motherhood_and_Beauty_Day', { origin: 'armenian', imp: 2 }),
];

const assyrianEvents = [
  e('kha-b-nisan', fixedG(4, 1), 'Kha b-Nisan (Assyrian New Year)', 'خا بنیسان (سال نو آشوری)', 'The Assyrian new year on the first of Nisan.', 'سال نو آشوری در یکم نیسان.', 'Kha_b-Nisan', { origin: 'assyrian', cat: 'ancient_festival' }),
  e('assyrian-martyrs-day', fixedG(8, 7), 'Assyrian Martyrs Day', 'روز شهدای آشوری', 'Remembers the Simele massacre of 1933 and all Assyrian martyrs.', 'یادبود کشتار سیمله در ۱۹۳۳ و همه شهیدان آشوری.', 'Assyrian_Martyrs_Day', { origin: 'assyrian', cat: 'historical' }),
  e('rogation-of-the-ninevites', easter(-69, { days: 3 }), 'Rogation of the Ninevites', 'باعوثا (روزه نینوا)', 'Three days of fasting, Monday to Wednesday three weeks before Lent.', 'سه روز روزه، دوشنبه تا چهارشنبه، سه هفته پیش از روزه بزرگ.', 'Fast_of_Nineveh', { origin: 'assyrian' }),
];

const kurdishEvents = [
  e('kurdish-language-day', fixedG(5, 15), 'Kurdish Language Day', 'روز زبان کردی', 'Marks the first issue of the magazine Hawar in 1932.', 'سالروز نخستین شماره مجله هاوار در ۱۹۳۲.', 'Kurdish_Language_Day', { origin: 'kurdish' }),
  e('kurdish-flag-day', fixedG(12, 17), 'Kurdish Flag Day', 'روز پرچم کردی', 'A day of the Kurdish flag.', 'روز پرچم کردستان.', 'Flag_of_Kurdistan', { origin: 'kurdish', imp: 2 }),
  e('halabja-remembrance', fixedG(3, 16), 'Halabja Remembrance Day', 'روز یادبود حلبچه', 'Remembers the chemical attack on Halabja in 1988.', 'یادبود بمباران شیمیایی حلبچه در ۱۹۸۸.', 'Halabja_massacre', { origin: 'kurdish', cat: 'historical' }),
  e('kurdish-journalism-day', fixedG(4, 22), 'Kurdish Journalism Day', 'روز روزنامه‌نگاری کردی', 'The first Kurdish newspaper, Kurdistan, in 1898.', 'نخستین روزنامه کردی، کردستان، در ۱۸۹۸.', 'Kurdistan_(newspaper)', { origin: 'kurdish', imp: 2 }),
  e('kurdish-clothing-day', fixedG(3, 10), 'Kurdish Clothing Day', 'روز لباس کردی', 'A day for traditional Kurdish dress.', 'روز پوشاک سنتی کردی.', 'Kurdish_clothing', { origin: 'kurdish', imp: 2 }),
];

const azerbaijaniEvents = [
  ['su-chershenbe', 4, 'Water Wednesday (Su Çərşənbə)', 'چهارشنبه آب (سو چرشنبه)', 'The first of the four Wednesdays before Novruz, of water.', 'نخستین از چهار چهارشنبه پیش از نوروز، چهارشنبه آب.'],
  ['od-chershenbe', 3, 'Fire Wednesday (Od Çərşənbə)', 'چهارشنبه آتش (اود چرشنبه)', 'The second Wednesday before Novruz, of fire.', 'دومین چهارشنبه پیش از نوروز، چهارشنبه آتش.'],
  ['yel-chershenbe', 2, 'Wind Wednesday (Yel Çərşənbə)', 'چهارشنبه باد (یل چرشنبه)', 'The third Wednesday before Novruz, of wind.', 'سومین چهارشنبه پیش از نوروز، چهارشنبه باد.'],
].map(([key, n, en, fa, se, sf]) => e(key, weekdayBefore('wed', anchor('jalali', 1, 1, 1), { eve: true, n }), en, fa, se, sf, 'Novruz_in_Azerbaijan', { origin: 'azerbaijani', cat: 'ancient_festival', imp: 2 }));
azerbaijaniEvents.push(e('shahriar-day', fixedJ(6, 27), 'Shahriar Day (Day of Persian Poetry)', 'روز شعر و ادب فارسی و بزرگداشت استاد شهریار', 'Honours the poet Mohammad-Hossein Shahriar.', 'بزرگداشت استاد محمدحسین شهریار.', 'Mohammad-Hossein_Shahriar', { origin: 'azerbaijani', imp: 2 }));

const caspianEvents = [
  e('tirma-sizeh-shu', fixedJ(8, 13, true), 'Tirma Sizeh Shu', 'تیرماه سیزه شو', 'The Tabari and Gilaki Tirgan, the night of 13 Tirma (the eve of 13 Aban).', 'تیرگان تبری و گیلکی، شب سیزدهم تیرماه (شب ۱۳ آبان).', 'Tirgan', { origin: 'mazandarani', cat: 'ancient_festival' }),
];

const balochEvents = [
  e('baloch-culture-day', fixedG(3, 2), 'Baloch Culture Day', 'روز فرهنگ بلوچ', 'A day of Baloch dress, music and poetry.', 'روز پوشاک، موسیقی و شعر بلوچی.', 'Baloch_Culture_Day', { origin: 'baloch' }),
];

const georgianEvents = julianFeast('giorgoba', 11, 10).map((f) =>
  e(f.key, f.rule, 'Giorgoba (Saint George\u2019s Day)', 'گیورگوبا (روز قدیس گرگوار)', 'The Georgian feast of Saint George on Julian 10 November.', 'جشن گرجی قدیس جرج در ۱۰ نوامبر ژولینی.', 'Giorgoba',
    { origin: 'georgian', ...f.years }));

const iranianNewYear = ['nowruz', 'chaharshanbe-suri', 'sizdah-bedar', 'yalda'];
const islamicFeasts = ['eid-al-fitr', 'eid-al-adha', 'eid-al-ghadir'];
const muharram = ['tasua', 'ashura'];

const group = (key, kind, en, fa, events, members) => ({ key, kind, name: { en, fa }, events, members });

export default [
  group('armenian', 'people', 'Armenians', 'ارمنیان', armenianEvents, [
    ...own(armenianEvents), ...shared(['easter', 'good-friday', 'palm-sunday', 'christmas-eve', 'new-years-day'], 1), ...shared(['ascension', 'pentecost', 'maundy-thursday', 'holy-saturday', 'easter-monday', 'candlemas'], 2)]),
  group('assyrian', 'people', 'Assyrians', 'آشوریان', assyrianEvents, [
    ...own(assyrianEvents), ...shared(['christmas', 'epiphany', 'easter', 'good-friday', 'palm-sunday', 'assumption', 'new-years-day'], 1), ...shared(['ascension', 'pentecost', 'ash-wednesday', 'all-saints', 'christmas-eve'], 2)]),
  group('kurdish', 'people', 'Kurds', 'کردها', kurdishEvents, [
    ...own(kurdishEvents), ...shared(iranianNewYear, 1), mem('world-nowruz-day', { level: 2 }), ...islamicFeasts.flatMap((k) => lunar(k, 1))]),
  group('baloch', 'people', 'Baloch', 'بلوچ‌ها', balochEvents, [
    ...own(balochEvents), ...shared(['nowruz', 'yalda'], 1), ...lunar('eid-al-fitr', 1), ...lunar('eid-al-adha', 1), ...lunar('mawlid', 2)]),
  group('iranian-arab', 'people', 'Iranian Arabs', 'عرب‌های ایران', [], [
    ...islamicFeasts.flatMap((k) => lunar(k, 1)), ...muharram.flatMap((k) => lunar(k, 1)), ...shared(['nowruz'], 1), ...lunar('mawlid', 2), ...lunar('imam-ali-birth', 2)]),
  group('lur', 'people', 'Lurs', 'لرها', [], [...shared(iranianNewYear, 1), ...muharram.flatMap((k) => lunar(k, 1)), ...shared(['mehregan', 'sadeh'], 2)]),
  group('azerbaijani', 'people', 'Azerbaijanis', 'آذربایجانی‌ها', azerbaijaniEvents, [
    ...own(azerbaijaniEvents), ...shared(iranianNewYear, 1), ...muharram.flatMap((k) => lunar(k, 1)), ...lunar('eid-al-adha', 1)]),
  group('turkmen', 'people', 'Turkmens', 'ترکمن‌ها', [], [...shared(['nowruz'], 1), ...lunar('eid-al-fitr', 1), ...lunar('eid-al-adha', 1), ...shared(['chaharshanbe-suri', 'yalda'], 2)]),
  group('qashqai', 'people', 'Qashqai', 'قشقایی‌ها', [], [...shared(iranianNewYear, 1), ...lunar('eid-al-adha', 1), ...shared(['mehregan', 'sadeh'], 2)]),
  group('gilak', 'people', 'Gilaks', 'گیلک‌ها', caspianEvents, [...shared(['tirma-sizeh-shu', ...iranianNewYear], 1), ...shared(['tirgan', 'mehregan'], 2)]),
  group('mazandarani', 'people', 'Mazandaranis', 'مازندرانی‌ها', [], [...shared(['tirma-sizeh-shu', ...iranianNewYear], 1), ...shared(['tirgan', 'sadeh'], 2)]),
  group('talysh', 'people', 'Talysh', 'تالش‌ها', [], [...shared(['nowruz', 'chaharshanbe-suri'], 1), ...shared(['sizdah-bedar', 'yalda', 'tirgan'], 2)]),
  group('bakhtiari', 'people', 'Bakhtiari', 'بختیاری‌ها', [], [...shared(['nowruz', 'sizdah-bedar'], 1), ...muharram.flatMap((k) => lunar(k, 1)), ...shared(['yalda', 'mehregan', 'chaharshanbe-suri'], 2)]),
  group('georgian', 'people', 'Georgians', 'گرجی‌ها', georgianEvents, [...own(georgianEvents), mem('orthodox-christmas', { level: 1 }), mem('orthodox-easter', { level: 1 })]),
  group('persian-gulf-islanders', 'people', 'Persian Gulf islanders', 'جزیره‌نشینان خلیج فارس', [], [
    ...shared(['nowruz', 'persian-gulf-day'], 1), ...lunar('eid-al-fitr', 1), ...lunar('eid-al-adha', 1), ...shared(['sizdah-bedar', 'yalda', 'tirgan'], 2)]),
];
