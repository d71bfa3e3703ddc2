// Sky positions over Tehran shared by the table generators: sunset, the
// March equinox, new moons and the crescent's visibility at the best time
// after sunset. Every instant is an astronomy-engine AstroTime (UT).
import * as Astronomy from 'astronomy-engine';

// Tehran (city centre, WGS 84): the place the Badí' calendar and Iran's
// lunar calendar both reckon from.
export const TEHRAN = new Astronomy.Observer(35.6892, 51.3890, 0);

const DAY_MS = 86400000;
const KM_PER_AU = 149597870.7;
const MOON_RADIUS_KM = 1737.4;
const EARTH_RADIUS_KM = 6378.14;
const RAD = Math.PI / 180;

// Julian Day Number of a proleptic Gregorian date (the engine's day number).
export function gregorianToJdn(year, month, day) {
  const a = Math.floor((14 - month) / 12);
  const y = year + 4800 - a;
  const m = month + 12 * a - 3;
  return day + Math.floor((153 * m + 2) / 5) + 365 * y + Math.floor(y / 4) -
    Math.floor(y / 100) + Math.floor(y / 400) - 32045;
}

// The proleptic Gregorian date of day number `jdn`: { year, month, day }.
export function jdnToGregorian(jdn) {
  const a = jdn + 32044, b = Math.floor((4 * a + 3) / 146097), c = a - Math.floor(146097 * b / 4);
  const d = Math.floor((4 * c + 3) / 1461), e = c - Math.floor(1461 * d / 4), m = Math.floor((5 * e + 2) / 153);
  return { year: 100 * b + d - 4800 + Math.floor(m / 10), month: m + 3 - 12 * Math.floor(m / 10), day: e - Math.floor((153 * m + 2) / 5) + 1 };
}

// The UTC calendar date of a JS Date shifted by `hours`: [year, month, day].
export function civilDate(date, hours = 0) {
  const d = new Date(date.getTime() + hours * 3600000);
  return [d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate()];
}

export function isoDate([y, m, d]) {
  return `${String(y).padStart(4, '0')}-${String(m).padStart(2, '0')}-${String(d).padStart(2, '0')}`;
}

// 00:00 UT of day number `jdn`.
export function midnightUt(jdn) {
  return Astronomy.MakeTime(new Date((jdn - 2440588) * DAY_MS));
}

// Sunset in Tehran on the civil day `jdn`: the centre of the Sun's disc on
// the apparent horizon, that is a true altitude of -34' (standard refraction,
// no semi-diameter). The published Badí' dates need a sunset some 20 s to
// 2 min before the upper-limb sunset: 2026's equinox comes seconds before the
// upper limb sets (published Naw-Rúz: 21 March) and 2059's equinox about two
// minutes before it (published: 20 March); this definition splits the gap.
export function tehranSunset(jdn) {
  // Tehran's sunset is near 13:00-15:30 UT all year; search that civil day.
  const t = Astronomy.SearchAltitude(Astronomy.Body.Sun, TEHRAN, -1, midnightUt(jdn), 1, -34 / 60);
  if (!t) throw new Error(`no sunset on day ${jdn}`);
  return t;
}

// Standard sunset (upper limb, standard refraction), used for the
// crescent's lag, which is the quantity the visibility criteria were fitted on.
export function standardSunset(jdn) {
  const t = Astronomy.SearchRiseSet(Astronomy.Body.Sun, TEHRAN, -1, midnightUt(jdn), 1);
  if (!t) throw new Error(`no sunset on day ${jdn}`);
  return t;
}

// The Badí' day (sunset to sunset in Tehran) that contains instant `t`,
// named by the civil date of its daylight part: the first civil day from
// `guess` - 1 on whose sunset `t` has not yet come.
export function badiDayOf(t, guessJdn) {
  for (let jdn = guessJdn - 1; jdn <= guessJdn + 2; jdn++) {
    if (t.ut < tehranSunset(jdn).ut) return jdn;
  }
  throw new Error('instant not near its guessed day');
}

// Day number of the civil date of instant `t` in the UTC+`hours` zone.
export function jdnInZone(t, hours) {
  return gregorianToJdn(...civilDate(t.date, hours));
}

function geocentricAltitude(body, t, observer) {
  const vec = body === Astronomy.Body.Moon ? Astronomy.GeoMoon(t) : Astronomy.GeoVector(body, t, true);
  const ofDate = Astronomy.RotateVector(Astronomy.Rotation_EQJ_EQD(t), vec);
  const eq = Astronomy.EquatorFromVector(ofDate);
  return { alt: Astronomy.Horizon(t, observer, eq.ra, eq.dec, null).altitude, vec, dist: eq.dist };
}

function topocentric(body, t, observer) {
  const eq = Astronomy.Equator(body, t, observer, true, true);
  return { alt: Astronomy.Horizon(t, observer, eq.ra, eq.dec, null).altitude, vec: eq.vec, dist: eq.dist };
}

// The crescent on the evening of civil day `jdn` in Tehran, at Yallop's best
// time (sunset + 4/9 of the lag). `null` when the Moon sets before the Sun or
// the conjunction has not yet happened at sunset: no criterion can see it.
// Otherwise Yallop's q (geocentric ARCV, topocentric width) and Odeh's V
// (topocentric ARCV and width), both from arc lengths in degrees and widths
// in arc minutes.
export function crescentAt(jdn, observer = TEHRAN) {
  const sunset = standardSunset(jdn);
  // A synodic month after conjunction the phase angle wraps to 0: the
  // elongation past 180° means the Moon has not yet reached conjunction.
  if (Astronomy.MoonPhase(sunset) > 180) return null;
  const moonset = Astronomy.SearchRiseSet(Astronomy.Body.Moon, observer, -1, sunset.AddDays(-0.5), 1);
  if (!moonset || moonset.ut <= sunset.ut) return null;
  const lagDays = moonset.ut - sunset.ut;
  const best = sunset.AddDays(lagDays * 4 / 9);

  const sunGeo = geocentricAltitude(Astronomy.Body.Sun, best, observer);
  const moonGeo = geocentricAltitude(Astronomy.Body.Moon, best, observer);
  const sunTopo = topocentric(Astronomy.Body.Sun, best, observer);
  const moonTopo = topocentric(Astronomy.Body.Moon, best, observer);

  const parallax = Math.asin(EARTH_RADIUS_KM / (moonGeo.dist * KM_PER_AU)) / RAD;  // degrees
  const sd = 0.27245 * parallax * 60;                                          // arc minutes
  const sdTopo = sd * (1 + Math.sin(moonTopo.alt * RAD) * Math.sin(parallax * RAD));
  const arclGeo = Astronomy.AngleBetween(sunGeo.vec, moonGeo.vec);
  const arclTopo = Astronomy.AngleBetween(sunTopo.vec, moonTopo.vec);
  const widthYallop = sdTopo * (1 - Math.cos(arclGeo * RAD));
  const widthOdeh = sdTopo * (1 - Math.cos(arclTopo * RAD));
  const poly = (w) => 11.8371 - 6.3226 * w + 0.7319 * w * w - 0.1018 * w * w * w;
  const q = ((moonGeo.alt - sunGeo.alt) - poly(widthYallop)) / 10;
  const v = (moonTopo.alt - sunTopo.alt) - (poly(widthOdeh) - 4.6720);
  return { q, v, lagMinutes: lagDays * 1440 };
}
