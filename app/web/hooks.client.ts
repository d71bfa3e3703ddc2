import type { ClientInit, HandleClientError } from '@sveltejs/kit';
import { warmUpTextLayout } from '$lib/textWarmUp';

/**
 * Before the router starts: the hidden line of text that asks for the first
 * view's fonts, so that they come in while the router starts and the
 * layout's load (which waits for them) finds them in sooner.
 */
export const init: ClientInit = () => {
  void warmUpTextLayout();
};

/** Logs the failure; the error page shows only its status and message. */
export const handleError: HandleClientError = ({ error }) => {
  console.error(error);
};
