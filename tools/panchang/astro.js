// The astronomical Hindu lunisolar calendar that the festival table is
// computed from: sidereal (Lahiri) longitudes of the Sun and the Moon, tithis,
// nakshatras, solar ingresses (sankrantis), amanta months with their adhika
// months, and the times of day at which a festival's tithi is tested.
//
// Every instant is a number: Universal Time in days since 2000-01-01 12:00 UT
// (astronomy-engine's `ut`). Every civil day is a Julian Day Number in Indian
// Standard Time (UTC+5:30), the time all the major Indian almanacs print.
//
// Positions come from astronomy-engine (VSOP87 Sun, the Improved Lunar
// Ephemeris Moon). Every instant that decides a date (new moon, tithi end,
// ingress, sunrise, sunset, moonrise) is found by root finding, never by
// stepping through the day.
import * as Astronomy from 'astronomy-engine';

const IST_DAYS = 5.5 / 24;
const JD_J2000 = 2451545.0;

// Lahiri (Chitrapaksha) ayanamsa, as defined by India's Calendar Reform
// Committee: the mean ayanamsa was 23°15'00.658" minus the nutation of that
// moment, i.e. 23.245524743°, at 1956-03-21 00:00 TT (JD 2435553.5), and it
// grows with the general precession in longitude (Lieske 1977). At J2000 this
// gives 23.85709°. The true ayanamsa adds the nutation in longitude, which
// therefore cancels against the apparent longitudes of date used below.
const LAHIRI_EPOCH_JD = 2435553.5;
const LAHIRI_AT_EPOCH = 23.245524743;
function precessionArcsec(T) {
  return ((-0.000006 * T + 1.11113) * T + 5029.0966) * T;
}
const PRECESSION_AT_EPOCH = precessionArcsec((LAHIRI_EPOCH_JD - JD_J2000) / 36525);

export function meanAyanamsa(tt) {
  return LAHIRI_AT_EPOCH + (precessionArcsec(tt / 36525) - PRECESSION_AT_EPOCH) / 3600;
}

function trueAyanamsa(time) {
  return meanAyanamsa(time.tt) + Astronomy.e_tilt(time).dpsi / 3600;
}

const norm360 = (x) => ((x % 360) + 360) % 360;

export function siderealSun(ut) {
  const time = Astronomy.MakeTime(ut);
  return norm360(Astronomy.SunPosition(time).elon - trueAyanamsa(time));
}

export function siderealMoon(ut) {
  const time = Astronomy.MakeTime(ut);
  return norm360(Astronomy.EclipticGeoMoon(time).lon - trueAyanamsa(time));
}

// Moon minus Sun: the ayanamsa cancels, so the tropical elongation serves.
export function elongation(ut) {
  return Astronomy.MoonPhase(Astronomy.MakeTime(ut));
}

// Tithi 1..30 in force at an instant (1-15 bright half, 16-30 dark half).
export const tithiAt = (ut) => Math.floor(elongation(ut) / 12) + 1;
// Nakshatra 0..26 (Ashvini 0 ... Revati 26) in force at an instant.
export const nakshatraAt = (ut) => Math.floor(siderealMoon(ut) / (360 / 27));

export const dayOf = (ut) => Math.floor(ut + JD_J2000 + 0.5 + IST_DAYS);
export const midnightOf = (day) => day - JD_J2000 - 0.5 - IST_DAYS;
export const utOfJd = (jd) => jd - JD_J2000;

// Reference places. Delhi is the reference of the North Indian almanacs and
// of the Indian national almanac's festival list; the festivals of the
// Tamil and Malayalam solar calendars are reckoned where they are kept.
export const PLACES = {
  delhi: new Astronomy.Observer(28.6139, 77.209, 216),
  chennai: new Astronomy.Observer(13.0827, 80.2707, 6),
  thiruvananthapuram: new Astronomy.Observer(8.5241, 76.9366, 10),
};

// Sunrise, sunset and moonrise of one civil day at one place. Sunrise and
// sunset are those of the Indian astronomical tradition: the centre of the
// Sun's disc on the geometric horizon, without refraction, a few minutes
// later (earlier) than the visible upper limb. Moonrise is the visible one
// (upper limb, standard refraction), when the Moon is sighted.
export class Place {
  constructor(name) {
    this.name = name;
    this.observer = PLACES[name];
    this.cache = new Map();
  }
  #event(kind, day, search) {
    const key = `${kind}${day}`;
    let ut = this.cache.get(key);
    if (ut === undefined) {
      const found = search(Astronomy.MakeTime(midnightOf(day)));
      ut = found ? found.ut : null;
      this.cache.set(key, ut);
    }
    return ut;
  }
  sunrise(day) {
    return this.#event('r', day, (t) => Astronomy.SearchAltitude(Astronomy.Body.Sun, this.observer, +1, t, 1, 0));
  }
  sunset(day) {
    return this.#event('s', day, (t) => Astronomy.SearchAltitude(Astronomy.Body.Sun, this.observer, -1, t, 1, 0));
  }
  // The Moon rises about 50 minutes later each day and skips one civil day
  // a month; such a day has no moonrise (null).
  moonrise(day) {
    return this.#event('m', day, (t) => Astronomy.SearchRiseSet(Astronomy.Body.Moon, this.observer, +1, t, 1));
  }
}

// The part of the day that a festival's rite belongs to ("karmakala"), as the
// dharmashastra digests assign it: a span [from, to] of one civil day (an
// instant where from = to). The daytime is split into five parts (pratah,
// sangava, madhyahna, aparahna, sayahna) and into fifteen muhurtas.
const daySpan = (p, d, a, b) => {
  const rise = p.sunrise(d);
  const length = p.sunset(d) - rise;
  return [rise + a * length, rise + b * length];
};
const nightSpan = (p, d, a, b) => {
  const set = p.sunset(d);
  const length = p.sunrise(d + 1) - set;
  return [set + a * length, set + b * length];
};
// The instant a given fraction of the way through the night after day d.
export const nightFraction = (p, d, a) => nightSpan(p, d, a, a)[0];

export const KARMAKALA = {
  // the tithi in force at sunrise names the day (udaya tithi)
  sunrise: (p, d) => [p.sunrise(d), p.sunrise(d)],
  // 4 ghatikas (96 minutes) before sunrise
  arunodaya: (p, d) => [p.sunrise(d) - 96 / 1440, p.sunrise(d)],
  // the forenoon, from sunrise to midday
  purvahna: (p, d) => daySpan(p, d, 0, 0.5),
  // the third fifth of the daytime
  madhyahna: (p, d) => daySpan(p, d, 0.4, 0.6),
  // the fourth fifth of the daytime
  aparahna: (p, d) => daySpan(p, d, 0.6, 0.8),
  // the first half of aparahna (Vijayadashami's test)
  aparahna_first_half: (p, d) => daySpan(p, d, 0.6, 0.7),
  // three muhurtas after sunrise: a full moon still in force then owns the
  // day (Raksha Bandhan's test)
  after_pratah: (p, d) => daySpan(p, d, 0.2, 0.2),
  sunset: (p, d) => [p.sunset(d), p.sunset(d)],
  // pradosha: the first three muhurtas of the night
  pradosha: (p, d) => nightSpan(p, d, 0, 0.2),
  // nishita: the eighth of the fifteen muhurtas of the night, about midnight
  nishita: (p, d) => nightSpan(p, d, 7 / 15, 8 / 15),
  // the visible moonrise of the evening, when there is one that day
  moonrise: (p, d) => {
    const rise = p.moonrise(d);
    return rise === null ? null : [rise, rise];
  },
};

// How much of a karmakala span a tithi span covers: the length of the
// overlap, or, for an instant, 1 when the tithi is in force then; 0 if none.
function coverage([from, to], [start, end]) {
  if (from === to) return from >= start && from < end ? 1 : 0;
  return Math.max(0, Math.min(to, end) - Math.max(from, start));
}

// New moons from late 1999 to early 2323, found by root finding on the
// elongation; lunation i runs from newMoons[i] to newMoons[i + 1].
export function newMoonsBetween(firstJd, lastJd) {
  const out = [];
  let t = utOfJd(firstJd);
  const end = utOfJd(lastJd);
  while (t < end) {
    const found = Astronomy.SearchMoonPhase(0, Astronomy.MakeTime(t), 40);
    out.push(found.ut);
    t = found.ut + 20;
  }
  return out;
}

// The instant the sidereal Sun enters sign `sign` (0 Mesha ... 11 Mina),
// the first such instant after `afterUt`: astronomy-engine's search finds
// the tropical longitude that the ayanamsa of `afterUt` gives, and Newton
// steps on the sidereal longitude (the Sun moves 0.95 to 1.02 degrees a day)
// then absorb the ayanamsa's drift since.
export function sankranti(sign, afterUt) {
  const target = sign * 30;
  const first = trueAyanamsa(Astronomy.MakeTime(afterUt));
  // Windows of 40 days: a longer window may hold the next year's crossing
  // too, and the search may then return either.
  let found = null;
  for (let start = afterUt; found === null; start += 40) {
    found = Astronomy.SearchSunLongitude(norm360(target + first), Astronomy.MakeTime(start), 40);
  }
  let ut = found.ut;
  for (let i = 0; i < 3; i++) {
    const miss = ((siderealSun(ut) - target + 540) % 360) - 180;  // degrees, small
    ut -= miss / 0.9856;
    if (Math.abs(miss) < 1e-7) break;
  }
  return ut;
}

// The sign of the sidereal Sun at an instant.
export const rashiAt = (ut) => Math.floor(siderealSun(ut) / 30);

export const MONTHS = ['chaitra', 'vaishakha', 'jyeshtha', 'ashadha', 'shravana', 'bhadrapada',
  'ashvin', 'kartika', 'margashirsha', 'pausha', 'magha', 'phalguna'];

// Amanta months: a lunation is named after the sign the Sun enters during it
// (Sun entering Mesha: Vaishakha; entering Mina: Chaitra), that is, month
// index (sign at its new moon + 1) mod 12 with Chaitra 0. A lunation in which
// the Sun enters no sign is adhika and bears the name of the month after it;
// a lunation in which the Sun enters two signs (kshaya) bears the first name
// and the second is skipped that year.
export class LunarCalendar {
  constructor(firstJd, lastJd) {
    this.newMoons = newMoonsBetween(firstJd, lastJd);
    const signs = this.newMoons.map(rashiAt);
    this.months = [];
    for (let i = 0; i + 1 < this.newMoons.length; i++) {
      const first = (signs[i] + 1) % 12;
      const entered = (signs[i + 1] - signs[i] + 12) % 12;  // 0, 1 or 2
      this.months.push({
        index: i,
        start: this.newMoons[i],
        end: this.newMoons[i + 1],
        names: entered === 2 ? [first, (first + 1) % 12] : [first],
        adhika: entered === 0,
      });
    }
    this.tithiEnds = new Map();
  }

  // The instant tithi `tithi` (1..30) of lunation `i` ends: the elongation
  // reaches 12·tithi degrees. Tithi 30 ends at the next new moon.
  tithiEnd(i, tithi) {
    if (tithi === 0) return this.newMoons[i];
    if (tithi === 30) return this.newMoons[i + 1];
    const key = i * 31 + tithi;
    let ut = this.tithiEnds.get(key);
    if (ut === undefined) {
      ut = Astronomy.SearchMoonPhase(12 * tithi, Astronomy.MakeTime(this.newMoons[i]), 32).ut;
      this.tithiEnds.set(key, ut);
    }
    return ut;
  }

  // [start, end) of tithi `tithi` of lunation `i`.
  tithiSpan(i, tithi) {
    return [this.tithiEnd(i, tithi - 1), this.tithiEnd(i, tithi)];
  }

  // The regular (nija) lunations bearing month `month`, in time order.
  nija(month) {
    return this.months.filter((m) => m.names.includes(month) && !m.adhika);
  }
}

// The civil day on which a tithi span is kept. `at` names the karmakala;
// the candidates are the days whose karmakala the tithi touches, over more
// than the fraction `share` of it when given (with `whole`, only those whose
// karmakala it covers entirely). Of two candidates, the one whose karmakala it covers
// more (vyapti), the first on a tie; or with `prefer: 'last'` the later
// candidate, however little it covers. With no candidate, the karmakalas of
// `otherwise` are tried in turn, and last the udaya rule: the day the tithi
// is in force at sunrise, or for a kshaya tithi (begun after one sunrise,
// ended before the next) the day it begins.
export function observedDay(place, [start, end], { at = 'sunrise', prefer = 'most', whole = false, share = 0, otherwise = [] } = {}) {
  const span = KARMAKALA[at];
  const first = dayOf(start) - 1;
  const last = dayOf(end) + 1;
  let best = null;
  let bestCover = 0;
  for (let d = first; d <= last; d++) {
    const k = span(place, d);
    if (k === null) continue;
    let cover = coverage(k, [start, end]);
    if (whole && k[1] > k[0]) cover = cover < k[1] - k[0] ? 0 : 1;  // all or nothing
    if (cover === 0 || (k[1] > k[0] && cover <= share * (k[1] - k[0]))) continue;
    if (prefer === 'last' || cover > bestCover) {
      best = d;
      bestCover = cover;
    }
  }
  if (best !== null) return best;
  if (otherwise.length > 0) return observedDay(place, [start, end], { at: otherwise[0], prefer, otherwise: otherwise.slice(1) });
  if (at !== 'sunrise') return observedDay(place, [start, end]);
  for (let d = first; d <= last; d++) {
    if (place.sunrise(d) <= start && start < place.sunrise(d + 1)) return d;
  }
  throw new Error('a tithi with no day');
}

// The civil day that begins a solar month, by the regional rules:
//  - 'sunrise' (Punjab, Odisha): the day whose sunrise-to-sunrise span holds
//    the ingress;
//  - 'sunset' (Tamil): the day of the ingress when it comes before that
//    day's sunset, else the next day;
//  - 'aparahna' (Kerala): the same with the end of the third fifth of the
//    daytime as the limit;
//  - 'civil' (Bengal's Vishwakarma Puja, the almanac's printed day): the civil
//    day of the ingress in IST.
// Makar Sankranti takes the 'sunset' rule too: after sunset its punya kala
// falls next morning.
export function solarMonthStart(place, ingressUt, rule) {
  const d = dayOf(ingressUt);
  switch (rule) {
    case 'sunrise':
      return ingressUt < place.sunrise(d) ? d - 1 : d;
    case 'sunset':
      return ingressUt < place.sunset(d) ? d : d + 1;
    case 'aparahna': {
      const limit = place.sunrise(d) + 0.6 * (place.sunset(d) - place.sunrise(d));
      return ingressUt < limit ? d : d + 1;
    }
    case 'civil':
      return d;
    default:
      throw new Error(`unknown solar day rule ${rule}`);
  }
}
