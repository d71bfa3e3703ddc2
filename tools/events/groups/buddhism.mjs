// Buddhism: the Theravada full-moon days from the festival table, the
// Mahayana days of the Chinese lunar calendar and the Tibetan duchen by the
// Phugpa calendar; with them the main feasts of the Chinese year, which the
// same calendar dates.
import { ev, mem, wiki, chinese, tibetan, panchang, japanEquinox, ownMembers } from '../lib.mjs';

const d = (key, rule, en, fa, se, sf, page, imp = 2, origin = 'buddhist') =>
  ev(key, rule, { cat: 'cultural', imp, origin, en, fa, se, sf, src: [wiki(page)] });

export const events = [
  d('vesak-chinese', chinese(4, 8), 'Buddha\u2019s Birthday (Chinese)', 'زادروز بودا (گاه‌شماری چینی)', 'The bathing of the Buddha, 8th day of the 4th lunar month.', 'شست‌وشوی تندیس بودا، هشتم ماه چهارم قمری.', 'Buddha%27s_Birthday', 1),
  d('bodhi-day', chinese(12, 8), 'Bodhi Day (Laba)', 'روز بودی (لابا)', 'The Buddha\u2019s awakening, 8th day of the 12th lunar month.', 'روشن‌شدگی بودا، هشتم ماه دوازدهم قمری.', 'Bodhi_Day', 1),
  d('ullambana', chinese(7, 15), 'Ullambana (Ghost Festival)', 'اولامبانا (جشن ارواح)', 'Offerings for the ancestors, 15th day of the 7th lunar month.', 'پیشکش برای نیاکان، پانزدهم ماه هفتم قمری.', 'Ghost_Festival', 1),
  d('guanyin-birthday', chinese(2, 19), 'Birthday of Guanyin', 'زادروز گوان‌یین', 'The birthday of the bodhisattva of compassion.', 'زادروز بودیساتوای مهربانی.', 'Guanyin'),
  d('guanyin-enlightenment', chinese(6, 19), 'Enlightenment of Guanyin', 'روشن‌شدگی گوان‌یین', 'The day Guanyin attained enlightenment.', 'روز روشن‌شدگی گوان‌یین.', 'Guanyin'),
  d('guanyin-renunciation', chinese(9, 19), 'Renunciation of Guanyin', 'ترک دنیای گوان‌یین', 'The day Guanyin left home.', 'روز ترک خانه گوان‌یین.', 'Guanyin'),
  d('chinese-new-year', chinese(1, 1, 3), 'Chinese New Year (Spring Festival)', 'سال نو چینی (جشن بهار)', 'The first days of the Chinese lunar year.', 'نخستین روزهای سال قمری چینی.', 'Chinese_New_Year', 1, 'chinese'),
  d('lantern-festival', chinese(1, 15), 'Lantern Festival', 'جشن فانوس', 'The first full moon of the lunar year.', 'نخستین ماه کامل سال قمری.', 'Lantern_Festival', 2, 'chinese'),
  d('dragon-boat-festival', chinese(5, 5), 'Dragon Boat Festival', 'جشن قایق اژدها', 'The 5th day of the 5th lunar month.', 'پنجم ماه پنجم قمری.', 'Dragon_Boat_Festival', 2, 'chinese'),
  d('qixi', chinese(7, 7), 'Qixi Festival', 'جشن چی‌شی', 'The meeting of the weaver girl and the cowherd.', 'دیدار دختر بافنده و گاوچران.', 'Qixi_Festival', 2, 'chinese'),
  d('mid-autumn-festival', chinese(8, 15), 'Mid-Autumn Festival', 'جشن نیمه پاییز', 'The harvest full moon of the 8th lunar month.', 'ماه کامل خرمن در ماه هشتم قمری.', 'Mid-Autumn_Festival', 1, 'chinese'),
  d('double-ninth', chinese(9, 9), 'Double Ninth Festival', 'جشن نهم نهم', 'Climbing heights and honouring elders.', 'کوه‌پیمایی و بزرگداشت سالمندان.', 'Double_Ninth_Festival', 2, 'chinese'),
  d('losar', tibetan(1, 1, 3), 'Losar (Tibetan New Year)', 'لوسار (سال نو تبتی)', 'The Tibetan new year, three days.', 'سال نو تبتی، سه روز.', 'Losar', 1),
  d('chotrul-duchen', tibetan(1, 15), 'Chötrul Düchen', 'چوترول دوچن', 'The day of miracles, 15th of the first Tibetan month.', 'روز معجزه‌ها، پانزدهم ماه نخست تبتی.', 'Ch%C3%B6trul_D%C3%BCchen', 1),
  d('saga-dawa-duchen', tibetan(4, 15), 'Saga Dawa Düchen', 'ساگا داوا دوچن', 'The Buddha\u2019s birth, awakening and passing in the Tibetan reckoning.', 'زادروز، روشن‌شدگی و درگذشت بودا در گاه‌شماری تبتی.', 'Saga_Dawa_Festival', 1),
  d('chokhor-duchen', tibetan(6, 4), 'Chökhor Düchen', 'چوخور دوچن', 'The first turning of the wheel of the Dharma.', 'نخستین گرداندن چرخ دارما.', 'Ch%C3%B6khor_D%C3%BCchen', 1),
  d('lhabab-duchen', tibetan(9, 22), 'Lhabab Düchen', 'لاباب دوچن', 'The Buddha\u2019s descent from the heaven of the Thirty-Three.', 'فرود بودا از بهشت سی‌وسه.', 'Lhabab_D%C3%BCchen', 1),
  d('monlam', tibetan(1, 4, 8), 'Monlam Prayer Festival', 'جشن نیایش مونلام', 'The great prayer festival after Losar.', 'جشن بزرگ نیایش پس از لوسار.', 'Monlam_Prayer_Festival'),
  d('vassa', panchang('vassa_begins'), 'Vassa begins', 'آغاز واسا', 'The start of the monks\u2019 rains retreat, full moon of Asalha.', 'آغاز گوشه‌نشینی باران راهبان.', 'Vassa', 1),
  d('kathina', panchang('kathina_begins'), 'Kathina', 'کتینا', 'The robe-offering season after the rains retreat.', 'فصل پیشکش ردا پس از گوشه‌نشینی باران.', 'Kathina'),
  d('magha-puja', panchang('magha_purnima'), 'Magha Puja', 'ماگا پوجا', 'The gathering of 1,250 disciples, full moon of Magha.', 'گردهمایی ۱۲۵۰ شاگرد در ماه کامل ماگا.', 'M%C4%81gha_P%C5%AB%E1%B8%8Dj%C4%81', 1),
  d('higan-spring', japanEquinox('spring', -3, 7), 'Haru no Higan', 'هیگان بهاری', 'The Japanese Buddhist week around the spring equinox.', 'هفته بودایی ژاپنی پیرامون اعتدال بهاری.', 'Higan'),
  d('higan-autumn', japanEquinox('autumn', -3, 7), 'Aki no Higan', 'هیگان پاییزی', 'The Japanese Buddhist week around the autumn equinox.', 'هفته بودایی ژاپنی پیرامون اعتدال پاییزی.', 'Higan'),
];

export default {
  key: 'buddhism', kind: 'faith', name: { en: 'Buddhism', fa: 'آیین بودا' },
  events,
  members: [...ownMembers(events), mem('buddha-purnima', { level: 1 })],
};
