import { t } from './i18n';

/**
 * Attachment for a <form>: a required field left empty is reported in the
 * page's language with our own text. The web view words its checks in the
 * language of the system (WebKitGTK has no Persian texts at all), so a Persian
 * page would otherwise say "Fill out this field". The text is set while the
 * browser reports the field (its "invalid" event, before the message is
 * shown) and cleared by the next change of any field, so that the browser
 * checks the value again.
 */
export function ownFormTexts(form: HTMLFormElement): () => void {
  const invalid = (event: Event) => {
    const field = event.target as HTMLInputElement;
    if (field.validity.valueMissing) field.setCustomValidity(t('form.required'));
  };
  const changed = (event: Event) => {
    const field = event.target as HTMLInputElement;
    if (typeof field.setCustomValidity === 'function') field.setCustomValidity('');
  };
  form.addEventListener('invalid', invalid, true);
  form.addEventListener('input', changed, true);
  return () => {
    form.removeEventListener('invalid', invalid, true);
    form.removeEventListener('input', changed, true);
  };
}
