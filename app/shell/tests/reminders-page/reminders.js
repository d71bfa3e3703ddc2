// Each launch hands the shell one personal event under a new id, due on
// 10 February (the day that reminders.sh fixes the clock to) from midnight.
// The command runs a reminder check at once, so this launch's "Today:
// Launch check" notification shows that a check ran after the start.
const shell = window.__NORVEL__;
shell.invoke('set_personal_events', {
  events: [{
    id: `launch-${Date.now()}-${Math.random().toString(36).slice(2)}`,
    title: 'Launch check',
    calendar: 'gregorian',
    year: 2000,
    month: 2,
    day: 10,
    repeat: 'yearly',
    remind: true,
    remindTime: '00:00',
  }],
});
