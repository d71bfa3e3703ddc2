// Christianity in the Western (Gregorian) reckoning: the feasts of the
// Easter cycle by the Gregorian computus, the fixed feasts, and the Catholic
// solemnities that move when they collide with Holy Week or a Sunday.
import { ev, mem, wiki, fixedG, easter, relative, anchor, catholic, weekdayBefore } from '../lib.mjs';

const feast = (key, rule, en, fa, se, sf, page, o = {}) =>
  ev(key, rule, { cat: 'cultural', imp: 2, origin: 'christian', en, fa, se, sf, src: [wiki(page)], ...o });

export const events = [
  feast('christmas', fixedG(12, 25), 'Christmas Day', 'میلاد مسیح (کریسمس)', 'The birth of Jesus Christ.', 'جشن زادروز عیسی مسیح.', 'Christmas', { imp: 1 }),
  feast('christmas-eve', fixedG(12, 24), 'Christmas Eve', 'شب کریسمس', 'The evening before Christmas.', 'شب پیش از کریسمس.', 'Christmas_Eve'),
  feast('boxing-day', relative(anchor('gregorian', 12, 25), 1), 'Boxing Day (St Stephen\u2019s Day)', 'روز پس از کریسمس (روز قدیس استفان)',
    'The day after Christmas, the feast of Saint Stephen.', 'روز پس از کریسمس، روز قدیس استفان.', 'Boxing_Day'),
  feast('epiphany', fixedG(1, 6), 'Epiphany', 'عید ظهور (تجلی)', 'The visit of the Magi and the baptism of Christ.', 'دیدار مغان و تعمید مسیح.', 'Epiphany_(holiday)'),
  feast('candlemas', fixedG(2, 2), 'Candlemas', 'عید تقدیم مسیح به معبد', 'The presentation of Jesus at the Temple.', 'تقدیم عیسی به معبد.', 'Candlemas'),
  feast('shrove-tuesday', easter(-47), 'Shrove Tuesday', 'سه‌شنبه پیش از روزه', 'The day before Lent begins; Mardi Gras.', 'روز پیش از آغاز روزه بزرگ (ماردی‌گرا).', 'Shrove_Tuesday'),
  feast('ash-wednesday', easter(-46), 'Ash Wednesday', 'چهارشنبه خاکستر', 'The first day of Lent, 46 days before Easter.', 'نخستین روز روزه بزرگ، ۴۶ روز پیش از عید پاک.', 'Ash_Wednesday'),
  feast('palm-sunday', easter(-7), 'Palm Sunday', 'یکشنبه نخل', 'The entry of Jesus into Jerusalem; the start of Holy Week.', 'ورود عیسی به اورشلیم؛ آغاز هفته مقدس.', 'Palm_Sunday'),
  feast('maundy-thursday', easter(-3), 'Maundy Thursday', 'پنجشنبه مقدس', 'The Last Supper.', 'شام آخر.', 'Maundy_Thursday'),
  feast('good-friday', easter(-2), 'Good Friday', 'جمعه نیک (جمعه مصلوب شدن)', 'The crucifixion of Jesus.', 'یادبود به صلیب کشیده شدن عیسی.', 'Good_Friday', { imp: 1 }),
  feast('holy-saturday', easter(-1), 'Holy Saturday', 'شنبه مقدس', 'The day between the crucifixion and Easter.', 'روز میان مصلوب شدن و عید پاک.', 'Holy_Saturday'),
  feast('easter', easter(0), 'Easter Sunday', 'عید پاک (رستاخیز مسیح)', 'The resurrection of Christ, on the Sunday after the paschal full moon.', 'جشن رستاخیز مسیح، نخستین یکشنبه پس از ماه کامل بهاری.', 'Easter', { imp: 1 }),
  feast('easter-monday', easter(1), 'Easter Monday', 'دوشنبه عید پاک', 'The day after Easter Sunday.', 'روز پس از عید پاک.', 'Easter_Monday'),
  feast('ascension', easter(39), 'Ascension Day', 'عید صعود مسیح', 'The ascension of Christ, forty days after Easter.', 'صعود مسیح، چهل روز پس از عید پاک.', 'Feast_of_the_Ascension'),
  feast('pentecost', easter(49), 'Pentecost', 'عید پنجاهه (پنطیکاست)', 'The descent of the Holy Spirit, fifty days after Easter.', 'نزول روح‌القدس، پنجاه روز پس از عید پاک.', 'Pentecost'),
  feast('whit-monday', easter(50), 'Whit Monday', 'دوشنبه پنطیکاست', 'The day after Pentecost.', 'روز پس از پنطیکاست.', 'Whit_Monday'),
  feast('trinity-sunday', easter(56), 'Trinity Sunday', 'یکشنبه تثلیث', 'The Sunday after Pentecost.', 'یکشنبه پس از پنطیکاست.', 'Trinity_Sunday'),
  feast('corpus-christi', easter(60), 'Corpus Christi', 'عید پیکر مسیح', 'The feast of the Eucharist, the Thursday after Trinity Sunday.', 'جشن عشای ربانی، پنجشنبه پس از یکشنبه تثلیث.', 'Feast_of_Corpus_Christi'),
  feast('assumption', fixedG(8, 15), 'Assumption of Mary', 'عروج مریم مقدس', 'The taking up of the Virgin Mary into heaven.', 'عروج مریم باکره به آسمان.', 'Assumption_of_Mary'),
  feast('all-saints', fixedG(11, 1), 'All Saints\u2019 Day', 'روز همه مقدسان', 'The feast of all the saints.', 'جشن همه قدیسان.', 'All_Saints%27_Day'),
  feast('all-souls', fixedG(11, 2), 'All Souls\u2019 Day', 'روز همه درگذشتگان', 'A day of prayer for the dead.', 'روز دعا برای درگذشتگان.', 'All_Souls%27_Day'),
  feast('annunciation', catholic('annunciation'), 'Annunciation', 'عید بشارت', 'The announcement to Mary; on 25 March unless that falls in Holy Week, Easter Week or on a Sunday.',
    'بشارت به مریم؛ ۲۵ مارس، مگر آن که در هفته مقدس، هفته عید پاک یا یکشنبه بیفتد.', 'Annunciation'),
  feast('st-joseph', catholic('st_joseph'), 'Saint Joseph\u2019s Day', 'روز قدیس یوسف', 'The solemnity of Saint Joseph; on 19 March unless that falls in Holy Week or on a Sunday.',
    'جشن قدیس یوسف؛ ۱۹ مارس، مگر آن که در هفته مقدس یا یکشنبه بیفتد.', 'Saint_Joseph%27s_Day'),
  feast('immaculate-conception', catholic('immaculate_conception'), 'Immaculate Conception', 'عید لقاح مطهر', 'The solemnity of 8 December, moved to Monday when it falls on a Sunday of Advent.',
    'جشن ۸ دسامبر که اگر یکشنبه باشد به دوشنبه می‌رود.', 'Feast_of_the_Immaculate_Conception'),
  feast('holy-family', catholic('holy_family'), 'Feast of the Holy Family', 'عید خانواده مقدس', 'The Sunday after Christmas, or 30 December when Christmas is a Sunday.',
    'یکشنبه پس از کریسمس، یا ۳۰ دسامبر اگر کریسمس یکشنبه باشد.', 'Feast_of_the_Holy_Family'),
  feast('advent-sunday', weekdayBefore('sun', anchor('gregorian', 12, 25), { n: 4 }), 'First Sunday of Advent', 'نخستین یکشنبه ظهور (ادونت)',
    'The fourth Sunday before Christmas, the start of the church year.', 'چهارمین یکشنبه پیش از کریسمس، آغاز سال کلیسایی.', 'Advent_Sunday'),
  feast('christ-the-king', weekdayBefore('sun', anchor('gregorian', 12, 25), { n: 5 }), 'Christ the King', 'عید مسیح پادشاه', 'The last Sunday before Advent.', 'آخرین یکشنبه پیش از ادونت.', 'Feast_of_Christ_the_King'),
  feast('transfiguration', fixedG(8, 6), 'Transfiguration', 'عید تبدیل هیئت', 'The transfiguration of Jesus on the mountain.', 'تبدیل هیئت عیسی بر کوه.', 'Transfiguration_of_Jesus'),
  feast('st-nicholas-day', fixedG(12, 6), 'Saint Nicholas Day', 'روز قدیس نیکلاس', 'The feast of Saint Nicholas of Myra.', 'جشن قدیس نیکلاس.', 'Saint_Nicholas_Day'),
  feast('st-martins-day', fixedG(11, 11), 'Saint Martin\u2019s Day', 'روز قدیس مارتین', 'The feast of Saint Martin of Tours, with lantern processions.', 'جشن قدیس مارتین تور با دسته‌های فانوس.', 'St._Martin%27s_Day'),
  feast('st-patricks-day', fixedG(3, 17), 'Saint Patrick\u2019s Day', 'روز قدیس پاتریک', 'The feast of the patron saint of Ireland.', 'جشن قدیس حامی ایرلند.', 'Saint_Patrick%27s_Day'),
  feast('st-georges-day', fixedG(4, 23), 'Saint George\u2019s Day', 'روز قدیس جرج', 'The feast of the patron saint of England.', 'جشن قدیس حامی انگلستان.', 'Saint_George%27s_Day'),
  feast('st-davids-day', fixedG(3, 1), 'Saint David\u2019s Day', 'روز قدیس دیوید', 'The feast of the patron saint of Wales.', 'جشن قدیس حامی ولز.', 'Saint_David%27s_Day'),
  feast('st-andrews-day', fixedG(11, 30), 'Saint Andrew\u2019s Day', 'روز قدیس اندرو', 'The feast of the patron saint of Scotland.', 'جشن قدیس حامی اسکاتلند.', 'Saint_Andrew%27s_Day'),
  feast('reformation-sunday', weekdayBefore('sun', anchor('gregorian', 11, 1)), 'Reformation Sunday', 'یکشنبه اصلاحات', 'The last Sunday of October in Protestant churches.', 'آخرین یکشنبه اکتبر در کلیساهای پروتستان.', 'Reformation_Day'),
];

const level1 = ['christmas', 'christmas-eve', 'epiphany', 'ash-wednesday', 'palm-sunday', 'maundy-thursday', 'good-friday', 'holy-saturday', 'easter', 'easter-monday', 'ascension', 'pentecost', 'assumption', 'all-saints', 'annunciation', 'immaculate-conception', 'advent-sunday'];
export default {
  key: 'christianity', kind: 'faith', name: { en: 'Christianity', fa: 'مسیحیت' },
  events,
  members: events.map((e) => mem(e.key, { level: level1.includes(e.key) ? 1 : 2 })),
};
