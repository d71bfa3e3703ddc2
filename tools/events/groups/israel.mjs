// Israel: the days of rest of the Law and Administration Ordinance, s. 18A
// (the two days of Rosh Hashanah, Yom Kippur, the first day of Sukkot,
// Shemini Atzeret, the first and seventh days of Passover, Shavuot) and
// Independence Day (Independence Day Law 5709-1949), each dated by the
// Hebrew calendar. Rest days are not moved; the memorial and independence
// days shift away from the Sabbath as the Knesset's rules say.
import { ev, mem, wiki, hebrew } from '../lib.mjs';

export default {
  key: 'israel', kind: 'country', name: { en: 'Israel', fa: 'اسرائیل' },
  events: [
    // The state keeps it on Thursday when 12 Cheshvan is a Friday; no Hebrew
    // shift moves a Friday alone (12 Cheshvan can also be a Sunday or a
    // Monday, which stay), so those years show the day itself.
    ev('rabin-memorial', hebrew(8, 12), { cat: 'historical', imp: 2, origin: 'israeli', en: 'Yitzhak Rabin Memorial Day', fa: 'روز یادبود اسحاق رابین',
      se: 'Remembers the prime minister murdered on 12 Cheshvan 5756 (4 November 1995).', sf: 'یادبود نخست‌وزیری که در ۴ نوامبر ۱۹۹۵ ترور شد.',
      src: [wiki('Yitzhak_Rabin_Memorial_Day')] }),
  ],
  members: [
    mem('rosh-hashanah', { off: true }),
    mem('yom-kippur', { off: true }),
    mem('sukkot', { off: [1] }),
    mem('shemini-atzeret', { off: [1] }),
    mem('pesach', { off: [1, 7] }),
    mem('shavuot', { off: [1] }),
    mem('yom-haatzmaut', { off: true }),
    ...['yom-hashoah', 'yom-hazikaron', 'yom-yerushalayim', 'hanukkah', 'purim', 'shushan-purim', 'tu-bishvat', 'lag-baomer', 'tisha-bav', 'tu-bav', 'sigd', 'fast-of-gedaliah', 'tenth-of-tevet', 'seventeenth-of-tammuz', 'fast-of-esther', 'rabin-memorial'].map((k) => mem(k, { level: 2 })),
  ],
};
