// Placeholder until the screen-shape test lands.
import {Report} from './game_page.mjs';
export async function testScreens() {
  return new Report('screens test');
}
