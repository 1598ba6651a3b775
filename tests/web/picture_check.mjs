// Tells whether a PNG shows a drawn scene rather than a blank page: prints its mean brightness
// and spread (0..255) and fails when it is nearly one flat colour.
//
//   node picture_check.mjs SHOT.png [LEAST-SPREAD]   (default 12)
import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

const [file, leastText] = process.argv.slice(2);
const least = Number(leastText || 12);
const png = readFileSync(file);
let width = 0, height = 0, depth = 0, colour = 0;
const data = [];
for (let at = 8; at < png.length;) {
  const length = png.readUInt32BE(at), type = png.toString('latin1', at + 4, at + 8);
  const body = png.subarray(at + 8, at + 8 + length);
  if (type === 'IHDR') [width, height, depth, colour] = [body.readUInt32BE(0), body.readUInt32BE(4), body[8], body[9]];
  if (type === 'IDAT') data.push(body);
  at += 12 + length;
}
const channels = { 2: 3, 6: 4 }[colour];
if (depth !== 8 || !channels) { console.error(`${file}: only 8-bit RGB or RGBA pictures are read`); process.exit(2); }
const raw = inflateSync(Buffer.concat(data)), stride = width * channels;
const rows = Buffer.alloc(stride * height);
for (let y = 0; y < height; ++y) {
  const filter = raw[y * (stride + 1)];
  for (let x = 0; x < stride; ++x) {
    const v = raw[y * (stride + 1) + 1 + x];
    const a = x >= channels ? rows[y * stride + x - channels] : 0;
    const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
    const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
    const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
    const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
    rows[y * stride + x] = (v + predicted) & 255;
  }
}
let sum = 0, squares = 0;
const pixels = width * height;
for (let i = 0; i < pixels; ++i) {
  const o = i * channels;
  const luma = 0.2126 * rows[o] + 0.7152 * rows[o + 1] + 0.0722 * rows[o + 2];
  sum += luma;
  squares += luma * luma;
}
const mean = sum / pixels, spread = Math.sqrt(Math.max(0, squares / pixels - mean * mean));
console.log(`${file}: ${width} x ${height}, mean brightness ${mean.toFixed(1)}, spread ${spread.toFixed(1)}`);
process.exit(spread >= least ? 0 : 1);
