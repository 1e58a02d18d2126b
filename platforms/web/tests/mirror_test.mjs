// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds of the program in the page: the shown window's
// controls mirrored beside the canvas, which points at the one with Qt's
// focus, and what a screen reader does on them done to the program; and the
// page's accessibility audited by axe-core, on both windows.
//   node platforms/web/tests/mirror_test.mjs chromium|firefox|webkit FOLDER
// In Chromium the same is read again from its accessibility tree, which is
// kept in $ZEFIRA_ARTIFACTS/web after the run. An engine
// that is not installed is skipped, with what is missing.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { isDeepStrictEqual } from 'node:util';
import { test } from 'node:test';
import { servedEngine, waitToHearSome, waitToPointAt } from './harness.mjs';
import { waitEnd } from './patience.mjs';
import { kReadingOrder } from './scene.mjs';

const [engine, folder] = process.argv.slice(2);
const artifacts = join(process.env.ZEFIRA_ARTIFACTS ?? 'artifacts', 'web');
// axe-core is served beside the program, as the page's policy allows.
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const served = servedEngine(engine, folder, {}, { '/pruebas/axe.min.js': axeSource });
if (served.missing) console.log(`${engine} tests skipped: ${served.missing} is not installed`);

// The mirror as a reader meets it, once the old window's controls are
// gone, one line per element: "HScroll3 slider 'Velocidad 1' 0,3 disabled".
const mirrorLines = async (tab) => {
  await tab.waitFor(() => document.getElementById('espejo').children.length === 1);
  return mirrorNow(tab);
};
// The mirror once it shows `expected`: a text that changes again within a
// second is shown a second later (the clock's, the echo boxes').
async function mirrorShows(tab, expected) {
  const end = waitEnd();
  let lines = await mirrorLines(tab);
  while (!isDeepStrictEqual(lines, expected) && Date.now() < end) {
    await tab.evaluate(() => new Promise((done) => setTimeout(done, 100)));
    lines = await mirrorLines(tab);
  }
  assert.deepEqual(lines, expected);
}
const mirrorNow = (tab) => tab.evaluate(() => [...document.querySelectorAll('#espejo > * > :not([hidden])')]
  .map((e) => {
    const role = e.getAttribute('role');
    return [e.id.replace('espejo-', ''), role ?? 'text', `'${e.getAttribute('aria-label') ?? e.textContent}'`,
      e.getAttribute('aria-valuetext') ?? (role === 'textbox' ? e.textContent : null),
      e.getAttribute('aria-disabled') === 'true' ? 'disabled' : null].filter((word) => word !== null).join(' ');
  }));

const kTitleWindow = kReadingOrder.title.map(([id, role, caption]) => `${id} ${role} '${caption}'`);
// The simulator window with cart 1's velocity and the final time as their
// echoes show them; a run locks the bars and "Iniciar Movimiento", and
// unlocks "Detener Movimiento".
const simulatorWindow = ({ velocity = '0', final = '0', running = false } = {}) => {
  const values = { 3: velocity, 7: final };
  const locked = running ? ' disabled' : '';
  const details = (id, role) => {
    const value = values[id.match(/\d+$/)[0]] ?? '0';
    if (role === 'slider') return ` ${value}${locked}`;
    if (role === 'textbox') return ` ${value}`;
    if (id === 'Command1') return locked;
    return id === 'Command3' && !running ? ' disabled' : '';
  };
  return kReadingOrder.simulator.filter(([id]) => !(running && id === 'Text8'))
    .map(([id, role, caption]) => `${id} ${role} '${caption}'${details(id, role)}`);
};

// What a screen reader's actions arrive as: a click, the focus, its arrow
// keys on the element.
const onElement = (tab, control, what) => tab.evaluate((id, action) => {
  const element = document.getElementById(id);
  if (action === 'click') element.click();
  else if (action === 'focus') element.focus();
  else element.dispatchEvent(new KeyboardEvent('keydown', { key: action, bubbles: true, cancelable: true }));
}, `espejo-${control}`, what);

// What axe-core finds against WCAG 2.0 to 2.2, A and AA, and its best
// practice: "rule: element".
async function axeViolations(tab) {
  await tab.evaluate(() => Boolean(window.axe) || new Promise((loaded, failed) => {
    const script = Object.assign(document.createElement('script'), { src: '/pruebas/axe.min.js' });
    script.addEventListener('load', () => loaded(true));
    script.addEventListener('error', () => failed(new Error('axe-core did not load')));
    document.head.append(script);
  }));
  return tab.evaluate(async () => {
    const tags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];
    const found = await window.axe.run(document, { runOnly: { type: 'tag', values: tags } });
    return found.violations.flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(' ')}`));
  });
}

// Chromium's tree under the application, one line per node that is neither
// ignored nor text: "slider 'Velocidad 1' 0.3 disabled".
async function chromiumTree(tab) {
  const nodes = await tab.accessibilityTree();
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const application = nodes.find((n) => n.role?.value === 'application');
  const property = (n, name) => n.properties?.find((p) => p.name === name)?.value;
  const lines = [];
  const walk = (n) => {
    if (!n.ignored && !['StaticText', 'InlineTextBox', 'generic', 'none'].includes(n.role?.value)) {
      // Chromium keeps a value as a float.
      const value = typeof n.value?.value === 'number' ? Number(n.value.value.toPrecision(6)) : n.value?.value ?? null;
      lines.push([n.role.value, `'${n.name?.value ?? ''}'`, value, n.description?.value ?? null,
        property(n, 'disabled')?.value ? 'disabled' : null].filter((word) => word !== null && word !== '').join(' '));
    }
    for (const child of n.childIds ?? []) walk(byId.get(child));
  };
  for (const child of application.childIds ?? []) walk(byId.get(child));
  const pointed = property(application, 'activedescendant')?.relatedNodes?.[0]?.idref ?? null;
  return { name: application.name?.value, lines, pointed };
}

test(`${engine}: both windows mirrored, followed as Qt's focus moves, and worked from the mirror`, { skip: served.missing },
  async () => {
    const tab = await served.load();
    assert.deepEqual(await tab.evaluate(() => {
      const canvas = document.querySelector('#programa canvas');
      return ['role', 'aria-label', 'aria-owns'].map((name) => canvas.getAttribute(name));
    }), ['application', 'Zefira', 'espejo']);
    assert.deepEqual(await mirrorLines(tab), kTitleWindow);
    await waitToPointAt(tab, 'Command1');
    await tab.press(['Tab']);
    await waitToPointAt(tab, 'Command2');
    if (engine === 'chromium') {
      const tree = await chromiumTree(tab);
      assert.equal(tree.name, 'Zefira');
      assert.equal(tree.pointed, 'espejo-Command2');
      assert.deepEqual(tree.lines, ["image 'Logotipo de Zefira'", "paragraph ''", "paragraph ''", "paragraph ''",
        "button 'Salir'", "button 'Continuar'"]);
    }
    assert.deepEqual(await axeViolations(tab), []);

    // "Continuar" pressed on the mirror: the simulator's controls replace
    // the title window's.
    await onElement(tab, 'Command2', 'click');
    await waitToPointAt(tab, 'HScroll1');
    assert.deepEqual(await mirrorLines(tab), simulatorWindow());
    assert.deepEqual(await axeViolations(tab), []);

    // Three steps of Velocidad 1 by the program's keys: the value as its
    // echo shows it, in the bar and in its echo box.
    await tab.press(['Tab', 'Tab', 'Tab', 'Tab']);
    await waitToPointAt(tab, 'HScroll3');
    await tab.press(['ArrowRight', 'ArrowRight', 'ArrowRight']);
    await tab.waitFor(() => document.getElementById('espejo-HScroll3').getAttribute('aria-valuetext') === '0,3');
    assert.equal(await tab.evaluate(() => document.getElementById('espejo-HScroll3').getAttribute('aria-valuenow')), '0.3');
    assert.deepEqual(await tab.evaluate(() => window.heard.slice(-4)), ['Velocidad 1, slider, 0', '0,1', '0,2', '0,3']);

    // Tiempo Final focused, and stepped, from the mirror: the keys stay
    // with the canvas.
    await onElement(tab, 'HScroll7', 'focus');
    await waitToPointAt(tab, 'HScroll7');
    assert.equal(await tab.evaluate(() => document.activeElement.tagName), 'CANVAS');
    for (let i = 0; i < 11; ++i) await onElement(tab, 'HScroll7', 'ArrowRight');
    await onElement(tab, 'HScroll7', 'ArrowLeft');
    await tab.waitFor(() => document.getElementById('espejo-HScroll7').getAttribute('aria-valuetext') === '1');
    await mirrorShows(tab, simulatorWindow({ velocity: '0,3', final: '1' }));
    if (engine === 'chromium') {
      const tree = await chromiumTree(tab);
      assert.equal(tree.pointed, 'espejo-HScroll7');
      assert.ok(tree.lines.includes("slider 'Velocidad 1' 0.3"), tree.lines.join(' | '));
      assert.ok(tree.lines.includes("slider 'Tiempo Final' 1"), tree.lines.join(' | '));
      assert.ok(tree.lines.includes("button 'Detener Movimiento' disabled"), tree.lines.join(' | '));
    }

    // "Iniciar Movimiento" pressed on the mirror. During the run the bars
    // and the button are locked, and on the ticks only the clock changes.
    await tab.evaluate(() => {
      window.changed = {};
      new MutationObserver((changes) => {
        for (const change of changes) {
          const element = change.target.nodeType === Node.ELEMENT_NODE ? change.target : change.target.parentElement;
          const id = element.id.replace('espejo-', '');
          window.changed[id] = (window.changed[id] ?? 0) + 1;
        }
      }).observe(document.getElementById('espejo'), { attributes: true, childList: true, characterData: true, subtree: true });
    });
    await onElement(tab, 'Command1', 'click');
    await waitToHearSome(tab, 'Simulación en curso.');
    const running = await mirrorLines(tab);
    assert.deepEqual(running.filter((line) => !line.startsWith('Text8 ')), simulatorWindow({ velocity: '0,3', final: '1', running: true }));
    await waitToHearSome(tab, 'Regla de');
    const changed = await tab.evaluate(() => window.changed);
    // The clock moves in the mirror, at most once a second (more would cost
    // the page a layout on every tick).
    assert.ok(changed.Text8 >= 2, JSON.stringify(changed));
    for (const [id, times] of Object.entries(changed)) if (id !== 'Text8') assert.ok(times <= 3, JSON.stringify(changed));
    const story = await tab.evaluate(() => document.getElementById('espejo-Picture1-descripcion').textContent);
    assert.match(story, /^Regla de .*Carro 1 \(rojo\) en 0,3, hacia la derecha\./);
    await tab.waitFor(() => document.getElementById('espejo-Text8').textContent === '1,00');
    if (engine === 'chromium') {
      const tree = await chromiumTree(tab);
      mkdirSync(artifacts, { recursive: true });
      writeFileSync(join(artifacts, 'mirror-tree-chromium.txt'),
        [`application '${tree.name}' pointing at ${tree.pointed}`, ...tree.lines.map((line) => `  ${line}`)].join('\n') + '\n');
      assert.ok(tree.lines.includes(`image 'Simulación' ${story}`), tree.lines.join(' | '));
      assert.ok(tree.lines.includes("textbox 'Tiempo de Simulación' 1,00"), tree.lines.join(' | '));
    }

    // "Regresar" on the mirror: the title window's controls again.
    await onElement(tab, 'Command2', 'click');
    await tab.waitFor(() => document.getElementById('espejo-Image1') !== null);
    await waitToPointAt(tab, 'Command2');
    assert.deepEqual(await mirrorLines(tab), kTitleWindow);
    assert.deepEqual(await tab.evaluate(() => window.problems), []);
  });
