'use strict';
// The page's half of the editor. It builds the window from the description the program sends,
// hands the player's clicks and keys to the program, and moves the player's file between the
// disk and the program's folder (the browser's memory, kept in its storage for this page).
// No rule of the editor lives here: what a click does, what a box takes, what a save checks and
// what a question says all come from the program.
const San8Page = (() => {
  // The program's folders: the files being edited and their backups, kept between visits; and
  // another player's file opened to compare with, forgotten at the end.
  const KEEP = '/keep';
  const SAVES = '/keep/saves';
  const OTHER = '/other';
  const EXPORTS = '/exports';
  const $ = (id) => document.getElementById(id);

  let texts = {};
  let tabOrder = [];
  let lastSkill = 'jn_1';
  // The calls into the program, one after the other: a question keeps the program waiting, and
  // nothing else may run in it meanwhile.
  let queue = Promise.resolve();
  let closed = false;
  // The files the program has open or had open, by their path in its folder: where they came
  // from (a handle the browser may write to), and the bytes the disk holds as far as we know.
  const files = new Map();
  // A file dropped on the page, or put in the file field, that the next open takes.
  let pending = null;
  // The file field's answer, while a chooser waits for it.
  let waitingForField = null;
  let toldDownload = false;

  // Calls into the program ----------------------------------------------------------------------

  // Whether a call into the program is under way (it may be waiting on a question): the
  // program takes no other call then.
  let inProgram = false;

  async function call(name, types, values) {
    inProgram = true;
    try {
      return await Module.ccall(name, null, types, values, { async: true });
    } finally {
      inProgram = false;
    }
  }

  // A command of a control or a menu item: the file read again first where the browser can
  // (the game may have written it), the program's answer written out after.
  function run(command, index = -1) {
    if (closed) return queue;
    queue = queue.then(async () => {
      await refreshFromDisk();
      const started = performance.now();
      await call('san8_command', ['number', 'number'], [command, index]);
      // How long the program took, questions included, for the browser's own tools.
      performance.measure('san8 command ' + command, { start: started });
      await writeOut();
    }).catch(report);
    return queue;
  }

  // What the player does in the table of all characters.
  function tableEvent(event, number = -1, column = -1, text = '') {
    if (closed) return queue;
    queue = queue.then(async () => {
      await refreshFromDisk();
      await call('san8_table', ['string', 'number', 'number', 'string'], [event, number, column, text]);
      await writeOut();
    }).catch(report);
    return queue;
  }

  function edited() {
    if (closed) return;
    queue = queue.then(() => call('san8_edited', [], [])).catch(report);
  }

  function report(error) {
    console.error(error);
  }

  function fromProgram(pointer) {
    const text = Module.UTF8ToString(pointer);
    Module._free(pointer);
    return text;
  }

  function toProgram(text) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const pointer = Module._malloc(size);
    Module.stringToUTF8(text, pointer, size);
    return pointer;
  }

  // The player's file ---------------------------------------------------------------------------

  function same(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  function readFolderFile(path) {
    try {
      return Module.FS.readFile(path);
    } catch (e) {
      return null;
    }
  }

  // A name the browser gives a file, as one name in the program's folder.
  function folderName(name) {
    const plain = String(name).replace(/[\/\\\u0000]/g, '_');
    return plain === '' || plain === '.' || plain === '..' ? 'svd_sys.sav' : plain;
  }

  async function pickFile() {
    if (window.showOpenFilePicker) {
      try {
        const [handle] = await window.showOpenFilePicker({ multiple: false });
        return { file: await handle.getFile(), handle };
      } catch (e) {
        if (e.name === 'AbortError') return null;
        // Without a click to answer (the browser's rule) or a picker: the file field.
      }
    }
    return new Promise((resolve) => {
      const field = $('open_input');
      field.value = '';
      waitingForField = resolve;
      field.addEventListener('cancel', () => {
        if (waitingForField === resolve) { waitingForField = null; resolve(null); }
      }, { once: true });
      field.click();
    });
  }

  async function chooseFile(other) {
    let chosen = pending;
    pending = null;
    if (!chosen) chosen = await pickFile();
    if (!chosen) return '';
    const started = performance.now();
    const bytes = new Uint8Array(await chosen.file.arrayBuffer());
    performance.measure('san8 file read', { start: started });
    const folder = other ? OTHER : SAVES;
    const path = folder + '/' + folderName(chosen.file.name);
    Module.FS.writeFile(path, bytes);
    if (!other) {
      files.set(path, { name: chosen.file.name, handle: chosen.handle || null, known: bytes,
                        written: writtenAt(path), backupOffered: false });
    }
    return path;
  }

  // When the program last wrote the file: a save of what the file holds already is a save too.
  function writtenAt(path) {
    try {
      return Module.FS.stat(path).mtime.getTime();
    } catch (e) {
      return 0;
    }
  }

  // Before a command: where the browser can read the file again, the program sees what the disk
  // holds now, so its checks (the slot as read, the file unchanged since) are made against it.
  async function refreshFromDisk() {
    for (const [path, entry] of files) {
      if (!entry.handle) continue;
      try {
        const bytes = new Uint8Array(await (await entry.handle.getFile()).arrayBuffer());
        if (!same(bytes, readFolderFile(path))) {
          Module.FS.writeFile(path, bytes);
          entry.written = writtenAt(path);
        }
        entry.known = bytes;
      } catch (e) {
        // Gone or no longer allowed: the program goes on with its copy; the write says more.
      }
    }
  }

  function download(bytes, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  async function writeInPlace(entry, bytes) {
    let allowed = await entry.handle.queryPermission({ mode: 'readwrite' });
    if (allowed !== 'granted') allowed = await entry.handle.requestPermission({ mode: 'readwrite' });
    if (allowed !== 'granted') throw new DOMException('not allowed', 'NotAllowedError');
    const writable = await entry.handle.createWritable();
    await writable.write(bytes);
    await writable.close();
  }

  // Files the program was given to write for the player (a table exported): downloaded once
  // written, then gone from its folder.
  const exports = [];

  function exportFile(name) {
    const path = EXPORTS + '/' + folderName(name);
    try { Module.FS.unlink(path); } catch (e) { /* none yet */ }
    exports.push({ path, name });
    return path;
  }

  // After a command: what the program wrote goes to the player's file, in place where the
  // browser may write it, else as a download; the file as it was before the first write, too.
  async function writeOut() {
    for (const wanted of exports.splice(0)) {
      const bytes = readFolderFile(wanted.path);
      if (!bytes) continue;
      download(bytes, wanted.name);
      Module.FS.unlink(wanted.path);
    }
    let wrote = false;
    for (const [path, entry] of files) {
      const bytes = readFolderFile(path);
      const written = writtenAt(path);
      if (!bytes || (same(bytes, entry.known) && written === entry.written)) continue;
      entry.written = written;
      wrote = true;
      const backup = readFolderFile(path + '.bak');
      if (backup && !entry.backupOffered) {
        entry.backupOffered = true;
        download(backup, texts.offered + '.bak');
      }
      let notice = '';
      if (entry.handle) {
        try {
          await writeInPlace(entry, bytes);
          entry.known = bytes;
          continue;
        } catch (e) {
          notice = fill(texts.writeFailed, [entry.name, e.message || e.name]) + '\n\n';
          // Saved by download for the rest of the visit: reading the file again before the next
          // command would take back what was just downloaded.
          entry.handle = null;
        }
      }
      download(bytes, texts.offered);
      entry.known = bytes;
      if (!toldDownload || notice) {
        toldDownload = true;
        notice += texts.downloaded;
        if (backup && entry.backupOffered) notice += '\n\n' + texts.backupDownloaded;
        await question({ icon: 'warning', title: document.title, text: notice,
                         buttons: [{ value: 'ok', text: texts.ok }], default: 'ok', cancel: 'ok' });
      }
    }
    if (wrote) keep();
  }

  function fill(text, values) {
    return values.reduce((t, v, i) => t.split('{' + (i + 1) + '}').join(v), text);
  }

  // The program's folder into the browser's storage for this page: the backups stay.
  function keep() {
    Module.FS.syncfs(false, (error) => { if (error) console.warn('storage', error); });
  }

  // The window -----------------------------------------------------------------------------------

  function font(element, described) {
    const f = described.font;
    if (!f) return;
    const families = [f.windowsName, f.family, 'Noto Sans CJK SC', 'WenQuanYi Zen Hei', 'sans-serif']
      .filter((name) => name).map((name) => `"${name}"`.replace('"sans-serif"', 'sans-serif'));
    element.style.fontFamily = families.join(', ');
    if (f.pixels > 0) element.style.fontSize = f.pixels + 'px';
    if (f.bold) element.style.fontWeight = 'bold';
    if (f.underline) element.style.textDecoration = 'underline';
  }

  // A tool bar picture from its XPM text, as the other windows draw it; light grey is clear.
  function picture(rows) {
    const [width, height, colours, perPixel] = rows[0].trim().split(/\s+/).map(Number);
    const palette = {};
    for (let i = 1; i <= colours; ++i) {
      const key = rows[i].slice(0, perPixel);
      const colour = rows[i].slice(perPixel).trim().split(/\s+/).pop();
      palette[key] = /^#c0c0c0$/i.test(colour) || /none/i.test(colour) ? null : colour;
    }
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d');
    for (let y = 0; y < height; ++y) {
      const row = rows[1 + colours + y];
      for (let x = 0; x < width; ++x) {
        const colour = palette[row.substr(x * perPixel, perPixel)];
        if (!colour) continue;
        context.fillStyle = colour;
        context.fillRect(x, y, 1, 1);
      }
    }
    const image = document.createElement('img');
    image.src = canvas.toDataURL();
    image.alt = '';
    image.width = width;
    image.height = height;
    return image;
  }

  function place(element, rect) {
    element.style.left = rect.x + 'px';
    element.style.top = rect.y + 'px';
    element.style.width = rect.width + 'px';
    element.style.height = rect.height + 'px';
  }

  function spoken(described) {
    return (described.accessibleName || described.caption || described.toolTip).replace('&', '');
  }

  // A list of rows, one chosen; each row a span a column. `onChoose(row)` when the player
  // chooses another.
  function listBox(id, onChoose) {
    const box = document.createElement('div');
    box.className = 'control list';
    box.setAttribute('role', 'listbox');
    box.tabIndex = 0;
    box.rows = [];
    box.selected = -1;
    box.choose = onChoose;
    box.addEventListener('keydown', (event) => {
      const step = { ArrowDown: 1, ArrowUp: -1, PageDown: 10, PageUp: -10 }[event.key];
      if (step === undefined && event.key !== 'Home' && event.key !== 'End') return;
      event.preventDefault();
      const count = box.rows.length;
      let row = event.key === 'Home' ? 0 : event.key === 'End' ? count - 1
        : Math.max(0, Math.min(count - 1, box.selected + step));
      if (row !== box.selected && row >= 0) box.choose(row);
    });
    return box;
  }

  function fillList(box, rows, itemHeight, columnWidth) {
    box.textContent = '';
    box.rows = rows.map((columns, i) => {
      const item = document.createElement('div');
      item.className = 'item';
      item.id = box.id + '_row' + i;
      item.setAttribute('role', 'option');
      item.style.height = itemHeight + 'px';
      (Array.isArray(columns) ? columns : [columns]).forEach((text, c, all) => {
        const span = document.createElement('span');
        span.textContent = text;
        if (c === 0 && all.length > 1 && columnWidth) span.style.width = columnWidth + 'px';
        if (c === all.length - 1) span.style.flex = '1';
        item.appendChild(span);
      });
      item.addEventListener('mousedown', (event) => {
        if (event.target.tagName === 'INPUT') return;
        box.focus();
        box.choose(i);
      });
      item.setAttribute('aria-selected', 'false');
      box.appendChild(item);
      return item;
    });
    const selected = box.selected;
    box.selected = -1;
    markSelected(box, selected);
  }

  function markSelected(box, row) {
    const was = box.rows[box.selected];
    if (was) was.setAttribute('aria-selected', 'false');
    box.selected = row;
    const item = box.rows[row];
    if (!item) return;
    item.setAttribute('aria-selected', 'true');
    box.setAttribute('aria-activedescendant', item.id);
    // Scrolled into view at the next frame: reading the layout now would make the browser lay
    // the page out in the middle of the program's work.
    if (!box.scrollPending) {
      box.scrollPending = true;
      requestAnimationFrame(() => {
        box.scrollPending = false;
        const shown = box.rows[box.selected];
        if (!shown) return;
        const top = shown.offsetTop, bottom = top + shown.offsetHeight;
        if (top < box.scrollTop) box.scrollTop = top;
        else if (bottom > box.scrollTop + box.clientHeight) box.scrollTop = bottom - box.clientHeight;
      });
    }
  }

  // One control of a description, made (or, when it stands already, given its new texts).
  function control(described, root, onWork) {
    // Each window's controls are looked up in it: the About box has a Label1 as the window does.
    let element = root.querySelector('#' + CSS.escape(described.name));
    const made = !element;
    const kind = described.kind;
    if (made) {
      switch (kind) {
        case 'NameEdit':
        case 'AbilityEdit':
          element = document.createElement('input');
          element.type = 'text';
          element.autocomplete = 'off';
          element.spellcheck = false;
          if (kind === 'AbilityEdit') element.inputMode = 'numeric';
          break;
        case 'TacticList':
        case 'ChoiceList':
          element = document.createElement('select');
          break;
        case 'StringGrid':
        case 'ReportList':
        case 'CheckList':
          element = listBox(described.name, (row) => onWork(described, row));
          break;
        case 'Table':
          element = tableBox(described);
          break;
        case 'PictureButton':
        case 'TextButton':
        case 'SkillButton':
        case 'FillButton':
        case 'OkButton':
        case 'CancelButton':
          element = document.createElement('button');
          element.type = 'button';
          break;
        default:
          element = document.createElement('div');
      }
      element.id = described.name;
      element.classList.add('control');
      element.dataset.kind = kind;
      element.dataset.command = described.command;
      element.dataset.index = described.index;
      place(element, described.rect);
      font(element, described);
      if (described.colour) element.style.color = described.colour;
      const parent = root.querySelector('#' + CSS.escape(described.parent)) || root;
      (parent.inside || parent).appendChild(element);
      if (kind === 'GroupBox') {
        element.classList.add('group');
        element.setAttribute('role', 'group');
        const caption = document.createElement('span');
        caption.className = 'groupcaption';
        element.appendChild(caption);
        element.caption = caption;
      }
      if (kind === 'ToolBar') element.classList.add('toolbar');
      if (kind === 'StatusBar') {
        element.classList.add('statusbar');
        element.setAttribute('role', 'status');
      }
      if (kind === 'Label') element.classList.add('label');
      if (kind === 'CreditLabel') element.classList.add('credit');
      if (kind === 'PictureButton' || kind === 'TextButton' || kind === 'SkillButton') {
        element.classList.add('flat');
        element.tabIndex = -1;
      }
      if (kind === 'SkillButton') {
        element.classList.add('skill');
        element.setAttribute('aria-pressed', 'false');
      }
      if (kind === 'PictureButton' && described.picture) element.appendChild(picture(described.picture));
      if (element.tagName === 'BUTTON') element.addEventListener('click', () => onWork(described));
      if (element.tagName === 'INPUT') element.disabled = !described.enabled;
      if (element.tagName === 'BUTTON') element.disabled = !described.enabled;
    }
    // The texts, in the language of the run.
    if (kind === 'GroupBox') element.caption.textContent = described.caption;
    else if (kind === 'Label' || kind === 'CreditLabel') element.textContent = described.caption;
    else if (element.tagName === 'BUTTON' && kind !== 'PictureButton') {
      element.textContent = described.caption.replace('&', '');
      // Alt and the marked letter presses it, in the window it stands in.
      const key = (described.caption.match(/&(.)/) || [])[1];
      if (key) {
        element.dataset.key = key.toUpperCase();
        element.setAttribute('aria-keyshortcuts', 'Alt+' + key.toUpperCase());
      }
    }
    if (element.tagName === 'SELECT') {
      const chosen = element.selectedIndex;
      element.textContent = '';
      for (const item of described.items) element.add(new Option(item));
      element.selectedIndex = made && kind === 'TacticList' ? -1 : chosen;
    }
    element.title = described.toolTip || '';
    const name = spoken(described);
    if (name && kind !== 'Label' && kind !== 'GroupBox') element.setAttribute('aria-label', name);
    return element;
  }

  // The main window's controls and what working them does.
  function workMain(described, row) {
    const kind = described.kind;
    if (kind === 'StringGrid') {
      markSelected($(described.name), row);
      run(described.command);
      return;
    }
    if (kind === 'SkillButton') lastSkill = described.name;
    run(described.command, described.index);
  }

  function buildMain(message) {
    const client = $('ClientArea');
    client.style.width = message.width + 'px';
    client.style.height = message.height + 'px';
    document.title = message.title;
    $('MainFormCaption').textContent = message.title;
    texts = message.texts;
    document.documentElement.lang = texts.language;
    for (const described of message.controls) {
      const element = control(described, client, workMain);
      if (described.kind === 'NameEdit' || described.kind === 'AbilityEdit') boxEvents(element);
      if (described.kind === 'TacticList' && !element.wired) {
        element.wired = true;
        element.addEventListener('change', edited);
        // The wheel over a list that is not in use scrolls the page, not the level.
        element.addEventListener('wheel', (event) => {
          if (document.activeElement !== element) event.preventDefault();
        }, { passive: false });
      }
    }
    tabOrder = message.tabOrder;
    $('MainForm').tabOrder = message.tabOrder;
    tableCopyCommand = message.tableCopy;
    const grid = $('StringGrid');
    if (!grid.tableWired) {
      // A double-click on a character opens the table of all of them.
      grid.tableWired = true;
      grid.addEventListener('dblclick', () => run(message.showTable));
    }
    tablePasteCommand = message.tablePaste;
    for (const element of client.querySelectorAll('input, select, button, .list')) {
      element.tabIndex = tabOrder.includes(element.id) && element.dataset.kind !== 'SkillButton' ? 0 : -1;
    }
    buildMenu(message.menu);
    buildAbout(message);
    $('MainForm').hidden = false;
  }

  // A box's edits: what came in goes to the program, which says what of it the box takes.
  function boxEvents(box, after = edited) {
    if (box.wired) return;
    box.wired = true;
    box.after = after;
    box.previous = '';
    let composing = false;
    box.addEventListener('compositionstart', () => { composing = true; });
    box.addEventListener('compositionend', () => { composing = false; judge(box); });
    box.addEventListener('input', () => { if (!composing) judge(box); });
  }

  function judge(box) {
    const before = box.previous, now = box.value;
    let prefix = 0;
    while (prefix < before.length && prefix < now.length && before[prefix] === now[prefix]) ++prefix;
    let suffix = 0;
    while (suffix < before.length - prefix && suffix < now.length - prefix &&
           before[before.length - 1 - suffix] === now[now.length - 1 - suffix]) ++suffix;
    const head = now.slice(0, prefix), tail = now.slice(now.length - suffix);
    const incoming = now.slice(prefix, now.length - suffix);
    if (incoming !== '') {
      const taken = JSON.parse(fromProgram(Module.ccall('san8_take', 'number',
        ['string', 'string', 'string', 'string'], [box.id, head, incoming, tail])));
      if (taken.refusal) balloon(box, taken.refusal);
      if (taken.kept !== incoming) {
        box.value = taken.kept === '' && before !== '' && now.length > before.length ? before
          : head + taken.kept + tail;
        const caret = box.value === before ? prefix : head.length + taken.kept.length;
        box.setSelectionRange(caret, caret);
      }
    }
    box.previous = box.value;
    if (box.value !== before) (box.after || edited)();
  }

  // Why a character did not come in, under the box, for a few seconds.
  function balloon(box, text) {
    let tip = $('balloon');
    if (!tip) {
      tip = document.createElement('div');
      tip.id = 'balloon';
      tip.setAttribute('role', 'alert');
      tip.className = 'control';
      tip.style.cssText = '';
      tip.style.background = '#ffffe1';
      tip.style.border = '1px solid #000';
      tip.style.padding = '4px 6px';
      tip.style.zIndex = '30';
      tip.style.whiteSpace = 'nowrap';
      $('ClientArea').appendChild(tip);
    }
    const client = $('ClientArea').getBoundingClientRect(), at = box.getBoundingClientRect();
    tip.style.left = (at.left - client.left) + 'px';
    tip.style.top = (at.bottom - client.top + 2) + 'px';
    tip.textContent = text;
    tip.hidden = false;
    clearTimeout(tip.timer);
    tip.timer = setTimeout(() => { tip.hidden = true; }, 4000);
  }

  // The menu bar: a button a menu, its items under it; Alt and the marked key open one.
  function buildMenu(menu) {
    const bar = $('MainMenu');
    bar.textContent = '';
    bar.shortcuts = [];
    const menus = {};
    for (const entry of menu) {
      const caption = entry.caption.replace('&', '');
      const key = (entry.caption.match(/&(.)/) || [])[1];
      if (entry.kind === 'Menu' || entry.kind === 'BarItem') {
        const button = document.createElement('button');
        button.type = 'button';
        button.id = entry.name;
        button.textContent = caption;
        button.tabIndex = -1;
        button.setAttribute('role', 'menuitem');
        button.disabled = !entry.enabled;
        if (key) button.dataset.key = key.toUpperCase();
        bar.appendChild(button);
        if (entry.kind === 'Menu') {
          const list = document.createElement('div');
          list.className = 'menu';
          list.id = entry.name + '_items';
          list.setAttribute('role', 'menu');
          list.hidden = true;
          bar.appendChild(list);
          button.setAttribute('aria-haspopup', 'menu');
          button.setAttribute('aria-expanded', 'false');
          button.addEventListener('click', () => toggleMenu(button, list));
          button.addEventListener('keydown', (event) => menuBarKey(event, button));
          menus[entry.name] = list;
        }
        continue;
      }
      const list = menus[entry.menu];
      if (entry.kind === 'Separator') {
        list.appendChild(document.createElement('hr'));
        continue;
      }
      const item = document.createElement('button');
      item.type = 'button';
      item.id = entry.name;
      item.tabIndex = -1;
      item.setAttribute('role', 'menuitem');
      item.dataset.command = entry.command;
      item.disabled = !(enabledCommands.get(entry.command) ?? entry.enabled);
      if (key) item.dataset.key = key.toUpperCase();
      const text = document.createElement('span');
      text.textContent = caption;
      item.appendChild(text);
      if (entry.shortcut) {
        const shortcut = document.createElement('span');
        shortcut.textContent = entry.shortcut;
        item.appendChild(shortcut);
        item.setAttribute('aria-keyshortcuts', entry.shortcut.replace('Ctrl', 'Control'));
      }
      item.addEventListener('click', () => { closeMenus(); run(entry.command); });
      item.addEventListener('keydown', (event) => menuKey(event, item, list));
      list.appendChild(item);
      for (const shortcut of [entry.shortcut, entry.otherShortcut]) {
        if (shortcut) bar.shortcuts.push({ shortcut, command: entry.command, item });
      }
    }
  }

  let menuReturn = null;

  function toggleMenu(button, list) {
    const open = list.hidden;
    closeMenus();
    if (!open) return;
    if (!menuReturn) menuReturn = document.activeElement;
    list.hidden = false;
    list.style.left = button.offsetLeft + 'px';
    list.style.top = (button.offsetTop + button.offsetHeight) + 'px';
    button.setAttribute('aria-expanded', 'true');
    const first = [...list.querySelectorAll('button')].find((b) => !b.disabled);
    (first || button).focus();
  }

  function closeMenus(giveBack = false) {
    for (const list of document.querySelectorAll('.menu')) list.hidden = true;
    for (const button of document.querySelectorAll('.menubar > button')) {
      button.setAttribute('aria-expanded', 'false');
    }
    if (giveBack && menuReturn) menuReturn.focus();
    if (giveBack || menuReturn) menuReturn = null;
  }

  function menuButtons() {
    return [...document.querySelectorAll('.menubar > button')].filter((b) => !b.disabled);
  }

  function menuBarKey(event, button) {
    const buttons = menuButtons();
    const at = buttons.indexOf(button);
    if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
      event.preventDefault();
      const next = buttons[(at + (event.key === 'ArrowRight' ? 1 : buttons.length - 1)) % buttons.length];
      toggleMenu(next, $(next.id + '_items'));
    } else if (event.key === 'ArrowDown') {
      event.preventDefault();
      toggleMenu(button, $(button.id + '_items'));
    } else if (event.key === 'Escape') {
      closeMenus(true);
    }
  }

  function menuKey(event, item, list) {
    const items = [...list.querySelectorAll('button')].filter((b) => !b.disabled);
    const at = items.indexOf(item);
    const owner = $(list.id.replace(/_items$/, ''));
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      items[(at + (event.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length].focus();
    } else if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
      event.preventDefault();
      menuBarKey(event, owner);
    } else if (event.key === 'Escape') {
      event.preventDefault();
      closeMenus(true);
    } else if (event.key.length === 1 && !event.ctrlKey) {
      const chosen = items.find((b) => b.dataset.key === event.key.toUpperCase());
      if (chosen) { event.preventDefault(); chosen.click(); }
    }
  }

  // Keys of the whole window: the menus' shortcuts, Alt and a menu's key, Tab in the window's
  // order, the arrows among the skills.
  function windowKey(event) {
    if (closed) return;
    // Alt and a button's marked letter, in the dialog in front or the one the keyboard is in.
    const modal = document.querySelector('dialog[open]:modal');
    const inDialog = modal || (document.activeElement && document.activeElement.closest('dialog[open]'));
    if (inDialog && event.altKey && !event.ctrlKey && event.key.length === 1) {
      const button = [...inDialog.querySelectorAll('button[data-key]')]
        .find((b) => b.dataset.key === event.key.toUpperCase() && !b.disabled);
      if (button) {
        event.preventDefault();
        button.click();
        return;
      }
    }
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey) {
      tabKey(event, inDialog || $('MainForm'));
      return;
    }
    if (modal) return;
    const bar = $('MainMenu');
    if (event.altKey && !event.ctrlKey && event.key.length === 1) {
      const button = menuButtons().find((b) => b.dataset.key === event.key.toUpperCase());
      if (button) {
        event.preventDefault();
        toggleMenu(button, $(button.id + '_items'));
      }
      return;
    }
    if (event.ctrlKey && !event.altKey && event.key.length === 1) {
      const typed = 'Ctrl+' + (event.shiftKey ? 'Shift+' : '') + event.key.toUpperCase();
      const bound = (bar.shortcuts || []).find((s) => s.shortcut === typed);
      // In a box, the box's own copy and paste stay; the character's have Shift.
      if (bound) {
        event.preventDefault();
        if (!bound.item.disabled) run(bound.command);
      }
      return;
    }
    const arrow = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3 }[event.key];
    const from = document.activeElement;
    if (arrow !== undefined && from && from.dataset && from.dataset.kind === 'SkillButton') {
      event.preventDefault();
      const to = fromProgram(Module.ccall('san8_arrow', 'number', ['string', 'number'], [from.id, arrow]));
      lastSkill = to;
      $(to).focus();
    }
  }

  // Tab and Shift+Tab walk a window's controls in its description's order; the skills stop it
  // once, at the one the keyboard was last on.
  function tabKey(event, root) {
    const from = document.activeElement;
    if (!root.tabOrder || (from && (from.closest('.menubar') || from.classList.contains('cell')))) return;
    const find = (name) => root.querySelector('#' + CSS.escape(name));
    const order = root.tabOrder.filter((name) => {
      const element = find(name);
      return element && !element.disabled && element.offsetParent !== null &&
        (!name.startsWith('jn_') || name === lastSkill);
    });
    if (order.length === 0) return;
    const name = from && from.id && from.id.startsWith('jn_') ? lastSkill : from && from.id;
    const at = order.indexOf(name);
    const next = at < 0 ? (event.shiftKey ? order.length - 1 : 0)
      : (at + (event.shiftKey ? order.length - 1 : 1)) % order.length;
    event.preventDefault();
    find(order[next]).focus();
  }

  // The About box: its controls in a dialog of their own, over the window.
  function buildAbout(message) {
    let box = $('About_Form');
    if (!box) {
      box = document.createElement('dialog');
      box.id = 'About_Form';
      const caption = document.createElement('div');
      caption.className = 'caption';
      box.appendChild(caption);
      const inside = document.createElement('div');
      inside.className = 'client';
      box.appendChild(inside);
      box.inside = inside;
      box.captionBar = caption;
      box.addEventListener('cancel', (event) => { event.preventDefault(); run(closeAboutCommand); });
      document.body.appendChild(box);
    }
    box.captionBar.textContent = message.aboutTitle;
    box.setAttribute('aria-label', message.aboutTitle);
    box.inside.style.width = message.aboutWidth + 'px';
    box.inside.style.height = message.aboutHeight + 'px';
    for (const described of message.about) {
      if (described.command) closeAboutCommand = described.command;
      control(described, box.inside, (d) => run(d.command, d.index));
    }
  }
  let closeAboutCommand = 0;

  // Questions ------------------------------------------------------------------------------------

  const icons = { error: '✖', warning: '⚠', question: '？' };

  // A dialog with a title bar, named for screen readers by its title.
  function titledDialog(title) {
    const box = document.createElement('dialog');
    box.setAttribute('aria-label', title);
    const caption = document.createElement('div');
    caption.className = 'caption';
    caption.textContent = title;
    box.appendChild(caption);
    return box;
  }

  function question(message) {
    return new Promise((resolve) => {
      const box = titledDialog(message.title);
      box.className = 'question';
      const body = document.createElement('div');
      body.className = 'body';
      const icon = document.createElement('div');
      icon.className = 'icon';
      icon.setAttribute('aria-hidden', 'true');
      icon.textContent = icons[message.icon] || '';
      const text = document.createElement('div');
      text.className = 'text';
      text.id = 'question_text';
      text.textContent = message.text;
      box.setAttribute('aria-describedby', 'question_text');
      body.append(icon, text);
      const buttons = document.createElement('div');
      buttons.className = 'buttons';
      let answered = false;
      const answer = (value) => {
        if (answered) return;
        answered = true;
        box.close();
        box.remove();
        resolve(value);
      };
      for (const described of message.buttons) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = described.text;
        button.dataset.value = described.value;
        button.addEventListener('click', () => answer(described.value));
        buttons.appendChild(button);
      }
      box.addEventListener('cancel', (event) => { event.preventDefault(); answer(message.cancel); });
      box.append(body, buttons);
      document.body.appendChild(box);
      box.showModal();
      const chosen = [...buttons.children].find((b) => b.dataset.value === message.default);
      if (chosen) chosen.focus();
    });
  }

  // A dialog of the program's over the window, built from its description: `onWork(described,
  // row)` for what the player works in it; Enter (outside a button) answers `enter`, Esc and the
  // close button `cancel`. It answers through `box.answer`, set for each question.
  function modalDialog(id, message, onWork, made, enter, cancel) {
    const old = $(id);
    if (old) old.remove();
    const box = titledDialog(message.title);
    box.id = id;
    const inside = document.createElement('div');
    inside.className = 'client';
    box.append(inside);
    box.inside = inside;
    document.body.appendChild(box);
    let width = 0, height = 0;
    for (const described of message.controls) {
      width = Math.max(width, described.rect.x + described.rect.width);
      height = Math.max(height, described.rect.y + described.rect.height);
      made(described, control(described, inside, onWork));
    }
    inside.style.width = width + 8 + 'px';
    inside.style.height = height + 8 + 'px';
    box.addEventListener('cancel', (event) => { event.preventDefault(); box.answer(cancel); });
    box.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && event.target.tagName !== 'BUTTON') {
        event.preventDefault();
        box.answer(enter);
      }
    });
    for (const element of inside.querySelectorAll('input, select, button, .list')) {
      element.tabIndex = message.tabOrder.includes(element.id) ? 0 : -1;
    }
    box.tabOrder = message.tabOrder;
    box.showModal();
    const first = message.tabOrder.map($).find((e) => e && !e.disabled);
    if (first) first.focus();
    return box;
  }

  // The dialog of backups: built once from its description, then shown anew after each answer
  // until the program closes it.
  function backups(message) {
    let box = $('Restore_Form');
    if (message.first || !box) {
      box = modalDialog('Restore_Form', message, (d, row) => {
        if (d.kind === 'ReportList') box.answer('row:' + row);
        else if (d.kind === 'CheckList') markSelected($(d.name), row);
        else if (d.kind === 'OkButton') box.answer('restore');
        else if (d.kind === 'CancelButton') box.answer('cancel');
        else box.answer('whole');
      }, (described, element) => {
        element.described = described;
        if (described.kind === 'ReportList') {
          fillList(element, message.rows, described.itemHeight || 18, described.columnWidth);
          message.refused.forEach((refused, i) => {
            if (refused) element.rows[i].setAttribute('aria-disabled', 'true');
          });
        }
      }, 'restore', 'cancel');
    }
    // What the program says it shows now.
    const list = box.querySelector('[data-kind="ReportList"]');
    if (list) markSelected(list, message.row);
    const ticks = box.querySelector('[data-kind="CheckList"]');
    if (ticks) {
      fillChecks(ticks, message.lines, message.ticks, ticks.described.itemHeight || 18,
                 (i) => box.answer('tick:' + i));
    }
    for (const button of box.querySelectorAll('button')) {
      if (button.dataset.kind === 'OkButton') button.disabled = !message.takes;
      else if (button.dataset.kind !== 'CancelButton') button.disabled = !message.whole;
    }
    return new Promise((resolve) => { box.answer = (value) => { box.answer = () => {}; resolve(value); }; });
  }

  // The table of all characters -----------------------------------------------------------------

  const tableState = { selected: new Set(), anchor: -1, focus: -1, marked: -1, firstEditable: 3,
                       editable: 4, rows: [] };

  function tableBox(described) {
    const box = document.createElement('div');
    box.className = 'control list tablebox';
    box.tabIndex = 0;
    box.setAttribute('role', 'grid');
    box.setAttribute('aria-multiselectable', 'true');
    const table = document.createElement('table');
    table.append(document.createElement('thead'), document.createElement('tbody'));
    box.appendChild(table);
    box.addEventListener('keydown', tableKey);
    return box;
  }

  function editableColumn(column) {
    return column >= tableState.firstEditable && column < tableState.firstEditable + tableState.editable;
  }

  function buildTable(message) {
    let box = $('Table_Form');
    if (!box) {
      box = document.createElement('dialog');
      box.id = 'Table_Form';
      box.className = 'tablewindow';
      const caption = document.createElement('div');
      caption.className = 'caption';
      const title = document.createElement('span');
      const close = document.createElement('button');
      close.type = 'button';
      close.className = 'close';
      close.textContent = '×';
      close.tabIndex = -1;
      close.addEventListener('click', () => closeTable());
      caption.append(title, close);
      const inside = document.createElement('div');
      inside.className = 'client';
      box.append(caption, inside);
      box.inside = inside;
      box.titleText = title;
      box.addEventListener('cancel', (event) => { event.preventDefault(); closeTable(); });
      box.addEventListener('keydown', (event) => {
        if (event.key === 'Escape' && !event.target.classList.contains('cell')) closeTable();
      });
      document.body.appendChild(box);
    }
    box.titleText.textContent = message.title;
    box.setAttribute('aria-label', message.title);
    box.inside.style.width = message.width + 'px';
    box.inside.style.height = message.height + 'px';
    tableState.firstEditable = message.firstEditable;
    tableState.editable = message.editable;
    for (const described of message.controls) {
      const element = control(described, box.inside, (d) => run(d.command, d.index));
      if (described.kind === 'NameEdit' && !element.filterWired) {
        element.filterWired = true;
        boxEvents(element, filterChanged);
      }
      if (described.kind === 'ChoiceList' && !element.filterWired) {
        element.filterWired = true;
        element.selectedIndex = 0;
        element.addEventListener('change', filterChanged);
      }
    }
    for (const element of box.inside.querySelectorAll('input, select, button, .list')) {
      element.tabIndex = message.tabOrder.includes(element.id) ? 0 : -1;
    }
    box.tabOrder = message.tabOrder;
  }

  function filterChanged() {
    tableEvent('filter', $('SkillFilter').selectedIndex - 1, -1, $('FilterBox').value);
  }

  function closeTable() {
    const box = $('Table_Form');
    if (box && box.open) box.close();
    tableEvent('closed');
  }

  function fillTable(headers, rows) {
    const table = $('TableGrid').querySelector('table');
    const head = table.tHead, body = table.tBodies[0];
    head.textContent = '';
    const line = head.insertRow();
    headers.forEach((text, column) => {
      const cell = document.createElement('th');
      cell.textContent = text;
      cell.dataset.column = column;
      cell.addEventListener('click', () => tableEvent('heading', column));
      line.appendChild(cell);
    });
    body.textContent = '';
    tableState.rows = rows.map((cells, row) => {
      const tr = body.insertRow();
      tr.id = 'TableGrid_row' + row;
      tr.setAttribute('role', 'row');
      cells.forEach((text, column) => {
        const td = tr.insertCell();
        td.textContent = text;
        td.addEventListener('mousedown', (event) => chooseRow(row, event));
        td.addEventListener('dblclick', () => {
          if (editableColumn(column)) editCell(row, column);
          else tableEvent('activate', row);
        });
      });
      return tr;
    });
    tableState.selected = new Set();
    tableState.focus = tableState.anchor = -1;
    markTableRows();
  }

  function sortMark(column, ascending) {
    for (const cell of $('TableGrid').querySelectorAll('th')) {
      const sorted = Number(cell.dataset.column) === column;
      cell.setAttribute('aria-sort', sorted ? (ascending ? 'ascending' : 'descending') : 'none');
      cell.dataset.mark = sorted ? (ascending ? ' ▲' : ' ▼') : '';
    }
  }

  function markTableRows() {
    tableState.rows.forEach((tr, row) => {
      tr.setAttribute('aria-selected', String(tableState.selected.has(row)));
      tr.classList.toggle('marked', row === tableState.marked);
      tr.classList.toggle('focused', row === tableState.focus);
    });
  }

  function chooseRow(row, event) {
    if (event.ctrlKey || event.metaKey) {
      if (tableState.selected.has(row)) tableState.selected.delete(row);
      else tableState.selected.add(row);
      tableState.anchor = row;
    } else if (event.shiftKey && tableState.anchor >= 0) {
      tableState.selected = new Set();
      const [from, to] = [Math.min(tableState.anchor, row), Math.max(tableState.anchor, row)];
      for (let r = from; r <= to; ++r) tableState.selected.add(r);
    } else {
      tableState.selected = new Set([row]);
      tableState.anchor = row;
    }
    tableState.focus = row;
    markTableRows();
  }

  function editCell(row, column) {
    const td = tableState.rows[row] && tableState.rows[row].cells[column];
    if (!td) return;
    const box = document.createElement('input');
    box.type = 'text';
    box.className = 'cell';
    box.value = td.textContent;
    box.setAttribute('aria-label', $('TableGrid').querySelectorAll('th')[column].textContent);
    td.textContent = '';
    td.appendChild(box);
    box.focus();
    box.select();
    let done = false;
    const finish = (take) => {
      if (done) return;
      done = true;
      const text = box.value;
      box.remove();
      $('TableGrid').focus();
      if (take) tableEvent('cell', row, column, text);
      else td.textContent = text;
    };
    box.addEventListener('keydown', (event) => {
      event.stopPropagation();
      if (event.key === 'Enter') { event.preventDefault(); finish(true); }
      if (event.key === 'Escape') { event.preventDefault(); finish(false); }
    });
    box.addEventListener('blur', () => finish(true));
  }

  function tableKey(event) {
    const count = tableState.rows.length;
    const ctrl = event.ctrlKey || event.metaKey;
    const commands = { c: 'TableCopy', v: 'TablePaste' };
    if (ctrl && !event.altKey && (event.key === 'a' || event.key === 'A')) {
      event.preventDefault();
      tableState.selected = new Set(tableState.rows.map((_, i) => i));
      markTableRows();
      return;
    }
    if (ctrl && !event.shiftKey && commands[event.key.toLowerCase()]) {
      event.preventDefault();
      event.stopPropagation();
      const button = event.key.toLowerCase() === 'c' ? tableCopyCommand : tablePasteCommand;
      run(button);
      return;
    }
    const step = { ArrowDown: 1, ArrowUp: -1, PageDown: 10, PageUp: -10 }[event.key];
    if (step !== undefined && count > 0) {
      event.preventDefault();
      const row = Math.max(0, Math.min(count - 1, (tableState.focus < 0 ? -1 : tableState.focus) + step));
      chooseRow(row, { shiftKey: event.shiftKey, ctrlKey: false });
      const tr = tableState.rows[row];
      if (tr) tr.scrollIntoView({ block: 'nearest' });
      return;
    }
    if (event.key === 'Enter' && tableState.focus >= 0) {
      event.preventDefault();
      tableEvent('activate', tableState.focus);
    }
    if (event.key === 'F2' && tableState.focus >= 0) {
      event.preventDefault();
      editCell(tableState.focus, tableState.firstEditable);
    }
  }
  // The commands of the table's copy and paste keys, from the description's vocabulary.
  let tableCopyCommand = 0;
  let tablePasteCommand = 0;

  // A list of ticks: each line with a box; Space or a click ticks. `onTick(i)` after each.
  function fillChecks(box, lines, ticks, itemHeight, onTick) {
    const at = Math.max(0, box.selected);
    fillList(box, lines, itemHeight, 0);
    box.rows.forEach((item, i) => {
      if (ticks[i] === null) return;
      const tick = document.createElement('input');
      tick.type = 'checkbox';
      tick.tabIndex = -1;
      tick.checked = ticks[i];
      tick.setAttribute('aria-label', Array.isArray(lines[i]) ? lines[i][0] : lines[i]);
      tick.addEventListener('click', (event) => { event.preventDefault(); onTick(i); });
      item.setAttribute('aria-checked', String(ticks[i]));
      item.prepend(tick);
    });
    markSelected(box, Math.min(at, box.rows.length - 1));
    if (!box.spaceWired) {
      box.spaceWired = true;
      box.addEventListener('keydown', (event) => {
        if (event.key === ' ' && box.selected >= 0) {
          event.preventDefault();
          box.onTick(box.selected);
        }
      });
    }
    box.onTick = onTick;
  }

  function ticksOf(box) {
    return box.rows.map((item) => (item.querySelector('input') || {}).checked ? '1' : '0').join('');
  }

  function setTick(box, i, ticked) {
    const tick = box.rows[i] && box.rows[i].querySelector('input');
    if (!tick) return;
    tick.checked = ticked;
    box.rows[i].setAttribute('aria-checked', String(ticked));
  }

  // 批量修改's dialog: built once from its description; each 全选 and each button answers with
  // the dialog's state, and 全选's ticks come back from the program.
  function batch(message) {
    let box = $('Batch_Form');
    if (message.first || !box) {
      const okName = message.controls.find((d) => d.kind === 'OkButton').name;
      const cancelName = message.controls.find((d) => d.kind === 'CancelButton').name;
      box = modalDialog('Batch_Form', message, (d, row) => {
        if (d.kind === 'CheckList') markSelected($(d.name), row);
        else box.answer(d.name);
      }, (described, element) => {
        if (described.kind === 'CheckList') {
          fillChecks(element, described.items, described.items.map(() => false),
                     described.itemHeight || 18, (i) => {
                       setTick(element, i, !element.rows[i].querySelector('input').checked);
                     });
        }
        if (described.kind === 'ChoiceList') element.selectedIndex = 0;
        // The program waits on this dialog and takes no call meanwhile: the box keeps its
        // length itself, and the value is judged when the dialog answers.
        if (described.kind === 'AbilityEdit') element.maxLength = described.maxCharacters || 3;
      }, okName, cancelName);
    }
    if (message.ticks) {
      const list = $(message.ticks.name);
      [...message.ticks.ticks].forEach((tick, i) => setTick(list, i, tick === '1'));
    }
    return new Promise((resolve) => {
      box.answer = (button) => {
        box.answer = () => {};
        const lines = [button];
        for (const element of box.inside.querySelectorAll('[data-kind]')) {
          const kind = element.dataset.kind;
          if (kind === 'ChoiceList') lines.push(element.id + '=' + element.selectedIndex);
          if (kind === 'AbilityEdit') lines.push(element.id + '=' + element.value);
          if (kind === 'CheckList') lines.push(element.id + '=' + ticksOf(element));
        }
        resolve(lines.join('\n'));
      };
    });
  }

  // What the program tells, reads and asks -------------------------------------------------------

  const enabledCommands = new Map();

  function setValue(name, value) {
    const element = $(name);
    if (!element) return;
    if (element.dataset.kind === 'SkillButton') {
      element.setAttribute('aria-pressed', String(value === '1'));
    } else if (element.tagName === 'SELECT') {
      element.selectedIndex = value === '' ? -1 : Number(value);
    } else {
      element.value = value;
      element.previous = value;
    }
  }

  function valueOf(name) {
    const element = $(name);
    if (!element) return '';
    if (element.dataset.kind === 'SkillButton') return element.getAttribute('aria-pressed') === 'true' ? '1' : '0';
    if (element.tagName === 'SELECT') return element.selectedIndex < 0 ? '' : String(element.selectedIndex);
    return element.value;
  }

  function tell(json) {
    for (const message of JSON.parse(json)) show(message);
  }

  function show(message) {
    const grid = $('StringGrid');
    switch (message.do) {
      case 'build':
        buildMain(message);
        break;
      case 'value':
        setValue(message.name, message.value);
        break;
      case 'status': {
        const status = document.querySelector('[data-kind="StatusBar"]');
        if (status) status.textContent = message.text;
        break;
      }
      case 'statusTip': {
        const status = document.querySelector('[data-kind="StatusBar"]');
        if (status) status.title = message.text;
        break;
      }
      case 'rows':
        grid.selected = 0;
        fillList(grid, message.rows, 18, 0);
        break;
      case 'row':
        if (grid.rows[message.row]) grid.rows[message.row].firstChild.textContent = message.text;
        break;
      case 'select':
        markSelected(grid, message.row);
        break;
      case 'enable':
        enabledCommands.set(message.command, message.enabled);
        for (const element of document.querySelectorAll(`[data-command="${message.command}"]`)) {
          if ('disabled' in element) element.disabled = !message.enabled;
        }
        break;
      case 'title':
        document.title = message.text;
        $('MainFormCaption').textContent = message.text;
        break;
      case 'about': {
        const box = $('About_Form');
        if (!box.open) box.showModal();
        const button = box.querySelector('button');
        if (button) button.focus();
        break;
      }
      case 'hideAbout':
        $('About_Form').close();
        break;
      case 'closed':
        closed = true;
        $('MainForm').hidden = true;
        document.body.insertAdjacentHTML('beforeend', '<div class="closed"></div>');
        document.querySelector('.closed').textContent = texts.closed;
        break;
      case 'menuCaption':
        for (const item of document.querySelectorAll(`.menu [data-command="${message.command}"]`)) {
          item.firstChild.textContent = message.caption.replace('&', '');
          item.dataset.key = ((message.caption.match(/&(.)/) || [])[1] || '').toUpperCase();
        }
        break;
      case 'focus': {
        const element = $(message.name);
        if (element) {
          if (element.dataset.kind === 'SkillButton') lastSkill = element.id;
          element.focus();
        }
        break;
      }
      case 'clipboard':
        if (navigator.clipboard) navigator.clipboard.writeText(message.text).catch(report);
        break;
      case 'closeDialog': {
        const box = $(message.name || 'Restore_Form');
        if (box) { box.close(); box.remove(); }
        break;
      }
      case 'tableBuild':
        buildTable(message);
        break;
      case 'tableShow': {
        const box = $('Table_Form');
        if (!box.open) box.show();
        $('TableGrid').focus();
        break;
      }
      case 'tableRows':
        fillTable(message.headers, message.rows);
        break;
      case 'tableSort':
        sortMark(message.column, message.ascending);
        break;
      case 'tableCount':
        $('RowCount').textContent = message.text;
        break;
      case 'tableMark':
        tableState.marked = message.row;
        markTableRows();
        break;
      case 'tableSelect':
        tableState.selected = new Set(message.rows);
        tableState.focus = message.rows.length ? message.rows[0] : -1;
        tableState.anchor = tableState.focus;
        markTableRows();
        break;
    }
  }

  let collator = null;

  function read(json) {
    const message = JSON.parse(json);
    if (message.read === 'selected') return String($('StringGrid').selected);
    if (message.read === 'tableSelected') {
      return [...tableState.selected].sort((a, b) => a - b).join(',');
    }
    if (message.read === 'compare') {
      // The browser's dictionary order: pinyin for simplified Chinese, strokes for traditional.
      const locale = texts.language === 'zh-Hant' ? 'zh-Hant-TW-u-co-stroke' : 'zh-Hans-CN-u-co-pinyin';
      if (!collator || collator.locale !== locale) {
        collator = new Intl.Collator(locale);
        collator.locale = locale;
      }
      return String(Math.sign(collator.compare(message.a, message.b)));
    }
    return valueOf(message.name);
  }

  async function ask(json) {
    const message = JSON.parse(json);
    switch (message.ask) {
      case 'question':
        return question(message);
      case 'backups':
        return backups(message);
      case 'file':
        return chooseFile(message.other);
      case 'saveFile':
        return exportFile(message.name);
      case 'batch':
        return batch(message);
      case 'clipboard':
        try {
          return navigator.clipboard ? await navigator.clipboard.readText() : '';
        } catch (e) {
          return '';
        }
    }
    return '';
  }

  // Start ----------------------------------------------------------------------------------------

  function start() {
    // Once the window is painted, the program makes ahead what the first open needs.
    requestAnimationFrame(() => setTimeout(() => {
      queue = queue.then(() => call('san8_prepare', [], [])).catch(report);
    }, 0));
    document.addEventListener('keydown', windowKey);
    document.addEventListener('mousedown', (event) => {
      if (!event.target.closest('.menubar')) closeMenus();
    });
    $('open_input').addEventListener('change', (event) => {
      const file = event.target.files[0];
      if (!file) return;
      if (waitingForField) {
        const resolve = waitingForField;
        waitingForField = null;
        resolve({ file });
      } else {
        // Put in the field beforehand: the next open takes it without asking.
        pending = { file };
      }
    });
    const window_ = $('MainForm');
    window_.addEventListener('dragover', (event) => { event.preventDefault(); });
    window_.addEventListener('drop', async (event) => {
      event.preventDefault();
      const items = [...event.dataTransfer.items].filter((item) => item.kind === 'file');
      // One file is opened as a choice in the dialog; several are not taken.
      if (items.length !== 1) return;
      let handle = null;
      if (items[0].getAsFileSystemHandle) {
        const got = items[0].getAsFileSystemHandle();
        const file = items[0].getAsFile();
        try { handle = await got; } catch (e) { handle = null; }
        if (handle && handle.kind !== 'file') return;
        pending = { file, handle };
      } else {
        pending = { file: items[0].getAsFile() };
      }
      run(openCommand());
    });
    window.addEventListener('beforeunload', (event) => {
      if (!closed && (inProgram || (Module._san8_changed && Module._san8_changed()))) {
        event.preventDefault();
        event.returnValue = '';
      }
    });
  }

  // The open button's command: a dropped file is opened as one chosen in its dialog.
  function openCommand() {
    return Number($('Load_Button').dataset.command);
  }

  // A file the browser hands over with a handle it may write through (a file dropped from the
  // desktop; a file of the page's private storage), opened as a choice in the dialog.
  async function openFromHandle(handle) {
    pending = { file: await handle.getFile(), handle };
    return run(openCommand());
  }

  // The program's folders, kept in the browser's storage for this page; then the program runs.
  function prepareFolders() {
    const FS = Module.FS;
    FS.mkdir(KEEP);
    FS.mkdir(OTHER);
    FS.mkdir(EXPORTS);
    try {
      FS.mount(Module.IDBFS, {}, KEEP);
    } catch (e) {
      console.warn('storage', e);
    }
    Module.ENV.HOME = KEEP + '/home';
    Module.addRunDependency('keep');
    FS.syncfs(true, (error) => {
      if (error) console.warn('storage', error);
      for (const folder of [SAVES, KEEP + '/home']) {
        try { FS.mkdirTree(folder); } catch (e) { /* there already */ }
      }
      Module.removeRunDependency('keep');
    });
  }

  return { tell, read, ask, toProgram, run, start, prepareFolders, openFromHandle, queue: () => queue };
})();

var Module = {
  arguments: (() => {
    const language = new URLSearchParams(location.search).get('language');
    return language ? ['--language', language] : [];
  })(),
  preRun: [() => San8Page.prepareFolders()],
  onRuntimeInitialized: () => San8Page.start(),
  // The WebAssembly is in the page, compressed, as text: unpacked and made here, with no request
  // of any kind (the page's policy allows none).
  instantiateWasm: (imports, receive) => {
    const text = atob(document.getElementById('program_wasm').textContent.trim());
    const packed = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) packed[i] = text.charCodeAt(i);
    const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    new Response(unpacked).arrayBuffer()
      .then((bytes) => WebAssembly.instantiate(bytes, imports))
      .then((made) => receive(made.instance), console.error);
    return {};
  },
};
