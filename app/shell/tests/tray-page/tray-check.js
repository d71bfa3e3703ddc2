// One page for both windows. In the pop-over "tray" every press of the
// button opens the next day with open_day; the main window writes what it
// received (the day taken at start, then every "open-day") into the shell
// state's locale, where the test script reads it. The pop-over marks that
// its page is ready in the personal events, which the main page leaves alone.
const shell = window.__NORVEL__;
const firstDay = 2460756;  // 21 March 2025, 1 Farvardin 1404

if (shell.label === 'tray') {
  let next = firstDay;
  document.getElementById('pick').addEventListener('click', () => {
    shell.invoke('open_day', { jdn: next });
    next += 1;
  });
  shell.invoke('set_personal_events', { events: [{
    id: 'tray-ready', title: 'tray-ready', calendar: 'jalali', year: 1404, month: 1, day: 1,
    repeat: 'none', remind: false, remindTime: '09:00',
  }] });
} else {
  document.getElementById('pick').textContent = 'Main window';
  const received = [];
  let writing = Promise.resolve();
  const record = (entry) => {
    received.push(entry);
    const locale = received.join(' ');
    writing = writing.then(() => shell.invoke('set_shell_prefs', {
      channel: 'stable', startMinimized: true, locale,
    }));
  };
  shell.listen('open-day', ({ payload }) => record(`event:${payload}`));
  shell.invoke('take_open_day').then((day) => record(`taken:${day}`));
}
