// Judaism: the festivals, fasts and days of the Hebrew calendar, as kept in
// the Land of Israel (one festival day where the diaspora keeps two). Months
// count from Nisan = 1; Adar is 12, and in a leap year 12 means Adar II
// unless a rule says `adar_i`. The fasts that would fall on the Sabbath move
// as the halakha requires, and the Israeli memorial days as the Knesset set.
import { ev, mem, wiki, src, hebrew, roshChodesh } from '../lib.mjs';

const hebcal = src('Hebcal: Jewish holidays', 'https://www.hebcal.com/holidays/');
const day = (key, rule, en, fa, se, sf, page, o = {}) =>
  ev(key, rule, { cat: 'cultural', imp: 2, origin: 'jewish', en, fa, se, sf, src: [wiki(page), hebcal], ...o });

export const events = [
  day('rosh-hashanah', hebrew(7, 1, { days: 2 }), 'Rosh Hashanah', 'روش هشانا (سال نو یهودی)', 'The Jewish New Year, 1 and 2 Tishrei.', 'سال نو یهودی، یکم و دوم تیشری.', 'Rosh_Hashanah', { imp: 1, tr: 'Rosh Hashanah' }),
  day('fast-of-gedaliah', hebrew(7, 3, { shift: 'sabbath_postponed' }), 'Fast of Gedaliah', 'روزه گدلیا', 'A minor fast on 3 Tishrei, on Sunday when that is the Sabbath.', 'روزه کوچک در سوم تیشری.', 'Fast_of_Gedalia'),
  day('yom-kippur', hebrew(7, 10), 'Yom Kippur', 'یوم کیپور (روز کفاره)', 'The Day of Atonement, a day of fasting and prayer.', 'روز کفاره، روز روزه و نیایش.', 'Yom_Kippur', { imp: 1, tr: 'Yom Kippur' }),
  day('sukkot', hebrew(7, 15, { days: 7 }), 'Sukkot', 'سوکوت (عید سایبان‌ها)', 'The Feast of Booths, seven days from 15 Tishrei.', 'عید سایبان‌ها، هفت روز از پانزدهم تیشری.', 'Sukkot', { imp: 1, tr: 'Sukkot' }),
  day('shemini-atzeret', hebrew(7, 22), 'Shemini Atzeret and Simchat Torah', 'شمینی عصرت و شادی تورات', 'The closing festival after Sukkot, with the rejoicing of the Torah.', 'جشن پایانی پس از سوکوت همراه با شادی تورات.', 'Shemini_Atzeret', { imp: 1 }),
  day('hanukkah', hebrew(9, 25, { days: 8 }), 'Hanukkah', 'حنوکا (جشن روشنایی)', 'The festival of lights, eight days from 25 Kislev.', 'جشن روشنایی، هشت روز از ۲۵ کیسلو.', 'Hanukkah', { imp: 1, tr: 'Hanukkah' }),
  day('tenth-of-tevet', hebrew(10, 10), 'Tenth of Tevet', 'روزه دهم طوت', 'A fast for the siege of Jerusalem.', 'روزه به یاد محاصره اورشلیم.', 'Tenth_of_Tevet'),
  day('tu-bishvat', hebrew(11, 15), 'Tu BiShvat', 'تو بیشواط (سال نو درختان)', 'The New Year of the Trees.', 'سال نو درختان.', 'Tu_BiShvat'),
  day('fast-of-esther', hebrew(12, 13, { shift: 'thursday_before' }), 'Fast of Esther', 'روزه استر', 'The fast before Purim, moved to Thursday when 13 Adar is the Sabbath.', 'روزه پیش از پوریم که اگر به شنبه بیفتد به پنجشنبه می‌رود.', 'Fast_of_Esther'),
  day('purim', hebrew(12, 14), 'Purim', 'پوریم', 'The deliverance of the Jews of Persia told in the Book of Esther.', 'جشن رهایی یهودیان ایران به روایت کتاب استر.', 'Purim', { imp: 1, tr: 'Purim' }),
  day('shushan-purim', hebrew(12, 15), 'Shushan Purim', 'پوریم شوشان', 'Purim as kept in Jerusalem and walled cities.', 'پوریم در اورشلیم و شهرهای بارودار.', 'Shushan_Purim'),
  day('purim-katan', hebrew(12, 14, { adar_i: true }), 'Purim Katan', 'پوریم کوچک', '14 Adar I, in leap years only.', 'چهاردهم آدار نخست، تنها در سال‌های کبیسه.', 'Purim_Katan'),
  day('pesach', hebrew(1, 15, { days: 7 }), 'Passover', 'پسح (عید فطیر)', 'The Exodus from Egypt, seven days from 15 Nisan.', 'یادبود خروج از مصر، هفت روز از پانزدهم نیسان.', 'Passover', { imp: 1, tr: 'Pesach' }),
  day('yom-hashoah', hebrew(1, 27, { shift: 'shoah' }), 'Yom HaShoah', 'یوم هشوآ (روز یادبود هولوکاست)', 'Holocaust Remembrance Day.', 'روز یادبود قربانیان هولوکاست.', 'Yom_HaShoah'),
  day('yom-hazikaron', hebrew(2, 4, { shift: 'memorial' }), 'Yom HaZikaron', 'یوم هزیکارون (روز یادبود)', 'Memorial Day for fallen soldiers and victims of terror, the day before Independence Day.', 'روز یادبود سربازان و قربانیان، روز پیش از روز استقلال.', 'Yom_HaZikaron'),
  day('yom-haatzmaut', hebrew(2, 5, { shift: 'independence' }), 'Yom HaAtzmaut (Independence Day)', 'یوم هاعتصمائوت (روز استقلال اسرائیل)', 'Israel\u2019s Independence Day, moved away from the Sabbath.', 'روز استقلال اسرائیل که از شنبه دور نگه داشته می‌شود.', 'Yom_Ha%27atzmaut', { origin: 'israeli' }),
  day('lag-baomer', hebrew(2, 18), 'Lag BaOmer', 'لگ بعومر', 'The 33rd day of the counting of the Omer.', 'سی‌وسومین روز شمارش عومر.', 'Lag_BaOmer'),
  day('yom-yerushalayim', hebrew(2, 28), 'Jerusalem Day', 'روز اورشلیم', 'Marks the reunification of Jerusalem in 1967.', 'سالروز یکپارچگی اورشلیم در ۱۹۶۷.', 'Jerusalem_Day', { origin: 'israeli' }),
  day('shavuot', hebrew(3, 6), 'Shavuot', 'شاووعوت (عید هفته‌ها)', 'The Feast of Weeks, the giving of the Torah.', 'عید هفته‌ها، یادبود نزول تورات.', 'Shavuot', { imp: 1, tr: 'Shavuot' }),
  day('seventeenth-of-tammuz', hebrew(4, 17, { shift: 'sabbath_postponed' }), 'Seventeenth of Tammuz', 'روزه هفدهم تموز', 'A fast for the breaching of the walls of Jerusalem.', 'روزه به یاد شکسته شدن دیوارهای اورشلیم.', 'Seventeenth_of_Tammuz'),
  day('tisha-bav', hebrew(5, 9, { shift: 'sabbath_postponed' }), 'Tisha B\u2019Av', 'تیشا بآو', 'The fast for the destruction of the Temples.', 'روزه به یاد ویرانی معبدها.', 'Tisha_B%27Av', { imp: 1 }),
  day('tu-bav', hebrew(5, 15), 'Tu B\u2019Av', 'تو بآو', 'A day of love and joy.', 'روز عشق و شادی.', 'Tu_B%27Av'),
  day('leil-selichot', hebrew(7, 1, { shift: 'selichot' }), 'Leil Selichot', 'شب سلیحوت', 'The Saturday night that opens the penitential prayers before Rosh Hashanah.', 'شب شنبه‌ای که دعاهای توبه پیش از روش هشانا با آن آغاز می‌شود.', 'Selichot'),
  day('rosh-chodesh', roshChodesh(), 'Rosh Chodesh', 'روش خودش (آغاز ماه)', 'The new month, one or two days.', 'آغاز ماه عبری، یک یا دو روز.', 'Rosh_Chodesh'),
  day('chag-habanot', roshChodesh({ month: 10, first_day_only: true }), 'Eid al-Banat (Chag HaBanot)', 'جشن دختران (حگ هبنوت)', 'The festival of daughters, kept by North African Jews on the new moon of Tevet.', 'جشن دختران که یهودیان شمال آفریقا در آغاز ماه طوت برگزار می‌کنند.', 'Eid_al-Banat'),
  day('sigd', hebrew(8, 29, { shift: 'thursday_before' }), 'Sigd', 'سیگد', 'The festival of the Ethiopian Jews, fifty days after Yom Kippur (on Thursday when 29 Cheshvan is the Sabbath); an Israeli national holiday since 2008.', 'جشن یهودیان اتیوپی، پنجاه روز پس از یوم کیپور.', 'Sigd', { from: ['gregorian', 2008] }),
];

const level1 = ['rosh-hashanah', 'yom-kippur', 'sukkot', 'shemini-atzeret', 'hanukkah', 'purim', 'pesach', 'shavuot', 'tisha-bav', 'yom-hashoah'];
export default {
  key: 'judaism', kind: 'faith', name: { en: 'Judaism', fa: 'یهودیت' },
  events,
  members: events.filter((e) => e.key !== 'sigd').map((e) => mem(e.key, { level: level1.includes(e.key) ? 1 : 2 })),
};
