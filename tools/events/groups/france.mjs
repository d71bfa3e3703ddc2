// France: the eleven public holidays of the Labour Code (Code du travail,
// art. L3133-1). None moves when it falls on a weekend. Whit Monday has been
// the "solidarity day" since 2004 but stays a public holiday in the Code.
import { ev, mem, src, wiki, fixedG } from '../lib.mjs';

const code = src('Code du travail, article L3133-1 (Légifrance)', 'https://www.legifrance.gouv.fr/codes/article_lc/LEGIARTI000033008133');
const sp = src('Service-Public.fr: Jours fériés', 'https://www.service-public.fr/particuliers/vosdroits/F2405');
const nat = (key, rule, en, fa, se, sf, page, o = {}) =>
  ev(key, rule, { cat: 'national_holiday', imp: 2, origin: 'french', en, fa, se, sf, src: [code, sp, wiki(page)], ...o });

export const events = [
  nat('victory-in-europe-day', fixedG(5, 8), 'Victory in Europe Day', 'روز پیروزی ۱۹۴۵', 'End of the Second World War in Europe, 8 May 1945.',
    'پایان جنگ جهانی دوم در اروپا، ۸ مه ۱۹۴۵.', 'Victory_in_Europe_Day'),
  nat('bastille-day', fixedG(7, 14), 'Bastille Day', 'روز باستیل', 'The French national day, recalling 14 July 1789 and 1790.',
    'روز ملی فرانسه به یاد ۱۴ ژوئیه ۱۷۸۹ و ۱۷۹۰.', 'Bastille_Day', { imp: 1 }),
  nat('armistice-day', fixedG(11, 11), 'Armistice Day', 'روز آتش‌بس', 'The armistice of 11 November 1918.', 'آتش‌بس ۱۱ نوامبر ۱۹۱۸.', 'Armistice_Day'),
  ev('fete-de-la-musique', fixedG(6, 21), { cat: 'cultural', imp: 2, origin: 'french', en: 'Fête de la Musique', fa: 'جشن موسیقی',
    se: 'Music in the streets on the June solstice, since 1982.', sf: 'موسیقی در خیابان‌ها در انقلاب تابستانی، از ۱۹۸۲.', src: [wiki('F%C3%AAte_de_la_Musique')] }),
];

export default {
  key: 'france', kind: 'country', name: { en: 'France', fa: 'فرانسه' },
  events,
  members: [
    mem('new-years-day', { off: true }),
    mem('easter-monday', { off: true }),
    mem('labour-day', { off: true }),
    mem('victory-in-europe-day', { off: true }),
    mem('ascension', { off: true }),
    mem('whit-monday', { off: true }),
    mem('bastille-day', { off: true }),
    mem('assumption', { off: true }),
    mem('all-saints', { off: true }),
    mem('armistice-day', { off: true }),
    mem('christmas', { off: true }),
    ...['fete-de-la-musique', 'epiphany', 'candlemas', 'easter', 'pentecost', 'good-friday', 'boxing-day', 'valentines-day', 'womens-day', 'christmas-eve', 'new-years-eve', 'ash-wednesday', 'all-souls'].map((k) => mem(k, { level: 2 })),
  ],
};
