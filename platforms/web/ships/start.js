// SPDX-License-Identifier: GPL-3.0-or-later
// Starts Zefira in its page. The served page loads zefira.js and compiles
// zefira.wasm as it arrives from the server, through the service worker
// where the browser allows one; the single file carries both inside itself,
// the module gzip-compressed, its bytes written as the page's own
// characters, and inflates it with the browser's own DecompressionStream.
// While the module arrives, a bar says how far it is. "Salir" ends the
// program: the canvas goes away and the page offers to start it again.
'use strict';
(() => {
  const place = document.getElementById('programa');
  const loading = document.getElementById('estado');
  const closed = document.getElementById('cerrado');
  const again = document.getElementById('abrir');
  const turn = document.getElementById('girar');
  let program = null;

  // Both windows are 725 x 533 logical pixels. The program is drawn at the
  // largest factor that shows it whole beside the lines under it, up as well
  // as down: Qt lays out and draws at that many CSS pixels to the logical
  // pixel, at the device's own resolution, so nothing is a stretched bitmap.
  const kWidth = 725;
  const kHeight = 533;
  // A scroll bar's arrow is 16 logical pixels wide: below some 9 CSS pixels
  // a finger hardly hits it, and a phone held upright is told to turn.
  const kArrow = 16;
  const kSmallestArrow = 9;
  let factor = 0;

  function heightBelow() {
    let height = 0;
    for (const line of [turn, document.getElementById('pie')]) {
      if (line.hidden) continue;
      const style = getComputedStyle(line);
      height += line.getBoundingClientRect().height + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
    }
    return height;
  }

  function fittingFactor() {
    const width = document.documentElement.clientWidth;
    const height = window.innerHeight;
    turn.hidden = !(height > width && kArrow * (width / kWidth) < kSmallestArrow);
    const fit = Math.min(width / kWidth, (height - heightBelow()) / kHeight);
    // A thousandth less than the exact fit, so that rounding never spills.
    return Math.max(Math.floor(fit * 1000) / 1000, 0.1);
  }

  // A zoom that a page's style sets (CSS zoom on the body, say, where the
  // page is embedded) would scale the canvas without Qt knowing, and clicks
  // would miss: the program's box undoes it.
  function keepZoomOff() {
    let zoom = 1;
    for (let e = place.parentElement; e; e = e.parentElement) zoom *= parseFloat(getComputedStyle(e).zoom) || 1;
    const undo = String(1 / zoom);
    if (place.style.zoom === undo) return false;
    for (const box of [place, closed]) box.style.zoom = undo;
    return true;
  }
  const zoomWatch = new MutationObserver(() => {
    if (keepZoomOff()) fitSoon();
  });
  for (const e of [document.documentElement, document.body])
    zoomWatch.observe(e, { attributes: true, attributeFilter: ['style', 'class'] });

  function fit() {
    keepZoomOff();
    const next = fittingFactor();
    if (next !== factor) {
      factor = next;
      for (const box of [place, closed]) {
        box.style.width = `${kWidth * factor}px`;
        box.style.height = `${kHeight * factor}px`;
        box.style.maxWidth = 'none';
      }
    }
    // Even at the same factor: Qt sets the canvas's size again on every
    // resize of the page, which clears it, and then draws only what changes.
    if (program) {
      program.qtResizeAllScreens(null);
      program.zefiraSetScale(factor);
    }
  }

  // A rotation, a resized window or the browser's zoom: fitted again at the
  // next frame, once the page has its new size.
  let pending = false;
  function fitSoon() {
    if (pending) return;
    pending = true;
    requestAnimationFrame(() => {
      pending = false;
      fit();
    });
  }
  window.addEventListener('resize', fitSoon);
  window.visualViewport?.addEventListener('resize', fitSoon);
  fit();

  // Qt adds an off-screen text field to the page for a phone's keyboard;
  // it is named, as every field of a page must be.
  new MutationObserver((changes) => {
    for (const change of changes)
      for (const node of change.addedNodes)
        if (node instanceof HTMLInputElement && !node.hasAttribute('aria-label'))
          node.setAttribute('aria-label', 'Texto para Zefira');
  }).observe(document.body, { childList: true, subtree: true });

  // Qt asks the browser of its clipboard permissions, to no end: an engine
  // that knows no such permission (WebKit) refuses the question, and the
  // refusal is nobody's. Those two questions, and only they, are answered.
  const permissions = navigator.permissions;
  if (permissions?.query) {
    const query = permissions.query.bind(permissions);
    permissions.query = (descriptor) => {
      const asked = query(descriptor);
      if (descriptor?.name === 'clipboard-read' || descriptor?.name === 'clipboard-write') asked.catch(() => {});
      return asked;
    };
  }

  // The single file is a windows-1252 page: each byte of the module is the
  // character of that code, but for the characters of 0x80 to 0x9F that the
  // encoding puts elsewhere, and for the four that the page's parser would
  // change or end the script at (NUL, CR, "<" and the escape "=" itself),
  // written as "=" and the byte plus 0x40.
  const kMoved = '\u20ac\x81\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\x8d\u017d\x8f'
    + '\x90\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\x9d\u017e\u0178';
  function bytesOf(text) {
    const moved = new Map([...kMoved].map((c, i) => [c.charCodeAt(0), 0x80 + i]));
    const bytes = new Uint8Array(text.length);
    let n = 0;
    for (let i = 0; i < text.length; ++i) {
      const c = text.charCodeAt(i);
      if (c === 0x3d) bytes[n++] = text.charCodeAt(++i) - 0x40;
      else bytes[n++] = c < 0x100 ? c : moved.get(c);
    }
    return bytes.subarray(0, n);
  }

  // How far the module has come: its bytes are the bar's first 90 parts, its
  // start the rest. Shown only once loading has taken half a second, so that
  // a quick line sees no flash of it.
  const progress = document.getElementById('progreso');
  const moduleBytes = Number(progress?.dataset.bytes) || 0;
  const kBytesShare = 90;
  const showProgress = progress && setTimeout(() => { progress.hidden = false; }, 500);
  function advance(value) {
    if (progress) progress.value = value;
  }
  // The bytes of BODY as they arrive, counted on the bar.
  function counted(body) {
    let received = 0;
    return body.pipeThrough(new TransformStream({
      transform(chunk, queue) {
        received += chunk.byteLength;
        if (moduleBytes) advance(Math.min(received / moduleBytes, 1) * kBytesShare);
        queue.enqueue(chunk);
      },
    }));
  }
  // A copy of the response's bytes, read only to be counted: the response
  // itself, with its address, is compiled, so that the browser can keep the
  // compiled code for the next visit.
  async function count(response) {
    const reader = counted(response.clone().body).getReader();
    try {
      while (!(await reader.read()).done);
    } catch {
      // What the compiling misses it says itself.
    }
  }
  function progressDone() {
    clearTimeout(showProgress);
    progress?.remove();
  }

  // The single file, which has the program inside it.
  const packed = document.getElementById('modulo');

  // The served folder works offline once opened, where the browser allows a
  // service worker (https, or the same machine). On a first visit the
  // program is loaded only once the worker controls the page, so that the
  // worker keeps the files it passes on, and none is downloaded twice; a
  // worker that cannot start leaves the program to come from the server.
  async function underWorker() {
    const workers = navigator.serviceWorker;
    if (!workers || !window.isSecureContext || packed) return;
    if (workers.controller) {
      workers.register('trabajador.js').catch(() => {});
      return;
    }
    let ready;
    const claimed = new Promise((done) => { ready = done; });
    workers.addEventListener('controllerchange', ready, { once: true });
    const registration = await workers.register('trabajador.js').catch(() => null);
    // None starting: one already active that a forced reload passed by.
    const worker = registration?.installing ?? registration?.waiting;
    if (!worker || workers.controller) return;
    // Activated, it has claimed the page; redundant, it failed.
    const settled = () => {
      if (worker.state === 'activated' || worker.state === 'redundant') ready();
    };
    worker.addEventListener('statechange', settled);
    settled();
    await claimed;
  }

  function loadGlue() {
    if (packed) return Promise.resolve();
    return new Promise((done, fail) => {
      const script = document.createElement('script');
      script.src = 'zefira.js';
      script.onload = done;
      script.onerror = () => fail(new Error('zefira.js could not be loaded'));
      document.body.append(script);
    });
  }

  async function compileModule() {
    if (packed) {
      const inflated = new Blob([bytesOf(packed.textContent)]).stream()
        .pipeThrough(new DecompressionStream('gzip'));
      return WebAssembly.compile(await new Response(counted(inflated)).arrayBuffer());
    }
    const response = await fetch('zefira.wasm');
    if (response.body) count(response);
    try {
      return await WebAssembly.compileStreaming(response);
    } catch {
      // A server that does not say application/wasm: compile from the bytes.
      return WebAssembly.compile(await (await fetch('zefira.wasm')).arrayBuffer());
    }
  }

  function failed(what) {
    progressDone();
    loading.textContent = 'Zefira no ha podido arrancar en este navegador.';
    console.error(what);
  }

  function ended() {
    // Qt's own listener on the visual viewport outlives the program, and
    // would call into it after its end.
    if (program) window.visualViewport?.removeEventListener('resize', program.qtResizeAllScreens);
    program = null;
    // Without its canvas nothing of the page reaches the program any more.
    place.replaceChildren();
    place.hidden = true;
    closed.hidden = false;
    again.focus();
  }

  // What the browser lacks of what the program needs, before it is started:
  // said in the page, as what to do, not as an error.
  function lacking() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      return 'Zefira necesita WebAssembly, que este navegador no tiene o tiene desactivado: '
        + 'actívelo o use otro navegador, más reciente.';
    }
    return null;
  }

  async function start() {
    const notice = lacking();
    if (notice) {
      progressDone();
      loading.textContent = notice;
      loading.setAttribute('role', 'alert');
      loading.classList.add('aviso');
      performance.mark('zefira-aviso');
      return;
    }
    try {
      await underWorker();
      const [module] = await Promise.all([compileModule(), loadGlue()]);
      advance(kBytesShare + 5);
      const instance = await createQtAppInstance({
        qtContainerElements: [place],
        // The factor of the moment the program starts; later ones it is handed.
        preRun: [(m) => {
          fit();
          m.ENV.QT_SCALE_FACTOR = String(factor);
        }],
        instantiateWasm(imports, receive) {
          WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module), failed);
          return {};
        },
        // The program's end unwinds it by this exception, which must go on.
        quit: (status, exception) => {
          ended();
          throw exception;
        },
        onAbort: failed,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
      });
      program = instance;
      canvasOwningMirror();
      // The viewport may have changed while the program started.
      if (fittingFactor() !== factor) fit();
      progressDone();
      loading.remove();
      // Qt paints the title window in its next animation frame; the screen
      // reader's mirror of it comes after, not to hold the picture back (the
      // one-label program that bench/ measures the page with has none).
      requestAnimationFrame(() => requestAnimationFrame(() => {
        program?.zefiraFollowAccessibility?.();
        performance.mark('zefira-pintada');
      }));
    } catch (error) {
      failed(error);
    }
  }

  // WebKitGTK names Shift+Tab "Unidentified", on the Tab key, which Qt reads
  // as a letter: the program is handed the key by its name instead.
  for (const type of ['keydown', 'keyup']) {
    place.addEventListener(type, (event) => {
      if (event.key !== 'Unidentified' || event.code !== 'Tab') return;
      event.stopImmediatePropagation();
      event.preventDefault();
      const { shiftKey, ctrlKey, altKey, metaKey } = event;
      event.target.dispatchEvent(new KeyboardEvent(type,
        { key: 'Tab', code: 'Tab', shiftKey, ctrlKey, altKey, metaKey, bubbles: true, cancelable: true }));
    }, true);
  }

  // Before the program sees a key, it catches up with the windows it has
  // just shown or hidden.
  for (const type of ['keydown', 'keyup']) place.addEventListener(type, () => program?.zefiraBeforeKey(), true);

  // What the keyboard reaches in the page around the program, in order.
  const kFocusable = 'a[href], button:not([disabled]), input:not([disabled]), summary, [tabindex]:not([tabindex="-1"])';
  function pageFocusable(after) {
    const canvas = place.querySelector('canvas');
    const all = [...document.querySelectorAll(kFocusable)].filter((e) => e !== canvas && e.getClientRects().length > 0
      && !place.contains(e));
    const around = all.filter((e) => Boolean(canvas.compareDocumentPosition(e) & Node.DOCUMENT_POSITION_FOLLOWING) === after);
    return after ? around[0] : around[around.length - 1];
  }

  // Tab and Shift+Tab go round the program's controls, but from the shown
  // window's last control (its first, with Shift+Tab) they leave it for the
  // page, as on any web page. The program is asked before it sees the key.
  place.addEventListener('keydown', (event) => {
    if ((event.key !== 'Tab' && event.code !== 'Tab') || !program || event.ctrlKey || event.altKey || event.metaKey) return;
    const forward = !event.shiftKey;
    if (!program.zefiraFocusAtEdge(forward)) {
      event.preventDefault();
      return;
    }
    const next = pageFocusable(forward);
    // Nothing of the page that way: the browser's own controls, unless the
    // key is one the page made, which moves no focus.
    if (!next && !event.isTrusted) return;
    event.stopImmediatePropagation();
    if (next) {
      event.preventDefault();
      next.focus();
    }
  }, true);
  // Back in by the keyboard: the first control, or the last after Shift+Tab.
  // A click or a tap gives the focus to what it lands on.
  let tabBackwards = false;
  let refocusing = false;
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Tab' || event.code === 'Tab') tabBackwards = event.shiftKey;
  }, true);
  place.addEventListener('focusin', (event) => {
    if (!program || event.target.tagName !== 'CANVAS') return;
    // A screen reader switches to its focus mode, which leaves the keys to
    // the program, when the application itself takes the focus with no
    // control pointed at (Orca): the pointer comes back a frame later.
    requestAnimationFrame(() => program?.zefiraMirrorFocus());
    if (refocusing || !event.target.matches(':focus-visible')) return;
    program.zefiraFocusEdge(tabBackwards);
    tabBackwards = false;
  });
  place.addEventListener('focusout', (event) => {
    if (event.target.tagName === 'CANVAS') event.target.removeAttribute('aria-activedescendant');
  });

  // The mirror of the shown window's controls (filled by the program): the
  // canvas is the application that owns it, and what a screen reader does on
  // one of its elements is done to the control. The keys stay with the canvas.
  // A page without the mirror's element (one that embeds the program, say)
  // has the program without it.
  const mirror = document.getElementById('espejo');
  // Qt makes its canvas editable, for the clipboard's events, which reach a
  // focused canvas all the same; an editable element owns nothing in
  // Chromium's tree, so it is made an ordinary focusable one.
  function canvasOwningMirror() {
    const canvas = place.querySelector('canvas');
    if (canvas && canvas.getAttribute('role') !== 'application') {
      const focused = document.activeElement === canvas;
      canvas.contentEditable = 'false';
      canvas.tabIndex = 0;
      canvas.setAttribute('role', 'application');
      canvas.setAttribute('aria-label', 'Zefira');
      if (mirror) canvas.setAttribute('aria-owns', 'espejo');
      if (focused) {
        refocusing = true;
        canvas.focus();
        refocusing = false;
      }
    }
    return canvas;
  }
  function act(event, action) {
    const element = event.target.closest('[id^="espejo-"]');
    if (!program || !element) return false;
    program.zefiraMirrorAct(element.id, action);
    return true;
  }
  if (mirror) {
    // Listened for on the document: a listener on the mirror would make every
    // element in it clickable to a screen reader.
    document.addEventListener('click', (event) => {
      if (mirror.contains(event.target) && event.target.closest('[role=button]')) act(event, 'press');
    });
    mirror.addEventListener('focusin', (event) => {
      if (!act(event, 'focus')) return;
      refocusing = true;
      canvasOwningMirror()?.focus();
      refocusing = false;
    });
    // The program puts a new window's controls before the old window's,
    // which go two frames later, once the screen reader has followed the focus.
    new MutationObserver(() => {
      if (mirror.children.length < 2) return;
      requestAnimationFrame(() => requestAnimationFrame(() => {
        while (mirror.children.length > 1) mirror.lastElementChild.remove();
      }));
    }).observe(mirror, { childList: true });
    // A screen reader's increment and decrement on a scroll bar arrive as its
    // arrow keys.
    const kSteps = { ArrowRight: 'increment', ArrowUp: 'increment', ArrowLeft: 'decrement', ArrowDown: 'decrement' };
    mirror.addEventListener('keydown', (event) => {
      if (!event.target.matches('[role=slider]') || !kSteps[event.key]) return;
      event.preventDefault();
      act(event, kSteps[event.key]);
    });
  }
  // A click on the page beside the program leaves the keys with it.
  document.addEventListener('mousedown', (event) => {
    if (program && !place.contains(event.target) && !event.target.closest(kFocusable + ', details, label')) {
      event.preventDefault();
    }
  });
  again.addEventListener('click', () => location.reload());
  const licences = document.getElementById('licencias');
  if (licences) {
    document.querySelector('#pie a').addEventListener('click', () => { licences.open = true; });
  }
  start();
})();
