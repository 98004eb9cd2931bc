// Serves the web build on 127.0.0.1 and prints its address.
//   node web/serve.mjs DIR [PORT]      (PORT 0: any free port)
import {serve} from './static_server.mjs';

const [dir, port] = process.argv.slice(2);
if (!dir) {
  console.error('usage: node serve.mjs DIR [PORT]');
  process.exit(2);
}
const {port: at} = await serve(dir, Number(port || 0));
console.log(`The game is served at http://127.0.0.1:${at}/korokuji.html (Ctrl+C stops it)`);
