// Today's date in both calendars' plain Gregorian form until the real page,
// which computes everything through the engine, takes this one's place.
document.getElementById('today').textContent = new Date().toLocaleDateString('en-GB', {
  weekday: 'long', year: 'numeric', month: 'long', day: 'numeric',
});
