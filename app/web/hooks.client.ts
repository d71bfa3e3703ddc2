import type { HandleClientError } from '@sveltejs/kit';

/** Logs the failure; the error page shows only its status and message. */
export const handleError: HandleClientError = ({ error }) => {
  console.error(error);
};
