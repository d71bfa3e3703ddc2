// Hinduism: the festivals of the Hindu lunisolar calendar (amanta and
// purnimanta months, tithis at sunrise), taken from the engine's festival
// table, and Makar Sankranti by the sun's entry into Capricorn.
import { src, panchangEvents, ownMembers } from '../lib.mjs';

const drik = src('Drik Panchang: Hindu festivals', 'https://www.drikpanchang.com/festivals/festivals.html');
// [festival, English title, Persian title, English summary, Persian summary, Wikipedia page, importance]
const list = [
  ['diwali', 'Diwali', 'دیوالی (جشن چراغ‌ها)', 'The festival of lights, on the new moon of Kartika.', 'جشن چراغ‌ها در ماه نو کارتیکا.', 'Diwali', 1],
  ['holika_dahan', 'Holika Dahan', 'هولیکا دهن', 'The bonfire on the eve of Holi.', 'آتش شب پیش از هولی.', 'Holika_Dahan', 2],
  ['holi', 'Holi', 'هولی (جشن رنگ‌ها)', 'The spring festival of colours, after the full moon of Phalguna.', 'جشن بهاری رنگ‌ها پس از ماه کامل پالگونا.', 'Holi', 1],
  ['maha_shivaratri', 'Maha Shivaratri', 'مها شیوراتری', 'The great night of Shiva.', 'شب بزرگ شیوا.', 'Maha_Shivaratri', 1],
  ['rama_navami', 'Rama Navami', 'راما نوامی', 'The birth of Rama, ninth day of Chaitra.', 'زادروز راما، نهمین روز ماه چیترا.', 'Rama_Navami', 1],
  ['hanuman_jayanti', 'Hanuman Jayanti', 'هانومان جیانتی', 'The birth of Hanuman.', 'زادروز هانومان.', 'Hanuman_Jayanti', 2],
  ['hindu_new_year', 'Hindu New Year (Ugadi, Gudi Padwa)', 'سال نو هندو (اوگادی)', 'The lunisolar new year, first day of Chaitra.', 'سال نو هندو، نخستین روز ماه چیترا.', 'Ugadi', 2],
  ['akshaya_tritiya', 'Akshaya Tritiya', 'آکشایا تریتیا', 'An auspicious day of beginnings in Vaishakha.', 'روز فرخنده آغازها در ماه وایشاکا.', 'Akshaya_Tritiya', 2],
  ['buddha_purnima', 'Buddha Purnima', 'بودا پورنیما', 'The birth, awakening and passing of the Buddha, full moon of Vaishakha.', 'زادروز، روشن‌شدگی و درگذشت بودا در ماه کامل وایشاکا.', 'Buddha%27s_Birthday', 2],
  ['rath_yatra', 'Rath Yatra', 'راث یاترا', 'The chariot festival of Jagannath at Puri.', 'جشن ارابه جاگاناث در پوری.', 'Ratha_Yatra_(Puri)', 2],
  ['guru_purnima', 'Guru Purnima', 'گورو پورنیما', 'A day honouring teachers, full moon of Ashadha.', 'روز بزرگداشت استادان، ماه کامل آشادا.', 'Guru_Purnima', 2],
  ['nag_panchami', 'Nag Panchami', 'ناگ پنچمی', 'The worship of serpents.', 'نیایش ماران.', 'Nag_Panchami', 2],
  ['raksha_bandhan', 'Raksha Bandhan', 'راکشا بندهن', 'Sisters tie a protective thread on their brothers.', 'خواهران بندی پاسدار بر مچ برادران می‌بندند.', 'Raksha_Bandhan', 1],
  ['janmashtami', 'Krishna Janmashtami', 'کریشنا جنماشتمی', 'The birth of Krishna.', 'زادروز کریشنا.', 'Krishna_Janmashtami', 1],
  ['hartalika_teej', 'Hartalika Teej', 'هرتالیکا تیج', 'A women\u2019s fast for Parvati.', 'روزه بانوان برای پارواتی.', 'Teej', 2],
  ['ganesh_chaturthi', 'Ganesh Chaturthi', 'گنش چتورتی', 'The birth of Ganesha.', 'زادروز گنش.', 'Ganesh_Chaturthi', 1],
  ['onam', 'Onam', 'اونام', 'The harvest festival of Kerala.', 'جشن خرمن کرالا.', 'Onam', 2],
  ['anant_chaturdashi', 'Anant Chaturdashi', 'اننت چتوردشی', 'The immersion of Ganesha images.', 'سپردن تندیس‌های گنش به آب.', 'Anant_Chaturdashi', 2],
  ['pitru_paksha', 'Pitru Paksha begins', 'آغاز پیترو پکشا', 'The fortnight of offerings to the ancestors.', 'دو هفته پیشکش به نیاکان.', 'Pitru_Paksha', 2],
  ['mahalaya_amavasya', 'Mahalaya Amavasya', 'مهالیا اماواسیا', 'The new moon that ends Pitru Paksha.', 'ماه نویی که پیترو پکشا را پایان می‌دهد.', 'Mahalaya', 2],
  ['navaratri', 'Navaratri begins', 'آغاز نوراتری', 'Nine nights of the Goddess in Ashvin.', 'نُه شب ایزدبانو در ماه آشوین.', 'Navaratri', 1],
  ['durga_ashtami', 'Durga Ashtami', 'دورگا اشتمی', 'The eighth day of Navaratri.', 'هشتمین روز نوراتری.', 'Durga_Ashtami', 2],
  ['dussehra', 'Dussehra (Vijayadashami)', 'دسهرا (ویجیادشمی)', 'The victory of Rama over Ravana.', 'پیروزی راما بر راونا.', 'Vijayadashami', 1],
  ['sharad_purnima', 'Sharad Purnima', 'شرد پورنیما', 'The harvest full moon of Ashvin.', 'ماه کامل خرمن در آشوین.', 'Sharad_Purnima', 2],
  ['karva_chauth', 'Karva Chauth', 'کروا چوت', 'A fast of married women for their husbands.', 'روزه زنان شوهردار.', 'Karva_Chauth', 2],
  ['dhanteras', 'Dhanteras', 'دن‌تراس', 'The first day of the Diwali festival.', 'نخستین روز جشن دیوالی.', 'Dhanteras', 2],
  ['narak_chaturdashi', 'Naraka Chaturdashi', 'نرک چتوردشی', 'The day before Diwali.', 'روز پیش از دیوالی.', 'Naraka_Chaturdashi', 2],
  ['kali_puja', 'Kali Puja', 'کالی پوجا', 'The worship of Kali on the night of Diwali.', 'نیایش کالی در شب دیوالی.', 'Kali_Puja', 2],
  ['govardhan_puja', 'Govardhan Puja', 'گووردهن پوجا', 'The day after Diwali.', 'روز پس از دیوالی.', 'Govardhan_Puja', 2],
  ['bhai_dooj', 'Bhai Dooj', 'بهای دوج', 'Sisters honour their brothers.', 'خواهران برادران را گرامی می‌دارند.', 'Bhai_Dooj', 2],
  ['chhath_puja', 'Chhath Puja', 'چهت پوجا', 'Offerings to the setting and rising sun.', 'پیشکش به خورشید فروشونده و برآینده.', 'Chhath', 2],
  ['dev_deepawali', 'Dev Deepawali (Kartik Purnima)', 'دو دیپاولی', 'The full moon of Kartika at Varanasi.', 'ماه کامل کارتیکا در وارانسی.', 'Kartik_Purnima', 2],
  ['gita_jayanti', 'Gita Jayanti', 'گیتا جیانتی', 'The day the Bhagavad Gita was spoken.', 'روز سروده شدن بگودگیتا.', 'Gita_Jayanti', 2],
  ['vaikuntha_ekadashi', 'Vaikuntha Ekadashi', 'وایکونتا اکادشی', 'The ekadashi that opens the gate of Vishnu\u2019s heaven.', 'اکادشی گشوده شدن دروازه بهشت ویشنو.', 'Vaikuntha_Ekadashi', 2],
  ['makar_sankranti', 'Makar Sankranti', 'مکر سنکرانتی', 'The sun\u2019s entry into Capricorn, a harvest festival.', 'ورود خورشید به برج جدی، جشن خرمن.', 'Makar_Sankranti', 1],
  ['thaipusam', 'Thaipusam', 'تای‌پوسام', 'The Tamil festival of Murugan.', 'جشن تامیلی موروگان.', 'Thaipusam', 2],
  ['vasant_panchami', 'Vasant Panchami', 'وسنت پنچمی', 'The festival of spring and of Saraswati.', 'جشن بهار و سرسوتی.', 'Vasant_Panchami', 2],
  ['mauni_amavasya', 'Mauni Amavasya', 'مونی اماواسیا', 'The silent new moon of Magha.', 'ماه نوی خاموشی در ماگا.', 'Mauni_Amavasya', 2],
  ['ratha_saptami', 'Ratha Saptami', 'رثا سپتمی', 'The birthday of the sun god Surya.', 'زادروز سوریا، ایزد خورشید.', 'Ratha_Saptami', 2],
  ['nirjala_ekadashi', 'Nirjala Ekadashi', 'نیرجلا اکادشی', 'The waterless fast of Jyeshtha.', 'روزه بی‌آب در ماه جیشتا.', 'Nirjala_Ekadashi', 2],
  ['devshayani_ekadashi', 'Devshayani Ekadashi', 'دوشینی اکادشی', 'Vishnu begins his four months of sleep.', 'آغاز خواب چهارماهه ویشنو.', 'Shayani_Ekadashi', 2],
  ['prabodhini_ekadashi', 'Prabodhini Ekadashi', 'پرابودینی اکادشی', 'Vishnu wakes from his sleep.', 'بیدار شدن ویشنو.', 'Prabodhini_Ekadashi', 2],
  ['ganga_dussehra', 'Ganga Dussehra', 'گنگا دسهرا', 'The descent of the Ganges to earth.', 'فرود آمدن گنگ به زمین.', 'Ganga_Dussehra', 2],
  ['lohri', 'Lohri', 'لوهری', 'The Punjabi winter bonfire festival.', 'جشن آتش زمستانی پنجاب.', 'Lohri', 2],
];

export const events = panchangEvents(list, 'hindu', drik);

export default {
  key: 'hinduism', kind: 'faith', name: { en: 'Hinduism', fa: 'آیین هندو' },
  events,
  members: ownMembers(events.filter((e) => e.key !== 'lohri')),
};
