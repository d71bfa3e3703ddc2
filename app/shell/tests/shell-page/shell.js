// Answers prove the channel works: each save carries the reply of the first
// command; then a burst of saves runs until the program is killed.
const shell = window.__NORVEL__;
(async () => {
  const pending = await shell.invoke('take_open_day');
  for (let i = 0; ; i += 1) {
    await shell.invoke('set_shell_prefs', {
      channel: 'stable',
      startMinimized: true,
      locale: `answered:${JSON.stringify(pending)}:${i}`,
      weekend: [5, 6],
      groups: ['iran'],
    });
  }
})();
