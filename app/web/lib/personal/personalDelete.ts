/**
 * Deleting a personal event: it goes at once, without a question, and the
 * toast that says so offers Undo for as long as it shows (8 s). Undo puts
 * the event back exactly as it was, and the shell is sent the list again.
 */
import { isolateFirstStrong, raw, t } from '$lib/text/i18n';
import { personalEvents } from '$lib/stores/personalEvents.svelte';
import { toasts } from '$lib/stores/toasts.svelte';

/**
 * Removes the event with `id` and shows the toast with Undo; gives the
 * toast's id, by which a list shows the deleted row for as long as its Undo
 * is offered. Nothing (undefined) when no event has that id.
 */
export function deletePersonalEvent(id: string): number | undefined {
  const removed = personalEvents.remove(id);
  if (!removed) return undefined;
  // The user's title keeps its own direction inside the message.
  return toasts.show(t('personal.deleted', { title: raw(isolateFirstStrong(removed.event.title)) }), undefined, {
    label: t('personal.undo'),
    run: () => personalEvents.restore(removed),
  });
}
