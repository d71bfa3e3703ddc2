// Sikhism: the gurpurabs and festivals as most gurdwaras keep them, by the
// lunisolar (Bikrami) reckoning, from the engine's festival table;
// Vaisakhi and Maghi follow the sun.
import { mem, src, panchangEvents, ownMembers } from '../lib.mjs';

const sgpc = src('Shiromani Gurdwara Parbandhak Committee', 'https://sgpc.net/');
const list = [
  ['vaisakhi', 'Vaisakhi', 'وِیساکی', 'The harvest new year and the founding of the Khalsa in 1699.', 'سال نو خرمن و بنیاد خالصه در ۱۶۹۹.', 'Vaisakhi', 1],
  ['guru_nanak', 'Guru Nanak Gurpurab', 'زادروز گورو نانک', 'The birth of Guru Nanak, full moon of Kartika.', 'زادروز گورو نانک در ماه کامل کارتیکا.', 'Guru_Nanak_Gurpurab', 1],
  ['bandi_chhor', 'Bandi Chhor Divas', 'بندی چهور دیوس', 'The release of Guru Hargobind from Gwalior, with Diwali.', 'آزادی گورو هرگوبیند از گوالیور، همزمان با دیوالی.', 'Bandi_Chhor_Divas', 1],
  ['guru_gobind_singh', 'Guru Gobind Singh Gurpurab', 'زادروز گورو گوبیند سینگ', 'The birth of the tenth Guru.', 'زادروز گوروی دهم.', 'Guru_Gobind_Singh', 1],
  ['hola_mohalla', 'Hola Mohalla', 'هولا موهلا', 'The martial festival at Anandpur Sahib the day after Holi.', 'جشن رزمی در آنندپور صاحب پس از هولی.', 'Hola_Mohalla', 1],
  ['maghi', 'Maghi', 'ماگی', 'Remembers the Forty Liberated Ones at Muktsar.', 'یادبود چهل رهاشده در موکتسر.', 'Maghi', 2],
  ['guru_arjan_martyrdom', 'Martyrdom of Guru Arjan', 'شهادت گورو ارجن', 'The martyrdom of the fifth Guru in 1606.', 'شهادت گوروی پنجم در ۱۶۰۶.', 'Guru_Arjan', 1],
  ['guru_tegh_bahadur_martyrdom', 'Martyrdom of Guru Tegh Bahadur', 'شهادت گورو تغ بهادر', 'The martyrdom of the ninth Guru in 1675.', 'شهادت گوروی نهم در ۱۶۷۵.', 'Guru_Tegh_Bahadur', 1],
  ['nanakshahi_new_year', 'Nanakshahi New Year', 'سال نو نانکشاهی', 'The first of Chet in the Nanakshahi calendar.', 'یکم چت در گاه‌شماری نانکشاهی.', 'Nanakshahi_calendar', 2],
  ['granth_prakash', 'Parkash of the Guru Granth Sahib', 'نخستین خوانش گورو گرنت صاحب', 'The first installation of the scripture at Amritsar in 1604.', 'نخستین جای‌گذاری کتاب مقدس در امریتسر در ۱۶۰۴.', 'Guru_Granth_Sahib', 2],
  ['granth_gurgaddi', 'Gurgaddi of the Guru Granth Sahib', 'گورگدی گورو گرنت صاحب', 'The scripture made the eternal Guru in 1708.', 'گوروی جاودان شدن کتاب مقدس در ۱۷۰۸.', 'Guru_Granth_Sahib', 2],
  ['chamkaur_sahibzade', 'Martyrdom of the Elder Sahibzade', 'شهادت صاحب‌زادگان بزرگ', 'The sons of Guru Gobind Singh who fell at Chamkaur.', 'پسران گورو گوبیند سینگ که در چمکور جان باختند.', 'Sahibzade', 2],
  ['sirhind_sahibzade', 'Martyrdom of the Younger Sahibzade', 'شهادت صاحب‌زادگان کوچک', 'The younger sons of Guru Gobind Singh, killed at Sirhind.', 'پسران کوچک گورو گوبیند سینگ که در سرهند کشته شدند.', 'Sahibzade', 2],
  ['guru_angad', 'Guru Angad Gurpurab', 'زادروز گورو انگد', 'The birth of the second Guru.', 'زادروز گوروی دوم.', 'Guru_Angad', 2],
  ['guru_amar_das', 'Guru Amar Das Gurpurab', 'زادروز گورو امر داس', 'The birth of the third Guru.', 'زادروز گوروی سوم.', 'Guru_Amar_Das', 2],
  ['guru_ram_das', 'Guru Ram Das Gurpurab', 'زادروز گورو رام داس', 'The birth of the fourth Guru.', 'زادروز گوروی چهارم.', 'Guru_Ram_Das', 2],
  ['guru_arjan', 'Guru Arjan Gurpurab', 'زادروز گورو ارجن', 'The birth of the fifth Guru.', 'زادروز گوروی پنجم.', 'Guru_Arjan', 2],
  ['guru_hargobind', 'Guru Hargobind Gurpurab', 'زادروز گورو هرگوبیند', 'The birth of the sixth Guru.', 'زادروز گوروی ششم.', 'Guru_Hargobind', 2],
  ['guru_har_rai', 'Guru Har Rai Gurpurab', 'زادروز گورو هر رای', 'The birth of the seventh Guru.', 'زادروز گوروی هفتم.', 'Guru_Har_Rai', 2],
  ['guru_har_krishan', 'Guru Har Krishan Gurpurab', 'زادروز گورو هر کریشن', 'The birth of the eighth Guru.', 'زادروز گوروی هشتم.', 'Guru_Har_Krishan', 2],
  ['guru_tegh_bahadur', 'Guru Tegh Bahadur Gurpurab', 'زادروز گورو تغ بهادر', 'The birth of the ninth Guru.', 'زادروز گوروی نهم.', 'Guru_Tegh_Bahadur', 2],
  ['miri_piri', 'Miri Piri Divas', 'میری پیری دیوس', 'Guru Hargobind\u2019s two swords of temporal and spiritual power.', 'دو شمشیر قدرت دنیوی و معنوی گورو هرگوبیند.', 'Miri_piri', 2],
];

export const events = panchangEvents(list, 'sikh', sgpc);

export default {
  key: 'sikhism', kind: 'faith', name: { en: 'Sikhism', fa: 'آیین سیک' },
  events,
  members: [...ownMembers(events), mem('lohri', { level: 2 }), mem('diwali', { level: 2 }), mem('holi', { level: 2 })],
};
