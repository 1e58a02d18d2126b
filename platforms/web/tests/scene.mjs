// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator window as a browser shows it: places in the window, in CSS
// pixels (both windows fill the canvas), the classroom session's keys, and
// its finished scene checked on a screenshot, as the real-window tests of the
// desktop check it.

import { readFileSync } from 'node:fs';

// The places and the session, from the table the real-window tests read too.
const layout = JSON.parse(readFileSync(new URL('../../../tests/layout/layout.json', import.meta.url), 'utf8'));
export const kWindowWidth = layout.window.width;
export const kWindowHeight = layout.window.height;
// Device pixels to the windows' logical pixel, in a screenshot of the canvas.
export const scaleOf = (image) => image.width / kWindowWidth;
// The canvas's place and size in CSS pixels, and its backing store's width.
export const canvasBox = (tab) => tab.evaluate(() => {
  const canvas = document.querySelector('#programa canvas');
  const { x, y, width, height } = canvas.getBoundingClientRect();
  return { x, y, width, height, backing: canvas.width, backingHeight: canvas.height };
});

// Each window's controls in the mirror's reading order, [name, role, caption]
// (the in-process tests check the same order).
export const kReadingOrder = layout.readingOrder;
// The picture's description after the classroom session.
export const kClassroomOutcome = layout.classroomOutcome;

const point = (name) => layout.places[name];
export const kContinuar = point('continuar');
export const kSalir = point('salir');
export const kRegresar = point('regresar');
export const kIniciar = point('iniciar');
// The arrows of cart 1's scroll bars and the final time's, in the left
// column, by their rows.
const bars = layout.scrollBars;
export const rightArrow = (row) => [bars.columns.left + bars.width - bars.arrowInset, bars.rows[row] + 8];
export const leftArrow = (row) => [bars.columns.left + bars.arrowInset, bars.rows[row] + 8];
// Picture1's inside: the surface's outer size is 697 x 233.
const [insideX, insideY, insideWidth, insideHeight] = layout.places.pictureInside;
const kPictureInside = { x: insideX, y: insideY, width: insideWidth, height: insideHeight };

// The classroom run set up from HScroll1, along the panel's Tab order: v =
// 2.0 (Velocidad 1), tf = 3.0 and a = -1.0 by LargeChange 0.2; then back
// with Shift+Tab (Tab from the last control leaves the program) to "Iniciar
// Movimiento", and Space.
export async function pressClassroomKeys(tab) {
  for (const { key, times, shift = false } of layout.classroomKeys)
    await tab.press(Array(times).fill(key === 'Space' ? ' ' : key), { shift });
}
// The same run by taps on the scroll bars' arrows and on "Iniciar Movimiento".
export const kClassroomTaps = layout.classroomTaps.flatMap(({ arrow, row, place, times }) =>
  Array(times).fill(place ? point(place) : (arrow === 'right' ? rightArrow : leftArrow)(row)));

const isRed = ([r, g, b]) => r > 200 && g < 60 && b < 60;
const isInk = ([r, g, b]) => 0.299 * r + 0.587 * g + 0.114 * b < 80;
const gray = ([r, g, b]) => Math.round(0.299 * r + 0.587 * g + 0.114 * b);

// The bounds, in device pixels of the image, of the wanted pixels in an area
// given in CSS pixels of Picture1's inside.
function boundsOf(image, scale, area, wanted) {
  let left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;
  const x0 = Math.round((kPictureInside.x + area.x) * scale), y0 = Math.round((kPictureInside.y + area.y) * scale);
  const x1 = Math.round((kPictureInside.x + area.x + area.width) * scale);
  const y1 = Math.round((kPictureInside.y + area.y + area.height) * scale);
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x)
      if (wanted(image.pixel(x, y))) {
        left = Math.min(left, x); right = Math.max(right, x);
        top = Math.min(top, y); bottom = Math.max(bottom, y);
      }
  if (left === Infinity) return null;
  const inside = (v, origin) => v / scale - origin;
  return {
    left: inside(left, kPictureInside.x), right: inside(right + 1, kPictureInside.x) - 1,
    top: inside(top, kPictureInside.y), bottom: inside(bottom + 1, kPictureInside.y) - 1,
  };
}

// The title window's logo, drawn at the screen's ratio: left of its middle,
// the artwork's teal (swapped red and blue, or no logo, fail).
export function logoProblems(image) {
  const [x, y, width, height] = point('titleLogo');
  const scale = scaleOf(image);
  const [r, g, b] = image.pixel(Math.round((x + width / 8) * scale), Math.round((y + height / 2) * scale));
  return g > 150 && b > 150 && r < 100 ? [] : [`the logo's teal is rgb(${r}, ${g}, ${b}) at ${scale.toFixed(3)}`];
}

// The simulator window drawn at the screen's ratio: each scroll bar's two
// arrows where they belong, some ink in a small box around each. Drawn at
// the wrong ratio and cut to their places, the bars show none.
export function simulatorProblems(image) {
  const scale = scaleOf(image);
  const problems = [];
  const places = [['left', 'velocity'], ['left', 'acceleration'], ['left', 'final'], ['right', 'velocity'],
    ['right', 'acceleration']];
  for (const [column, row] of places) {
    for (const [side, x] of [['left', bars.columns[column] + bars.arrowInset],
      ['right', bars.columns[column] + bars.width - bars.arrowInset]]) {
      let ink = false;
      for (let y = Math.round((bars.rows[row] + 5) * scale); y <= Math.round((bars.rows[row] + 11) * scale); ++y)
        for (let px = Math.round((x - 3) * scale); px <= Math.round((x + 3) * scale); ++px)
          ink ||= isInk(image.pixel(px, y));
      if (!ink) problems.push(`no ${side} arrow on the ${row} scroll bar of the ${column} column`);
    }
  }
  return problems;
}

// What is wrong with the classroom example's finished scene: cart 1 from 0
// with v = 2.0 and a = -1.0 until 3.0 turns at 2.0 and stops just short of
// 1.5, facing left, its marks from near 2.0 towards it, the ruler's labels
// under the track, the panel unlocked. Empty when all is right.
export function classroomProblems(image, scale) {
  const problems = [];
  const W = 697, H = 233;
  const x = 2 * 3.025 - (3.025 * 3.025) / 2;
  const X = 0.1 * W + (0.8 * W * x) / 2;
  const row = 0.35 * H;
  const cart = boundsOf(image, scale, { x: 0, y: Math.trunc(0.14 * H), width: 693, height: Math.trunc(0.22 * H) }, isRed);
  if (!cart) return ['no red cart on its row'];
  const centre = (cart.left + cart.right) / 2;
  if (Math.abs(centre - X) > 2) problems.push(`cart at ${centre}, expected ${X}`);
  if (Math.abs(cart.top - (row - 0.2 * H)) > 2) problems.push(`cart's top at ${cart.top}, expected ${row - 0.2 * H}`);
  const slant = (dx) => ({ x: Math.trunc(X + dx * W), y: Math.trunc(row - 0.145 * H),
    width: Math.trunc(0.013 * W), height: Math.trunc(0.015 * H) });
  if (!boundsOf(image, scale, slant(-0.032), isRed)) problems.push('no slanted stroke left of the centre: not facing left');
  if (boundsOf(image, scale, slant(0.022), isRed)) problems.push('a slanted stroke right of the centre: facing right');
  const marks = boundsOf(image, scale, { x: 0, y: Math.trunc(0.03 * H), width: 693, height: Math.trunc(0.1 * H) }, isRed);
  if (!marks) problems.push('no time marks');
  else {
    if (marks.right > Math.trunc(0.9 * W) + 4 || marks.right < Math.trunc(0.9 * W) - 6)
      problems.push(`marks end at ${marks.right}`);
    if (marks.left < Math.trunc(X) - 6) problems.push(`marks begin at ${marks.left}`);
  }
  if (!boundsOf(image, scale, { x: 0, y: Math.trunc(0.5 * H) + 3, width: 693, height: Math.trunc(0.14 * H) }, isInk))
    problems.push('no ruler labels');
  let darkest = 255;
  for (let y = Math.round((kIniciar[1] - 6) * scale); y < (kIniciar[1] + 6) * scale; ++y)
    for (let x = Math.round((kIniciar[0] - 50) * scale); x < (kIniciar[0] + 50) * scale; ++x)
      darkest = Math.min(darkest, gray(image.pixel(x, y)));
  if (darkest >= 60) problems.push('"Iniciar Movimiento" is still disabled');
  return problems;
}

// The same, at the scale the picture was taken at.
export const classroomSceneProblems = (image) => classroomProblems(image, scaleOf(image));

// The track line's thickness in device pixels, across it at Picture1's centre.
export function trackThickness(image, scale) {
  const x = Math.round((kPictureInside.x + 348) * scale);
  let thickness = 0;
  for (let y = Math.round((kPictureInside.y + 0.45 * 233) * scale); y < (kPictureInside.y + 0.55 * 233) * scale; ++y)
    if (isInk(image.pixel(x, y))) ++thickness;
  return thickness;
}
