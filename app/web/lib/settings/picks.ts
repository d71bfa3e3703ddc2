/**
 * The picks with `key` ticked or unticked: the key leaves the list and, when
 * ticked, comes back at the end. Other picks keep their order.
 */
export function withPick(picks: readonly string[], key: string, ticked: boolean): string[] {
  const rest = picks.filter((pick) => pick !== key);
  return ticked ? [...rest, key] : rest;
}
