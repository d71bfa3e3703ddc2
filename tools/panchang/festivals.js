// One rule per festival, in the order of the engine's `Festival` vocabulary
// (record i of the table is festival code i).
//
// Months are amanta months (0 Chaitra ... 11 Phalguna, named by the Sun's
// sign ingress within them; see astro.js). Tithis run 1..30: 1-15 the bright
// half (shukla), 16-30 the dark half (krishna) that closes the amanta month,
// 30 the new moon (amavasya). A festival that the northern (purnimanta)
// almanacs put in the dark half of month M+1 is written here as the dark
// half of amanta month M: Janmashtami ("Bhadrapada krishna 8") is Shravana
// tithi 23. A festival is never kept in an adhika month; in a year whose
// month is kshaya, the lunation that bears two names keeps the festivals of
// both.
//
// `at` is the karmakala, the part of the day in which the tithi must be in
// force (astro.js: KARMAKALA): sunrise (udaya tithi) unless a rule says
// otherwise. Of two days, the one whose karmakala the tithi covers more, the
// first on a tie; with `prefer: 'last'` the later day that it touches (over
// more than the fraction `share` of it, when given; with `whole: true` only
// a karmakala that it covers entirely counts); when it touches neither, the karmakalas of
// `otherwise` in turn, then sunrise (or, for a kshaya tithi, the day it
// begins).
//
// Sources for the rules (month, paksha, tithi, karmakala):
//  - Nirnaya Sindhu and Dharma Sindhu (the digests that the North Indian
//    almanacs follow) for the karmakala of each vrata and utsava;
//  - the Indian national almanac (Rashtriya Panchang) festival list for the
//    months and tithis;
//  - for Sikh days, the Bikrami (lunar) dates of the gurpurabs as the
//    Shiromani Gurdwara Parbandhak Committee's jantri keeps them, after
//    Bhai Kahn Singh Nabha's Mahan Kosh; vadi (dark half) dates are given
//    in purnimanta months and converted to amanta here. Fixed in that
//    calendar to the solar (Bikrami solar month) days: Vaisakhi (1 Vaisakh),
//    Maghi (1 Magh), the Nanakshahi new year (1 Chet) and the martyrdom days
//    of the Sahibzade (8 Poh at Chamkaur, 13 Poh at Sirhind);
//  - for the Buddhist days, the Theravada reckoning: Vesak on the Vaishakha
//    full moon, the rains retreat from the day after the Ashadha full moon,
//    the Kathina season from the day after the Ashvin full moon (Pavarana);
//  - for the Tamil and Malayalam days, the solar month (Dhanu, Vrischika,
//    Makara, Simha) with its regional first-day rule and the nakshatra or
//    tithi within it.
//
// Rule kinds:
//   lunar     { month, tithi, at?, prefer?, place? }
//   solar     { sign, rule, day? }: day `day` (default 1) of the solar month
//             that begins when the Sun enters sidereal sign `sign`
//             (0 Mesha ... 11 Mina), its first day by the regional `rule`
//   tithiInSign { tithi, sign }: the day of tithi `tithi` (of any lunation,
//             kept at sunrise) whose sunrise finds the Sun in sign `sign`
//   solarStar { sign, rule, star, at, place, pick }: the day in that solar
//             month on which nakshatra `star` (0 Ashvini ... 26 Revati) is in
//             force at `at`; of two such days the later (`pick: 'last'`) or
//             the first after the month's fourth day, if any (`pick: 'onam'`)
//   weekdayBefore { of, weekday }: the last given weekday (0 Sunday) before
//             the day of festival `of`
//   after     { of, days }: `days` days after the day of festival `of`
//   holika    { month }: the full moon of `month` at pradosha, moved to the
//             next evening when bhadra runs into the night's last fifth
//
// Festival                  rule
export const FESTIVALS = [
  // Vaisakhi: 1 Vaisakh, the Sun's ingress into sidereal Mesha (Punjab day).
  ['vaisakhi', { kind: 'solar', sign: 0, rule: 'sunrise' }],
  // Diwali (Lakshmi Puja): Ashvin amavasya (Kartika amavasya in purnimanta
  // months) in force during pradosha.
  ['diwali', { kind: 'lunar', month: 6, tithi: 30, at: 'pradosha' }],
  // Guru Nanak Gurpurab: Kartika purnima (Katak puranmashi).
  ['guru_nanak', { kind: 'lunar', month: 7, tithi: 15 }],
  // Makar Sankranti: the Sun's ingress into Makara; after sunset, next day.
  ['makar_sankranti', { kind: 'solar', sign: 9, rule: 'sunset' }],
  // Lohri: the night before Makar Sankranti.
  ['lohri', { kind: 'after', of: 'makar_sankranti', days: -1 }],
  // Maha Shivaratri: Magha krishna chaturdashi (Phalguna krishna in
  // purnimanta months) in force at nishita.
  ['maha_shivaratri', { kind: 'lunar', month: 10, tithi: 29, at: 'nishita' }],
  // Holika Dahan: Phalguna purnima in force during pradosha, the bonfire lit
  // once bhadra (vishti karana, the first half of the purnima) is over; when
  // bhadra lasts into the last fifth of that night, the next evening.
  ['holika_dahan', { kind: 'holika', month: 11 }],
  // Holi (Dhulandi): the day after Holika Dahan.
  ['holi', { kind: 'after', of: 'holika_dahan', days: 1 }],
  // Hindu new year (Ugadi, Gudi Padwa): Chaitra shukla pratipada at sunrise.
  ['hindu_new_year', { kind: 'lunar', month: 0, tithi: 1 }],
  // Rama Navami: Chaitra shukla navami in force at madhyahna.
  ['rama_navami', { kind: 'lunar', month: 0, tithi: 9, at: 'madhyahna' }],
  // Hanuman Jayanti: Chaitra purnima at sunrise.
  ['hanuman_jayanti', { kind: 'lunar', month: 0, tithi: 15 }],
  // Akshaya Tritiya: Vaishakha shukla tritiya during purvahna.
  ['akshaya_tritiya', { kind: 'lunar', month: 1, tithi: 3, at: 'purvahna' }],
  // Parashurama Jayanti: Vaishakha shukla tritiya in force during pradosha.
  ['parashurama_jayanti', { kind: 'lunar', month: 1, tithi: 3, at: 'pradosha' }],
  // Sita Navami: Vaishakha shukla navami at madhyahna.
  ['sita_navami', { kind: 'lunar', month: 1, tithi: 9, at: 'madhyahna' }],
  // Narasimha Jayanti: Vaishakha shukla chaturdashi at sunset.
  ['narasimha_jayanti', { kind: 'lunar', month: 1, tithi: 14, at: 'sunset' }],
  // Buddha Purnima (Vesak): Vaishakha purnima at sunrise.
  ['buddha_purnima', { kind: 'lunar', month: 1, tithi: 15 }],
  // Vat Savitri (northern): Jyeshtha amavasya (Vaishakha amavasya amanta),
  // kept on the day it is in force at madhyahna.
  ['vat_savitri', { kind: 'lunar', month: 1, tithi: 30, at: 'madhyahna' }],
  // Ganga Dussehra: Jyeshtha shukla dashami at sunrise.
  ['ganga_dussehra', { kind: 'lunar', month: 2, tithi: 10 }],
  // Nirjala Ekadashi: Jyeshtha shukla ekadashi at sunrise (smarta).
  ['nirjala_ekadashi', { kind: 'lunar', month: 2, tithi: 11 }],
  // Jyeshtha Purnima: at sunrise.
  ['jyeshtha_purnima', { kind: 'lunar', month: 2, tithi: 15 }],
  // Rath Yatra: Ashadha shukla dwitiya at sunrise.
  ['rath_yatra', { kind: 'lunar', month: 3, tithi: 2 }],
  // Devshayani Ekadashi: Ashadha shukla ekadashi at sunrise.
  ['devshayani_ekadashi', { kind: 'lunar', month: 3, tithi: 11 }],
  // Guru Purnima: Ashadha purnima at sunrise.
  ['guru_purnima', { kind: 'lunar', month: 3, tithi: 15 }],
  // Vassa begins: the day after the Ashadha full moon (Asalha Puja).
  ['vassa_begins', { kind: 'after', of: 'guru_purnima', days: 1 }],
  // Hariyali Teej: Shravana shukla tritiya at sunrise.
  ['hariyali_teej', { kind: 'lunar', month: 4, tithi: 3 }],
  // Nag Panchami: Shravana shukla panchami at sunrise.
  ['nag_panchami', { kind: 'lunar', month: 4, tithi: 5 }],
  // Varalakshmi Vratam: the Friday before Shravana purnima.
  ['varalakshmi_vrat', { kind: 'weekdayBefore', of: 'shravana_purnima', weekday: 5 }],
  // Raksha Bandhan: Shravana purnima; the second day when the full moon is
  // still in force three muhurtas after its sunrise, else the day it covers
  // aparahna (then pradosha).
  ['raksha_bandhan', { kind: 'lunar', month: 4, tithi: 15, at: 'after_pratah', prefer: 'last', otherwise: ['aparahna', 'pradosha'] }],
  // Janmashtami (smarta): Bhadrapada krishna ashtami (Shravana tithi 23 amanta)
  // at nishita; of two such midnights, the second.
  ['janmashtami', { kind: 'lunar', month: 4, tithi: 23, at: 'nishita', prefer: 'last' }],
  // Hartalika Teej: Bhadrapada shukla tritiya at sunrise.
  ['hartalika_teej', { kind: 'lunar', month: 5, tithi: 3 }],
  // Ganesh Chaturthi: Bhadrapada shukla chaturthi in force at madhyahna.
  ['ganesh_chaturthi', { kind: 'lunar', month: 5, tithi: 4, at: 'madhyahna' }],
  // Radha Ashtami: Bhadrapada shukla ashtami at madhyahna.
  ['radha_ashtami', { kind: 'lunar', month: 5, tithi: 8, at: 'madhyahna' }],
  // Onam (Thiruvonam): Shravana nakshatra at sunrise in the Malayalam month
  // Chingam (sidereal Simha), not within its first four days.
  ['onam', { kind: 'solarStar', sign: 4, rule: 'aparahna', star: 21, at: 'sunrise', place: 'thiruvananthapuram', pick: 'onam' }],
  // Anant Chaturdashi: Bhadrapada shukla chaturdashi at sunrise.
  ['anant_chaturdashi', { kind: 'lunar', month: 5, tithi: 14 }],
  // Pitru Paksha begins: Bhadrapada purnima shraddha, at aparahna.
  ['pitru_paksha', { kind: 'lunar', month: 5, tithi: 15, at: 'aparahna' }],
  // Vishwakarma Puja: the day of the Sun's ingress into Kanya.
  ['vishwakarma_puja', { kind: 'solar', sign: 5, rule: 'civil' }],
  // Mahalaya Amavasya: Bhadrapada amavasya (amanta) at aparahna.
  ['mahalaya_amavasya', { kind: 'lunar', month: 5, tithi: 30, at: 'aparahna' }],
  // Navaratri (Ghatasthapana): Ashvin shukla pratipada at sunrise.
  ['navaratri', { kind: 'lunar', month: 6, tithi: 1 }],
  // Durga Ashtami: Ashvin shukla ashtami at sunrise.
  ['durga_ashtami', { kind: 'lunar', month: 6, tithi: 8 }],
  // Dussehra (Vijayadashami): Ashvin shukla dashami in force throughout the
  // first half of aparahna (which holds the vijaya muhurta); the later of
  // two such days; else the udaya dashami.
  ['dussehra', { kind: 'lunar', month: 6, tithi: 10, at: 'aparahna_first_half', whole: true, prefer: 'last' }],
  // Sharad Purnima: Ashvin purnima in force at nishita (the moonlit night).
  ['sharad_purnima', { kind: 'lunar', month: 6, tithi: 15, at: 'nishita' }],
  // Ashvin Purnima (purnima vrata, Pavarana): at sunrise.
  ['ashvin_purnima', { kind: 'lunar', month: 6, tithi: 15 }],
  // Kathina begins: the day after Pavarana.
  ['kathina_begins', { kind: 'after', of: 'ashvin_purnima', days: 1 }],
  // Karva Chauth: Kartika krishna chaturthi (Ashvin tithi 19 amanta) in force
  // at moonrise.
  ['karva_chauth', { kind: 'lunar', month: 6, tithi: 19, at: 'moonrise' }],
  // Ahoi Ashtami: Kartika krishna ashtami (Ashvin tithi 23) during pradosha.
  ['ahoi_ashtami', { kind: 'lunar', month: 6, tithi: 23, at: 'pradosha' }],
  // Dhanteras: Kartika krishna trayodashi (Ashvin tithi 28) during pradosha;
  // of two such evenings the second, when the trayodashi holds more than a
  // quarter of its pradosha.
  ['dhanteras', { kind: 'lunar', month: 6, tithi: 28, at: 'pradosha', prefer: 'last', share: 0.25 }],
  // Narak Chaturdashi: Ashvin tithi 29 in force at arunodaya.
  ['narak_chaturdashi', { kind: 'lunar', month: 6, tithi: 29, at: 'arunodaya' }],
  // Kali Puja: Ashvin amavasya in force at nishita.
  ['kali_puja', { kind: 'lunar', month: 6, tithi: 30, at: 'nishita' }],
  // Govardhan Puja: Kartika shukla pratipada at sunrise.
  ['govardhan_puja', { kind: 'lunar', month: 7, tithi: 1 }],
  // Bhai Dooj: Kartika shukla dwitiya at aparahna.
  ['bhai_dooj', { kind: 'lunar', month: 7, tithi: 2, at: 'aparahna' }],
  // Chhath Puja (the evening offering): Kartika shukla shashthi at sunrise.
  ['chhath_puja', { kind: 'lunar', month: 7, tithi: 6 }],
  // Prabodhini Ekadashi: Kartika shukla ekadashi at sunrise.
  ['prabodhini_ekadashi', { kind: 'lunar', month: 7, tithi: 11 }],
  // Tulsi Vivah: Kartika shukla dwadashi at sunrise.
  ['tulsi_vivah', { kind: 'lunar', month: 7, tithi: 12 }],
  // Dev Deepawali: Kartika purnima during pradosha.
  ['dev_deepawali', { kind: 'lunar', month: 7, tithi: 15, at: 'pradosha' }],
  // Gita Jayanti: Margashirsha shukla ekadashi at sunrise.
  ['gita_jayanti', { kind: 'lunar', month: 8, tithi: 11 }],
  // Datta Jayanti: Margashirsha purnima during pradosha.
  ['datta_jayanti', { kind: 'lunar', month: 8, tithi: 15, at: 'pradosha' }],
  // Vaikuntha Ekadashi: the shukla ekadashi (at sunrise) of Dhanurmasa, the
  // one whose sunrise finds the sidereal Sun in Dhanu; a Dhanurmasa that
  // holds none has none that winter.
  ['vaikuntha_ekadashi', { kind: 'tithiInSign', tithi: 11, sign: 8 }],
  // Karthigai Deepam: Krittika nakshatra at sunset (the lamps are lit at
  // dusk) in the Tamil month Karthigai (sidereal Vrischika); of two, the
  // later, which falls with or after the month's full moon.
  ['karthigai_deepam', { kind: 'solarStar', sign: 7, rule: 'sunset', star: 2, at: 'sunset', place: 'chennai', pick: 'last' }],
  // Thai Pongal: 1 Thai, the Tamil first day of sidereal Makara.
  ['qoltas', { kind: 'solar', sign: 9, rule: 'sunset', place: 'chennai' }],
  // Mauni Amavasya: Magha amavasya (Pausha amavasya amanta) at sunrise.
  ['mauni_amavasya', { kind: 'lunar', month: 9, tithi: 30 }],
  // Thaipusam: Pushya (Poosam) nakshatra in force at midday in the Tamil
  // month Thai (sidereal Makara); of two, the later.
  ['thaipusam', { kind: 'solarStar', sign: 9, rule: 'sunset', star: 7, at: 'madhyahna', place: 'chennai', pick: 'last' }],
  // Vasant Panchami: Magha shukla panchami at sunrise (purvahna).
  ['vasant_panchami', { kind: 'lunar', month: 10, tithi: 5 }],
  // Ratha Saptami: Magha shukla saptami at sunrise.
  ['ratha_saptami', { kind: 'lunar', month: 10, tithi: 7 }],
  // Magha Purnima: at sunrise.
  ['magha_purnima', { kind: 'lunar', month: 10, tithi: 15 }],
  // Guru Gobind Singh Prakash Purab: Poh sudi 7 (Pausha shukla saptami).
  ['guru_gobind_singh', { kind: 'lunar', month: 9, tithi: 7 }],
  // Martyrdom of Guru Arjan: Jeth sudi 4.
  ['guru_arjan_martyrdom', { kind: 'lunar', month: 2, tithi: 4 }],
  // Martyrdom of Guru Tegh Bahadur: Maghar sudi 5.
  ['guru_tegh_bahadur_martyrdom', { kind: 'lunar', month: 8, tithi: 5 }],
  // First installation (Pehla Prakash) of the Guru Granth Sahib: Bhadon sudi 1.
  ['granth_prakash', { kind: 'lunar', month: 5, tithi: 1 }],
  // Gurgaddi of the Guru Granth Sahib: Katak sudi 4.
  ['granth_gurgaddi', { kind: 'lunar', month: 7, tithi: 4 }],
  // Hola Mohalla: Chet vadi 2, the day after Holi.
  ['hola_mohalla', { kind: 'after', of: 'holi', days: 1 }],
  // Bandi Chhor Divas: kept with Diwali.
  ['bandi_chhor', { kind: 'after', of: 'diwali', days: 0 }],
  // Maghi: 1 Magh, kept with Makar Sankranti, the day after Lohri.
  ['maghi', { kind: 'after', of: 'makar_sankranti', days: 0 }],
  // Nanakshahi new year: 1 Chet, the Sun's ingress into Mina (Punjab day).
  ['nanakshahi_new_year', { kind: 'solar', sign: 11, rule: 'sunrise' }],
  // Guru Angad Prakash Purab: Vaisakh vadi 1 (Chaitra tithi 16 amanta).
  ['guru_angad', { kind: 'lunar', month: 0, tithi: 16 }],
  // Martyrdom of the elder Sahibzade at Chamkaur: 8 Poh (solar).
  ['chamkaur_sahibzade', { kind: 'solar', sign: 8, rule: 'sunrise', day: 8 }],
  // Martyrdom of the younger Sahibzade at Sirhind: 13 Poh (solar).
  ['sirhind_sahibzade', { kind: 'solar', sign: 8, rule: 'sunrise', day: 13 }],
  // Guru Amar Das Prakash Purab: Vaisakh sudi 14.
  ['guru_amar_das', { kind: 'lunar', month: 1, tithi: 14 }],
  // Guru Ram Das Prakash Purab: Katak vadi 2 (Ashvin tithi 17 amanta).
  ['guru_ram_das', { kind: 'lunar', month: 6, tithi: 17 }],
  // Guru Arjan Prakash Purab: Vaisakh vadi 7 (Chaitra tithi 22 amanta).
  ['guru_arjan', { kind: 'lunar', month: 0, tithi: 22 }],
  // Guru Hargobind Prakash Purab: Harh vadi 1 (Jyeshtha tithi 16 amanta).
  ['guru_hargobind', { kind: 'lunar', month: 2, tithi: 16 }],
  // Guru Har Rai Prakash Purab: Magh sudi 13.
  ['guru_har_rai', { kind: 'lunar', month: 10, tithi: 13 }],
  // Guru Har Krishan Prakash Purab: Sawan vadi 10 (Ashadha tithi 25 amanta).
  ['guru_har_krishan', { kind: 'lunar', month: 3, tithi: 25 }],
  // Guru Tegh Bahadur Prakash Purab: Vaisakh vadi 5 (Chaitra tithi 20 amanta).
  ['guru_tegh_bahadur', { kind: 'lunar', month: 0, tithi: 20 }],
  // Miri Piri Divas (founding of the Akal Takht): Harh sudi 5.
  ['miri_piri', { kind: 'lunar', month: 3, tithi: 5 }],
  // Gurgaddi of Guru Har Rai: Chet vadi 13 (Phalguna tithi 28 amanta), the
  // Bikrami date the SGPC keeps (5 April 2016).
  ['gurgaddi_har_rai', { kind: 'lunar', month: 11, tithi: 28 }],
  // Gurgaddi of Guru Amar Das: Chet sudi 4, with Guru Angad's Joti Jot.
  ['gurgaddi_amar_das', { kind: 'lunar', month: 0, tithi: 4 }],
  // Gurgaddi of Guru Hargobind: Jeth vadi 14 (Vaishakha tithi 29 amanta).
  ['gurgaddi_hargobind', { kind: 'lunar', month: 1, tithi: 29 }],
  // Gurgaddi of Guru Arjan: Bhadon sudi 3, with Guru Ram Das's Joti Jot.
  ['gurgaddi_arjan', { kind: 'lunar', month: 5, tithi: 3 }],
  // Gurgaddi of Guru Ram Das: Bhadon sudi 15, with Guru Amar Das's Joti Jot.
  ['gurgaddi_ram_das', { kind: 'lunar', month: 5, tithi: 15 }],
  // Gurgaddi of Guru Angad: Assu vadi 6 (Bhadrapada tithi 21 amanta).
  ['gurgaddi_angad', { kind: 'lunar', month: 5, tithi: 21 }],
  // Gurgaddi of Guru Gobind Singh: Maghar sudi 5, with Guru Tegh Bahadur's
  // martyrdom.
  ['gurgaddi_gobind_singh', { kind: 'lunar', month: 8, tithi: 5 }],
  // Joti Jot of Guru Angad: Chet sudi 4.
  ['joti_jot_angad', { kind: 'lunar', month: 0, tithi: 4 }],
  // Joti Jot of Guru Hargobind: Chet sudi 5.
  ['joti_jot_hargobind', { kind: 'lunar', month: 0, tithi: 5 }],
  // Joti Jot of Guru Ram Das: Bhadon sudi 3.
  ['joti_jot_ram_das', { kind: 'lunar', month: 5, tithi: 3 }],
  // Joti Jot of Guru Amar Das: Bhadon sudi 15.
  ['joti_jot_amar_das', { kind: 'lunar', month: 5, tithi: 15 }],
  // Joti Jot of Guru Nanak: Assu vadi 10 (Bhadrapada tithi 25 amanta).
  ['joti_jot_nanak', { kind: 'lunar', month: 5, tithi: 25 }],
  // Joti Jot of Guru Har Rai: Katak vadi 9 (Ashvin tithi 24 amanta).
  ['joti_jot_har_rai', { kind: 'lunar', month: 6, tithi: 24 }],
  // Joti Jot of Guru Har Krishan: Chet sudi 14.
  ['joti_jot_har_krishan', { kind: 'lunar', month: 0, tithi: 14 }],
  // Joti Jot of Guru Gobind Singh: Katak sudi 5.
  ['joti_jot_gobind_singh', { kind: 'lunar', month: 7, tithi: 5 }],
  // Completion (Sampuranta) of the Adi Granth: Bhadon vadi 1 (Shravana tithi
  // 16 amanta).
  ['granth_sampuranta', { kind: 'lunar', month: 4, tithi: 16 }],
];

// Helper days that festivals count from but that are not in the table.
export const HELPERS = {
  shravana_purnima: { kind: 'lunar', month: 4, tithi: 15 },
};
